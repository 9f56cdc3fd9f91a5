#include "classic_frame.h"

#include "shared/logic/family.h"

#include "shared/logic/page_texts.h"

#include "cookies.h"

#include "webforms/html.h"
#include "webforms/session.h"

namespace vandrel::pages {

namespace {

// The header bar's buttons hold their captions in 75 pixels; a list over its
// cache is white, its lines that are no contact in the background's colour,
// its selected contact in blue, and it scrolls within its height; a menu
// item's text stays on one line under a picture of 24 pixels (the call log
// shows its lists' pictures there); a list's lines and a title bar's text
// end with an ellipsis where they are longer than the list or bar is wide. The text pages' questions and notices
// (vd-question) set their lines in a column, each as high as its text, the
// buttons in a row under them, whatever places the page gave them.
const char kClassicStyle[] =
    "<style>.wf-classic .wf-button.vd-hbtn{padding:0 2px;font-size:9pt}"
    ".wf-classic .wf-smenu.vd-list{display:block;overflow-y:auto;background:#FFFFFF;border:1px solid #999999}"
    ".wf-classic .vd-list .wf-mitem{display:block;width:100%;min-height:45px;padding:4px 6px;border:0;"
    "border-bottom:1px solid #DDDDDD;background:#FFFFFF;color:#000000;text-align:left}"
    ".wf-classic .vd-list .wf-mitem.wf-fixed{min-height:0;background:#C5CCD4}"
    ".wf-classic .vd-list .wf-mitem.wf-sel{background:linear-gradient(#4286F5,#194FDB);color:#FFFFFF}"
    ".wf-classic .vd-list .wf-mitem img{height:32px;vertical-align:middle}"
    ".wf-classic .vd-list .vd-cut{display:inline-block;max-width:100%;overflow:hidden;text-overflow:ellipsis;"
    "white-space:nowrap;vertical-align:bottom}"
    ".wf-classic .vd-list .vd-cut.vd-in{max-width:calc(100% - 32px)}"
    ".wf-classic .vd-list img+.vd-cut{max-width:calc(100% - 48px)}"
    ".wf-classic .wf-gradient.vd-bar{display:block;line-height:30px;text-align:center;white-space:nowrap;"
    "overflow:hidden;text-overflow:ellipsis;padding:0 90px}"
    ".wf-classic .wf-smenu.wf-horizontal .wf-mitem{padding:4px 1px;white-space:nowrap}"
    ".wf-classic .wf-smenu.wf-horizontal .wf-mitem img{height:24px}"
    ".wf-classic .wf-region.vd-question{height:auto!important;padding:2px 0 10px;border:2px solid #4A6C9B;"
    "box-shadow:0 2px 8px rgba(0,0,0,.35)}"
    ".wf-classic .vd-question>*{position:static!important;width:auto!important;height:auto!important;margin:6px 8px 0}"
    ".wf-classic .vd-question>.wf-label,.wf-classic .vd-question>.wf-html,.wf-classic .vd-question>.wf-edit{display:block}"
    ".wf-classic .vd-question>.wf-edit{width:calc(100% - 16px)!important}"
    ".wf-classic .vd-question>.wf-check{display:flex}"
    ".wf-classic .vd-question>.wf-button{display:inline-block;min-width:28%;margin-top:12px}</style>";

}  // namespace

ClassicForm::ClassicForm(webforms::Session& session, const QString& className, int width, int height,
                         const QString& extraHeader)
    : Form(session, className), TIWIPhoneStyle1(*this, QStringLiteral("TIWIPhoneStyle1"))
{
    SetUpPhoneForm(*this, TIWIPhoneStyle1, width, height,
                   PhoneStyleHeader() + QLatin1String(kClassicStyle) + extraHeader);
    setDesign(webforms::Design::Classic);
}

void ClassicForm::LeaveOutScrollBars()
{
    setExtraHeader(QString(extraHeader()).remove(PhoneScrollBarStyle()));
}

ClassicBandsForm::ClassicBandsForm(webforms::Session& session, const QString& className, int height, bool footer,
                                   const QString& contentName)
    : ClassicForm(session, className, kClassicWidth, height),
      IWRegion1(*this, contentName),
      TIWGradientLabel1(IWRegion1, QStringLiteral("TIWGradientLabel1")),
      IWRegionHeader(IWRegion1, QStringLiteral("IWRegionHeader")),
      IWLabelHeader(IWRegionHeader, QStringLiteral("IWLabelHeader")),
      TIWGradientLabel2(IWRegion1, QStringLiteral("TIWGradientLabel2")),
      IWRegionAbout(IWRegion1, QStringLiteral("IWRegionAbout")),
      IWLabelAbout(IWRegionAbout, QStringLiteral("IWLabelAbout"))
{
    IWRegion1.setBounds(kClassicContentLeft, 0, kClassicContentWidth, height);
    LayOutHeaderBand({TIWGradientLabel1, IWRegionHeader, IWLabelHeader}, kClassicContentWidth, 10);
    LayOutFooterBand({TIWGradientLabel2, IWRegionAbout, IWLabelAbout}, contentBottom(), kClassicContentWidth, 10);
    TIWGradientLabel2.setVisible(footer);
    IWRegionAbout.setVisible(footer);
}

ClassicPadForm::ClassicPadForm(webforms::Session& session, const QString& className, int height,
                               const QString& extraHeader)
    : ClassicForm(session, className, kWidth, height, extraHeader),
      TIWGradientLabel1(*this, QStringLiteral("TIWGradientLabel1")),
      IWRegionHeader(*this, QStringLiteral("IWRegionHeader")),
      IWLabelHeader(IWRegionHeader, QStringLiteral("IWLabelHeader")),
      TIWGradientLabel2(*this, QStringLiteral("TIWGradientLabel2")),
      IWRegionAbout(*this, QStringLiteral("IWRegionAbout")),
      IWLabelAbout(IWRegionAbout, QStringLiteral("IWLabelAbout"))
{
    LayOutHeaderBand({TIWGradientLabel1, IWRegionHeader, IWLabelHeader}, kWidth, 12);
    LayOutFooterBand({TIWGradientLabel2, IWRegionAbout, IWLabelAbout}, height - kFooterBandHeight, kWidth, 10);
}

void LayOutListHeader(webforms::GradientBar& header, webforms::Button& left, webforms::Button& right, int width)
{
    LayOutHeaderBar(header, width);
    // Its text on one line between the buttons, however long a name.
    header.setCssClass(QStringLiteral("vd-bar"));
    PlaceHeaderButton(left, 12, 75);
    PlaceHeaderButton(right, width - 75, 75);
}

void LayOutHeaderBar(webforms::GradientBar& header, int width)
{
    header.setBounds(0, 0, width, kListHeaderHeight);
    BandGradient(header);
    header.font().bold = true;
    header.font().sizePt = 9;
    header.font().color = webforms::Color::rgb(0xFFFFFF);
}

void PlaceHeaderButton(webforms::Button& button, int left, int width)
{
    button.setBounds(left, 3, width, 25);
    button.setZIndex(1);
    button.setCssClass(QStringLiteral("vd-hbtn"));
}

void PlaceHeaderLabel(webforms::Region& region, webforms::Label& label, int left, int width)
{
    region.setBounds(left, 5, width, 22);
    region.setZIndex(1);
    label.setAlign(webforms::Align::Client);
    label.setTextAlign(webforms::TextAlign::Center);
    label.setCssClass(QStringLiteral("vd-heading vd-line"));
    label.font().bold = true;
    label.font().color = webforms::Color::rgb(0xFFFFFF);
}

QString MenuItemHtml(const QString& icon, const QString& text)
{
    return QStringLiteral("<P align=\"center\"><img src=\"") + webforms::htmlEscape(icon) + QStringLiteral("\"/><BR>") +
           TextHtml(text) + QStringLiteral("</P>");
}

QString MenuItemHtml(const FamilyPolicy& family, const QString& icon, const QString& text)
{
    if (family.textOnly)
        return QStringLiteral("<P align=\"center\"><BR>") + TextHtml(text) + QStringLiteral("</P>");
    return MenuItemHtml(family.pictures + icon, text);
}

void SetUpRefreshTimer(webforms::Timer& timer)
{
    timer.setInterval(100);
    timer.setOneShot(true);
    timer.setEnabled(false);
    timer.onTimer([&timer] { timer.setEnabled(false); });
}

void StartRefreshTimer(webforms::Timer& timer)
{
    webforms::Session* s = webforms::Session::current();
    if (!s)
        return;
    using namespace core::cookies;
    timer.setEnabled(readForceRefresh(ReadCookie(*s, QLatin1String(kForceRefresh))));
}

}  // namespace vandrel::pages
