#include "androidpad_family.h"

#include "androidpad_pages.h"

#include "server_controller.h"

#include "shared/logic/family_pages.h"
#include "shared/pad/pad_policy.h"

namespace vandrel::pages::androidpad {

namespace {

constexpr int kLogonTop = 220;
constexpr int kLogonHeight = 420;

constexpr auto show = &ShowPages<TIWAndroidPadLogon, TIWAndroidPadDesktop, TIWAndroidPadAgenda, TIWAndroidPadSearch,
                                 TIWAndroidPadSettings, TIWAndroidPadCallLog, TIWAndroidPadUsers, TIWAndroidPadHelp,
                                 TIWAndroidPadAbout>;

FamilyPolicy make()
{
    FamilyPolicy f = PadFamilyPolicy();
    f.name = QStringLiteral("Android tablet");
    f.exitOffersStart = true;
    f.footerCaption = QStringLiteral("Pad");
    f.noticeCount = 7;
    f.restrictionGuardsDesktop = true;
    f.editsInPlace = false;
    f.agendaTitleNamesContact = true;
    f.listWindowAsAsked = true;
    f.agendaAddTitleFromSlots = true;
    f.agendaSaveFailedText = QStringLiteral("Eroare salvare contact");
    f.faceTime = false;
    f.callLogTitleFromSlot = true;
    f.setupEmptyLanguageClears = true;
    f.show = show;
    return f;
}

PadSettingsLayout settingsLayout()
{
    PadSettingsLayout l;
    l.keyPageLabel = QStringLiteral("IWLabelDDS");
    l.extensionWidth = 69;
    l.labelWidth = 117;
    l.behaviour.saveFallbacks = {10, 30, 50};
    l.behaviour.saveAppliesTimeout = true;
    return l;
}

PadAgendaLayout agendaLayout()
{
    PadAgendaLayout l;
    l.fields = {380, 380, 210, 380};
    l.listItemHeight = 50;
    l.sidePanel = true;
    return l;
}

}  // namespace

const FamilyPolicy& Family()
{
    static const FamilyPolicy family = make();
    return family;
}

TIWAndroidPadLogon::TIWAndroidPadLogon(webforms::Session& session)
    : PadStyleForm(session, QStringLiteral("TIWAndroidPadLogon"), Family(), true,
                   PhoneStyleHeader(QStringLiteral("/Files/splash_desktop.png"))),
      PadCentredRegion(*this, kLogonTop, kLogonHeight),
      LogonPage(Family(), IWRegion1, {QStringLiteral("TIWIPhoneButton1")},
                {20, 42, 96, 118, 36, 180, 40, 232, 262, 312, 328, webforms::Color::rgb(0x6D84A2), 72}),
      PadCredit(*this, QStringLiteral("IWLabel6"))
{
    setTitle(QStringLiteral("AndroidPad logon"));
}

void TIWAndroidPadLogon::IWAppFormCreate()
{
    CreateLogon(TIWIPhoneHeader1);
    ShowDeviceName();
}

void TIWAndroidPadLogon::IWAppFormRender()
{
    RenderLogon(*this);
}

TIWAndroidPadDesktop::TIWAndroidPadDesktop(webforms::Session& session)
    : PadStyleForm(session, QStringLiteral("TIWAndroidPadDesktop"), Family(), true),
      PadDesktopPage(Family(), *this, kHeaderHeight + 20),
      IWLabel3(IWRegion2, QStringLiteral("IWLabel3")),
      credit(*this, QStringLiteral("IWLabel6"), QStringLiteral("IWRegionCredit"))
{
    setTitle(QStringLiteral("Desktop"));
    // The display's third status line, below the second, stays empty.
    IWLabel3.setBounds(IWLabel2.left(), IWLabel2.top() + IWLabel2.height(), IWLabel2.width(), IWLabel2.height());
    IWLabel3.font() = IWLabel2.font();
}

void TIWAndroidPadDesktop::IWAppFormCreate()
{
    if (!core::StartPageCreate(8))
        return;
    CreateDesktop(TIWIPhoneHeader1);
    ShowDeviceName();
}

void TIWAndroidPadDesktop::IWAppFormRender()
{
    RenderDesktop(*this);
}

TIWAndroidPadAgenda::TIWAndroidPadAgenda(webforms::Session& session)
    : PadAgendaPage(session, QStringLiteral("TIWAndroidPadAgenda"), Family(), agendaLayout())
{
}

TIWAndroidPadCallLog::TIWAndroidPadCallLog(webforms::Session& session)
    : PadCallLogPage(session, QStringLiteral("TIWAndroidPadCallLog"), Family())
{
}

TIWAndroidPadUsers::TIWAndroidPadUsers(webforms::Session& session)
    : PadUsersPage(session, QStringLiteral("TIWAndroidPadUsers"), Family(), {.listItemHeight = 50})
{
}

TIWAndroidPadSettings::TIWAndroidPadSettings(webforms::Session& session)
    : PadSettingsPage(session, QStringLiteral("TIWAndroidPadSettings"), Family(), settingsLayout())
{
}

void TIWAndroidPadSettings::ShowSetup()
{
    show<TIWAndroidPadSetup>();
}

TIWAndroidPadSetup::TIWAndroidPadSetup(webforms::Session& session)
    : PadSetupPage(session, QStringLiteral("TIWAndroidPadSetup"), Family())
{
}

TIWAndroidPadSearch::TIWAndroidPadSearch(webforms::Session& session)
    : PadSearchPage(session, QStringLiteral("TIWAndroidPadSearch"), Family(), QStringLiteral("IWCheckbox1")),
      PadCredit(*this, QStringLiteral("IWLabel0"))
{
}

TIWAndroidPadHelp::TIWAndroidPadHelp(webforms::Session& session)
    : PadHelpPage(session, QStringLiteral("TIWAndroidPadHelp"), Family(), {.headerRightReturns = false}),
      PadCredit(*this, QStringLiteral("IWLabel6"))
{
}

TIWAndroidPadAbout::TIWAndroidPadAbout(webforms::Session& session)
    : PadAboutPage(session, QStringLiteral("TIWAndroidPadAbout"), Family(), {.headerRightReturns = false}),
      PadCredit(*this, QStringLiteral("IWLabel6"))
{
}

}  // namespace vandrel::pages::androidpad
