#include "tablet_family.h"

#include "tablet_about.h"
#include "tablet_agenda.h"
#include "tablet_calllog.h"
#include "tablet_desktop.h"
#include "tablet_help.h"
#include "tablet_logon.h"
#include "tablet_search.h"
#include "tablet_settings.h"
#include "tablet_users.h"

#include "shared/logic/family_pages.h"

namespace vandrel::pages::tablet {

namespace {

constexpr auto show = &ShowPages<TIWTabletLogon, TIWTabletDesktop, TIWTabletAgenda, TIWTabletSearch, TIWTabletSettings,
                                 TIWTabletCallLog, TIWTabletUsers, TIWTabletHelp, TIWTabletAbout>;

FamilyPolicy make()
{
    FamilyPolicy f;
    f.name = QStringLiteral("Tablet");
    f.pictures = QStringLiteral("/Files/Pad/");
    f.errorPicture = QStringLiteral("/Files/Phone/icon_error32.png");
    f.confirmationPictures = QStringLiteral("/Files/Phone/");
    f.skypePictures = QStringLiteral("/Files/Phone/");
    f.exitOffersStart = true;
    f.noticeCount = 7;
    f.hangUpCaptionWhileRinging = true;
    NamePhonesByExtension(f);
    f.dialCaption = QStringLiteral("Calling ");
    f.agendaTitleNamesContact = true;
    f.listWindowAsAsked = true;
    f.usersNoticePicture = f.errorPicture;
    f.setupEmptiesSessionCookies = true;
    f.callLogRepeatFollowsModes = true;
    f.show = show;
    return f;
}

}  // namespace

const FamilyPolicy& Family()
{
    static const FamilyPolicy family = make();
    return family;
}

ActionPanelSettings PanelSettings()
{
    ActionPanelSettings s;
    s.layout = {380, 380, 210, 380};
    s.popups = false;
    return s;
}

}  // namespace vandrel::pages::tablet
