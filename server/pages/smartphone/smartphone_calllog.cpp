#include "smartphone_calllog.h"

#include "smartphone_family.h"

namespace vandrel::pages::smartphone {

namespace {

ActionPanelSettings callLogPanel()
{
    ActionPanelSettings s = CallLogPanelSettings(Family(), PanelSettings());
    // The name leaves room for the recall button; the links of the values
    // are kept (hidden) as the agenda's contact panels keep them.
    s.layout.nameField = 200;
    s.valueLinks = true;
    return s;
}

}  // namespace

TIWSmartPhoneCallLog::TIWSmartPhoneCallLog(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWSmartPhoneCallLog"), kClassicWidth, kPhoneHeight,
                  ContactDetails::FocusStyle()),
      ClassicCallLogPage(Family(), *this, false, callLogPanel())
{
    setTitle(QStringLiteral("History commands"));
    LayOutPhone(kClassicContentWidth, 0);
    // The contact: a caption over each field, the recall button beside the name.
    LayOutFields(fields);
    TIWIPhoneButton1.setBounds(208, 38, 107, 25);
}

}  // namespace vandrel::pages::smartphone
