#include "family.h"

#include "webforms/session.h"

namespace vandrel::pages {

bool ShowPage(const FamilyPolicy& family, PageKind kind)
{
    webforms::Session* session = webforms::Session::current();
    return session && family.show && family.show(*session, kind);
}

void NamePhonesByExtension(FamilyPolicy& family)
{
    family.deskPhoneName = QStringLiteral("DeskPhone extension");
    family.softPhoneName = QStringLiteral("SoftPhone extension");
    family.mobilePhoneName = QStringLiteral("MobilePhone extension");
}

}  // namespace vandrel::pages
