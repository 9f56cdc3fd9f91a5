/*
 * Edits the rows of table Users in the settings file's database through one data set that the
 * grid, the record editor and the navigator share. The constructor binds the data set and wires
 * the controls; showing the window reopens it and describes its fields to the editor. What a
 * button may do depends on the data set's state: insert, delete and sorting need Browse, while
 * posting acts on a pending Edit or Insert. Saving goes through post(), which runs its checks
 * before anything is written, and done() drops what is still pending.
 */
#include "app_users.h"

#include "data_grid.h"
#include "desktop_state.h"
#include "field_editor.h"
#include "plain_text.h"
#include "smooth_button.h"
#include "window_colours.h"

#include "password_hash.h"
#include "user_logins.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace vandrel::desktop {

namespace {

// Stored as such in C2 and compared exactly, here and in the SQL count. With another text,
// existing administrator rows would no longer be counted or protected.
const QString kAdministrator = QStringLiteral("Administrator");
// A row without a type could never log on to anything.
const QString kUser = QStringLiteral("User");

struct ColumnDesign {
    const char* name;
    const char* title;
    int displayWidth;
    bool inGrid;
};
// The order matters: the constructor hands the names to the data set in this order, and FormShow
// takes displayWidth by the data set's field index.
const ColumnDesign kColumns[] = {
    {"C0", "Utilizator", 20, true},      {"C1", "Parola", 20, false}, {"C2", "Tip Utilizator", 20, true},
    {"C3", "Nume Utilizator", 30, true}, {"CNP", "", 25, false},
};

// Tells a stored hash from a password kept in clear by its form alone: exactly 32 characters,
// digits or capital A to F. The same 32 characters in lower case do not match, and post() then
// asks for a new password.
bool isPasswordHash(const QString& s)
{
    static const QRegularExpression hash(QStringLiteral("^[0-9A-F]{32}$"));
    return hash.match(s).hasMatch();
}

}  // namespace

TAppUsers::TAppUsers(DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("AppUsers"), QString::fromUtf8("Utilizatori aplicație"), 190, parent)
{
    // These flags replace the default ones; the close and minimise hints are left out.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowStaysOnTopHint);
    users_.setObjectName(QStringLiteral("ClientDataset1"));
    users_.setConnection([this] { return state().settingsFile().database(); });
    QStringList fields;
    for (const ColumnDesign& c : kColumns)
        fields << QLatin1String(c.name);
    // The key is SQLite's rowid, which post() reads back through currentKey() to find the edited
    // row in the table.
    users_.setTable(QStringLiteral("Users"), fields, QStringLiteral("rowid"));
    for (const ColumnDesign& c : kColumns) {
        users_.setDisplayLabel(QLatin1String(c.name), QLatin1String(c.title));
        users_.setFieldVisible(QLatin1String(c.name), c.inGrid);
    }
    registerDataSet(QStringLiteral("ClientDataset1"), users_);

    grid_ = new DataGrid(QStringLiteral("DBGrid1"), users_, state().Culori, this);
    grid_->horizontalHeader()->setSectionsClickable(true);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TAppUsers::DBGrid1TitleClick);
    // Titles are aligned again at each reset, so ForceRightToLeft is read afresh instead of once
    // at construction.
    connect(&users_, &DataSet::reset, this, &TAppUsers::alignTitles);

    editor_ = new TFieldEditor(this);
    editor_->setObjectName(QStringLiteral("FieldEditor1"));
    editor_->setFixedWidth(260);
    QFont title = editor_->font();
    title.setBold(true);
    title.setUnderline(true);
    editor_->setTitleFont(title);
    editor_->setDesignStile(TDesignStile::Vertical);

    navigatorBar_ = new QWidget(this);
    navigatorBar_->setObjectName(QStringLiteral("DBAdvGlowNavigator1"));
    auto* navRow = new QHBoxLayout(navigatorBar_);
    navRow->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, std::function<void()>> navButtons[] = {
        {"Insert", [this] { DBAdvGlowNavigator1BtnInsert(); }},
        {"Delete", [this] { DBAdvGlowNavigator1BtnDelete(); }},
        {"Post", [this] { post(); }},
        {"Cancel", [this] { users_.cancel(); }},
    };
    // Matched to navButtons by position; a button added there needs its glyph at the same place
    // here.
    const char* const glyphs[] = {"+", "−", "✓", "✗"};
    int g = 0;
    for (const auto& [name, handler] : navButtons) {
        auto* b = new QToolButton(navigatorBar_);
        // The name is the key that navigator() searches for.
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(glyphs[g++]));
        b->setToolTip(QLatin1String(name));
        b->setFixedSize(32, 26);
        connect(b, &QToolButton::clicked, this, handler);
        navRow->addWidget(b);
    }
    navRow->addStretch();

    auto* save = smoothButton(QStringLiteral("AdvSmoothButton1"), QString::fromUtf8("Salvează"), this);
    auto* cancel = smoothButton(QStringLiteral("AdvSmoothButton2"), QString::fromUtf8("Renunţă"), this);
    connect(save, &QPushButton::clicked, this, &TAppUsers::AdvSmoothButton1Click);
    connect(cancel, &QPushButton::clicked, this, &TAppUsers::AdvSmoothButton2Click);

    auto* right = new QVBoxLayout;
    right->addWidget(navigatorBar_);
    right->addWidget(grid_, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(editor_);
    body->addLayout(right, 1);
    layOutWithButtons(body, {save, cancel});
    resize(820, 520);
}

TAppUsers::~TAppUsers()
{
    // The editor and the grid read the data set, which goes first.
    users_.disconnect(this);
    // Qt deletes child widgets in the base class destructor, after the member users_ is gone.
    // Deleting both here lets them go while the data set still exists.
    delete editor_;
    delete grid_;
}

// Null when no button has that name; the match is case-sensitive, so "post" finds nothing.
QToolButton* TAppUsers::navigator(const QString& button) const
{
    return navigatorBar_->findChild<QToolButton*>(button);
}

void TAppUsers::showEvent(QShowEvent* event)
{
    if (!isMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
    FormShow();
    DesktopDialog::showEvent(event);
}

// Closes and reopens the data set, so the rows are read again in login order, and then rebuilds
// the editor's fields from it.
void TAppUsers::FormShow()
{
    users_.close();
    users_.setListOrder(QStringLiteral("C0"));
    users_.open();
    users_.setCurrentRow(0);
    std::vector<EditorField> fields;
    for (int i = 0; i < users_.fieldCount(); ++i) {
        const DataSet::Field& f = users_.field(i);
        // The grid's visibility is carried over to the editor, so C1 and CNP start hidden. The
        // password is made visible again below; CNP stays hidden.
        fields.push_back({f.name, f.displayLabel, EditorField::Kind::Text, kColumns[i].displayWidth, f.visible, false});
    }
    editor_->setDataSource(&users_, fields);
    editor_->setCf_Refresh(false);
    // The setCf_ calls describe the field named by the last setField, so each group must stay
    // behind its own setField.
    editor_->setField(QStringLiteral("c1"));
    editor_->setCf_PasswordField(true);
    editor_->setCf_VisibleField(true);
    editor_->setField(QStringLiteral("c2"));
    editor_->setCf_TypeEdit(TTypeEdit::ft_ComboBox);
    editor_->setCf_FixList(true);
    editor_->setCf_Items({kAdministrator, QStringLiteral("User")});
    editor_->setCf_Refresh(true);
}

void TAppUsers::alignTitles()
{
    const Qt::Alignment side = state().ForceRightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    grid_->dataModel().setTitleAlignment(side | Qt::AlignVCenter);
}

// Does nothing while another change is pending. The defaults are set after append(), because they
// go into the new row, and showRecord() comes last so that the editor shows them.
void TAppUsers::DBAdvGlowNavigator1BtnInsert()
{
    if (users_.state() != DataSet::State::Browse)
        return;
    editor_->setFocus();
    if (!users_.append())
        return;
    // Empty texts, never NULL; the key is new.
    for (const char* c : {"C0", "C1", "C3"})
        users_.setFieldValue(QLatin1String(c), QStringLiteral(""));
    users_.setFieldValue(QStringLiteral("C2"), kUser);
    users_.setFieldValue(QStringLiteral("CNP"), DesktopState::CodRec());
    editor_->showRecord();
}

// Counts the rows in the table, not the pending change. A failed query gives 0, which the callers'
// test for <= 1 treats like a last administrator, so the change is refused.
int TAppUsers::administrators()
{
    QSqlQuery q(state().settingsFile().database());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM Users WHERE C2 = ?"));
    q.addBindValue(kAdministrator);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

// A field the data set does not know is shown by its raw name. The constant false lets post()
// refuse and return in one statement.
bool TAppUsers::refuse(const QString& field, int reason)
{
    const int i = users_.fieldIndex(field);
    DesktopState& s = state();
    const QString text = refusalText(i >= 0 ? users_.field(i).displayLabel : field, s.Mesaje[size_t(reason)]);
    showPlainMessage(this, QMessageBox::Warning, windowTitle(), text);
    return false;
}

void TAppUsers::DBAdvGlowNavigator1BtnDelete()
{
    // A pending change must be posted or cancelled first, and an empty list has no current row to
    // delete.
    if (users_.state() != DataSet::State::Browse || users_.currentRow() < 0)
        return;
    // The program keeps one administrator at least.
    if (users_.fieldValue(QStringLiteral("C2")).toString() == kAdministrator && administrators() <= 1) {
        refuse(QStringLiteral("C2"), msg::kLastAdministratorKept);
        return;
    }
    DesktopState& s = state();
    // The login is put in quotes behind the message: for login ana the text ends with "ana"?
    const QString question = s.Afisare_traducere(s.Mesaje[msg::kDeleteAdministrator] + QStringLiteral(" \"") +
                                                     users_.fieldValue(QStringLiteral("C0")).toString() +
                                                     QStringLiteral("\"?"),
                                                 1, s.ForceRightToLeft);
    if (showPlainMessage(this, QMessageBox::Warning, windowTitle(), question, QMessageBox::Ok | QMessageBox::Cancel) !=
        QMessageBox::Ok)
        return;
    if (!users_.remove())
        program().showDatabaseError(this, users_.lastError());
}

// Returns true when nothing is pending, so that saving an untouched window simply closes it. Each
// refusal returns before the password is hashed and the row written.
bool TAppUsers::post()
{
    const DataSet::State st = users_.state();
    if (st != DataSet::State::Edit && st != DataSet::State::Insert)
        return true;
    const QString login = users_.fieldValue(QStringLiteral("C0")).toString();
    if (loginMissing(login))
        return refuse(QStringLiteral("C0"), msg::kRequired);
    if (users_.fieldValue(QStringLiteral("C2")).toString().isEmpty())
        users_.setFieldValue(QStringLiteral("C2"), kUser);
    // An empty entry on an edited row that already holds a hash means the password stays as it is.
    const QString typed = editor_->typedPassword(QStringLiteral("c1"));
    const QString stored = users_.fieldValue(QStringLiteral("C1")).toString();
    // A new row, and an old one whose password was kept in clear, need a
    // password typed here.
    if (typed.isEmpty() && (st == DataSet::State::Insert || !isPasswordHash(stored)))
        return refuse(QStringLiteral("C1"), msg::kRequired);
    QSqlDatabase db = state().settingsFile().database();
    // The edited row's own rowid goes along so that its unchanged login is not taken for a
    // duplicate; a new row has none and passes an empty text.
    const QString rowid = st == DataSet::State::Edit ? users_.currentKey().toString() : QString();
    const std::optional<bool> taken =
        loginTaken(QSqlQuery(db), db::SqlDialect(db::DbEngine::SQLite), QStringLiteral("Users"), login, rowid, {},
                   QStringLiteral("rowid"));
    // No value means the lookup itself failed, which is reported as a database error and not taken
    // as a free login.
    if (!taken) {
        program().showDatabaseError(this, db.lastError().text());
        return false;
    }
    if (*taken)
        return refuse(QStringLiteral("C0"), msg::kInUse);
    if (st == DataSet::State::Edit) {
        // The data set already holds the new type, so the old one is read from the table. The
        // count still includes this row: with one administrator changed to User it is 1 and the
        // change is refused, with two it is 2 and passes.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT C2 FROM Users WHERE rowid = ?"));
        q.addBindValue(rowid);
        const bool wasAdministrator = q.exec() && q.next() && q.value(0).toString() == kAdministrator;
        if (wasAdministrator && users_.fieldValue(QStringLiteral("C2")).toString() != kAdministrator &&
            administrators() <= 1)
            return refuse(QStringLiteral("C2"), msg::kLastAdministratorType);
    }
    // Hashed only after the last check, so a refused row does not get a new hash. An empty entry
    // leaves C1 untouched.
    if (!typed.isEmpty())
        users_.setFieldValue(QStringLiteral("C1"), GetPassword(typed));
    if (!users_.post()) {
        program().showDatabaseError(this, users_.lastError());
        return false;
    }
    return true;
}

// The window stays open when post() refuses or fails, with the row still there to correct.
void TAppUsers::AdvSmoothButton1Click()
{
    if (post())
        accept();
}

void TAppUsers::AdvSmoothButton2Click() { reject(); }

// QDialog's accept and reject both end here, so the data set is closed whichever button was used.
void TAppUsers::done(int result)
{
    // Closing by any means drops a pending change.
    if (users_.state() == DataSet::State::Edit || users_.state() == DataSet::State::Insert)
        users_.cancel();
    users_.close();
    DesktopDialog::done(result);
}

// Ignored while a row is being edited or inserted.
void TAppUsers::DBGrid1TitleClick(int column)
{
    if (users_.state() == DataSet::State::Browse)
        grid_->sortByTitle(column);
}

void TAppUsers::Culoriform()
{
    DesktopDialog::Culoriform();
    const PaletaCulori& p = state().Culori;
    setBackground(editor_->widget(), p.CuloareForm);
    applyGridRule(grid_, p);
}

}  // namespace vandrel::desktop
