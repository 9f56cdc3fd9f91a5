#pragma once

// The looks that the pictures share: rounded tiles with a white glyph for the
// home menus and the contact actions, white outlined glyphs for the buttons and
// menu bars, and the few pictures of their own kind (the telephone display, the
// busy-lamp key, the scroll buttons, the product's icon and logo). Every
// function draws into a rectangle in pixels of the target image.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace vandrel::iconset::paint {

// Colours of the page designs and the green of an idle busy lamp.
namespace colour {
inline const QColor page{0xC5, 0xCC, 0xD4};
inline const QColor barTop{0xB0, 0xBC, 0xCD};
inline const QColor barBottom{0x6D, 0x84, 0xA2};
inline const QColor slate{0x2B, 0x3F, 0x5C};
inline const QColor lampGreen{0x00, 0x80, 0x00};
}  // namespace colour

// A glyph drawn in the 100 x 100 box, mapped onto `box`.
QPainterPath place(const QPainterPath& glyph, const QRectF& box);

// A rounded tile in `base` with the glyph in white; `glyphShare` is the part
// of the tile's width that the glyph box takes.
void tile(QPainter& p, const QRectF& box, const QColor& base, const QPainterPath& glyph,
          qreal glyphShare = 0.62);

// A white glyph with a thin dark outline: readable on the blue buttons, the
// dark menu bars and the light page alike.
void outlinedGlyph(QPainter& p, const QRectF& box, const QPainterPath& glyph,
                   const QColor& fill = Qt::white, const QColor& outline = QColor(22, 36, 60, 180));

// A small round mark (add, remove, ...) with a white rim.
void badge(QPainter& p, QPointF centre, qreal radius, const QColor& base, const QPainterPath& glyph);

// A round portrait with a head-and-shoulders silhouette (list entries).
void avatar(QPainter& p, const QRectF& box, const QColor& base);

// A cloud-shaped badge with a white letter.
void letterCloud(QPainter& p, const QRectF& box, const QColor& base, const QString& letter);

void errorMark(QPainter& p, const QRectF& box);
void warningMark(QPainter& p, const QRectF& box);

// The telephone display that the line labels and busy lamps lie on;
// `scale` is image pixels per page pixel.
void telephoneDisplay(QPainter& p, const QRectF& box, qreal scale);

// A busy-lamp key: a key cap with its lamp lit green and two label lines.
void lampKey(QPainter& p, const QRectF& box);

// The list scroll buttons: a bar-coloured key with an arrow.
void scrollButton(QPainter& p, const QRectF& box, const QPainterPath& arrow);

// A sort button: two letters in the order they will run, an arrow, and what
// is sorted (a person for names, a building for companies).
void sortGlyph(QPainter& p, const QRectF& box, bool descending, const QPainterPath& subject);

// The product's own icon: the phonebook with a handset on its cover. Square
// and opaque when `fullBleed` (home-screen icons are masked by the phone).
void productIcon(QPainter& p, const QRectF& box, bool fullBleed);
void productLogo(QPainter& p, const QRectF& box);
void splash(QPainter& p, const QRectF& box);
// The desktop programs' start-up window: the bar gradient with the product
// icon at the right, leaving the left for the program's name and version.
void desktopSplash(QPainter& p, const QRectF& box);

}  // namespace vandrel::iconset::paint
