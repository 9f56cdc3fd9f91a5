#pragma once

// The twenty exchanged values of a contact, C0 (name) to C19 (note), and
// which of them a source can carry at all.

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace vandrel::desktop::exchange {

inline constexpr int kExchangedColumns = 20;

using ContactValues = std::array<QString, kExchangedColumns>;
// Set for each column the source carries; an overwrite keeps the stored
// value of the others.
using CarriedColumns = std::array<bool, kExchangedColumns>;

inline CarriedColumns allCarried()
{
    CarriedColumns c;
    c.fill(true);
    return c;
}

// What an import could not take of a contact's values as they came: a
// value cut to its column's size, a value refused (its encoding is broken),
// a value for which the contact had no free column (a fifth mobile).
enum class ValueIssue { Shortened, Refused, NoRoom };
struct ValueNote {
    ValueIssue issue;
    int column;
    bool operator==(const ValueNote&) const = default;
};
using ValueNotes = QVector<ValueNote>;

inline QStringList toList(const ContactValues& v) { return QStringList(v.begin(), v.end()); }

inline ContactValues fromList(const QStringList& list)
{
    ContactValues v;
    for (int k = 0; k < kExchangedColumns; ++k)
        v[size_t(k)] = list.value(k);
    return v;
}

}  // namespace vandrel::desktop::exchange
