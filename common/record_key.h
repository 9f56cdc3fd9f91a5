#pragma once

#include <QDateTime>
#include <QString>

#include <array>

namespace vandrel {

// A new record key: 25 digits of local date and time down to the
// millisecond followed by four random numbers 00-99. Keys are not checked
// for uniqueness; two keys of one millisecond differ only by chance.
QString CodRec();

// The key for a given moment and four random numbers, each taken modulo 100.
QString makeRecordKey(const QDateTime& moment, const std::array<int, 4>& randoms);

}  // namespace vandrel
