#include "tablet_users.h"

#include "tablet_family.h"

namespace vandrel::pages::tablet {

namespace {

constexpr int kHeight = 775;

}  // namespace

TIWTabletUsers::TIWTabletUsers(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletUsers"), kWideWidth, kHeight),
      ClassicUsersPage(Family(), *this, {.split = true, .firstFieldLabel = 0}),
      IWTimerRefresh(*this, QStringLiteral("IWTimerRefresh"))
{
    setTitle(QStringLiteral("Users administration"));
    LayOutWide();
    IWLabelHeader.setCaption(QStringLiteral("Despre"));
    // Every box but the restricted user's ticked in the design.
    for (webforms::CheckBox* b : boxes())
        b->setChecked(b != &IWCheckBox7);

    TIWAdvMessageDialog1.setCaption(QStringLiteral("Avertizare"));
    // The page sends itself once more just after it is first shown.
    IWTimerRefresh.setInterval(100);
    IWTimerRefresh.setOneShot(true);
    IWTimerRefresh.onTimer([this] { IWTimerRefresh.setEnabled(false); });
}

void TIWTabletUsers::IWAppFormCreate()
{
    CreateUsers();
    // The scroll pictures come from the phones' folder.
    TIWAdvImageUp.setPicture(QStringLiteral("/Files/Phone/icon_up.png"));
    TIWAdvImageDown.setPicture(QStringLiteral("/Files/Phone/icon_down.png"));
}

}  // namespace vandrel::pages::tablet
