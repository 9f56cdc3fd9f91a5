/*
 * Moves contacts between the phonebook's columns and a contacts folder through one table,
 * kFolderProperties, that reading, writing and the refusal notes all walk. The export opens the
 * folder, indexes its items by key, then looks up each record there and either handles the
 * matching item, perhaps after asking the resolver, or adds a new one. The import starts the
 * pipeline itself and hands it the items in turn. Folder items are numbered from 1, and a progress
 * callback that returns false ends either run early with ok still true.
 */
#include "folder_exchange.h"

#include <QHash>

namespace vandrel::desktop::exchange {

namespace {

// The columns that the import passes through verificanumarimport; the others reach the pipeline as
// the item gave them.
bool isPhone(int column)
{
    for (int k : {5, 6, 8, 9, 10, 12, 15, 17})
        if (k == column)
            return true;
    return false;
}

ContactValues readItem(const ContactItem& item)
{
    ContactValues v;
    for (const FolderProperty& p : kFolderProperties)
        v[size_t(p.column)] = item.property(QLatin1String(p.name));
    return v;
}

// The values the item could not give, by their columns.
ValueNotes refusedValues(const ContactItem& item)
{
    ValueNotes notes;
    // The lookup is case-sensitive, so each name of the table is lower-cased before it is compared
    // with the refused ones.
    const QStringList refused = item.refused();
    for (const FolderProperty& p : kFolderProperties)
        if (refused.contains(QString::fromLatin1(p.name).toLower()))
            notes << ValueNote{ValueIssue::Refused, p.column};
    return notes;
}

// Walks the whole table and passes empty values on as well, rather than skipping them.
void writeItem(ContactItem& item, const ContactValues& v)
{
    for (const FolderProperty& p : kFolderProperties)
        item.setProperty(QLatin1String(p.name), v[size_t(p.column)]);
}

// Only the exchanged columns, the others empty: what the dialog shows.
ContactValues exchanged(const ContactValues& v)
{
    ContactValues out;
    for (const FolderProperty& p : kFolderProperties)
        out[size_t(p.column)] = v[size_t(p.column)];
    return out;
}

}  // namespace

// The pipeline fills an empty value of a column marked false here from the stored contact, so
// importing a known contact does not empty its C13 or C14.
CarriedColumns folderCarried()
{
    CarriedColumns c = allCarried();
    for (int k : {13, 14, 16, 18, 19})
        c[size_t(k)] = false;
    return c;
}

FolderExportResult exportToFolder(ContactsFolder& folder, const QVector<ListedContact>& records, bool byName,
                                  DuplicateResolver& resolver, const Progress& scanned, const Progress& written)
{
    FolderExportResult result;
    if (!folder.open(&result.error)) {
        result.ok = result.opened = false;
        return result;
    }
    // The folder's keys, each with the item met first.
    QHash<QString, int> items;
    const int m = folder.count();
    for (int i = 1; i <= m; ++i) {
        ContactItem* item = folder.Item(i);
        const QString key = byName ? item->property(QStringLiteral("FullName"))
                                   : trimmedControls(item->property(QLatin1String(kKeyProperty)));
        // Items without a key are left out, so they are never matched. Where items 2 and 5 share a
        // key, 2 is the one found.
        if (!key.isEmpty() && !items.contains(key))
            items.insert(key, i);
        // A stop during the scan ends the run before anything is written to the folder.
        if (!scanned(i, m))
            return result;
    }

    // Lives across the loop: once SalveazaTot is set, the resolver is not asked again in this run.
    DuplicateAnswer answer;
    const int total = int(records.size());
    for (int k = 0; k < total; ++k) {
        const ListedContact& record = records[k];
        const QString key = byName ? record.values[0] : record.key;
        const auto at = items.constFind(key);
        if (at != items.constEnd()) {
            ContactItem* item = folder.Item(*at);
            ContactValues texts = readItem(*item);
            if (!answer.SalveazaTot) {
                answer = {};
                texts = exchanged(resolver.ask(texts, exchanged(record.values), answer));
            }
            if (answer.SalveazaContact || answer.SalveazaTot) {
                writeItem(*item, texts);
                if (!item->save(&result.error)) {
                    result.ok = false;
                    return result;
                }
                ++result.saved;
            }
        } else if (!key.isEmpty()) {
            // Reached only with a key: a record without one is neither matched nor added, though
            // it still counts as a progress step.
            ContactItem* item = folder.Add();
            writeItem(*item, record.values);
            item->setProperty(QLatin1String(kKeyProperty), key);
            if (!item->save(&result.error)) {
                result.ok = false;
                return result;
            }
            ++result.created;
        }
        const bool go = written(k + 1, total);
        if (answer.OpresteImport || !go)
            break;
    }
    return result;
}

FolderImportResult importFromFolder(ContactsFolder& folder, ImportPipeline& pipeline, const Progress& read)
{
    FolderImportResult result;
    if (!folder.open(&result.error)) {
        result.ok = result.opened = false;
        return result;
    }
    pipeline.begin();
    result.passedOver = folder.passedOver();
    const int total = folder.count();
    // Falls by one for each item the pipeline took: of 10 items, a stop after the third or a
    // failure at the fourth both leave 7.
    result.notRead = total;
    for (int i = 1; i <= total; ++i) {
        const ContactItem& item = *folder.Item(i);
        ContactValues v = readItem(item);
        for (int k = 0; k < kExchangedColumns; ++k)
            if (isPhone(k))
                v[size_t(k)] = verificanumarimport(v[size_t(k)]);
        if (!pipeline.run(v, folderCarried(), refusedValues(item))) {
            result.ok = false;
            result.error = pipeline.error();
            return result;
        }
        --result.notRead;
        const bool go = read(i, total);
        if (pipeline.stopAsked() || !go)
            break;
    }
    return result;
}

}  // namespace vandrel::desktop::exchange
