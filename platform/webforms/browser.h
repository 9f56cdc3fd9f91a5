#pragma once

#include <QString>

namespace vandrel::webforms {

// The kind of browser a new session detected from its user agent. The
// layer renders the same pages for every kind; the server's browser check
// reads and may replace it.
struct BrowserInfo {
    enum class Kind { Unknown, Safari, SafariMobile, Chrome, Firefox, InternetExplorer, Opera, Android };
    Kind kind = Kind::Unknown;
    int majorVersion = 0;
    // False for a version too old for the script the pages use.
    bool supported = false;

    static BrowserInfo detect(const QString& userAgent);
};

}  // namespace vandrel::webforms
