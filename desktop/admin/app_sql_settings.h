#pragma once

// The database settings window: the three settings that name the phonebook
// database, and its maintenance (create, tables, detach, attach, delete,
// check and repair, compact, backup, restore, re-index) through the engine's
// maintenance object; the database's tables listed, the selected one browsed
// and edited in a grid.

#include "data_set.h"
#include "desktop_form.h"

#include "db/database_maintenance.h"

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QToolButton;

namespace vandrel::desktop {

class DataGrid;
class SmoothButton;

class TAppSQLSettings : public DesktopDialog {
    Q_OBJECT
public:
    TAppSQLSettings(DesktopProgram& program, QWidget* parent);
    ~TAppSQLSettings() override;

    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit2() const { return edit2_; }
    QLineEdit* Edit3() const { return edit3_; }
    QSpinBox* SpinEdit1() const { return spinEdit1_; }
    QListWidget* AdvSmoothListBox1() const { return tables_; }
    DataGrid* DBGrid1() const { return grid_; }
    QLabel* Label5() const { return label5_; }
    SmoothButton* AdvSmoothButton(int n) const { return buttons_[size_t(n - 1)]; }
    DataSet& UniTable1() { return uniTable1_; }
    // The maintenance object of the connection the window made last; null
    // before the first.
    db::DatabaseMaintenance* UniConnection1() const { return connection_.get(); }
    bool connected() const { return connection_ && connection_->isConnected(); }

    QString Numefisier() const;
    void RefreshTables();

    void AdvSmoothButton1Click();   // save
    void AdvSmoothButton2Click();   // cancel
    void AdvSmoothButton3Click();   // connect or disconnect
    void AdvSmoothButton4Click();   // detach
    void AdvSmoothButton5Click();   // attach
    void AdvSmoothButton6Click();   // delete
    void AdvSmoothButton7Click();   // create the database
    void AdvSmoothButton8Click();   // create the tables
    void AdvSmoothButton9Click();   // check and repair the database
    void AdvSmoothButton10Click();  // check and repair the selected table
    void AdvSmoothButton11Click();  // compact
    void AdvSmoothButton12Click();  // backup
    void AdvSmoothButton13Click();  // restore
    void AdvSmoothButton14Click();  // re-index
    void AdvSmoothListBox2ItemSelected(int index);

    bool setControlText(const QString& control, const QString& text) override;
    void Culoriform() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The server text names the embedded file ("(local)" in any case, or
    // empty); anything else a database server.
    bool local() const;
    // A maintenance object for the typed settings.
    std::unique_ptr<db::DatabaseMaintenance> typed() const;
    // A new maintenance object from the typed settings, on the phonebook
    // database; connected when connect is set. The grid lets go first.
    bool connectTyped(bool connect, QString* error);
    void closeConnection();
    // Before an operation on the database as a whole the window lets go of
    // it; afterwards it is left closed with the list empty.
    void letGo();
    void leaveClosed();
    void checkAndRepair(const QString& table);
    // Fills the table list; with showErrors a failure to open the first table
    // shows the error box.
    void fillTableList(bool showErrors);
    void setConnectCaption(bool connected);
    void openTable(const QString& table, bool showErrors);
    void closeTable();
    void showStatus();
    // The navigator's delete: the row of the table shown, after a question
    // that names the table and the row.
    void deleteRow();

    void errorBox(const QString& error);
    bool confirm(int message);
    void localOnly(const QString& text);
    void information(const QString& text);
    void showCheckReport(const db::CheckReport& report);
    // A file chosen in one of the window's file dialogs; empty when cancelled.
    QString chooseFile(const QString& dialog, const QString& title, const QString& folder, const QString& proposed,
                       const QString& filter, bool save);
    QString password() const;
    QStringList tableScripts();

    QLineEdit* edit1_;
    QLineEdit* edit2_;
    QLineEdit* edit3_;
    bool passwordTyped_ = false;
    QSpinBox* spinEdit1_;
    QLabel* tablesHeader_;
    QListWidget* tables_;
    DataGrid* grid_;
    QLabel* label5_;
    std::array<SmoothButton*, 14> buttons_{};
    std::array<QToolButton*, 7> navigator_{};

    DataSet uniTable1_;
    std::unique_ptr<db::DatabaseMaintenance> connection_;
    bool connectCaptionSet_ = false;
};

}  // namespace vandrel::desktop
