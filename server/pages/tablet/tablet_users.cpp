#include "tablet_users.h"

#include "tablet_family.h"
#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::tablet {

namespace {

constexpr int kWidth = 767;
constexpr int kHeight = 775;
constexpr int kListWidth = 320;
constexpr int kMenuHeight = 48;
constexpr int kRegionHeight = kHeight - kListHeaderHeight - kMenuHeight - 14;
constexpr int kFieldsLeft = 40;

}  // namespace

TIWTabletUsers::TIWTabletUsers(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletUsers"), kWidth, kHeight),
      TIWIPhoneHeader1(*this, QStringLiteral("TIWIPhoneHeader1")),
      IWRegionHeader(*this, QStringLiteral("IWRegionHeader")),
      IWLabelHeader(IWRegionHeader, QStringLiteral("IWLabelHeader"), QStringLiteral("Despre")),
      LeftButton(*this, QStringLiteral("LeftButton"), QString::fromUtf8("Înapoi")),
      RightButton(*this, QStringLiteral("RightButton"), QString::fromUtf8("Înainte")),
      IWRegion1(*this, QStringLiteral("IWRegion1")),
      IWRegion2(IWRegion1, QStringLiteral("IWRegion2")),
      TIWIPhoneList1(IWRegion2, QStringLiteral("TIWIPhoneList1")),
      IWRegionEditDel(IWRegion2, QStringLiteral("IWRegionEditDel")),
      IWLabelInfo(IWRegionEditDel, QStringLiteral("IWLabelInfo")),
      IWLabelInfoEx(IWRegionEditDel, QStringLiteral("IWLabelInfoEx")),
      TIWSaveDelButton(IWRegionEditDel, QStringLiteral("TIWSaveDelButton"), QString::fromUtf8("Adaugă")),
      TIWCancelButton(IWRegionEditDel, QStringLiteral("TIWCancelButton"), QString::fromUtf8("Închide")),
      IWRegion3(IWRegion1, QStringLiteral("IWRegion3")),
      TIWAdvImageUp(IWRegion3, QStringLiteral("TIWAdvImageUp")),
      TIWAdvImageDown(IWRegion3, QStringLiteral("TIWAdvImageDown")),
      IWLabel0(IWRegion3, QStringLiteral("IWLabel0")),
      IWLabel1(IWRegion3, QStringLiteral("IWLabel1")),
      IWLabel2(IWRegion3, QStringLiteral("IWLabel2")),
      IWLabel3(IWRegion3, QStringLiteral("IWLabel3")),
      IWLabel4(IWRegion3, QStringLiteral("IWLabel4")),
      IWLabel5(IWRegion3, QStringLiteral("IWLabel5")),
      IWLabel6(IWRegion3, QStringLiteral("IWLabel6")),
      IWLabel7(IWRegion3, QStringLiteral("IWLabel7")),
      IWEdit0(IWRegion3, QStringLiteral("IWEdit0")),
      IWEdit1(IWRegion3, QStringLiteral("IWEdit1")),
      IWEdit2(IWRegion3, QStringLiteral("IWEdit2")),
      IWEdit3(IWRegion3, QStringLiteral("IWEdit3")),
      IWEdit4(IWRegion3, QStringLiteral("IWEdit4")),
      IWEdit5(IWRegion3, QStringLiteral("IWEdit5")),
      IWEdit6(IWRegion3, QStringLiteral("IWEdit6")),
      IWEdit7(IWRegion3, QStringLiteral("IWEdit7")),
      IWCheckBox1(IWRegion3, QStringLiteral("IWCheckBox1")),
      IWCheckBox2(IWRegion3, QStringLiteral("IWCheckBox2")),
      IWCheckBox3(IWRegion3, QStringLiteral("IWCheckBox3")),
      IWCheckBox4(IWRegion3, QStringLiteral("IWCheckBox4")),
      IWCheckBox5(IWRegion3, QStringLiteral("IWCheckBox5")),
      IWCheckBox6(IWRegion3, QStringLiteral("IWCheckBox6")),
      IWCheckBox7(IWRegion3, QStringLiteral("IWCheckBox7")),
      IWCheckBox8(IWRegion3, QStringLiteral("IWCheckBox8")),
      IWCheckBox9(IWRegion3, QStringLiteral("IWCheckBox9")),
      TIWIPhoneMenu1(*this, QStringLiteral("TIWIPhoneMenu1")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      IWTimerRefresh(*this, QStringLiteral("IWTimerRefresh")),
      view_(Family(), ClassicUsersControls{IWLabelHeader, LeftButton, RightButton, IWRegion2, TIWIPhoneList1,
                                           TIWAdvImageUp, TIWAdvImageDown, IWRegionEditDel, IWRegion3,
                                           TIWIPhoneMenu1}),
      users_(Family(),
             UsersControls{IWLabelInfo, IWLabelInfoEx, TIWSaveDelButton, TIWCancelButton, edits(),
                           {&IWLabel0, &IWLabel1, &IWLabel2, &IWLabel3, &IWLabel4, &IWLabel5, &IWLabel6, &IWLabel7},
                           boxes(), &TIWAdvMessageDialog1},
             view_)
{
    setTitle(QStringLiteral("Users administration"));
    layOut();
    bindEvents();
}

void TIWTabletUsers::layOut()
{
    LayOutListHeader(TIWIPhoneHeader1, LeftButton, RightButton, kWidth);
    PlaceHeaderLabel(IWRegionHeader, IWLabelHeader, 150, kWidth - 300);

    IWRegion1.setBounds(0, kListHeaderHeight + 4, kWidth, kRegionHeight);
    // The list side: the list, the strip at its bottom while open.
    IWRegion2.setBounds(0, 0, kListWidth, kRegionHeight);
    TIWIPhoneList1.setBounds(10, 0, kListWidth - 10, kRegionHeight - 140);
    IWRegionEditDel.setBounds(10, kRegionHeight - 132, kListWidth - 10, 132);
    IWRegionEditDel.setColor(kPhoneBackground);
    IWRegionEditDel.setVisible(false);
    IWLabelInfo.setBounds(10, 10, 290, 20);
    IWLabelInfo.font().bold = true;
    IWLabelInfoEx.setBounds(10, 40, 290, 20);
    IWLabelInfoEx.setCssClass(QStringLiteral("vd-line"));
    TIWSaveDelButton.setBounds(23, 96, 103, 25);
    TIWCancelButton.setBounds(175, 96, 102, 25);

    // The fields beside it: the scroll pictures at its left edge, each edit
    // with its caption to its right, the rights after the extensions, the
    // gateway account and the dialling rights last.
    IWRegion3.setBounds(kListWidth, 0, kWidth - kListWidth, kRegionHeight);
    TIWAdvImageUp.setBounds(4, 4, 24, 32);
    TIWAdvImageDown.setBounds(4, 44, 24, 32);
    const std::array<webforms::Label*, 8> labels{&IWLabel0, &IWLabel1, &IWLabel2, &IWLabel3,
                                                 &IWLabel4, &IWLabel5, &IWLabel6, &IWLabel7};
    const std::array<webforms::Edit*, 8> fields = edits();
    const std::array<webforms::CheckBox*, 9> checks = boxes();
    int y = 10;
    auto field = [&](size_t i) {
        fields[i]->setBounds(kFieldsLeft, y, 180, 24);
        fields[i]->setMaxLength(50);
        labels[i]->setBounds(kFieldsLeft + 190, y + 4, 200, 16);
        labels[i]->font().bold = true;
        labels[i]->setCssClass(QStringLiteral("vd-line"));
        y += 32;
    };
    auto box = [&](size_t i) {
        checks[i]->setBounds(kFieldsLeft, y, 380, 22);
        // Ticked in the design but the restricted user's.
        checks[i]->setChecked(i != 6);
        y += 28;
    };
    for (size_t i = 0; i < 6; ++i)
        field(i);
    for (size_t i = 0; i < 7; ++i)
        box(i);
    field(6);
    field(7);
    box(7);
    box(8);

    TIWIPhoneMenu1.setBounds(0, kHeight - kMenuHeight - 10, kWidth - 3, kMenuHeight);
    TIWIPhoneMenu1.setHorizontal(true);
    TIWIPhoneMenu1.font().sizePt = 8;

    // The dialog's one button closes it; the page sends itself once more
    // just after it is shown.
    TIWAdvMessageDialog1.setCaption(QStringLiteral("Avertizare"));
    IWTimerRefresh.setInterval(100);
    IWTimerRefresh.setOneShot(true);
    IWTimerRefresh.onTimer([this] { IWTimerRefresh.setEnabled(false); });
}

void TIWTabletUsers::bindEvents()
{
    auto handle = [this](void (UsersController::*handler)()) {
        return [this, handler] { Contained([&] { (users_.*handler)(); }); };
    };
    // The paging buttons only page: the fields stand beside the list.
    LeftButton.onClick(handle(&UsersController::PreviousPage));
    RightButton.onClick(handle(&UsersController::NextPage));
    TIWSaveDelButton.onClick(handle(&UsersController::Action));
    TIWCancelButton.onClick(handle(&UsersController::Cancel));
    TIWAdvImageUp.onClick([this] { Contained([this] { users_.Scroll(false); }); });
    TIWAdvImageDown.onClick([this] { Contained([this] { users_.Scroll(true); }); });
    TIWIPhoneMenu1.onItemClick([this](int item) { Contained([&] { users_.MenuClick(item); }); });
    TIWIPhoneList1.onItemClick([this](int item) { Contained([&] { users_.ItemClick(item); }); });
    TIWAdvMessageDialog1.onAsyncButtonClick([this](const webforms::DialogButtonClick& c) {
        if (c.buttonIndex == 100)
            users_.NoticeButton();
    });
}

void TIWTabletUsers::IWAppFormCreate()
{
    if (!core::StartPageCreate(6))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    Contained([&] {
        ApplyCaptions(s, {{IWLabelHeader, 1, QStringLiteral("Users administration")},
                          {LeftButton, 2, QStringLiteral("Previous")},
                          {RightButton, 3, QStringLiteral("Next")}});
    });
    Contained([this] { users_.Create(); });
    // The scroll pictures come from the phones' folder; the notice closes with its one button.
    TIWAdvImageUp.setPicture(QStringLiteral("/Files/Phone/icon_up.png"));
    TIWAdvImageDown.setPicture(QStringLiteral("/Files/Phone/icon_down.png"));
    TIWAdvMessageDialog1.setButtons({QString::fromUtf8("Închide")});
}

void TIWTabletUsers::IWAppFormRender()
{
    SetSlotTitle(*this, 1, QStringLiteral("Users administration"));
    users_.Render();
}

}  // namespace vandrel::pages::tablet
