#include "iphone_family.h"

#include "iphone_about.h"
#include "iphone_agenda.h"
#include "iphone_calllog.h"
#include "iphone_desktop.h"
#include "iphone_help.h"
#include "iphone_logon.h"
#include "iphone_search.h"
#include "iphone_settings.h"
#include "iphone_setup.h"
#include "iphone_users.h"

#include "shared/logic/family_pages.h"

namespace vandrel::pages::iphone {

namespace {

constexpr auto show = &ShowPages<TIWiPhoneLogon, TIWiPhoneDesktop, TIWiPhoneAgenda, TIWiPhoneSearch, TIWiPhoneSettings,
                                 TIWiPhoneCallLog, TIWiPhoneUsers, TIWiPhoneHelp, TIWiPhoneAbout>;

const PhoneLayout& Layout()
{
    static const PhoneLayout l;
    return l;
}

FamilyPolicy make()
{
    FamilyPolicy f;
    f.name = QStringLiteral("iPhone");
    f.pictures = QStringLiteral("/Files/Phone/");
    f.errorPicture = QStringLiteral("/Files/Pad/icon_error32.png");
    f.noticeCount = 7;
    // A ringing desk telephone is answered on the telephone itself.
    f.hangUpCaptionWhileRinging = false;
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

TIWiPhoneLogon::TIWiPhoneLogon(webforms::Session& s)
    : PhoneLayoutLogon(s, QStringLiteral("TIWiPhoneLogon"), Family(), Layout())
{
}
TIWiPhoneDesktop::TIWiPhoneDesktop(webforms::Session& s)
    : PhoneLayoutDesktop(s, QStringLiteral("TIWiPhoneDesktop"), Family(), Layout())
{
}
TIWiPhoneAgenda::TIWiPhoneAgenda(webforms::Session& s)
    : PhoneLayoutAgenda(s, QStringLiteral("TIWiPhoneAgenda"), Family(), Layout())
{
}
TIWiPhoneSearch::TIWiPhoneSearch(webforms::Session& s)
    : PhoneLayoutSearch(s, QStringLiteral("TIWiPhoneSearch"), Family())
{
}
TIWiPhoneCallLog::TIWiPhoneCallLog(webforms::Session& s)
    : PhoneLayoutCallLog(s, QStringLiteral("TIWiPhoneCallLog"), Family(), Layout())
{
}
TIWiPhoneSettings::TIWiPhoneSettings(webforms::Session& s)
    : PhoneLayoutSettings(s, QStringLiteral("TIWiPhoneSettings"), Family(), Layout())
{
}
void TIWiPhoneSettings::ShowSetup()
{
    show<TIWiPhoneSetup>();
}
TIWiPhoneSetup::TIWiPhoneSetup(webforms::Session& s) : PhoneLayoutSetup(s, QStringLiteral("TIWiPhoneSetup"), Family())
{
}
TIWiPhoneUsers::TIWiPhoneUsers(webforms::Session& s)
    : PhoneLayoutUsers(s, QStringLiteral("TIWiPhoneUsers"), Family(), Layout())
{
}
TIWiPhoneHelp::TIWiPhoneHelp(webforms::Session& s)
    : PhoneLayoutHelp(s, QStringLiteral("TIWiPhoneHelp"), Family(), Layout())
{
}
TIWiPhoneAbout::TIWiPhoneAbout(webforms::Session& s)
    : PhoneLayoutAbout(s, QStringLiteral("TIWiPhoneAbout"), Family(), Layout())
{
}

}  // namespace vandrel::pages::iphone
