#include "smartphone_users.h"

#include "smartphone_family.h"
#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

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
      IWRegion1(*this, QStringLiteral("IWRegion1")),
      TIWIPhoneHeader1(IWRegion1, QStringLiteral("TIWIPhoneHeader1")),
      IWRegionHeader(IWRegion1, QStringLiteral("IWRegionHeader")),
      IWLabelHeader(IWRegionHeader, QStringLiteral("IWLabelHeader")),
      LeftButton(IWRegion1, QStringLiteral("LeftButton"), QString::fromUtf8("Înapoi")),
      RightButton(IWRegion1, QStringLiteral("RightButton"), QString::fromUtf8("Înainte")),
      IWRegion2(IWRegion1, QStringLiteral("IWRegion2")),
      TIWIPhoneList1(IWRegion2, QStringLiteral("TIWIPhoneList1")),
      TIWAdvImageUp(IWRegion2, QStringLiteral("TIWAdvImageUp")),
      TIWAdvImageDown(IWRegion2, QStringLiteral("TIWAdvImageDown")),
      IWRegionEditDel(IWRegion2, QStringLiteral("IWRegionEditDel")),
      IWLabelInfo(IWRegionEditDel, QStringLiteral("IWLabelInfo")),
      IWLabelInfoEx(IWRegionEditDel, QStringLiteral("IWLabelInfoEx")),
      TIWSaveDelButton(IWRegionEditDel, QStringLiteral("TIWSaveDelButton"), QString::fromUtf8("Adaugă")),
      TIWCancelButton(IWRegionEditDel, QStringLiteral("TIWCancelButton"), QString::fromUtf8("Închide")),
      IWRegion3(IWRegion1, QStringLiteral("IWRegion3")),
      IWLabel1(IWRegion3, QStringLiteral("IWLabel1")),
      IWLabel2(IWRegion3, QStringLiteral("IWLabel2")),
      IWLabel3(IWRegion3, QStringLiteral("IWLabel3")),
      IWLabel4(IWRegion3, QStringLiteral("IWLabel4")),
      IWLabel5(IWRegion3, QStringLiteral("IWLabel5")),
      IWLabel6(IWRegion3, QStringLiteral("IWLabel6")),
      IWLabel7(IWRegion3, QStringLiteral("IWLabel7")),
      IWLabel8(IWRegion3, QStringLiteral("IWLabel8")),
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
      TIWIPhoneMenu1(IWRegion1, QStringLiteral("TIWIPhoneMenu1")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      view_(Family(), ClassicUsersControls{IWLabelHeader, LeftButton, RightButton, IWRegion2, TIWIPhoneList1,
                                           TIWAdvImageUp, TIWAdvImageDown, IWRegionEditDel, IWRegion3,
                                           TIWIPhoneMenu1}),
      users_(Family(),
             UsersControls{IWLabelInfo, IWLabelInfoEx, TIWSaveDelButton, TIWCancelButton, edits(),
                           {&IWLabel1, &IWLabel2, &IWLabel3, &IWLabel4, &IWLabel5, &IWLabel6, &IWLabel7, &IWLabel8},
                           boxes(), &TIWAdvMessageDialog1},
             view_)
{
    setTitle(QStringLiteral("Users administration"));
    layOut();
    bindEvents();
}

void TIWSmartPhoneUsers::layOut()
{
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
    for (webforms::Image* arrow : {&TIWAdvImageUp, &TIWAdvImageDown})
        arrow->setZIndex(1);
    IWRegionEditDel.setBounds(5, 0, 310, 132);
    IWRegionEditDel.setColor(kPhoneBackground);
    IWRegionEditDel.setVisible(false);
    IWLabelInfo.setBounds(10, 10, 290, 20);
    IWLabelInfo.font().bold = true;
    IWLabelInfoEx.setBounds(10, 40, 290, 20);
    IWLabelInfoEx.setCssClass(QStringLiteral("vd-line"));
    TIWSaveDelButton.setBounds(23, 96, 103, 25);
    TIWCancelButton.setBounds(175, 96, 102, 25);

    // The fields: each edit with its caption to its right; the rights after
    // the extensions, the gateway account and the dialling rights last.
    IWRegion3.setBounds(0, kSideTop, kWidth, kSideHeight);
    IWRegion3.setVisible(false);
    const std::array<webforms::Label*, 8> labels{&IWLabel1, &IWLabel2, &IWLabel3, &IWLabel4,
                                                 &IWLabel5, &IWLabel6, &IWLabel7, &IWLabel8};
    const std::array<webforms::Edit*, 8> fields = edits();
    const std::array<webforms::CheckBox*, 9> checks = boxes();
    int y = 10;
    auto field = [&](size_t i) {
        fields[i]->setBounds(10, y, 117, 21);
        fields[i]->setMaxLength(50);
        labels[i]->setBounds(135, y + 3, 180, 16);
        labels[i]->font().bold = true;
        labels[i]->font().sizePt = 8;
        labels[i]->setCssClass(QStringLiteral("vd-line"));
        y += 27;
    };
    auto box = [&](size_t i) {
        checks[i]->setBounds(10, y, 300, 22);
        y += 26;
    };
    for (size_t i = 0; i < 6; ++i)
        field(i);
    for (size_t i = 0; i < 7; ++i)
        box(i);
    field(6);
    field(7);
    box(7);
    box(8);

    TIWIPhoneMenu1.setBounds(0, kHeight - kMenuHeight, kWidth, kMenuHeight);
    TIWIPhoneMenu1.setHorizontal(true);
    TIWIPhoneMenu1.font().sizePt = 7;
}

void TIWSmartPhoneUsers::bindEvents()
{
    auto handle = [this](void (UsersController::*handler)()) {
        return [this, handler] { Contained([&] { (users_.*handler)(); }); };
    };
    LeftButton.onClick(handle(&UsersController::LeftButtonClick));
    RightButton.onClick(handle(&UsersController::RightButtonClick));
    TIWSaveDelButton.onClick(handle(&UsersController::Action));
    TIWCancelButton.onClick(handle(&UsersController::Cancel));
    TIWAdvImageUp.onClick([this] { Contained([this] { users_.Scroll(false); }); });
    TIWAdvImageDown.onClick([this] { Contained([this] { users_.Scroll(true); }); });
    TIWIPhoneMenu1.onItemClick([this](int item) { Contained([&] { users_.MenuClick(item); }); });
    TIWIPhoneList1.onItemClick([this](int item) { Contained([&] { users_.ItemClick(item); }); });
    TIWAdvMessageDialog1.onAsyncButtonClick([this](const webforms::DialogButtonClick&) { users_.NoticeButton(); });
}

void TIWSmartPhoneUsers::IWAppFormCreate()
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
}

void TIWSmartPhoneUsers::IWAppFormRender()
{
    SetSlotTitle(*this, 1, QStringLiteral("Users administration"));
    users_.Render();
}

}  // namespace vandrel::pages::smartphone
