#include "tablet_calllog.h"

#include "tablet_family.h"

namespace vandrel::pages::tablet {

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1284;

ActionPanelSettings callLogPanel()
{
    ActionPanelSettings s = CallLogPanelSettings(Family(), PanelSettings());
    // The name leaves room for the recall button beside it.
    s.layout.nameField = 250;
    return s;
}

}  // namespace

TIWTabletCallLog::TIWTabletCallLog(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletCallLog"), kWidth, kHeight, ContactDetails::FocusStyle()),
      ClassicCallLogPage(Family(), *this, true, callLogPanel())
{
    setTitle(QStringLiteral("History commands"));
    LayOutWide(kWidth, kHeight, 300);
}

}  // namespace vandrel::pages::tablet
