/*
 * Paints finished pictures through QPainter from glyph outlines drawn in a 100 x 100 box. The
 * usual path is: derive a pixel rectangle from the target box, map the glyph onto it with place(),
 * then fill it, often over a soft shadow. Sizes mostly follow the box's width, with a floor of
 * about one pixel so that edges survive in small pictures. The painters set the pen and brush they
 * need and leave them changed, so a caller must not count on its own settings afterwards.
 */
#include "painters.h"

#include "glyphs.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>

namespace vandrel::iconset::paint {

namespace {

// The gradient runs in the painter's own coordinates, not relative to the shape being filled.
// `box` must therefore be where the shape is drawn; a shape smaller than `box` shows just its part
// of the run.
QLinearGradient vertical(const QRectF& box, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Takes `share` off each of the four sides, not in total: 0.22 on a box 100 wide leaves 22 to 78,
// that is 56.
QRectF inset(const QRectF& box, qreal share)
{
    const qreal dx = box.width() * share, dy = box.height() * share;
    return box.adjusted(dx, dy, -dx, -dy);
}

// Ignores the shape of `box` and uses its centre alone, so the glyph stays undistorted in a box
// that is not square.
QRectF centredSquare(const QRectF& box, qreal side)
{
    return {box.center().x() - side / 2, box.center().y() - side / 2, side, side};
}

// A rounded outline whose edge pen of `width` lies inside `box`.
void roundedFill(QPainter& p, const QRectF& box, qreal radius, const QBrush& fill, const QColor& edge,
                 qreal width)
{
    // Qt centres a stroke on its path, so half of the pen would fall outside. With a pen of 2 the
    // rectangle moves in by 1, and the stroke covers 0 to 2.
    const QRectF r = box.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    p.setPen(QPen(edge, width));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

}  // namespace

// QTransform applies the call made last to the points first, so the glyph is scaled and then
// moved. With a box at (10, 20) of 50 x 50, the point (100, 100) becomes (50, 50) and lands on
// (60, 70). A box that is not square stretches the glyph.
QPainterPath place(const QPainterPath& glyph, const QRectF& box)
{
    QTransform t;
    t.translate(box.x(), box.y());
    t.scale(box.width() / 100, box.height() / 100);
    return t.map(glyph);
}

// The corners, edge and glyph are measured from the width alone, so the box is expected to be
// square. The edge is 1 pixel up to a width of 48 and 2 at 96.
void tile(QPainter& p, const QRectF& box, const QColor& base, const QPainterPath& glyph, qreal glyphShare)
{
    const qreal w = box.width();
    const qreal edge = std::max(1.0, w / 48);
    roundedFill(p, box, w * 0.22, vertical(box, base.lighter(122), base.darker(112)), base.darker(135), edge);

    const QPainterPath shape = place(glyph, centredSquare(box, w * glyphShare));
    p.setPen(Qt::NoPen);
    // The translucent shadow goes down first, shifted at least one pixel, so that the white glyph
    // covers all but its lower rim.
    QColor shadow = base.darker(170);
    shadow.setAlpha(120);
    p.setBrush(shadow);
    p.drawPath(shape.translated(0, std::max(1.0, w / 40)));
    p.setBrush(Qt::white);
    p.drawPath(shape);
}

// The outline is stroked first and the fill laid over it, which hides the inner half of the pen.
// At a width of 44 the pen is 4 and about 2 pixels stay visible. In the other order the stroke
// would eat into the glyph and thin its strokes. A glyph that touches the box edge has its outline
// outside the box.
void outlinedGlyph(QPainter& p, const QRectF& box, const QPainterPath& glyph, const QColor& fill,
                   const QColor& outline)
{
    const QPainterPath shape = place(glyph, box);
    p.setPen(QPen(outline, std::max(1.6, box.width() / 11), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shape);
}

// The rim is centred on the ellipse, so it can reach past `radius`: with a radius of 8 the ellipse
// has 7.5, the pen is 2, and the rim ends at 8.5. Leave room for it when placing a badge near the
// image edge.
void badge(QPainter& p, QPointF centre, qreal radius, const QColor& base, const QPainterPath& glyph)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.setPen(QPen(Qt::white, std::max(1.0, radius / 4)));
    // Moving the centre up and to the left puts the bright spot there, as if lit from that side.
    QRadialGradient g(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    g.setColorAt(0, base.lighter(125));
    g.setColorAt(1, base.darker(110));
    p.setBrush(g);
    p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(place(glyph, inset(box, 0.22)));
}

// The silhouette's box reaches down to 0.96 of the width, where the disc is already narrow.
// Intersecting with the disc cuts the shoulders along the circle, and the rim is drawn last to
// cover that cut.
void avatar(QPainter& p, const QRectF& box, const QColor& base)
{
    const QRectF round = box.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath disc;
    disc.addEllipse(round);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(box, base.lighter(130), base.darker(105)));
    p.drawPath(disc);
    const qreal w = box.width();
    const QPainterPath figure =
        place(glyph::person(), QRectF(box.x() + w * 0.17, box.y() + w * 0.16, w * 0.66, w * 0.8));
    p.setBrush(Qt::white);
    p.drawPath(figure.intersected(disc));
    p.setPen(QPen(base.darker(140), std::max(1.0, w / 32)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(round);
}

void letterCloud(QPainter& p, const QRectF& box, const QColor& base, const QString& letter)
{
    const qreal w = box.width();
    p.setPen(QPen(base.darker(135), std::max(1.0, w / 32)));
    p.setBrush(vertical(box, base.lighter(135), base.darker(108)));
    p.drawPath(place(glyph::cloud(), box));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The letter is fitted straight into pixels, so no place() is needed. In a box 50 wide its
    // area runs from 14 to 36, then shifts by 1 to 15 to 37.
    p.drawPath(glyph::fitInto(glyph::text(letter, 100), inset(box, 0.28).translated(w * 0.02, w * 0.02)));
}

void errorMark(QPainter& p, const QRectF& box)
{
    // One pixel of margin holds the outer half of the edge pen up to a pen of 2, which is a width
    // of 64.
    const QRectF round = box.adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(0x9E, 0x1B, 0x17), std::max(1.0, box.width() / 32)));
    p.setBrush(vertical(box, QColor(0xF4, 0x6A, 0x5E), QColor(0xC6, 0x28, 0x28)));
    p.drawEllipse(round);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(place(glyph::cross(), inset(box, 0.22)));
}

void warningMark(QPainter& p, const QRectF& box)
{
    QPainterPath triangle;
    triangle.moveTo(50, 12);
    triangle.lineTo(90, 84);
    triangle.lineTo(10, 84);
    triangle.closeSubpath();
    // Uniting the band with the plain triangle gives one solid, enlarged shape, so the edge pen
    // below has no inner contour to trace.
    triangle = glyph::thickLine(triangle, 14).united(triangle);
    const QPainterPath shape = place(triangle, box);
    p.setPen(QPen(QColor(0xA8, 0x7A, 0x00), std::max(1.0, box.width() / 32)));
    p.setBrush(vertical(box, QColor(0xFF, 0xDE, 0x59), QColor(0xF5, 0xB3, 0x00)));
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x2C, 0x00));
    const qreal w = box.width();
    // The mark starts at 0.27 of the width, below the tip, where the triangle is too narrow for
    // it.
    p.drawPath(place(glyph::exclamation(), QRectF(box.x() + w * 0.3, box.y() + w * 0.27, w * 0.4, w * 0.5)));
}

void telephoneDisplay(QPainter& p, const QRectF& box, qreal scale)
{
    // A silver frame round a pale screen: the dark blue line texts and the
    // coloured lamps read well on it, even where they reach the frame.
    roundedFill(p, box, 10 * scale, vertical(box, QColor(0xEE, 0xF1, 0xF5), QColor(0xA4, 0xAF, 0xBF)),
                QColor(0x6A, 0x78, 0x8E), scale);
    // Lengths here are page pixels times `scale`: at a scale of 2 the screen starts 10 image
    // pixels inside the frame.
    const QRectF screen = box.adjusted(5 * scale, 5 * scale, -5 * scale, -5 * scale);
    roundedFill(p, screen, 6 * scale, vertical(screen, QColor(0xF4, 0xF8, 0xFB), QColor(0xD2, 0xDE, 0xE9)),
                QColor(0x4F, 0x5F, 0x78), scale);
    // A faint glare over the upper part of the screen.
    const QRectF glare = screen.adjusted(2 * scale, 2 * scale, -2 * scale, -screen.height() * 0.55);
    // The glare fades to nothing at its lower end, so no line shows where it stops. On a screen
    // 100 high at scale 1 it covers 2 to 45.
    QLinearGradient g(glare.topLeft(), glare.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255, 110));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(glare, 4 * scale, 4 * scale);
}

// The cap is placed by the width but the lamp by the box's centre, and the two line up just when
// the box is square.
void lampKey(QPainter& p, const QRectF& box)
{
    const qreal w = box.width();
    const QRectF cap(box.x() + w * 0.04, box.y() + w * 0.14, w * 0.92, w * 0.72);
    roundedFill(p, cap, w * 0.14, vertical(cap, QColor(0xFF, 0xFF, 0xFF), QColor(0xCF, 0xD7, 0xE2)),
                QColor(0x6F, 0x7E, 0x96), std::max(1.0, w / 32));
    const QPointF lamp(box.x() + w * 0.27, box.center().y());
    const qreal r = w * 0.14;
    QRadialGradient glow(lamp - QPointF(r / 3, r / 3), r * 1.3);
    glow.setColorAt(0, QColor(0x8C, 0xF0, 0x8C));
    glow.setColorAt(0.55, colour::lampGreen);
    glow.setColorAt(1, colour::lampGreen.darker(150));
    p.setPen(QPen(QColor(0x00, 0x4A, 0x00), std::max(1.0, w / 40)));
    p.setBrush(glow);
    p.drawEllipse(lamp, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7F, 0x8D, 0xA3));
    // The lamp ends at 0.41 of the width, so the label lines start clear of it at 0.48. They lie
    // evenly above and below the middle, the second one shorter.
    p.drawRoundedRect(QRectF(box.x() + w * 0.48, box.y() + w * 0.37, w * 0.38, w * 0.09), w * 0.04, w * 0.04);
    p.drawRoundedRect(QRectF(box.x() + w * 0.48, box.y() + w * 0.54, w * 0.26, w * 0.09), w * 0.04, w * 0.04);
}

// `arrow` must be a glyph in the 100 x 100 box, since place() maps it onto the centred 62 percent
// of the key.
void scrollButton(QPainter& p, const QRectF& box, const QPainterPath& arrow)
{
    const qreal w = box.width();
    roundedFill(p, box.adjusted(1, 1, -1, -1), w * 0.25, vertical(box, colour::barTop, colour::barBottom),
                QColor(0x4E, 0x62, 0x82), std::max(1.0, w / 24));
    const QRectF area = centredSquare(box, w * 0.62);
    const QPainterPath shape = place(arrow, area);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x46, 0x63, 150));
    p.drawPath(shape.translated(0, std::max(1.0, w / 24)));
    p.setBrush(Qt::white);
    p.drawPath(shape);
}

// The direction shows in the letters alone: descending puts Z above A, while the arrow points down
// in both cases. The columns overlap, so the drawing order counts. At a width of 100 the letters
// take 0 to 42, the arrow 33 to 59 and the subject 54 to 100, each painted over the one before.
void sortGlyph(QPainter& p, const QRectF& box, bool descending, const QPainterPath& subject)
{
    const qreal w = box.width(), h = box.height();
    const QPainterPath first = glyph::text(descending ? QStringLiteral("Z") : QStringLiteral("A"), 100);
    const QPainterPath second = glyph::text(descending ? QStringLiteral("A") : QStringLiteral("Z"), 100);
    const QRectF square(0, 0, 100, 100);
    outlinedGlyph(p, QRectF(box.x(), box.y(), w * 0.42, h * 0.46), glyph::fitInto(first, square));
    outlinedGlyph(p, QRectF(box.x(), box.y() + h * 0.54, w * 0.42, h * 0.46), glyph::fitInto(second, square));
    outlinedGlyph(p, QRectF(box.x() + w * 0.33, box.y(), w * 0.26, h), glyph::arrowDown());
    const qreal side = w * 0.46;
    outlinedGlyph(p, QRectF(box.right() - side, box.center().y() - side / 2, side, side),
                  glyph::fitInto(subject, square));
}

// The full-bleed form fills the box to its corners and returns early, with no rounding and no
// edge. The other form leaves the background and corners to tile(); the cover takes 0.66 of the
// width in both.
void productIcon(QPainter& p, const QRectF& box, bool fullBleed)
{
    const QColor base(0x3F, 0x6F, 0xB5);
    const qreal w = box.width();
    const QPainterPath cover = glyph::book(glyph::handset(), QRectF(36, 18, 50, 64));
    if (fullBleed) {
        p.fillRect(box, vertical(box, base.lighter(130), base.darker(115)));
        const QPainterPath shape = place(cover, centredSquare(box, w * 0.66));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1B, 0x33, 0x5C, 110));
        p.drawPath(shape.translated(0, w / 40));
        p.setBrush(Qt::white);
        p.drawPath(shape);
        return;
    }
    tile(p, box, base, cover, 0.66);
}

void productLogo(QPainter& p, const QRectF& box)
{
    const qreal w = box.width();
    const QRectF round(box.x() + w * 0.12, box.y() + w * 0.02, w * 0.76, w * 0.76);
    p.setPen(QPen(QColor(0x22, 0x3C, 0x66), w / 64));
    p.setBrush(vertical(round, QColor(0x6E, 0x9A, 0xDB), QColor(0x2A, 0x4F, 0x8A)));
    // Moved in by half the pen, w / 128, so that the rim stays within `round`.
    p.drawEllipse(round.adjusted(w / 128, w / 128, -w / 128, -w / 128));
    p.setPen(QPen(QColor(255, 255, 255, 150), w / 96));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(inset(round, 0.06));
    const QPainterPath v = place(glyph::letterV(), inset(round, 0.24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x12, 0x2A, 0x50, 120));
    p.drawPath(v.translated(0, w / 80));
    p.setBrush(Qt::white);
    p.drawPath(v);
    // The disc ends at 0.78 of the width and the name takes 0.82 to 0.97, so they cannot touch.
    const QPainterPath name = glyph::fitInto(glyph::text(QStringLiteral("Vandrel"), 100),
                                             QRectF(box.x() + w * 0.08, box.y() + w * 0.82, w * 0.84, w * 0.15));
    p.setBrush(colour::slate);
    p.drawPath(name);
}

// The icon has a fixed size in pixels while its position follows the height. In a box 480 high it
// takes 144 to 258, and the name 284 to 314.
void splash(QPainter& p, const QRectF& box)
{
    p.fillRect(box, vertical(box, colour::barTop, colour::barBottom));
    const qreal side = 114;
    const QRectF icon(box.center().x() - side / 2, box.y() + box.height() * 0.30, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x30, 0x48, 60));
    // The same corner share as in tile(), so the shadow's outline matches the icon above it.
    p.drawRoundedRect(icon.translated(0, 4), side * 0.22, side * 0.22);
    productIcon(p, icon, false);
    const QPainterPath name = glyph::fitInto(glyph::text(QStringLiteral("Vandrel"), 100),
                                             QRectF(box.x(), icon.bottom() + 26, box.width(), 30));
    // productIcon() leaves the pen switched off; the name relies on that to be filled without an
    // outline.
    p.setBrush(QColor(0x20, 0x30, 0x48, 140));
    p.drawPath(name.translated(0, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(name);
}

// Sizes come from the height, so a wider window just gains room at the left. At a height of 300
// the icon is 114, ends 36 above the bottom and 24 from the right edge, and stays clear of the
// stripe, which is 15 high.
void desktopSplash(QPainter& p, const QRectF& box)
{
    p.fillRect(box, vertical(box, QColor(0xE4, 0xEE, 0xFA), QColor(0xA6, 0xCA, 0xF0)));
    const qreal side = box.height() * 0.38;
    const QRectF icon(box.right() - side - box.height() * 0.08, box.bottom() - side - box.height() * 0.12, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x30, 0x48, 50));
    p.drawRoundedRect(icon.translated(0, side / 30), side * 0.22, side * 0.22);
    productIcon(p, icon, false);
    p.fillRect(QRectF(box.x(), box.bottom() - box.height() * 0.05, box.width(), box.height() * 0.05),
               QColor(0x2A, 0x4F, 0x8A));
}

}  // namespace vandrel::iconset::paint
