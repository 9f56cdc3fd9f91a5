#include "users_page.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"

namespace vandrel::pages {

namespace {

constexpr int kMenuHeight = 48;
constexpr int kBodyHeight = PadStyleForm::kHeight - PadStyleForm::kHeaderHeight - kMenuHeight;
constexpr int kColumn = SplitUsersView::kListWidth;

}  // namespace

PadUsersPage::PadUsersPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                           const PadUsersLayout& layout)
    : PadStyleForm(session, className, family, false),
      UserFieldsPanel(*this, QStringLiteral("IWRegionRight")),
      IWRegionLeft(*this, QStringLiteral("IWRegionLeft")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      IWRegionEditDel(IWRegionLeft, QStringLiteral("IWRegionEditDel")),
      IWLabelInfo(IWRegionEditDel, QStringLiteral("IWLabelInfo")),
      IWLabelInfoEx(IWRegionEditDel, QStringLiteral("IWLabelInfoEx")),
      TIWSaveDelButton(IWRegionEditDel, QStringLiteral("TIWSaveDelButton")),
      TIWCancelButton2(IWRegionEditDel, QStringLiteral("TIWCancelButton2")),
      IWRegionBar(*this, QStringLiteral("IWRegionBar")),
      TIWIPhoneMenu1(*this, QStringLiteral("TIWIPhoneMenu1")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      view_(family, SplitUsersControls{TIWIPhoneHeader1, IWRegionLeft, TIWIPhoneList1, IWRegionEditDel, TIWIPhoneMenu1}),
      users_(family,
             UsersControls{IWLabelInfo, IWLabelInfoEx, TIWSaveDelButton, TIWCancelButton2, edits(), captions(), boxes(),
                           &TIWAdvMessageDialog1, &fieldsRegion},
             view_)
{
    setTitle(QStringLiteral("Users administration"));
    layOut(layout);
    bindEvents();
}

void PadUsersPage::layOut(const PadUsersLayout& layout)
{
    IWRegionLeft.setBounds(0, kHeaderHeight, kColumn, kBodyHeight);
    StylePhoneList(TIWIPhoneList1, layout.listItemHeight);
    TIWIPhoneList1.setAlign(webforms::Align::Client);

    // The strip of a prepared operation, at the bottom of the list column.
    IWRegionEditDel.setBounds(0, kBodyHeight - 120, kColumn, 120);
    IWRegionEditDel.setAlign(webforms::Align::Bottom);
    IWRegionEditDel.setColor(kPhoneBackground);
    IWRegionEditDel.setVisible(false);
    IWLabelInfo.setBounds(10, 8, kColumn - 20, 20);
    IWLabelInfo.font().bold = true;
    IWLabelInfo.font().sizePt = 12;
    // Two lines: whose row, and what a delete takes with him.
    IWLabelInfoEx.setBounds(10, 32, kColumn - 20, 34);
    IWLabelInfoEx.font().sizePt = 10;
    IWLabelInfoEx.setCssClass(QStringLiteral("vd-line"));
    TIWSaveDelButton.setBounds(10, 70, 145, 36);
    TIWCancelButton2.setBounds(165, 70, 145, 36);

    IWRegionBar.setBounds(kColumn, kHeaderHeight, SplitUsersView::kFieldsLeft - kColumn, kBodyHeight);
    IWRegionBar.setColor(webforms::Color::rgb(0xC0C0C0));

    IWRegionRight.setBounds(SplitUsersView::kFieldsLeft, kHeaderHeight, kWidth - SplitUsersView::kFieldsLeft,
                            kBodyHeight);
    IWRegionRight.setColor(kPhoneBackground);
    LayOutUserFields(20, 12, 400);

    TIWIPhoneMenu1.setBounds(0, kHeight - kMenuHeight, kWidth, kMenuHeight);
}

void PadUsersPage::bindEvents()
{
    TIWIPhoneHeader1.onLeftButtonClick([this] { Contained([this] { users_.PreviousPage(); }); });
    TIWIPhoneHeader1.onRightButtonClick([this] { Contained([this] { users_.NextPage(); }); });
    TIWIPhoneMenu1.onItemClick([this](int item) { Contained([&] { users_.MenuClick(item); }); });
    TIWIPhoneList1.onAsyncItemClick([this](int index) { Contained([&] { users_.ItemClick(index); }); });
    TIWSaveDelButton.onClick([this] { Contained([this] { users_.Action(); }); });
    TIWCancelButton2.onClick([this] { Contained([this] { users_.Cancel(); }); });
    TIWAdvMessageDialog1.onAsyncButtonClick([this](const webforms::DialogButtonClick&) { users_.NoticeButton(); });
}

void PadUsersPage::IWAppFormCreate()
{
    if (!core::StartPageCreate(6))
        return;
    Contained([this] { users_.Create(); });
    ShowDeviceName();
}

void PadUsersPage::IWAppFormRender()
{
    SetSlotTitle(*this, 1, QStringLiteral("Users administration"));
    users_.Render();
}

}  // namespace vandrel::pages
