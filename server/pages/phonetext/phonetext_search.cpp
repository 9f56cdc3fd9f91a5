#include "phonetext_search.h"

#include "phonetext_family.h"

#include "shared/logic/page_texts.h"

namespace vandrel::pages::phonetext {

TIWPhoneTextSearch::TIWPhoneTextSearch(webforms::Session& session)
    : TextForm(session, QStringLiteral("TIWPhoneTextSearch"), kTextPhoneWidth, 588, QStringLiteral("IWRegion4")),
      SearchPage(Family(), IWRegion1, {10, 45, 300, 45, 22}),
      IWLabelHeader(IWRegion1, QStringLiteral("IWLabelHeader")),
      TIWIPhoneButton3(IWRegion1, QStringLiteral("TIWIPhoneButton3"))
{
    setTitle(QStringLiteral("Advanced filter"));
    IWRegion4.setBounds(kClassicContentLeft - 10, 0, kClassicContentWidth, 588);
    TIWIPhoneButton3.setBounds(10, 6, 105, 28);
    TIWIPhoneButton3.onClick([this] { Back(); });
    IWLabelHeader.setBounds(125, 10, 185, 20);
    IWLabelHeader.font().bold = true;
    IWLabelHeader.setTextAlign(webforms::TextAlign::Right);
    IWCheckBox1.setBounds(10, 412, 297, 22);
    IWComboBox1.setBounds(10, 438, 297, 24);
    TIWIPhoneButton1.setBounds(10, 488, 140, 30);
    TIWIPhoneButton2.setBounds(167, 488, 140, 30);
    for (webforms::Button* b : {&TIWIPhoneButton1, &TIWIPhoneButton2})
        b->setStyle(webforms::Button::Style::Plain);
}

void TIWPhoneTextSearch::IWAppFormCreate()
{
    CreateSearch(IWLabelHeader);
    SetCaption(TIWIPhoneButton3, BackCaption());
}

void TIWPhoneTextSearch::IWAppFormRender()
{
    RenderSearch(*this);
}

}  // namespace vandrel::pages::phonetext
