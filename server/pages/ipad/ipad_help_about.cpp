#include "ipad_about.h"
#include "ipad_family.h"
#include "ipad_help.h"

namespace vandrel::pages::ipad {

namespace {

constexpr int kColumnTop = PadStyleForm::kHeaderHeight + 40;
constexpr int kColumnHeight = 400;

// The title bar's right button leads back too, though hidden.
void bindHeaderReturn(webforms::PhoneHeader& header, std::function<void()> back)
{
    header.setButtonVisible(webforms::PhoneHeader::Left, false);
    header.setButtonVisible(webforms::PhoneHeader::Right, false);
    header.onRightButtonClick(std::move(back));
}

}  // namespace

TIWiPadHelp::TIWiPadHelp(webforms::Session& session)
    : PadStyleForm(session, QStringLiteral("TIWiPadHelp"), Family(), true),
      PadCentredRegion(*this, kColumnTop, kColumnHeight),
      HelpPage(Family(), IWRegion1, *this, TIWIPhoneHeader1)
{
    setTitle(QStringLiteral("Help"));
    LayOutHelpColumn(10);
    bindHeaderReturn(TIWIPhoneHeader1, [this] { TIWIPhoneButton6ButtonClick(); });
}

void TIWiPadHelp::IWAppFormCreate()
{
    if (CreateHelp())
        ShowDeviceName();
}

TIWiPadAbout::TIWiPadAbout(webforms::Session& session)
    : PadStyleForm(session, QStringLiteral("TIWiPadAbout"), Family(), true),
      PadCentredRegion(*this, kColumnTop, kColumnHeight),
      AboutPage(Family(), IWRegion1, TIWIPhoneHeader1)
{
    setTitle(QStringLiteral("About"));
    LayOutAboutColumn(10);
    bindHeaderReturn(TIWIPhoneHeader1, [this] { TIWIPhoneButton1ButtonClick(); });
}

void TIWiPadAbout::IWAppFormCreate()
{
    if (CreateAboutPage())
        ShowDeviceName();
}

}  // namespace vandrel::pages::ipad
