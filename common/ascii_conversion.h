#pragma once

#include <QString>

namespace vandrel {

// The default character tables: the character at position k of the ASCII
// table replaces the one at position k of the Unicode table.
inline const QString kDefaultUnicodeChars = QStringLiteral("ĂÂÎȘȚăâîșț");
inline const QString kDefaultAsciiChars = QStringLiteral("AAISTaaist");

// text with each character found in unicodeChars replaced by the character
// at the same place in asciiChars; characters without a counterpart stay.
QString ConvertToString(const QString& text, const QString& unicodeChars, const QString& asciiChars);

}  // namespace vandrel
