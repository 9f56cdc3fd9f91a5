#include "smartphone_agenda.h"

#include "smartphone_family.h"
#include "shared/classic_agenda_events.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::smartphone {

namespace {

constexpr int kWidth = kClassicContentWidth;
constexpr int kListViewHeight = 1300;
constexpr int kFieldsViewHeight = 1252;
constexpr int kMenuHeight = 48;
constexpr int kSideHeight = kFieldsViewHeight - kListHeaderHeight;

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

TIWSmartPhoneAgenda::TIWSmartPhoneAgenda(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWSmartPhoneAgenda"), kClassicWidth, kListViewHeight,
                  ContactDetails::FocusStyle()),
      IWRegionSplit(*this, QStringLiteral("IWRegionSplit")),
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
      TIWAdvMessageDialog2(*this, QStringLiteral("TIWAdvMessageDialog2")),
      IWTimerRefresh(*this, QStringLiteral("IWTimerRefresh")),
      details_(fields, IWRegionRight),
      actions_(IWRegionRight, *this, details_, Family(), AgendaContactSource(details_), PanelSettings()),
      view_(Family(), ClassicAgendaControlsOf(*this, IWRegionSplit), details_, {kListViewHeight, kFieldsViewHeight}),
      agenda_(Family(), AgendaControlsOf(*this, IWLabelInfoCauta), view_, details_)
{
    setTitle(QStringLiteral("Personal Agenda"));
    details_.setActions(&actions_);
    layOut();
    bindEvents();
}

void TIWSmartPhoneAgenda::layOut()
{
    IWRegionSplit.setBounds(kClassicContentLeft, 0, kWidth, kListViewHeight);
    LayOutListHeader(TIWIPhoneHeader1, LeftButton, RightButton, kWidth);
    TIWIPhoneHeader1.setCaption(QStringLiteral("Agenda personala"));

    // The list side: the list with the scroll pictures over its right edge,
    // the boxes in its place while one is open.
    IWRegionLeft.setBounds(0, kListHeaderHeight, kWidth, kSideHeight);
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

    // The fields side: a caption over each field, the action pictures beside.
    IWRegionRight.setBounds(0, kListHeaderHeight, kWidth, kSideHeight);
    IWRegionRight.setVisible(false);
    LayOutFields(fields);

    TIWIPhoneMenu1.setBounds(0, kFieldsViewHeight, kWidth, kMenuHeight);
    TIWIPhoneMenu1.setHorizontal(true);
    TIWIPhoneMenu1.font().sizePt = 7;

    SetUpRefreshTimer(IWTimerRefresh);
}

void TIWSmartPhoneAgenda::bindEvents()
{
    BindClassicAgendaEvents(*this, agenda_, view_);
}

void TIWSmartPhoneAgenda::IWAppFormCreate()
{
    if (core::StartPageCreate(9))
        CreateClassicAgenda(*this, agenda_, actions_);
}

void TIWSmartPhoneAgenda::IWAppFormRender()
{
    agenda_.Render(*this);
}

}  // namespace vandrel::pages::smartphone
