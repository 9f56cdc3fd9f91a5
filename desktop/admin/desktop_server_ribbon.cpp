// The main window's ribbon, menus and status bar, and its colouring.

#include "desktop_server.h"

#include "clock_status_bar.h"
#include "ribbon_look.h"
#include "window_colours.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vandrel::desktop {

namespace {

// One row per command. name becomes the action's object name and its key in actions_, caption is
// the UTF-8 text shown to the user, and picture is the middle of a resource path: "logon" loads
// ":/pictures/action_logon.png".
struct ActionDesign {
    const char* name;
    const char* caption;
    const char* picture;
};

// The order here decides only the order of creation. The ribbon and the menus place actions by
// name, so a new row stays out of sight until its name is also added to a page in buildRibbon or a
// list in buildMenus.
const ActionDesign kActions[] = {
    {"Action1", "Deschide", "logon"},
    {"Action2", "Închide", "logoff"},
    {"Action3", "Ieşire", "exit"},
    {"Action4", "Agenda personală", "personal"},
    {"Action5", "Agenda internă", "internal"},
    {"Action6", "Agenda comună", "common"},
    {"Action24", "Agenda temporară", "temporary"},
    {"Action9", "Personalizare limbă", "texts"},
    {"Action10", "Utilizatori", "users"},
    {"Action7", "Opțiuni", "options"},
    {"Action25", "Server SQL", "database"},
    {"Action26", "Linii CTI", "lines"},
    {"Action27", "Utilizatori aplicație", "admins"},
    {"Action8", "Start service", "start"},
    {"Action17", "Stop service", "stop"},
    {"Action13", "Stil albastru", "blue"},
    {"Action14", "Stil gri", "gray"},
    {"Action15", "Stil negru", "black"},
    {"Action16", "Ajutor", "help"},
    {"Action11", "Despre", "about"},
};

}  // namespace

// Creates the shared QAction objects first, then connects them. It has to run before buildRibbon
// and buildMenus, which look the actions up by name and only attach them to buttons and menus, so
// one change to an action shows everywhere it is used.
void TDesktopServer::buildActions()
{
    for (const ActionDesign& d : kActions) {
        auto* a = new QAction(QIcon(QStringLiteral(":/pictures/action_%1.png").arg(QLatin1String(d.picture))),
                              QString::fromUtf8(d.caption), this);
        a->setObjectName(QLatin1String(d.name));
        actions_.insert(a->objectName(), a);
    }
    // No action group ties these together, so a click toggles only the clicked action's own mark.
    // For the three styles applyRibbonStyle sets all the marks again from the current style.
    for (const char* name : {"Action13", "Action14", "Action15", "Action8", "Action17"})
        action(QLatin1String(name))->setCheckable(true);

    connect(action(QStringLiteral("Action1")), &QAction::triggered, this, &TDesktopServer::Action1Execute);
    connect(action(QStringLiteral("Action2")), &QAction::triggered, this, &TDesktopServer::Action2Execute);
    connect(action(QStringLiteral("Action3")), &QAction::triggered, this, &QWidget::close);
    for (const auto& [a, w] : actionWindows()) {
        // The lambda takes its own copy of the window name, because the loop's binding is gone by
        // the time the action is triggered.
        const QString name = w;
        connect(action(a), &QAction::triggered, this, [this, name] { showModal(name); });
    }
    // Numbers the styles by position: Action13 gets 1, Action14 gets 2 and Action15 gets 3.
    // applyRibbonStyle compares against the same numbers, so both places must change together.
    // Each lambda captures the value of its own turn, not the final one.
    int style = 1;
    for (const char* name : {"Action13", "Action14", "Action15"}) {
        // Culoriform paints from state_.Culori, so the chosen style is handed to CuloriAplicatie
        // before any window is recoloured.
        connect(action(QLatin1String(name)), &QAction::triggered, this, [this, style] {
            CuloriAplicatie(style);
            Culoriform();
            Culoriformuri();
        });
        ++style;
    }
    connect(action(QStringLiteral("Action16")), &QAction::triggered, this, [this] { openHelp(10); });
    connect(action(QStringLiteral("Action8")), &QAction::triggered, this, &TDesktopServer::Action8Execute);
    connect(action(QStringLiteral("Action17")), &QAction::triggered, this, &TDesktopServer::Action17Execute);
}

// Builds the tab bar, the stacked pages and the central area, and wires the two timers. It needs
// the actions from buildActions, and it creates appButton_, to which buildMenus later attaches its
// menu.
void TDesktopServer::buildRibbon()
{
    ribbon_ = new QWidget(this);
    ribbon_->setObjectName(QStringLiteral("AdvToolBarPager1"));

    appButton_ = new QToolButton(ribbon_);
    appButton_->setObjectName(QStringLiteral("AdvShapeButton1"));
    appButton_->setIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    appButton_->setIconSize(QSize(22, 22));
    // A press opens the attached menu at once; the button has no click action of its own.
    appButton_->setPopupMode(QToolButton::InstantPopup);
    appButton_->setAutoRaise(true);
    tabs_ = new QTabBar(ribbon_);
    tabs_->setObjectName(QStringLiteral("RibbonTabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    pages_ = new QStackedWidget(ribbon_);
    pages_->setObjectName(QStringLiteral("RibbonPages"));
    // The tab index is passed straight on as the page index, so tabs and pages must be added in
    // the same order and number.
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);

    // Each page holds groups of tool buttons over the actions.
    const std::vector<std::vector<const char*>> pageGroups[] = {
        {{"Action1", "Action2", "Action3"}},
        {{"Action4", "Action5", "Action6", "Action24", "Action10"}},
        {{"Action7", "Action25", "Action26", "Action27", "Action9"},
         {"Action8", "Action17"},
         {"Action13", "Action14", "Action15"},
         {"Action16"}},
        {{"Action11"}},
    };
    // Runs parallel to pageGroups: entry p names the tab of page p. Another page needs an entry in
    // both arrays and a higher loop bound.
    const char* const pageCaptions[] = {"Autentificare", "Agende", "Setări", "Despre"};
    for (int p = 0; p < 4; ++p) {
        auto* page = new QWidget(pages_);
        // Page names count from 1, so index 2 becomes "RibbonPage3"; setControlText subtracts the
        // 1 again to find the tab.
        page->setObjectName(QStringLiteral("RibbonPage%1").arg(p + 1));
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(6, 4, 6, 4);
        row->setSpacing(4);
        int group = 0;
        for (const auto& names : pageGroups[p]) {
            // A vertical line goes before each group except the first, so the third page with its
            // four groups gets three lines.
            if (group++ > 0) {
                auto* line = new QFrame(page);
                line->setObjectName(QStringLiteral("GroupLine"));
                line->setFrameShape(QFrame::VLine);
                row->addWidget(line);
            }
            for (const char* name : names) {
                QAction* a = action(QLatin1String(name));
                auto* button = new QToolButton(page);
                // The default action gives the button its text, icon, enabled state and check
                // mark, and a click triggers that action.
                button->setDefaultAction(a);
                button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                button->setIconSize(QSize(32, 32));
                button->setAutoRaise(true);
                button->setMinimumSize(84, 70);
                // Keyed by action, so an action can have one remembered button. The page lists
                // above name each action once; a second placement would replace the first button
                // here, and Culoriform would no longer reach it.
                ribbonButtons_.insert(a, button);
                row->addWidget(button);
            }
        }
        row->addStretch();
        // The page is added before its tab. The first addTab makes tab 0 current and emits
        // currentChanged, and the stack then already holds the page to show.
        pages_->addWidget(page);
        tabs_->addTab(QString::fromUtf8(pageCaptions[p]));
    }
    // The style buttons the design names, shown pressed for the current style.
    ribbonButtons_.value(action(QStringLiteral("Action13")))->setObjectName(QStringLiteral("AdvGlowButton01"));
    ribbonButtons_.value(action(QStringLiteral("Action14")))->setObjectName(QStringLiteral("AdvGlowButton02"));
    ribbonButtons_.value(action(QStringLiteral("Action15")))->setObjectName(QStringLiteral("AdvGlowButton03"));

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(4, 2, 4, 0);
    strip->setSpacing(6);
    strip->addWidget(appButton_);
    strip->addWidget(tabs_);
    strip->addStretch();
    auto* layout = new QVBoxLayout(ribbon_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(pages_);
    // The height is fixed so that changing tabs never moves the client area. A row needs at least
    // 4 + 70 + 4 = 78 pixels for its margins and the buttons' minimum height, which fits in 82.
    pages_->setFixedHeight(82);
    ribbon_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Until the texts are applied the ribbon stays hidden.
    ribbon_->hide();

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    image_ = new QLabel(client);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setPixmap(QPixmap(QStringLiteral(":/pictures/logo.png")).scaled(256, 256, Qt::KeepAspectRatio,
                                                                               Qt::SmoothTransformation));
    image_->setAlignment(Qt::AlignCenter);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->addWidget(image_, 0, Qt::AlignCenter);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    centralLayout->addWidget(ribbon_);
    // The stretch factor gives the client area all spare height, while the ribbon keeps its own
    // fixed height.
    centralLayout->addWidget(client, 1);
    setCentralWidget(central);

    // Both timers are only created and connected here; this function neither sets an interval nor
    // starts them.
    startTimer_ = new QTimer(this);
    startTimer_->setObjectName(QStringLiteral("TMStart"));
    connect(startTimer_, &QTimer::timeout, this, &TDesktopServer::TMStartTimer);
    checkTimer_ = new QTimer(this);
    checkTimer_->setObjectName(QStringLiteral("TMCheck"));
    connect(checkTimer_, &QTimer::timeout, this, &TDesktopServer::TMCheckTimer);
}

// Can be called repeatedly. The first call creates the two menu objects, and every call empties
// and refills them, so pointers to the menus and the button's link to its menu stay valid.
// buildRibbon must have created appButton_ before.
void TDesktopServer::buildMenus()
{
    if (!appMenu_) {
        appMenu_ = new QMenu(this);
        appMenu_->setObjectName(QStringLiteral("AdvPreviewMenu1"));
        appButton_->setMenu(appMenu_);
        contextMenu_ = new QMenu(this);
        contextMenu_->setObjectName(options_.contextMenuName);
    }
    // Rebuilt with the actions the program offers as its windows join.
    qDeleteAll(appMenu_->findChildren<QMenu*>());
    // clear() deletes only actions the menu itself owns, such as separators and the close item.
    // The shared actions belong to the window and survive. Submenus are not deleted by clear(),
    // which is why they are removed separately beforehand.
    appMenu_->clear();
    contextMenu_->clear();
    // Adds the named actions in the given order and leaves out those that offered() rejects, so a
    // menu can end up shorter than its list or even empty.
    auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (QAction* a = action(QLatin1String(name)); offered(a))
                menu->addAction(a);
    };
    // The submenu is filled before it is attached, so one left without entries can be deleted
    // instead of showing as an empty heading. Its parent is appMenu_, which lets the next rebuild
    // find and delete it.
    auto submenu = [&](const char* name, const char* title, std::initializer_list<const char*> names) {
        auto* menu = new QMenu(QString::fromUtf8(title), appMenu_);
        menu->setObjectName(QLatin1String(name));
        add(menu, names);
        if (menu->isEmpty())
            delete menu;
        else
            appMenu_->addMenu(menu);
    };
    add(appMenu_, {"Action1", "Action2"});
    if (options_.phonebookGroupListsUsers)
        submenu("AdvPreviewMenu1Item2", "Agende", {"Action4", "Action5", "Action6", "Action24", "Action10"});
    else
        submenu("AdvPreviewMenu1Item2", "Agende", {"Action4", "Action5", "Action6", "Action24"});
    add(appMenu_, {"Action7", "Action25", "Action26", "Action9", "Action27"});
    // The temporary bytes made by qPrintable live until the end of this statement, long enough for
    // submenu to copy them into the object name.
    submenu(qPrintable(options_.styleMenu), "Stil aplicație", {"Action13", "Action14", "Action15"});
    add(appMenu_, {"Action16", "Action11"});
    appMenu_->addSeparator();
    add(appMenu_, {"Action3"});

    add(contextMenu_, {"Action4", "Action5", "Action6", "Action24", "Action10"});
    // Either a greyed "Închide" entry or a separator divides the agendas from the styles,
    // depending on the program's options.
    if (options_.contextMenuCloseItem) {
        QAction* close = contextMenu_->addAction(QStringLiteral("Închide"));
        close->setObjectName(QStringLiteral("AdvPopupMenu1Close"));
        close->setEnabled(false);
    } else {
        contextMenu_->addSeparator();
    }
    add(contextMenu_, {"Action13", "Action14", "Action15"});
    contextMenu_->addSeparator();
    add(contextMenu_, {"Action3"});
}

// popup() returns at once and the chosen action fires later from the event loop. buildMenus must
// have run before the first right click, since it creates contextMenu_.
void TDesktopServer::contextMenuEvent(QContextMenuEvent* event) { contextMenu_->popup(event->globalPos()); }

// Has to run before applyRibbonStyle: QMainWindow::statusBar() creates a plain bar when none is
// set, and the style would go to that one.
void TDesktopServer::buildStatusBar() { setStatusBar(statusBar_ = new ClockStatusBar(this)); }

// Handles two kinds of names itself and leaves the rest to the base form. The result tells whether
// the name was recognised and the text applied.
bool TDesktopServer::setControlText(const QString& control, const QString& text)
{
    if (control.startsWith(QLatin1String("RibbonPage"))) {
        // The prefix is ten characters long, so "RibbonPage3" leaves "3" and sets the text of tab
        // 2. A suffix that is not a number converts to 0 and gives -1, which the range test
        // refuses.
        const int page = control.mid(10).toInt() - 1;
        if (page < 0 || page >= tabs_->count())
            return false;
        tabs_->setTabText(page, text);
        return true;
    }
    if (control.startsWith(QLatin1String("TBTemporar"))) {
        DataSet& tb = state_.TBTemporar();
        // What follows the ten-character prefix is a field name of the temporary agenda's data
        // set; the text becomes that field's display label.
        const QString field = control.mid(10);
        if (tb.fieldIndex(field) < 0)
            return false;
        tb.setDisplayLabel(field, text);
        return true;
    }
    return DesktopForm::setControlText(control, text);
}

// Needs the ribbon and both menus to exist, so it comes after buildRibbon and buildMenus.
void TDesktopServer::applyRibbonStyle()
{
    const int style = state_.Culori.StilCurent;
    ribbon_->setStyleSheet(ribbonStyleSheet(style));
    statusBar()->setStyleSheet(statusBarStyleSheet(style));
    appMenu_->setStyleSheet(menuStyleSheet(style));
    contextMenu_->setStyleSheet(menuStyleSheet(style));
    // setChecked emits toggled but not triggered, so marking the current style does not run the
    // style handlers again. Exactly one mark is set for styles 1 to 3, and none for another
    // number.
    action(QStringLiteral("Action13"))->setChecked(style == 1);
    action(QStringLiteral("Action14"))->setChecked(style == 2);
    action(QStringLiteral("Action15"))->setChecked(style == 3);
}

void TDesktopServer::Culoriform()
{
    setBackground(centralWidget(), state_.Culori.CuloareForm);
    // Disabled ribbon buttons keep a light face in every style.
    const QColor disabled = toQColor(kDisabledToolButton);
    for (QToolButton* button : ribbonButtons_) {
        // Works on a copy of the button's palette and changes only the disabled group, so the
        // colours of enabled buttons stay as they were.
        QPalette pal = button->palette();
        pal.setColor(QPalette::Disabled, QPalette::Button, disabled);
        // darker(160) divides the brightness by 1.6, for example 240 to 150, which keeps the
        // greyed caption readable on its face.
        pal.setColor(QPalette::Disabled, QPalette::ButtonText, disabled.darker(160));
        button->setPalette(pal);
    }
}

}  // namespace vandrel::desktop
