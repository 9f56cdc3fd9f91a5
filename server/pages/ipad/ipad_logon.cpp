#include "ipad_logon.h"

#include "ipad_family.h"

namespace vandrel::pages::ipad {

namespace {

constexpr int kLogonTop = 220;
constexpr int kLogonHeight = 420;

}  // namespace

TIWiPadLogon::TIWiPadLogon(webforms::Session& session)
    : PadStyleForm(session, QStringLiteral("TIWiPadLogon"), Family(), true,
                   PhoneStyleHeader(QStringLiteral("/Files/splash_desktop.png"))),
      PadCentredRegion(*this, kLogonTop, kLogonHeight),
      LogonPage(Family(), IWRegion1,
                {QStringLiteral("TIWIPhoneButton1"),
                 {QStringLiteral("TIWAdvImage7"), QStringLiteral("TIWAdvImage8"), QStringLiteral("TIWAdvImage9")}},
                {20, 42, 96, 118, 36, 180, 40, 232, 262, 312, 328, webforms::Color::rgb(0x6D84A2), 72})
{
    setTitle(QStringLiteral("iPad logon"));
}

void TIWiPadLogon::IWAppFormCreate()
{
    CreateLogon(TIWIPhoneHeader1);
    ShowDeviceName();
}

void TIWiPadLogon::IWAppFormRender()
{
    RenderLogon(*this);
}

}  // namespace vandrel::pages::ipad
