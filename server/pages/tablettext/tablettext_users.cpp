#include "tablettext_users.h"

#include "tablettext_family.h"

namespace vandrel::pages::tablettext {

namespace {

constexpr int kHeight = 779;
// The fields' side: the notice stands over it.
constexpr int kFieldsWidth = 767 - 320;

}  // namespace

TIWTabletTextUsers::TIWTabletTextUsers(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletTextUsers"), kWideWidth, kHeight),
      ClassicUsersPage(Family(), *this, {.split = true, .noticeDialog = false, .fixedPagingCaptions = true}),
      notice(IWRegion3, kFieldsWidth, users())
{
    setTitle(QStringLiteral("Users administration"));
    LayOutWide();
    IWLabelHeader.setCaption(QStringLiteral("Utilizatori"));
}

void TIWTabletTextUsers::IWAppFormRender()
{
    RenderUsers(*this);
    notice.Render();
}

}  // namespace vandrel::pages::tablettext
