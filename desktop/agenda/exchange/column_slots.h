#pragma once

// Where a contact's phones and e-mails go when a source names them by kind
// (a vCard's TYPE, a CSV file's "Phone 1 - Label") rather than by column.
// Each kind has its columns, taken in turn: kinds of one column first (a
// fax, ISDN), then the other named kinds, then what names no kind; within
// a kind a preferred value comes first. An empty value still takes its
// column, so that a file's empty fields keep the values after them where
// they were; a value that finds no free column is noted, never dropped
// unseen.

#include "contact_values.h"

#include <QSet>
#include <QString>
#include <QVector>

namespace vandrel::desktop::exchange {

enum class ValueKind {
    WorkPhone,
    HomePhone,
    Mobile,
    WorkFax,
    HomeFax,
    Isdn,
    Car,
    Callback,
    OtherPhone,
    WorkEmail,
    HomeEmail,
    OtherEmail,
};

class ColumnSlots {
public:
    void add(ValueKind kind, const QString& value, bool preferred = false);
    // Sets the columns of the values added; each value left without one is
    // noted (an empty one is not).
    void fill(ContactValues& values, ValueNotes* notes) const;

private:
    struct Entry {
        ValueKind kind;
        QString value;
        bool preferred;
    };
    QVector<Entry> entries_;
};

// The kind of a vCard TEL or EMAIL line by its types (upper case).
ValueKind telKind(const QSet<QString>& types);
ValueKind emailKind(const QSet<QString>& types);

// The kind a CSV file's label names ("Mobile", "Work Fax", "* Home"); a
// leading "*" marks the preferred value.
ValueKind phoneLabelKind(const QString& label);
ValueKind emailLabelKind(const QString& label);
bool preferredLabel(const QString& label);

}  // namespace vandrel::desktop::exchange
