/*
 * Keeps the folders, settings, language, database connections and temporary phonebook that the
 * windows share. openSettings() has to succeed before translations can be found, and
 * SchimbaLimba() must run again whenever the language changes, because it recomputes the direction
 * flags, the messages and the control texts together. The phonebook connection is built from the
 * stored settings, with its password decoded by the secret box. closeAll() takes everything down
 * and is also what the destructor runs.
 */
#include "desktop_state.h"

#include "contact_fields.h"

#include "db/sqlite_unicode.h"
#include "record_key.h"
#include "text_lines.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace vandrel::desktop {

namespace {

// cleanPath drops a trailing slash except on a root, so "C:/App/" and "C:/App" both give
// "C:/App/", while "/" stays "/".
QString withSlash(const QString& folder)
{
    const QString f = QDir::cleanPath(folder);
    return f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/');
}

}  // namespace

// Members are initialised in their declaration order, whatever the order written here. AppFolder
// must stay declared before the folders built from it, and settingsFile_ before store_, which is
// constructed from it.
DesktopState::DesktopState(const QString& appFolder)
    : AppFolder(withSlash(appFolder)),
      DataFolder(AppFolder + QStringLiteral("Data/")),
      HelpFolder(AppFolder + QStringLiteral("Help/")),
      BackupFolder(AppFolder + QStringLiteral("Backup/")),
      HelpFile(HelpFolder + QStringLiteral("RO_Help")),
      UserRight(QStringLiteral("Fara drepturi")),
      settingsFile_(DataFolder + QLatin1String(SettingsFile::kFileName)),
      store_(settingsFile_)
{
    QDir().mkpath(BackupFolder);
    setContactTable(tbTemporar_, QStringLiteral("Temporar"));
    // The connection is looked up when the data set asks for it, because the in-memory database
    // does not exist yet.
    tbTemporar_.setConnection([this] { return temporarDatabase(); });
}

DesktopState::~DesktopState() { closeAll(); }

bool DesktopState::openSettings(QString* error)
{
    // Cleared first, so that a failed reopening leaves the translations switched off.
    settingsOpen_ = false;
    if (!settingsFile_.open(error))
        return false;
    // A new file gets the tables every lookup and the logon read.
    if (!settingsFile_.ensureParametersTable() || !settingsFile_.ensureTranslateTable() ||
        !settingsFile_.ensureAdministratorsTable()) {
        if (error)
            *error = QStringLiteral("cannot create the tables of %1").arg(settingsFile_.path());
        return false;
    }
    settingsOpen_ = true;
    // A setting that is not stored leaves the member at its present value.
    if (Param_Exists(QStringLiteral("Language")))
        CurrentLanguage = GetParam_Integer(QStringLiteral("Language"), 0);
    if (Param_Exists(QStringLiteral("Right alignment")))
        RightAlignment = GetParam_Boolean(QStringLiteral("Right alignment"), false);
    if (Param_Exists(QStringLiteral("Force right to left")))
        ForceRightToLeft = GetParam_Boolean(QStringLiteral("Force right to left"), false);
    return true;
}

// A failed opening is not remembered, so the next call tries again. The pointer refers to a member
// and must not outlive this object.
const SecretBox* DesktopState::secrets()
{
    if (!secrets_)
        secrets_ = SecretBox::open(DataFolder);
    return secrets_ ? &*secrets_ : nullptr;
}

QString DesktopState::GetParam_Secret(const QString& sxn)
{
    const QString stored = GetParam_String(sxn, QString());
    if (stored.isEmpty())
        return QString();
    const SecretBox* box = secrets();
    return box ? box->unprotectOrEmpty(stored) : QString();
}

// Without a secret box nothing is written and the result is false, so the plain text never reaches
// the settings.
bool DesktopState::SetParam_Secret(const QString& sxn, const QString& plain)
{
    const SecretBox* box = secrets();
    return box && SetParam_String(sxn, box->protect(plain));
}

// One row holds a text in all languages, one per line: with CurrentLanguage 1 the second line is
// returned. If an ID occurs twice, the row with the lowest rowid is used.
QString DesktopState::GetTranslationEx(const QString& sx)
{
    if (!settingsOpen_)
        return QString();
    QSqlQuery q(settingsFile_.database());
    q.prepare(QStringLiteral("SELECT C1 FROM Translate WHERE C0 = ? ORDER BY rowid LIMIT 1"));
    q.addBindValue(sx);
    if (!q.exec() || !q.next())
        return QString();
    const QStringList lines = TextLines(q.value(0).toString());
    if (CurrentLanguage < 0 || CurrentLanguage >= lines.size())
        return QString();
    return lines[CurrentLanguage];
}

QString DesktopState::GetTranslation(const QString& sx, int ix, bool tx)
{
    return Afisare_traducere(GetTranslationEx(sx), ix, tx);
}

std::vector<ControlText> DesktopState::SchimbaLimba()
{
    const QString name = languageName();
    // Any name that does not begin with "RO", even an empty one, selects the English help.
    HelpFile = HelpFolder + (name.toUpper().startsWith(QLatin1String("RO")) ? QStringLiteral("RO_Help")
                                                                             : QStringLiteral("EN_Help"));
    Mesaje.fill(QString());
    // The flags have to be settled before the loops below, which pass ForceRightToLeft to each
    // arranged text. Stored flags count just for a right-to-left language; otherwise both become
    // false, even if openSettings() had loaded true.
    if (ScriereEbraica(name)) {
        RightAlignment = true;
        ForceRightToLeft = false;
        if (Param_Exists(QStringLiteral("Right alignment")))
            RightAlignment = GetParam_Boolean(QStringLiteral("Right alignment"), true);
        if (Param_Exists(QStringLiteral("Force right to left")))
            ForceRightToLeft = GetParam_Boolean(QStringLiteral("Force right to left"), false);
    } else {
        RightAlignment = false;
        ForceRightToLeft = false;
    }

    std::vector<ControlText> out;
    out.reserve(textRows_->size());
    for (const TextRow& row : *textRows_) {
        ControlText t{row.window, row.control, row.kind, {}};
        for (int id : row.ids)
            t.texts << GetTranslation(textId(id), row.mode, ForceRightToLeft);
        // The suffix goes on the first text, so a Version row must list at least one ID.
        if (row.kind == TextKind::Version)
            t.texts.first() += kVersionSuffix;
        out.push_back(std::move(t));
    }
    // Raw messages skip the bidirectional arrangement. Entries without a row stay empty from the
    // fill above, and each m.entry must lie below kMessageCount.
    for (const MessageRow& m : *messageRows_)
        Mesaje[size_t(m.entry)] = m.stored == kRaw ? GetTranslationEx(textId(m.id))
                                                   : GetTranslation(textId(m.id), m.stored, ForceRightToLeft);
    return out;
}

QString DesktopState::CodRec() { return vandrel::CodRec(); }

QString DesktopState::helpPage(int context) const
{
    const QDir dir(HelpFile);
    for (const QString& page : {QStringLiteral("%1.html").arg(context), QStringLiteral("index.html")}) {
        const QString path = dir.filePath(page);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

bool DesktopState::ConnectUniConnection1(QString* error)
{
    return ConnectUniConnection1(
        db::PhonebookParams::fromServerSetting(
            GetParam_String(QStringLiteral("IP SQL Server"), QStringLiteral("(local)")),
            GetParam_String(QStringLiteral("Username SQL Server"), QStringLiteral("sa")),
            GetParam_Secret(QStringLiteral("Password SQL Server")), DataFolder),
        error);
}

bool DesktopState::ConnectUniConnection1(const db::PhonebookParams& params, QString* error)
{
    // An existing object is kept if it accepts the new parameters; otherwise it is replaced, which
    // leaves pointers obtained earlier from UniConnection1() dangling.
    if (!phonebook_ || !phonebook_->setParams(params))
        phonebook_ = std::make_unique<db::PhonebookDatabase>(params);
    phonebookConnected_ = phonebook_->connection(error).isOpen();
    return phonebookConnected_;
}

// The object itself survives, so a later connect can reuse it.
void DesktopState::DisconnectUniConnection1()
{
    if (phonebook_)
        phonebook_->closeAll();
    phonebookConnected_ = false;
}

QSqlDatabase DesktopState::temporarDatabase() const
{
    // Passing false keeps the lookup from opening a closed connection.
    return temporarConnection_.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(temporarConnection_, false);
}

bool DesktopState::createTemporar()
{
    if (!temporarConnection_.isEmpty())
        return true;
    // Qt connection names are shared by the whole process, so the counter keeps several
    // DesktopState objects from taking over each other's database.
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("vandrel_temporar_%1").arg(serial++);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open() || !db::registerUnicodeFunctions(db)) {
            // removeDatabase expects that no handle to the connection is left, hence the reset
            // before it. The failure path below must release the query as well.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return false;
        }
        QSqlQuery q(db);
        // The phonebook tables' columns and key, so that every window and
        // the exchange treat the temporary phonebook alike.
        if (!q.exec(db::SqlDialect(db::DbEngine::SQLite).contactTable(QStringLiteral("Temporar")))) {
            q = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return false;
        }
    }
    // Recorded only once the table exists, so a non-empty name means a usable temporary phonebook.
    temporarConnection_ = name;
    return true;
}

void DesktopState::dropTemporar()
{
    if (temporarConnection_.isEmpty())
        return;
    // The data set lets go first, then the database closes, which discards its in-memory rows. The
    // inner block ends the local handle before the connection is removed.
    tbTemporar_.close();
    {
        QSqlDatabase db = QSqlDatabase::database(temporarConnection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(temporarConnection_);
    temporarConnection_.clear();
}

void DesktopState::closeAll()
{
    dropTemporar();
    DisconnectUniConnection1();
    settingsFile_.close();
    settingsOpen_ = false;
}

}  // namespace vandrel::desktop
