#include "phonetext_setup.h"

#include "phonetext_family.h"

namespace vandrel::pages::phonetext {

TIWPhoneTextSetup::TIWPhoneTextSetup(webforms::Session& session)
    : TextSetupPage(session, QStringLiteral("TIWPhoneTextSetup"), Family(), kTextPhoneWidth)
{
}

}  // namespace vandrel::pages::phonetext
