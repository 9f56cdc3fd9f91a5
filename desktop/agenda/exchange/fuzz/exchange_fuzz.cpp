/*
 * Checks two round trips on arbitrary bytes. The CSV body reads each record through the columns of
 * the first one and requires that a field, quoted alone, splits back to itself. The vCard body
 * writes each card it read as a new card and requires that reading this gives one card with the
 * same values.
 */
#include "exchange_fuzz.h"

#include "csv_contacts.h"
#include "text_codec.h"
#include "vcard_contacts.h"
#include "vcard_line.h"

#include "common_fuzz.h"

#include <QByteArray>

namespace vandrel::desktop::exchange {

using vandrel::fuzz::check;

void fuzzCsvReader(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const CsvRecords read = splitCsvRecords(decodeText(bytes));
    if (read.records.isEmpty())
        return;
    const CsvColumns columns = CautaColoane(read.records.first());
    for (const QStringList& fields : read.records) {
        ValueNotes notes;
        csvValues(columns, fields, &notes);
        // A field with a tab is left out, since a line holding a tab is split at tabs and its
        // quotes mean nothing.
        for (const QString& f : fields)
            if (!f.contains(QLatin1Char('\t')))
                check(splitCsvLine(quoteCsvField(f, false)) == QStringList{f});
    }
}

void fuzzVCardReader(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const ContactValues& card : readVCards(bytes)) {
        ContactValues clean = card;
        clean[18].clear();
        // A card of ours made from what was read reads back the same, in
        // the version that carries every column.
        const QStringList lines = CreeazaVCard(clean, 3, false, QDateTime::fromSecsSinceEpoch(0));
        const QVector<ContactValues> again = readVCards((lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
        check(again.size() == 1);
        // Starts at 1, so the whole name is not compared; values with outer blanks or line breaks
        // are not held to the round trip either.
        for (int k = 1; k < kExchangedColumns; ++k) {
            const QString& v = clean[size_t(k)];
            if (v == trimmedControls(v) && !v.contains(QLatin1Char('\r')) && !v.contains(QLatin1Char('\n')))
                check(again[0][size_t(k)] == v);
        }
    }
}

}  // namespace vandrel::desktop::exchange
