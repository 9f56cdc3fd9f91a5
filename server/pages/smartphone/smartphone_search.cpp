#include "smartphone_search.h"

#include "shared/logic/page_texts.h"
#include "smartphone_family.h"

namespace vandrel::pages::smartphone {

TIWSmartPhoneSearch::TIWSmartPhoneSearch(webforms::Session& session)
    : ClassicBandsForm(session, QStringLiteral("TIWSmartPhoneSearch"), 584, true, QStringLiteral("IWRegion4")),
      SearchPage(Family(), IWRegion1, {10, 45, 300, 45, 22}),
      TIWIPhoneButton3(IWRegion1, QStringLiteral("TIWIPhoneButton3"))
{
    setTitle(QStringLiteral("Advanced filter"));
    // The top band carries the Desktop button; the heading moves right of it.
    IWRegionHeader.setBounds(122, 8, 170, 22);
    TIWIPhoneButton3.setBounds(15, 6, 105, 25);
    TIWIPhoneButton3.setZIndex(2);
    TIWIPhoneButton3.setCssClass(QStringLiteral("vd-hbtn"));
    TIWIPhoneButton3.onClick([this] { Back(); });

    // The classic design's box, list and plain buttons below the texts.
    IWCheckBox1.setBounds(10, 412, 297, 22);
    IWComboBox1.setBounds(10, 438, 297, 24);
    TIWIPhoneButton1.setBounds(10, 488, 130, 25);
    TIWIPhoneButton2.setBounds(187, 488, 122, 25);
    for (webforms::Button* b : {&TIWIPhoneButton1, &TIWIPhoneButton2})
        b->setStyle(webforms::Button::Style::Plain);
}

void TIWSmartPhoneSearch::IWAppFormCreate()
{
    CreateSearch(IWLabelHeader);
    SetCaption(TIWIPhoneButton3, BackCaption());
}

void TIWSmartPhoneSearch::IWAppFormRender()
{
    RenderSearch(*this);
}

}  // namespace vandrel::pages::smartphone
