#include "common_fuzz.h"

#include "text_exchange.h"

#include <QByteArray>

#include <cstdlib>

namespace vandrel::fuzz {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

namespace {

QStringList withoutTrailingEmpty(QStringList cells)
{
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells;
}

}  // namespace

void fuzzTextExchange(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto rows = parseTextExchange(text);
    if (!rows)
        return;
    // Stored as the table keeps them and copied out again, the rows read
    // back with their IDs and texts (an empty last text is no text). The
    // format writes an ID without texts without a tab, which reads as no ID
    // line at all: such a row is not carried (its slot shows the page's own
    // text either way), and a first one makes the whole text unreadable.
    std::vector<std::pair<QString, QString>> stored;
    std::vector<TextExchangeRow> carried;
    for (const TextExchangeRow& row : *rows) {
        stored.emplace_back(row.id, storedTexts(row.cells));
        if (!row.cells.isEmpty())
            carried.push_back(row);
    }
    if (rows->front().cells.isEmpty())
        return;
    const auto again = parseTextExchange(formatTextExchange(stored));
    check(again.has_value() && again->size() == carried.size());
    for (std::size_t i = 0; i < carried.size(); ++i) {
        check((*again)[i].id == carried[i].id);
        check(withoutTrailingEmpty((*again)[i].cells) == withoutTrailingEmpty(carried[i].cells));
    }
}

}  // namespace vandrel::fuzz
