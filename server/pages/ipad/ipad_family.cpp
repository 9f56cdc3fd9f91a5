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

#include "shared/family_pages.h"

namespace vandrel::pages::ipad {

namespace {

constexpr auto show = &ShowPages<TIWiPadLogon, TIWiPadDesktop, TIWIPadAgenda, TIWiPadSearch, TIWiPadSettings,
                                 TIWiPadCallLog, TIWiPadUsers, TIWiPadHelp, TIWiPadAbout>;

FamilyPolicy make()
{
    FamilyPolicy f;
    f.name = QStringLiteral("iPad");
    f.pictures = QStringLiteral("/Files/Pad/");
    f.errorPicture = QStringLiteral("/Files/Pad/icon_error32.png");
    f.deviceNameFromCookie = true;
    f.deviceNameFromUserAgent = true;
    f.resetsHelpKind = true;
    f.footerCaption = QStringLiteral("iPad");
    f.noticeCount = 4;
    f.hangUpCaptionWhileRinging = true;
    f.deskPhoneName = QStringLiteral("DeskPhone extension");
    f.softPhoneName = QStringLiteral("SoftPhone extension");
    f.mobilePhoneName = QStringLiteral("MobilePhone extension");
    f.editsInPlace = true;
    f.faceTime = true;
    f.callLogRepeatFollowsModes = true;
    f.callLogEmptyLineFromSlot = true;
    f.callLogShortPhoneNames = true;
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
