#pragma once

#include "webforms/request.h"

#include <QString>

namespace vandrel::webforms {

struct StaticOptions {
    int maxAgeSeconds = 3600;
    // Find "Icon.PNG" for "icon.png" when no file has the exact name.
    bool caseInsensitiveFallback = true;
};

// A folder served under a URL prefix ("/Files/"): content types, caching
// headers (ETag, Last-Modified, 304), no way out of the folder.
class StaticFolder {
public:
    StaticFolder(const QString& urlPrefix, const QString& folder, StaticOptions options);

    const QString& prefix() const { return prefix_; }
    // True when the path lies under the prefix; the reply is then answered
    // (the file, 304, or 404).
    bool serve(const Request& rq, Reply& reply) const;
    // The file for a path under the prefix, or empty when there is none or
    // the path tries to leave the folder.
    QString resolve(const QString& relativePath) const;

private:
    QString prefix_;  // lower case, ends with "/"
    QString root_;    // canonical
    StaticOptions options_;
};

}  // namespace vandrel::webforms
