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
    // back with their IDs and texts (an empty last text is no text).
    std::vector<std::pair<QString, QString>> stored;
    for (const TextExchangeRow& row : *rows)
        stored.emplace_back(row.id, storedTexts(row.cells));
    const auto again = parseTextExchange(formatTextExchange(stored));
    check(again.has_value() && again->size() == rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i) {
        check((*again)[i].id == (*rows)[i].id);
        check(withoutTrailingEmpty((*again)[i].cells) == withoutTrailingEmpty((*rows)[i].cells));
    }
}

}  // namespace vandrel::fuzz
