// vandrel-init: makes the embedded default installation in an application
// folder — installation configuration, settings file with the interface texts
// and an administrator of the desktop administration program, phonebook
// database with its tables and one administrator — unless the folder already
// holds one.

#include "bracket_record.h"
#include "db/phonebook_database.h"
#include "install_config.h"
#include "password_hash.h"
#include "record_key.h"
#include "secrets.h"
#include "settings_file.h"
#include "settings_store.h"
#include "text_exchange.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

using namespace vandrel;

namespace {

// Returns the exit status, so that main can report and leave in one statement.
int fail(const QString& what)
{
    std::fprintf(stderr, "vandrel-init: %s\n", qPrintable(what));
    return 1;
}

// Draws from the operating system's generator rather than a seeded one. The alphabet has 57
// characters, so 16 of them give about 93 bits; bounded() excludes its limit, which keeps the
// index inside the string.
QString generatePassword()
{
    // No look-alike characters: the password is read off a terminal.
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString out;
    for (int i = 0; i < 16; ++i)
        out += alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
    return out;
}

// The telephone lines of a new installation: those the simulated exchange
// starts with, so that the embedded default can be tried at once.
constexpr int kDemoLines = 4;
QString demoLineName(int i) { return QStringLiteral("Simulated line %1").arg(i); }
QString demoExtension(int i) { return QString::number(200 + i); }

// Every right, the desk telephone on the first line, no restriction.
QString administratorRights()
{
    // Fields 2, 3, 11 and 12 are not set here and stay as a new BracketRecord leaves them.
    BracketRecord r(14);
    r.set(1, demoExtension(1));
    for (int f = 4; f <= 9; ++f)
        r.setFlag(f, true);
    r.setFlag(10, false);
    r.setFlag(13, true);
    r.setFlag(14, true);
    return r.text();
}

// Builds four records joined by newlines, with none after the last: three untouched ones of 12
// fields, then one of 17 that carries the values. The order matters, as nothing in the text names
// the records.
QString administratorOptions()
{
    QStringList lines;
    for (int page = 0; page < 3; ++page)
        lines << BracketRecord(12).text();
    BracketRecord o(17);
    const bool flags[] = {true, false, true, true, false, true, true, true};
    // Fields count from 1 and the array from 0, so fields 2 and 5 are the ones switched off.
    // Fields 15 to 17 are left untouched.
    for (int f = 1; f <= 8; ++f)
        o.setFlag(f, flags[f - 1]);
    o.setNumber(9, 15);
    o.setNumber(10, 20);
    o.setNumber(11, 30);
    for (int f = 12; f <= 14; ++f)
        o.setFlag(f, false);
    lines << o.text();
    return lines.join(QLatin1Char('\n'));
}

// The settings file's first administrator of the desktop administration
// program, when it has none: the logon has no way around an empty table.
bool addDesktopAdministrator(SettingsFile& settings, QString* error)
{
    QSqlQuery q(settings.database());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM Users")) || !q.next()) {
        *error = q.lastError().text();
        return false;
    }
    // Any row is enough, whatever its login, so a repeated run neither adds a second administrator
    // nor prints a password.
    if (q.value(0).toInt() > 0)
        return true;
    const QString password = generatePassword();
    q.prepare(QStringLiteral("INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES (?, ?, ?, ?, ?)"));
    // The values follow the column order of the INSERT. The table receives what GetPassword makes
    // of the password; the plain text exists only in this function and in the output below.
    for (const QString& value : {QStringLiteral("admin"), GetPassword(password), QStringLiteral("Administrator"),
                                 QStringLiteral("Administrator"), CodRec()})
        q.addBindValue(value);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    // Worded apart from the web administrator's lines, which scripts read.
    std::printf("Desktop administration program (setupvandrel), its administrator:\n");
    // Printed only after the insert has succeeded, so a password shown here belongs to a stored
    // row.
    std::printf("  login:    admin\n");
    std::printf("  password: %s\n", qPrintable(password));
    std::printf("The password is shown only now; change it in \"Utilizatori aplicație\".\n");
    return true;
}

}  // namespace

// The steps run from the folder to the configuration, the settings file and at last the phonebook,
// and the first failure ends the run with status 1. Configuration file, demo lines and both
// administrators are made only where absent, so after a failure the program can be run again and
// goes on with what is still to be made.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vandrel-init"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes the embedded default Vandrel installation."));
    parser.addHelpOption();
    QCommandLineOption appFolderOption(QStringLiteral("app-folder"), QStringLiteral("Application folder."),
                                       QStringLiteral("DIR"));
    parser.addOption(appFolderOption);
    QCommandLineOption httpPortOption(QStringLiteral("http-port"),
                                      QStringLiteral("Set the web server's HTTP port (setting \"HTTP port\")."),
                                      QStringLiteral("PORT"));
    QCommandLineOption httpsPortOption(QStringLiteral("https-port"),
                                       QStringLiteral("Set the web server's HTTPS port (setting \"HTTPS port\")."),
                                       QStringLiteral("PORT"));
    QCommandLineOption textsOption(QStringLiteral("texts"),
                                   QStringLiteral("Folder of the interface texts (*.tsv); the one beside the program by default."),
                                   QStringLiteral("DIR"));
    parser.addOption(httpPortOption);
    parser.addOption(httpsPortOption);
    parser.addOption(textsOption);
    parser.process(app);
    if (!parser.isSet(appFolderOption))
        return fail(QStringLiteral("--app-folder DIR is required"));

    const QString appFolder = QDir(parser.value(appFolderOption)).absolutePath();
    const QString dataFolder = appFolder + QStringLiteral("/Data");
    if (!QDir().mkpath(dataFolder))
        return fail(QStringLiteral("cannot create %1").arg(dataFolder));
    // Done on every run, because mkpath also succeeds for a folder that already exists and leaves
    // its permissions as they were.
    QFile::setPermissions(dataFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The installation configuration travels with the installation.
    const QString conf = appFolder + QLatin1Char('/') + QLatin1String(InstallConfig::kFileName);
    // An existing configuration is kept, with any changes made to it.
    if (!QFileInfo::exists(conf)) {
        const QString shipped = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                QLatin1String(InstallConfig::kFileName);
        if (!QFile::copy(shipped, conf))
            return fail(QStringLiteral("cannot copy %1 to %2").arg(shipped, conf));
        // QFile::copy carries the permissions of the shipped file over, which may be read-only or
        // readable by others; the installation's copy is for its owner to read and write.
        QFile::setPermissions(conf, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QString error;
    // The configuration and the secrets come first, so a failure in either ends the run before the
    // settings file is opened.
    if (!InstallConfig::load(appFolder, &error))
        return fail(error);
    if (!SecretBox::open(dataFolder, &error))
        return fail(error);

    SettingsFile settings(dataFolder + QLatin1Char('/') + QLatin1String(SettingsFile::kFileName));
    if (!settings.open(&error))
        return fail(QStringLiteral("settings file: %1").arg(error));
    // The tables must exist before the steps below: the texts, the desktop administrator, the port
    // settings and the demo lines are all written to this file. The first call that fails keeps
    // the later ones from running.
    if (!settings.ensureParametersTable() || !settings.ensureLinesTable() || !settings.ensureTranslateTable() ||
        !settings.ensureAdministratorsTable())
        return fail(QStringLiteral("cannot create the tables of the settings file"));
    const QString textsFolder = parser.isSet(textsOption)
                                    ? parser.value(textsOption)
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/texts");
    int texts = 0;
    if (!loadInterfaceTexts(settings, textsFolder, &texts, &error))
        return fail(QStringLiteral("interface texts: %1").arg(error));
    if (texts > 0)
        std::printf("Loaded %d interface texts.\n", texts);
    if (!addDesktopAdministrator(settings, &error))
        return fail(QStringLiteral("administrators of the desktop program: %1").arg(error));
    SettingsStore store(settings);
    // An option that was not given leaves its stored setting alone. The ports are checked and
    // written one after the other, so with a good HTTP port and an HTTPS port of 0 the first is
    // stored before the run ends with an error.
    for (const auto& [option, key] : {std::pair{&httpPortOption, "HTTP port"}, std::pair{&httpsPortOption, "HTTPS port"}}) {
        if (!parser.isSet(*option))
            continue;
        bool ok = false;
        const int port = parser.value(*option).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return fail(QStringLiteral("--%1 needs a port number from 1 to 65535").arg(option->names().first()));
        if (!store.SetParam_Integer(QLatin1String(key), port))
            return fail(QStringLiteral("cannot write the setting \"%1\"").arg(QLatin1String(key)));
    }

    QSqlQuery lines(settings.database());
    // Demo lines go only into an empty table, so lines that somebody has set up are not mixed with
    // simulated ones.
    if (lines.exec(QStringLiteral("SELECT count(*) FROM LinesCTI")) && lines.next() && lines.value(0).toInt() == 0) {
        lines.prepare(QStringLiteral("INSERT INTO LinesCTI (C0, C1, C2, C3, CNP) VALUES (?, ?, ?, ?, ?)"));
        // The statement is prepared once; after each exec() addBindValue starts again at the first
        // placeholder, so all five values are bound anew for every line.
        for (int i = 1; i <= kDemoLines; ++i) {
            lines.addBindValue(demoLineName(i));
            lines.addBindValue(demoExtension(i));
            lines.addBindValue(QStringLiteral("Terminal IP"));
            lines.addBindValue(2);
            lines.addBindValue(CodRec());
            if (!lines.exec())
                return fail(lines.lastError().text());
        }
    }

    const QString server = store.GetParam_String(QStringLiteral("IP SQL Server"), QStringLiteral("(local)"));
    const auto params = db::PhonebookParams::fromServerSetting(server, QString(), QString(), dataFolder);
    // With a database server named in the settings the run ends here with status 0: the settings
    // file is complete by now, and no phonebook tables or web administrator are made.
    if (!params.isEmbedded()) {
        std::printf("The settings name the database server %s; nothing to set up here.\n", qPrintable(server));
        return 0;
    }
    db::PhonebookDatabase phonebook(params);
    if (!phonebook.createTables(&error))
        return fail(QStringLiteral("phonebook database: %1").arg(error));

    QSqlQuery q(phonebook.connection());
    // This Users table is the phonebook's, separate from the one of the same name in the settings
    // file that addDesktopAdministrator fills.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM Users")) || !q.next())
        return fail(q.lastError().text());
    // An installation that has users is left as it is, and the message differs from that of a new
    // one; the status is 0 in both cases.
    if (q.value(0).toInt() > 0) {
        std::printf("Vandrel installation in %s is ready.\n", qPrintable(appFolder));
        return 0;
    }

    // A second password, independent of the desktop administrator's, though both logins are
    // "admin".
    const QString password = generatePassword();
    q.prepare(QStringLiteral("INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(QStringLiteral("admin"));
    q.addBindValue(GetPassword(password));
    q.addBindValue(QStringLiteral("Administrator"));
    q.addBindValue(QStringLiteral("Administrator"));
    // C4 takes the rights and C5 the options; the bound values have to keep the order of the
    // column list.
    q.addBindValue(administratorRights());
    q.addBindValue(administratorOptions());
    q.addBindValue(CodRec());
    if (!q.exec())
        return fail(q.lastError().text());

    std::printf("Made a new Vandrel installation in %s\n", qPrintable(appFolder));
    // Scripts read these lines, so a change to their wording or spacing affects more than the
    // person at the terminal.
    std::printf("  administrator login:    admin\n");
    std::printf("  administrator password: %s\n", qPrintable(password));
    std::printf("The password is shown only now; change it on the Users page.\n");
    return 0;
}
