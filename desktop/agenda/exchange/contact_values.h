#pragma once

// The twenty exchanged values of a contact, C0 (name) to C19 (note), and
// which of them a source can carry at all.

#include <QString>
#include <QStringList>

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

inline QStringList toList(const ContactValues& v) { return QStringList(v.begin(), v.end()); }

inline ContactValues fromList(const QStringList& list)
{
    ContactValues v;
    for (int k = 0; k < kExchangedColumns; ++k)
        v[size_t(k)] = list.value(k);
    return v;
}

}  // namespace vandrel::desktop::exchange
