#include "tablettext_users.h"

#include "tablettext_family.h"

namespace vandrel::pages::tablettext {

namespace {

constexpr int kWidth = 767;
constexpr int kHeight = 779;
constexpr int kListWidth = 320;
constexpr int kRegionHeight = 683;
constexpr int kMenuHeight = 48;

}  // namespace

TIWTabletTextUsers::TIWTabletTextUsers(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletTextUsers"), kWidth, kHeight),
      ClassicUsersPage(Family(), *this, {.split = true, .noticeDialog = false, .fixedPagingCaptions = true}),
      notice(IWRegion3, kWidth - kListWidth, users())
{
    setTitle(QStringLiteral("Users administration"));
    LayOutListHeader(TIWIPhoneHeader1, LeftButton, RightButton, kWidth);
    PlaceHeaderLabel(IWRegionHeader, IWLabelHeader, 150, kWidth - 300);
    IWLabelHeader.setCaption(QStringLiteral("Utilizatori"));

    IWRegion1.setBounds(0, kListHeaderHeight + 4, kWidth, kRegionHeight);
    // The list side: the list, the strip at its bottom while open.
    IWRegion2.setBounds(0, 0, kListWidth, kRegionHeight);
    TIWIPhoneList1.setBounds(10, 0, kListWidth - 10, kRegionHeight - 140);
    IWRegionEditDel.setBounds(10, kRegionHeight - 132, kListWidth - 10, 132);

    // The fields beside it, the arrows at their left edge; every box clear
    // in the design.
    IWRegion3.setBounds(kListWidth, 0, kWidth - kListWidth, kRegionHeight);
    TIWAdvImageUp.setBounds(4, 4, 24, 32);
    TIWAdvImageDown.setBounds(4, 44, 24, 32);
    LayOutUserFields(40, 10, 180, 24, 32, 28);

    TIWIPhoneMenu1.setBounds(0, kListHeaderHeight + 4 + kRegionHeight, 764, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 8;
}

void TIWTabletTextUsers::IWAppFormRender()
{
    RenderUsers(*this);
    notice.Render();
}

}  // namespace vandrel::pages::tablettext
