/*
 * Turns a user's stored columns into session state, and session requests into calls on the data
 * module and the telephone lines. LoadRights and LoadOptions split a column into lines, put them
 * in a_ListParametri, let Parametri copy the fields and empty the list again; TakeChangedRights
 * builds on LoadRights for a user already logged on. Option lines that are missing leave their
 * fields alone, so ResetOptions has to run before another user's options are loaded.
 * ForwardChanges works out the net effect of a forward record without touching anything, and
 * ActualizeazaDivert applies it.
 */
#include "user_session.h"

#include "ascii_conversion.h"
#include "bracket_record.h"
#include "data_connection.h"
#include "interface_texts.h"
#include "password_hash.h"
#include "rights_record.h"
#include "tapi_line.h"

#include <algorithm>

namespace vandrel::core {

namespace {

// A stored column as the list of its lines; an empty column has none.
QStringList columnLines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Splitting an empty string would give one empty line, and Parametri would then read blank
    // fields over the session's values instead of leaving them.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

}  // namespace

TIWUserSession::TIWUserSession(bool appStarted, int defaultLanguage)
    : a_App_Started(appStarted), a_limba(defaultLanguage)
{
    // Keys 1 to 18 start in state "0"; only the unused element 0 is blank.
    a_blfstatus.fill(QStringLiteral("0"));
    a_blfstatus[0].clear();
}

void TIWUserSession::Parametri(int ix)
{
    if (ix == 1) {
        if (a_ListParametri.isEmpty())
            return;
        const QString& r = a_ListParametri.at(0);
        auto f = [&](int n) { return substr(n, r); };
        a_ExtCTI1 = f(1);
        a_ExtCTI2 = f(2);
        a_ExtCTI3 = f(3);
        // Every load of the rights, also one during a session, makes the first extension the
        // active one again.
        a_ActivCTI = a_ExtCTI1;
        // A record with only 101 in field 1 gives 101 for all three phones. ForwardChanges has to
        // allow for such shared extensions.
        if (a_ExtCTI2.isEmpty())
            a_ExtCTI2 = a_ExtCTI1;
        if (a_ExtCTI3.isEmpty())
            a_ExtCTI3 = a_ExtCTI1;
        a_ActivDSS = 1;
        a_ActivPhone = 1;
        a_AccessPersonal = StareOptiune(f(4));
        a_ModifPersonal = StareOptiune(f(5));
        a_AccessIntern = StareOptiune(f(6));
        a_ModifIntern = StareOptiune(f(7));
        a_AccessComun = StareOptiune(f(8));
        a_ModifComun = StareOptiune(f(9));
        a_UserRestrictionat = StareOptiune(f(10));
        a_UserSMS = f(11);
        a_PasswordSMS = f(12);
        a_DialCTI = StareOptiune(f(13));
        a_DialGSM = StareOptiune(f(14));
        // Relies on a_Admin being set before the rights are loaded; it overrides field 10.
        if (a_Admin)
            a_UserRestrictionat = false;
    } else if (ix == 2) {
        for (int p = 1; p <= 3 && p <= a_ListParametri.size(); ++p) {
            const QString& r = a_ListParametri.at(p - 1);
            for (int i = 1; i <= 6; ++i) {
                a_blf[6 * (p - 1) + i] = substr(2 * i - 1, r);
                a_nume_blf[6 * (p - 1) + i] = substr(2 * i, r);
            }
        }
        if (a_ListParametri.size() < 4)
            return;
        const QString& r = a_ListParametri.at(3);
        auto flag = [&](int n) { return StareOptiune(substr(n, r)); };
        a_ModCTI = flag(1);
        a_MobilCTI = flag(2);
        a_Istoric = flag(3);
        a_Monitor = flag(4);
        a_MonitorSimplu = flag(5);
        a_SetariCTI = flag(6);
        a_ActualizareDateActiva = flag(7);
        a_TerminareSesiuneActiva = flag(8);
        // Text that is not a number gives 15, 20 or 30. For a_MaxLine that is not the start value
        // of 100, which stays only when the whole line is missing.
        a_TimpActualizare = StrToNum(substr(9, r), 15);
        a_TimpSesiune = StrToNum(substr(10, r), 20);
        a_MaxLine = StrToNum(substr(11, r), 30);
        // Order matters: with mobility off the device itself always acts.
        if (!a_SetariCTI) {
            a_Action_GSM = 3;
            a_Action_SMS = 1;
        }
        // With only a_SetariCTI off the modes end as 3 and 1; with a_MobilCTI off they end as 0
        // and 0 either way. With both on, neither block runs and the modes keep their values.
        if (!a_MobilCTI) {
            a_Action_GSM = 0;
            a_Action_SMS = 0;
        }
    }
}

void TIWUserSession::LoadRights(const QString& storedC4, const SecretBox* box)
{
    a_ListParametri = columnLines(unprotectRightsRecord(storedC4, box));
    Parametri(1);
    a_ListParametri.clear();
}

void TIWUserSession::TakeChangedRights(const QString& type, const QString& storedC4, const SecretBox* box)
{
    a_UserRight = type;
    // Before the rights: an administrator is never restricted.
    a_Admin = IsAdministratorType(type);
    LoadRights(storedC4, box);
    // The searches are only narrowed: a phonebook that is opened again does not switch its search
    // back on here.
    a_SearchCommon = a_SearchCommon && a_AccessComun;
    a_SearchPersonal = a_SearchPersonal && a_AccessPersonal;
    a_SearchInternal = a_SearchInternal && a_AccessIntern;
    // Records what was just applied, so that the row's type and rights match the session. The
    // password hash, revision and read time are not touched.
    seenUserRow.type = type;
    seenUserRow.rights = storedC4;
}

void TIWUserSession::LoadOptions(const QString& storedC5)
{
    a_ListParametri = columnLines(storedC5);
    Parametri(2);
    a_ListParametri.clear();
}

void TIWUserSession::ResetOptions()
{
    // A fresh object supplies the start values, so they are written down only in the class and its
    // constructor. A new field read by Parametri(2) must be added to the copies below, or it
    // carries over to the next user.
    const TIWUserSession start(a_App_Started, a_limba);
    a_blf = start.a_blf;
    a_nume_blf = start.a_nume_blf;
    a_blfstatus = start.a_blfstatus;
    a_ModCTI = start.a_ModCTI;
    a_MobilCTI = start.a_MobilCTI;
    a_Istoric = start.a_Istoric;
    a_Monitor = start.a_Monitor;
    a_MonitorSimplu = start.a_MonitorSimplu;
    a_SetariCTI = start.a_SetariCTI;
    a_ActualizareDateActiva = start.a_ActualizareDateActiva;
    a_TerminareSesiuneActiva = start.a_TerminareSesiuneActiva;
    a_TimpActualizare = start.a_TimpActualizare;
    a_TimpSesiune = start.a_TimpSesiune;
    a_MaxLine = start.a_MaxLine;
    a_Action_GSM = start.a_Action_GSM;
    a_Action_SMS = start.a_Action_SMS;
    a_ClipActivCTI = start.a_ClipActivCTI;
    a_NameActivCTI = start.a_NameActivCTI;
}

void TIWUserSession::SetDeviceType(const QString& sx)
{
    static const char* const kNames[] = {"iPod",   "iPhone", "iPad",    "AndroidPhone",      "AndroidPad",
                                         "SmartPhone", "Tablet", "Safari", "Chrome", "Firefox",
                                         "Opera",  "Internet Explorer", "Macintosh", "Browser"};
    a_BrowserName.clear();
    // The bound must match the number of names. The text is compared as written, so "3" gives
    // AndroidPhone while "03" leaves the name empty.
    for (int i = 0; i < 14; ++i) {
        if (sx == QString::number(i)) {
            a_BrowserName = QLatin1String(kNames[i]);
            return;
        }
    }
}

std::vector<std::pair<QString, QString>> TIWUserSession::ForwardChanges(const QString& sx) const
{
    std::vector<std::pair<QString, QString>> out;
    const QString* ext[] = {&a_ExtCTI1, &a_ExtCTI2, &a_ExtCTI3};
    for (int i = 1; i <= 3; ++i) {
        const QString flag = substr(i, sx).trimmed();
        const QString number = VerificaNumar(substr(i + 3, sx).trimmed());
        QString change;
        // Flag "1" with a number that cleans up to nothing falls through to the next test and is
        // skipped: the existing forward stays. Only "0" clears, by leaving change empty.
        if (flag == QLatin1String("1") && !number.isEmpty())
            change = number;
        else if (flag != QLatin1String("0"))
            continue;
        // A SoftPhone or MobilePhone without an extension of its own is the
        // DeskPhone: its switch must not clear the forward the DeskPhone's
        // switch sets on the same extension (the first forward set wins).
        auto same = std::find_if(out.begin(), out.end(), [&](const auto& c) { return c.first == *ext[i - 1]; });
        // With 101 as the extension of all three phones, flags 1, 0, 0 and number 200 give the one
        // entry 101 to 200. With flags 0, 1, 0 and 300 for the second phone, the clear is recorded
        // first and then replaced by 300.
        if (same == out.end())
            out.emplace_back(*ext[i - 1], change);
        else if (same->second.isEmpty())
            same->second = change;
    }
    return out;
}

void TIWUserSession::ActualizeazaDivert(const QString& sx)
{
    // The global is read once, so the pointer tested is the pointer used.
    TTapiLine* lines = TapiLine;
    if (!lines)
        return;
    for (const auto& [extension, number] : ForwardChanges(sx))
        lines->ModificaCFW(extension, number);
}

void TIWUserSession::SchimbaLimba(int ix1, int ix2, bool bx)
{
    a_traducere = DataConnection ? DataConnection->SchimbaLimba_logon(ix1, ix2, bx) : QString();
    SplitTextSlots(a_traducere, a_px);
}

int TIWUserSession::StrToNum(const QString& sx, int ix)
{
    bool ok = false;
    const int v = sx.toInt(&ok, 10);
    // Empty text, letters and values beyond int, such as "3000000000", all give ix. Negative
    // numbers pass, so a caller that needs a range must hold it itself.
    return ok ? v : ix;
}

bool TIWUserSession::VerificaNum(const QString& sx)
{
    bool ok = false;
    sx.toInt(&ok, 10);
    return ok;
}

QString TIWUserSession::VerificaNumar(const QString& st)
{
    QString out;
    for (qsizetype i = 0; i < st.size(); ++i) {
        const QChar c = st.at(i);
        if (c == QLatin1Char('+')) {
            // "+40 21-555" becomes "004021-555". Only the very first character counts, so " +40"
            // would give "40"; ForwardChanges trims the field for this reason.
            if (i == 0)
                out += QLatin1String("00");
        } else if (c == QLatin1Char('#') || c == QLatin1Char('*') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
                   (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('P')) {
            out += c;
        }
    }
    return out;
}

QString TIWUserSession::GetPassword(const QString& sx)
{
    // The namespace is needed: the bare name would find this method and call itself without end.
    return vandrel::GetPassword(sx);
}

void TIWUserSession::AplicaTimpSesiune() const
{
    // Outside a request there is no current session and nothing changes. A stored 0 becomes 1
    // minute and 5000 becomes 1440.
    if (webforms::Session* s = webforms::Session::current())
        s->setTimeoutMinutes(qBound(1, a_TimpSesiune, kMaxSessionMinutes));
}

QString TIWUserSession::ConvertToString(const QString& sx)
{
    if (DataConnection)
        return DataConnection->ConvertToString(sx);
    // Without a data module the built-in default tables stand in for the server's own.
    return vandrel::ConvertToString(sx, kDefaultUnicodeChars, kDefaultAsciiChars);
}

}  // namespace vandrel::core
