#include "tablet_settings.h"

#include "tablet_family.h"
#include "tablet_setup.h"

namespace vandrel::pages::tablet {

TIWTabletSettings::TIWTabletSettings(webforms::Session& session)
    : WideSettingsPage(session, QStringLiteral("TIWTabletSettings"), Family(), [this] { show<TIWTabletSetup>(); })
{
}

}  // namespace vandrel::pages::tablet
