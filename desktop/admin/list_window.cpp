/*
 * Turns a list of captions, pictures and handlers into a window with a ribbon, a popup menu, a
 * grid and a status bar. Each entry becomes one QAction that runs its handler; the ribbon button
 * takes that action itself, while the menu gets a second action that passes its trigger on. The
 * grid reads the data set the window owns, and a reset of that set realigns the column titles.
 * Colours and the right-to-left flag come from state().
 */
#include "list_window.h"

#include "clock_status_bar.h"
#include "data_grid.h"
#include "desktop_state.h"
#include "ribbon_look.h"
#include "ribbon_tool_bar.h"
#include "window_colours.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

namespace vandrel::desktop {

ListWindow::ListWindow(DesktopProgram& program, const QString& name, const QString& caption, int helpContext,
                       const QString& pageCaption, std::vector<ListAction> actions, QWidget* parent)
    : DesktopDialog(program, name, caption, helpContext, parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupActionBar1"));

    ribbon_ = new QWidget(this);
    ribbon_->setObjectName(QStringLiteral("AdvToolBarPager1"));
    ribbon_->setFixedHeight(120);
    tabs_ = new QTabBar(ribbon_);
    tabs_->setObjectName(QStringLiteral("RibbonTabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->addTab(pageCaption);
    auto* page = new QWidget(ribbon_);
    page->setObjectName(QStringLiteral("RibbonPages"));
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);
    toolBar1_ = new RibbonToolBar(QStringLiteral("AdvToolBar1"), page);
    auto* toolBar2 = new RibbonToolBar(QStringLiteral("AdvToolBar2"), page);

    // With five entries last is 4, so Action1 to Action4 share the first bar and Action5 stands
    // alone in the second. An empty list skips the loop.
    const size_t last = actions.size() - 1;
    for (size_t k = 0; k < actions.size(); ++k) {
        const ListAction& a = actions[k];
        const QIcon icon(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(a.picture)));
        auto* action = new QAction(icon, QString::fromUtf8(a.caption), this);
        action->setObjectName(QStringLiteral("Action%1").arg(k + 1));
        connect(action, &QAction::triggered, this, a.handler);
        actions_.push_back(action);
        if (k == last)
            popup_->addSeparator();
        // The menu entry has an object name of its own, hence a separate action; the handler stays
        // connected once, to the main action.
        auto* item = new QAction(icon, action->text(), this);
        item->setObjectName(QLatin1String(a.item));
        connect(item, &QAction::triggered, action, &QAction::trigger);
        // The copy runs one way, from the main action to the menu item, so the item's own change
        // signal starts no loop.
        connect(action, &QAction::changed, item, [item, action] {
            item->setVisible(action->isVisible());
            item->setEnabled(action->isEnabled());
        });
        popup_->addAction(item);
        RibbonToolBar* bar = k == last ? toolBar2 : toolBar1_;
        bar->addButton(QStringLiteral("AdvGlowButton%1").arg(k + 1), action);
    }
    row->addWidget(toolBar1_);
    row->addWidget(toolBar2);
    row->addStretch();
    auto* ribbonLayout = new QVBoxLayout(ribbon_);
    ribbonLayout->setContentsMargins(0, 0, 0, 0);
    ribbonLayout->setSpacing(0);
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(4, 2, 4, 0);
    strip->addWidget(tabs_);
    strip->addStretch();
    ribbonLayout->addLayout(strip);
    ribbonLayout->addWidget(page, 1);

    grid_ = new DataGrid(QStringLiteral("DBGrid1"), dataSet_, state().Culori, this);
    QFont title = grid_->horizontalHeader()->font();
    title.setBold(true);
    grid_->horizontalHeader()->setFont(title);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so the viewport does the
    // mapping; the grid's own origin would shift the menu by the header's size.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(grid_->viewport()->mapToGlobal(at)); });
    status_ = new ClockStatusBar(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ribbon_);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);
    resize(868, 550);
    // Connected after the grid is built, because alignTitles() uses grid_.
    connect(&dataSet_, &DataSet::reset, this, &ListWindow::alignTitles);
}

ListWindow::~ListWindow()
{
    // The grid's model reads the data set, which goes first.
    dataSet_.disconnect(this);
    // Deleting the child also removes it from the window's child list, so the QWidget destructor
    // does not delete it again.
    delete grid_;
}

void ListWindow::alignTitles()
{
    const Qt::Alignment side = state().ForceRightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    grid_->dataModel().setTitleAlignment(side | Qt::AlignVCenter);
}

// The state is set before the base class shows the window. A call on a window already visible
// leaves its state alone.
void ListWindow::setVisible(bool visible)
{
    // Every showing opens maximised.
    if (visible && !isVisible())
        setWindowState(windowState() | Qt::WindowMaximized);
    DesktopDialog::setVisible(visible);
}

void ListWindow::Culoriform()
{
    const PaletaCulori& p = state().Culori;
    setBackground(this, p.CuloareForm);
    ribbon_->setStyleSheet(ribbonStyleSheet(p.StilCurent));
    status_->setStyleSheet(statusBarStyleSheet(p.StilCurent));
    popup_->setStyleSheet(menuStyleSheet(p.StilCurent));
    applyGridRule(grid_, p);
}

bool ListWindow::setControlText(const QString& control, const QString& text)
{
    // A tab is not a widget with an object name, so its caption is set here.
    if (control == QLatin1String("RibbonPage1")) {
        tabs_->setTabText(0, text);
        return true;
    }
    return DesktopDialog::setControlText(control, text);
}

// The earlier setting is kept for the destructor, so a pause nested in another puts back false and
// the outer one resumes repainting. The widget must outlive this object.
UpdatesPaused::UpdatesPaused(QWidget* widget) : widget_(widget), was_(widget->updatesEnabled())
{
    widget_->setUpdatesEnabled(false);
}

UpdatesPaused::~UpdatesPaused() { widget_->setUpdatesEnabled(was_); }

}  // namespace vandrel::desktop
