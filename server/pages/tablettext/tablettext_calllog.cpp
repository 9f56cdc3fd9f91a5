#include "tablettext_calllog.h"

#include "tablettext_family.h"

namespace vandrel::pages::tablettext {

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1284;

TextActionSettings callLogActions()
{
    TextActionSettings s;
    s.dialExtensionSlot = 71;
    s.layout = {260, 300, 210, 300};
    return s;
}

}  // namespace

TIWTabletTextCallLog::TIWTabletTextCallLog(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletTextCallLog"), kWidth, kHeight, ContactDetails::FocusStyle()),
      ClassicCallLogPage(Family(), *this, callLogActions(), true)
{
    setTitle(QStringLiteral("History commands"));
    // The recall button beside the name field.
    LayOutWide(kWidth, kHeight, 310);
}

}  // namespace vandrel::pages::tablettext
