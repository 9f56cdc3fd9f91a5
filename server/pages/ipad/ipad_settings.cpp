#include "ipad_settings.h"

#include "ipad_family.h"
#include "ipad_setup.h"

namespace vandrel::pages::ipad {

TIWiPadSettings::TIWiPadSettings(webforms::Session& session)
    : PadSettingsPage(session, QStringLiteral("TIWiPadSettings"), Family())
{
}

void TIWiPadSettings::ShowSetup()
{
    show<TIWiPadSetup>();
}

}  // namespace vandrel::pages::ipad
