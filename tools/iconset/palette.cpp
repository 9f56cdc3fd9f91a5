/*
 * Turns an image into one with a palette of at most 256 colours, transparency included. It counts
 * the pixels of each colour, keeps the colours as they are if they fit, and otherwise groups them
 * by median cut and takes each group's mean. Each colour is then matched to its nearest entry,
 * without dithering.
 */
#include "palette.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace vandrel::iconset {

namespace {

// One distinct colour and its number of pixels. Alpha comes first, and nearest() relies on that
// index.
struct Shade {
    std::array<int, 4> channel;  // alpha, red, green, blue
    qint64 count;
};

std::array<int, 4> channelsOf(QRgb c)
{
    return {qAlpha(c), qRed(c), qGreen(c), qBlue(c)};
}

// A run of shades (indexes into the shade list) that will become one entry.
struct Box {
    std::vector<int> members;
    int widestChannel = 0;
    int width = 0;
};

// Finds the channel with the largest spread; on a tie the earlier one wins. It must run again
// whenever the members change, as medianCut() picks and splits boxes by these values. A single
// shade gives a width of 0.
void measure(Box& box, const std::vector<Shade>& shades)
{
    box.width = 0;
    for (int ch = 0; ch < 4; ++ch) {
        int lo = 255, hi = 0;
        for (const int m : box.members) {
            lo = std::min(lo, shades[m].channel[ch]);
            hi = std::max(hi, shades[m].channel[ch]);
        }
        if (hi - lo > box.width) {
            box.width = hi - lo;
            box.widestChannel = ch;
        }
    }
}

QRgb meanOf(const Box& box, const std::vector<Shade>& shades)
{
    std::array<qint64, 4> sum{};
    qint64 total = 0;
    for (const int m : box.members) {
        for (int ch = 0; ch < 4; ++ch)
            sum[ch] += qint64(shades[m].channel[ch]) * shades[m].count;
        total += shades[m].count;
    }
    // Adding half the total rounds to the nearest value: 12 twice and 13 three times sum to 63,
    // and (63 + 2) / 5 gives 13 where plain division gives 12.
    auto avg = [&](int ch) { return int((sum[ch] + total / 2) / total); };
    return qRgba(avg(1), avg(2), avg(3), avg(0));
}

// Starts with one box of all shades and keeps splitting the widest until there are `entries` boxes
// or none has any spread left.
std::vector<QRgb> medianCut(const std::vector<Shade>& shades, int entries)
{
    std::vector<Box> boxes(1);
    for (int i = 0; i < int(shades.size()); ++i)
        boxes[0].members.push_back(i);
    measure(boxes[0], shades);
    while (int(boxes.size()) < entries) {
        auto widest = std::max_element(boxes.begin(), boxes.end(),
                                       [](const Box& a, const Box& b) { return a.width < b.width; });
        if (widest->width == 0)
            break;
        const int ch = widest->widestChannel;
        std::vector<int> members = std::move(widest->members);
        std::sort(members.begin(), members.end(),
                  [&](int a, int b) { return shades[a].channel[ch] < shades[b].channel[ch]; });
        // Split where half of the box's pixels lie on either side.
        qint64 total = 0;
        for (const int m : members)
            total += shades[m].count;
        qint64 running = 0;
        size_t cut = 1;
        // Both halves get at least one shade, as `cut` stays between 1 and size - 1. Counts of 5,
        // 1, 1, 1 split after the first (10 >= 8); counts of 1, 1, 1, 5 run to the limit and split
        // after the third.
        for (; cut < members.size() - 1; ++cut) {
            running += shades[members[cut - 1]].count;
            if (running * 2 >= total)
                break;
        }
        Box low, high;
        low.members.assign(members.begin(), members.begin() + cut);
        high.members.assign(members.begin() + cut, members.end());
        measure(low, shades);
        measure(high, shades);
        *widest = std::move(low);
        // This may move the vector's storage and invalidate `widest`, so the low half has to be
        // stored before it.
        boxes.push_back(std::move(high));
    }
    std::vector<QRgb> palette;
    for (const Box& box : boxes)
        palette.push_back(meanOf(box, shades));
    return palette;
}

int nearest(const std::vector<QRgb>& palette, QRgb c)
{
    const auto want = channelsOf(c);
    int best = 0;
    qint64 bestDistance = -1;
    for (int i = 0; i < int(palette.size()); ++i) {
        const auto have = channelsOf(palette[i]);
        qint64 d = 0;
        for (int ch = 0; ch < 4; ++ch) {
            // Transparency errors show most at the edges: weigh alpha double.
            const qint64 diff = (have[ch] - want[ch]) * (ch == 0 ? 2 : 1);
            d += diff * diff;
        }
        // The strict comparison keeps the lower index on a tie; -1 marks that nothing has been
        // compared yet.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

QImage toPalette(const QImage& image)
{
    // This format holds one plain QRgb per pixel, not premultiplied by alpha, which the casts and
    // the channel arithmetic below depend on.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    // Fully transparent pixels are all the same colour.
    auto normal = [](QRgb c) { return qAlpha(c) == 0 ? QRgb(0) : c; };

    QHash<QRgb, qint64> counts;
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            ++counts[normal(line[x])];
    }
    // A fixed order (the hash's is not) keeps the files the same from run to run.
    std::vector<QRgb> colours(counts.keyBegin(), counts.keyEnd());
    // Most frequent first, equal counts by colour value, so no two colours tie.
    std::sort(colours.begin(), colours.end(), [&](QRgb a, QRgb b) {
        return counts.value(a) != counts.value(b) ? counts.value(a) > counts.value(b) : a < b;
    });
    std::vector<Shade> shades;
    for (const QRgb c : colours)
        shades.push_back({channelsOf(c), counts.value(c)});
    // An index has to fit into one byte. Up to 256 colours each one is its own entry and finds
    // itself at distance 0.
    const std::vector<QRgb> palette = shades.size() <= 256 ? colours : medianCut(shades, 256);

    // The search runs once per distinct colour, which leaves a plain lookup for each pixel.
    QHash<QRgb, int> index;
    for (const QRgb c : colours)
        index.insert(c, nearest(palette, c));
    QImage out(source.size(), QImage::Format_Indexed8);
    out.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        // Rows may be padded in memory, so each one is fetched by its number. The pixels pass
        // through `normal` as they did when counted, or the lookup would miss and yield 0.
        uchar* target = out.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            target[x] = uchar(index.value(normal(line[x])));
    }
    return out;
}

}  // namespace vandrel::iconset
