/*
 * Sorts a user agent string into a browser kind, a major version and a supported flag by plain
 * substring search. The markers are tried in a fixed order and the first match decides; the number
 * behind a version marker is then compared with that browser's minimum. A string that matches no
 * marker keeps the defaults: Unknown, version 0, not supported.
 */
#include "webforms/browser.h"

#include <algorithm>

namespace vandrel::webforms {

namespace {

// Reads the digits right after the first occurrence of marker, so "Chrome/120.0" gives 120. A
// missing marker or no digit there gives 0. Reading stops once the value passes 100000, so a long
// run of digits cannot overflow the int.
int versionAfter(const QString& ua, const QString& marker)
{
    const qsizetype at = ua.indexOf(marker);
    if (at < 0)
        return 0;
    qsizetype i = at + marker.size();
    int v = 0;
    while (i < ua.size() && ua[i].isDigit()) {
        v = v * 10 + ua[i].digitValue();
        if (v > 100000)
            break;
        ++i;
    }
    return v;
}

}  // namespace

BrowserInfo BrowserInfo::detect(const QString& ua)
{
    BrowserInfo b;
    // A minimum of 0 accepts any version, even the 0 of one that could not be read.
    auto set = [&](Kind k, int version, int minimum) {
        b.kind = k;
        b.majorVersion = version;
        b.supported = version >= minimum;
    };
    // Order matters: Chrome names Safari, Edge and Opera name Chrome, the
    // Android browser names Safari.
    if (ua.contains(QLatin1String("OPR/")))
        set(Kind::Opera, versionAfter(ua, QStringLiteral("OPR/")), 40);
    else if (ua.contains(QLatin1String("Opera")))
        set(Kind::Opera, versionAfter(ua, QStringLiteral("Version/")), 40);
    else if (ua.contains(QLatin1String("Firefox/")))
        set(Kind::Firefox, versionAfter(ua, QStringLiteral("Firefox/")), 50);
    else if (ua.contains(QLatin1String("MSIE ")))
        set(Kind::InternetExplorer, versionAfter(ua, QStringLiteral("MSIE ")), 11);
    else if (ua.contains(QLatin1String("Trident/")))
        set(Kind::InternetExplorer, versionAfter(ua, QStringLiteral("rv:")), 11);
    else if (ua.contains(QLatin1String("Chrome/")) || ua.contains(QLatin1String("CriOS/")))
        set(Kind::Chrome, std::max(versionAfter(ua, QStringLiteral("Chrome/")), versionAfter(ua, QStringLiteral("CriOS/"))), 50);
    else if (ua.contains(QLatin1String("Android")) && ua.contains(QLatin1String("Safari")))
        set(Kind::Android, versionAfter(ua, QStringLiteral("Version/")), 0);
    else if (ua.contains(QLatin1String("Mobile")) && ua.contains(QLatin1String("Safari")))
        set(Kind::SafariMobile, versionAfter(ua, QStringLiteral("Version/")), 0);
    else if (ua.contains(QLatin1String("Safari")))
        set(Kind::Safari, versionAfter(ua, QStringLiteral("Version/")), 9);
    return b;
}

}  // namespace vandrel::webforms
