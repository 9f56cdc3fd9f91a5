#include "split_agenda_page.h"

#include "shared/classic/agenda_events.h"
#include "shared/frames/classic_frame.h"
#include "shared/text/pages.h"

#include "user_session.h"

namespace vandrel::pages {

namespace {

constexpr int kBoxWidth = 300;
constexpr int kFieldsLeft = 40;
constexpr int kRowStep = 58;

const webforms::Color kSilver = webforms::Color::rgb(0xC0C0C0);

void boxTitle(webforms::Label& l)
{
    l.setBounds(5, 8, kBoxWidth - 10, 20);
    l.font().bold = true;
}

// The two buttons at the foot of a box.
void boxButtons(webforms::Button& left, webforms::Button& right, int top)
{
    left.setBounds(5, top, 140, 30);
    right.setBounds(155, top, 140, 30);
}

}  // namespace

ClassicSplitAgendaPage::ClassicSplitAgendaPage(const FamilyPolicy& family, webforms::Form& form, int width,
                                               int height, const ActionPanelSettings& settings)
    : ClassicSplitAgendaPage(family, form, width, height, &settings, nullptr)
{
}

ClassicSplitAgendaPage::ClassicSplitAgendaPage(const FamilyPolicy& family, webforms::Form& form, int width,
                                               int height, const TextActionSettings& settings)
    : ClassicSplitAgendaPage(family, form, width, height, nullptr, &settings)
{
}

ClassicSplitAgendaPage::ClassicSplitAgendaPage(const FamilyPolicy& family, webforms::Form& form, int width,
                                               int height, const ActionPanelSettings* settings,
                                               const TextActionSettings* textSettings)
    : TIWIPhoneHeader1(form, QStringLiteral("TIWIPhoneHeader1")),
      LeftButton(form, QStringLiteral("LeftButton")),
      RightButton(form, QStringLiteral("RightButton")),
      headerRegion(textSettings ? std::make_unique<webforms::Region>(form, QStringLiteral("IWRegionHeader")) : nullptr),
      headerLabel(textSettings ? std::make_unique<webforms::Label>(*headerRegion, QStringLiteral("IWLabelHeader"),
                                                                   QStringLiteral("Agenda personala"))
                               : nullptr),
      TIWIPhoneRegionSplit(form, QStringLiteral("TIWIPhoneRegionSplit")),
      IWRegionLeft(TIWIPhoneRegionSplit, QStringLiteral("IWRegionLeft")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      IWRegionAddEdit(IWRegionLeft, QStringLiteral("IWRegionAddEdit")),
      IWRegionEditDel(IWRegionAddEdit, QStringLiteral("IWRegionEditDel")),
      IWLabelInfo(IWRegionEditDel, QStringLiteral("IWLabelInfo")),
      IWLabelInfoEx(IWRegionEditDel, QStringLiteral("IWLabelInfoEx")),
      TIWSaveDelButton(IWRegionEditDel, QStringLiteral("TIWSaveDelButton")),
      TIWCancelButton1(IWRegionEditDel, QStringLiteral("TIWCancelButton1")),
      IWRegionAdauga(IWRegionAddEdit, QStringLiteral("IWRegionAdauga")),
      IWLabelInfoAdd(IWRegionAdauga, QStringLiteral("IWLabelInfoAdd")),
      IWCheckBox1(IWRegionAdauga, QStringLiteral("IWCheckBox1")),
      IWCheckBox2(IWRegionAdauga, QStringLiteral("IWCheckBox2")),
      IWCheckBox3(IWRegionAdauga, QStringLiteral("IWCheckBox3")),
      TIWAddButton(IWRegionAdauga, QStringLiteral("TIWAddButton")),
      TIWCancelButton2(IWRegionAdauga, QStringLiteral("TIWCancelButton2")),
      IWRegionFilter(IWRegionAddEdit, QStringLiteral("IWRegionFilter")),
      IWLabelInfoFind(IWRegionFilter,
                      textSettings ? QStringLiteral("IWLabelInfoCauta") : QStringLiteral("IWLabelInfoFind")),
      IWLabelName(IWRegionFilter, QStringLiteral("IWLabelName")),
      IWFilterName(IWRegionFilter, QStringLiteral("IWFilterName")),
      IWLabelCompany(IWRegionFilter, QStringLiteral("IWLabelCompany")),
      IWFilterCompany(IWRegionFilter, QStringLiteral("IWFilterCompany")),
      IWLabelPhone(IWRegionFilter, QStringLiteral("IWLabelPhone")),
      IWFilterPhone(IWRegionFilter, QStringLiteral("IWFilterPhone")),
      TIWFilterButton(IWRegionFilter, QStringLiteral("TIWFilterButton")),
      TIWCancelButton3(IWRegionFilter, QStringLiteral("TIWCancelButton3")),
      IWRegionRight(TIWIPhoneRegionSplit, QStringLiteral("IWRegionRight")),
      TIWGradient2(IWRegionRight, QStringLiteral("TIWGradient2")),
      TIWAdvImageUp(IWRegionRight, QStringLiteral("TIWAdvImageUp")),
      TIWAdvImageDown(IWRegionRight, QStringLiteral("TIWAdvImageDown")),
      TIWGradient3(IWRegionRight, QStringLiteral("TIWGradient3")),
      TIWIPhoneMenu1(TIWIPhoneRegionSplit, QStringLiteral("TIWIPhoneMenu1")),
      noticeDialog(settings ? std::make_unique<webforms::MessageDialog>(form, QStringLiteral("TIWAdvMessageDialog2"))
                            : nullptr),
      IWTimerRefresh(form, QStringLiteral("IWTimerRefresh")),
      details_(fields, IWRegionRight),
      actions_(settings ? std::make_unique<ContactActionPanel>(IWRegionRight, form, details_, family,
                                                               AgendaContactSource(details_), *settings)
                        : nullptr),
      textActions_(textSettings ? std::make_unique<TextActionPanel>(
                                      IWRegionRight, details_, family, AgendaContactSource(details_),
                                      QuestionsInListColumn(*textSettings, TIWIPhoneRegionSplit))
                                : nullptr),
      view_(family, ClassicAgendaControlsOf(*this, TIWIPhoneRegionSplit), details_,
            headerLabel ? static_cast<webforms::Control&>(*headerLabel) : TIWIPhoneHeader1,
            height - kListHeaderHeight, textSettings != nullptr),
      agenda_(family, AgendaControlsOf(*this, IWLabelInfoFind, noticeDialog.get()), view_, details_)
{
    details_.setActions(&panel());
    layOut(width, height);
    bindEvents();
}

DetailsActions& ClassicSplitAgendaPage::panel()
{
    if (actions_)
        return *actions_;
    return *textActions_;
}

void ClassicSplitAgendaPage::layOut(int width, int height)
{
    LayOutListHeader(TIWIPhoneHeader1, LeftButton, RightButton, width);
    if (headerLabel)
        PlaceHeaderLabel(*headerRegion, *headerLabel, 100, width - 200);
    else
        TIWIPhoneHeader1.setCaption(QStringLiteral("Agenda personala"));
    const int splitHeight = height - kListHeaderHeight;
    TIWIPhoneRegionSplit.setBounds(0, kListHeaderHeight, width, splitHeight);
    const int sideHeight = splitHeight - kMenuHeight;

    // The left region: the list, the side panel in its place while open.
    IWRegionLeft.setBounds(0, 0, kLeftWidth, sideHeight);
    TIWIPhoneList1.setBounds(10, 0, 310, qMin(1132, sideHeight));
    IWRegionAddEdit.setBounds(10, 0, ClassicSplitAgendaView::kSidePanelWidth, 678);
    IWRegionAddEdit.setVisible(false);
    for (webforms::Region* box : {&IWRegionFilter, &IWRegionAdauga, &IWRegionEditDel}) {
        box->setVisible(false);
        box->setColor(kPhoneBackground);
    }

    IWRegionEditDel.setBounds(5, 0, kBoxWidth, 121);
    boxTitle(IWLabelInfo);
    IWLabelInfoEx.setBounds(5, 36, kBoxWidth - 10, 20);
    IWLabelInfoEx.setCssClass(QStringLiteral("vd-line"));
    boxButtons(TIWSaveDelButton, TIWCancelButton1, 76);

    IWRegionAdauga.setBounds(5, 0, kBoxWidth, 208);
    boxTitle(IWLabelInfoAdd);
    webforms::CheckBox* books[] = {&IWCheckBox1, &IWCheckBox2, &IWCheckBox3};
    for (int i = 0; i < 3; ++i)
        books[i]->setBounds(5, 40 + i * 32, kBoxWidth - 10, 24);
    boxButtons(TIWAddButton, TIWCancelButton2, 150);

    IWRegionFilter.setBounds(5, 0, kBoxWidth, 284);
    boxTitle(IWLabelInfoFind);
    const std::pair<webforms::Label*, webforms::Edit*> filters[] = {
        {&IWLabelName, &IWFilterName}, {&IWLabelCompany, &IWFilterCompany}, {&IWLabelPhone, &IWFilterPhone}};
    for (int i = 0; i < 3; ++i) {
        filters[i].first->setBounds(5, 40 + i * 60, kBoxWidth - 10, 18);
        filters[i].second->setBounds(5, 60 + i * 60, kBoxWidth - 10, 26);
    }
    boxButtons(TIWFilterButton, TIWCancelButton3, 232);

    // The right region: the strip along its edge, the scroll pictures at its
    // top left, the fields with their captions over them.
    IWRegionRight.setBounds(kLeftWidth, 0, width - kLeftWidth, sideHeight);
    LayOutWideContact(TIWGradient2, TIWAdvImageUp, TIWAdvImageDown, fields, sideHeight);
    TIWGradient3.setBounds(kFieldsLeft, 28 + 20 * kRowStep, 400, 4);
    TIWGradient3.setColors(kSilver, kSilver);

    TIWIPhoneMenu1.setBounds(0, sideHeight, width, kMenuHeight);
    TIWIPhoneMenu1.setHorizontal(true);
    TIWIPhoneMenu1.font().sizePt = 8;

    SetUpRefreshTimer(IWTimerRefresh);
}

void LayOutWideContact(webforms::GradientBar& strip, webforms::Image& up, webforms::Image& down,
                       ContactFieldControls& fields, int height)
{
    strip.setBounds(0, 0, 5, height);
    strip.setColors(kSilver, kSilver);
    up.setBounds(9, 4, 24, 32);
    down.setBounds(9, 44, 24, 32);
    for (int k = 0; k < 20; ++k) {
        fields.label(k).setBounds(kFieldsLeft, 8 + k * kRowStep, 200, 18);
        fields.label(k).font().bold = true;
        fields.edit(k).setBounds(kFieldsLeft, 28 + k * kRowStep, 380, 24);
    }
}

void ClassicSplitAgendaPage::bindEvents()
{
    BindClassicAgendaEvents(*this, agenda_, view_);
    if (noticeDialog)
        noticeDialog->onAsyncButtonClick([this](const webforms::DialogButtonClick&) { agenda_.NoticeButton(); });
}

void ClassicSplitAgendaPage::CreateAgenda()
{
    CreateClassicAgenda(*this, agenda_, [this] {
        if (actions_)
            actions_->Create();
        else
            textActions_->Create();
    });
}

void ClassicSplitAgendaPage::RenderAgenda(webforms::Form& form)
{
    const core::TIWUserSession* s = core::UserSession();
    const int pending = s ? s->a_TipMesaj : 0;
    agenda_.Render(form);
    // Without dialogs the rights notice stands in the confirmation region.
    if (textActions_ && pending >= 1 && pending <= 3) {
        ShowNoticeInRegion(textActions_->region(), {AgendaText(55), AgendaText(32 + pending), AgendaText(36),
                                                    AgendaText(37), AgendaText(27), AgendaText(28)});
    }
}

}  // namespace vandrel::pages
