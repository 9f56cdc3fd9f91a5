#include "agenda_page.h"

#include "shared/classic/agenda_events.h"
#include "shared/frames/classic_frame.h"
#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages {

namespace {

constexpr int kWidth = kClassicContentWidth;
constexpr int kMenuHeight = 48;

void boxTitle(webforms::Label& l)
{
    l.setBounds(5, 8, 290, 20);
    l.font().bold = true;
}

// The two buttons at the foot of a box.
void boxButtons(webforms::Button& left, webforms::Button& right, int top)
{
    left.setBounds(5, top, 140, 30);
    right.setBounds(155, top, 140, 30);
}

}  // namespace

ClassicAgendaPage::ClassicAgendaPage(const FamilyPolicy& family, webforms::Form& form,
                                     webforms::MessageDialog* noticeDialog)
    : IWRegionSplit(form, QStringLiteral("IWRegionSplit")),
      TIWIPhoneHeader1(IWRegionSplit, QStringLiteral("TIWIPhoneHeader1")),
      LeftButton(IWRegionSplit, QStringLiteral("LeftButton")),
      RightButton(IWRegionSplit, QStringLiteral("RightButton")),
      IWRegionLeft(IWRegionSplit, QStringLiteral("IWRegionLeft")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      TIWAdvImageUp(IWRegionLeft, QStringLiteral("TIWAdvImageUp")),
      TIWAdvImageDown(IWRegionLeft, QStringLiteral("TIWAdvImageDown")),
      IWRegionAddEdit(IWRegionLeft, QStringLiteral("IWRegionAddEdit")),
      IWRegionFilter(IWRegionAddEdit, QStringLiteral("IWRegionFilter")),
      IWLabelInfoCauta(IWRegionFilter, QStringLiteral("IWLabelInfoCauta")),
      IWLabelName(IWRegionFilter, QStringLiteral("IWLabelName")),
      IWFilterName(IWRegionFilter, QStringLiteral("IWFilterName")),
      IWLabelCompany(IWRegionFilter, QStringLiteral("IWLabelCompany")),
      IWFilterCompany(IWRegionFilter, QStringLiteral("IWFilterCompany")),
      IWLabelPhone(IWRegionFilter, QStringLiteral("IWLabelPhone")),
      IWFilterPhone(IWRegionFilter, QStringLiteral("IWFilterPhone")),
      TIWFilterButton(IWRegionFilter, QStringLiteral("TIWFilterButton")),
      TIWCancelButton3(IWRegionFilter, QStringLiteral("TIWCancelButton3")),
      IWRegionAdauga(IWRegionAddEdit, QStringLiteral("IWRegionAdauga")),
      IWLabelInfoAdd(IWRegionAdauga, QStringLiteral("IWLabelInfoAdd")),
      IWCheckBox1(IWRegionAdauga, QStringLiteral("IWCheckBox1")),
      IWCheckBox2(IWRegionAdauga, QStringLiteral("IWCheckBox2")),
      IWCheckBox3(IWRegionAdauga, QStringLiteral("IWCheckBox3")),
      TIWAddButton(IWRegionAdauga, QStringLiteral("TIWAddButton")),
      TIWCancelButton2(IWRegionAdauga, QStringLiteral("TIWCancelButton2")),
      IWRegionEditDel(IWRegionAddEdit, QStringLiteral("IWRegionEditDel")),
      IWLabelInfo(IWRegionEditDel, QStringLiteral("IWLabelInfo")),
      IWLabelInfoEx(IWRegionEditDel, QStringLiteral("IWLabelInfoEx")),
      TIWSaveDelButton(IWRegionEditDel, QStringLiteral("TIWSaveDelButton")),
      TIWCancelButton1(IWRegionEditDel, QStringLiteral("TIWCancelButton1")),
      IWRegionRight(IWRegionSplit, QStringLiteral("IWRegionRight")),
      TIWIPhoneMenu1(IWRegionSplit, QStringLiteral("TIWIPhoneMenu1")),
      IWTimerRefresh(form, QStringLiteral("IWTimerRefresh")),
      details_(fields, IWRegionRight),
      view_(family, ClassicAgendaControlsOf(*this, IWRegionSplit), details_, {kListViewHeight, kFieldsViewHeight}),
      agenda_(family, AgendaControlsOf(*this, IWLabelInfoCauta, noticeDialog), view_, details_)
{
    layOut();
    bindEvents();
}

void ClassicAgendaPage::layOut()
{
    constexpr int sideHeight = kFieldsViewHeight - kListHeaderHeight;
    IWRegionSplit.setBounds(kClassicContentLeft, 0, kWidth, kListViewHeight);
    LayOutListHeader(TIWIPhoneHeader1, LeftButton, RightButton, kWidth);

    // The list side: the list with the scroll arrows over its right edge,
    // the boxes in its place while one is open.
    IWRegionLeft.setBounds(0, kListHeaderHeight, kWidth, sideHeight);
    TIWIPhoneList1.setBounds(0, 0, 300, 1132);
    TIWAdvImageUp.setBounds(277, 3, 24, 32);
    TIWAdvImageDown.setBounds(277, 43, 24, 32);
    for (webforms::Image* arrow : {&TIWAdvImageUp, &TIWAdvImageDown})
        arrow->setZIndex(1);
    IWRegionAddEdit.setBounds(0, 0, kWidth, 260);
    IWRegionAddEdit.setVisible(false);
    for (webforms::Region* box : {&IWRegionFilter, &IWRegionAdauga, &IWRegionEditDel}) {
        box->setVisible(false);
        box->setColor(kPhoneBackground);
    }

    IWRegionFilter.setBounds(10, 0, 300, 232);
    boxTitle(IWLabelInfoCauta);
    const std::pair<webforms::Label*, webforms::Edit*> filters[] = {
        {&IWLabelName, &IWFilterName}, {&IWLabelCompany, &IWFilterCompany}, {&IWLabelPhone, &IWFilterPhone}};
    for (int i = 0; i < 3; ++i) {
        filters[i].first->setBounds(5, 36 + i * 50, 290, 16);
        filters[i].second->setBounds(5, 52 + i * 50, 290, 24);
    }
    boxButtons(TIWFilterButton, TIWCancelButton3, 190);

    IWRegionAdauga.setBounds(10, 0, 300, 168);
    boxTitle(IWLabelInfoAdd);
    webforms::CheckBox* books[] = {&IWCheckBox1, &IWCheckBox2, &IWCheckBox3};
    for (int i = 0; i < 3; ++i)
        books[i]->setBounds(5, 36 + i * 28, 290, 22);
    boxButtons(TIWAddButton, TIWCancelButton2, 126);

    IWRegionEditDel.setBounds(10, 0, 300, 106);
    boxTitle(IWLabelInfo);
    IWLabelInfoEx.setBounds(5, 32, 290, 20);
    IWLabelInfoEx.setCssClass(QStringLiteral("vd-line"));
    boxButtons(TIWSaveDelButton, TIWCancelButton1, 64);

    // The fields side; the family places the fields.
    IWRegionRight.setBounds(0, kListHeaderHeight, kWidth, sideHeight);
    IWRegionRight.setVisible(false);

    TIWIPhoneMenu1.setBounds(0, kFieldsViewHeight, kWidth, kMenuHeight);
    TIWIPhoneMenu1.setHorizontal(true);
    TIWIPhoneMenu1.font().sizePt = 7;

    SetUpRefreshTimer(IWTimerRefresh);
}

void ClassicAgendaPage::bindEvents()
{
    BindClassicAgendaEvents(*this, agenda_, view_, [this] {
        if (beforeListClick_)
            beforeListClick_();
    });
}

void ClassicAgendaPage::CreateAgenda(const std::function<void()>& afterTexts)
{
    if (!core::StartPageCreate(9))
        return;
    CreateClassicAgenda(*this, agenda_, afterTexts);
}

}  // namespace vandrel::pages
