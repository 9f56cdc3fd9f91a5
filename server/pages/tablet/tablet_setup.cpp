#include "tablet_setup.h"

#include "tablet_family.h"

namespace vandrel::pages::tablet {

TIWTabletSetup::TIWTabletSetup(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletSetup"), kWidth, kHeight),
      SetupPage(Family(), *this, QStringLiteral("IWButton1"), QStringLiteral("IWButton2"))
{
    setTitle(QStringLiteral("Settings"));
    TIWIPhoneStyle1.setHomeScreenIcon({});
    LayOutSetupColumn(30, 20);
    // The classic design's plain buttons.
    for (webforms::Button* b : {&IWButton1, &IWButton2}) {
        b->setStyle(webforms::Button::Style::Plain);
        b->setWidth(75);
        b->setHeight(25);
    }
    IWButton2.setLeft(30 + 300 - 75);
}

}  // namespace vandrel::pages::tablet
