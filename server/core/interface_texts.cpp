#include "interface_texts.h"

namespace vandrel::core {

namespace {

constexpr QChar kCR = QChar(13);

void addRange(std::vector<int>& ids, int first, int last)
{
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
}

}  // namespace

std::vector<int> TextGroup(int g)
{
    std::vector<int> ids;
    switch (g) {
    case 0:  // Setup pages
        addRange(ids, 261, 277);
        ids.push_back(0);
        ids.push_back(476);
        ids.push_back(350);
        break;
    case 1:  // Logon
        addRange(ids, 255, 260);
        addRange(ids, 278, 280);
        break;
    case 2:  // About
        ids.push_back(278);
        addRange(ids, 281, 285);
        break;
    case 3:  // Help
        ids.push_back(279);
        addRange(ids, 287, 292);
        // The client button's notice when the server has no installer.
        ids.push_back(575);
        break;
    case 4:  // Search
        addRange(ids, 293, 308);
        break;
    case 5:  // Settings
        addRange(ids, 309, 326);
        break;
    case 6:  // Users
        addRange(ids, 327, 370);
        // The refusals of a write and what a delete takes with the user
        // (the desktop program's own question about his personal contacts).
        addRange(ids, 492, 495);
        ids.push_back(247);
        // What a delete takes with the user, counted; a field over its
        // column's length.
        ids.push_back(574);
        ids.push_back(573);
        break;
    case 8:  // Desktop
        ids.push_back(371);
        addRange(ids, 396, 402);
        ids.push_back(379);
        addRange(ids, 403, 405);
        addRange(ids, 383, 395);
        addRange(ids, 278, 280);
        break;
    case 9:  // Agenda
        addRange(ids, 406, 453);
        addRange(ids, 328, 329);
        addRange(ids, 372, 374);
        ids.push_back(454);
        ids.push_back(394);
        addRange(ids, 455, 456);
        addRange(ids, 477, 481);
        // An add without a phonebook ticked; a field over its column's
        // length.
        ids.push_back(491);
        ids.push_back(573);
        break;
    case 10:  // CallLog
        addRange(ids, 406, 434);
        ids.push_back(479);
        addRange(ids, 470, 475);
        addRange(ids, 442, 453);
        addRange(ids, 328, 329);
        addRange(ids, 372, 374);
        ids.push_back(454);
        ids.push_back(394);
        addRange(ids, 455, 469);
        ids.push_back(480);
        addRange(ids, 482, 487);
        break;
    default:
        break;
    }
    return ids;
}

QString TextByID(const TTextTable& table, const QString& t, int ix1, bool join, bool bx,
                 const TextConversion& convert)
{
    bool ok = false;
    const int n = t.mid(2).toInt(&ok);
    if (!ok || n < 0 || n > 1000)
        return QString();
    const QStringList lines = table[size_t(n)];  // a copy: lookups run on many threads
    auto converted = [&](const QString& s) { return bx && convert ? convert(s) : s; };
    if (!join)
        return ix1 >= 0 && ix1 < lines.size() ? converted(lines[ix1]) : QString();
    QString out;
    for (const QString& line : lines) {
        if (!out.isEmpty())
            out += QLatin1Char('|');
        out += converted(line);
    }
    return out;
}

QString SchimbaLimba_logon(const TTextTable& table, int ix1, int ix2, bool bx, const TextConversion& convert)
{
    const std::vector<int> ids = TextGroup(ix2);
    if (ix1 < 0 || ids.empty())
        return QString();
    QString out;
    for (size_t k = 0; k < ids.size(); ++k) {
        if (k > 0)
            out += kCR;
        const bool join = ix2 == 0 && k + 1 == 18;
        out += TextByID(table, QStringLiteral("ID%1").arg(ids[k], 4, 10, QLatin1Char('0')), ix1, join, bx, convert);
    }
    return out;
}

void SplitTextSlots(const QString& t, TTextSlots& a_px)
{
    for (QString& slot : a_px)
        slot.clear();
    // Pieces and "|" replacements together are bounded, so that a damaged
    // text cannot keep a page create busy.
    constexpr int kMaxSteps = 2000;
    int steps = 0;
    int slot = 1;
    qsizetype from = 0;
    bool capped = false;
    for (;;) {
        const qsizetype cr = t.indexOf(kCR, from);
        if (cr < 0)
            break;
        if (steps >= kMaxSteps) {
            capped = true;
            break;
        }
        QString piece = t.mid(from, cr - from);
        steps += int(piece.count(QLatin1Char('|')));
        piece.replace(QLatin1Char('|'), kCR);
        ++steps;
        if (slot <= 100)
            a_px[size_t(slot)] = piece;
        ++slot;
        from = cr + 1;
    }
    QString rest = t.mid(from);
    if (rest.isEmpty() || slot > 100)
        return;
    if (!capped)
        rest.replace(QLatin1Char('|'), kCR);
    a_px[size_t(slot)] = rest;
}

}  // namespace vandrel::core
