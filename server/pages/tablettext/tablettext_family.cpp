#include "tablettext_family.h"

#include "tablettext_agenda.h"
#include "tablettext_calllog.h"
#include "tablettext_desktop.h"
#include "tablettext_help.h"
#include "tablettext_logon.h"
#include "tablettext_search.h"
#include "tablettext_settings.h"
#include "tablettext_users.h"

#include "phonetext/phonetext_family.h"
#include "shared/logic/family_pages.h"

namespace vandrel::pages::tablettext {

namespace {

constexpr auto show = &ShowPages<TIWTabletTextLogon, TIWTabletTextDesktop, TIWTabletTextAgenda, TIWTabletTextSearch,
                                 TIWTabletTextSettings, TIWTabletTextCallLog, TIWTabletTextUsers, TIWTabletTextHelp,
                                 TIWTabletTextAbout>;

FamilyPolicy make()
{
    // The text phone's policy on the wide page.
    FamilyPolicy f = phonetext::Family();
    f.name = QStringLiteral("TextAdv");
    f.pictures = QStringLiteral("/Files/Pad/");
    NamePhonesByExtension(f);
    f.agendaWritesKeepWindow = false;
    f.agendaTitleNamesContact = true;
    f.agendaSaveTitleFixedWords = true;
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
