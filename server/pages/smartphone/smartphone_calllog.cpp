#include "smartphone_calllog.h"

#include "smartphone_family.h"

namespace vandrel::pages::smartphone {

namespace {

constexpr int kWidth = kClassicContentWidth;
constexpr int kHeight = 1273;
constexpr int kSideHeight = 1188;
constexpr int kMenuHeight = 48;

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
    : ClassicForm(session, QStringLiteral("TIWSmartPhoneCallLog"), kClassicWidth, kHeight,
                  ContactDetails::FocusStyle()),
      ClassicCallLogPage(Family(), *this, false, callLogPanel())
{
    setTitle(QStringLiteral("History commands"));
    IWRegionSplit.setBounds(kClassicContentLeft, 0, kWidth, kHeight);
    LayOutHeaderBar(TIWIPhoneHeader1, kWidth);
    TIWIPhoneHeader1.setCaption(QStringLiteral("Istoric evenimente"));
    PlaceHeaderButton(BackButton, 12, 85);
    BackButton.setVisible(false);

    // The list with the scroll pictures over its right edge.
    IWRegionLeft.setBounds(0, kListHeaderHeight + 1, kWidth, kSideHeight);
    TIWIPhoneList1.setBounds(0, 0, 300, kSideHeight - 4);
    TIWAdvImageUp.setBounds(294, 1, 24, 32);
    TIWAdvImageDown.setBounds(294, 41, 24, 32);

    // The contact: a caption over each field, the recall button beside the name.
    IWRegionRight.setBounds(0, kListHeaderHeight + 1, kWidth, kSideHeight);
    IWRegionRight.setVisible(false);
    LayOutFields(fields);
    TIWIPhoneButton1.setBounds(208, 38, 107, 25);

    TIWIPhoneMenu1.setBounds(0, kHeight - kMenuHeight, kWidth, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 7;
}

}  // namespace vandrel::pages::smartphone
