/*
 * Holds the program state and the windows by name, so that window tests run without a main window.
 * The constructor opens the settings and the temporary table before a window can be made, and the
 * destructor deletes the windows before it closes them.
 */
#include "fake_host.h"

#include "language_table.h"
#include "widget_testing.h"

namespace vandrel::desktop::test {

FakeHost::FakeHost(const QString& appFolder) : state_(appFolder)
{
    state_.openSettings();
    state_.createTemporar();
}

std::unique_ptr<FakeHost> FakeHost::withShippedTexts(const QString& appFolder, QString* error)
{
    if (!installShippedTexts(appFolder + QStringLiteral("/Data"), error))
        return nullptr;
    auto host = std::make_unique<FakeHost>(appFolder);
    host->SchimbaLimba();
    return host;
}

FakeHost::~FakeHost()
{
    for (const QString& name : order_)
        delete windows_.take(name)->widget();
    state_.closeAll();
}

void FakeHost::createWindows(const std::vector<WindowKind>& kinds)
{
    // The order comes from creationOrder, not from kinds; a name missing there is never created. A
    // later call adds only windows that do not exist yet.
    for (const QString& name : creationOrder())
        for (const WindowKind& kind : kinds)
            if (kind.name == name && !windows_.contains(name)) {
                windows_.insert(name, kind.make(*this, nullptr));
                order_ << name;
            }
}

void FakeHost::Culoriformuri()
{
    for (const QString& name : colourOrder())
        if (DesktopForm* form = window(name))
            form->Culoriform();
}

}  // namespace vandrel::desktop::test
