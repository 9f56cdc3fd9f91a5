/*
 * Carries one user's options between the Users row, the page's controls and the running session.
 * Parametri reads C5, lays it over what the controls hold and shows the result; Save takes the
 * controls' texts, brings them into range, shows them again and passes one text to both the row
 * and the session. shown_ and loadFailed_ link the two: a save takes the numbers of switched-off
 * forwards from shown_ and skips the update after a failed load. So Parametri has to run before
 * Save.
 */
#include "user_settings.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "bracket_record.h"
#include "cookies.h"
#include "data_connection.h"
#include "server_controller.h"
#include "user_session.h"

#include "webforms/input_controls.h"
#include "webforms/session.h"

#include <QSqlQuery>

namespace vandrel::pages {

using core::TIWUserSession;

namespace {

const webforms::Color kEditable = webforms::Color::rgb(0xF5F5F5);
const webforms::Color kReadOnly = webforms::Color::rgb(0xC0C0C0);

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

int NumberRange::take(const QString& typed, int otherFallback) const
{
    // The range is applied to the fallback as well, so a caller may pass one outside it: "abc"
    // with otherFallback 0 gives 1 for kRefreshSeconds, while "700" gives 500 for kListRows.
    return qBound(min, TIWUserSession::StrToNum(typed.trimmed(), otherFallback), max);
}

UserSettings UserSettings::fromStored(const QString& c5, UserSettings base)
{
    const int lines = UserOptionLines::lineCount(c5);
    // base.lines() has to be read before base is moved into s below; it supplies what c5 lacks.
    UserOptionLines o = UserOptionLines::fromText(c5, base.lines());
    UserSettings s = std::move(base);
    s.extensions = o.extensions;
    s.labels = o.labels;
    // Below four lines only the keys are taken, and the numbers keep base's own texts, even texts
    // out of range, because the ranged copies in o are dropped.
    if (lines < 4)
        return s;
    s.options = o.options;
    // A stored "5000" shows as "3600"; the indexes 0, 1 and 2 follow the order in which lines()
    // fills numbers.
    s.refresh = shown(o.numbers[0], kRefreshSeconds);
    s.sessionTime = shown(o.numbers[1], kSessionMinutes);
    s.listRows = shown(o.numbers[2], kListRows);
    s.forward = o.forward;
    for (size_t k = 0; k < 3; ++k)
        s.forwardNumbers[k] = TIWUserSession::VerificaNumar(o.forwardNumbers[k]);
    return s;
}

UserOptionLines UserSettings::lines() const
{
    UserOptionLines o;
    o.extensions = extensions;
    o.labels = labels;
    o.options = options;
    o.numbers = {QString::number(kRefreshSeconds.take(refresh)), QString::number(kSessionMinutes.take(sessionTime)),
                 QString::number(kListRows.take(listRows))};
    o.forward = forward;
    for (size_t k = 0; k < 3; ++k)
        o.forwardNumbers[k] = TIWUserSession::VerificaNumar(forwardNumbers[k]);
    return o;
}

QString UserSettings::storedText() const { return lines().text(); }

QString UserSettings::forwardRecord() const
{
    BracketRecord r(6);
    for (int k = 0; k < 3; ++k) {
        // Fields 1 to 3 hold the flags and 4 to 6 the numbers, so the MobilePhone (k = 2) takes
        // fields 3 and 6.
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
    // Set before the row is looked for: a missing row is an answer, not a failure, and Parametri
    // then leaves saving allowed. A NULL C5 gives an empty text, not nullopt.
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
    // True means that the statement ran; an unknown CNP changes no row and still gives true.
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
    if (c.header)
        ApplyCaptions(s, {{*c.header, 1, SettingsTitle()}});
    ApplyCaptions(s, {{c.extensions, 2, QStringLiteral("Extension")},
                      {c.labels, 3, QStringLiteral("Label")},
                      {c.listRows, 12, QStringLiteral("Display number of contacts")}});
    // Text slots and switches do not run in step: switches 1 to 8 use slots 4 to 11, slot 12
    // belongs to the list rows, and switches 9 to 11 use slots 13 to 15.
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
    // Sets the defaults before the first load, because Parametri takes the controls' state as the
    // base for what the stored lines lack.
    for (size_t f = 0; f < 8; ++f)
        c_.switches[f]->setChecked(behaviour_.designOptions[f]);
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
    // Set again by each load, so a later good load lets Save write again.
    loadFailed_ = !stored.ok;
    if (stored.text) {
        show(UserSettings::fromStored(*stored.text, current()));
    } else {
        // Without a text the controls stay as they are, but shown_ must still be filled, or a save
        // would empty the numbers of switched-off forwards.
        shown_ = current();
        applyEditability();
    }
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
    shown_ = s;
    // Comes after the switches are set, since it reads them from the controls and not from s.
    applyEditability();
}

bool SettingsController::opensWithoutSwitch()
{
    const webforms::Session* session = webforms::Session::current();
    return session && !session->scriptRuns();
}

void SettingsController::applyEditability()
{
    const bool open = opensWithoutSwitch();
    setEditable(*c_.numbers[0], c_.switches[6]->isChecked());
    setEditable(*c_.numbers[1], c_.switches[7]->isChecked());
    setEditable(*c_.numbers[2], true);
    const bool mayForward = !restricted();
    for (size_t k = 0; k < 3; ++k) {
        c_.switches[8 + k]->setEnabled(mayForward);
        setEditable(*c_.numbers[3 + k], mayForward && (open || c_.switches[8 + k]->isChecked()));
    }
}

void SettingsController::SwitchToggled(int n)
{
    // Index 2, the list rows, is skipped because it has no switch. For n = 9 the lookup gives
    // numbers[3], ruled by switches[8]. The condition below must stay the same as in
    // applyEditability.
    static const int kEdit[] = {0, 1, 3, 4, 5};  // switches 7, 8, 9, 10, 11
    if (n < 7 || n > 11)
        return;
    const bool forward = n >= 9;
    setEditable(*c_.numbers[size_t(kEdit[n - 7])],
                (!forward || !restricted()) &&
                    ((forward && opensWithoutSwitch()) || c_.switches[size_t(n - 1)]->isChecked()));
}

void SettingsController::SaveOnEnter(const webforms::Control& control, const QString& kind, const QString& arg)
{
    for (webforms::Edit* e : c_.keys)
        e->setEnterAction(&control, kind, arg);
    for (webforms::Edit* e : c_.numbers)
        e->setEnterAction(&control, kind, arg);
}

void SettingsController::Save()
{
    TIWUserSession* us = core::UserSession();
    if (!us)
        return;
    UserSettings s = current();
    // A forward number whose switch is off stays as it was, whatever its
    // box, open without script, was given.
    for (size_t k = 0; k < 3; ++k) {
        if (!s.forward[k])
            s.forwardNumbers[k] = shown_.forwardNumbers[k];
    }
    // What is stored is what the page shows after the save.
    const std::array<int, 3>& fallbacks = behaviour_.saveFallbacks;
    // saveFallbacks must be used here: storedText ranges the numbers again, but with the ranges'
    // own fallbacks, and by then it finds only valid numbers.
    s.refresh = QString::number(kRefreshSeconds.take(s.refresh, fallbacks[0]));
    s.sessionTime = QString::number(kSessionMinutes.take(s.sessionTime, fallbacks[1]));
    s.listRows = QString::number(kListRows.take(s.listRows, fallbacks[2]));
    for (QString& n : s.forwardNumbers)
        n = TIWUserSession::VerificaNumar(n);
    // Also makes these values the new shown_, the base for the next save.
    show(s);

    const QString text = s.storedText();
    // A failed update is not reported: the session and the lines still change.
    if (!loadFailed_)
        StoreOptions(us->a_UserCNP, text);
    // Takes the same text as the row, so the session works with what the page shows even when the
    // row was not written.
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
    // The order decides: these two checks override the cookies' modes, and the second overrides
    // the first. With both flags off the result is 0 and 0, not 3 and 1.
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

void SettingsController::MenuClick(int index, const std::function<void()>& showSetup)
{
    switch (index) {
    // Runs outside Contained, unlike Save and Close, so an exception from it reaches the caller;
    // showSetup must not be empty.
    case 0: showSetup(); break;
    case 1: Contained([this] { Save(); }); break;
    case 2: Contained([this] { Close(); }); break;
    default: break;
    }
}

}  // namespace vandrel::pages
