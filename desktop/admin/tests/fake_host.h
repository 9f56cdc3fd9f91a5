#pragma once

// A program for windows without the main window, for their tests and
// benchmarks: its state in an application folder, its windows by name, and
// what the windows asked of it (help contexts, database errors).

#include "desktop_form.h"
#include "desktop_program.h"
#include "desktop_server.h"
#include "desktop_state.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace vandrel::desktop::test {

class FakeHost : public DesktopProgram {
public:
    explicit FakeHost(const QString& appFolder);
    // A program in appFolder with the shipped interface texts, the message
    // list filled in Romanian; null, with the reason, when the texts cannot
    // be installed.
    static std::unique_ptr<FakeHost> withShippedTexts(const QString& appFolder, QString* error);
    ~FakeHost() override;

    // Creates the windows in the program's creation order.
    void createWindows(const std::vector<WindowKind>& kinds);

    DesktopState& state() override { return state_; }
    void CuloriAplicatie(int tip) override { state_.Culori = paletteForStyle(tip); }
    void Culoriform() override {}
    void Culoriformuri() override;
    bool CautaStilApp() override { return false; }
    void applyConfiguredStyle(bool) override {}
    // Fills the message list in the current language.
    void SchimbaLimba() override { state_.SchimbaLimba(); }
    void openHelp(int context) override { helpOpened << context; }
    void showDatabaseError(QWidget*, const QString& error) override { databaseErrors << error; }
    DesktopForm* window(const QString& name) override { return windows_.value(name, nullptr); }

    QList<int> helpOpened;
    QStringList databaseErrors;

private:
    DesktopState state_;
    QHash<QString, DesktopForm*> windows_;
    QStringList order_;
};

}  // namespace vandrel::desktop::test
