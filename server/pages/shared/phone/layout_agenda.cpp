#include "shared/phone/layout_pages.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages {

namespace {

void panelLabel(webforms::Label& l, bool bold)
{
    l.font().bold = bold;
    l.font().sizePt = bold ? 12 : 10;
}

}  // namespace

PhoneLayoutAgenda::PhoneLayoutAgenda(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                                     const PhoneLayout& layout)
    : PhoneRegionForm(session, className, PhoneStyleHeader() + ContactDetails::FocusStyle(), layout.regionHeight),
      IWRegionLeft(*this, QStringLiteral("IWRegionLeft")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      TIWIPhoneScrollRegion2(IWRegionLeft, QStringLiteral("TIWIPhoneScrollRegion2")),
      IWRegionFilter(TIWIPhoneScrollRegion2, QStringLiteral("IWRegionFilter")),
      IWLabelInfoCauta(IWRegionFilter, QStringLiteral("IWLabelInfoCauta")),
      IWLabelName(IWRegionFilter, QStringLiteral("IWLabelName")),
      IWFilterName(IWRegionFilter, QStringLiteral("IWFilterName")),
      IWLabelCompany(IWRegionFilter, QStringLiteral("IWLabelCompany")),
      IWFilterCompany(IWRegionFilter, QStringLiteral("IWFilterCompany")),
      IWLabelPhone(IWRegionFilter, QStringLiteral("IWLabelPhone")),
      IWFilterPhone(IWRegionFilter, QStringLiteral("IWFilterPhone")),
      TIWFilterButton(IWRegionFilter, QStringLiteral("TIWFilterButton")),
      TIWCancelButton3(IWRegionFilter, QStringLiteral("TIWCancelButton3")),
      IWRegionAdauga(TIWIPhoneScrollRegion2, QStringLiteral("IWRegionAdauga")),
      IWLabelInfoAdd(IWRegionAdauga, QStringLiteral("IWLabelInfoAdd")),
      IWCheckBox1(IWRegionAdauga, QStringLiteral("IWCheckBox1")),
      IWCheckBox2(IWRegionAdauga, QStringLiteral("IWCheckBox2")),
      IWCheckBox3(IWRegionAdauga, QStringLiteral("IWCheckBox3")),
      TIWAddButton(IWRegionAdauga, QStringLiteral("TIWAddButton")),
      TIWcancelButton2(IWRegionAdauga, QStringLiteral("TIWcancelButton2")),
      TIWButtonDetalii2(IWRegionAdauga, QStringLiteral("TIWButtonDetalii2")),
      IWRegionEditDel(TIWIPhoneScrollRegion2, QStringLiteral("IWRegionEditDel")),
      IWLabelInfo(IWRegionEditDel, QStringLiteral("IWLabelInfo")),
      IWLabelInfoEx(IWRegionEditDel, QStringLiteral("IWLabelInfoEx")),
      TIWSaveDelButton(IWRegionEditDel, QStringLiteral("TIWSaveDelButton")),
      TIWCancelButton1(IWRegionEditDel, QStringLiteral("TIWCancelButton1")),
      TIWButtonDetalii1(IWRegionEditDel, QStringLiteral("TIWButtonDetalii1")),
      IWRegionRight(*this, QStringLiteral("IWRegionRight")),
      TIWIPhoneScrollRegion1(IWRegionRight, QStringLiteral("TIWIPhoneScrollRegion1")),
      TIWIPhoneButton1(TIWIPhoneScrollRegion1, QStringLiteral("TIWIPhoneButton1")),
      TIWGradient3(TIWIPhoneScrollRegion1, QStringLiteral("TIWGradient3")),
      TIWAdvMessageDialog2(*this, QStringLiteral("TIWAdvMessageDialog2")),
      details_(fields, TIWIPhoneScrollRegion1),
      actions_(TIWIPhoneScrollRegion1, *this, details_, family,
               [this] {
                   const RememberedContact& r = details_.remembered();
                   return std::optional(AgendaHistoryContact(r.idx_record, r.nsx_customer, r.csx_customer));
               }),
      view_(family,
            PhoneAgendaControls{IWRegionLeft, IWRegionRight, TIWIPhoneList1, menuButtons(), TIWIPhoneScrollRegion2,
                                IWRegionFilter, IWRegionAdauga, IWRegionEditDel, TIWIPhoneButton1},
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
                             &IWLabelInfoCauta,
                             {&IWLabelName, &IWLabelCompany, &IWLabelPhone},
                             TIWFilterButton,
                             TIWAddButton,
                             {&TIWCancelButton1, &TIWcancelButton2, &TIWCancelButton3}},
              view_, details_)
{
    setTitle(QStringLiteral("Personal Agenda"));
    details_.setActions(&actions_);
    layOut();
    bindEvents();
}

void PhoneLayoutAgenda::layOut()
{
    // Left region: the list fills it, the menu floats over it.
    IWRegionLeft.setBounds(0, 0, kWidth, pageHeight());
    StylePhoneList(TIWIPhoneList1, 45);
    using enum MenuColumn;
    PlaceOnMenuGrid({{&TIWIButtonMenu[0], Right, 0},
                     {&TIWIButtonMenu[4], Left, 0},
                     {&TIWIButtonMenu[5], Left, 1},
                     {&TIWIButtonMenu[6], Left, 2},
                     {&TIWIButtonMenu[7], Left, 3},
                     {&TIWIButtonMenu[1], Right, 1},
                     {&TIWIButtonMenu[2], Right, 2},
                     {&TIWIButtonMenu[3], Right, 3},
                     {&TIWIButtonMenu[9], Left, kRoundMenuBottomRow},
                     {&TIWIButtonMenu[8], Right, kRoundMenuBottomRow}},
                    pageHeight());

    // The panels, in the list's place while one is open.
    TIWIPhoneScrollRegion2.setBounds(0, 0, kWidth, pageHeight());
    TIWIPhoneScrollRegion2.setVisible(false);
    TIWIPhoneScrollRegion2.setColor(kPhoneBackground);
    for (webforms::Region* panel : {&IWRegionFilter, &IWRegionAdauga, &IWRegionEditDel}) {
        panel->setVisible(false);
        panel->setColor(kPhoneBackground);
    }
    IWRegionFilter.setBounds(10, 0, 300, 249);
    IWLabelInfoCauta.setBounds(10, 8, 280, 20);
    panelLabel(IWLabelInfoCauta, true);
    const std::pair<webforms::Label*, webforms::Edit*> filters[] = {
        {&IWLabelName, &IWFilterName}, {&IWLabelCompany, &IWFilterCompany}, {&IWLabelPhone, &IWFilterPhone}};
    for (int i = 0; i < 3; ++i) {
        filters[i].first->setBounds(10, 34 + i * 54, 280, 18);
        panelLabel(*filters[i].first, false);
        filters[i].second->setBounds(10, 52 + i * 54, 280, 30);
    }
    TIWFilterButton.setBounds(10, 204, 135, 34);
    TIWCancelButton3.setBounds(155, 204, 135, 34);

    IWRegionAdauga.setBounds(10, 0, 300, 237);
    IWLabelInfoAdd.setBounds(10, 8, 280, 20);
    panelLabel(IWLabelInfoAdd, true);
    webforms::CheckBox* books[] = {&IWCheckBox1, &IWCheckBox2, &IWCheckBox3};
    for (int i = 0; i < 3; ++i)
        books[i]->setBounds(10, 38 + i * 30, 280, 24);
    TIWAddButton.setBounds(10, 140, 135, 34);
    TIWcancelButton2.setBounds(155, 140, 135, 34);
    TIWButtonDetalii2.setBounds(10, 192, 110, 30);
    TIWButtonDetalii2.setStyle(webforms::Button::Style::Back);

    IWRegionEditDel.setBounds(10, 0, 300, 179);
    IWLabelInfo.setBounds(10, 8, 280, 20);
    panelLabel(IWLabelInfo, true);
    IWLabelInfoEx.setBounds(10, 32, 280, 20);
    panelLabel(IWLabelInfoEx, false);
    IWLabelInfoEx.setCssClass(QStringLiteral("vd-line"));
    TIWSaveDelButton.setBounds(10, 80, 135, 34);
    TIWCancelButton1.setBounds(155, 80, 135, 34);
    TIWButtonDetalii1.setBounds(10, 134, 110, 30);
    TIWButtonDetalii1.setStyle(webforms::Button::Style::Back);

    // Right region: the fields, one under the other.
    IWRegionRight.setBounds(0, 0, kWidth, pageHeight());
    IWRegionRight.setVisible(false);
    TIWIPhoneScrollRegion1.setAlign(webforms::Align::Client);
    TIWIPhoneButton1.setBounds(6, 6, 110, 30);
    TIWIPhoneButton1.setStyle(webforms::Button::Style::Back);
    TIWGradient3.setBounds(0, 42, kWidth, 2);
    TIWGradient3.setColors(webforms::Color::rgb(0x6D84A2), kPhoneBackground, false);
    fields.LayOut(52);
}

void PhoneLayoutAgenda::bindEvents()
{
    TIWIButtonMenu[0].onAsyncClick([this] { Contained([this] { view_.ToggleMenu(); }); });
    const std::pair<webforms::Button*, void (AgendaController::*)()> menu[] = {
        {&TIWIButtonMenu[1], &AgendaController::SortByName},   {&TIWIButtonMenu[2], &AgendaController::SortByCompany},
        {&TIWIButtonMenu[3], &AgendaController::Close},        {&TIWIButtonMenu[4], &AgendaController::OpenAdd},
        {&TIWIButtonMenu[5], &AgendaController::OpenEdit},     {&TIWIButtonMenu[6], &AgendaController::OpenDelete},
        {&TIWIButtonMenu[7], &AgendaController::Search},       {&TIWIButtonMenu[8], &AgendaController::NextWindow},
        {&TIWIButtonMenu[9], &AgendaController::PreviousWindow}};
    for (const auto& [button, handler] : menu)
        button->onClick([this, handler = handler] { Contained([&] { (agenda_.*handler)(); }); });

    TIWCancelButton1.onClick([this] { Contained([this] { agenda_.CloseEditPanel(); }); });
    TIWcancelButton2.onClick([this] { Contained([this] { agenda_.CloseAddPanel(); }); });
    TIWCancelButton3.onClick([this] { Contained([this] { agenda_.CloseFilterPanel(); }); });
    TIWFilterButton.onClick([this] { Contained([this] { agenda_.ApplyQuickFilter(); }); });
    TIWAddButton.onClick([this] { Contained([this] { agenda_.Add(); }); });
    TIWSaveDelButton.onClick([this] { Contained([this] { agenda_.SaveOrDelete(); }); });
    TIWIPhoneButton1.onAsyncClick([this] { Contained([this] { agenda_.BackFromFields(); }); });
    TIWButtonDetalii1.onAsyncClick([this] { agenda_.ShowFields(); });
    TIWButtonDetalii2.onAsyncClick([this] { agenda_.ShowFields(); });
    TIWIPhoneList1.onAsyncItemClick([this](int index) { Contained([&] { agenda_.ItemClick(index); }); });
    TIWAdvMessageDialog2.onAsyncButtonClick([this](const webforms::DialogButtonClick&) { agenda_.NoticeButton(); });
}

void PhoneLayoutAgenda::IWAppFormCreate()
{
    if (!core::StartPageCreate(9))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    Contained([&] {
        agenda_.CreateTexts();
        ApplyCaptions(s, {{TIWButtonDetalii1, 59, {}}, {TIWButtonDetalii2, 59, {}}});
        actions_.Create();
    });
    Contained([this] { agenda_.Create(); });
}

void PhoneLayoutAgenda::IWAppFormRender()
{
    agenda_.Render(*this);
}

}  // namespace vandrel::pages
