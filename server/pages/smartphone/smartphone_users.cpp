#include "smartphone_users.h"

#include "smartphone_family.h"

namespace vandrel::pages::smartphone {

TIWSmartPhoneUsers::TIWSmartPhoneUsers(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWSmartPhoneUsers"), kClassicWidth, kPhoneHeight),
      ClassicUsersPage(Family(), *this, {})
{
    LayOutPhone(*this);
}

}  // namespace vandrel::pages::smartphone
