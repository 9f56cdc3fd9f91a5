#pragma once

// The program-wide state of a desktop program: its folders, the settings
// file and its typed store, the interface texts and the current language,
// the logon, the colour set, the message list, the phonebook database
// connection and the in-memory temporary phonebook. GUI-free: the windows
// reach it through the program interface they are given, never a global.

#include "colour_styles.h"
#include "contact_filter.h"
#include "data_set.h"
#include "language_table.h"
#include "rtl_text.h"

#include "db/phonebook_database.h"
#include "secrets.h"
#include "settings_file.h"
#include "settings_store.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace vandrel::desktop {

// A window's control and the text the language pass gives it.
struct ControlText {
    QString window;
    QString control;
    TextKind kind = TextKind::Control;
    QStringList texts;  // one text; the items for TextKind::Items
};

class DesktopState {
public:
    // The folders under appFolder (with a trailing "/"): Data, Help, Backup.
    // Creates the Backup folder when missing; a failure there is ignored.
    explicit DesktopState(const QString& appFolder);
    ~DesktopState();
    DesktopState(const DesktopState&) = delete;
    DesktopState& operator=(const DesktopState&) = delete;

    QString AppFolder, DataFolder, HelpFolder, BackupFolder;

    // Interface language: a line index of the interface texts.
    int CurrentLanguage = 0;
    bool RightAlignment = false;
    bool ForceRightToLeft = false;
    // The help folder of the language ("Help/RO_Help" or "Help/EN_Help").
    QString HelpFile;

    // Logon: the login last confirmed, the logged-on name and user type.
    QString User, UserName;
    QString UserRight;

    // Characters for the conversion to plain ASCII.
    QString UnicodeChars, AsciiChars;

    bool IdleSeen = false;
    bool StartDone = false;
    bool ListingLines = false;
    // Set by the phonebook windows while a long operation (import, export,
    // delete all) runs.
    bool OperatieInCurs = false;

    // Work lists of the phonebook windows: the owner keys of the personal
    // phonebook's owner list, and the lines of an import or export.
    QStringList ListaCNP, ListaLinii;
    // The search of the phonebook windows, one for the four of them.
    ContactFilter FiltruContacte;
    // The telephone line names listed at start, then "PBX link" and
    // "No CTI line"; the line dialog offers them.
    QStringList LiniiTAPI;

    std::array<QString, kMessageCount> Mesaje;
    PaletaCulori Culori = paletteForStyle(kStyleBlue);

    // The clock of the style schedule; tests set their own.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Settings file: creates and opens Data/MainDatabase.dbe, and reads the
    // language settings that exist.
    bool openSettings(QString* error = nullptr);
    bool settingsOpen() const { return settingsOpen_; }
    SettingsFile& settingsFile() { return settingsFile_; }
    SettingsStore& settings() { return store_; }

    bool Param_Exists(const QString& sxn) { return store_.Param_Exists(sxn); }
    QString GetParam_String(const QString& sxn, const QString& sxr) { return store_.GetParam_String(sxn, sxr); }
    bool SetParam_String(const QString& sxn, const QString& sxv) { return store_.SetParam_String(sxn, sxv); }
    int GetParam_Integer(const QString& sxn, int sxr) { return store_.GetParam_Integer(sxn, sxr); }
    bool SetParam_Integer(const QString& sxn, int sxv) { return store_.SetParam_Integer(sxn, sxv); }
    double GetParam_Float(const QString& sxn, double sxr) { return store_.GetParam_Float(sxn, sxr); }
    bool SetParam_Float(const QString& sxn, double sxv) { return store_.SetParam_Float(sxn, sxv); }
    bool GetParam_Boolean(const QString& sxn, bool sxr) { return store_.GetParam_Boolean(sxn, sxr); }
    bool SetParam_Boolean(const QString& sxn, bool sxv) { return store_.SetParam_Boolean(sxn, sxv); }
    QDate GetParam_Date(const QString& sxn, const QDate& sxr) { return store_.GetParam_Date(sxn, sxr); }
    bool SetParam_Date(const QString& sxn, const QDate& sxv) { return store_.SetParam_Date(sxn, sxv); }
    QTime GetParam_Time(const QString& sxn, const QTime& sxr) { return store_.GetParam_Time(sxn, sxr); }
    bool SetParam_Time(const QString& sxn, const QTime& sxv) { return store_.SetParam_Time(sxn, sxv); }
    QDateTime GetParam_DateTime(const QString& sxn, const QDateTime& sxr) { return store_.GetParam_DateTime(sxn, sxr); }
    bool SetParam_DateTime(const QString& sxn, const QDateTime& sxv) { return store_.SetParam_DateTime(sxn, sxv); }
    QString GetParam_Memo(const QString& sxn, const QString& sxr) { return store_.GetParam_Memo(sxn, sxr); }
    bool SetParam_Memo(const QString& sxn, const QString& sxv) { return store_.SetParam_Memo(sxn, sxv); }

    // The protected settings ("Password SQL Server", "Password certificate"):
    // stored through the installation's SecretBox, read back in plain text;
    // empty when the value does not unprotect.
    QString GetParam_Secret(const QString& sxn);
    bool SetParam_Secret(const QString& sxn, const QString& plain);
    // The installation's secret box, opened on first use; null when its key
    // cannot be read or made.
    const SecretBox* secrets();

    // Interface texts: the current language's line of a text ID, as stored;
    // empty for a missing row or line (no fallback).
    QString GetTranslationEx(const QString& sx);
    QString GetTranslation(const QString& sx, int ix, bool tx);
    static bool ScriereEbraica(const QString& sx) { return desktop::ScriereEbraica(sx); }
    // The program orders bidirectional text through the platform.
    static QString Afisare_traducere(const QString& sx, int ix, bool tx)
    {
        return desktop::Afisare_traducere(sx, ix, tx, BidiOrdering::Platform);
    }
    // The current language's name (the raw line of ID0000).
    QString languageName() { return GetTranslationEx(textId(0)); }

    // The texts a program's language pass applies; the administration
    // program's unless set.
    void setLanguageTables(const std::vector<TextRow>& rows, const std::vector<MessageRow>& messages)
    {
        textRows_ = &rows;
        messageRows_ = &messages;
    }

    // The language pass: chooses the help folder, recomputes the two
    // right-to-left flags, fills Mesaje and returns the text of every control
    // of the language table, in its order.
    std::vector<ControlText> SchimbaLimba();

    // A new record key.
    static QString CodRec();

    // The help page of a context: HelpFile/<context>.html, else the folder's
    // index.html; empty when neither exists.
    QString helpPage(int context) const;

    // The phonebook database, connected on demand from the settings "IP SQL
    // Server", "Username SQL Server" and "Password SQL Server".
    // Null until the first connect.
    db::PhonebookDatabase* UniConnection1() { return phonebook_.get(); }
    bool ConnectUniConnection1(QString* error = nullptr);
    // The same with parameters of the caller's (tests name a database of their own).
    bool ConnectUniConnection1(const db::PhonebookParams& params, QString* error = nullptr);
    bool UniConnection1Connected() const { return phonebook_ && phonebookConnected_; }
    void DisconnectUniConnection1();

    // The in-memory temporary phonebook: the table "Temporar" and the data set
    // over it. It lives from createTemporar to dropTemporar.
    QSqlDatabase temporarDatabase() const;
    DataSet& TBTemporar() { return tbTemporar_; }
    bool createTemporar();
    void dropTemporar();

    // Closes the temporary phonebook, the phonebook connection and the
    // settings file (the end of the program).
    void closeAll();

private:
    SettingsFile settingsFile_;
    SettingsStore store_;
    bool settingsOpen_ = false;
    std::optional<SecretBox> secrets_;
    std::unique_ptr<db::PhonebookDatabase> phonebook_;
    bool phonebookConnected_ = false;
    QString temporarConnection_;
    DataSet tbTemporar_;
    const std::vector<TextRow>* textRows_ = &languageTable();
    const std::vector<MessageRow>* messageRows_ = &messageTable();
};

}  // namespace vandrel::desktop
