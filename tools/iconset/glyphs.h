#pragma once

// The shapes of the pictures, each a filled outline in a 100 x 100 box so that
// one drawing serves every size. Holes are cut out of the outline, so a glyph
// painted in one colour still shows its inner lines on any background.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace vandrel::iconset::glyph {

// Building blocks.
QPainterPath circle(QPointF centre, qreal radius);
QPainterPath roundRect(const QRectF& rect, qreal radius);
QPainterPath thickLine(const QPainterPath& line, qreal width);
QPainterPath fitInto(const QPainterPath& shape, const QRectF& box);
// Bold letters as an outline whose drawn shape is `height` tall.
QPainterPath text(const QString& letters, qreal height);

// Telephony.
QPainterPath handset();
QPainterPath deskPhone();
QPainterPath headset();
QPainterPath keypad();
QPainterPath videoCamera();
QPainterPath speechBubble();
QPainterPath envelope();
QPainterPath cloud();

// People and places.
QPainterPath person();
QPainterPath twoPersons();
QPainterPath building();

// Phonebooks: a closed book with an emblem cut out of its cover.
QPainterPath book(const QPainterPath& emblem, const QRectF& emblemBox = QRectF(38, 20, 44, 54));

// Tools and marks.
QPainterPath magnifier();
QPainterPath gear();
QPainterPath wrench();
QPainterPath historyClock();
QPainterPath disk();
QPainterPath trashCan();
QPainterPath pencil();
QPainterPath plus();
QPainterPath minus();
QPainterPath cross();
QPainterPath menuLines();
QPainterPath arrowUp();
QPainterPath arrowDown();
QPainterPath arrowLeft();
QPainterPath arrowRight();
QPainterPath letterI();
QPainterPath questionMark();
QPainterPath exclamation();
QPainterPath letterV();

// Desktop administration.
QPainterPath database();
QPainterPath play();
QPainterPath stopSquare();
QPainterPath doorIn();
QPainterPath doorOut();

}  // namespace vandrel::iconset::glyph
