#include "families.h"

#include "androidpad/androidpad_pages.h"
#include "androidphone/androidphone_pages.h"
#include "ipad/ipad_logon.h"
#include "iphone/iphone_logon.h"
#include "phonetext/phonetext_logon.h"
#include "smartphone/smartphone_logon.h"
#include "tablettext/tablettext_logon.h"
#include "tablet/tablet_logon.h"
#include "server_controller.h"

#include "db/search_index.h"

namespace vandrel::pages {

void registerPageFamilies(core::TIWServerController& controller)
{
    controller.registerFamily<iphone::TIWiPhoneLogon>({QStringLiteral("/iPod/"), QStringLiteral("/iPhone/")});
    controller.registerFamily<smartphone::TIWSmartPhoneLogon>({QStringLiteral("/SmartPhone/")});
    controller.registerFamily<androidphone::TIWAndroidPhoneLogon>(
        {QStringLiteral("/AndroidPhone/"), QStringLiteral("/Android/")});
    controller.registerFamily<phonetext::TIWPhoneTextLogon>({QStringLiteral("/Text/")});
    controller.registerFamily<tablettext::TIWTabletTextLogon>({QStringLiteral("/TextAdv/")});
    controller.registerFamily<ipad::TIWiPadLogon>({QStringLiteral("/iPad/"), QStringLiteral("/Macintosh/")});
    controller.registerFamily<androidpad::TIWAndroidPadLogon>({QStringLiteral("/AndroidPad/"),
                                                              QStringLiteral("/BrowserAdv/"), QStringLiteral("/Chrome/"),
                                                              QStringLiteral("/Safari/")});
    controller.registerFamily<tablet::TIWTabletLogon>(
        {QStringLiteral("/Tablet/"), QStringLiteral("/IE/"), QStringLiteral("/Opera/"), QStringLiteral("/Firefox/"),
         QStringLiteral("/Netscape/"), QStringLiteral("/Browser/")});
    // The lists' filters need these tables; built now, no filter waits for them.
    db::prepareSearchLookups();
}

}  // namespace vandrel::pages
