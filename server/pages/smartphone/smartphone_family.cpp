#include "smartphone_family.h"

#include "smartphone_agenda.h"
#include "smartphone_desktop.h"
#include "smartphone_logon.h"

#include "webforms/session.h"

namespace vandrel::pages::smartphone {

namespace {

bool show(webforms::Session& s, PageKind kind)
{
    switch (kind) {
    case PageKind::Logon: s.show<TIWSmartPhoneLogon>(); return true;
    case PageKind::Desktop: s.show<TIWSmartPhoneDesktop>(); return true;
    case PageKind::Agenda: s.show<TIWSmartPhoneAgenda>(); return true;
    default: return false;
    }
}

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
    f.show = show;
    return f;
}

}  // namespace

const FamilyPolicy& Family()
{
    static const FamilyPolicy family = make();
    return family;
}

}  // namespace vandrel::pages::smartphone
