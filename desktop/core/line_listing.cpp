#include "line_listing.h"

#include "telephony_control.h"

namespace vandrel::desktop {

QStringList listLineNames(telephony::Control& control)
{
    QStringList names;
    if (!control.initialize())
        return names;
    try {
        const int count = control.lineCount();
        for (int i = 0; i < count; ++i)
            names << control.lineAt(i)->name().trimmed();
        names << kPbxLink << kNoCtiLine;
    } catch (const telephony::TelephonyError&) {
        // The listing ends at the failing line.
    }
    control.closeAll();
    control.uninitialize();
    return names;
}

}  // namespace vandrel::desktop
