#include "phonetext_users.h"

#include "phonetext_family.h"

#include "shared/page_texts.h"

namespace vandrel::pages::phonetext {

TIWPhoneTextUsers::TIWPhoneTextUsers(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWPhoneTextUsers"), kTextPhoneWidth, kPhoneHeight),
      ClassicUsersPage(Family(), *this, {.noticeDialog = false}),
      notice(IWRegion2, kClassicContentWidth,
             {QStringLiteral("IWRegionCTI"), QStringLiteral("IWLabelTel"), QStringLiteral("IWButtonTel2")})
{
    LayOutPhone(*this);
    notice.IWButtonErr.onAsyncClick([this] {
        notice.Hide();
        users().NoticeButton();
    });
}

void TIWPhoneTextUsers::IWAppFormRender()
{
    RenderUsers(*this);
    if (users().NoticePending())
        notice.Show(UsersText(29), UsersText(30), UsersText(31));
}

}  // namespace vandrel::pages::phonetext
