/*
 * Renders the simple controls. Each build() fills an Element with a tag, attributes and inner
 * HTML, starting from buildBase() or, where the control can be clicked, buildClickable(). Plain
 * text is escaped on its way into the markup, while HtmlLabel holds markup and puts it out
 * unchanged. Timer also turns a posted event into a PendingEvent for its caller to run, and
 * PhoneStyle adds to the page head instead of the body.
 */
#include "webforms/basic_controls.h"

#include <QDateTime>

#include <limits>

namespace vandrel::webforms {

namespace {

// Escapes first and adds the break tags afterwards; the other way round, the tags themselves would
// be escaped and show up as text.
QString textWithBreaks(const QString& text)
{
    QString escaped = htmlEscape(text);
    if (!escaped.contains(QLatin1Char('\n')))
        return escaped;
    // The pair goes before the single newline, otherwise each Windows line end would leave a stray
    // carriage return in front of its break.
    escaped.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return escaped;
}

QString image(const QString& url, const QString& cls = {})
{
    Element img;
    img.tag = QStringLiteral("img");
    img.isVoid = true;
    img.set(QStringLiteral("src"), url);
    img.set(QStringLiteral("alt"), QString(""));
    if (!cls.isEmpty())
        img.set(QStringLiteral("class"), cls);
    return img.openTag();
}

}  // namespace

Label::Label(Container& parent, const QString& name, const QString& caption)
    : Control(parent, name), caption_(caption)
{
}

void Label::build(Element& e) const
{
    buildClickable(e, QStringLiteral("span"), QStringLiteral("wf-label"));
    e.inner = textWithBreaks(caption_);
}

HtmlLabel::HtmlLabel(Container& parent, const QString& name, const QString& html)
    : Control(parent, name), html_(html)
{
}

void HtmlLabel::setText(const QString& text)
{
    // html_ is markup, so plain text is converted before it is stored; build() does no escaping of
    // its own.
    assign(html_, textWithBreaks(text));
}

void HtmlLabel::build(Element& e) const
{
    buildClickable(e, QStringLiteral("div"), QStringLiteral("wf-html"));
    e.inner = html_;
}

LinkLabel::LinkLabel(Container& parent, const QString& name, Kind kind) : Control(parent, name), kind_(kind) {}

QString LinkLabel::url() const
{
    switch (kind_) {
    case Kind::Phone: return QStringLiteral("tel:") + value_;
    case Kind::Sms: return QStringLiteral("sms:") + value_;
    case Kind::Email: return QStringLiteral("mailto:") + value_;
    }
    // Reached only if kind_ holds a value outside the enum.
    return {};
}

void LinkLabel::build(Element& e) const
{
    buildBase(e, QStringLiteral("a"), QStringLiteral("wf-link"));
    e.set(QStringLiteral("href"), url());
    // Without a caption the link shows the bare number or address, without the scheme that url()
    // puts before it.
    e.inner = htmlEscape(caption_.isEmpty() ? value_ : caption_);
}

ClockLabel::ClockLabel(Container& parent, const QString& name, Shows shows) : Control(parent, name), shows_(shows) {}

namespace {

// The local time as milliseconds since the epoch of a clock on the wall.
// Zones change their offset on whole minutes, so the offset is looked up
// (which reads the zone's file) once a minute rather than every time a page
// with a clock answers.
qint64 localWallMs()
{
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    // Rounds down before 1970 too: -1 ms gives (-1 - 59999) / 60000 = -1, where plain division
    // would give minute 0.
    const qint64 minute = utc >= 0 ? utc / 60000 : (utc - 59999) / 60000;
    // Each thread keeps its own cached offset, so no lock is needed. The minimum value matches no
    // real minute, which forces a lookup on the thread's first call.
    thread_local qint64 offsetMinute = std::numeric_limits<qint64>::min();
    thread_local qint64 offsetMs = 0;
    if (minute != offsetMinute) {
        // offsetFromUtc() is in seconds: two hours east of UTC is 7200, stored as 7200000 ms.
        offsetMs = QDateTime::fromMSecsSinceEpoch(minute * 60000).offsetFromUtc() * 1000LL;
        offsetMinute = minute;
    }
    return utc + offsetMs;
}

}  // namespace

void ClockLabel::build(Element& e) const
{
    buildBase(e, QStringLiteral("span"), QStringLiteral("wf-clock"));
    const qint64 wall = localWallMs();
    e.set(QStringLiteral("data-clock"), shows_ == Shows::Time ? QStringLiteral("time") : QStringLiteral("date"));
    // The browser keeps the server's local time running from this offset.
    e.set(QStringLiteral("data-t"), QString::number(wall));
    // "hh:mm:ss" or "yyyy-MM-dd" of the wall clock.
    const auto two = [&e](int n) {
        // Writes exactly two digits, so n must lie in 0 to 99; 7 becomes 07.
        e.inner += QChar(u'0' + n / 10);
        e.inner += QChar(u'0' + n % 10);
    };
    // Rounds down as localWallMs() does, which keeps the time of day from going negative. A wall
    // of -1 gives day -1 and a remainder of 86399999 ms, shown as 23:59:59.
    const qint64 day = wall >= 0 ? wall / 86400000 : (wall - 86399999) / 86400000;
    if (shows_ == Shows::Time) {
        // Whole seconds since local midnight, 0 to 86399. For example 45296 splits into 45296 /
        // 3600 = 12, 754 % 60 = 34 and 45296 % 60 = 56, giving 12:34:56.
        const int second = int((wall - day * 86400000) / 1000);
        two(second / 3600);
        e.inner += u':';
        two(second / 60 % 60);
        e.inner += u':';
        two(second % 60);
    } else {
        const QDate date = QDate(1970, 1, 1).addDays(day);
        e.inner = QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
        e.inner += u'-';
        two(date.month());
        e.inner += u'-';
        two(date.day());
    }
}

GradientBar::GradientBar(Container& parent, const QString& name) : Control(parent, name) {}

void GradientBar::setColors(const Color& start, const Color& end, bool vertical)
{
    // Setting the same colours and direction again returns before touch(), so the control is not
    // marked for nothing.
    if (start == start_ && end == end_ && vertical == vertical_)
        return;
    touch();
    start_ = start;
    end_ = end;
    vertical_ = vertical;
}

void GradientBar::build(Element& e) const
{
    buildClickable(e, QStringLiteral("div"), QStringLiteral("wf-gradient"));
    // A gradient needs both ends; with only one colour set, none is written. It is appended to the
    // style attribute already on the element, because set() with the gradient alone would drop
    // what the base put there.
    if (start_.isSet() && end_.isSet()) {
        const QString gradient = QStringLiteral("background-image:linear-gradient(to ") +
                                 (vertical_ ? QStringLiteral("bottom,") : QStringLiteral("right,")) + start_.css() +
                                 QLatin1Char(',') + end_.css() + QStringLiteral(");");
        e.set(QStringLiteral("style"), e.attr(QStringLiteral("style")) + gradient);
    }
    e.inner = htmlEscape(caption_);
}

Image::Image(Container& parent, const QString& name, const QString& picture)
    : Control(parent, name), picture_(picture)
{
}

void Image::build(Element& e) const
{
    // With a click handler the picture sits inside a clickable span; without one the control is
    // the img element itself.
    if (hasClick()) {
        buildClickable(e, QStringLiteral("span"), QStringLiteral("wf-image"));
        e.inner = picture_.isEmpty() ? QString() : image(picture_);
        return;
    }
    buildBase(e, QStringLiteral("img"), QStringLiteral("wf-image"));
    e.isVoid = true;
    e.set(QStringLiteral("src"), picture_);
    e.set(QStringLiteral("alt"), QString(""));
    // An img without a source would otherwise be able to show as a broken picture; the element
    // stays in the page, hidden.
    if (picture_.isEmpty())
        e.flag(QStringLiteral("hidden"));
}

Button::Button(Container& parent, const QString& name, const QString& caption)
    : Control(parent, name), caption_(caption)
{
}

void Button::build(Element& e) const
{
    QString cls = QStringLiteral("wf-button");
    switch (style_) {
    case Style::Plain: break;
    case Style::Round: cls += QLatin1String(" wf-round"); break;
    case Style::Back: cls += QLatin1String(" wf-back"); break;
    case Style::Forward: cls += QLatin1String(" wf-forward"); break;
    }
    if (!picture_.isEmpty())
        cls += QLatin1String(" wf-picture");
    buildClickable(e, QStringLiteral("button"), cls);
    // An HTML button inside a form submits it by default, so one without a handler is given the
    // type that does nothing.
    if (!hasClick()) {
        e.set(QStringLiteral("type"), QStringLiteral("button"));
        if (!isEnabled())
            e.flag(QStringLiteral("disabled"));
    }
    // The picture comes before the caption, and only the caption is escaped here, since image()
    // already returns markup.
    e.inner = (picture_.isEmpty() ? QString() : image(picture_)) + htmlEscape(caption_);
}

Region::Region(Container& parent, const QString& name) : Control(parent, name) {}

void Region::build(Element& e) const
{
    // A region holds buttons of its own, so a click on it is a scripted event.
    buildBase(e, QStringLiteral("div"), baseClass_);
    if (hasClick())
        markEvent(e, QStringLiteral("click"), click_.mode());
}

ScrollRegion::ScrollRegion(Container& parent, const QString& name) : Region(parent, name)
{
    // Region::build() reads this class, so scrolling needs no build() of its own; wf-region is
    // kept so that the plain region's styles still match.
    baseClass_ = QStringLiteral("wf-region wf-scroll");
}

Timer::Timer(Container& parent, const QString& name, int intervalMs) : Control(parent, name), interval_(intervalMs) {}

void Timer::build(Element& e) const
{
    buildBase(e, QStringLiteral("span"), QStringLiteral("wf-timer"));
    e.set(QStringLiteral("data-timer"), QString::number(interval_));
    // The timer is marked as on only when it is enabled and has a handler; the interval is written
    // either way.
    e.set(QStringLiteral("data-on"), isEnabled() && tick_.isBound() ? QStringLiteral("1") : QStringLiteral("0"));
    if (oneShot_)
        e.set(QStringLiteral("data-once"), QStringLiteral("1"));
    markEvent(e, QStringLiteral("timer"), tick_.mode());
}

// Does not run the handler but returns it with its mode. The closure holds this, so it must be run
// while the control still exists. A timer event without a handler goes on to the base class like
// any other kind.
std::optional<PendingEvent> Timer::event(const QString& kind, const QString& arg)
{
    if (kind == QLatin1String("timer") && tick_.isBound())
        return PendingEvent{tick_.mode(), [this] { tick_(); }};
    return Control::event(kind, arg);
}

PhoneStyle::PhoneStyle(Container& parent, const QString& name) : Control(parent, name) {}

void PhoneStyle::build(Element& e) const
{
    e.tag.clear();  // nothing in the body
}

void PhoneStyle::contributeHead(QString& head) const
{
    // Full screen implies these tags as well, because the status bar style below takes effect only
    // in a page that runs as a web app.
    if (hideAddressBar_ || fullScreen_)
        head += QStringLiteral("<meta name=\"apple-mobile-web-app-capable\" content=\"yes\"><meta name=\"mobile-web-app-capable\" content=\"yes\">");
    if (fullScreen_)
        head += QStringLiteral("<meta name=\"apple-mobile-web-app-status-bar-style\" content=\"black-translucent\">");
    // One picture serves as both the home screen icon and the browser's icon; its URL is escaped
    // because it stands inside a quoted attribute.
    if (!icon_.isEmpty())
        head += QStringLiteral("<link rel=\"apple-touch-icon\" href=\"") + htmlEscape(icon_) +
                QStringLiteral("\"><link rel=\"icon\" href=\"") + htmlEscape(icon_) + QStringLiteral("\">");
}

}  // namespace vandrel::webforms
