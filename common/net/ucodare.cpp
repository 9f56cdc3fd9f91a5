/*
 * Turns a text into letters and digits and back, in two layers. EncodeMessage writes the text as
 * decimal character codes, then ScrambleWithKey replaces each character of that by two key symbols
 * and strews noise between them. DecodeMessage runs the inverse steps in the opposite order. Both
 * directions start from the unrotated key and turn it once per symbol, so they stay in step only
 * while no symbol is lost or added.
 */
#include "ucodare.h"

#include <QRandomGenerator>

#include <algorithm>
#include <optional>

namespace vandrel::net {

namespace {

constexpr int kKeyLength = 16;

// ASCII only, unlike QChar::isLetter, which accepts letters of other scripts too.
bool isAlphabet(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// A number from 0 to n-1; bounded() needs a positive limit, so an empty range gives 0.
int randomBelow(int n) { return n > 0 ? int(QRandomGenerator::global()->bounded(n)) : 0; }

// Moves the last character to the front: "abcd" becomes "dabc".
void rotateRight(QString& rotor)
{
    if (!rotor.isEmpty())
        std::rotate(rotor.begin(), rotor.end() - 1, rotor.end());
}

// The letters and digits that the key does not use. Unscrambling tells noise from symbols by this
// alone.
QString noisePool(const QString& key)
{
    QString pool;
    for (char16_t u = u'0'; u <= u'z'; ++u)
        if (isAlphabet(QChar(u)) && !key.contains(QChar(u)))
            pool += QChar(u);
    return pool;
}

// A decimal number of digits only; nothing else counts as a number here.
std::optional<int> decimal(const QString& s)
{
    // Nine digits at most, so that the value always fits an int.
    if (s.isEmpty() || s.size() > 9)
        return std::nullopt;
    int n = 0;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

}  // namespace

bool IsValidScrambleKey(const QString& key)
{
    if (key.size() < kKeyLength)
        return false;
    // Searching only behind position i is enough to find a repeated character, as each earlier one
    // has already been compared with this one.
    for (qsizetype i = 0; i < key.size(); ++i)
        if (!isAlphabet(key[i]) || key.indexOf(key[i], i + 1) >= 0)
            return false;
    return true;
}

// Works on its own copy of the pool and removes each drawn character. Gives fewer than n when the
// pool runs out.
QString PickRandomChars(QString pool, int n)
{
    QString out;
    for (int i = 0; i < n && !pool.isEmpty(); ++i) {
        const qsizetype at = pool.size() - 1 - randomBelow(int(pool.size()));
        out += pool[at];
        pool.remove(at, 1);
    }
    return out;
}

QString ScrambleWithKey(const QString& text, const QString& key, int lo, int hi)
{
    if (lo > hi)
        std::swap(lo, hi);
    lo = std::max(lo, 0);
    hi = std::min(hi, 100);
    if (!IsValidScrambleKey(key))
        return QString();
    const QString pool = noisePool(key);
    QString rotor = key;
    QString body;
    body.reserve(text.size() * 2);
    // Each character is split into c % 16 and c / 16, and the key turns after each symbol. With
    // the key "A1b2C3d4E5f6G7h8", "U" is 85, or 5 and 5: the first symbol is "3", and after the
    // turn place 5 holds "C".
    for (QChar ch : text) {
        const int c = ch.unicode();
        if (c / kKeyLength >= rotor.size())
            return QString();  // beyond what two key symbols can carry
        body += rotor[c % kKeyLength];
        rotateRight(rotor);
        body += rotor[c / kKeyLength];
        rotateRight(rotor);
    }
    // The extra 1 puts at least one noise character in front, even for an empty text. With 0 and 5
    // that is 1 to 5 in front and 0 to 4 after each symbol.
    QString out = PickRandomChars(pool, lo + 1 + randomBelow(hi - lo));
    for (QChar symbol : body) {
        out += symbol;
        out += PickRandomChars(pool, lo + randomBelow(hi - lo));
    }
    return out;
}

QString UnscrambleWithKey(const QString& text, const QString& key)
{
    if (!IsValidScrambleKey(key))
        return kScrambleFailure;
    QString kept;
    for (QChar c : text)
        if (key.contains(c))
            kept += c;
    // Symbols come in pairs, so an odd number means that one was lost or added.
    if (kept.size() % 2 != 0)
        return kScrambleFailure;
    QString rotor = key;
    QString out;
    for (qsizetype i = 0; i < kept.size(); i += 2) {
        const qsizetype low = rotor.indexOf(kept[i]);
        rotateRight(rotor);
        const qsizetype high = rotor.indexOf(kept[i + 1]);
        rotateRight(rotor);
        if (low < 0 || high < 0)
            return kScrambleFailure;
        // Puts the pair together again: places 5 and 5 give 5 + 16 * 5 = 85, "U".
        out += QChar(char16_t(low + kKeyLength * high));
    }
    return out;
}

QString EncodeCharCodes(const QString& text)
{
    if (text.isEmpty())
        return QString();
    QString out = QStringLiteral("UC") + QString::number(text.size()) + QLatin1Char('#');
    for (QChar c : text)
        out += QString::number(c.unicode()) + QLatin1Char('#');
    return out;
}

// Returns a text without the "UC" opening as it is, so the failure marker of UnscrambleWithKey
// reaches the caller of DecodeMessage.
QString DecodeCharCodes(const QString& text)
{
    if (!text.startsWith(QLatin1String("UC")))
        return text;
    // Read in place: a client's message can be long, and taking each code
    // off the front of the rest would cost the square of its length.
    qsizetype at = 2;
    // Reads up to the next "#" and moves behind it; a missing "#" or a part that is not a number
    // gives nothing.
    auto next = [&text, &at]() -> std::optional<int> {
        const qsizetype end = text.indexOf(QLatin1Char('#'), at);
        if (end < 0)
            return std::nullopt;
        const auto n = decimal(text.mid(at, end - at));
        at = end + 1;
        return n;
    };
    const auto count = next();
    if (!count)
        return QString();
    QString out;
    // A count larger than the codes present ends at the first missing one, so a huge count costs
    // no long loop.
    for (int i = 0; i < *count; ++i) {
        const auto code = next();
        if (!code || *code > 0xFFFF)
            return QString();
        out += QChar(char16_t(*code));
    }
    return out;
}

QString EncodeMessage(const QString& text, const QString& protocolKey)
{
    return ScrambleWithKey(EncodeCharCodes(text), protocolKey, 0, 5);
}

QString DecodeMessage(const QString& text, const QString& protocolKey)
{
    return DecodeCharCodes(UnscrambleWithKey(text, protocolKey));
}

}  // namespace vandrel::net
