#include "webforms/input_controls.h"

#include <utility>

namespace vandrel::webforms {

namespace {

// A text box's value as a browser sends it back: the page's UTF-8 read
// again, line breaks dropped from the one-line box, a NUL read as U+FFFD.
QString sentBack(const QString& value)
{
    QString t = QString::fromUtf8(value.toUtf8());
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    t.replace(QChar(0), QChar(QChar::ReplacementCharacter));
    return t;
}

}  // namespace

Edit::Edit(Container& parent, const QString& name, const QString& text) : Control(parent, name), text_(text) {}

void Edit::build(Element& e) const
{
    buildBase(e, QStringLiteral("input"), QStringLiteral("wf-edit"));
    e.isVoid = true;
    e.set(QStringLiteral("type"), password_ ? QStringLiteral("password") : QStringLiteral("text"));
    e.set(QStringLiteral("name"), name());
    if (!password_)
        e.set(QStringLiteral("value"), text_);
    e.set(QStringLiteral("maxlength"), QString::number(maxLength()));
    if (!placeholder_.isEmpty())
        e.set(QStringLiteral("placeholder"), placeholder_);
    if (isReadOnly())
        e.flag(QStringLiteral("readonly"));
    if (!isEnabled())
        e.flag(QStringLiteral("disabled"));
    if (hasClick())
        markEvent(e, QStringLiteral("click"), click_.mode());
    else if (change_.isBound())
        markEvent(e, QStringLiteral("change"), change_.mode());
}

void Edit::takePosted(const PostedValues& v)
{
    if (!v.has(name()))
        return;
    const QString posted = v.value(name());
    // What the browser sent is what it shows; the rendering kept is stale
    // only when it differs.
    refusedPost_ = posted.size() > kDefaultMaxLength;
    if (!refusedPost_) {
        assign(text_, posted);
        return;
    }
    // Nothing of it is kept, neither a posted megabyte nor a cut text that
    // would pass for what was typed; the browser gets the box's own text
    // back with the next answer.
    touch();
}

bool Edit::entryChangedBy(const PostedValues& v) const
{
    // A password box is shown empty, whatever it holds.
    return v.has(name()) && v.value(name()) != (password_ ? QString() : text_);
}

bool Edit::postedDiffers(const PostedValues& v) const
{
    if (password_ || !v.has(name()))
        return false;
    const QString posted = v.value(name());
    return posted != text_ && sentBack(posted) != sentBack(text_);
}

std::optional<PendingEvent> Edit::event(const QString& kind, const QString& arg)
{
    if (kind == QLatin1String("change") && change_.isBound())
        return PendingEvent{change_.mode(), [this] { change_(); }};
    return Control::event(kind, arg);
}

Memo::Memo(Container& parent, const QString& name) : Control(parent, name) {}

QStringList Memo::lines() const
{
    QString t = text_;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void Memo::build(Element& e) const
{
    buildBase(e, QStringLiteral("textarea"), QStringLiteral("wf-memo"));
    e.set(QStringLiteral("name"), name());
    if (isReadOnly())
        e.flag(QStringLiteral("readonly"));
    if (!isEnabled())
        e.flag(QStringLiteral("disabled"));
    // A line break right after <textarea> is dropped by the parser.
    e.inner = QLatin1Char('\n') + htmlEscape(text_);
}

void Memo::takePosted(const PostedValues& v)
{
    if (v.has(name()))
        assign(text_, v.value(name()));
}

CheckBox::CheckBox(Container& parent, const QString& name, const QString& caption)
    : Control(parent, name), caption_(caption)
{
}

void CheckBox::build(Element& e) const
{
    buildBase(e, QStringLiteral("label"), boxClass_);
    Element box;
    box.tag = QStringLiteral("input");
    box.isVoid = true;
    box.set(QStringLiteral("type"), QStringLiteral("checkbox"));
    box.set(QStringLiteral("name"), name());
    box.set(QStringLiteral("value"), QStringLiteral("1"));
    if (checked_)
        box.flag(QStringLiteral("checked"));
    if (!isEnabled() || isReadOnly())
        box.flag(QStringLiteral("disabled"));
    if (hasClick()) {
        box.set(QStringLiteral("data-ev"), QStringLiteral("click"));
        box.set(QStringLiteral("data-m"), modeText(click_.mode()));
        box.set(QStringLiteral("data-for"), name());
    }
    // An unticked box sends nothing; this field says the box was on the page.
    e.inner = box.openTag() + QStringLiteral("<i></i><span>") + htmlEscape(caption_) +
              QStringLiteral("</span><input type=\"hidden\" name=\"") + htmlEscape(name()) +
              QStringLiteral(".cb\" value=\"1\">");
}

void CheckBox::takePosted(const PostedValues& v)
{
    if (!v.has(name() + QStringLiteral(".cb")))
        return;
    const bool on = v.has(name()) && !v.value(name()).isEmpty();
    changedByPost_ = on != checked_;
    if (changedByPost_)
        touch();
    checked_ = on;
}

std::optional<PendingEvent> CheckBox::postedEvent()
{
    const bool changed = std::exchange(changedByPost_, false);
    return changed ? event(QStringLiteral("click"), QString()) : std::nullopt;
}

OnOffSwitch::OnOffSwitch(Container& parent, const QString& name) : CheckBox(parent, name)
{
    boxClass_ = QStringLiteral("wf-check wf-switch");
}

bool ComboBox::setItemIndex(int index)
{
    touch();
    if (index < -1 || index >= items_.size())
        return false;
    itemIndex_ = index;
    return true;
}

ComboBox::ComboBox(Container& parent, const QString& name) : Control(parent, name) {}

QString ComboBox::text() const
{
    return itemIndex_ >= 0 && itemIndex_ < items_.size() ? items_[itemIndex_] : QString();
}

void ComboBox::build(Element& e) const
{
    buildBase(e, QStringLiteral("select"), QStringLiteral("wf-combo"));
    e.set(QStringLiteral("name"), name());
    if (!isEnabled() || isReadOnly())
        e.flag(QStringLiteral("disabled"));
    if (change_.isBound())
        markEvent(e, QStringLiteral("change"), change_.mode());
    QString inner;
    if (itemIndex_ < 0 || itemIndex_ >= items_.size())
        inner += QStringLiteral("<option value=\"-1\" selected>") + htmlEscape(kNoSelection) +
                 QStringLiteral("</option>");
    for (int i = 0; i < items_.size(); ++i) {
        inner += QStringLiteral("<option value=\"") + QString::number(i) + QLatin1Char('"');
        if (i == itemIndex_)
            inner += QStringLiteral(" selected");
        inner += QLatin1Char('>') + htmlEscape(items_[i]) + QStringLiteral("</option>");
    }
    e.inner = inner;
}

void ComboBox::takePosted(const PostedValues& v)
{
    if (!v.has(name()))
        return;
    bool ok = false;
    const int index = v.value(name()).toInt(&ok);
    // A posted index the list does not have changes nothing; -1 changes
    // nothing either, so that a list whose index lies beyond its items
    // keeps it.
    if (ok && index >= 0 && index < items_.size() && index != itemIndex_) {
        touch();
        itemIndex_ = index;
    }
}

std::optional<PendingEvent> ComboBox::event(const QString& kind, const QString& arg)
{
    if (kind == QLatin1String("change") && change_.isBound())
        return PendingEvent{change_.mode(), [this] { change_(); }};
    return Control::event(kind, arg);
}

}  // namespace vandrel::webforms
