#include "ipad_search.h"

#include "ipad_family.h"

namespace vandrel::pages::ipad {

TIWiPadSearch::TIWiPadSearch(webforms::Session& session)
    : PadSearchPage(session, QStringLiteral("TIWiPadSearch"), Family())
{
}

}  // namespace vandrel::pages::ipad
