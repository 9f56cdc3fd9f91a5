#pragma once

// The steps every import source runs for each incoming contact: the
// duplicate lookup by the name, the duplicate dialog's decision, and one
// statement that stores the contact.
//
// Two names are duplicates when they hold the same words in any order, s and
// t with a cedilla counting as their comma-below forms ("Ştefănescu Ana" and
// "Ana Ștefănescu"); case still tells names apart. Values are kept whole (a
// quote in a name is part of it) and cut to their column's size, and each
// cut is noted for the summary; a contact whose name is blank is never
// stored. On an overwrite, a column the source cannot carry keeps its stored
// value unless the dialog gives it one.
//
// Statements run in transactions of a batch of contacts; one refused
// statement loses nothing else (SQLite undoes it alone, PostgreSQL gets a
// savepoint around each). A batch is committed before the duplicate dialog
// asks and when the import finishes. The names of the phonebook are read
// once, when the first contact is looked up, into an index by the hash of
// their duplicate key; a row the index finds is the name's only when its own
// name has the same key.

#include "contact_values.h"
#include "duplicate_answer.h"
#include "text_codec.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vandrel::db {
class PreparedStatement;
}

namespace vandrel::desktop::exchange {

struct StoredContact {
    QString key;  // CNP
    ContactValues values;
};

// Where the contacts go: a phonebook table, one owner's rows of it in the
// personal phonebook.
class ContactTarget {
public:
    virtual ~ContactTarget() = default;
    // The first contact of a duplicate name, in the phonebook's order.
    virtual bool findFirst(const QString& name, std::optional<StoredContact>& found, QString* error) = 0;
    virtual bool insert(const ContactValues& values, QString* error) = 0;
    virtual bool update(const StoredContact& old, const ContactValues& values, QString* error) = 0;
    // Makes what was stored so far lasting; false (error says why) when
    // what was stored since the last call is lost.
    virtual bool commit(QString* error) = 0;
    // Whether the writes since the last commit are due to be committed.
    virtual bool batchDue() const { return false; }
};

class NameIndex;

class SqlContactTarget : public ContactTarget {
public:
    // owner: C20 of what is stored and the rows looked in (personal
    // phonebook); code: C21. Rows are in the order of sortField (none: the
    // record key), the key breaking ties.
    SqlContactTarget(QSqlDatabase db, QString table, std::optional<QString> owner, QString code,
                     QString sortField = QString(), Qt::SortOrder order = Qt::AscendingOrder);
    // A batch still open is committed.
    ~SqlContactTarget() override;

    bool findFirst(const QString& name, std::optional<StoredContact>& found, QString* error) override;
    bool insert(const ContactValues& values, QString* error) override;
    bool update(const StoredContact& old, const ContactValues& values, QString* error) override;
    bool commit(QString* error) override;
    bool batchDue() const override;

    // Contacts written in one transaction at the most, and how long one may
    // stay open (the web server waits for it to write). Each commit writes
    // the batch's pages twice (log and file) and waits for the disk twice, so
    // the time decides, not the count.
    static constexpr int kBatchSize = 2000;
    static constexpr int kBatchMilliseconds = 250;

private:
    // The index of the phonebook's names, read once: the lookup never reads
    // the table per contact.
    bool loadNames(QString* error);
    QString orderBy() const;
    QString ownerClause() const;
    // Each statement is prepared once per import.
    bool prepared(std::unique_ptr<db::PreparedStatement>& statement, const QString& sql, QString* error);
    // The stored values and key of the first, in the table's order, of the
    // rows keys whose name has the duplicate key nameKey.
    bool readFirst(const QString& nameKey, const QStringList& keys, std::optional<StoredContact>& found,
                   QString* error);
    // C0 to C19, the owner and the code, at their places 0 to 21.
    void bindContact(db::PreparedStatement& s, const ContactValues& values) const;
    // Runs a write inside the batch (where the engine needs it, under a
    // savepoint of its own).
    bool write(db::PreparedStatement& s, QString* error);
    bool statement(const QString& sql, QString* error);

    QSqlDatabase db_;
    QString table_;
    std::optional<QString> owner_;
    QString code_;
    QString sortField_;
    Qt::SortOrder order_;
    bool savepoints_;
    // The exchanged columns, then CNP.
    QString selected_;
    std::unique_ptr<db::PreparedStatement> insert_, update_, byKey_;
    std::unique_ptr<NameIndex> names_;
    bool inBatch_ = false;
    int batched_ = 0;
    QElapsedTimer batchAge_;
};

// The duplicate dialog: the incoming values beside the stored contact; the
// incoming values as the user left them, and the answer.
class DuplicateResolver {
public:
    virtual ~DuplicateResolver() = default;
    virtual ContactValues ask(const ContactValues& incoming, const ContactValues& stored, DuplicateAnswer& answer) = 0;
};

// What an import did, for the summary it ends with.
struct ImportSummary {
    int added = 0;     // new contacts
    int updated = 0;   // stored contacts overwritten
    int nameless = 0;  // not stored: no name
    int kept = 0;      // not stored: a duplicate left as it was
    // Each stored contact whose values were not all taken as they came.
    struct Noted {
        QString name;
        ValueNotes notes;
    };
    QVector<Noted> noted;

    void add(const ImportSummary& other);
};

class ImportPipeline {
public:
    ImportPipeline(ContactTarget& target, DuplicateResolver& resolver) : target_(target), resolver_(resolver) {}

    // Before the first contact: no earlier answer carries over.
    void begin();
    // One contact, with what its reader could not take of it; false when the
    // phonebook refused it (error says why).
    bool run(ContactValues incoming, const CarriedColumns& carried, const ValueNotes& notes = {});
    // After the last contact (or a stop): what was stored is made lasting;
    // false (error says why) when the last batch was lost.
    bool finish();
    // "Închide" or the dialog closed: the import ends after this contact.
    bool stopAsked() const { return answer_.OpresteImport; }
    const DuplicateAnswer& answer() const { return answer_; }

    // What the import did; a batch whose commit failed is taken back out.
    const ImportSummary& summary() const { return summary_; }
    int stored() const { return summary_.added + summary_.updated; }
    int nameless() const { return summary_.nameless; }
    QString error() const { return error_; }

private:
    bool commit();

    ContactTarget& target_;
    DuplicateResolver& resolver_;
    DuplicateAnswer answer_;
    ImportSummary summary_, batch_;
    QString error_;
};

// The form of a name the duplicate lookup compares: its words in order of
// their characters, s and t with a cedilla as their comma-below forms.
QString duplicateKey(const QString& name);

// Each value cut to its column's size, never inside a character; each cut
// column noted.
void cutToColumns(ContactValues& values, ValueNotes* notes = nullptr);

// A phone number as the contacts folder's import stores it: "#", "*", ",",
// "-", the digits, "P" and "p" kept; a "+" first becomes "00", any other
// character is dropped.
QString verificanumarimport(const QString& number);

}  // namespace vandrel::desktop::exchange
