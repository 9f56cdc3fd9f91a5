#include "tablettext_search.h"

#include "tablettext_family.h"

#include "shared/logic/page_texts.h"

namespace vandrel::pages::tablettext {

TIWTabletTextSearch::TIWTabletTextSearch(webforms::Session& session)
    : TextPadForm(session, QStringLiteral("TIWTabletTextSearch"), 618),
      SearchPage(Family(), IWRegion1, {10, 4, 300, 45, 22, QStringLiteral("IWCheckbox1")}),
      TIWIPhoneButton3(*this, QStringLiteral("TIWIPhoneButton3"))
{
    setTitle(QStringLiteral("Advanced filter"));
    IWLabelHeader.setCaption(QStringLiteral("Filtru"));
    IWRegion1.setBounds(223, 49, 320, 520);
    PlaceHeaderButton(TIWIPhoneButton3, 5, 105);
    TIWIPhoneButton3.setTop(2);
    TIWIPhoneButton3.setZIndex(2);
    TIWIPhoneButton3.onClick([this] { Back(); });
    IWCheckBox1.setBounds(10, 370, 297, 22);
    IWComboBox1.setBounds(10, 396, 297, 24);
    TIWIPhoneButton1.setBounds(10, 446, 140, 30);
    TIWIPhoneButton2.setBounds(167, 446, 140, 30);
    for (webforms::Button* b : {&TIWIPhoneButton1, &TIWIPhoneButton2})
        b->setStyle(webforms::Button::Style::Plain);
}

void TIWTabletTextSearch::IWAppFormCreate()
{
    CreateSearch(IWLabelHeader);
    SetCaption(TIWIPhoneButton3, BackCaption());
}

void TIWTabletTextSearch::IWAppFormRender()
{
    RenderSearch(*this);
}

}  // namespace vandrel::pages::tablettext
