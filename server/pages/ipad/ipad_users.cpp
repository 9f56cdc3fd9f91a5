#include "ipad_users.h"

#include "ipad_family.h"

namespace vandrel::pages::ipad {

TIWiPadUsers::TIWiPadUsers(webforms::Session& session)
    : PadUsersPage(session, QStringLiteral("TIWiPadUsers"), Family())
{
}

}  // namespace vandrel::pages::ipad
