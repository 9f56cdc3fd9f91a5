/*
 * Draws both catalogues onto one tall image for viewing. layout renders each picture and measures
 * the room it needs, contactSheet flows these cells into rows, and drawCell paints them once the
 * height of the sheet is known. layout and drawCell add up the same widths separately, so a change
 * to what a cell shows must be made in both. Labels are drawn with a QFont, which needs a running
 * QGuiApplication.
 */
#include "contact_sheet.h"

#include "catalog.h"
#include "painters.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace vandrel::iconset {

namespace {

constexpr int sheetWidth = 1500;
constexpr int margin = 12;
constexpr int labelHeight = 30;
constexpr int maxPreview = 300;

// Small pictures keep their size and larger ones shrink in proportion: 700 x 380 becomes 300 x
// 162.
QSize previewSize(QSize size)
{
    if (size.width() <= maxPreview && size.height() <= maxPreview)
        return size;
    return size.scaled(maxPreview, maxPreview, Qt::KeepAspectRatio);
}

// picture points into a catalogue's static list and owns nothing. extent covers the whole cell,
// previews and label.
struct Cell {
    const Picture* picture;
    QImage image;
    QSize extent;
};

Cell layout(const Picture& picture)
{
    Cell cell{&picture, render(picture), {}};
    const QSize natural = previewSize(picture.size);
    int width = natural.width();
    int height = natural.height();
    // A second preview is added only when the sizes differ. A 64 x 64 picture shown at 32 x 32
    // needs 64 + 12 + 32 = 108 pixels, which the minimum below raises to 150.
    if (picture.shown != picture.size) {
        width += margin + previewSize(picture.shown).width();
        height = std::max(height, previewSize(picture.shown).height());
    }
    if (picture.size.width() <= 24)
        width += 2 * (margin + 36);
    cell.extent = QSize(std::max(width, 150), height + labelHeight);
    return cell;
}

void drawCell(QPainter& p, const Cell& cell, QPoint at)
{
    const Picture& picture = *cell.picture;
    const QSize natural = previewSize(picture.size);
    p.drawImage(QRect(at, natural), cell.image);
    int x = at.x() + natural.width() + margin;
    if (picture.shown != picture.size) {
        const QSize shown = previewSize(picture.shown);
        // Scales the full-size image down, as a page would, instead of rendering again.
        p.drawImage(QRect(QPoint(x, at.y()), shown), cell.image);
        x += shown.width() + margin;
    }
    if (picture.size.width() <= 24) {
        for (const QColor& back : {QColor(0x58, 0x77, 0xA2), QColor(0x22, 0x26, 0x2C)}) {
            p.setPen(Qt::NoPen);
            p.setBrush(back);
            // The patch exceeds the 24 x 24 icon by 6 pixels at each side and 3 above and below,
            // which centres it.
            p.drawRoundedRect(QRect(x, at.y() - 3, 36, 30), 8, 8);
            p.drawImage(QPoint(x + 6, at.y()), cell.image);
            x += 36 + margin;
        }
    }
    p.setPen(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    const int top = at.y() + cell.extent.height() - labelHeight + 2;
    p.drawText(QPoint(at.x(), top + 10), picture.file);
    p.drawText(QPoint(at.x(), top + 22),
               QStringLiteral("%1x%2 shown %3x%4")
                   .arg(picture.size.width())
                   .arg(picture.size.height())
                   .arg(picture.shown.width())
                   .arg(picture.shown.height()));
}

}  // namespace

QImage contactSheet()
{
    std::vector<Cell> cells;
    for (const auto* pictures : {&catalog(), &desktopCatalog()})
        for (const Picture& picture : *pictures)
            cells.push_back(layout(picture));

    // Flow the cells into rows.
    std::vector<std::pair<QPoint, const Cell*>> placed;
    int x = margin, y = margin, rowHeight = 0;
    for (const Cell& cell : cells) {
        // The second condition keeps a cell wider than the sheet from starting a new row again
        // when its row is still empty.
        if (x + cell.extent.width() > sheetWidth - margin && x > margin) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        // Stores pointers into cells, so that vector must not grow from here on.
        placed.emplace_back(QPoint(x, y), &cell);
        x += cell.extent.width() + 2 * margin;
        rowHeight = std::max(rowHeight, cell.extent.height());
    }
    QImage sheet(sheetWidth, y + rowHeight + margin, QImage::Format_RGB32);
    sheet.fill(paint::colour::page);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& [at, cell] : placed)
        drawCell(p, *cell, at);
    return sheet;
}

}  // namespace vandrel::iconset
