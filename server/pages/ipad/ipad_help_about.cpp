#include "ipad_about.h"
#include "ipad_family.h"
#include "ipad_help.h"

namespace vandrel::pages::ipad {

TIWiPadHelp::TIWiPadHelp(webforms::Session& session) : PadHelpPage(session, QStringLiteral("TIWiPadHelp"), Family()) {}

TIWiPadAbout::TIWiPadAbout(webforms::Session& session)
    : PadAboutPage(session, QStringLiteral("TIWiPadAbout"), Family())
{
}

}  // namespace vandrel::pages::ipad
