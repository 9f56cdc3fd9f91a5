#pragma once

// The steps every import source runs for each incoming contact: the
// duplicate lookup by the exact name, the duplicate dialog's decision, and
// one statement that stores the contact.
//
// Values are kept whole (a quote in a name is part of it) and cut to their
// column's size; a contact whose name is blank is never stored. On an
// overwrite, a column the source cannot carry keeps its stored value unless
// the dialog gives it one.

#include "contact_values.h"
#include "duplicate_answer.h"
#include "text_codec.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>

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
    // The first contact of exactly that name, in the phonebook's order.
    virtual bool findFirst(const QString& name, std::optional<StoredContact>& found, QString* error) = 0;
    virtual bool insert(const ContactValues& values, QString* error) = 0;
    virtual bool update(const StoredContact& old, const ContactValues& values, QString* error) = 0;
};

class SqlContactTarget : public ContactTarget {
public:
    // owner: C20 of what is stored and the rows looked in (personal
    // phonebook); code: C21. Rows are in the order of sortField (none: the
    // record key), the key breaking ties.
    SqlContactTarget(QSqlDatabase db, QString table, std::optional<QString> owner, QString code,
                     QString sortField = QString(), Qt::SortOrder order = Qt::AscendingOrder);

    bool findFirst(const QString& name, std::optional<StoredContact>& found, QString* error) override;
    bool insert(const ContactValues& values, QString* error) override;
    bool update(const StoredContact& old, const ContactValues& values, QString* error) override;

private:
    // The names of the rows, each with its first row's key, read once: the
    // lookup never reads the table per contact.
    bool loadNames(QString* error);
    QString orderBy() const;
    QString ownerClause() const;
    // Each statement is prepared once per import.
    bool prepared(std::optional<QSqlQuery>& query, const QString& sql, QString* error);
    // C0 to C19, the owner and the code, at their places 0 to 21.
    void bindContact(QSqlQuery& q, const ContactValues& values) const;

    QSqlDatabase db_;
    QString table_;
    std::optional<QString> owner_;
    QString code_;
    QString sortField_;
    Qt::SortOrder order_;
    std::optional<QSqlQuery> insert_, update_, byKey_;
    bool loaded_ = false;
    QHash<QString, QString> firstKey_;
    // Names whose first row changed in ways the map cannot follow: looked
    // up in the table again.
    QSet<QString> stale_;
};

// The duplicate dialog: the incoming values beside the stored contact; the
// incoming values as the user left them, and the answer.
class DuplicateResolver {
public:
    virtual ~DuplicateResolver() = default;
    virtual ContactValues ask(const ContactValues& incoming, const ContactValues& stored, DuplicateAnswer& answer) = 0;
};

class ImportPipeline {
public:
    ImportPipeline(ContactTarget& target, DuplicateResolver& resolver) : target_(target), resolver_(resolver) {}

    // Before the first contact: no earlier answer carries over.
    void begin();
    // One contact; false when the phonebook refused it (error says why).
    bool run(ContactValues incoming, const CarriedColumns& carried);
    // "Închide" or the dialog closed: the import ends after this contact.
    bool stopAsked() const { return answer_.OpresteImport; }
    const DuplicateAnswer& answer() const { return answer_; }

    int stored() const { return stored_; }
    int nameless() const { return nameless_; }
    QString error() const { return error_; }

private:
    ContactTarget& target_;
    DuplicateResolver& resolver_;
    DuplicateAnswer answer_;
    int stored_ = 0, nameless_ = 0;
    QString error_;
};

// Each value cut to its column's size, never inside a character.
void cutToColumns(ContactValues& values);

// A phone number as the contacts folder's import stores it: "#", "*", ",",
// "-", the digits, "P" and "p" kept; a "+" first becomes "00", any other
// character is dropped.
QString verificanumarimport(const QString& number);

}  // namespace vandrel::desktop::exchange
