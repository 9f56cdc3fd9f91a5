#pragma once

// vCard contacts: the card of a contact in each flavour (2.1 for 1, 2 and 4,
// 3.0 for 3), and the contacts of a vCard file of any program.

#include "contact_values.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vandrel::desktop::exchange {

// The card of a contact (values transliterated already) as physical lines
// without line ends, and its display name. windows1250: the file's
// encoding, which quoted-printable values follow. rev is taken in UTC.
QStringList CreeazaVCard(const ContactValues& values, int flavour, bool ascii, const QDateTime& rev,
                         QString* displayName = nullptr, bool windows1250 = false);

// The display name as a file name: the characters a file name may not
// hold replaced, a reserved device name altered.
QString vcardFileName(const QString& displayName);

// The name a file takes in a run that wrote `taken` already: " (2)",
// " (3)" and on, added before the extension.
QString uniqueFileName(const QString& base, const QString& extension, QSet<QString>& taken);

// Every card of a file, each read whole: lines before the first BEGIN and
// a card without END count as a card; a BEGIN ends an unfinished card.
// A card's TEL and EMAIL lines take the columns of the kinds their types
// name (ColumnSlots), empty ones too. notes: for each card, the values it
// could not give (a broken BASE64 value, a value without a free column).
QVector<ContactValues> readVCards(const QByteArray& bytes, QVector<ValueNotes>* notes = nullptr);

// The columns a vCard carries (all but C18).
CarriedColumns vcardCarried();

}  // namespace vandrel::desktop::exchange
