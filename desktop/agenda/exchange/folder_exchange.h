#pragma once

// The exchange with the user's contacts folder: the export writes the
// listed contacts into it, matching the items it made before by their key,
// and the import reads every item through the import pipeline.

#include "contact_values.h"
#include "contacts_folder.h"
#include "import_pipeline.h"

#include <QString>
#include <QVector>

#include <functional>

namespace vandrel::desktop::exchange {

struct ListedContact {
    QString key;  // CNP
    ContactValues values;
};

// Called after each step (i of n): false asks the run to end there.
using Progress = std::function<bool(int i, int n)>;

struct FolderExportResult {
    bool ok = true;
    // False when the folder could not be opened (made); ok is false too.
    bool opened = true;
    QString error;
    int created = 0, saved = 0;
};

// byName: the personal phonebook, whose items and records match by the
// name; else by the record key the export writes into the item.
FolderExportResult exportToFolder(ContactsFolder& folder, const QVector<ListedContact>& records, bool byName,
                                  DuplicateResolver& resolver, const Progress& scanned, const Progress& written);

// The columns the folder carries: all but C13, C14, C16, C18 and C19.
CarriedColumns folderCarried();

struct FolderImportResult {
    bool ok = true;
    // False when the folder could not be opened (made); ok is false too.
    bool opened = true;
    QString error;
    int notRead = 0;  // the items a stop or a failure left
    // The folder's files without a contact.
    QStringList passedOver;
};

// The caller finishes the pipeline. The values an item could not give are
// noted as refused.
FolderImportResult importFromFolder(ContactsFolder& folder, ImportPipeline& pipeline, const Progress& read);

}  // namespace vandrel::desktop::exchange
