#include "phonetext_family.h"

#include "phonetext_agenda.h"
#include "phonetext_calllog.h"
#include "phonetext_desktop.h"
#include "phonetext_help.h"
#include "phonetext_logon.h"
#include "phonetext_search.h"
#include "phonetext_settings.h"
#include "phonetext_users.h"

#include "shared/logic/family_pages.h"

namespace vandrel::pages::phonetext {

namespace {

constexpr auto show = &ShowPages<TIWPhoneTextLogon, TIWPhoneTextDesktop, TIWPhoneTextAgenda, TIWPhoneTextSearch,
                                 TIWPhoneTextSettings, TIWPhoneTextCallLog, TIWPhoneTextUsers, TIWPhoneTextHelp,
                                 TIWPhoneTextAbout>;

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
