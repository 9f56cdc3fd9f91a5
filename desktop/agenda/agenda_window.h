#pragma once

// The phonebook window: one class for the personal, internal, common and
// temporary phonebooks, each an AgendaMember. A grid of the phonebook's
// contacts, read in blocks and sorted by the server at a title's click; add,
// edit, delete, delete all and search from the ribbon page and the grid's
// popup menu; in the personal phonebook, the choice of whose contacts to
// see. Import and export are the exchange's, attached with setExchange.
//
// While an import or export of any window runs (the program's busy flag),
// every other action of the window only asks it to stop after its current
// contact, so the rows and the owner under a running import never change.

#include "add_edit_contacte.h"
#include "agenda_member.h"
#include "data_set.h"
#include "desktop_form.h"
#include "exchange_window.h"
#include "phonebook_query.h"

#include <QHash>
#include <QMessageBox>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabBar;
class QToolButton;
class QWidget;

namespace vandrel::desktop {

class ClockStatusBar;
class DataGrid;
class RibbonToolBar;

class TAgenda : public DesktopDialog, public ExchangeWindow {
    Q_OBJECT
public:
    TAgenda(DesktopProgram& program, const AgendaMember& member, QWidget* parent);
    ~TAgenda() override;

    const AgendaMember& member() const { return member_; }
    const AgendaPolicy& policy() const { return policy_; }
    // Applies from the next showing; the desktop client sets it before each.
    void setPolicy(const AgendaPolicy& policy) { policy_ = policy; }
    void setExchange(AgendaExchange* exchange);

    // The window's contact data set (the temporary phonebook's is the main
    // window's TBTemporar) and its statements.
    DataSet& dataSet() const override { return *dataSet_; }
    PhonebookQuery& query() { return query_; }

    DataGrid* DBGrid1() const { return grid_; }
    RibbonToolBar* AdvToolBar1() const { return toolBar1_; }
    QToolButton* AdvGlowButton(int k) const;
    QAction* Action(int k) const { return actions_[size_t(k - 1)]; }
    QMenu* PopupActionBar1() const { return popup_; }
    ClockStatusBar* StatusBar1() const { return status_; }
    // The personal window's owner list; null in the others.
    QComboBox* ComboBox1() const { return owners_; }

    // Set, it asks a running import or export of this window to end after
    // its current contact.
    bool StopFlag = false;

    // The owner of what the personal window lists and adds: the fixed owner,
    // else the chosen user's key; none for "all users" and in the other
    // windows.
    std::optional<QString> ownerKey() const override;

    // An import or export of this window starting: false, with the stop flag
    // set, while one runs in the program. endRun ends it, and closes the
    // window when a close was asked meanwhile.
    bool beginRun() override;
    void endRun() override;

    // The rest of what the exchange asks of the window.
    QWidget* exchangeParent() override { return this; }
    bool personal() const override { return member_.personal; }
    QString code() const override { return member_.code; }
    bool stopAsked() const override { return StopFlag; }
    void askStop() override { StopFlag = true; }
    QString actionCaption(bool importing) const override;
    void showProgress(const QString& caption) override;
    void setGridShown(bool shown) override;

    // Handlers.
    void FormShow();
    void Action1Execute();  // add
    void Action2Execute();  // edit
    void Action3Execute();  // delete
    void Action4Execute();  // delete all
    void Action5Execute();  // search
    void Action6Execute();  // import
    void Action7Execute();  // export
    void Action8Execute();  // close
    void DBGrid1TitleClick(int column);
    void ComboBox1Change(int index);

    void Culoriform() override;
    int helpContext() const override;
    bool setControlText(const QString& control, const QString& text) override;
    void setVisible(bool visible) override;
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildActions();
    QWidget* buildRibbon();
    void buildGrid();
    // While an import or export runs: the stop flag is set, the action ends.
    bool busyStops();
    TAddEditContacte* contactDialog() const;
    int enterContact(int caption);
    bool saveContact(QWidget* over);
    int ask(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons);
    void list();
    void rebuildOwners();
    void afterOpen();
    void afterScroll();
    void applyColumnWidths();

    const AgendaMember& member_;
    AgendaPolicy policy_;
    AgendaExchange* exchange_ = nullptr;
    std::unique_ptr<DataSet> ownDataSet_;
    DataSet* dataSet_;
    PhonebookQuery query_;

    std::array<QAction*, 8> actions_{};
    QHash<int, QToolButton*> buttons_;
    QMenu* popup_ = nullptr;
    QWidget* ribbon_ = nullptr;
    QTabBar* tabs_ = nullptr;
    RibbonToolBar* toolBar1_ = nullptr;
    DataGrid* grid_ = nullptr;
    ClockStatusBar* status_ = nullptr;
    QComboBox* owners_ = nullptr;
    int ownerIndex_ = 0;
    QHash<QString, int> columnWidths_;  // by field
    bool applyingWidths_ = false;
    bool running_ = false;
    bool closePending_ = false;
};

}  // namespace vandrel::desktop
