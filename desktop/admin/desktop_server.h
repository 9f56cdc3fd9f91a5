#pragma once

// The main window of the desktop administration program. It owns the
// program-wide state, carries the ribbon from which every other window is
// opened, shows the logged-on administrator in its status bar, and at start
// checks for a running copy behind the start-up window, applies the colour
// style and, once the program is idle, runs the start sequence.

#include "admin_logon.h"
#include "asteptati.h"
#include "desktop_form.h"
#include "desktop_state.h"
#include "qt_words.h"
#include "single_instance.h"

#include "provider.h"

#include <QHash>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolButton;

namespace vandrel::services {
class ServiceControl;
class TServiceManager;
}  // namespace vandrel::services

namespace vandrel::desktop {

class ClockStatusBar;

struct DesktopServerOptions {
    QString appFolder;
    // The single-instance check with its start-up window; tests of the
    // window alone leave it out.
    bool singleInstance = true;
    QString instanceFolder;  // empty: the user's runtime folder
    SplashTimings splash;
    // The telephony provider whose line names the line dialog offers.
    telephony::ProviderOptions lines;
    // Opens a help page; the desktop's own viewer by default.
    std::function<void(const QString& path)> openHelpPage;
    // The service manager that starts and stops the web server: systemd
    // unless a test gives another.
    std::shared_ptr<services::ServiceControl> serviceControl;

    // Which program the window is; the administration program unless its
    // subclass says otherwise.
    QString programName = QStringLiteral("Setup Vandrel");
    QString instanceId;  // empty: the program's name
    QString instanceName = QStringLiteral("Server WEB");
    std::vector<ActionRule> actionRules = desktop::actionRules();
    // The web server's service buttons and the telephone lines.
    bool adminTools = true;
    // The help context of each ribbon page.
    std::array<int, 4> pageHelp = {50, 60, 70, 80};
    QString styleMenu = QStringLiteral("AdvPreviewMenu1Item8");
    // The client's application menu leaves the users window out of the
    // phonebook group, and its context menu marks the logoff place with a
    // disabled "Închide" item where the administration program has a line.
    bool phonebookGroupListsUsers = true;
    QString contextMenuName = QStringLiteral("PopupMenu1");
    bool contextMenuCloseItem = false;
};

// The windows a program builds, by form name, created in the program's order.
struct WindowKind {
    QString name;
    std::function<DesktopForm*(DesktopProgram&, QWidget* parent)> make;
};

class TDesktopServer : public QMainWindow, public DesktopProgram, public DesktopForm {
    Q_OBJECT
public:
    static constexpr const char* kProgramName = "Setup Vandrel";
    // How long a new copy waits for a running copy that holds the lock but
    // has not answered yet.
    static constexpr int kRunningCopyPatience = 30000;

    explicit TDesktopServer(DesktopServerOptions options);
    ~TDesktopServer() override;

    // Another copy runs and has been brought to the front: the program ends.
    bool duplicate() const { return duplicate_; }
    // Another copy holds the lock but did not answer: this one may not run.
    bool blocked() const { return blocked_; }

    // Creates the program's other windows in the creation order; names
    // without a kind are skipped.
    void createWindows(const std::vector<WindowKind>& kinds);

    // DesktopProgram
    DesktopState& state() override { return state_; }
    void CuloriAplicatie(int tip) override;
    void Culoriform() override;
    void Culoriformuri() override;
    bool CautaStilApp() override;
    void applyConfiguredStyle(bool allWindows) override;
    void SchimbaLimba() override;
    void openHelp(int context) override;
    void showDatabaseError(QWidget* parent, const QString& error) override;
    DesktopForm* window(const QString& name) override;

    // DesktopForm
    int helpContext() const override;
    bool setControlText(const QString& control, const QString& text) override;

    const DesktopServerOptions& options() const { return options_; }

    // The actions of the logon state; a program may narrow them further.
    virtual void Activare(bool ax, bool bx);
    // The temporary phonebook's grid titles follow "Right alignment".
    void TBTemporarAfterOpen();
    virtual void Action1Execute();
    virtual void Action2Execute();
    void TMStartTimer();

    // The web server's service: its state on the two service buttons, polled
    // every second from the start sequence on; start and stop.
    static constexpr const char* kServiceName = "Vandrel";
    void TMCheckTimer();
    void Action8Execute();
    void Action17Execute();
    services::TServiceManager* ServiceManager() const { return serviceManager_.get(); }
    QTimer* TMCheck() const { return checkTimer_; }

    QAction* action(const QString& name) const;
    QTabBar* ribbonTabs() const { return tabs_; }
    QWidget* ribbon() const { return ribbon_; }
    QLabel* statusPanel(int index) const;
    QLabel* Image1() const { return image_; }
    ClockStatusBar* StatusBar1() const { return statusBar_; }
    TAppDubluServer& AppDubluServer1() { return instance_; }
    QTimer* TMStart() const { return startTimer_; }

signals:
    // The start sequence has run (whether each step succeeded or not).
    void started();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // Which window each ribbon action shows.
    static const std::vector<std::pair<QString, QString>>& actionWindows();
    // Shows a window modally; a program may refuse it.
    virtual void showModal(const QString& name);

private:
    void buildActions();
    void buildRibbon();
    void buildMenus();
    void buildStatusBar();
    void hideUnbuiltActions();
    // Whether the program offers an action: it has the window the action shows.
    bool offered(QAction* a) const;
    void applyRibbonStyle();
    // A second copy started: back as the window was before it was minimised.
    void comeToFront();
    void listLines();
    void connectServiceManager();
    void showServiceButtons(bool startPressed, bool stopPressed);
    // Opens the web server's service for a start or stop; false (and the
    // buttons polled again) when there is no manager yet or no administrator.
    bool openServiceForAction();

    DesktopServerOptions options_;
    DesktopState state_;
    // Qt's buttons and dialogs in the interface language.
    QtWords qtWords_;
    TAppDubluServer instance_;
    bool duplicate_ = false;
    bool blocked_ = false;

    QHash<QString, QAction*> actions_;
    QHash<QAction*, QToolButton*> ribbonButtons_;
    QHash<QString, DesktopForm*> windows_;
    QStringList windowOrder_;

    QWidget* ribbon_ = nullptr;
    QToolButton* appButton_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QMenu* appMenu_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QLabel* image_ = nullptr;
    ClockStatusBar* statusBar_ = nullptr;
    QTimer* startTimer_ = nullptr;
    QTimer* checkTimer_ = nullptr;
    std::unique_ptr<services::TServiceManager> serviceManager_;
    bool shownOnce_ = false;
    // Maximised or full-screen, or neither, as last shown un-minimised.
    Qt::WindowStates shownState_ = Qt::WindowNoState;
};

}  // namespace vandrel::desktop
