#pragma once

#include <QString>

namespace vandrel::db {

// A file written under a temporary name beside its target, readable by its
// owner only, that takes the target's place only when committed and is
// removed otherwise: a failed write never costs the file that was there.
class PendingFile {
public:
    explicit PendingFile(QString target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Makes the target's folder (owner-only when it is new) and the empty
    // temporary file.
    bool create(QString* error);
    QString path() const { return path_; }
    // Renames the temporary file to the target in one step.
    bool commit(QString* error);

private:
    QString target_;
    QString path_;
};

}  // namespace vandrel::db
