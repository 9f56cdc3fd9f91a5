#include "tablet_users.h"

#include "tablet_family.h"

namespace vandrel::pages::tablet {

namespace {

constexpr int kWidth = 767;
constexpr int kHeight = 775;
constexpr int kListWidth = 320;
constexpr int kMenuHeight = 48;
constexpr int kRegionHeight = kHeight - kListHeaderHeight - kMenuHeight - 14;

}  // namespace

TIWTabletUsers::TIWTabletUsers(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletUsers"), kWidth, kHeight),
      ClassicUsersPage(Family(), *this, {.split = true, .firstFieldLabel = 0}),
      IWTimerRefresh(*this, QStringLiteral("IWTimerRefresh"))
{
    setTitle(QStringLiteral("Users administration"));
    LayOutListHeader(TIWIPhoneHeader1, LeftButton, RightButton, kWidth);
    PlaceHeaderLabel(IWRegionHeader, IWLabelHeader, 150, kWidth - 300);
    IWLabelHeader.setCaption(QStringLiteral("Despre"));

    IWRegion1.setBounds(0, kListHeaderHeight + 4, kWidth, kRegionHeight);
    // The list side: the list, the strip at its bottom while open.
    IWRegion2.setBounds(0, 0, kListWidth, kRegionHeight);
    TIWIPhoneList1.setBounds(10, 0, kListWidth - 10, kRegionHeight - 140);
    IWRegionEditDel.setBounds(10, kRegionHeight - 132, kListWidth - 10, 132);

    // The fields beside it, the scroll pictures at their left edge; every
    // box but the restricted user's ticked in the design.
    IWRegion3.setBounds(kListWidth, 0, kWidth - kListWidth, kRegionHeight);
    TIWAdvImageUp.setBounds(4, 4, 24, 32);
    TIWAdvImageDown.setBounds(4, 44, 24, 32);
    LayOutUserFields(40, 10, 180, 24, 32, 28);
    for (webforms::CheckBox* b : boxes())
        b->setChecked(b != &IWCheckBox7);

    TIWIPhoneMenu1.setBounds(0, kHeight - kMenuHeight - 10, kWidth - 3, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 8;

    TIWAdvMessageDialog1.setCaption(QStringLiteral("Avertizare"));
    // The page sends itself once more just after it is first shown.
    IWTimerRefresh.setInterval(100);
    IWTimerRefresh.setOneShot(true);
    IWTimerRefresh.onTimer([this] { IWTimerRefresh.setEnabled(false); });
}

void TIWTabletUsers::IWAppFormCreate()
{
    CreateUsers();
    // The scroll pictures come from the phones' folder; the notice closes with its one button.
    TIWAdvImageUp.setPicture(QStringLiteral("/Files/Phone/icon_up.png"));
    TIWAdvImageDown.setPicture(QStringLiteral("/Files/Phone/icon_down.png"));
    TIWAdvMessageDialog1.setButtons({QString::fromUtf8("Închide")});
}

}  // namespace vandrel::pages::tablet
