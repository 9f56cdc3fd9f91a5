#include "iphone_help.h"

#include "iphone_family.h"

namespace vandrel::pages::iphone {

TIWiPhoneHelp::TIWiPhoneHelp(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneHelp"), PhoneFrame(505)),
      HelpPage(Family(), IWRegion1, *this, IWLabelHeader)
{
    setTitle(QStringLiteral("Help"));
    LayOutHelpColumn(62);
}

}  // namespace vandrel::pages::iphone
