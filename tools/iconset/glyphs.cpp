/*
 * Builds the icon shapes as filled paths on a nominal 100 x 100 grid with y pointing down. Shapes
 * are composed from circles, rounded rectangles and thickened lines: united joins parts,
 * subtracted cuts holes, and simplified merges the result into a clean outline. No colour is
 * involved, so a detail inside a glyph has to be a gap. Some shapes reuse others, as the side
 * arrows do with arrowUp and twoPersons with person, and a change to the source carries over to
 * them.
 */
#include "glyphs.h"

#include <QFont>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace vandrel::iconset::glyph {

namespace {

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

// Turns a shape about a point. The transform calls take effect on the points in reverse order:
// move the pivot to the origin, rotate, move back. With y pointing down, positive degrees turn
// clockwise on the screen.
QPainterPath rotated(const QPainterPath& shape, qreal degrees, QPointF about)
{
    QTransform t;
    t.translate(about.x(), about.y());
    t.rotate(degrees);
    t.translate(-about.x(), -about.y());
    return t.map(shape);
}

// A filled triangle whose tip lies `length` ahead of `base` along `dir`.
QPainterPath arrowHead(QPointF base, QPointF dir, qreal length, qreal halfWidth)
{
    // dir is reduced to unit length so that only length sets the size of the head. It must not be
    // (0, 0), which would divide by zero.
    const qreal n = std::hypot(dir.x(), dir.y());
    const QPointF d(dir.x() / n, dir.y() / n);
    const QPointF side(-d.y(), d.x());
    // With base (50, 50), dir (1, 0), length 20 and half-width 20, the tip is (70, 50) and the
    // back corners are (50, 70) and (50, 30).
    return polygon({base + d * length, base + side * halfWidth, base - side * halfWidth});
}

}  // namespace

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath p;
    p.addEllipse(centre, radius, radius);
    return p;
}

QPainterPath roundRect(const QRectF& rect, qreal radius)
{
    QPainterPath p;
    p.addRoundedRect(rect, radius, radius);
    return p;
}

// Turns a line into a filled shape that can be united or cut like the others. The round caps reach
// half the width past each end. For a closed path the result is just a band along its edge, so
// callers that want a solid shape unite it with the path itself, which also rounds the corners
// outwards.
QPainterPath thickLine(const QPainterPath& line, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line).simplified();
}

// Scales a shape to the largest size that fits the box without distortion and centres it there. A
// shape of 80 x 40 in a box of 40 x 40 takes the smaller factor, 0.5, and becomes 40 x 20. The
// shape needs a width and a height above zero, since both are divisors.
QPainterPath fitInto(const QPainterPath& shape, const QRectF& box)
{
    const QRectF from = shape.boundingRect();
    const qreal scale = std::min(box.width() / from.width(), box.height() / from.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-from.center().x(), -from.center().y());
    return t.map(shape);
}

// Returns the letters as an outline with its top left corner at (0, 0) and exactly the given
// height. The letters must leave some ink: an empty string or a space has no height to divide by.
QPainterPath text(const QString& letters, qreal height)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath p;
    p.addText(0, 0, font, letters);
    // Scale by the drawn height so that every font gives the same size.
    const QRectF r = p.boundingRect();
    // The shift is applied to the points before the scaling, so it can use the unscaled bounds.
    // The font size of 100 cancels out here.
    QTransform t;
    t.scale(height / r.height(), height / r.height());
    t.translate(-r.left(), -r.top());
    return t.map(p);
}

QPainterPath handset()
{
    // The grip follows a quarter circle round the lower left; the ear and
    // mouth pieces sit at its two ends, turned towards the circle's centre.
    const QRectF arcBox(22, -18, 92, 92);
    QPainterPath grip;
    // Qt measures arc angles counter-clockwise from three o'clock. The grip runs from 190 to 260
    // degrees, about (22.7, 36) to (60, 73.3). Without arcMoveTo, arcTo would first draw a line
    // from the origin to the arc.
    grip.arcMoveTo(arcBox, 190);
    grip.arcTo(arcBox, 190, 70);
    QPainterPath shape = thickLine(grip, 20);
    shape = shape.united(rotated(roundRect(QRectF(10, 8, 36, 26), 10), 12, QPointF(28, 21)));
    shape = shape.united(rotated(roundRect(QRectF(62, 52, 26, 36), 10), -12, QPointF(75, 70)));
    return shape.simplified();
}

QPainterPath deskPhone()
{
    QPainterPath receiver = roundRect(QRectF(8, 12, 84, 16), 8);
    receiver = receiver.united(roundRect(QRectF(8, 12, 22, 30), 8));
    receiver = receiver.united(roundRect(QRectF(70, 12, 22, 30), 8));
    QPainterPath body;
    body.moveTo(34, 38);
    body.lineTo(66, 38);
    body.lineTo(86, 88);
    body.lineTo(14, 88);
    body.closeSubpath();
    // The stroke of width 8 adds 4 units all round and rounds the corners; uniting it with body
    // fills the middle.
    body = thickLine(body, 8).united(body);
    // Cuts nine keys of 8 x 7 out of the body, in columns at 34, 46 and 58 and rows at 50, 61 and
    // 72, which leaves 4 units between them.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            body = body.subtracted(roundRect(QRectF(34 + col * 12, 50 + row * 11, 8, 7), 2));
    return receiver.united(body).simplified();
}

QPainterPath headset()
{
    QPainterPath band;
    band.arcMoveTo(QRectF(17, 14, 66, 70), 180);
    // The negative sweep goes clockwise from the left end over the top to the right; a positive
    // one would hang the band below.
    band.arcTo(QRectF(17, 14, 66, 70), 180, -180);
    QPainterPath shape = thickLine(band, 9);
    shape = shape.united(roundRect(QRectF(8, 42, 22, 34), 9));
    shape = shape.united(roundRect(QRectF(70, 42, 22, 34), 9));
    QPainterPath boom;
    boom.moveTo(80, 72);
    boom.cubicTo(80, 88, 70, 92, 56, 92);
    shape = shape.united(thickLine(boom, 7));
    shape = shape.united(roundRect(QRectF(38, 84, 22, 14), 7));
    return shape.simplified();
}

QPainterPath keypad()
{
    QPainterPath p;
    // Three rows of three dots, 26 units apart across and 24 down. The single dot at y = 86
    // continues the same row spacing.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p = p.united(circle(QPointF(24 + col * 26, 14 + row * 24), 9.5));
    return p.united(circle(QPointF(50, 86), 9.5));
}

QPainterPath videoCamera()
{
    QPainterPath p = roundRect(QRectF(6, 26, 60, 48), 10);
    QPainterPath lens;
    lens.moveTo(62, 44);
    lens.lineTo(90, 28);
    lens.lineTo(90, 72);
    lens.lineTo(62, 56);
    lens.closeSubpath();
    // Rounding extends the lens 4 units to the left, so it sits well inside the camera body and
    // the two fuse without a seam.
    p = p.united(thickLine(lens, 8)).united(lens);
    return p.simplified();
}

QPainterPath speechBubble()
{
    QPainterPath p;
    p.addEllipse(QRectF(6, 10, 88, 66));
    QPainterPath tail;
    tail.moveTo(24, 60);
    tail.cubicTo(24, 76, 18, 84, 8, 90);
    tail.cubicTo(24, 90, 36, 84, 44, 72);
    tail.closeSubpath();
    return p.united(tail).simplified();
}

QPainterPath envelope()
{
    QPainterPath p = roundRect(QRectF(6, 20, 88, 62), 8);
    QPainterPath flap;
    flap.moveTo(8, 24);
    flap.lineTo(50, 56);
    flap.lineTo(92, 24);
    // The folds are cut out as gaps, since lines of the same colour would disappear in the solid
    // envelope.
    p = p.subtracted(thickLine(flap, 7));
    QPainterPath sides;
    sides.moveTo(10, 80);
    sides.lineTo(38, 52);
    // A second moveTo starts a separate line in the same path, so both side folds are thickened in
    // one call.
    sides.moveTo(90, 80);
    sides.lineTo(62, 52);
    return p.subtracted(thickLine(sides, 4)).simplified();
}

QPainterPath cloud()
{
    QPainterPath p = circle(QPointF(30, 58), 22);
    p = p.united(circle(QPointF(54, 42), 30));
    p = p.united(circle(QPointF(76, 60), 20));
    // The bar gives the cloud its flat base: it ends at y = 80, exactly where the left and right
    // circles reach their lowest point.
    p = p.united(roundRect(QRectF(14, 56, 80, 24), 12));
    return p.simplified();
}

QPainterPath person()
{
    QPainterPath p = circle(QPointF(50, 28), 20);
    QPainterPath body;
    // The shoulders are the upper part of a large circle whose top is at y = 56, 8 units below the
    // head. The clip cuts it off flat at y = 94.
    body.addEllipse(QPointF(50, 96), 40, 40);
    QPainterPath clip;
    clip.addRect(QRectF(0, 54, 100, 40));
    return p.united(body.intersected(clip)).simplified();
}

QPainterPath twoPersons()
{
    QTransform back;
    // Scaling is applied to the points first and the shift second, so the offsets are in final
    // units. The back figure comes out smaller and further to the right, partly behind the front
    // one.
    back.translate(34, 16);
    back.scale(0.62, 0.62);
    QTransform front;
    front.translate(0, 12);
    front.scale(0.8, 0.8);
    const QPainterPath frontShape = front.map(person());
    QPainterPath backShape = back.map(person());
    // A gap round the front figure keeps the two apart in one colour.
    QPainterPathStroker gap;
    // A stroke of 12 reaches 6 units outside the front figure. Its inside is removed from the back
    // figure as well, so nothing of that figure can show through.
    gap.setWidth(12);
    backShape = backShape.subtracted(gap.createStroke(frontShape).united(frontShape));
    return backShape.united(frontShape).simplified();
}

QPainterPath building()
{
    QPainterPath p = roundRect(QRectF(20, 8, 60, 88), 4);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            QPainterPath window;
            window.addRect(QRectF(31 + col * 24, 20 + row * 20, 14, 11));
            p = p.subtracted(window);
        }
    QPainterPath door;
    // The door reaches down to 98, past the wall's end at 96, so that the cut is open at the
    // bottom and no thin sill remains.
    door.addRect(QRectF(42, 78, 16, 20));
    return p.subtracted(door).simplified();
}

QPainterPath book(const QPainterPath& emblem, const QRectF& emblemBox)
{
    QPainterPath cover = roundRect(QRectF(18, 6, 68, 88), 7);
    // The spine: a groove near the left edge.
    QPainterPath groove;
    groove.addRect(QRectF(28, 6, 5, 88));
    cover = cover.subtracted(groove);
    // The emblem is cut out, not drawn on top, after being scaled to its box. It must have some
    // extent in both directions for fitInto to work.
    cover = cover.subtracted(fitInto(emblem, emblemBox));
    return cover.simplified();
}

QPainterPath magnifier()
{
    QPainterPath p = circle(QPointF(40, 40), 32).subtracted(circle(QPointF(40, 40), 20));
    QPainterPath handle;
    handle.moveTo(64, 64);
    // The handle starts about 34 units from the lens centre. Its round cap reaches back to about
    // 25, which overlaps the ring (20 to 32) without entering the hole.
    handle.lineTo(86, 86);
    return p.united(thickLine(handle, 17)).simplified();
}

QPainterPath gear()
{
    // Teeth are 45 degrees or about 0.785 radians apart. Each spans 0.60 at the root and 0.34 at
    // the tip, which leaves a gap of about 0.185 between neighbours.
    constexpr int teeth = 8;
    constexpr qreal outer = 47, root = 35;
    QPolygonF outline;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = 2 * std::numbers::pi * i / teeth;
        // Four corners per tooth in order of rising angle; another order would make the outline
        // cross itself.
        for (const auto& [angle, radius] : {std::pair{a - 0.30, root}, std::pair{a - 0.17, outer},
                                            std::pair{a + 0.17, outer}, std::pair{a + 0.30, root}})
            outline << QPointF(50 + radius * std::cos(angle), 50 + radius * std::sin(angle));
    }
    QPainterPath p;
    p.addPolygon(outline);
    p.closeSubpath();
    // Neighbouring teeth are joined by straight chords that dip inside the root circle. This disc,
    // one unit larger, covers them with a round edge.
    p = p.united(circle(QPointF(50, 50), root + 1));
    return p.subtracted(circle(QPointF(50, 50), 14)).simplified();
}

QPainterPath wrench()
{
    QPainterPath handle;
    handle.moveTo(40, 40);
    handle.lineTo(84, 84);
    QPainterPath p = thickLine(handle, 18);
    p = p.united(circle(QPointF(30, 30), 24));
    // The open jaw faces away from the handle.
    QPainterPath jaw;
    jaw.addRect(QRectF(-9, -40, 18, 40));
    jaw.addEllipse(QPointF(0, 0), 10, 10);
    QTransform t;
    t.translate(30, 30);
    // The jaw is laid out pointing up from the origin. The turn by -45 degrees points it to the
    // upper left, opposite the handle, and the shift places it on the head's centre.
    t.rotate(-45);
    return p.subtracted(t.map(jaw.simplified())).simplified();
}

QPainterPath historyClock()
{
    const QPointF c(52, 52);
    constexpr qreal r = 36;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath ring;
    ring.arcMoveTo(box, 160);
    // Sweeps 290 degrees clockwise from 160, which leaves an opening of 70 degrees at the left for
    // the arrow.
    ring.arcTo(box, 160, -290);
    QPainterPath p = thickLine(ring, 10);
    // Counter-clockwise arrow at the ring's start: time running back.
    const qreal a = 160.0 * std::numbers::pi / 180;
    // The sine is subtracted because arc angles count upwards while y grows downwards. The start
    // comes out near (18.2, 39.7).
    const QPointF start(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    // The direction is the counter-clockwise tangent at the start, here mostly downwards into the
    // opening. The base is raised 4 units so that the head overlaps the ring's end.
    p = p.united(arrowHead(start - QPointF(0, 4), QPointF(-std::sin(a), -std::cos(a)), 18, 15));
    QPainterPath hands;
    hands.moveTo(52, 30);
    hands.lineTo(52, 52);
    hands.lineTo(68, 62);
    return p.united(thickLine(hands, 9)).simplified();
}

QPainterPath disk()
{
    QPainterPath body;
    body.moveTo(10, 18);
    body.quadTo(10, 10, 18, 10);
    body.lineTo(72, 10);
    body.lineTo(90, 28);
    body.lineTo(90, 82);
    body.quadTo(90, 90, 82, 90);
    body.lineTo(18, 90);
    body.quadTo(10, 90, 10, 82);
    body.closeSubpath();
    // The shutter at the top with its window, and the label below.
    body = body.subtracted(roundRect(QRectF(28, 10, 40, 26), 3));
    // Must follow the cut above: this bar is put back inside the opening and would be removed if
    // it came first.
    body = body.united(roundRect(QRectF(52, 10, 11, 22), 2));
    return body.subtracted(roundRect(QRectF(24, 52, 52, 26), 4)).simplified();
}

QPainterPath trashCan()
{
    QPainterPath p = roundRect(QRectF(12, 16, 76, 11), 4);
    // The hole is cut from the handle before it joins the lid, otherwise it would also take a bite
    // out of the lid, which starts at y = 16.
    p = p.united(roundRect(QRectF(36, 6, 28, 16), 5).subtracted(roundRect(QRectF(43, 12, 14, 10), 2)));
    QPainterPath can;
    can.moveTo(18, 32);
    can.lineTo(82, 32);
    can.lineTo(76, 90);
    can.quadTo(75, 95, 70, 95);
    can.lineTo(30, 95);
    can.quadTo(25, 95, 24, 90);
    can.closeSubpath();
    for (const qreal x : {35.0, 50.0, 65.0})
        can = can.subtracted(roundRect(QRectF(x - 3.5, 42, 7, 42), 3.5));
    return p.united(can).simplified();
}

QPainterPath pencil()
{
    // The pencil is built upright around the origin, tip down, with gaps of 2 units between its
    // three parts. The final turn by 45 degrees and shift to (50, 50) bring the tip from (0, 48)
    // to about (16, 84), at the lower left.
    QPainterPath p = roundRect(QRectF(-11, -46, 22, 14), 4);
    p.addRect(QRectF(-11, -30, 22, 54));
    QPainterPath tip;
    tip.moveTo(-11, 26);
    tip.lineTo(11, 26);
    tip.lineTo(0, 48);
    tip.closeSubpath();
    p = p.united(tip);
    QTransform t;
    t.translate(50, 50);
    t.rotate(45);
    return t.map(p.simplified());
}

QPainterPath plus()
{
    QPainterPath p = roundRect(QRectF(40, 12, 20, 76), 5);
    return p.united(roundRect(QRectF(12, 40, 76, 20), 5)).simplified();
}

QPainterPath minus()
{
    return roundRect(QRectF(12, 40, 76, 20), 5);
}

QPainterPath cross()
{
    return rotated(plus(), 45, QPointF(50, 50));
}

QPainterPath menuLines()
{
    QPainterPath p;
    for (const qreal y : {18.0, 44.0, 70.0})
        p = p.united(roundRect(QRectF(10, y, 80, 13), 6.5));
    return p;
}

QPainterPath arrowUp()
{
    // The shaft starts at y = 40, inside the head that ends at 48, so the parts overlap and merge.
    QPainterPath p = roundRect(QRectF(40, 40, 20, 50), 5);
    QPainterPath head;
    head.moveTo(50, 10);
    head.lineTo(84, 48);
    head.lineTo(16, 48);
    head.closeSubpath();
    return p.united(thickLine(head, 6)).united(head).simplified();
}

QPainterPath arrowDown()
{
    return rotated(arrowUp(), 180, QPointF(50, 50));
}

QPainterPath arrowLeft()
{
    return rotated(arrowUp(), -90, QPointF(50, 50));
}

QPainterPath arrowRight()
{
    return rotated(arrowUp(), 90, QPointF(50, 50));
}

QPainterPath letterI()
{
    QPainterPath p = circle(QPointF(50, 18), 11);
    return p.united(roundRect(QRectF(39, 36, 22, 56), 6)).simplified();
}

QPainterPath questionMark()
{
    QPainterPath hook;
    hook.moveTo(28, 32);
    hook.cubicTo(28, 6, 74, 6, 74, 32);
    hook.cubicTo(74, 48, 50, 48, 50, 64);
    QPainterPath p = thickLine(hook, 17);
    return p.united(circle(QPointF(50, 86), 10)).simplified();
}

QPainterPath exclamation()
{
    QPainterPath p;
    p.moveTo(40, 12);
    p.lineTo(60, 12);
    p.lineTo(56, 64);
    p.lineTo(44, 64);
    p.closeSubpath();
    p = thickLine(p, 6).united(p);
    return p.united(circle(QPointF(50, 84), 10)).simplified();
}

QPainterPath letterV()
{
    QPainterPath line;
    line.moveTo(18, 14);
    line.lineTo(50, 84);
    line.lineTo(82, 14);
    // Uses its own stroker because thickLine rounds every join, while the foot of the V needs a
    // sharp mitred point.
    QPainterPathStroker stroker;
    stroker.setWidth(20);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(line).simplified();
}

QPainterPath database()
{
    // A cylinder of three discs: the top face and two bands cut apart.
    QPainterPath body = roundRect(QRectF(16, 14, 68, 72), 8);
    QPainterPath top;
    top.addEllipse(QRectF(16, 8, 68, 22));
    body = body.united(top);
    QPainterPath bottom;
    bottom.addEllipse(QRectF(16, 72, 68, 22));
    body = body.united(bottom);
    QPainterPath rim;
    rim.addEllipse(QRectF(24, 12, 52, 13));
    // Cutting a smaller ellipse out of the top face leaves a rim, which makes the cylinder look
    // open to view from above.
    body = body.subtracted(rim);
    for (qreal y : {38.0, 60.0}) {
        QPainterPath band;
        band.moveTo(16, y);
        // A quadratic curve reaches half the depth of its control point, so the band sags 11 units
        // in the middle. That matches the bottom ellipse with its half-height of 11 and keeps the
        // bands parallel to it.
        band.quadTo(50, y + 22, 84, y);
        body = body.subtracted(thickLine(band, 4));
    }
    return body.simplified();
}

QPainterPath play() { return polygon({{26, 14}, {84, 50}, {26, 86}}); }

QPainterPath stopSquare() { return roundRect(QRectF(18, 18, 64, 64), 8); }

// A door with an arrow entering it (logging on) or leaving it (logging off).
static QPainterPath doorWithArrow(bool entering)
{
    QPainterPath frame = roundRect(QRectF(46, 8, 44, 84), 5).subtracted(roundRect(QRectF(56, 18, 24, 64), 2));
    QPainterPath shaft;
    // Entering, the shaft runs from 8 to 52 and the head's tip reaches 70, inside the door
    // opening. Leaving, it starts at 70 in the opening and runs left to 22, with the tip at 4.
    shaft.moveTo(entering ? 8 : 70, 50);
    shaft.lineTo(entering ? 52 : 22, 50);
    QPainterPath arrow = thickLine(shaft, 12);
    // The head's base lies 2 units before the end of the shaft in both cases, so the parts overlap
    // and the shaft's round cap is hidden in the head.
    arrow = entering ? arrow.united(arrowHead(QPointF(50, 50), QPointF(1, 0), 20, 20))
                     : arrow.united(arrowHead(QPointF(24, 50), QPointF(-1, 0), 20, 20));
    return frame.united(arrow).simplified();
}

QPainterPath doorIn() { return doorWithArrow(true); }
QPainterPath doorOut() { return doorWithArrow(false); }

}  // namespace vandrel::iconset::glyph
