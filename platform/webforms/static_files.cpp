/*
 * Answers requests under a URL prefix with files from one folder, using HTTP caching. serve()
 * checks the prefix and the method, has resolve() turn the rest of the path into a canonical file
 * name, then replies with 304 or the file. An empty name is resolve()'s one sign of refusal,
 * whatever the cause, and serve() turns it into 404. Both work only from what the constructor
 * stored.
 */
#include "webforms/static_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace vandrel::webforms {

// canonicalFilePath() is empty for a folder that does not exist; root_ then stays empty and no
// path resolves. Links in the folder's own path are followed here, so resolve() can compare
// canonical names.
StaticFolder::StaticFolder(const QString& urlPrefix, const QString& folder, StaticOptions options)
    : prefix_(urlPrefix.toLower()), root_(QFileInfo(folder).canonicalFilePath()), options_(options)
{
    // Without the closing slash, "/files" would also claim "/filesystem/a".
    if (!prefix_.endsWith(QLatin1Char('/')))
        prefix_ += QLatin1Char('/');
}

QString StaticFolder::resolve(const QString& relativePath) const
{
    if (root_.isEmpty())
        return {};
    // Empty parts drop out, so "a//b" reads as "a/b" and an empty path means the root folder
    // itself.
    const QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = root_;
    for (const QString& part : parts) {
        // Backslash and colon separate folders and drives on Windows, so a part holding one could
        // name more than a single entry of current.
        if (part == QLatin1String(".") || part == QLatin1String("..") || part.contains(QLatin1Char('\\')) ||
            part.contains(QChar(0)) || part.contains(QLatin1Char(':')))
            return {};
        QString next = current + QLatin1Char('/') + part;
        if (!QFileInfo::exists(next)) {
            if (!options_.caseInsensitiveFallback)
                return {};
            // Folders and hidden entries are listed too, because the fallback applies to each part
            // of the path, not just the file name.
            const QStringList names = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            QString found;
            for (const QString& n : names) {
                if (n.compare(part, Qt::CaseInsensitive) == 0) {
                    found = n;
                    break;
                }
            }
            if (found.isEmpty())
                return {};
            next = current + QLatin1Char('/') + found;
        }
        current = next;
    }
    QFileInfo info(current);
    if (info.isDir()) {
        // A folder with neither index file stays a folder and fails the isFile() test below, so
        // its contents are never listed.
        for (const char* index : {"index.html", "index.htm"}) {
            QFileInfo candidate(current + QLatin1Char('/') + QLatin1String(index));
            if (candidate.isFile()) {
                info = candidate;
                break;
            }
        }
    }
    // A link inside the folder must not lead out of it.
    const QString canonical = info.canonicalFilePath();
    // The added slash matters: with root "/srv/files", the file "/srv/files-old/a" must not pass.
    if (!info.isFile() || canonical.isEmpty() || !canonical.startsWith(root_ + QLatin1Char('/')))
        return {};
    return canonical;
}

bool StaticFolder::serve(const Request& rq, Reply& reply) const
{
    if (!rq.path().toLower().startsWith(prefix_))
        return false;
    reply.response().kind = AnswerKind::Static;
    if (rq.method() != QLatin1String("GET") && rq.method() != QLatin1String("HEAD")) {
        reply.setText(QStringLiteral("Method not allowed"), 405);
        return true;
    }
    const QString file = resolve(rq.path().mid(prefix_.size()));
    if (file.isEmpty()) {
        reply.setText(QStringLiteral("Not found"), 404);
        reply.response().kind = AnswerKind::NotFound;
        return true;
    }
    const QFileInfo info(file);
    const QDateTime modified = info.lastModified().toUTC();
    // Size and modification time in hex: 255 bytes changed 4096 ms after the epoch give "ff-1000",
    // quotes included.
    const QString etag = QStringLiteral("\"%1-%2\"").arg(info.size(), 0, 16).arg(modified.toMSecsSinceEpoch(), 0, 16);
    // The C locale keeps day and month names English, as HTTP dates require, whatever the server's
    // locale.
    const QString lastModified =
        QLocale::c().toString(modified, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")) + QStringLiteral(" GMT");
    reply.setHeader("Cache-Control", "public, max-age=" + std::to_string(options_.maxAgeSeconds));
    reply.setHeader("ETag", etag.toStdString());
    reply.setHeader("Last-Modified", lastModified.toStdString());
    const QString ifNoneMatch = rq.header(QStringLiteral("if-none-match"));
    const QString ifModifiedSince = rq.header(QStringLiteral("if-modified-since"));
    // contains() also finds the tag in a list or behind a W/ mark. The date counts only when no
    // If-None-Match came, and is compared as text, so just the exact date sent earlier gives 304.
    if ((!ifNoneMatch.isEmpty() && ifNoneMatch.contains(etag)) ||
        (ifNoneMatch.isEmpty() && !ifModifiedSince.isEmpty() && ifModifiedSince.trimmed() == lastModified)) {
        reply.setText(QString(), 304);
        reply.response().contentType.clear();
        return true;
    }
    reply.sendFile(file, false);
    // A static file needs no Content-Disposition.
    auto& headers = reply.response().headers;
    std::erase_if(headers, [](const auto& h) { return h.first == "Content-Disposition"; });
    reply.response().kind = AnswerKind::Static;
    return true;
}

}  // namespace vandrel::webforms
