#include "classic_frame.h"

#include "page_texts.h"

#include "cookies.h"

#include "webforms/html.h"
#include "webforms/session.h"

namespace vandrel::pages {

ClassicForm::ClassicForm(webforms::Session& session, const QString& className, int width, int height,
                         const QString& extraHeader)
    : Form(session, className), TIWIPhoneStyle1(*this, QStringLiteral("TIWIPhoneStyle1"))
{
    SetUpPhoneForm(*this, TIWIPhoneStyle1, width, height, PhoneStyleHeader() + extraHeader);
    setDesign(webforms::Design::Classic);
}

ClassicBandsForm::ClassicBandsForm(webforms::Session& session, const QString& className, int height, bool footer)
    : ClassicForm(session, className, kClassicWidth, height),
      IWRegion1(*this, QStringLiteral("IWRegion1")),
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

void LayOutListHeader(webforms::GradientBar& header, webforms::Button& left, webforms::Button& right, int width)
{
    header.setBounds(0, 0, width, kListHeaderHeight);
    BandGradient(header);
    header.font().bold = true;
    header.font().color = webforms::Color::rgb(0xFFFFFF);
    left.setBounds(12, 3, 75, 25);
    right.setBounds(width - 75, 3, 75, 25);
    for (webforms::Button* b : {&left, &right})
        b->setZIndex(1);
}

QString MenuItemHtml(const QString& icon, const QString& text)
{
    return QStringLiteral("<P align=\"center\"><img src=\"") + webforms::htmlEscape(icon) + QStringLiteral("\"/><BR>") +
           TextHtml(text) + QStringLiteral("</P>");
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
