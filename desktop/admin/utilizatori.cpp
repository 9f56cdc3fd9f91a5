/*
 * Lists the rows of the Users table and lets them be added, edited and deleted, under a policy
 * that decides which actions run and which rows show. Each showing goes through FormShow, which
 * applies the policy, connects if needed and reopens the data set; done closes it again. Adding
 * and editing first put a row in insert or edit state and load the editor, then share enter, which
 * posts or cancels that row. Deleting goes past the data set: its SQL runs in one transaction and
 * the list is refreshed from the table.
 */
#include "utilizatori.h"

#include "data_grid.h"
#include "desktop_state.h"
#include "plain_text.h"
#include "ribbon_tool_bar.h"

#include <QAction>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>

namespace vandrel::desktop {

namespace {

// Separates the entries kept in C5, so a text of "a", CR LF, "b" is split into two entries when a
// user is edited.
const QLatin1String kLineEnd("\r\n");

}  // namespace

TUtilizatori::TUtilizatori(DesktopProgram& program, QWidget* parent)
    : ListWindow(program, QStringLiteral("Utilizatori"), QStringLiteral("Utilizatori"), 150,
                 QStringLiteral("Adaugă / editează utilizatori"),
                 {
                     {"Adaugă utilizator", "agenda_add", "Adaugautilizator1", [this] { Action1Execute(); }},
                     {"Editează utilizator", "agenda_edit", "Editeazautilizator1", [this] { Action2Execute(); }},
                     {"Şterge utilizator", "agenda_delete", "Stergeutilizator1", [this] { Action3Execute(); }},
                     {"Șterge toți utilizatorii", "agenda_delete_all", "Stergetotiutilizatorii1",
                      [this] { Action4Execute(); }},
                     {"Închide", "agenda_close", "Inchide1", [this] { Action5Execute(); }},
                 },
                 parent)
{
    DataSet& users = dataSet();
    users.setObjectName(QStringLiteral("TBUsers"));
    // The connection is handed over as a function rather than a value, so the database object need
    // not exist yet when the window is built. While there is none, the answer is a default,
    // invalid QSqlDatabase.
    users.setConnection([this] {
        db::PhonebookDatabase* db = state().UniConnection1();
        return db ? db->connection() : QSqlDatabase();
    });
    QStringList fields = {QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")};
    for (int k = 4; k <= 11; ++k)
        fields << QStringLiteral("C%1").arg(k);
    // Comes after C0 to C11, so fields[0] to fields[11] line up with the twelve labels below and
    // the key sits at index 12, outside the label loop.
    fields << QStringLiteral("CNP");
    users.setTable(QStringLiteral("Users"), fields, QStringLiteral("CNP"));
    const char* const labels[] = {"Utilizator", "Parola", "Nume utilizator", "Tip utilizator", "Setting 1",
                                  "Setting 2",  "History 1", "History 2",    "History 3",       "History 4",
                                  "History 5",  "History 6"};
    for (int k = 0; k < 12; ++k) {
        users.setDisplayLabel(fields[k], QLatin1String(labels[k]));
        // C0, C2 and C3 are shown. C1 holds the password hash and stays hidden, like the settings
        // and history columns.
        users.setFieldVisible(fields[k], k == 0 || k == 2 || k == 3);
    }
    users.setFieldVisible(QStringLiteral("CNP"), false);
    registerDataSet(QStringLiteral("TBUsers"), users);

    connect(DBGrid1()->horizontalHeader(), &QHeaderView::sectionClicked, this, &TUtilizatori::DBGrid1TitleClick);
    connect(DBGrid1(), &QAbstractItemView::doubleClicked, this, &TUtilizatori::Action2Execute);
    // Room for about thirty characters plus 8 pixels: an average width of 7 gives 218.
    DBGrid1()->horizontalHeader()->resizeSection(0, 30 * DBGrid1()->fontMetrics().averageCharWidth() + 8);
}

int TUtilizatori::helpContext() const { return policy_.helpContext.value_or(ListWindow::helpContext()); }

void TUtilizatori::showEvent(QShowEvent* event)
{
    FormShow();
    ListWindow::showEvent(event);
}

void TUtilizatori::FormShow()
{
    // Hiding an action is not the only guard: each handler tests its own flag again. Editing needs
    // that, because a double click on the grid reaches Action2Execute without going through the
    // action.
    Action(1)->setVisible(policy_.canAdd);
    Action(2)->setVisible(policy_.canEdit);
    Action(3)->setVisible(policy_.canDelete);
    Action(4)->setVisible(policy_.canDeleteAll);
    DesktopState& s = state();
    // A connection that fails leaves the list empty.
    if (!s.UniConnection1Connected())
        s.ConnectUniConnection1();
    DataSet& users = TBUsers();
    // The set is closed and loses its old sort before the filter changes, so the open at the end
    // reads the rows afresh and a title click from the last showing has no effect.
    users.close();
    users.clearSort();
    // The logon filter wins when both are set; with neither, an empty filter lists every user. The
    // values travel beside the condition, one for each question mark in the same order.
    if (policy_.onlyLogon)
        users.setFilter(QStringLiteral("C0 = ? AND C1 = ?"), {policy_.onlyLogon->login, policy_.onlyLogon->passwordHash});
    else if (policy_.onlyUser)
        users.setFilter(QStringLiteral("CNP = ?"), {*policy_.onlyUser});
    else
        users.setFilter(QString());
    users.open();
}

void TUtilizatori::done(int result)
{
    TBUsers().close();
    ListWindow::done(result);
}

TAddEditUtilizatori* TUtilizatori::editor() const
{
    // Looks the editor up by its window name and answers null when there is no such window or it
    // is of another type. The add and edit actions test for null; enter does not, so they must do
    // so before calling it.
    DesktopForm* form = program().window(QStringLiteral("AddEditUtilizatori"));
    return form ? qobject_cast<TAddEditUtilizatori*>(form->widget()) : nullptr;
}

int TUtilizatori::ask(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons)
{
    PlainMessageBox box(icon, windowTitle(), text, buttons, this);
    return box.exec();
}

int TUtilizatori::enter(int caption, bool adding)
{
    TAddEditUtilizatori* dialog = editor();
    DataSet& users = TBUsers();
    // The caption is an index into Mesaje: 54 when adding, 55 when editing.
    dialog->setWindowTitle(state().Mesaje[size_t(caption)]);
    // The editor is tied to the row only while it runs. The matching call after the result is
    // settled detaches it, so it keeps no pointer to the data set between uses.
    dialog->setRow(&users, adding);
    dialog->setPolicy(policy_.editor);
    int result = dialog->exec();
    // A row that cannot be written turns the result into Rejected, so the cancel below handles a
    // failed post just like a dismissed dialog.
    if (result == QDialog::Accepted && !users.post()) {
        program().showDatabaseError(this, users.lastError());
        result = QDialog::Rejected;
    }
    if (result != QDialog::Accepted)
        users.cancel();
    dialog->setRow(nullptr, false);
    return result;
}

void TUtilizatori::Action1Execute()
{
    TAddEditUtilizatori* dialog = editor();
    DataSet& users = TBUsers();
    // The append stands last in the condition, so no new row is started unless adding is allowed,
    // the editor exists and the list is open.
    if (!policy_.canAdd || !dialog || !users.isOpen() || !users.append())
        return;
    // Empty texts, never NULL, in the columns the editor does not write.
    for (int k = 0; k <= 11; ++k)
        users.setFieldValue(QStringLiteral("C%1").arg(k), QStringLiteral(""));
    users.setFieldValue(QStringLiteral("C3"), QStringLiteral("User"));
    // The key is not among the columns blanked by the loop. It is set here, before the editor
    // opens, so the row already has it when enter posts.
    users.setFieldValue(QStringLiteral("CNP"), DesktopState::CodRec());
    dialog->StergeCampuri();
    dialog->ParolaVeche.clear();
    enter(54, true);
}

void TUtilizatori::Action2Execute()
{
    TAddEditUtilizatori* dialog = editor();
    DataSet& users = TBUsers();
    // As with append, edit comes last, so a refusal for another reason leaves the row out of edit
    // state.
    if (!policy_.canEdit || !dialog || users.currentRow() < 0 || !users.edit())
        return;
    dialog->StergeCampuri();
    dialog->CitesteSetari1(users.fieldValue(QStringLiteral("C4")).toString());
    const QString c5 = users.fieldValue(QStringLiteral("C5")).toString();
    // Splitting an empty text would give a list holding one empty entry, so that case is turned
    // into an empty list.
    dialog->ListaSetari2 = c5.isEmpty() ? QStringList() : c5.split(kLineEnd);
    dialog->CitesteSetari2();
    // The stored hash is remembered, never shown: the box starts empty.
    dialog->ParolaVeche = users.fieldValue(QStringLiteral("C1")).toString();
    enter(55, false);
}

// Answers true only after a successful commit. The first statement that fails stops the rest,
// undoes the earlier ones and shows its error, so callers need not report anything themselves.
bool TUtilizatori::runInTransaction(const std::vector<std::pair<QString, QVariantList>>& statements)
{
    db::PhonebookDatabase* database = state().UniConnection1();
    if (!database)
        return false;
    QSqlDatabase db = database->connection();
    if (!db.transaction()) {
        program().showDatabaseError(this, db.lastError().text());
        return false;
    }
    for (const auto& [sql, values] : statements) {
        QSqlQuery q(db);
        q.prepare(sql);
        // Values are bound by position, so their order must match the question marks in the
        // statement.
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            const QString error = q.lastError().text();
            db.rollback();
            program().showDatabaseError(this, error);
            return false;
        }
    }
    if (!db.commit()) {
        // Read before the rollback, which can replace the connection's last error.
        const QString error = db.lastError().text();
        db.rollback();
        program().showDatabaseError(this, error);
        return false;
    }
    return true;
}

void TUtilizatori::Action3Execute()
{
    DataSet& users = TBUsers();
    if (!policy_.canDelete || users.currentRow() < 0)
        return;
    const UpdatesPaused paused(DBGrid1());
    DesktopState& s = state();
    const QString name = QStringLiteral("\"") + users.fieldValue(QStringLiteral("C2")).toString() + QLatin1Char('"');
    // Both questions must be agreed to, the first with OK and the second with Yes. Any other
    // answer returns with nothing deleted.
    if (ask(QMessageBox::Warning, s.Mesaje[56] + QLatin1Char(' ') + name + QLatin1Char('?'),
            QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    if (ask(QMessageBox::Warning, s.Mesaje[57] + QLatin1Char(' ') + name + QStringLiteral(".\r") + s.Mesaje[37],
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The user and his personal phonebook go together or not at all.
    const QString key = users.fieldValue(QStringLiteral("CNP")).toString();
    // Contacts are matched through C20, which holds the key of the user who owns them. The list is
    // refreshed only after a commit.
    if (runInTransaction({{QStringLiteral("DELETE FROM PersonalAgenda WHERE C20 = ?"), {key}},
                          {QStringLiteral("DELETE FROM Users WHERE CNP = ?"), {key}}}))
        users.refresh();
}

void TUtilizatori::Action4Execute()
{
    DataSet& users = TBUsers();
    if (!policy_.canDeleteAll || !users.isOpen() || users.isEmpty())
        return;
    const UpdatesPaused paused(DBGrid1());
    const auto& m = state().Mesaje;
    // The four questions are asked in turn, and the first refusal skips the remaining ones.
    if (ask(QMessageBox::Warning, m[58], QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok ||
        ask(QMessageBox::Warning, m[30], QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok ||
        ask(QMessageBox::Information, m[59], QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes ||
        ask(QMessageBox::Warning, m[60] + QLatin1Char('\r') + m[37], QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
        return;
    AdvToolBar1()->setCaption(m[32]);
    // Painted at once, because the deletion below keeps the event loop from running and the
    // caption would otherwise not appear until it was over.
    AdvToolBar1()->repaint();
    // Every user listed, with their personal phonebooks: all of them, or the
    // one user the policy lists.
    if (policy_.onlyUser)
        runInTransaction({{QStringLiteral("DELETE FROM PersonalAgenda WHERE C20 = ?"), {*policy_.onlyUser}},
                          {QStringLiteral("DELETE FROM Users WHERE CNP = ?"), {*policy_.onlyUser}}});
    else
        runInTransaction(
            {{QStringLiteral("DELETE FROM PersonalAgenda"), {}}, {QStringLiteral("DELETE FROM Users"), {}}});
    AdvToolBar1()->setCaption(QString());
    // Runs whether or not the transaction succeeded, so the grid shows what the table now holds.
    users.refresh();
}

void TUtilizatori::Action5Execute() { done(QDialog::Rejected); }

void TUtilizatori::DBGrid1TitleClick(int column)
{
    // Title clicks are ignored while a row is being inserted or edited.
    if (TBUsers().state() == DataSet::State::Browse)
        DBGrid1()->sortByTitle(column);
}

}  // namespace vandrel::desktop
