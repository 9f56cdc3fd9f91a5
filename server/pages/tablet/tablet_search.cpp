#include "tablet_search.h"

#include "shared/logic/page_texts.h"
#include "tablet_family.h"

namespace vandrel::pages::tablet {

TIWTabletSearch::TIWTabletSearch(webforms::Session& session)
    : ClassicPadForm(session, QStringLiteral("TIWTabletSearch"), 618),
      PadCentredRegion(*this, kHeaderBandHeight + 10, 520),
      SearchPage(Family(), IWRegion1, {10, 4, 300, 45, 22}),
      TIWIPhoneButton3(*this, QStringLiteral("TIWIPhoneButton3"))
{
    setTitle(QStringLiteral("Advanced filter"));
    // This page is no start page to keep on a home screen.
    TIWIPhoneStyle1.setHomeScreenIcon({});
    PlaceHeaderButton(TIWIPhoneButton3, 12, 105);
    TIWIPhoneButton3.setZIndex(2);
    TIWIPhoneButton3.onClick([this] { Back(); });

    // The classic design's box, list and plain buttons below the texts.
    IWCheckBox1.setBounds(10, 370, 297, 22);
    IWComboBox1.setBounds(10, 396, 297, 24);
    TIWIPhoneButton1.setBounds(10, 446, 130, 25);
    TIWIPhoneButton2.setBounds(187, 446, 122, 25);
    for (webforms::Button* b : {&TIWIPhoneButton1, &TIWIPhoneButton2})
        b->setStyle(webforms::Button::Style::Plain);
    // The clear answers with the whole page.
    TIWIPhoneButton2.onClick([this] { TIWIPhoneButton2AsyncButtonClick(); });
}

void TIWTabletSearch::IWAppFormCreate()
{
    CreateSearch(IWLabelHeader);
    SetCaption(TIWIPhoneButton3, BackCaption());
}

void TIWTabletSearch::IWAppFormRender()
{
    RenderSearch(*this);
}

}  // namespace vandrel::pages::tablet
