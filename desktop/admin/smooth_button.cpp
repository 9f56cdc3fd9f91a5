/*
 * Paints a push button entirely by itself from two colours, and swaps those colours as the mouse
 * enters and leaves. The hover methods read the palette anew each time, while colours given
 * through setColours() last only until the next enter or leave.
 */
#include "smooth_button.h"

#include "window_colours.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vandrel::desktop {

// The palette is kept by reference, not copied, so it must outlive the button.
SmoothButton::SmoothButton(const QString& name, const QString& caption, const PaletaCulori& palette, QWidget* parent)
    : QPushButton(caption, parent), palette_(palette)
{
    setObjectName(name);
    // A click then leaves the focus where it was, for example in an edit.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setColours(palette.CuloareButon, palette.CuloareTextButon);
}

void SmoothButton::setColours(WinColour button, WinColour text)
{
    colour_ = button;
    text_ = text;
    update();
}

void SmoothButton::mouseEntered() { setColours(palette_.CuloareButonActiv, palette_.CuloareTextButonActiv); }

void SmoothButton::mouseLeft() { setColours(palette_.CuloareButon, palette_.CuloareTextButon); }

void SmoothButton::enterEvent(QEnterEvent* event)
{
    mouseEntered();
    QPushButton::enterEvent(event);
}

void SmoothButton::leaveEvent(QEvent* event)
{
    mouseLeft();
    QPushButton::leaveEvent(event);
}

QSize SmoothButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    // A caption 100 x 16 gives 132 x 30; one 60 wide is held at the minimum of 120.
    return QSize(std::max(120, text.width() + 32), std::max(30, text.height() + 14));
}

void SmoothButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the smoothed outline is not cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor base = toQColor(colour_);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    const bool down = isDown();
    // Pressed, the shading turns over: dark above and light below.
    g.setColorAt(0, down ? base.darker(110) : base.lighter(135));
    g.setColorAt(0.5, base);
    g.setColorAt(1, down ? base.lighter(110) : base.darker(112));
    QPainterPath shape;
    shape.addRoundedRect(r, 7, 7);
    p.setPen(QPen(base.darker(140), 1));
    p.setBrush(g);
    p.drawPath(shape);
    // The glassy upper half.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    // For a button 30 high, r runs from 1 to 29 and the gloss from 3 to 15.
    p.drawRoundedRect(r.adjusted(2, 2, -2, -r.height() / 2), 5, 5);
    p.setPen(isEnabled() ? toQColor(text_) : toQColor(text_).lighter(160));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

}  // namespace vandrel::desktop
