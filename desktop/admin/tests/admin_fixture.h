#pragma once

#include "desktop_server.h"

#include "test_support.h"
#include "widget_testing.h"

#include "services/fake_service_control.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vandrel::desktop::test {

// The main window of setupvandrel in a new application folder, without the
// single-instance check, with the shipped interface texts and an
// administrator "admin" / "parola" and a user "ion" / "x".
class AdminTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window and the program's windows, but those whose
    // names begin with one of leaveOut.
    void createProgram(std::function<void(DesktopServerOptions&)> adjust = {}, const QStringList& leaveOut = {});
    // Shows the main window and runs the start sequence, answering its logon
    // dialog with login and password (cancelling it when login is empty).
    void startProgram(const QString& login = QString(), const QString& password = QString());
    // Logs on through Action1 ("Deschide").
    void logOn(const QString& login, const QString& password);

    void addAdministrator(const QString& login, const QString& password, const QString& type, const QString& name);
    DesktopState& state() { return main->state(); }
    template <typename T>
    T* form(const QString& name)
    {
        return dynamic_cast<T*>(main->window(name));
    }

    vandrel::test::TempAppFolder folder;
    // The computer's service manager as the program sees it; no unit at first.
    std::shared_ptr<services::FakeServiceControl> services = std::make_shared<services::FakeServiceControl>();
    std::unique_ptr<TDesktopServer> main;
    QStringList openedHelp;
};

}  // namespace vandrel::desktop::test
