#include "pad_policy.h"

namespace vandrel::pages {

FamilyPolicy PadFamilyPolicy()
{
    FamilyPolicy f;
    f.pictures = QStringLiteral("/Files/Pad/");
    f.errorPicture = QStringLiteral("/Files/Pad/icon_error32.png");
    f.deviceNameFromCookie = true;
    f.deviceNameFromUserAgent = true;
    f.hangUpCaptionWhileRinging = true;
    NamePhonesByExtension(f);
    f.callLogRepeatFollowsModes = true;
    f.callLogEmptyLineFromSlot = true;
    f.callLogShortPhoneNames = true;
    return f;
}

}  // namespace vandrel::pages
