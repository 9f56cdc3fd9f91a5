#include "phonetext_family.h"

#include "phonetext_agenda.h"
#include "phonetext_calllog.h"
#include "phonetext_desktop.h"
#include "phonetext_help.h"
#include "phonetext_logon.h"
#include "phonetext_search.h"
#include "phonetext_settings.h"
#include "phonetext_users.h"

#include "webforms/session.h"

namespace vandrel::pages::phonetext {

namespace {

bool show(webforms::Session& s, PageKind kind)
{
    switch (kind) {
    case PageKind::Logon: s.show<TIWPhoneTextLogon>(); return true;
    case PageKind::Desktop: s.show<TIWPhoneTextDesktop>(); return true;
    case PageKind::Agenda: s.show<TIWPhoneTextAgenda>(); return true;
    case PageKind::Search: s.show<TIWPhoneTextSearch>(); return true;
    case PageKind::Settings: s.show<TIWPhoneTextSettings>(); return true;
    case PageKind::CallLog: s.show<TIWPhoneTextCallLog>(); return true;
    case PageKind::Users: s.show<TIWPhoneTextUsers>(); return true;
    case PageKind::Help: s.show<TIWPhoneTextHelp>(); return true;
    case PageKind::About: s.show<TIWPhoneTextAbout>(); return true;
    }
    return false;
}

FamilyPolicy make()
{
    FamilyPolicy f;
    f.name = QStringLiteral("Text");
    f.textOnly = true;
    // The list arrows are the one picture the family shows.
    f.pictures = QStringLiteral("/Files/Phone/");
    f.exitOffersStart = true;
    f.noticeCount = 0;
    f.hangUpCaptionWhileRinging = true;
    f.agendaWritesKeepWindow = true;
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

}  // namespace vandrel::pages::phonetext
