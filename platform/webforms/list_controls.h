#pragma once

#include "webforms/control.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vandrel::webforms {

struct PhoneListItem {
    QString caption;
    QString notes;        // under the caption; a line break starts another line
    QString image;        // picture URL, empty for none
    bool section = false; // a section header, not clickable
    bool detail = false;  // shows the disclosure arrow
    int tag = 0;
    QStringList data;     // kept on the server, never rendered
};

// The phone design's list: section headers and items; an item click
// reports the item's index (headers counted).
class PhoneList : public Control {
public:
    PhoneList(Container& parent, const QString& name);
    std::vector<PhoneListItem>& items()
    {
        touch();
        return items_;
    }
    const std::vector<PhoneListItem>& items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    int addItem(PhoneListItem item);
    // As StaticMenu's.
    void setItem(int index, PhoneListItem item);
    void removeItem(int index);
    void clear();
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int px) { assign(itemHeight_, px); }
    const Color& notesColor() const { return notesColor_; }
    void setNotesColor(const Color& c) { assign(notesColor_, c); }

    void onItemClick(std::function<void(int)> fn) { bindEvent(itemClick_, EventMode::Submit, std::move(fn)); }
    void onAsyncItemClick(std::function<void(int)> fn) { bindEvent(itemClick_, EventMode::Async, std::move(fn)); }

    void build(Element& e) const override;
    std::optional<PendingEvent> event(const QString& kind, const QString& arg) override;

private:
    std::vector<PhoneListItem> items_;
    int selected_ = -1;
    int itemHeight_ = 0;
    Color notesColor_;
    Event<int> itemClick_;
};

struct StaticMenuItem {
    QString captionHtml;  // markup the page built from escaped parts
    bool fixed = false;   // drawn in the fixed colours, not clickable
    QString tag;
};

// The classic design's static menu, also used as a list; a click reports
// the item's index.
class StaticMenu : public Control {
public:
    StaticMenu(Container& parent, const QString& name);
    std::vector<StaticMenuItem>& items()
    {
        touch();
        return items_;
    }
    const std::vector<StaticMenuItem>& items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    int addItem(StaticMenuItem item);
    // Replaces or removes item index (0 .. count-1; any other index does
    // nothing). A removal before the selected item keeps that item selected;
    // removing the selected item leaves none selected.
    void setItem(int index, StaticMenuItem item);
    void removeItem(int index);
    void clear();
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    bool isHorizontal() const { return horizontal_; }
    void setHorizontal(bool on) { assign(horizontal_, on); }

    void onItemClick(std::function<void(int)> fn) { bindEvent(itemClick_, EventMode::Submit, std::move(fn)); }
    void onAsyncItemClick(std::function<void(int)> fn) { bindEvent(itemClick_, EventMode::Async, std::move(fn)); }

    void build(Element& e) const override;
    std::optional<PendingEvent> event(const QString& kind, const QString& arg) override;

private:
    std::vector<StaticMenuItem> items_;
    int selected_ = -1;
    bool horizontal_ = false;
    Event<int> itemClick_;
};

// Parses an item index from an event argument; -1 when it is not a number
// in 0 .. count-1.
int indexArgument(const QString& arg, int count);

}  // namespace vandrel::webforms
