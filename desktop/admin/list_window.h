#pragma once

// The frame of the maximised list windows (users, telephone lines): a ribbon
// page with the window's actions in one group and "Închide" in a second, the
// same actions in the grid's popup menu (a separator before the last), the
// data grid, and the clock status bar. The window supplies
// the handlers and sets the window's data set up.

#include "data_set.h"
#include "desktop_form.h"

#include <QDialog>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QTabBar;

namespace vandrel::desktop {

class ClockStatusBar;
class DataGrid;
class RibbonToolBar;

struct ListAction {
    const char* caption;
    const char* picture;  // a picture of the program's resources
    const char* item;     // the popup menu item's name
    std::function<void()> handler;
};

class ListWindow : public DesktopDialog {
    Q_OBJECT
public:
    // actions: the last one closes the window and sits in its own group.
    ListWindow(DesktopProgram& program, const QString& name, const QString& caption, int helpContext,
               const QString& pageCaption, std::vector<ListAction> actions, QWidget* parent);
    ~ListWindow() override;

    DataSet& dataSet() { return dataSet_; }
    DataGrid* DBGrid1() const { return grid_; }
    QAction* Action(int k) const { return actions_[size_t(k - 1)]; }
    QMenu* PopupActionBar1() const { return popup_; }
    RibbonToolBar* AdvToolBar1() const { return toolBar1_; }
    ClockStatusBar* StatusBar1() const { return status_; }

    void Culoriform() override;
    bool setControlText(const QString& control, const QString& text) override;
    void setVisible(bool visible) override;

protected:
    // The grid's titles on the left or, with right-to-left forced, the right.
    void alignTitles();

private:
    DataSet dataSet_;
    std::vector<QAction*> actions_;
    QMenu* popup_ = nullptr;
    QWidget* ribbon_ = nullptr;
    QTabBar* tabs_ = nullptr;
    RibbonToolBar* toolBar1_ = nullptr;
    DataGrid* grid_ = nullptr;
    ClockStatusBar* status_ = nullptr;
};

// The grid stops repainting while a change is made, and repaints once.
class UpdatesPaused {
public:
    explicit UpdatesPaused(QWidget* widget);
    ~UpdatesPaused();
    UpdatesPaused(const UpdatesPaused&) = delete;
    UpdatesPaused& operator=(const UpdatesPaused&) = delete;

private:
    QWidget* widget_;
    bool was_;
};

}  // namespace vandrel::desktop
