#include "logon_controller.h"

#include "cookies.h"
#include "data_connection.h"
#include "server_controller.h"
#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"
#include "user_session.h"

#include "webforms/input_controls.h"
#include "webforms/session.h"

#include <QSqlQuery>

namespace vandrel::pages {

using core::TIWUserSession;

const QString LogonController::kRememberedPlaceholder = kHeldPasswordMark;

namespace {

struct UserRow {
    QString name, type, rights, options, cnp, passwordHash;
};

// The Users row of the login and the password hash; nullopt when there is
// none. A failing database leaves *failed set: the logon then changes nothing
// but its message.
std::optional<UserRow> findUser(const QString& login, const QString& hash, const QString& cnp, bool* failed)
{
    *failed = true;
    if (!core::DataConnection)
        return std::nullopt;
    core::DbOperation op = core::DataConnection->database();
    if (!op.ok())
        return std::nullopt;
    const auto& d = op.dialect();
    QString sql = QStringLiteral("SELECT C2, C3, C4, C5, CNP, C1 FROM Users WHERE %1 = %2 AND C1 = ?")
                      .arg(d.lower(QStringLiteral("C0")), d.lower(QStringLiteral("?")));
    if (!cnp.isEmpty())
        sql += QStringLiteral(" AND CNP = ?");
    QSqlQuery q = op.query();
    q.prepare(sql + d.limit(1));
    q.addBindValue(login);
    q.addBindValue(hash);
    if (!cnp.isEmpty())
        q.addBindValue(cnp);
    if (!op.exec(q))
        return std::nullopt;
    *failed = false;
    if (!q.next())
        return std::nullopt;
    return UserRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                   q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
}

// The pause and the GSM and SMS modes from the browser's cookies.
void readDialModes(TIWUserSession& us, const webforms::Session& s)
{
    using namespace core::cookies;
    readDialCookies(us, ReadCookie(s, QLatin1String(kPauseDial)), ReadCookie(s, QLatin1String(kCallGSM)),
                    ReadCookie(s, QLatin1String(kSendSMS)));
}

}  // namespace

LogonController::LogonController(const FamilyPolicy& family, LogonControls controls)
    : family_(family), c_(controls)
{
}

void LogonController::Create()
{
    TIWUserSession* us = core::UserSession();
    webforms::Session* s = webforms::Session::current();
    if (!us || !s)
        return;
    using namespace core::cookies;
    readDialModes(*us, *s);

    c_.login.setText(QString());
    c_.password.setText(QString());
    SetCaption(c_.message, QString());
    c_.saveAuth.setChecked(false);
    forgetRemembered();
    us->a_TipMesaj = 0;
    us->a_TipForm = 0;
    if (family_.resetsHelpKind)
        us->a_TipHelp = 0;

    if (family_.deviceNameFromCookie)
        us->SetDeviceType(ReadCookie(*s, QLatin1String(kDevice)).trimmed());
    if (family_.deviceNameFromUserAgent && us->a_BrowserName.isEmpty())
        us->a_BrowserName = DeviceNameFromUserAgent(s->request().userAgent());

    const RememberedLogon r = ReadRememberedLogon(*s);
    c_.saveAuth.setChecked(r.saveAuth);
    if (!r.saveAuth)
        return;
    c_.login.setText(r.login);
    if (r.user) {
        remembered_ = r.user;
        rememberedLogin_ = r.login;
        c_.password.setPlaceholder(kRememberedPlaceholder);
    }
}

void LogonController::Logon()
{
    TIWUserSession* us = core::UserSession();
    webforms::Session* s = webforms::Session::current();
    if (!us || !s)
        return;
    const QString login = c_.login.text();
    const QString typed = c_.password.text();
    // The remembered logon stands while the password field is untouched and
    // the login is still the remembered one; typing anything replaces it.
    const bool useRemembered = remembered_ && typed.isEmpty() && login == rememberedLogin_;
    const QString hash = useRemembered ? remembered_->passwordHash : TIWUserSession::GetPassword(typed);

    // Too many failures for this login or from this address: the attempt is
    // refused unchecked, with the answer of a wrong password. The remembered
    // logon's hash came with its token, so it is no guess.
    const QString address = s->request().raw().remoteAddress;
    core::LogonThrottle* throttle = core::DataConnection ? &core::DataConnection->logonThrottle() : nullptr;
    const bool allowed =
        !throttle || (useRemembered ? throttle->mayTryRemembered(address) : throttle->mayTry(login, address));
    bool failed = false;
    const std::optional<UserRow> row =
        allowed ? findUser(login, hash, useRemembered ? remembered_->cnp : QString(), &failed) : std::nullopt;
    if (failed) {
        SetCaption(c_.message, DatabaseFailedText(*us));
        return;
    }
    if (throttle && allowed)
        row ? throttle->succeeded(login, address) : throttle->failed(login, address);
    if (!row) {
        SetCaption(c_.message, SlotText(*us, 6, QStringLiteral("Authentification error")));
        c_.password.setText(QString());
        forgetRemembered();
        us->a_User.clear();
        us->a_UserName.clear();
        us->a_Auth = false;
        return;
    }

    // A session id known before the logon (planted in the browser, say)
    // must not become a logged-on session.
    s->renewId();
    us->a_User = login;
    us->a_UserName = row->name;
    us->a_UserRight = row->type;
    us->a_UserCNP = row->cnp;
    // Before the rights: an administrator is never restricted.
    us->a_Admin = TIWUserSession::IsAdministratorType(row->type);
    const auto& secrets = core::DataConnection->secrets();
    us->LoadRights(row->rights, secrets ? &*secrets : nullptr);
    // The previous user of this browser leaves nothing behind: a field the
    // stored options do not name keeps its start value, and the phone's
    // modes come from the cookies again.
    us->ResetOptions();
    readDialModes(*us, *s);
    us->LoadOptions(row->options);
    us->seenUserRow = {row->passwordHash, row->type, row->rights, core::DataConnection->UserRevision(row->cnp),
                       s->application().now()};

    us->a_Auth = true;
    us->a_Finalizat = true;
    us->a_TipOperatie = 0;
    us->a_TipAgenda = 1;
    us->a_DirRec = 0;
    for (QString* filter : {&us->a_FiltruNume, &us->a_FiltruCompanie, &us->a_FiltruDepartament, &us->a_FiltruTelefon,
                            &us->a_FiltruTelFix, &us->a_FiltruTelMobil, &us->a_filtruFax, &us->a_FiltruMail,
                            &us->a_FiltruNota})
        filter->clear();
    us->a_FultruAsc = true;
    us->a_FultruAscComp = true;
    us->a_FiltruPrivat = true;
    us->a_FiltruExtins = false;
    us->a_SearchCommon = us->a_AccessComun;
    us->a_SearchPersonal = us->a_AccessPersonal;
    us->a_SearchInternal = us->a_AccessIntern;

    core::cookies::WriteLogonCookies(*s, c_.saveAuth.isChecked(), login, typed.isEmpty() && !useRemembered, row->cnp,
                                     row->passwordHash);
    us->AplicaTimpSesiune();
    ShowPage(family_, PageKind::Desktop);
}

void LogonController::Exit()
{
    webforms::Session* s = webforms::Session::current();
    if (!s)
        return;
    s->terminate(family_.exitOffersStart ? core::FixedPageHtml(core::FixedPage::Timeout, s->entryUrl())
                                         : SessionClosedPage());
}

void LogonController::forgetRemembered()
{
    remembered_.reset();
    rememberedLogin_.clear();
    c_.password.setPlaceholder(QString());
}

QString LogonController::DeviceNameFromUserAgent(const QString& userAgent)
{
    static const std::pair<const char*, const char*> kWords[] = {
        {"MACINTOSH", "Macintosh"}, {"IPAD", "iPad"},          {"IPHONE", "iPhone"},    {"IPOD", "iPhone"},
        {"SYMBIAN", "Smartphone"},  {"BLACKBERRY", "Smartphone"}, {"CHROME", "Chrome"}, {"MSIE", "Internet Explorer"},
        {"FIREFOX", "Firefox"},     {"OPERA", "Opera"},        {"SAFARI", "Safari"},
    };
    const QString ua = userAgent.toUpper();
    for (const auto& [word, name] : kWords) {
        if (ua.contains(QLatin1String(word)))
            return QLatin1String(name);
    }
    return QStringLiteral("Browser");
}

QString LogonController::SessionClosedPage()
{
    return QStringLiteral(
        "<P><TABLE BORDER=0 WIDTH=100% CELLPADING=6><TR><TD COLSPAN=2 align=center><BR><BR><BR><FONT SIZE=7>"
        "<b>Vandrel</b></FONT><BR><BR><BR><IMG SRC=about.png><BR><b>Session closed!</b></FONT></TD></TR></TABLE></P>");
}

}  // namespace vandrel::pages
