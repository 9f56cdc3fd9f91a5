#include "ipad_family.h"

#include "ipad_about.h"
#include "ipad_agenda.h"
#include "ipad_calllog.h"
#include "ipad_desktop.h"
#include "ipad_help.h"
#include "ipad_logon.h"
#include "ipad_search.h"
#include "ipad_settings.h"
#include "ipad_users.h"

#include "shared/logic/family_pages.h"
#include "shared/pad/pad_policy.h"

namespace vandrel::pages::ipad {

namespace {

constexpr auto show = &ShowPages<TIWiPadLogon, TIWiPadDesktop, TIWIPadAgenda, TIWiPadSearch, TIWiPadSettings,
                                 TIWiPadCallLog, TIWiPadUsers, TIWiPadHelp, TIWiPadAbout>;

FamilyPolicy make()
{
    FamilyPolicy f = PadFamilyPolicy();
    f.name = QStringLiteral("iPad");
    f.resetsHelpKind = true;
    f.footerCaption = QStringLiteral("iPad");
    f.noticeCount = 4;
    f.editsInPlace = true;
    f.faceTime = true;
    f.show = show;
    return f;
}

}  // namespace

const FamilyPolicy& Family()
{
    static const FamilyPolicy family = make();
    return family;
}

}  // namespace vandrel::pages::ipad
