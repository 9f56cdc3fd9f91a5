/*
 * Replaces a file by way of a hidden sibling: create() reserves the name and closes it, the caller
 * fills path() by its own means, and commit() renames it over the target. A non-empty path_ means
 * a temporary file still awaits its rename or removal.
 */
#include "pending_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vandrel::db {

PendingFile::PendingFile(QString target) : target_(std::move(target)) {}

PendingFile::~PendingFile()
{
    if (!path_.isEmpty())
        QFile::remove(path_);
}

bool PendingFile::create(QString* error)
{
    const QFileInfo info(target_);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            if (error)
                *error = QStringLiteral("cannot create the folder %1").arg(folder);
            return false;
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // mkstemp makes the file owner-only and never opens one that exists.
    QByteArray name =
        QFile::encodeName(QDir(folder).filePath(QLatin1Char('.') + info.fileName() + QLatin1String(".XXXXXX")));
    // Overwrites the six X's in name's own buffer: for /data/a.dump it may then hold
    // /data/.a.dump.k3Zq9B.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("cannot create a file in %1: %2")
                         .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ::close(fd);
    path_ = QFile::decodeName(name);
    return true;
}

bool PendingFile::commit(QString* error)
{
    if (path_.isEmpty()) {
        if (error)
            *error = QStringLiteral("nothing was written to %1").arg(target_);
        return false;
    }
    // Both names share a folder, so the rename stays within one directory. On failure path_ stays
    // set and the destructor removes the temporary file.
    if (std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target_).constData()) != 0) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(target_, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Ends the destructor's duty to remove; a second commit() now fails.
    path_.clear();
    return true;
}

}  // namespace vandrel::db
