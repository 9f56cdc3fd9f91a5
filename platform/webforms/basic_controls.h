#pragma once

#include "webforms/control.h"

#include <QString>

namespace vandrel::webforms {

// Text, escaped when rendered; line breaks show as line breaks.
class Label : public Control {
public:
    Label(Container& parent, const QString& name, const QString& caption = {});
    const QString& caption() const { return caption_; }
    void setCaption(const QString& text) { assign(caption_, text); }
    void build(Element& e) const override;

private:
    QString caption_;
};

// Markup that the page built from escaped parts and vouches for.
class HtmlLabel : public Control {
public:
    HtmlLabel(Container& parent, const QString& name, const QString& html = {});
    const QString& html() const { return html_; }
    void setHtml(const QString& markup) { assign(html_, markup); }
    // Plain text, escaped.
    void setText(const QString& text);
    void build(Element& e) const override;

private:
    QString html_;
};

// A link that the phone opens itself: "tel:", "sms:" or "mailto:" and the
// value; the value is what the label shows unless a caption is set.
class LinkLabel : public Control {
public:
    enum class Kind { Phone, Sms, Email };
    LinkLabel(Container& parent, const QString& name, Kind kind);
    Kind kind() const { return kind_; }
    const QString& value() const { return value_; }
    void setValue(const QString& v) { assign(value_, v); }
    const QString& caption() const { return caption_; }
    void setCaption(const QString& c) { assign(caption_, c); }
    QString url() const;
    void build(Element& e) const override;

private:
    Kind kind_;
    QString value_;
    QString caption_;
};

// The time of day ("hh:mm:ss") or the date ("yyyy-MM-dd"), kept running by
// the browser from the server's clock.
class ClockLabel : public Control {
public:
    enum class Shows { Time, Date };
    ClockLabel(Container& parent, const QString& name, Shows shows);
    Shows shows() const { return shows_; }
    void build(Element& e) const override;
    bool changesByItself() const override { return true; }

private:
    Shows shows_;
};

// A bar filled with a gradient, with an optional caption.
class GradientBar : public Control {
public:
    GradientBar(Container& parent, const QString& name);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& text) { assign(caption_, text); }
    void setColors(const Color& start, const Color& end, bool vertical = true);
    const Color& startColor() const { return start_; }
    const Color& endColor() const { return end_; }
    void build(Element& e) const override;

private:
    QString caption_;
    Color start_;
    Color end_;
    bool vertical_ = true;
};

// A picture, clickable when a click is bound.
class Image : public Control {
public:
    Image(Container& parent, const QString& name, const QString& picture = {});
    const QString& picture() const { return picture_; }
    void setPicture(const QString& url) { assign(picture_, url); }
    void build(Element& e) const override;

private:
    QString picture_;
};

// Plain button, the phone design's round and back/forward-arrow buttons,
// and picture buttons (a picture with or without a caption).
class Button : public Control {
public:
    enum class Style { Plain, Round, Back, Forward };
    Button(Container& parent, const QString& name, const QString& caption = {});
    const QString& caption() const { return caption_; }
    void setCaption(const QString& text) { assign(caption_, text); }
    const QString& picture() const { return picture_; }
    void setPicture(const QString& url) { assign(picture_, url); }
    Style style() const { return style_; }
    void setStyle(Style s) { assign(style_, s); }
    void build(Element& e) const override;

private:
    QString caption_;
    QString picture_;
    Style style_ = Style::Plain;
};

// A container of controls; its children are positioned inside it.
class Region : public Control, public Container {
public:
    Region(Container& parent, const QString& name);
    bool isContainer() const override { return true; }
    Form& owningForm() override { return form(); }
    Control* asControl() override { return this; }
    void build(Element& e) const override;

protected:
    QString baseClass_ = QStringLiteral("wf-region");
};

// A region whose content scrolls.
class ScrollRegion : public Region {
public:
    ScrollRegion(Container& parent, const QString& name);
};

// A timer run by the browser: every interval it fires its event while it is
// enabled; a one-shot timer fires once each time it is (re)enabled.
class Timer : public Control {
public:
    Timer(Container& parent, const QString& name, int intervalMs = 1000);
    int interval() const { return interval_; }
    void setInterval(int ms) { assign(interval_, ms); }
    bool isOneShot() const { return oneShot_; }
    void setOneShot(bool on) { assign(oneShot_, on); }
    void onTimer(std::function<void()> fn) { bindEvent(tick_, EventMode::Submit, std::move(fn)); }
    void onAsyncTimer(std::function<void()> fn) { bindEvent(tick_, EventMode::Async, std::move(fn)); }
    void build(Element& e) const override;
    std::optional<PendingEvent> event(const QString& kind, const QString& arg) override;

private:
    int interval_;
    bool oneShot_ = false;
    Event<> tick_;
};

// The phone page style: home-screen icon, address bar hidden, full screen.
// Adds meta tags to the page's head; renders nothing in the body.
class PhoneStyle : public Control {
public:
    PhoneStyle(Container& parent, const QString& name);
    const QString& homeScreenIcon() const { return icon_; }
    void setHomeScreenIcon(const QString& url) { assign(icon_, url); }
    bool hidesAddressBar() const { return hideAddressBar_; }
    void setHideAddressBar(bool on) { assign(hideAddressBar_, on); }
    bool isFullScreen() const { return fullScreen_; }
    void setFullScreen(bool on) { assign(fullScreen_, on); }
    void build(Element& e) const override;
    void contributeHead(QString& head) const override;

private:
    QString icon_;
    bool hideAddressBar_ = true;
    bool fullScreen_ = false;
};

}  // namespace vandrel::webforms
