#include "iphone_search.h"

#include "iphone_family.h"
#include "shared/page_texts.h"

namespace vandrel::pages::iphone {

TIWiPhoneSearch::TIWiPhoneSearch(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneSearch"), PhoneFrame(618)),
      SearchPage(Family(), IWRegion1, {20, kHeaderHeight + 8, 280, 52, 28}),
      TIWIPhoneButton3(IWRegion1, QStringLiteral("TIWIPhoneButton3"))
{
    setTitle(QStringLiteral("Advanced filter"));
    TIWIPhoneButton3.setBounds(5, 3, 80, 28);
    TIWIPhoneButton3.setStyle(webforms::Button::Style::Back);
    TIWIPhoneButton3.setZIndex(2);
    TIWIPhoneButton3.onClick([this] { Back(); });
}

void TIWiPhoneSearch::IWAppFormCreate()
{
    CreateSearch(IWLabelHeader);
    SetCaption(TIWIPhoneButton3, BackCaption());
}

void TIWiPhoneSearch::IWAppFormRender()
{
    RenderSearch(*this);
}

}  // namespace vandrel::pages::iphone
