/*
 * Maps a text character by character through two parallel tables; the first match decides when the
 * Unicode table repeats a character.
 */
#include "ascii_conversion.h"

namespace vandrel {

QString ConvertToString(const QString& text, const QString& unicodeChars, const QString& asciiChars)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype k = unicodeChars.indexOf(out[i]);
        if (k >= 0 && k < asciiChars.size())
            out[i] = asciiChars[k];
    }
    return out;
}

}  // namespace vandrel
