#include "tablettext_settings.h"

#include "tablettext_family.h"
#include "tablettext_setup.h"

namespace vandrel::pages::tablettext {

TIWTabletTextSettings::TIWTabletTextSettings(webforms::Session& session)
    : WideSettingsPage(session, QStringLiteral("TIWTabletTextSettings"), Family(),
                       [this] { show<TIWTabletTextSetup>(); })
{
}

}  // namespace vandrel::pages::tablettext
