#include "tablet_calllog.h"

#include "tablet_family.h"
#include "shared/classic_split_agenda_page.h"

namespace vandrel::pages::tablet {

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1284;
constexpr int kLeftWidth = 330;
constexpr int kMenuHeight = 48;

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
    LayOutHeaderBar(TIWIPhoneHeader1, kWidth);
    PlaceHeaderLabel(IWRegionHeader, IWLabelHeader, 150, kWidth - 300);
    const int splitHeight = kHeight - kListHeaderHeight;
    TIWIPhoneRegionSplit.setBounds(0, kListHeaderHeight, kWidth, splitHeight);
    const int sideHeight = splitHeight - kMenuHeight;

    IWRegionLeft.setBounds(0, 0, kLeftWidth, sideHeight);
    TIWIPhoneList1.setBounds(10, 0, 310, sideHeight);

    // The contact, the recall button beside the name.
    IWRegionRight.setBounds(kLeftWidth, 0, kWidth - kLeftWidth, sideHeight);
    LayOutWideContact(TIWGradient2, TIWAdvImageUp, TIWAdvImageDown, fields, sideHeight);
    TIWIPhoneButton1.setBounds(300, 27, 107, 25);

    TIWIPhoneMenu1.setBounds(0, sideHeight, kWidth, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 8;
}

}  // namespace vandrel::pages::tablet
