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

#include "webforms/session.h"

namespace vandrel::pages::ipad {

namespace {

bool show(webforms::Session& s, PageKind kind)
{
    switch (kind) {
    case PageKind::Logon: s.show<TIWiPadLogon>(); return true;
    case PageKind::Desktop: s.show<TIWiPadDesktop>(); return true;
    case PageKind::Agenda: s.show<TIWIPadAgenda>(); return true;
    case PageKind::Search: s.show<TIWiPadSearch>(); return true;
    case PageKind::CallLog: s.show<TIWiPadCallLog>(); return true;
    case PageKind::Users: s.show<TIWiPadUsers>(); return true;
    case PageKind::Settings: s.show<TIWiPadSettings>(); return true;
    case PageKind::Help: s.show<TIWiPadHelp>(); return true;
    case PageKind::About: s.show<TIWiPadAbout>(); return true;
    }
    return false;
}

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
