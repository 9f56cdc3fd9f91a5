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

#include "webforms/session.h"

namespace vandrel::pages::tablet {

namespace {

bool show(webforms::Session& s, PageKind kind)
{
    switch (kind) {
    case PageKind::Logon: s.show<TIWTabletLogon>(); return true;
    case PageKind::Desktop: s.show<TIWTabletDesktop>(); return true;
    case PageKind::Agenda: s.show<TIWTabletAgenda>(); return true;
    case PageKind::Search: s.show<TIWTabletSearch>(); return true;
    case PageKind::Settings: s.show<TIWTabletSettings>(); return true;
    case PageKind::CallLog: s.show<TIWTabletCallLog>(); return true;
    case PageKind::Users: s.show<TIWTabletUsers>(); return true;
    case PageKind::Help: s.show<TIWTabletHelp>(); return true;
    case PageKind::About: s.show<TIWTabletAbout>(); return true;
    }
    return false;
}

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
    f.deskPhoneName = QStringLiteral("DeskPhone extension");
    f.softPhoneName = QStringLiteral("SoftPhone extension");
    f.mobilePhoneName = QStringLiteral("MobilePhone extension");
    f.dialCaption = QStringLiteral("Calling ");
    f.agendaTitleNamesContact = true;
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
