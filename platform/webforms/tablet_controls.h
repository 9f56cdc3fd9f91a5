#pragma once

// The tablet design's bars and split region: the title bar with its round
// left and right buttons, the menu bar of pictured items with an indicator
// badge, the footer bar, and the region split into a left column and a right
// side. Their properties change only through their setters; every text is
// escaped when rendered.

#include "webforms/basic_controls.h"

#include <QString>

#include <array>
#include <vector>

namespace vandrel::webforms {

// The title bar: a caption between a left and a right round button, each
// with its own caption and visibility. A click on a shown button reports
// its side; a hidden or unbound button is refused.
class PhoneHeader : public Control {
public:
    enum Side { Left = 0, Right = 1 };

    PhoneHeader(Container& parent, const QString& name);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& text) { assign(caption_, text); }
    const QString& buttonCaption(Side side) const { return buttons_[side].caption; }
    void setButtonCaption(Side side, const QString& text) { assign(buttons_[side].caption, text); }
    bool isButtonVisible(Side side) const { return buttons_[side].visible; }
    void setButtonVisible(Side side, bool on) { assign(buttons_[side].visible, on); }

    void onLeftButtonClick(std::function<void()> fn)
    {
        bindEvent(buttons_[Left].click, EventMode::Submit, std::move(fn));
    }
    void onAsyncLeftButtonClick(std::function<void()> fn)
    {
        bindEvent(buttons_[Left].click, EventMode::Async, std::move(fn));
    }
    void onRightButtonClick(std::function<void()> fn)
    {
        bindEvent(buttons_[Right].click, EventMode::Submit, std::move(fn));
    }
    void onAsyncRightButtonClick(std::function<void()> fn)
    {
        bindEvent(buttons_[Right].click, EventMode::Async, std::move(fn));
    }

    void build(Element& e) const override;
    // "button" with the side's number.
    std::optional<PendingEvent> event(const QString& kind, const QString& arg) override;

private:
    struct HeaderButton {
        QString caption;
        bool visible = false;
        Event<> click;
    };
    QString caption_;
    std::array<HeaderButton, 2> buttons_;
};

struct PhoneMenuItem {
    QString caption;
    QString picture;    // URL, empty for none
    QString indicator;  // the badge's text
    bool indicatorVisible = false;
};

// The menu bar: items side by side, each a picture over its caption with an
// optional indicator badge; one item may be selected. A click reports the
// item's index and selects it.
class PhoneMenuBar : public Control {
public:
    PhoneMenuBar(Container& parent, const QString& name);

    int count() const { return static_cast<int>(items_.size()); }
    const std::vector<PhoneMenuItem>& items() const { return items_; }
    // Item index; an empty item for an index the bar does not have.
    PhoneMenuItem item(int index) const;
    void setItems(std::vector<PhoneMenuItem> items);
    // Each changes item index (0 .. count-1; any other index does nothing).
    void setItemCaption(int index, const QString& text);
    void setItemPicture(int index, const QString& url);
    void setItemIndicator(int index, const QString& text);
    void setItemIndicatorVisible(int index, bool on);

    int selectedIndex() const { return selected_; }
    // -1, or an index outside the items, selects none.
    void setSelectedIndex(int index);

    void onItemClick(std::function<void(int)> fn) { bindEvent(itemClick_, EventMode::Submit, std::move(fn)); }
    void onAsyncItemClick(std::function<void(int)> fn) { bindEvent(itemClick_, EventMode::Async, std::move(fn)); }

    void build(Element& e) const override;
    std::optional<PendingEvent> event(const QString& kind, const QString& arg) override;

private:
    PhoneMenuItem* at(int index);

    std::vector<PhoneMenuItem> items_;
    int selected_ = -1;
    Event<int> itemClick_;
};

// The footer bar: a caption centred on the bar.
class PhoneFooter : public Control {
public:
    PhoneFooter(Container& parent, const QString& name);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& text) { assign(caption_, text); }
    void build(Element& e) const override;

private:
    QString caption_;
};

// A region split into a left column (leftWidth pixels wide) and a right
// side from rightLeft pixels to the region's right edge, both as high as the
// region. The two sides are regions of their own, made with the split under
// the names given, and hold the page's controls.
class PhoneSplitRegion : public Region {
public:
    PhoneSplitRegion(Container& parent, const QString& name, const QString& leftName = QStringLiteral("IWRegionLeft"),
                     const QString& rightName = QStringLiteral("IWRegionRight"));

    Region& left() { return left_; }
    Region& right() { return right_; }
    int leftWidth() const { return leftWidth_; }
    void setLeftWidth(int px) { assign(leftWidth_, px); }
    int rightLeft() const { return rightLeft_; }
    void setRightLeft(int px) { assign(rightLeft_, px); }

    void build(Element& e) const override;

private:
    int leftWidth_ = 300;
    int rightLeft_ = 320;
    Region left_;
    Region right_;
};

}  // namespace vandrel::webforms
