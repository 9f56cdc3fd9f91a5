#include "phonetext_help.h"

#include "phonetext_family.h"

namespace vandrel::pages::phonetext {

TIWPhoneTextHelp::TIWPhoneTextHelp(webforms::Session& session)
    : TextForm(session, QStringLiteral("TIWPhoneTextHelp"), kTextPhoneWidth, 420),
      TextHelpContent(Family(), IWRegion1, kTextPhoneWidth, nullptr)
{
    setTitle(QStringLiteral("Help"));
}

TIWPhoneTextAbout::TIWPhoneTextAbout(webforms::Session& session)
    : TextForm(session, QStringLiteral("TIWPhoneTextAbout"), kTextPhoneWidth, 300),
      TextAboutContent(Family(), IWRegion1, kTextPhoneWidth, nullptr, false)
{
    setTitle(QString());
}

}  // namespace vandrel::pages::phonetext
