#include "agenda_page.h"

#include "shared/logic/contained.h"

#include "server_controller.h"

namespace vandrel::pages {

namespace {

constexpr int kMenuHeight = 48;
constexpr int kSplitHeight = PadStyleForm::kHeight - PadStyleForm::kHeaderHeight - kMenuHeight;
constexpr int kColumn = SplitAgendaView::kListWidth;

ActionPanelSettings panelSettings(const PadAgendaLayout& layout)
{
    ActionPanelSettings s;
    s.layout = layout.fields;
    return s;
}

void boxTitle(webforms::Label& l, int height)
{
    l.setBounds(10, 8, kColumn - 20, height);
    l.font().bold = true;
}

// The two buttons side by side in a box.
void boxButtons(webforms::Button& left, webforms::Button& right, int top)
{
    left.setBounds(10, top, 135, 36);
    right.setBounds(155, top, 135, 36);
}

}  // namespace

PadAgendaPage::PadAgendaPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                             const PadAgendaLayout& layout)
    : PadStyleForm(session, className, family, false, PhoneStyleHeader() + ContactDetails::FocusStyle()),
      TIWIPhoneRegionSplit(*this, QStringLiteral("TIWIPhoneRegionSplit")),
      sidePanel_(layout.sidePanel
                     ? std::make_unique<webforms::ScrollRegion>(IWRegionLeft, QStringLiteral("TIWIPhoneScrollRegion2"))
                     : nullptr),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      IWRegionFilter(boxParent(), QStringLiteral("IWRegionFilter")),
      IWLabelName(IWRegionFilter, QStringLiteral("IWLabelName")),
      IWFilterName(IWRegionFilter, QStringLiteral("IWFilterName")),
      IWLabelCompany(IWRegionFilter, QStringLiteral("IWLabelCompany")),
      IWFilterCompany(IWRegionFilter, QStringLiteral("IWFilterCompany")),
      IWLabelPhone(IWRegionFilter, QStringLiteral("IWLabelPhone")),
      IWFilterPhone(IWRegionFilter, QStringLiteral("IWFilterPhone")),
      TIWFilterButton(IWRegionFilter, QStringLiteral("TIWFilterButton")),
      TIWCancelButton3(IWRegionFilter, QStringLiteral("TIWCancelButton3")),
      IWRegionAdauga(boxParent(), QStringLiteral("IWRegionAdauga")),
      IWLabelInfoAdd(IWRegionAdauga, QStringLiteral("IWLabelInfoAdd")),
      IWCheckBox1(IWRegionAdauga, QStringLiteral("IWCheckBox1")),
      IWCheckBox2(IWRegionAdauga, QStringLiteral("IWCheckBox2")),
      IWCheckBox3(IWRegionAdauga, QStringLiteral("IWCheckBox3")),
      TIWAddButton(IWRegionAdauga, QStringLiteral("TIWAddButton")),
      TIWcancelButton2(IWRegionAdauga, QStringLiteral("TIWcancelButton2")),
      TIWNewButton(IWRegionAdauga, QStringLiteral("TIWNewButton")),
      IWRegionEditDel(boxParent(), QStringLiteral("IWRegionEditDel")),
      IWLabelInfo(IWRegionEditDel, QStringLiteral("IWLabelInfo")),
      TIWSaveDelButton(IWRegionEditDel, QStringLiteral("TIWSaveDelButton")),
      TIWCancelButton1(IWRegionEditDel, QStringLiteral("TIWCancelButton1")),
      IWLabelInfoEx(IWRegionEditDel, QStringLiteral("IWLabelInfoEx")),
      IWLabelInfoCauta(layout.sidePanel
                           ? std::make_unique<webforms::Label>(IWRegionFilter, QStringLiteral("IWLabelInfoCauta"))
                           : nullptr),
      TIWIPhoneScrollRegion1(IWRegionRight, QStringLiteral("TIWIPhoneScrollRegion1")),
      TIWIPhoneMenu1(*this, QStringLiteral("TIWIPhoneMenu1")),
      TIWAdvMessageDialog2(*this, QStringLiteral("TIWAdvMessageDialog2")),
      details_(fields, TIWIPhoneScrollRegion1),
      actions_(TIWIPhoneScrollRegion1, *this, details_, family,
               [this] {
                   const RememberedContact& r = details_.remembered();
                   return std::optional(AgendaHistoryContact(r.idx_record, r.nsx_customer, r.csx_customer));
               },
               panelSettings(layout)),
      view_(family,
            SplitAgendaControls{TIWIPhoneHeader1, TIWIPhoneRegionSplit, TIWIPhoneList1, IWRegionFilter,
                                IWRegionAdauga, IWRegionEditDel, TIWIPhoneMenu1, sidePanel_.get()},
            details_),
      agenda_(family,
              AgendaControls{IWFilterName,
                             IWFilterCompany,
                             IWFilterPhone,
                             IWLabelInfoAdd,
                             {&IWCheckBox1, &IWCheckBox2, &IWCheckBox3},
                             IWLabelInfo,
                             &IWLabelInfoEx,
                             TIWSaveDelButton,
                             &TIWAdvMessageDialog2,
                             IWLabelInfoCauta.get(),
                             {&IWLabelName, &IWLabelCompany, &IWLabelPhone},
                             TIWFilterButton,
                             TIWAddButton,
                             {&TIWCancelButton1, &TIWcancelButton2, &TIWCancelButton3},
                             &TIWNewButton},
              view_, details_)
{
    setTitle(QStringLiteral("Personal Agenda"));
    details_.setActions(&actions_);
    layOut(layout);
    bindEvents();
}

webforms::Container& PadAgendaPage::boxParent()
{
    if (sidePanel_)
        return *sidePanel_;
    return IWRegionLeft;
}

void PadAgendaPage::layOut(const PadAgendaLayout& layout)
{
    TIWIPhoneHeader1.setCaption(QStringLiteral("Agenda personala"));
    TIWIPhoneRegionSplit.setBounds(0, kHeaderHeight, kWidth, kSplitHeight);
    TIWIPhoneMenu1.setBounds(0, kHeight - kMenuHeight, kWidth, kMenuHeight);

    // The list column: the list, and a box at a time below it or in the
    // side panel in its place.
    StylePhoneList(TIWIPhoneList1, layout.listItemHeight);
    if (sidePanel_) {
        sidePanel_->setAlign(webforms::Align::Client);
        sidePanel_->setVisible(false);
    }
    for (webforms::Region* box : {&IWRegionFilter, &IWRegionAdauga, &IWRegionEditDel}) {
        box->setVisible(false);
        box->setColor(kPhoneBackground);
        box->setCssClass(QStringLiteral("vd-box"));
    }
    const int filterTop = IWLabelInfoCauta ? 30 : 0;
    if (IWLabelInfoCauta)
        boxTitle(*IWLabelInfoCauta, 20);
    IWRegionFilter.setHeight(248 + filterTop);
    const std::pair<webforms::Label*, webforms::Edit*> filters[] = {
        {&IWLabelName, &IWFilterName}, {&IWLabelCompany, &IWFilterCompany}, {&IWLabelPhone, &IWFilterPhone}};
    for (int i = 0; i < 3; ++i) {
        filters[i].first->setBounds(10, filterTop + 10 + i * 62, kColumn - 20, 18);
        filters[i].first->font().bold = true;
        filters[i].second->setBounds(10, filterTop + 28 + i * 62, kColumn - 20, 32);
    }
    boxButtons(TIWFilterButton, TIWCancelButton3, filterTop + 200);

    IWRegionAdauga.setHeight(224);
    boxTitle(IWLabelInfoAdd, 20);
    webforms::CheckBox* books[] = {&IWCheckBox1, &IWCheckBox2, &IWCheckBox3};
    for (int i = 0; i < 3; ++i)
        books[i]->setBounds(10, 36 + i * 28, kColumn - 20, 24);
    boxButtons(TIWAddButton, TIWcancelButton2, 128);
    TIWNewButton.setBounds(10, 176, 135, 36);
    TIWNewButton.setVisible(false);

    // The contact the box's button acts on, named under its title.
    IWRegionEditDel.setHeight(136);
    boxTitle(IWLabelInfo, 40);
    IWLabelInfoEx.setBounds(10, 50, kColumn - 20, 20);
    IWLabelInfoEx.setCssClass(QStringLiteral("vd-line"));
    boxButtons(TIWSaveDelButton, TIWCancelButton1, 84);

    // The fields side.
    TIWIPhoneScrollRegion1.setAlign(webforms::Align::Client);
    fields.LayOut(12);
}

void PadAgendaPage::bindEvents()
{
    // Only the menu and the save/delete button may raise a notice or leave
    // the page; the rest changes the page's own controls.
    auto handle = [this](void (AgendaController::*handler)()) {
        return [this, handler] { Contained([&] { (agenda_.*handler)(); }); };
    };
    TIWIPhoneHeader1.onAsyncLeftButtonClick(handle(&AgendaController::PreviousWindow));
    TIWIPhoneHeader1.onAsyncRightButtonClick(handle(&AgendaController::NextWindow));
    TIWIPhoneMenu1.onItemClick([this](int item) { Contained([&] { agenda_.MenuClick(item); }); });
    TIWIPhoneList1.onAsyncItemClick([this](int index) { Contained([&] { agenda_.ItemClick(index); }); });
    TIWFilterButton.onAsyncClick(handle(&AgendaController::ApplyQuickFilter));
    TIWCancelButton3.onAsyncClick(handle(&AgendaController::CloseFilterPanel));
    TIWAddButton.onAsyncClick(handle(&AgendaController::Add));
    TIWNewButton.onAsyncClick(handle(&AgendaController::NewContact));
    TIWcancelButton2.onAsyncClick(handle(&AgendaController::CloseAddPanel));
    TIWSaveDelButton.onClick(handle(&AgendaController::SaveOrDelete));
    TIWCancelButton1.onAsyncClick(handle(&AgendaController::CloseEditPanel));
    TIWAdvMessageDialog2.onAsyncButtonClick([this](const webforms::DialogButtonClick&) { agenda_.NoticeButton(); });
}

void PadAgendaPage::IWAppFormCreate()
{
    if (!core::StartPageCreate(9))
        return;
    Contained([this] {
        agenda_.CreateTexts();
        actions_.Create();
    });
    Contained([this] { agenda_.Create(); });
}

void PadAgendaPage::IWAppFormRender()
{
    agenda_.Render(*this);
}

}  // namespace vandrel::pages
