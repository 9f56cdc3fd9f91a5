#include "ipad_search.h"

#include "ipad_family.h"

namespace vandrel::pages::ipad {

TIWiPadSearch::TIWiPadSearch(webforms::Session& session)
    : PadStyleForm(session, QStringLiteral("TIWiPadSearch"), Family(), true),
      SearchPage(Family(), *this, {144, kHeaderHeight + 24, 480, 62, 34})
{
    setTitle(QStringLiteral("Advanced filter"));
    TIWIPhoneHeader1.setButtonVisible(webforms::PhoneHeader::Left, true);
    TIWIPhoneHeader1.onLeftButtonClick([this] { Back(); });
}

void TIWiPadSearch::IWAppFormCreate()
{
    CreateSearch(TIWIPhoneHeader1);
    TIWIPhoneHeader1.setButtonCaption(webforms::PhoneHeader::Left, BackCaption());
    ShowDeviceName();
}

void TIWiPadSearch::IWAppFormRender()
{
    RenderSearch(*this);
}

}  // namespace vandrel::pages::ipad
