#include "tablettext_family.h"

#include "tablettext_agenda.h"
#include "tablettext_calllog.h"
#include "tablettext_desktop.h"
#include "tablettext_help.h"
#include "tablettext_logon.h"
#include "tablettext_search.h"
#include "tablettext_settings.h"
#include "tablettext_users.h"

#include "webforms/session.h"

namespace vandrel::pages::tablettext {

namespace {

bool show(webforms::Session& s, PageKind kind)
{
    switch (kind) {
    case PageKind::Logon: s.show<TIWTabletTextLogon>(); return true;
    case PageKind::Desktop: s.show<TIWTabletTextDesktop>(); return true;
    case PageKind::Agenda: s.show<TIWTabletTextAgenda>(); return true;
    case PageKind::Search: s.show<TIWTabletTextSearch>(); return true;
    case PageKind::Settings: s.show<TIWTabletTextSettings>(); return true;
    case PageKind::CallLog: s.show<TIWTabletTextCallLog>(); return true;
    case PageKind::Users: s.show<TIWTabletTextUsers>(); return true;
    case PageKind::Help: s.show<TIWTabletTextHelp>(); return true;
    case PageKind::About: s.show<TIWTabletTextAbout>(); return true;
    }
    return false;
}

FamilyPolicy make()
{
    FamilyPolicy f;
    f.name = QStringLiteral("TextAdv");
    f.textOnly = true;
    // The list arrows are the one picture the family shows.
    f.pictures = QStringLiteral("/Files/Pad/");
    f.exitOffersStart = true;
    f.noticeCount = 0;
    f.hangUpCaptionWhileRinging = true;
    f.deskPhoneName = QStringLiteral("DeskPhone extension");
    f.softPhoneName = QStringLiteral("SoftPhone extension");
    f.mobilePhoneName = QStringLiteral("MobilePhone extension");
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

}  // namespace vandrel::pages::tablettext
