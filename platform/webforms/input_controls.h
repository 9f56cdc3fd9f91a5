#pragma once

#include "webforms/control.h"

#include <QString>
#include <QStringList>

namespace vandrel::webforms {

// One line of text; a password edit never renders its value.
class Edit : public Control {
public:
    Edit(Container& parent, const QString& name, const QString& text = {});
    const QString& text() const { return text_; }
    void setText(const QString& t)
    {
        refusedPost_ = false;
        assign(text_, t);
    }
    bool isPassword() const { return password_; }
    void setPassword(bool on) { assign(password_, on); }
    // The longest text any box takes from a post, and the length of a box
    // whose design sets none: a browser may send anything, and the text
    // lives with the session.
    static constexpr int kDefaultMaxLength = 1024;
    // The box's length, which the browser is told (maxlength): its design's,
    // or kDefaultMaxLength.
    int maxLength() const { return maxLength_ > 0 ? maxLength_ : kDefaultMaxLength; }
    void setMaxLength(int n) { assign(maxLength_, n); }
    // A post may still send more than the length: the box takes a text up
    // to kDefaultMaxLength as it came, so that whoever stores it can refuse
    // it whole, and none of a longer one (it keeps what it held). True while
    // the box holds more than its length or refused the last post's text.
    bool exceedsLength() const { return refusedPost_ || text_.size() > maxLength(); }
    // Shown by the browser while the field is empty; never posted back.
    const QString& placeholder() const { return placeholder_; }
    void setPlaceholder(const QString& t) { assign(placeholder_, t); }
    void onChange(std::function<void()> fn) { bindEvent(change_, EventMode::Submit, std::move(fn)); }
    void onAsyncChange(std::function<void()> fn) { bindEvent(change_, EventMode::Async, std::move(fn)); }

    void build(Element& e) const override;
    void takePosted(const PostedValues& v) override;
    std::optional<PendingEvent> event(const QString& kind, const QString& arg) override;
    bool isEntryBox() const override { return true; }
    bool entryChangedBy(const PostedValues& v) const override;
    bool postedDiffers(const PostedValues& v) const override;

private:
    QString text_;
    bool password_ = false;
    bool refusedPost_ = false;
    int maxLength_ = 0;
    QString placeholder_;
    Event<> change_;
};

// Several lines of text.
class Memo : public Control {
public:
    Memo(Container& parent, const QString& name);
    const QString& text() const { return text_; }
    void setText(const QString& t) { assign(text_, t); }
    QStringList lines() const;
    void setLines(const QStringList& lines) { assign(text_, lines.join(QLatin1Char('\n'))); }
    void build(Element& e) const override;
    void takePosted(const PostedValues& v) override;

private:
    QString text_;
};

// A check box with its caption; its click event fires when it is toggled.
class CheckBox : public Control {
public:
    CheckBox(Container& parent, const QString& name, const QString& caption = {});
    const QString& caption() const { return caption_; }
    void setCaption(const QString& text) { assign(caption_, text); }
    bool isChecked() const { return checked_; }
    void setChecked(bool on) { assign(checked_, on); }
    void build(Element& e) const override;
    void takePosted(const PostedValues& v) override;
    std::optional<PendingEvent> postedEvent() override;

protected:
    QString boxClass_ = QStringLiteral("wf-check");

private:
    QString caption_;
    bool checked_ = false;
    bool changedByPost_ = false;
};

// The phone design's on/off switch.
class OnOffSwitch : public CheckBox {
public:
    OnOffSwitch(Container& parent, const QString& name);
};

// A drop-down list. The item index is -1 for no selection; replacing the
// items keeps the index, and an index the list does not have is refused.
class ComboBox : public Control {
public:
    // What a list with nothing selected shows in its first place.
    static inline const QString kNoSelection = QStringLiteral("-- No Selection --");

    ComboBox(Container& parent, const QString& name);
    const QStringList& items() const { return items_; }
    void setItems(const QStringList& items) { assign(items_, items); }
    int itemIndex() const { return itemIndex_; }
    // False (and no change) for an index outside -1 .. count-1.
    bool setItemIndex(int index);
    QString text() const;
    void onChange(std::function<void()> fn) { bindEvent(change_, EventMode::Submit, std::move(fn)); }
    void onAsyncChange(std::function<void()> fn) { bindEvent(change_, EventMode::Async, std::move(fn)); }

    void build(Element& e) const override;
    void takePosted(const PostedValues& v) override;
    std::optional<PendingEvent> event(const QString& kind, const QString& arg) override;

private:
    QStringList items_;
    int itemIndex_ = -1;
    Event<> change_;
};

}  // namespace vandrel::webforms
