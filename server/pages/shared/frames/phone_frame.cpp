#include "phone_frame.h"

#include "shared/logic/family.h"

#include "server_controller.h"
#include "user_session.h"

#include "webforms/html.h"
#include "webforms/list_controls.h"

namespace vandrel::pages {

namespace {

const webforms::Color kBarTop = webforms::Color::rgb(0xB0BCCD);
const webforms::Color kBarBottom = webforms::Color::rgb(0x6D84A2);
const webforms::Color kWhite = webforms::Color::rgb(0xFFFFFF);

void whiteBold(webforms::Label& label, int sizePt)
{
    label.font().bold = true;
    label.font().sizePt = sizePt;
    label.font().color = kWhite;
}

}  // namespace

QString PhoneScrollBarStyle()
{
    return QStringLiteral(
        "::-webkit-scrollbar{width:2px;height:2px}::-webkit-scrollbar-track{background:#808080}"
        "::-webkit-scrollbar-thumb{background:#202020}*{scrollbar-width:thin;scrollbar-color:#202020 #808080}");
}

QString PhoneStyleHeader(const QString& startupPicture)
{
    QString head = QStringLiteral("<style>") + PhoneScrollBarStyle() + QStringLiteral(
        ".wf-label.vd-heading{display:flex;align-items:center;justify-content:center;padding:0 8px;"
        "text-shadow:0 -1px 0 #4a5a70}"
        ".wf-label.vd-footer{display:flex;align-items:center;justify-content:flex-end;padding:0 8px}"
        ".vd-line{white-space:nowrap;overflow:hidden;text-overflow:ellipsis}"
        // A centred title on one line (a list page's title over its bar) that
        // does not fit keeps its start and ends with an ellipsis: a flex box
        // would cut both ends.
        ".wf-label.vd-heading.vd-line{display:block;line-height:22px}"
        ".vd-lamp{border-radius:4px;border:1px solid #2b3a52;box-sizing:border-box}"
        ".vd-selector{border-radius:3px}"
        ".vd-box{border-top:1px solid #8e9aab;box-shadow:0 -2px 4px rgba(0,0,0,.15)}"
        "</style>");
    if (!startupPicture.isEmpty())
        head += QStringLiteral("<link rel=\"apple-touch-startup-image\" href=\"") + webforms::htmlEscape(startupPicture) +
                QStringLiteral("\">");
    return head;
}

void SetUpPhoneForm(webforms::Form& form, webforms::PhoneStyle& style, int width, int height,
                    const QString& extraHeader)
{
    form.setDesign(webforms::Design::Phone);
    form.setBackground(kPhoneBackground);
    form.setWidth(width);
    form.setHeight(height);
    form.setViewport(QStringLiteral("width=%1").arg(width));
    form.setExtraHeader(extraHeader);
    style.setHideAddressBar(true);
    style.setHomeScreenIcon(QStringLiteral("/Files/icon_desktop.png"));
}

PhoneStyleForm::PhoneStyleForm(webforms::Session& session, const QString& className, const PhoneFrameLayout& layout)
    : Form(session, className),
      TIWIPhoneStyle1(*this, QStringLiteral("TIWIPhoneStyle1")),
      IWRegion1(*this, QStringLiteral("IWRegion1")),
      TIWGradientLabel1(IWRegion1, QStringLiteral("TIWGradientLabel1")),
      IWRegionHeader(IWRegion1, QStringLiteral("IWRegionHeader")),
      IWLabelHeader(IWRegionHeader, QStringLiteral("IWLabelHeader")),
      TIWGradientLabel2(IWRegion1, QStringLiteral("TIWGradientLabel2")),
      IWRegionAbout(IWRegion1, QStringLiteral("IWRegionAbout")),
      IWLabelAbout(IWRegionAbout, QStringLiteral("IWLabelAbout")),
      layout_(layout)
{
    SetUpPhoneForm(*this, TIWIPhoneStyle1, layout.formWidth, layout.formHeight,
                   PhoneStyleHeader(layout.startupPicture));

    const int w = layout.contentWidth;
    IWRegion1.setBounds((layout.formWidth - w) / 2, kMargin, w, regionHeight());

    LayOutHeaderBand({TIWGradientLabel1, IWRegionHeader, IWLabelHeader}, w, 13);
    LayOutFooterBand({TIWGradientLabel2, IWRegionAbout, IWLabelAbout}, contentBottom(), w, 8);
}

void BandGradient(webforms::GradientBar& bar)
{
    bar.setColors(kBarTop, kBarBottom);
}

void LayOutHeaderBand(const Band& band, int width, int sizePt)
{
    band.bar.setBounds(0, 0, width, kHeaderBandHeight);
    BandGradient(band.bar);
    band.region.setBounds(0, 0, width, kHeaderBandHeight);
    band.region.setZIndex(1);
    band.label.setAlign(webforms::Align::Client);
    band.label.setTextAlign(webforms::TextAlign::Center);
    band.label.setCssClass(QStringLiteral("vd-heading"));
    whiteBold(band.label, sizePt);
}

void LayOutFooterBand(const Band& band, int top, int width, int sizePt)
{
    band.bar.setBounds(0, top, width, kFooterBandHeight);
    BandGradient(band.bar);
    band.region.setBounds(0, top, width, kFooterBandHeight);
    band.region.setZIndex(1);
    band.label.setAlign(webforms::Align::Client);
    band.label.setTextAlign(webforms::TextAlign::Right);
    band.label.setCssClass(QStringLiteral("vd-footer"));
    whiteBold(band.label, sizePt);
    band.label.setCaption(QStringLiteral("Vandrel"));
}

PhoneRegionForm::PhoneRegionForm(webforms::Session& session, const QString& className, const QString& extraHeader,
                                 int pageHeight)
    : Form(session, className), TIWIPhoneStyle1(*this, QStringLiteral("TIWIPhoneStyle1")), pageHeight_(pageHeight)
{
    SetUpPhoneForm(*this, TIWIPhoneStyle1, kWidth, pageHeight, extraHeader);
}

PadStyleForm::PadStyleForm(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                           bool footer, const QString& extraHeader)
    : Form(session, className),
      TIWIPhoneStyle1(*this, QStringLiteral("TIWIPhoneStyle1")),
      TIWIPhoneHeader1(*this, QStringLiteral("TIWIPhoneHeader1")),
      TIWIPhoneFooter1(*this, QStringLiteral("TIWIPhoneFooter1"))
{
    SetUpPhoneForm(*this, TIWIPhoneStyle1, kWidth, kHeight, extraHeader);
    TIWIPhoneHeader1.setBounds(0, 0, kWidth, kHeaderHeight);
    TIWIPhoneHeader1.setZIndex(1);
    TIWIPhoneFooter1.setBounds(0, kHeight - kFooterHeight, kWidth, kFooterHeight);
    TIWIPhoneFooter1.setCaption(family.footerCaption);
    TIWIPhoneFooter1.setVisible(footer);
}

void PadStyleForm::ShowDeviceName()
{
    const core::TIWUserSession* s = core::UserSession();
    if (s && !s->a_BrowserName.isEmpty())
        TIWIPhoneFooter1.setCaption(s->a_BrowserName);
    TIWIPhoneStyle1.setHomeScreenIcon(QStringLiteral("/Files/icon_desktop.png"));
}

PadCentredRegion::PadCentredRegion(webforms::Container& form, int top, int height)
    : IWRegion1(form, QStringLiteral("IWRegion1"))
{
    IWRegion1.setBounds((PadStyleForm::kWidth - PhoneFrameLayout().contentWidth) / 2, top,
                        PhoneFrameLayout().contentWidth, height);
}

PadCredit::PadCredit(webforms::Container& form, const QString& labelName, const QString& regionName)
    : IWRegion2(form, regionName), creditLabel(IWRegion2, labelName)
{
    // Wide enough for the credit on one line at the page's default font.
    IWRegion2.setBounds(PadStyleForm::kWidth - 310, PadStyleForm::kHeight - PadStyleForm::kFooterHeight - 30, 300, 24);
    creditLabel.setBounds(0, 0, 300, 24);
    creditLabel.setTextAlign(webforms::TextAlign::Right);
    creditLabel.setCaption(QStringLiteral("Vandrel company phonebook"));
}

PadScrollBody::PadScrollBody(webforms::Container& form, int bottom)
    : TIWIPhoneScrollRegion1(form, QStringLiteral("TIWIPhoneScrollRegion1"))
{
    TIWIPhoneScrollRegion1.setBounds(0, PadStyleForm::kHeaderHeight, PadStyleForm::kWidth,
                                     PadStyleForm::kHeight - PadStyleForm::kHeaderHeight - bottom);
}

void StylePhoneList(webforms::PhoneList& list, int itemHeight)
{
    list.setAlign(webforms::Align::Client);
    list.setItemHeight(itemHeight);
    list.font().bold = true;
    list.font().sizePt = 17;
    list.font().color = webforms::Color::rgb(0x222222);
    list.setNotesColor(webforms::Color::rgb(0x888888));
}

webforms::PhoneListItem SectionItem(const QString& caption)
{
    webforms::PhoneListItem item;
    item.caption = caption;
    item.section = true;
    return item;
}

void PlaceRoundButtons(std::initializer_list<RoundButtonPlace> places)
{
    for (const RoundButtonPlace& p : places) {
        if (!p.button)
            continue;
        p.button->setBounds(p.x, p.y, kRoundButtonWidth, kRoundButtonHeight);
        p.button->setStyle(webforms::Button::Style::Round);
        p.button->setZIndex(2);
    }
}

void PlaceOnMenuGrid(std::initializer_list<MenuGridPlace> places, int pageHeight)
{
    const int rows[] = {5, 40, 75, 111, pageHeight - kRoundButtonHeight - 5};
    for (const MenuGridPlace& p : places) {
        const int x = p.column == MenuColumn::Left ? kRoundMenuLeft : kRoundMenuRight;
        PlaceRoundButtons({{p.button, x, rows[p.row]}});
    }
}

}  // namespace vandrel::pages
