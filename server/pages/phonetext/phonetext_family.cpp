#include "phonetext_family.h"

#include "phonetext_desktop.h"
#include "phonetext_logon.h"

#include "webforms/session.h"

namespace vandrel::pages::phonetext {

namespace {

bool show(webforms::Session& s, PageKind kind)
{
    switch (kind) {
    case PageKind::Logon: s.show<TIWPhoneTextLogon>(); return true;
    case PageKind::Desktop: s.show<TIWPhoneTextDesktop>(); return true;
    default: return false;
    }
}

FamilyPolicy make()
{
    FamilyPolicy f;
    f.name = QStringLiteral("Text");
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
