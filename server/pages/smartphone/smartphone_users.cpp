#include "smartphone_users.h"

#include "smartphone_family.h"

namespace vandrel::pages::smartphone {

namespace {

constexpr int kWidth = kClassicContentWidth;
constexpr int kTop = 8;
constexpr int kHeight = 745;
constexpr int kSideTop = 39;
constexpr int kSideHeight = 642;
constexpr int kMenuHeight = 48;

}  // namespace

TIWSmartPhoneUsers::TIWSmartPhoneUsers(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWSmartPhoneUsers"), kClassicWidth, kTop + kHeight),
      ClassicUsersPage(Family(), *this, {})
{
    setTitle(QStringLiteral("Users administration"));
    IWRegion1.setBounds(kClassicContentLeft, kTop, kWidth, kHeight);
    LayOutListHeader(TIWIPhoneHeader1, LeftButton, RightButton, kWidth);
    LeftButton.setLeft(3);
    PlaceHeaderLabel(IWRegionHeader, IWLabelHeader, 81, 161);

    // The list side: the list with the scroll pictures over its right edge,
    // or the strip of an operation at its top.
    IWRegion2.setBounds(0, kSideTop, kWidth, kSideHeight);
    TIWIPhoneList1.setBounds(4, 3, 301, 479);
    TIWAdvImageUp.setBounds(280, 4, 24, 32);
    TIWAdvImageDown.setBounds(280, 44, 24, 32);
    IWRegionEditDel.setBounds(5, 0, 310, 132);

    // The fields, in the list side's place.
    IWRegion3.setBounds(0, kSideTop, kWidth, kSideHeight);
    IWRegion3.setVisible(false);
    LayOutUserFields(10, 10, 117, 21, 27, 26);

    TIWIPhoneMenu1.setBounds(0, kHeight - kMenuHeight, kWidth, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 7;
}

}  // namespace vandrel::pages::smartphone
