#include "tablettext_calllog.h"

#include "tablettext_family.h"

#include "shared/classic_split_agenda_page.h"

namespace vandrel::pages::tablettext {

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1284;
constexpr int kLeftWidth = 330;
constexpr int kMenuHeight = 48;

TextActionSettings callLogActions()
{
    TextActionSettings s;
    s.dialExtensionSlot = 71;
    s.layout = {260, 300, 210, 300};
    return s;
}

}  // namespace

TIWTabletTextCallLog::TIWTabletTextCallLog(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletTextCallLog"), kWidth, kHeight, ContactDetails::FocusStyle()),
      ClassicCallLogPage(Family(), *this, callLogActions(), true)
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
    TIWIPhoneButton1.setBounds(310, 27, 107, 25);

    TIWIPhoneMenu1.setBounds(0, sideHeight, kWidth, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 8;
}

}  // namespace vandrel::pages::tablettext
