#include "tablet_calllog.h"

#include "tablet_family.h"

#include "webforms/input_controls.h"

namespace vandrel::pages::tablet {

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1284;
constexpr int kLeftWidth = 330;
constexpr int kMenuHeight = 48;
constexpr int kFieldsLeft = 40;
constexpr int kRowStep = 58;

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

    // The contact: the strip along its edge, the scroll pictures at its top
    // left, each field under its caption, the recall button beside the name.
    IWRegionRight.setBounds(kLeftWidth, 0, kWidth - kLeftWidth, sideHeight);
    const webforms::Color silver = webforms::Color::rgb(0xC0C0C0);
    TIWGradient2.setBounds(0, 0, 5, sideHeight);
    TIWGradient2.setColors(silver, silver);
    TIWAdvImageUp.setBounds(9, 4, 24, 32);
    TIWAdvImageDown.setBounds(9, 44, 24, 32);
    for (int k = 0; k < 20; ++k) {
        fields.label(k).setBounds(kFieldsLeft, 8 + k * kRowStep, 200, 18);
        fields.label(k).font().bold = true;
        fields.edit(k).setBounds(kFieldsLeft, 28 + k * kRowStep, 380, 24);
    }
    TIWIPhoneButton1.setBounds(kFieldsLeft + 260, 27, 107, 25);

    TIWIPhoneMenu1.setBounds(0, sideHeight, kWidth, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 8;
}

}  // namespace vandrel::pages::tablet
