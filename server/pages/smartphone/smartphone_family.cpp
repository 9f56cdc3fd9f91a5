#include "smartphone_family.h"

#include "smartphone_about.h"
#include "smartphone_agenda.h"
#include "smartphone_calllog.h"
#include "smartphone_desktop.h"
#include "smartphone_help.h"
#include "smartphone_logon.h"
#include "smartphone_search.h"
#include "smartphone_settings.h"
#include "smartphone_users.h"

#include "shared/logic/contact_details.h"

#include "shared/logic/family_pages.h"

namespace vandrel::pages::smartphone {

namespace {

constexpr auto show = &ShowPages<TIWSmartPhoneLogon, TIWSmartPhoneDesktop, TIWSmartPhoneAgenda, TIWSmartPhoneSearch,
                                 TIWSmartPhoneSettings, TIWSmartPhoneCallLog, TIWSmartPhoneUsers, TIWSmartPhoneHelp,
                                 TIWSmartPhoneAbout>;

// The tops of the field captions; each field stands 20 pixels below its caption.
constexpr std::array<int, 20> kCaptionTops{21,  79,  139, 196, 254, 312, 371, 429, 490,  547,
                                           605, 664, 722, 780, 839, 897, 956, 1015, 1073, 1132};

FamilyPolicy make()
{
    FamilyPolicy f;
    f.name = QStringLiteral("SmartPhone");
    f.pictures = QStringLiteral("/Files/Phone/");
    f.errorPicture = QStringLiteral("/Files/Phone/icon_error32.png");
    f.deviceNameFromCookie = true;
    f.exitOffersStart = true;
    f.noticeCount = 4;
    f.hangUpCaptionWhileRinging = true;
    f.agendaWritesKeepWindow = true;
    f.agendaSearchWord = QStringLiteral("Caută");
    f.callLogRepeatFollowsModes = true;
    f.setupEmptiesSessionCookies = true;
    f.show = show;
    return f;
}

}  // namespace

const FamilyPolicy& Family()
{
    static const FamilyPolicy family = make();
    return family;
}

void LayOutFields(ContactFieldControls& fields)
{
    for (int k = 0; k < 20; ++k) {
        fields.label(k).setBounds(7, kCaptionTops[size_t(k)], 150, 18);
        fields.label(k).font().bold = true;
        fields.edit(k).setBounds(7, kCaptionTops[size_t(k)] + 20, 300, 21);
    }
}

ActionPanelSettings PanelSettings()
{
    ActionPanelSettings s;
    s.layout.editField = 300;
    s.icons = {24, 9, 44, 20};
    s.popups = false;
    s.valueLinks = false;
    return s;
}

}  // namespace vandrel::pages::smartphone
