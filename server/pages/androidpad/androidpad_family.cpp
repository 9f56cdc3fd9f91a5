#include "androidpad_family.h"

#include "androidpad_pages.h"

#include "server_controller.h"

#include "webforms/session.h"

namespace vandrel::pages::androidpad {

namespace {

constexpr int kLogonTop = 220;
constexpr int kLogonHeight = 420;

bool show(webforms::Session& s, PageKind kind)
{
    switch (kind) {
    case PageKind::Logon: s.show<TIWAndroidPadLogon>(); return true;
    case PageKind::Desktop: s.show<TIWAndroidPadDesktop>(); return true;
    case PageKind::Agenda: s.show<TIWAndroidPadAgenda>(); return true;
    default: return false;
    }
}

FamilyPolicy make()
{
    FamilyPolicy f;
    f.name = QStringLiteral("Android tablet");
    f.pictures = QStringLiteral("/Files/Pad/");
    f.errorPicture = QStringLiteral("/Files/Pad/icon_error32.png");
    f.deviceNameFromCookie = true;
    f.deviceNameFromUserAgent = true;
    f.exitOffersStart = true;
    f.footerCaption = QStringLiteral("Pad");
    f.noticeCount = 7;
    f.restrictionGuardsDesktop = true;
    f.hangUpCaptionWhileRinging = true;
    f.deskPhoneName = QStringLiteral("DeskPhone extension");
    f.softPhoneName = QStringLiteral("SoftPhone extension");
    f.mobilePhoneName = QStringLiteral("MobilePhone extension");
    f.editsInPlace = false;
    f.agendaTitleNamesContact = true;
    f.agendaAddTitleFromSlots = true;
    f.agendaSaveFailedText = QStringLiteral("Eroare salvare contact");
    f.faceTime = false;
    f.show = show;
    return f;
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
      IWRegion2(*this, QStringLiteral("IWRegion2")),
      IWLabel6(IWRegion2, QStringLiteral("IWLabel6"))
{
    setTitle(QStringLiteral("AndroidPad logon"));
    IWRegion2.setBounds(kWidth - 210, kHeight - kFooterHeight - 30, 200, 24);
    IWLabel6.setBounds(0, 0, 200, 24);
    IWLabel6.setTextAlign(webforms::TextAlign::Right);
    IWLabel6.setCaption(QStringLiteral("Vandrel company phonebook"));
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
      IWLabel3(IWRegion2, QStringLiteral("IWLabel3"))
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

}  // namespace vandrel::pages::androidpad
