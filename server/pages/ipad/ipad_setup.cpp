#include "ipad_setup.h"

#include "ipad_family.h"

namespace vandrel::pages::ipad {

TIWiPadSetup::TIWiPadSetup(webforms::Session& session)
    : PadSetupPage(session, QStringLiteral("TIWiPadSetup"), Family())
{
}

}  // namespace vandrel::pages::ipad
