#include "ipad_calllog.h"

#include "ipad_family.h"

namespace vandrel::pages::ipad {

TIWiPadCallLog::TIWiPadCallLog(webforms::Session& session)
    : PadCallLogPage(session, QStringLiteral("TIWiPadCallLog"), Family())
{
}

}  // namespace vandrel::pages::ipad
