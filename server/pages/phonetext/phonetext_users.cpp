#include "phonetext_users.h"

#include "phonetext_family.h"

namespace vandrel::pages::phonetext {

TIWPhoneTextUsers::TIWPhoneTextUsers(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWPhoneTextUsers"), kTextPhoneWidth, kPhoneHeight),
      ClassicUsersPage(Family(), *this, {.noticeDialog = false}),
      notice(IWRegion2, kClassicContentWidth, users())
{
    LayOutPhone(*this);
}

void TIWPhoneTextUsers::IWAppFormRender()
{
    RenderUsers(*this);
    notice.Render();
}

}  // namespace vandrel::pages::phonetext
