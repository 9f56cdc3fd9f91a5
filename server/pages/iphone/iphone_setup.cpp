#include "iphone_setup.h"

#include "iphone_family.h"

namespace vandrel::pages::iphone {

TIWiPhoneSetup::TIWiPhoneSetup(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneSetup"), PhoneFrame(450)),
      SetupPage(Family(), IWRegion1, QStringLiteral("TIWIPhoneButton1"), QStringLiteral("TIWIPhoneButton2"))
{
    setTitle(QStringLiteral("Settings"));
    int y = kHeaderHeight + 10;
    for (const auto& [label, list] : rows()) {
        label->setBounds(10, y, 300, 18);
        label->font().bold = true;
        label->font().sizePt = 9;
        list->setBounds(10, y + 20, 300, 26);
        y += 54;
    }
    IWCheckBox1.setBounds(10, y, 300, 26);
    y += 34;
    TIWIPhoneButton1.setBounds(10, y + 8, 140, 34);
    TIWIPhoneButton2.setBounds(170, y + 8, 140, 34);
    for (webforms::Button* b : {&TIWIPhoneButton1, &TIWIPhoneButton2})
        b->setStyle(webforms::Button::Style::Round);
}

}  // namespace vandrel::pages::iphone
