/*
 * Runs the maintenance window of the phonebook database: it edits the server settings, lists the
 * tables, shows the chosen one in an editable grid and starts the jobs on the right-hand side. The
 * text in the boxes becomes a DatabaseMaintenance object through typed() and connectTyped(), and
 * the grid's data set borrows its connection from that object, so the table is closed before the
 * connection is dropped or replaced. Creating the embedded file, detaching, attaching and deleting
 * first release the database with letGo(); check, compact, backup, restore and reindex run on the
 * open connection. showEvent() connects and done() disconnects, so a hidden window holds no
 * database.
 */
#include "app_sql_settings.h"

#include "data_grid.h"
#include "desktop_state.h"
#include "plain_text.h"
#include "smooth_button.h"
#include "window_colours.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vandrel::desktop {

namespace {

// Serves both as the name shown in the confirmation questions and as the text a connected
// database's name must contain before a single table is repaired or a backup is made.
constexpr const char* kPhonebook = db::kPhonebookDatabaseName;

// Entry n - 1 is the caption of AdvSmoothButton<n>, in the same order as the handler table in the
// constructor: entry 2, "Conectare", belongs to AdvSmoothButton3. Moving an entry here alone would
// put a caption on a button that does something else.
const char* const kCaptions[14] = {
    "Salvează",      "Renunţă",     "Conectare",   "Detaşare DB", "Ataşare DB",  "Şterge DB",   "Crează DB",
    "Crează tabele", "Repară DB",   "Repară tabel", "Compactează", "Salvare DB", "Restaurare DB", "Reindexare",
};

}  // namespace

// Builds and wires the widgets but opens no connection; that waits for showEvent(), which also
// fills the boxes from the stored settings.
TAppSQLSettings::TAppSQLSettings(DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("AppSQLSettings"), QString::fromUtf8("Setări SQL"), 170, parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto label = [this](const char* name, const char* text) {
        // Table and database names, and the texts, shown as they stand.
        auto* l = plainLabel(new QLabel(this));
        l->setText(QString::fromUtf8(text));
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(180);
        return e;
    };
    QLabel* label1 = label("Label1", "Adresă IP server SQL");
    QLabel* label2 = label("Label2", "Nume utilizator");
    QLabel* label3 = label("Label3", "Parolă");
    QLabel* label4 = label("Label4", "Bază de date");
    QLabel* label6 = label("Label6", "Factor :");
    edit1_ = edit("Edit1");
    edit2_ = edit("Edit2");
    edit3_ = edit("Edit3");
    edit3_->setEchoMode(QLineEdit::Password);
    // The stored password is never shown: an untouched box keeps it.
    connect(edit3_, &QLineEdit::textEdited, this, [this] { passwordTyped_ = true; });

    spinEdit1_ = new QSpinBox(this);
    spinEdit1_->setObjectName(QStringLiteral("SpinEdit1"));
    // This range is not the final limit: AdvSmoothButton14Click() passes the value through
    // clampFillFactor() and writes the result back into the box.
    spinEdit1_->setRange(0, 999);
    spinEdit1_->setValue(80);

    for (int n = 1; n <= 14; ++n) {
        SmoothButton* b =
            smoothButton(QStringLiteral("AdvSmoothButton%1").arg(n), QString::fromUtf8(kCaptions[n - 1]), this);
        // In a dialog a push button is an auto-default one unless told otherwise, and Enter in a
        // line edit could then press it. With fourteen buttons here, some of them destructive,
        // Enter must not start a job.
        b->setAutoDefault(false);
        buttons_[size_t(n - 1)] = b;
    }
    // handlers[i] is wired to buttons_[i], that is to AdvSmoothButton<i + 1>, so the order must
    // stay that of kCaptions.
    const std::array<void (TAppSQLSettings::*)(), 14> handlers = {
        &TAppSQLSettings::AdvSmoothButton1Click,  &TAppSQLSettings::AdvSmoothButton2Click,
        &TAppSQLSettings::AdvSmoothButton3Click,  &TAppSQLSettings::AdvSmoothButton4Click,
        &TAppSQLSettings::AdvSmoothButton5Click,  &TAppSQLSettings::AdvSmoothButton6Click,
        &TAppSQLSettings::AdvSmoothButton7Click,  &TAppSQLSettings::AdvSmoothButton8Click,
        &TAppSQLSettings::AdvSmoothButton9Click,  &TAppSQLSettings::AdvSmoothButton10Click,
        &TAppSQLSettings::AdvSmoothButton11Click, &TAppSQLSettings::AdvSmoothButton12Click,
        &TAppSQLSettings::AdvSmoothButton13Click, &TAppSQLSettings::AdvSmoothButton14Click,
    };
    for (size_t i = 0; i < handlers.size(); ++i)
        connect(buttons_[i], &QPushButton::clicked, this, handlers[i]);

    tablesHeader_ = label("AdvSmoothListBox1Header", "Tabele");
    tables_ = new QListWidget(this);
    tables_->setObjectName(QStringLiteral("AdvSmoothListBox1"));
    tables_->setMinimumWidth(170);
    // This signal also comes from changes made by code, and with -1 when no row is current.
    // fillTableList() blocks it for that reason, and the slot ignores negative rows.
    connect(tables_, &QListWidget::currentRowChanged, this, &TAppSQLSettings::AdvSmoothListBox2ItemSelected);

    uniTable1_.setObjectName(QStringLiteral("UniTable1"));
    // A function rather than a fixed handle, because connectTyped() replaces connection_ while the
    // data set lives on. Without a connection object it yields an invalid QSqlDatabase.
    uniTable1_.setConnection([this] { return connection_ ? connection_->connection() : QSqlDatabase(); });
    grid_ = new DataGrid(QStringLiteral("DBGrid1"), uniTable1_, state().Culori, this);
    grid_->setEditable(true);
    label5_ = label("Label5", "");
    connect(&uniTable1_, &DataSet::currentRowChanged, this, &TAppSQLSettings::showStatus);

    // The navigator: moves, a new row (with its record key), deleting the
    // row and reading the table again. Every edit of a cell is posted at once.
    auto* navigator = new QWidget(this);
    navigator->setObjectName(QStringLiteral("DBAdvGlowNavigator1"));
    auto* navRow = new QHBoxLayout(navigator);
    navRow->setContentsMargins(0, 0, 0, 0);
    navRow->setSpacing(2);
    // The position in this list is what the connections below go by: navigator_[0] is "First" and
    // navigator_[5] is "Delete". A button added in the middle shifts the ones after it.
    const std::array<std::pair<QStyle::StandardPixmap, const char*>, 7> navButtons = {{
        {QStyle::SP_MediaSkipBackward, "First"},
        {QStyle::SP_MediaSeekBackward, "Prior"},
        {QStyle::SP_MediaSeekForward, "Next"},
        {QStyle::SP_MediaSkipForward, "Last"},
        {QStyle::SP_FileDialogNewFolder, "Insert"},
        {QStyle::SP_DialogDiscardButton, "Delete"},
        {QStyle::SP_BrowserReload, "Refresh"},
    }};
    for (size_t i = 0; i < navButtons.size(); ++i) {
        auto* b = new QToolButton(navigator);
        b->setObjectName(QLatin1String(navButtons[i].second));
        b->setIcon(style()->standardIcon(navButtons[i].first));
        b->setAutoRaise(true);
        navigator_[i] = b;
        navRow->addWidget(b);
    }
    navRow->addStretch();
    connect(navigator_[0], &QToolButton::clicked, this, [this] { uniTable1_.setCurrentRow(0); });
    connect(navigator_[1], &QToolButton::clicked, this,
            [this] { uniTable1_.setCurrentRow(std::max(0, uniTable1_.currentRow() - 1)); });
    // Stops at the last row: with 5 rows and row 4 current, min(4, 5) stays on 4.
    connect(navigator_[2], &QToolButton::clicked, this,
            [this] { uniTable1_.setCurrentRow(std::min(uniTable1_.rowCount() - 1, uniTable1_.currentRow() + 1)); });
    connect(navigator_[3], &QToolButton::clicked, this,
            [this] { uniTable1_.setCurrentRow(uniTable1_.rowCount() - 1); });
    connect(navigator_[4], &QToolButton::clicked, this, [this] {
        if (!uniTable1_.isOpen() || !uniTable1_.append())
            return;
        // The columns take no empty value: a new row starts with empty texts.
        for (int f = 0; f < uniTable1_.fieldCount(); ++f)
            uniTable1_.setFieldValue(uniTable1_.field(f).name, QString(QLatin1String("")));
        // Must follow the loop above, which blanks every field of the table, the hidden CNP among
        // them. Set earlier, the new row's key would be wiped again.
        uniTable1_.setFieldValue(QStringLiteral("CNP"), DesktopState::CodRec());
        // A row the database refuses is cancelled, so that no half-made row stays pending in the
        // grid.
        if (!uniTable1_.post())
            uniTable1_.cancel();
    });
    connect(navigator_[5], &QToolButton::clicked, this, &TAppSQLSettings::deleteRow);
    connect(navigator_[6], &QToolButton::clicked, this, [this] { uniTable1_.refresh(); });

    // Left: the settings and the table list; middle: the grid; right: the
    // maintenance.
    auto* settings = new QGridLayout;
    settings->addWidget(label1, 0, 0, 1, 2);
    settings->addWidget(edit1_, 1, 0, 1, 2);
    settings->addWidget(label2, 2, 0, 1, 2);
    settings->addWidget(edit2_, 3, 0, 1, 2);
    settings->addWidget(label3, 4, 0, 1, 2);
    settings->addWidget(edit3_, 5, 0, 1, 2);
    settings->addWidget(buttons_[2], 6, 0, 1, 2);
    auto* left = new QVBoxLayout;
    left->addLayout(settings);
    left->addSpacing(8);
    left->addWidget(tablesHeader_);
    left->addWidget(tables_, 1);

    auto* middle = new QVBoxLayout;
    middle->addWidget(navigator);
    middle->addWidget(grid_, 1);
    middle->addWidget(label5_);

    auto* right = new QVBoxLayout;
    right->addWidget(label4);
    // These are button numbers, not indexes: 7 places buttons_[6], "Crează DB", at the top. The
    // same holds for the second group below.
    for (int n : {7, 8, 4, 5, 6})
        right->addWidget(buttons_[size_t(n - 1)]);
    right->addSpacing(12);
    for (int n : {9, 10, 11, 12, 13})
        right->addWidget(buttons_[size_t(n - 1)]);
    auto* factor = new QHBoxLayout;
    factor->addWidget(label6);
    factor->addWidget(spinEdit1_);
    right->addSpacing(12);
    right->addLayout(factor);
    right->addWidget(buttons_[13]);
    right->addStretch();

    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    body->addLayout(left);
    body->addLayout(middle, 1);
    body->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(buttons_[0]);
    bottom->addWidget(buttons_[1]);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);
    resize(980, 600);
}

// The table lets go of the connection before the object that owns it is destroyed. Doing it here
// keeps that order whatever order the members are declared in.
TAppSQLSettings::~TAppSQLSettings()
{
    closeTable();
    connection_.reset();
}

bool TAppSQLSettings::setControlText(const QString& control, const QString& text)
{
    // The list's header is a label of its own.
    if (control == QLatin1String("AdvSmoothListBox1")) {
        tablesHeader_->setText(text);
        return true;
    }
    // Once the window has connected or closed, the connect button says which
    // it is, in the new language too.
    if (control == QLatin1String("AdvSmoothButton3") && connectCaptionSet_) {
        // The text passed in is dropped; setConnectCaption() takes message 61 or 62 according to
        // the present connection. Before the first such caption the button is translated by the
        // base class like any other control.
        setConnectCaption(connected());
        return true;
    }
    return DesktopDialog::setControlText(control, text);
}

void TAppSQLSettings::Culoriform()
{
    DesktopDialog::Culoriform();
    applyGridRule(grid_, state().Culori);
}

bool TAppSQLSettings::local() const
{
    const QString server = edit1_->text().trimmed();
    return server.isEmpty() || server.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0;
}

// Once the user has edited the box its text counts even when it is empty, so typing and erasing a
// character means an empty password, not the stored one.
QString TAppSQLSettings::password() const
{
    return passwordTyped_ ? edit3_->text() : state().GetParam_Secret(QStringLiteral("Password SQL Server"));
}

// Makes a maintenance object from the boxes without connecting it, so settings can be tried before
// they are saved. The caller owns the result.
std::unique_ptr<db::DatabaseMaintenance> TAppSQLSettings::typed() const
{
    return db::DatabaseMaintenance::create(
        db::PhonebookParams::fromServerSetting(edit1_->text(), edit2_->text(), password(), state().DataFolder));
}

// Replaces connection_ with a new object built from the boxes, after closing the old one. With
// connect false the object is only prepared and the result is true. After a failed connect the new
// object stays in connection_, so a non-null pointer does not mean a connected one; ask
// connected().
bool TAppSQLSettings::connectTyped(bool connect, QString* error)
{
    closeConnection();
    connection_ = typed();
    return !connect || connection_->connect(error);
}

// Closes the table first, since its data set works on this connection. The object itself is kept,
// only disconnected, and can be called when there is none yet.
void TAppSQLSettings::closeConnection()
{
    closeTable();
    if (connection_)
        connection_->disconnect();
}

// Setting connectCaptionSet_ makes later language changes go through here, so that a translation
// cannot overwrite the state the button shows.
void TAppSQLSettings::setConnectCaption(bool isConnected)
{
    connectCaptionSet_ = true;
    buttons_[2]->setText(state().Mesaje[isConnected ? 62 : 61]);
}

void TAppSQLSettings::showEvent(QShowEvent* event)
{
    DesktopState& s = state();
    edit1_->setText(s.GetParam_String(QStringLiteral("IP SQL Server"), QStringLiteral("(local)")));
    edit2_->setText(s.GetParam_String(QStringLiteral("Username SQL Server"), QStringLiteral("sa")));
    edit3_->clear();
    // Cleared before connecting, because password() reads this flag: left set from an earlier
    // visit, it would make the connection use the emptied box instead of the stored password.
    passwordTyped_ = false;
    closeConnection();
    // A failed connection on opening raises no message; the user can press the connect button,
    // which does show the error.
    if (connectTyped(true, nullptr)) {
        fillTableList(false);
        setConnectCaption(true);
    }
    DesktopDialog::showEvent(event);
}

// Qt routes both accept() and reject() through here, so the connection is closed whichever way the
// dialog ends.
void TAppSQLSettings::done(int result)
{
    closeConnection();
    DesktopDialog::done(result);
}

void TAppSQLSettings::AdvSmoothButton1Click()
{
    DesktopState& s = state();
    s.SetParam_String(QStringLiteral("IP SQL Server"), edit1_->text());
    s.SetParam_String(QStringLiteral("Username SQL Server"), edit2_->text());
    // An untouched box is empty on purpose, and writing it would erase the stored password.
    if (passwordTyped_)
        s.SetParam_Secret(QStringLiteral("Password SQL Server"), edit3_->text());
    accept();
}

void TAppSQLSettings::AdvSmoothButton2Click() { reject(); }

// Works as a switch: it disconnects when connected, otherwise connects with what the boxes say and
// shows the tables.
void TAppSQLSettings::AdvSmoothButton3Click()
{
    if (connected()) {
        leaveClosed();
        return;
    }
    QString error;
    if (!connectTyped(true, &error)) {
        errorBox(error);
        return;
    }
    fillTableList(true);
    setConnectCaption(true);
}

// Reads the table names afresh and opens the first table. Without a connection or without tables,
// list and grid are left empty.
void TAppSQLSettings::fillTableList(bool showErrors)
{
    closeTable();
    // Without this, clearing the list and setting row 0 would run the selection slot, opening the
    // table once there and again below. The direct call is kept because it can pass showErrors on,
    // which the slot cannot.
    const QSignalBlocker quiet(tables_);
    tables_->clear();
    if (!connected())
        return;
    QString error;
    tables_->addItems(connection_->tables(&error));
    if (tables_->count() == 0)
        return;
    tables_->setCurrentRow(0);
    openTable(tables_->item(0)->text(), showErrors);
}

// Reconnects with the current text of the boxes and lists the tables again. It does nothing when
// disconnected, so it never reopens a database the user has closed.
void TAppSQLSettings::RefreshTables()
{
    if (!connected())
        return;
    if (connectTyped(true, nullptr))
        fillTableList(false);
}

// Does nothing for -1, which lets checkAndRepair() and AdvSmoothButton13Click() pass the current
// row without looking whether there is one.
void TAppSQLSettings::AdvSmoothListBox2ItemSelected(int index)
{
    if (index >= 0 && connected())
        openTable(tables_->item(index)->text(), false);
}

void TAppSQLSettings::openTable(const QString& table, bool showErrors)
{
    closeTable();
    // The phonebook's users show their login, name and type; every other
    // table the twenty contact columns, titled by the message list.
    const bool users = table.compare(QLatin1String("Users"), Qt::CaseInsensitive) == 0;
    // The two lists run in parallel: titles[i] is the message number for the heading of fields[i].
    // For Users, C2 gets message 21; for other tables C7 gets message 7.
    QStringList fields;
    QList<int> titles;
    if (users) {
        fields = {QStringLiteral("C0"), QStringLiteral("C2"), QStringLiteral("C3")};
        titles = {20, 21, 22};
    } else {
        for (int k = 0; k < 20; ++k) {
            fields << QStringLiteral("C%1").arg(k);
            titles << k;
        }
    }
    // The record key goes along, hidden: a new row needs one of its own.
    if (!uniTable1_.setTable(table, fields + QStringList{QStringLiteral("CNP")}, QStringLiteral("CNP"))) {
        if (showErrors)
            errorBox(QStringLiteral("the table \"%1\" cannot be shown").arg(table));
        return;
    }
    uniTable1_.setFieldVisible(QStringLiteral("CNP"), false);
    for (int i = 0; i < fields.size(); ++i)
        uniTable1_.setDisplayLabel(fields[i], state().Mesaje[size_t(titles[i])]);
    if (!uniTable1_.open()) {
        if (showErrors)
            errorBox(uniTable1_.lastError());
        return;
    }
    grid_->resizeColumnsToContents();
    // This caption remains only for an empty table; with rows in it, showStatus() replaces it at
    // once by the row position.
    label5_->setText(state().Mesaje[9] + QLatin1Char(' ') + table);
    if (!uniTable1_.isEmpty())
        showStatus();
}

void TAppSQLSettings::closeTable()
{
    if (uniTable1_.isOpen())
        uniTable1_.close();
    label5_->clear();
}

// Rows count from 0 inside and from 1 on screen: current row 2 of 12 in Users reads "Users 3 /
// 12". With no current row the label keeps its text.
void TAppSQLSettings::showStatus()
{
    if (!uniTable1_.isOpen() || uniTable1_.currentRow() < 0)
        return;
    label5_->setText(QStringLiteral("%1 %2 / %3")
                         .arg(uniTable1_.table())
                         .arg(uniTable1_.currentRow() + 1)
                         .arg(uniTable1_.rowCount()));
}

void TAppSQLSettings::AdvSmoothButton7Click()
{
    // A server creates the database on a connection of its own: the window's
    // connection, list and button stay as they are. The embedded file is
    // made with the window let go of it.
    const bool embedded = local();
    std::unique_ptr<db::DatabaseMaintenance> server;
    if (embedded)
        letGo();
    else
        server = typed();
    QString error;
    // The expression picks one of the two pointers without moving ownership. The server's object
    // lives only until this method returns, while connection_ was made anew by letGo() and stays.
    const db::CreateResult result = (embedded ? connection_ : server)->createDatabase(&error);
    // An existing database is reported as information, not as an error; a successful creation
    // shows no box.
    if (result == db::CreateResult::Exists)
        information(state().Mesaje[71]);
    else if (result == db::CreateResult::Failed)
        errorBox(error);
    if (embedded)
        leaveClosed();
}

// Gives an empty list as well when the settings file has no Scripts table or the query fails.
QStringList TAppSQLSettings::tableScripts()
{
    // The table of the settings file holds one batch per row, in the order
    // the rows were stored.
    QStringList scripts;
    QSqlDatabase settings = state().settingsFile().database();
    if (!state().settingsFile().hasTable(QStringLiteral("Scripts")))
        return scripts;
    QSqlQuery q(settings);
    if (q.exec(QStringLiteral("SELECT Scripts FROM Scripts ORDER BY rowid")))
        while (q.next())
            scripts << q.value(0).toString();
    return scripts;
}

void TAppSQLSettings::AdvSmoothButton8Click()
{
    // Only an object is needed here, not an open connection, so one is prepared when the window
    // has none yet; an existing one is used as it stands.
    if (!connection_)
        connectTyped(false, nullptr);
    closeTable();
    QString error;
    // Errors handed to the callback are shown one by one as they come; the last argument receives
    // the error of the call as a whole.
    if (!connection_->createTables(tableScripts(), [this](int, const QString& e) { errorBox(e); }, &error))
        errorBox(error);
    leaveClosed();
}

// Releases the database ahead of a job that needs it free. Afterwards connection_ is never null:
// it is a new, unconnected object built from the boxes, which the callers use straight away.
void TAppSQLSettings::letGo()
{
    if (connected()) {
        setConnectCaption(false);
        tables_->clear();
    }
    connectTyped(false, nullptr);
}

// The common end of jobs that leave the window disconnected. The connection goes before the list
// is cleared, so a row change caused by clearing cannot open a table, as the slot asks connected()
// first.
void TAppSQLSettings::leaveClosed()
{
    setConnectCaption(false);
    closeConnection();
    tables_->clear();
}

void TAppSQLSettings::AdvSmoothButton4Click()
{
    if (!local()) {
        localOnly(state().Mesaje[69] + QLatin1Char('\n') + state().Mesaje[70]);
        return;
    }
    // Asked before letGo(), so that answering no leaves the connection, the list and the open
    // table untouched.
    if (!confirm(68))
        return;
    letGo();
    QString error;
    if (!connection_->detach(&error))
        errorBox(error);
    leaveClosed();
}

void TAppSQLSettings::AdvSmoothButton5Click()
{
    if (!local()) {
        localOnly(state().Mesaje[70]);
        return;
    }
    const QString chosen = chooseFile(QStringLiteral("Od"), QStringLiteral("Attach database"), state().DataFolder,
                                      QString(), QStringLiteral("*.db"), false);
    const QString name = db::DatabaseMaintenance::attachName(chosen);
    // Whatever folder was browsed, the file must exist under this name in DataFolder. The parts
    // are joined without a separator, so DataFolder has to end in one. A cancelled or unsuitable
    // choice stops here, before the current connection is given up.
    if (name.isEmpty() || !QFileInfo::exists(state().DataFolder + name + QLatin1String(".db")))
        return;
    letGo();
    QString error;
    // A failed attach ends disconnected with an empty list, as the former connection was already
    // let go.
    if (!connection_->attach(name, &error)) {
        errorBox(error);
        leaveClosed();
        return;
    }
    // The attached file is the window's database now.
    fillTableList(false);
    setConnectCaption(true);
}

void TAppSQLSettings::AdvSmoothButton6Click()
{
    if (!local()) {
        localOnly(state().Mesaje[70]);
        return;
    }
    if (!confirm(67))
        return;
    letGo();
    QString error;
    if (!connection_->deleteDatabase(&error))
        errorBox(error);
    leaveClosed();
}

// Passes no table name, where AdvSmoothButton10Click() insists on a selected one.
void TAppSQLSettings::AdvSmoothButton9Click()
{
    if (connected())
        checkAndRepair(QString());
}

void TAppSQLSettings::AdvSmoothButton10Click()
{
    const QString table = tables_->currentItem() ? tables_->currentItem()->text() : QString();
    if (connected() && connection_->databaseName().contains(QLatin1String(kPhonebook), Qt::CaseInsensitive) &&
        !table.isEmpty())
        checkAndRepair(table);
}

// Callers must have checked connected(), as connection_ is used without a test. The table is
// closed during the check and the current one opened again afterwards, on failure too, so the grid
// comes back with freshly read rows.
void TAppSQLSettings::checkAndRepair(const QString& table)
{
    db::CheckReport report;
    QString error;
    closeTable();
    if (connection_->check(table, &report, &error))
        showCheckReport(report);
    else
        errorBox(error);
    AdvSmoothListBox2ItemSelected(tables_->currentRow());
}

// Nothing found gives the single line "ok". Two findings that the reindexing mended give those two
// lines, a blank one and "REINDEX: ok"; otherwise the remaining problems take the place of that
// last line and the box turns critical.
void TAppSQLSettings::showCheckReport(const db::CheckReport& report)
{
    // The engine's own words: what the check found, and what the rebuilt
    // indexes did not mend.
    QStringList lines = report.found;
    if (lines.isEmpty())
        lines << QStringLiteral("ok");
    if (!report.found.isEmpty())
        lines << QString()
              << (report.sound() ? QStringLiteral("REINDEX: ok") : report.remaining.join(QLatin1Char('\n')));
    PlainMessageBox box(report.sound() ? QMessageBox::Information : QMessageBox::Critical, windowTitle(),
                    lines.join(QLatin1Char('\n')), QMessageBox::Ok, this);
    box.exec();
}

void TAppSQLSettings::AdvSmoothButton11Click()
{
    if (!connected())
        return;
    QString error;
    if (!connection_->compact(&error))
        errorBox(error);
}

void TAppSQLSettings::AdvSmoothButton14Click()
{
    if (!connected())
        return;
    // The limited value is put back into the box, so the user sees the factor that is really used.
    const int factor = db::DatabaseMaintenance::clampFillFactor(spinEdit1_->value());
    spinEdit1_->setValue(factor);
    // With no row selected the name stays empty, and reindex() is called with that empty name.
    const QString table = tables_->currentItem() ? tables_->currentItem()->text() : QString();
    QString error;
    if (!connection_->reindex(table, factor, &error))
        errorBox(error);
}

void TAppSQLSettings::deleteRow()
{
    if (!uniTable1_.isOpen() || uniTable1_.isEmpty() || uniTable1_.currentRow() < 0)
        return;
    // The row is named by its first column: a contact's name, a login.
    DesktopState& s = state();
    const QString table = tables_->currentItem() ? tables_->currentItem()->text() : QString();
    // Field 0 is one the user can see, because openTable() puts the hidden CNP last; for Users it
    // is C0.
    const QString first = uniTable1_.fieldCount() > 0 ? uniTable1_.fieldValue(uniTable1_.field(0).name).toString()
                                                      : QString();
    const QString question = s.Afisare_traducere(s.Mesaje[msg::kDeleteTableRow] + QLatin1Char(' ') + table +
                                                     QStringLiteral(": \"") + first + QStringLiteral("\"?"),
                                                 1, s.ForceRightToLeft);
    if (showPlainMessage(this, QMessageBox::Warning, windowTitle(), question, QMessageBox::Ok | QMessageBox::Cancel) !=
        QMessageBox::Ok)
        return;
    if (!uniTable1_.remove())
        errorBox(uniTable1_.lastError());
}

// Only a proposal for the save dialog, made from the program's own clock; the user may type
// another name.
QString TAppSQLSettings::Numefisier() const { return db::DatabaseMaintenance::backupFileName(state().now()); }

void TAppSQLSettings::AdvSmoothButton12Click()
{
    if (!confirm(72))
        return;
    if (!connected() || !connection_->databaseName().contains(QLatin1String(kPhonebook), Qt::CaseInsensitive))
        return;
    const QString chosen = chooseFile(QStringLiteral("SaveBackup"), state().Mesaje[74], state().BackupFolder,
                                      Numefisier(), QStringLiteral("*.bak"), true);
    if (chosen.isEmpty())
        return;
    QString error;
    if (!connection_->backup(db::DatabaseMaintenance::backupPath(state().BackupFolder, chosen), &error))
        errorBox(error);
}

void TAppSQLSettings::AdvSmoothButton13Click()
{
    if (!connected())
        return;
    const QString chosen = chooseFile(QStringLiteral("RestoreBackup"), state().Mesaje[75], state().BackupFolder,
                                      QString(), QStringLiteral("*.bak"), false);
    if (chosen.isEmpty())
        return;
    // Only the file name of the choice is used: picking "a.bak" in some other folder still means
    // the "a.bak" in BackupFolder, and nothing happens if there is none. BackupFolder must end in
    // a separator, as the parts are simply joined.
    const QString file = state().BackupFolder + QFileInfo(chosen).fileName();
    if (!QFileInfo::exists(file))
        return;
    closeTable();
    QString error;
    if (!connection_->restore(file, &error))
        errorBox(error);
    // Opens the selected table again whether or not the restore succeeded, so the grid shows what
    // the database holds now.
    AdvSmoothListBox2ItemSelected(tables_->currentRow());
}

// Returns the full path of the chosen file, or an empty string when the dialog is cancelled, which
// callers take as a reason to stop. The first argument becomes the dialog's object name, not its
// title.
QString TAppSQLSettings::chooseFile(const QString& dialog, const QString& title, const QString& folder,
                                    const QString& proposed, const QString& filter, bool save)
{
    QFileDialog d(this, title, folder, filter);
    d.setObjectName(dialog);
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!save)
        d.setDefaultSuffix(filter.mid(2));
    if (!proposed.isEmpty())
        d.selectFile(proposed);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

void TAppSQLSettings::errorBox(const QString& error)
{
    showDatabaseError(this, windowTitle(), state().Mesaje[msg::kDatabaseFailed], error,
                      state().Mesaje[msg::kDatabaseInUse]);
}

// Takes a message number and completes that text with the database name in quotes and a question
// mark, so the message itself should carry neither. Only Ok counts as yes; No or closing the box
// gives false.
bool TAppSQLSettings::confirm(int message)
{
    const QString text = state().Afisare_traducere(
        state().Mesaje[size_t(message)] + QStringLiteral(" \"%1\"?").arg(QLatin1String(kPhonebook)), 1,
        state().ForceRightToLeft);
    PlainMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("Confirmation"));
    return box.exec() == QMessageBox::Ok;
}

void TAppSQLSettings::localOnly(const QString& text)
{
    PlainMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("LocalOnly"));
    box.exec();
}

void TAppSQLSettings::information(const QString& text)
{
    PlainMessageBox box(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("Information"));
    box.exec();
}

}  // namespace vandrel::desktop
