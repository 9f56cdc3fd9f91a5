#pragma once

// The session object of one browser: who is logged on and with which rights,
// the user's options and DSS keys, the current phonebook with its filter and
// list window, pending dialog numbers, device, language and page texts.
//
// One request of a session runs at a time, so the fields need no lock. Pages
// reach the object only through UserSession() (server_controller.h).

#include "webforms/session.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vandrel {
class SecretBox;
}

namespace vandrel::core {

class TIWUserSession : public webforms::SessionData {
public:
    // appStarted: the phonebook database was connected when the session was
    // made; defaultLanguage: the server's "Language" setting.
    TIWUserSession(bool appStarted, int defaultLanguage);

    // Fields in their designed order; each carries its start value.
    QString a_User;
    QString a_UserName;
    QString a_UserCNP;
    QString a_UserRight;
    QString a_UserSMS;
    QString a_PasswordSMS;  // plain in the session; used only for gateway lines, never shown
    bool a_Auth = false;
    bool a_Admin = false;
    bool a_Finalizat = true;
    int a_FromRec = 1;
    int a_DirRec = 0;
    int a_TipAgenda = 1;
    int a_indexID = 0;
    int a_LastIndexSel = -1;
    int a_MaxLine = 100;
    int a_TipOperatie = 0;
    QString a_FiltruNume;
    QString a_FiltruCompanie;
    QString a_FiltruDepartament;
    QString a_FiltruTelefon;
    QString a_FiltruTelFix;
    QString a_FiltruTelMobil;
    QString a_filtruFax;
    QString a_FiltruMail;
    QString a_FiltruNota;
    bool a_FultruAscComp = true;
    bool a_FultruAsc = true;
    bool a_FiltruPrivat = true;
    bool a_FiltruExtins = false;
    bool a_SalvareActiune = true;
    bool a_SearchCommon = true;
    bool a_SearchPersonal = true;
    bool a_SearchInternal = true;
    int a_TipMesaj = 0;
    int a_TipForm = 0;
    int a_TipHelp = 0;
    int a_TimpActualizare = 15;
    int a_TimpSesiune = 20;
    // DSS keys numbered 1-18 as in the design; element 0 is unused.
    std::array<QString, 19> a_blf;
    std::array<QString, 19> a_nume_blf;
    std::array<QString, 19> a_blfstatus;
    bool a_DialCTI = false;
    bool a_DialGSM = false;
    bool a_ModCTI = false;
    bool a_MobilCTI = false;
    bool a_Istoric = false;
    bool a_Monitor = true;
    bool a_MonitorSimplu = false;
    bool a_SetariCTI = true;
    bool a_ActualizareDateActiva = true;
    bool a_TerminareSesiuneActiva = true;
    int a_Language = 1;
    bool a_Chartype = false;
    bool a_FormeazaInterior = false;
    bool a_App_Started = false;
    QString a_ExtCTI1;
    QString a_ExtCTI2;
    QString a_ExtCTI3;
    QString a_ActivCTI;
    QString a_BrowserName;
    QString a_ClipActivCTI;
    QString a_NameActivCTI;
    QString a_PauseDial = QStringLiteral(",");
    bool a_AccessPersonal = false;
    bool a_AccessIntern = false;
    bool a_AccessComun = false;
    bool a_ModifPersonal = false;
    bool a_ModifIntern = false;
    bool a_ModifComun = false;
    bool a_UserRestrictionat = false;
    QStringList a_ListParametri;
    int a_ActivDSS = 1;
    int a_ActivPhone = 1;
    int a_Action_GSM = 0;
    int a_Action_SMS = 0;
    int a_limba = 1;
    QString a_NumarGSM;
    QString a_NumarSMS;
    QString a_NumarCTI;
    QString a_traducere;
    // Page texts numbered 1-100 as in the design; element 0 is unused.
    std::array<QString, 101> a_px;

    // The logged-on user's Users row as this session last took it, so that
    // a change made since (by an administrator, another session or another
    // program) reaches the session at its next request.
    struct SeenUserRow {
        QString passwordHash;  // C1
        QString type;          // C3
        QString rights;        // C4 as stored
        quint64 revision = 0;  // the data module's revision of the row
        std::int64_t checkedMs = 0;  // when it was last read (the page layer's clock)
    };
    SeenUserRow seenUserRow;

    // The rows the last list load read: its list (phonebook, order, filter,
    // owner) and the list's version then, the numbers of its first and last
    // rows and their sort keys, so that the next or previous window of an
    // unchanged list seeks from that boundary instead of counting every
    // earlier row.
    struct ShownWindow {
        QString list;
        QString version;  // of the list when it was read; empty: unknown
        int firstRow = 0;
        int lastRow = 0;
        QStringList firstKey;
        QStringList lastKey;
    };
    ShownWindow shownWindow;

    // Reads a_ListParametri into the session: 1 the rights record (line 1),
    // 2 the three DSS lines and the options line. The caller fills the list
    // first and empties it afterwards; an empty list changes nothing.
    void Parametri(int ix);

    // Loading a user's stored columns, for the logon, Settings and Users
    // pages: the rights record as stored in Users.C4 (field 12 encrypted;
    // box may be null when the installation's key is unusable, and the
    // gateway password is then empty), and the option lines of Users.C5.
    // Each fills a_ListParametri, runs Parametri and empties the list.
    void LoadRights(const QString& storedC4, const SecretBox* box);
    void LoadOptions(const QString& storedC5);
    // The fields the option lines set (DSS keys and their states, the
    // switches, the numbers, the phones' modes) back at the values a new
    // session starts with: Parametri(2) leaves a field that a missing line
    // or field does not name as it was, so a logon clears what the
    // previous user of the browser had before it loads the new user's.
    void ResetOptions();
    // A user type (C3) and rights record (C4) that changed while the user
    // is logged on: the type, the administrator flag and the rights, with
    // the searches narrowed to the phonebooks still open to him.
    void TakeChangedRights(const QString& type, const QString& storedC4, const SecretBox* box);

    // a_BrowserName from a device number ("0".."13"); empty for anything else.
    void SetDeviceType(const QString& sx);

    // Applies a forward record ("[1]f1[2]f2[3]f3[4]n1[5]n2[6]n3[7]": the
    // forward flags and numbers of the DeskPhone, SoftPhone and MobilePhone
    // extensions) to the telephone-line module's table. Call without the
    // core lock held.
    void ActualizeazaDivert(const QString& sx);
    // What ActualizeazaDivert changes: per extension, the forward number to
    // set (empty: clear), in the order DeskPhone, SoftPhone, MobilePhone;
    // extensions left as they are do not appear.
    std::vector<std::pair<QString, QString>> ForwardChanges(const QString& sx) const;

    // Fills a_px with the texts of group ix2 in language ix1, converted to
    // ASCII when bx; the data module holds the texts.
    void SchimbaLimba(int ix1, int ix2, bool bx);

    static bool StareOptiune(const QString& sx) { return sx == QLatin1String("1"); }
    // A user type (Users.C3) of an administrator: "Administrator" in any case.
    static bool IsAdministratorType(const QString& type) { return type.toUpper() == QLatin1String("ADMINISTRATOR"); }
    static int StrToNum(const QString& sx, int ix);
    static bool VerificaNum(const QString& sx);
    // The clean-up of a forward number: keeps "#*,-", digits and "P"; a "+"
    // in the first place becomes "00"; everything else is dropped.
    static QString VerificaNumar(const QString& st);
    static QString GetPassword(const QString& sx);

    // After a logon (and a Settings save): the platform session of the
    // request being served times out after a_TimpSesiune minutes instead
    // of the one minute of a session nobody has logged on to, held in
    // 1..kMaxSessionMinutes whatever the stored option says (a session
    // nobody uses must end some day).
    void AplicaTimpSesiune() const;
    static constexpr int kMaxSessionMinutes = 1440;
    // sx with its diacritics replaced by the server's character tables.
    static QString ConvertToString(const QString& sx);
};

}  // namespace vandrel::core
