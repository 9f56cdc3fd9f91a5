#include "user_settings.h"

#include "page_texts.h"

#include "bracket_record.h"
#include "cookies.h"
#include "data_connection.h"
#include "server_controller.h"
#include "user_session.h"

#include "webforms/input_controls.h"
#include "webforms/session.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace vandrel::pages {

using core::TIWUserSession;

namespace {

const webforms::Color kEditable = webforms::Color::rgb(0xF5F5F5);
const webforms::Color kReadOnly = webforms::Color::rgb(0xC0C0C0);
const QLatin1String kLineEnd("\r\n");

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A number as the page shows it after a load: the stored value in its range.
QString shown(const QString& stored, const NumberRange& range)
{
    return QString::number(range.take(stored));
}

void setEditable(webforms::Edit& edit, bool editable)
{
    edit.setReadOnly(!editable);
    edit.setColor(editable ? kEditable : kReadOnly);
}

}  // namespace

int NumberRange::take(const QString& typed) const
{
    return qBound(min, TIWUserSession::StrToNum(typed.trimmed(), fallback), max);
}

UserSettings UserSettings::fromStored(const QString& c5, UserSettings base)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = c5.isEmpty() ? QStringList() : c5.split(lineBreak);
    UserSettings s = std::move(base);
    for (int p = 0; p < 3 && p < lines.size(); ++p) {
        for (int i = 0; i < 6; ++i) {
            s.extensions[size_t(6 * p + i)] = substr(2 * i + 1, lines[p]);
            s.labels[size_t(6 * p + i)] = substr(2 * i + 2, lines[p]);
        }
    }
    if (lines.size() < 4)
        return s;
    const QString& o = lines[3];
    for (int f = 1; f <= 8; ++f)
        s.options[size_t(f - 1)] = TIWUserSession::StareOptiune(substr(f, o));
    s.refresh = shown(substr(9, o), kRefreshSeconds);
    s.sessionTime = shown(substr(10, o), kSessionMinutes);
    s.listRows = shown(substr(11, o), kListRows);
    for (int k = 0; k < 3; ++k) {
        s.forward[size_t(k)] = TIWUserSession::StareOptiune(substr(12 + k, o));
        s.forwardNumbers[size_t(k)] = TIWUserSession::VerificaNumar(substr(15 + k, o));
    }
    return s;
}

QString UserSettings::storedText() const
{
    QString out;
    for (int p = 0; p < 3; ++p) {
        BracketRecord r(12);
        for (int i = 0; i < 6; ++i) {
            r.set(2 * i + 1, BracketRecord::clean(extensions[size_t(6 * p + i)]));
            r.set(2 * i + 2, BracketRecord::clean(labels[size_t(6 * p + i)]));
        }
        out += r.text() + kLineEnd;
    }
    BracketRecord o(17);
    for (int f = 1; f <= 8; ++f)
        o.setFlag(f, options[size_t(f - 1)]);
    o.setNumber(9, kRefreshSeconds.take(refresh));
    o.setNumber(10, kSessionMinutes.take(sessionTime));
    o.setNumber(11, kListRows.take(listRows));
    for (int k = 0; k < 3; ++k) {
        o.setFlag(12 + k, forward[size_t(k)]);
        o.set(15 + k, TIWUserSession::VerificaNumar(forwardNumbers[size_t(k)]));
    }
    return out + o.text() + kLineEnd;
}

QString UserSettings::forwardRecord() const
{
    BracketRecord r(6);
    for (int k = 0; k < 3; ++k) {
        r.set(1 + k, flag(forward[size_t(k)]));
        r.set(4 + k, TIWUserSession::VerificaNumar(forwardNumbers[size_t(k)]));
    }
    return r.text();
}

StoredOptions ReadStoredOptions(const QString& userCnp)
{
    StoredOptions out;
    if (!core::DataConnection)
        return out;
    core::DbOperation op = core::DataConnection->database();
    if (!op.ok())
        return out;
    QSqlQuery q = op.query();
    q.prepare(QStringLiteral("SELECT C5 FROM Users WHERE CNP = ?"));
    q.addBindValue(userCnp);
    if (!op.exec(q))
        return out;
    out.ok = true;
    if (q.next())
        out.text = q.value(0).toString();
    return out;
}

bool StoreOptions(const QString& userCnp, const QString& c5)
{
    if (!core::DataConnection)
        return false;
    core::DbOperation op = core::DataConnection->database();
    if (!op.ok())
        return false;
    QSqlQuery q = op.query();
    q.prepare(QStringLiteral("UPDATE Users SET C5 = ? WHERE CNP = ?"));
    q.addBindValue(c5);
    q.addBindValue(userCnp);
    return op.exec(q);
}

QString SettingsTitle()
{
    return QStringLiteral("Options");
}

void ShowSettingsCaptions(const TIWUserSession& s, const SettingsCaptions& c)
{
    static const char* const kSwitches[] = {"CTI mode active",       "Mobility mode active", "History commands",
                                            "Extensions monitoring", "Simple monitoring",    "Accept local settings",
                                            "Refresh time",          "Session expire time"};
    static const char* const kForwards[] = {"DeskPhone divert", "SoftPhone divert", "MobilePhone divert"};
    ApplyCaptions(s, {{c.header, 1, SettingsTitle()},
                      {c.extensions, 2, QStringLiteral("Extension")},
                      {c.labels, 3, QStringLiteral("Label")},
                      {c.listRows, 12, QStringLiteral("Display number of contacts")}});
    for (int i = 0; i < 8; ++i)
        SetCaption(*c.switches[size_t(i)], SlotText(s, 4 + i, QLatin1String(kSwitches[i])));
    for (int i = 0; i < 3; ++i)
        SetCaption(*c.switches[size_t(8 + i)], SlotText(s, 13 + i, QLatin1String(kForwards[i])));
}

std::array<QString, 3> SettingsMenuTexts(TIWUserSession& s)
{
    return {FillSlot(s, 16, QStringLiteral("Settings")), FillSlot(s, 17, QStringLiteral("Save")),
            FillSlot(s, 18, QStringLiteral("Close"))};
}

SettingsController::SettingsController(const FamilyPolicy& family, SettingsControls controls,
                                       SettingsBehaviour behaviour)
    : family_(family), c_(controls), behaviour_(behaviour)
{
}

bool SettingsController::restricted() const
{
    const TIWUserSession* us = core::UserSession();
    return us && us->a_UserRestrictionat;
}

void SettingsController::Parametri()
{
    TIWUserSession* us = core::UserSession();
    if (!us)
        return;
    us->a_TipOperatie = 0;
    const StoredOptions stored = ReadStoredOptions(us->a_UserCNP);
    loadFailed_ = !stored.ok;
    if (stored.text)
        show(UserSettings::fromStored(*stored.text, current()));
    else
        applyEditability();
}

UserSettings SettingsController::current() const
{
    UserSettings s;
    for (size_t k = 0; k < 18; ++k) {
        s.extensions[k] = c_.keys[2 * k]->text();
        s.labels[k] = c_.keys[2 * k + 1]->text();
    }
    for (size_t f = 0; f < 8; ++f)
        s.options[f] = c_.switches[f]->isChecked();
    s.refresh = c_.numbers[0]->text();
    s.sessionTime = c_.numbers[1]->text();
    s.listRows = c_.numbers[2]->text();
    for (size_t k = 0; k < 3; ++k) {
        s.forward[k] = c_.switches[8 + k]->isChecked();
        s.forwardNumbers[k] = c_.numbers[3 + k]->text();
    }
    return s;
}

void SettingsController::show(const UserSettings& s)
{
    for (size_t k = 0; k < 18; ++k) {
        c_.keys[2 * k]->setText(s.extensions[k]);
        c_.keys[2 * k + 1]->setText(s.labels[k]);
    }
    for (size_t f = 0; f < 8; ++f)
        c_.switches[f]->setChecked(s.options[f]);
    c_.numbers[0]->setText(s.refresh);
    c_.numbers[1]->setText(s.sessionTime);
    c_.numbers[2]->setText(s.listRows);
    for (size_t k = 0; k < 3; ++k) {
        c_.switches[8 + k]->setChecked(s.forward[k]);
        c_.numbers[3 + k]->setText(s.forwardNumbers[k]);
    }
    applyEditability();
}

void SettingsController::applyEditability()
{
    setEditable(*c_.numbers[0], c_.switches[6]->isChecked());
    setEditable(*c_.numbers[1], c_.switches[7]->isChecked());
    setEditable(*c_.numbers[2], true);
    const bool mayForward = !restricted();
    for (size_t k = 0; k < 3; ++k) {
        c_.switches[8 + k]->setEnabled(mayForward);
        setEditable(*c_.numbers[3 + k], mayForward && c_.switches[8 + k]->isChecked());
    }
}

void SettingsController::SwitchToggled(int n)
{
    static const int kEdit[] = {0, 1, 3, 4, 5};  // switches 7, 8, 9, 10, 11
    if (n < 7 || n > 11)
        return;
    const bool mayForward = n < 9 || !restricted();
    setEditable(*c_.numbers[size_t(kEdit[n - 7])], mayForward && c_.switches[size_t(n - 1)]->isChecked());
}

void SettingsController::Save()
{
    TIWUserSession* us = core::UserSession();
    if (!us)
        return;
    UserSettings s = current();
    // What is stored is what the page shows after the save.
    s.refresh = QString::number(kRefreshSeconds.take(s.refresh));
    s.sessionTime = QString::number(kSessionMinutes.take(s.sessionTime));
    s.listRows = QString::number(kListRows.take(s.listRows));
    for (QString& n : s.forwardNumbers)
        n = TIWUserSession::VerificaNumar(n);
    show(s);

    const QString text = s.storedText();
    // A failed update is not reported: the session and the lines still change.
    if (!loadFailed_)
        StoreOptions(us->a_UserCNP, text);
    us->LoadOptions(text);
    if (!us->a_UserRestrictionat)
        us->ActualizeazaDivert(s.forwardRecord());
    if (behaviour_.saveAppliesTimeout)
        us->AplicaTimpSesiune();
}

void SettingsController::Close()
{
    TIWUserSession* us = core::UserSession();
    webforms::Session* session = webforms::Session::current();
    if (!us || !session)
        return;
    using namespace core::cookies;
    us->a_Action_GSM = readCallGSM(ReadCookie(*session, QLatin1String(kCallGSM)), us->a_Action_GSM);
    us->a_Action_SMS = readSendSMS(ReadCookie(*session, QLatin1String(kSendSMS)), us->a_Action_SMS);
    if (!us->a_SetariCTI) {
        us->a_Action_GSM = 3;
        us->a_Action_SMS = 1;
    }
    if (!us->a_MobilCTI) {
        us->a_Action_GSM = 0;
        us->a_Action_SMS = 0;
    }
    ShowPage(family_, PageKind::Desktop);
}

}  // namespace vandrel::pages
