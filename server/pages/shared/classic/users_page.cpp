#include "users_page.h"

#include "shared/frames/classic_frame.h"
#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

#include "webforms/form.h"

namespace vandrel::pages {

namespace {

std::array<std::unique_ptr<webforms::Label>, 8> fieldLabels(webforms::Container& parent, int first)
{
    std::array<std::unique_ptr<webforms::Label>, 8> out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = std::make_unique<webforms::Label>(parent, QStringLiteral("IWLabel%1").arg(first + int(i)));
    return out;
}

}  // namespace

ClassicUsersPage::ClassicUsersPage(const FamilyPolicy& family, webforms::Form& form, ClassicUsersLayout layout)
    : IWRegion1(form, QStringLiteral("IWRegion1")),
      TIWIPhoneHeader1(layout.split ? static_cast<webforms::Container&>(form) : IWRegion1,
                       QStringLiteral("TIWIPhoneHeader1")),
      IWRegionHeader(layout.split ? static_cast<webforms::Container&>(form) : IWRegion1,
                     QStringLiteral("IWRegionHeader")),
      IWLabelHeader(IWRegionHeader, QStringLiteral("IWLabelHeader")),
      LeftButton(layout.split ? static_cast<webforms::Container&>(form) : IWRegion1, QStringLiteral("LeftButton"),
                 QString::fromUtf8("Înapoi")),
      RightButton(layout.split ? static_cast<webforms::Container&>(form) : IWRegion1, QStringLiteral("RightButton"),
                  QString::fromUtf8("Înainte")),
      IWRegion2(IWRegion1, QStringLiteral("IWRegion2")),
      TIWIPhoneList1(IWRegion2, QStringLiteral("TIWIPhoneList1")),
      IWRegionEditDel(IWRegion2, QStringLiteral("IWRegionEditDel")),
      IWLabelInfo(IWRegionEditDel, QStringLiteral("IWLabelInfo")),
      IWLabelInfoEx(IWRegionEditDel, QStringLiteral("IWLabelInfoEx")),
      TIWSaveDelButton(IWRegionEditDel, QStringLiteral("TIWSaveDelButton"), QString::fromUtf8("Adaugă")),
      TIWCancelButton(IWRegionEditDel, QStringLiteral("TIWCancelButton"), QString::fromUtf8("Închide")),
      IWRegion3(IWRegion1, QStringLiteral("IWRegion3")),
      TIWAdvImageUp(layout.split ? IWRegion3 : IWRegion2, QStringLiteral("TIWAdvImageUp")),
      TIWAdvImageDown(layout.split ? IWRegion3 : IWRegion2, QStringLiteral("TIWAdvImageDown")),
      fieldLabels(pages::fieldLabels(IWRegion3, layout.firstFieldLabel)),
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
      TIWIPhoneMenu1(layout.split ? static_cast<webforms::Container&>(form) : IWRegion1,
                     QStringLiteral("TIWIPhoneMenu1")),
      noticeDialog(layout.noticeDialog
                       ? std::make_unique<webforms::MessageDialog>(form, QStringLiteral("TIWAdvMessageDialog1"))
                       : nullptr),
      fixedPagingCaptions_(layout.fixedPagingCaptions),
      view_([&]() -> std::unique_ptr<ClassicUsersView> {
          const ClassicUsersControls c{IWLabelHeader, LeftButton,      RightButton, IWRegion2,    TIWIPhoneList1,
                                       TIWAdvImageUp, TIWAdvImageDown, IWRegionEditDel, IWRegion3, TIWIPhoneMenu1};
          if (layout.split)
              return std::make_unique<ClassicSplitUsersView>(family, c);
          return std::make_unique<ClassicUsersView>(family, c);
      }()),
      users_(family,
             UsersControls{IWLabelInfo, IWLabelInfoEx, TIWSaveDelButton, TIWCancelButton, edits(),
                           {fieldLabels[0].get(), fieldLabels[1].get(), fieldLabels[2].get(), fieldLabels[3].get(),
                            fieldLabels[4].get(), fieldLabels[5].get(), fieldLabels[6].get(), fieldLabels[7].get()},
                           boxes(), noticeDialog.get(), &IWRegion3},
             *view_)
{
    PlaceHeaderLabel(IWRegionHeader, IWLabelHeader, 0, 0);
    for (webforms::Image* arrow : {&TIWAdvImageUp, &TIWAdvImageDown})
        arrow->setZIndex(1);

    // The strip of an operation: what it does to whom, confirm and cancel.
    IWRegionEditDel.setColor(kPhoneBackground);
    IWRegionEditDel.setVisible(false);
    IWLabelInfo.setBounds(10, 10, 290, 20);
    IWLabelInfo.font().bold = true;
    // Two lines: whose row, and what a delete takes with him.
    IWLabelInfoEx.setBounds(10, 40, 290, 40);
    IWLabelInfoEx.setCssClass(QStringLiteral("vd-line"));
    TIWSaveDelButton.setBounds(23, 96, 103, 25);
    TIWCancelButton.setBounds(175, 96, 102, 25);

    TIWIPhoneMenu1.setHorizontal(true);
    bindEvents(layout.split);
}

void ClassicUsersPage::LayOutUserFields(int left, int top, int editWidth, int editHeight, int fieldStep, int boxStep)
{
    const std::array<webforms::Edit*, 8> fields = edits();
    const std::array<webforms::CheckBox*, 9> checks = boxes();
    int y = top;
    auto field = [&](size_t i) {
        fields[i]->setBounds(left, y, editWidth, editHeight);
        webforms::Label& l = *fieldLabels[i];
        l.setBounds(left + editWidth + 8, y + (editHeight - 16) / 2 + 1, 200, 16);
        l.font().bold = true;
        l.font().sizePt = 8;
        l.setCssClass(QStringLiteral("vd-line"));
        y += fieldStep;
    };
    auto box = [&](size_t i) {
        checks[i]->setBounds(left, y, 300, 22);
        y += boxStep;
    };
    for (size_t i = 0; i < 6; ++i)
        field(i);
    for (size_t i = 0; i < 7; ++i)
        box(i);
    field(6);
    field(7);
    box(7);
    box(8);
}

void ClassicUsersPage::LayOutPhone(webforms::Form& form)
{
    constexpr int kTop = 8;
    constexpr int kWidth = kClassicContentWidth;
    constexpr int kHeight = kPhoneHeight - kTop;
    constexpr int kSideTop = 39;
    constexpr int kSideHeight = 642;
    constexpr int kMenuHeight = 48;

    form.setTitle(QStringLiteral("Users administration"));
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

void ClassicUsersPage::LayOutWide()
{
    constexpr int kWidth = kWideWidth;
    constexpr int kListWidth = 320;
    constexpr int kRegionHeight = 683;
    constexpr int kMenuHeight = 48;
    LayOutListHeader(TIWIPhoneHeader1, LeftButton, RightButton, kWidth);
    PlaceHeaderLabel(IWRegionHeader, IWLabelHeader, 150, kWidth - 300);

    IWRegion1.setBounds(0, kListHeaderHeight + 4, kWidth, kRegionHeight);
    IWRegion2.setBounds(0, 0, kListWidth, kRegionHeight);
    TIWIPhoneList1.setBounds(10, 0, kListWidth - 10, kRegionHeight - 140);
    IWRegionEditDel.setBounds(10, kRegionHeight - 132, kListWidth - 10, 132);

    IWRegion3.setBounds(kListWidth, 0, kWidth - kListWidth, kRegionHeight);
    TIWAdvImageUp.setBounds(4, 4, 24, 32);
    TIWAdvImageDown.setBounds(4, 44, 24, 32);
    LayOutUserFields(40, 10, 180, 24, 32, 28);

    TIWIPhoneMenu1.setBounds(0, IWRegion1.top() + kRegionHeight, kWidth - 3, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 8;
}

void ClassicUsersPage::bindEvents(bool split)
{
    auto handle = [this](void (UsersController::*handler)()) {
        return [this, handler] { Contained([&] { (users_.*handler)(); }); };
    };
    // Beside the list the fields need no way back: the buttons only page.
    LeftButton.onClick(handle(split ? &UsersController::PreviousPage : &UsersController::LeftButtonClick));
    RightButton.onClick(handle(split ? &UsersController::NextPage : &UsersController::RightButtonClick));
    TIWSaveDelButton.onClick(handle(&UsersController::Action));
    TIWCancelButton.onClick(handle(&UsersController::Cancel));
    TIWAdvImageUp.onClick([this] { Contained([this] { users_.Scroll(false); }); });
    TIWAdvImageDown.onClick([this] { Contained([this] { users_.Scroll(true); }); });
    TIWIPhoneMenu1.onItemClick([this](int item) { Contained([&] { users_.MenuClick(item); }); });
    TIWIPhoneList1.onItemClick([this](int item) { Contained([&] { users_.ItemClick(item); }); });
    // The dialog's one button closes it.
    if (noticeDialog) {
        noticeDialog->onAsyncButtonClick([this](const webforms::DialogButtonClick& c) {
            if (c.buttonIndex == 100)
                users_.NoticeButton();
        });
    }
}

void ClassicUsersPage::CreateUsers()
{
    if (!core::StartPageCreate(6))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    Contained([&] {
        ApplyCaptions(s, {{IWLabelHeader, 1, QStringLiteral("Users administration")}});
        if (!fixedPagingCaptions_)
            ApplyCaptions(s, {{LeftButton, 2, QStringLiteral("Previous")}, {RightButton, 3, QStringLiteral("Next")}});
    });
    Contained([this] { users_.Create(); });
    if (fixedPagingCaptions_) {
        LeftButton.setCaption(QString::fromUtf8("Înapoi"));
        RightButton.setCaption(QString::fromUtf8("Înainte"));
    }
}

void ClassicUsersPage::RenderUsers(webforms::Form& form)
{
    SetSlotTitle(form, 1, QStringLiteral("Users administration"));
    users_.Render();
}

UsersNoticeRegion::UsersNoticeRegion(webforms::Container& parent, int width, UsersController& users)
    : TextNoticeRegion(parent, width,
                       {QStringLiteral("IWRegionCTI"), QStringLiteral("IWLabelTel"), QStringLiteral("IWButtonTel2")}),
      users_(users)
{
    IWButtonErr.onAsyncClick([this] {
        Hide();
        users_.NoticeButton();
    });
}

void UsersNoticeRegion::Render()
{
    if (!users_.NoticePending())
        return;
    // Its close button speaks the page's language like the strip's.
    IWButtonErr.setCaption(UsersText(25));
    Show(UsersText(29), UsersText(30), UsersText(31));
}

}  // namespace vandrel::pages
