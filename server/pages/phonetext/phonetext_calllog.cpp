#include "phonetext_calllog.h"

#include "phonetext_family.h"

namespace vandrel::pages::phonetext {

namespace {

TextActionSettings callLogActions()
{
    TextActionSettings s;
    s.dialExtensionSlot = 71;
    s.dialStringLinks = true;
    return s;
}

}  // namespace

TIWPhoneTextCallLog::TIWPhoneTextCallLog(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWPhoneTextCallLog"), kTextPhoneWidth, kPhoneHeight,
                  ContactDetails::FocusStyle()),
      ClassicCallLogPage(Family(), *this, callLogActions())
{
    setTitle(QStringLiteral("History events"));
    LayOutPhone(kClassicContentWidth, 1);

    // The contact: a caption over each field, the recall button beside the name.
    for (int k = 0; k < 20; ++k) {
        fields.label(k).setBounds(7, 8 + k * 58, 150, 18);
        fields.label(k).font().bold = true;
        fields.edit(k).setBounds(7, 28 + k * 58, 300, 21);
    }
    TIWIPhoneButton1.setBounds(208, 4, 107, 22);
}

}  // namespace vandrel::pages::phonetext
