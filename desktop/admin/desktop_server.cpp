/*
 * Runs the main window from start to close. The constructor builds the actions and ribbon, looks
 * for a running copy and, if it may go on, sets the logged-out state and the colours.
 * createWindows then adds the other windows, and the first showing starts a timer whose handler
 * runs the start sequence once and ends in the logon dialog. A logon or logoff passes through
 * Activare, which sets the actions. Language and colour passes find their targets through
 * window(), so a program with fewer windows uses the same code. Service buttons are polled by a
 * timer and also set directly after a start or stop.
 */
#include "desktop_server.h"

#include "admin_logon.h"
#include "clock_status_bar.h"
#include "data_grid.h"
#include "language_table.h"
#include "line_listing.h"
#include "parola.h"
#include "plain_text.h"
#include "stil_aplicatie.h"
#include "style_schedule.h"
#include "window_colours.h"

#include "date_texts.h"
#include "services/service_manager.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace vandrel::desktop {

// Links an action to the form name of its window, as "Action10" to "Utilizatori". offered() reads
// it to decide which buttons stay on the ribbon.
const std::vector<std::pair<QString, QString>>& TDesktopServer::actionWindows()
{
    static const std::vector<std::pair<QString, QString>> shows = {
        {"Action4", "Agenda1"},   {"Action5", "Agenda2"},       {"Action6", "Agenda3"},  {"Action24", "Agenda4"},
        {"Action9", "Translate"}, {"Action10", "Utilizatori"}, {"Action7", "Optiuni"},  {"Action25", "AppSQLSettings"},
        {"Action26", "LiniiCTI"}, {"Action27", "AppUsers"},    {"Action11", "Despre"},
    };
    return shows;
}

// The options are moved into options_ first, and state_ is then built from that member, which
// relies on their order of declaration. After an early return, with duplicate() or blocked() true,
// the logon state, colours and temporary phonebook have not been set up, so check both before
// going on.
TDesktopServer::TDesktopServer(DesktopServerOptions options)
    : QMainWindow(nullptr),
      DesktopForm(*this, this, QStringLiteral("DesktopServer"), 10),
      options_(std::move(options)),
      state_(options_.appFolder)
{
    setWindowTitle(options_.programName);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    buildActions();
    buildRibbon();
    buildMenus();
    buildStatusBar();
    if (!options_.instanceFolder.isEmpty())
        instance_.Folder = options_.instanceFolder;

    // A settings file that cannot be opened leaves the defaults; the steps
    // after it still run, so that the copy check and the logged-out state
    // (which locks every action that needs a logon) are never skipped.
    state_.openSettings();
    instance_.setObjectName(QStringLiteral("AppDubluServer1"));
    // The identity is set before the probe below copies it; both sides must use the same one to
    // find each other.
    instance_.IDApp = options_.instanceId.isEmpty() ? options_.programName : options_.instanceId;
    instance_.NumeApp = options_.instanceName;
    connect(&instance_, &TAppDubluServer::comeToFront, this, &TDesktopServer::comeToFront);
    if (options_.singleInstance) {
        const QString version = state_.Afisare_traducere(state_.GetTranslationEx(textId(128)) + kVersionSuffix, 1,
                                                         state_.ForceRightToLeft);
        TAsteptati splash(options_.programName, version, options_.splash);
        TAppDubluClient* probe = splash.AppDubluClient1();
        probe->IDApp = instance_.IDApp;
        probe->NumeApp = instance_.NumeApp;
        const QString remote = instance_.Verifica();
        probe->Start(remote, instance_.AppHandle());
        splash.exec();
        // Three outcomes: a copy answered during the splash, and this one is a duplicate; no
        // answer and Start() succeeds, so this copy runs; no answer and Start() fails, so the wait
        // below decides. Start() is not tried once a copy has answered.
        if (!probe->dublat && !instance_.Start()) {
            // The lock's holder is alive (a crashed copy's lock is taken
            // over), only too busy to have answered yet: wait for it rather
            // than run beside it.
            QEventLoop wait;
            QTimer resend;
            connect(&resend, &QTimer::timeout, &wait, [&] {
                probe->AppRaspuns ? wait.quit() : probe->Restart();
            });
            // Asks again at a quarter of the splash tick but not faster than every 10 ms: a tick
            // of 1000 gives 250, a tick of 20 gives 10.
            resend.start(std::max(10, options_.splash.nextTick / 4));
            // Tied to the local loop, so the pending timeout is dropped with it when an answer
            // comes sooner.
            QTimer::singleShot(kRunningCopyPatience, &wait, &QEventLoop::quit);
            wait.exec();
            blocked_ = !probe->dublat;
        }
        duplicate_ = probe->dublat;
        if (duplicate_ || blocked_)
            return;
    }
    // Called from a constructor, this runs this class's Activare even in a subclass; an override's
    // narrowing is not applied here.
    Activare(false, false);
    applyConfiguredStyle(false);
    state_.createTemporar();
    connect(&state_.TBTemporar(), &DataSet::reset, this, &TDesktopServer::TBTemporarAfterOpen);
}

// Left to Qt, child windows would be deleted in the base class destructor, after state_ is already
// gone.
TDesktopServer::~TDesktopServer()
{
    // The state outlives this window's members; it may call no handler here.
    state_.TBTemporar().disconnect(this);
    // The other windows go first: they use the state this window owns.
    for (const QString& name : windowOrder_)
        delete windows_.take(name)->widget();
}

// The order comes from creationOrder(), not from kinds; a kind whose name is not in that order is
// not built. A repeated name is skipped once its window exists, and make may return null to build
// none.
void TDesktopServer::createWindows(const std::vector<WindowKind>& kinds)
{
    for (const QString& name : creationOrder()) {
        for (const WindowKind& kind : kinds) {
            if (kind.name != name || windows_.contains(name))
                continue;
            if (DesktopForm* form = kind.make(*this, this)) {
                windows_.insert(name, form);
                windowOrder_ << name;
            }
        }
    }
    hideUnbuiltActions();
}

// The main window is not in windows_, so its own name is matched first.
DesktopForm* TDesktopServer::window(const QString& name)
{
    if (name == formName())
        return this;
    return windows_.value(name, nullptr);
}

QAction* TDesktopServer::action(const QString& name) const { return actions_.value(name, nullptr); }

QLabel* TDesktopServer::statusPanel(int index) const { return statusBar_->panel(index); }

void TDesktopServer::hideUnbuiltActions()
{
    // An action stays as the logon state sets it; only its buttons and menu
    // entries are left out while the program has no window for it.
    for (auto it = ribbonButtons_.cbegin(); it != ribbonButtons_.cend(); ++it)
        it.value()->setVisible(offered(it.key()));
    // The constructor built the menus while windows_ was still empty; they are rebuilt now that
    // offered() can see the windows.
    buildMenus();
    // A ribbon page left with nothing to show is hidden too.
    for (int page = 0; page < tabs_->count(); ++page) {
        // isHidden() reads the button's own state; isVisible() would be false for buttons on pages
        // behind the front one and would hide those pages' tabs.
        bool any = false;
        for (QToolButton* button : pages_->widget(page)->findChildren<QToolButton*>())
            any = any || !button->isHidden();
        tabs_->setTabVisible(page, any);
    }
}

// An action that is not in the table, such as the logon's Action1, needs no window and is offered.
bool TDesktopServer::offered(QAction* a) const
{
    if (!options_.adminTools && (a == action(QStringLiteral("Action8")) || a == action(QStringLiteral("Action17"))))
        return false;
    for (const auto& [actionName, windowName] : actionWindows())
        if (action(actionName) == a)
            return windows_.contains(windowName);
    return true;
}

void TDesktopServer::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The first idle moment: every window exists and the event loop runs.
    QTimer::singleShot(0, this, [this] { state_.IdleSeen = true; });
    startTimer_->start(100);
}

void TDesktopServer::TMStartTimer()
{
    // A tick that comes before the idle moment changes nothing. StartDone is set ahead of the
    // steps, so an event loop running inside one of them cannot begin the sequence again.
    if (!state_.IdleSeen || state_.StartDone)
        return;
    startTimer_->stop();
    state_.StartDone = true;
    // Each step is contained on its own: a step that fails does not keep the
    // administrator from the logon dialog.
    state_.UnicodeChars = state_.GetParam_Memo(QStringLiteral("Unicode characters"), QString::fromUtf8("ĂÂÎȘȚăâîșț"));
    // The two defaults pair up by position, ten characters each: the fourth, Ș, stands over S.
    state_.AsciiChars = state_.GetParam_Memo(QStringLiteral("Ascii characters"), QStringLiteral("AAISTaaist"));
    if (options_.adminTools) {
        listLines();
        connectServiceManager();
    }
    tabs_->setCurrentIndex(0);
    SchimbaLimba();
    Culoriformuri();
    if (auto* schedule = dynamic_cast<TStilAplicatie*>(window(QStringLiteral("StilAplicatie"))))
        schedule->StartApp();
    emit started();
    // Comes last because the logon dialog is modal: exec() returns when it closes, so started() is
    // emitted before anyone has logged on.
    Action1Execute();
}

// The flag keeps a nested call from listing again while the provider is being asked. Without a
// provider the earlier line names stay.
void TDesktopServer::listLines()
{
    if (state_.ListingLines)
        return;
    state_.ListingLines = true;
    QString error;
    if (auto provider = telephony::createProvider(options_.lines, &error))
        state_.LiniiTAPI = listLineNames(provider->control());
    state_.ListingLines = false;
}

void TDesktopServer::connectServiceManager()
{
    serviceManager_ = std::make_unique<services::TServiceManager>(options_.serviceControl);
    serviceManager_->Connect(QString(), QString(), services::SC_MANAGER_ALL_ACCESS);
    // Polled once at once, so the buttons are right before the first one-second tick.
    TMCheckTimer();
    checkTimer_->start(1000);
}

// Both actions must exist wherever a service manager does; the pointers are not checked here.
void TDesktopServer::showServiceButtons(bool startPressed, bool stopPressed)
{
    action(QStringLiteral("Action8"))->setChecked(startPressed);
    action(QStringLiteral("Action17"))->setChecked(stopPressed);
}

void TDesktopServer::TMCheckTimer()
{
    // A service that cannot be asked (no systemd unit, no answer) counts as
    // neither stopped nor running: the start button shows pressed.
    serviceManager_->OpenServiceConnection(QLatin1String(kServiceName));
    const bool stopped = serviceManager_->ServiceStopped();
    showServiceButtons(!stopped, stopped);
}

// Without a manager nothing is touched. For a user who is no administrator, or whose type is
// unknown, the buttons are polled again, since the click may already have flipped a checked state.
bool TDesktopServer::openServiceForAction()
{
    if (!serviceManager_)
        return false;
    // The buttons show the state to anyone; only an administrator acts.
    const auto rights = rightsOfType(state_.UserRight);
    if (!rights || !rights->administrator) {
        TMCheckTimer();
        return false;
    }
    serviceManager_->OpenServiceConnection(QLatin1String(kServiceName));
    return true;
}

void TDesktopServer::Action8Execute()
{
    if (!openServiceForAction())
        return;
    // A start is requested only from the stopped state; otherwise the start button is just shown
    // pressed. If the start fails, the stop button shows pressed until the next poll.
    if (serviceManager_->ServiceStopped()) {
        const bool ok = serviceManager_->StartService();
        showServiceButtons(ok, !ok);
    } else {
        showServiceButtons(true, false);
    }
}

void TDesktopServer::Action17Execute()
{
    if (!openServiceForAction())
        return;
    // Asks for running, not for "not stopped", so a service between the two states gets no stop
    // request. What the buttons show here lasts until the next poll.
    if (serviceManager_->ServiceRunning()) {
        const bool ok = serviceManager_->StopService();
        showServiceButtons(!ok, ok);
    } else {
        showServiceButtons(false, true);
    }
}

void TDesktopServer::Action1Execute()
{
    auto* dialog = dynamic_cast<TParola*>(window(QStringLiteral("Parola")));
    if (!dialog)
        return;
    // Cancelling leaves an earlier logon as it was, because nothing has been changed before the
    // LoginOK test.
    dialog->exec();
    if (!dialog->LoginOK)
        return;
    state_.User = dialog->LoginUser;
    const auto row = findAdministrator(state_.settingsFile(), dialog->LoginUser, dialog->LoginPassword);
    if (!row)
        return;
    // Set before Activare, which resets UserRight when both of its flags are false; the other
    // order would leave a right standing with the actions locked.
    state_.UserRight = row->type;
    if (const auto rights = rightsOfType(row->type))
        Activare(rights->loggedOn, rights->administrator);
    state_.UserName = row->name;
    statusBar_->panel(2)->setText(state_.UserName);
}

void TDesktopServer::Action2Execute()
{
    Activare(false, false);
    statusBar_->panel(2)->setText(QStringLiteral(" "));
}

// Action1Execute passes logged-on as ax and administrator as bx; both false is the logged-out
// state. Rules naming an action this program lacks are skipped. The second ribbon page comes to
// the front only if hideUnbuiltActions left it visible.
void TDesktopServer::Activare(bool ax, bool bx)
{
    for (const ActionRule& rule : options_.actionRules)
        if (QAction* a = action(QLatin1String(rule.action)))
            a->setEnabled(enabledBy(rule.when, ax, bx));
    image_->setVisible(ax || bx);
    if (ax && tabs_->isTabVisible(1))
        tabs_->setCurrentIndex(1);
    if (!ax && !bx)
        state_.UserRight = kNoRights;
}

// Does nothing when the window was not built or is not a dialog.
void TDesktopServer::showModal(const QString& name)
{
    auto* dialog = window(name) ? qobject_cast<QDialog*>(window(name)->widget()) : nullptr;
    if (dialog)
        dialog->exec();
}

// Minimised states are not recorded, so shownState_ still holds the last visible form. A maximised
// window that is minimised keeps Maximized here, and comeToFront puts it back while clearing the
// minimised flag.
void TDesktopServer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        shownState_ = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    QMainWindow::changeEvent(event);
}

void TDesktopServer::comeToFront()
{
    // showNormal() would drop a maximised window to its never-used normal
    // size; a window manager may also have cleared the maximised flag while
    // the window was minimised.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | shownState_);
    raise();
    activateWindow();
}

void TDesktopServer::CuloriAplicatie(int tip)
{
    state_.Culori = paletteForStyle(tip);
    applyRibbonStyle();
}

bool TDesktopServer::CautaStilApp()
{
    // The qualified name is needed: inside the class the plain one means this method. With no slot
    // in effect the current palette is left alone.
    const auto style = desktop::CautaStilApp(WeeklySchedule::load(state_.settings()), state_.now());
    if (!style)
        return false;
    CuloriAplicatie(*style);
    return true;
}

void TDesktopServer::applyConfiguredStyle(bool allWindows)
{
    // The setting counts from 0 and the styles from 1: a missing setting or 0 gives 1, blue; 1
    // gives 2, gray; 2 gives 3, black. A schedule slot in effect overrides it below.
    state_.Culori.StilCurent = state_.GetParam_Integer(QStringLiteral("Style application"), 0) + 1;
    if (!CautaStilApp())
        CuloriAplicatie(state_.Culori.StilCurent);
    Culoriform();
    if (allWindows)
        Culoriformuri();
}

void TDesktopServer::Culoriformuri()
{
    for (const QString& name : colourOrder())
        if (DesktopForm* form = window(name))
            form->Culoriform();
}

void TDesktopServer::SchimbaLimba()
{
    // Kept hidden until the last text is set, so a half-translated ribbon is not seen.
    ribbon_->hide();
    const std::vector<ControlText> texts = state_.SchimbaLimba();
    qtWords_.apply(state_.languageName(), state_.Mesaje);
    // Texts for windows that were not built are skipped, and the setters' false results are
    // ignored. value(0) turns an empty list into an empty text instead of reading past its end.
    for (const ControlText& t : texts) {
        DesktopForm* form = window(t.window);
        if (!form)
            continue;
        switch (t.kind) {
        case TextKind::Caption:
            form->widget()->setWindowTitle(t.texts.value(0));
            break;
        case TextKind::Items:
            form->setListItems(t.control, t.texts);
            break;
        case TextKind::Control:
        case TextKind::Version:
            form->setControlText(t.control, t.texts.value(0));
            break;
        }
    }
    for (const ControlRef& ref : readingOrderControls())
        if (DesktopForm* form = window(ref.window))
            form->setReadingOrder(ref.control, state_.ForceRightToLeft);
    ribbon_->show();
}

int TDesktopServer::helpContext() const
{
    // The help of the ribbon page in front, whatever was asked.
    const int page = tabs_->currentIndex();
    // With the default options, page 2 gives 70; no current page, or one past the fourth, gives
    // 10.
    return page >= 0 && page < 4 ? options_.pageHelp[size_t(page)] : 10;
}

void TDesktopServer::openHelp(int context)
{
    const QString page = state_.helpPage(context);
    if (page.isEmpty())
        return;
    if (options_.openHelpPage)
        options_.openHelpPage(page);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

void TDesktopServer::showDatabaseError(QWidget* parent, const QString& error)
{
    desktop::showDatabaseError(parent, options_.programName, state_.Mesaje[msg::kDatabaseFailed], error,
                               state_.Mesaje[msg::kDatabaseInUse]);
}

// Runs on each reset of the temporary phonebook. The connection is made before the other windows
// exist, so a missing window or grid is normal and is passed over.
void TDesktopServer::TBTemporarAfterOpen()
{
    DesktopForm* agenda = window(QStringLiteral("Agenda4"));
    auto* grid = agenda ? agenda->widget()->findChild<DataGrid*>(QStringLiteral("DBGrid1")) : nullptr;
    if (grid)
        grid->dataModel().setTitleAlignment((state_.RightAlignment ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TDesktopServer::closeEvent(QCloseEvent* event)
{
    // The state is closed while the other windows still exist; the destructor deletes them later.
    state_.closeAll();
    QMainWindow::closeEvent(event);
}

}  // namespace vandrel::desktop
