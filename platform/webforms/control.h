#pragma once

#include "webforms/html.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vandrel::webforms {

class Container;
class Form;

// Full submit: the handler runs and the whole form is answered (its render
// handler runs first). Async: the handler runs and only the controls whose
// HTML changed are answered, with the scripts the handler added.
enum class EventMode { Submit, Async };

// One bound event of a control: a handler and its mode.
template <class... Args>
class Event {
public:
    void bind(EventMode mode, std::function<void(Args...)> fn)
    {
        mode_ = mode;
        fn_ = std::move(fn);
    }
    bool isBound() const { return static_cast<bool>(fn_); }
    EventMode mode() const { return mode_; }
    void operator()(Args... args) const
    {
        if (fn_)
            fn_(args...);
    }

private:
    EventMode mode_ = EventMode::Submit;
    std::function<void(Args...)> fn_;
};

// The input values of one POST, by field name.
class PostedValues {
public:
    void set(const QString& name, const QString& value) { values_.insert(name, value); }
    bool has(const QString& name) const { return values_.contains(name); }
    QString value(const QString& name) const { return values_.value(name); }
    const QHash<QString, QString>& all() const { return values_; }

private:
    QHash<QString, QString> values_;
};

// The event a post names ("<control>:<kind>[:<arg>]"), empty for none: the
// script sends it as the field "__ev"; a plain form post carries the name of
// the button pressed, "__ev:" and the event - a name, which no browser
// shows, where text browsers print a button's value.
QString postedEventName(const PostedValues& fields);

// An event the browser asked for, checked against the control and ready to run.
struct PendingEvent {
    EventMode mode = EventMode::Submit;
    std::function<void()> run;
};

enum class Align { None, Top, Bottom, Left, Right, Client };
enum class TextAlign { Default, Left, Center, Right };

// The base of every control. A control belongs to one form, sits in one
// container (the form or a region) and renders one element whose id is its
// name. Texts are escaped when rendered; only properties named Html carry
// markup.
class Control {
public:
    Control(Container& parent, const QString& name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return name_; }
    Form& form() const { return form_; }
    Container& parent() const { return parent_; }

    bool isVisible() const { return visible_; }
    void setVisible(bool on) { assign(visible_, on); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { assign(enabled_, on); }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { assign(readOnly_, on); }
    // Visible (enabled) together with every container it sits in.
    bool isShowing() const;
    bool isUsable() const;

    // The page's own marks, never rendered: setting them touches nothing.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const QString& tagText() const { return tagText_; }
    void setTagText(const QString& tag) { tagText_ = tag; }

    // Positions and sizes in pixels; -1 leaves them to the flow of the page.
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v) { assignStyled(left_, v); }
    void setTop(int v) { assignStyled(top_, v); }
    void setWidth(int v) { assignStyled(width_, v); }
    void setHeight(int v) { assignStyled(height_, v); }
    void setBounds(int l, int t, int w, int h);
    Align align() const { return align_; }
    void setAlign(Align a) { assignStyled(align_, a); }
    int zIndex() const { return zIndex_; }
    void setZIndex(int z) { assignStyled(zIndex_, z); }

    const Color& color() const { return color_; }
    void setColor(const Color& c) { assignStyled(color_, c); }
    const Font& font() const { return font_; }
    Font& font()
    {
        touch();
        styleValid_ = false;
        return font_;
    }
    void setFont(const Font& f) { assignStyled(font_, f); }
    TextAlign textAlign() const { return textAlign_; }
    void setTextAlign(TextAlign a) { assignStyled(textAlign_, a); }
    const QString& hint() const { return hint_; }
    void setHint(const QString& h) { assign(hint_, h); }
    // Extra class names for the family's style sheet.
    const QString& cssClass() const { return cssClass_; }
    void setCssClass(const QString& c) { assign(cssClass_, c); }

    void setFocus();
    // The same, and a page that runs no script opens with view's top at the
    // top of the window (a question whose first lines stand above its
    // button), view holding this control.
    void setFocus(Control& view);

    // Enter in a text box inside this control (or in the control itself,
    // an edit) runs button's click, or another event of a control (a menu's
    // item); the innermost control that names one decides, then the form's
    // default button. Null: Enter in the boxes inside runs nothing.
    void setDefaultButton(const Control* button) { setEnterAction(button, QStringLiteral("click")); }
    void setEnterAction(const Control* control, const QString& kind, const QString& arg = {});
    // Or Enter runs a handler of this control's own (its "enter" event),
    // where the page's action has no button in view.
    void onEnter(std::function<void()> fn);
    void onAsyncEnter(std::function<void()> fn);
    // The event Enter posts for the boxes inside, as the wire names it
    // ("<control>:<kind>[:<arg>]"); empty when this control names none.
    virtual QString enterEvent() const { return enterEvent_; }
    // A text box where Enter submits the page.
    virtual bool isEntryBox() const { return false; }
    // The post carries for this box another text than the page showed
    // (which box a post from Enter was typed into).
    virtual bool entryChangedBy(const PostedValues&) const { return false; }

    // Click on the control: a full submit or an asynchronous event.
    void onClick(std::function<void()> fn) { bindEvent(click_, EventMode::Submit, std::move(fn)); }
    void onAsyncClick(std::function<void()> fn) { bindEvent(click_, EventMode::Async, std::move(fn)); }
    bool hasClick() const { return click_.isBound(); }
    EventMode clickMode() const { return click_.mode(); }

    // For the layer: the element of this control; containers leave inner
    // empty, their children are rendered after it.
    virtual void build(Element& e) const;
    virtual bool isContainer() const { return false; }
    // Takes this control's posted values; called only while it is usable
    // and not read-only.
    virtual void takePosted(const PostedValues&) {}
    // The post gives this control another value than the page shows it
    // with, as a browser sends it back untouched; false where the page
    // never shows the value (a password box).
    virtual bool postedDiffers(const PostedValues&) const { return false; }
    // The event the values just taken imply without naming it (a bound
    // check box the post changed: the browser without script sends no
    // click); asked once per post, after every control took its values.
    virtual std::optional<PendingEvent> postedEvent() { return std::nullopt; }
    // The event `kind` with argument `arg`, when it is bound and valid.
    virtual std::optional<PendingEvent> event(const QString& kind, const QString& arg);
    // Markup this control adds to the page's head.
    virtual void contributeHead(QString&) const {}
    // A control whose rendering changes with time rather than through its
    // setters (a clock): every asynchronous answer looks at it.
    virtual bool changesByItself() const { return false; }

protected:
    // Every setter (and every binding of an event, which shows in the
    // markup) calls this before it changes what the control renders, so
    // that an asynchronous answer renders only the controls touched and a
    // whole page writes again only those.
    void touch();
    // Binds an event: how it is bound shows in the markup.
    template <class... Args, class Fn>
    void bindEvent(Event<Args...>& event, EventMode mode, Fn&& fn)
    {
        touch();
        event.bind(mode, std::forward<Fn>(fn));
    }
    // Sets a rendered property; a value that does not change touches
    // nothing, so that a page setting every field again re-renders only
    // what differs.
    template <class T, class V>
    void assign(T& property, V&& value)
    {
        if (same(property, value))
            return;
        touch();
        property = std::forward<V>(value);
    }
    // The same for a property the style attribute shows.
    template <class T, class V>
    void assignStyled(T& property, V&& value)
    {
        if (same(property, value))
            return;
        touch();
        styleValid_ = false;
        property = std::forward<V>(value);
    }
    // A null text renders otherwise than an empty one (an attribute without
    // a value) and a page may ask which it has.
    static bool same(const QString& a, const QString& b) { return a.isNull() == b.isNull() && a == b; }
    static bool same(const QStringList& a, const QStringList& b)
    {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](const QString& x, const QString& y) { return same(x, y); });
    }
    template <class T>
    static bool same(const T& a, const T& b)
    {
        return a == b;
    }

    // The style attribute's text (empty for none).
    const QString& styleText() const;
    // id, class, style, hidden and title common to all controls.
    void buildBase(Element& e, const QString& tag, const QString& cls) const;
    // Marks e as the element that fires `kind` for this control.
    void markEvent(Element& e, const QString& kind, EventMode mode) const;
    // A <button> that fires `kind` with `arg` of this control, also as an
    // ordinary form submit when the browser runs no script, written to out:
    // its opening tag (leading: attributes before the others), then the
    // markup inside and the end tag.
    void openEventButton(QString& out, QLatin1StringView kind, int arg, EventMode mode, QStringView cls,
                         QStringView leading = {}) const;
    void appendEventButton(QString& out, QLatin1StringView kind, int arg, EventMode mode, QStringView cls,
                           QStringView innerHtml) const;
    void buildClickable(Element& e, const QString& tag, const QString& cls) const;
    static QString modeText(EventMode m) { return m == EventMode::Async ? QStringLiteral("a") : QStringLiteral("s"); }

    Event<> click_;

private:
    friend class Form;
    // What this control itself rendered last (Form::keptRendering), valid
    // until the control is touched: most controls of a page do not change
    // from one answer to the next.
    struct Kept {
        QString own;    // a leaf's whole element, a container's opening tag
        QString close;  // a container's closing tag
        bool nothing = false;  // writes nothing in the body
        bool valid = false;
    };
    mutable Kept kept_;
    // The tracking of the form's current asynchronous event: the rendering
    // from before this control's first change in it (Form::noteTouch).
    mutable std::uint64_t touchedIn_ = 0;
    mutable QString before_;
    Event<> enter_;
    Form& form_;
    Container& parent_;
    QString name_;
    bool visible_ = true;
    bool enabled_ = true;
    bool readOnly_ = false;
    int tag_ = 0;
    QString tagText_;
    int left_ = -1, top_ = -1, width_ = -1, height_ = -1;
    Align align_ = Align::None;
    int zIndex_ = 0;
    Color color_;
    Font font_;
    TextAlign textAlign_ = TextAlign::Default;
    // The style attribute of the placement, colours and font, made again
    // only when one of them changes.
    mutable QString style_;
    mutable bool styleValid_ = false;
    QString hint_;
    QString cssClass_;
    QString enterEvent_;
};

// Something that holds controls: the form itself or a region.
class Container {
public:
    virtual ~Container() = default;
    virtual Form& owningForm() = 0;
    // The control this container is, or null for the form.
    virtual Control* asControl() { return nullptr; }
    const std::vector<Control*>& children() const { return children_; }

private:
    friend class Control;
    std::vector<Control*> children_;
};

}  // namespace vandrel::webforms
