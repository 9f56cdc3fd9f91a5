#include "iphone_about.h"

#include "iphone_family.h"

namespace vandrel::pages::iphone {

TIWiPhoneAbout::TIWiPhoneAbout(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneAbout"), PhoneFrame(491)),
      AboutPage(Family(), IWRegion1, IWLabelHeader)
{
    setTitle(QStringLiteral("About"));
    LayOutAboutColumn(52);
}

}  // namespace vandrel::pages::iphone
