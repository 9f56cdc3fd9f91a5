#pragma once

// The phonebook windows on the offscreen platform over a fake host: the
// shipped texts in Romanian, the phonebook on a real SQLite file, every
// window of the phonebooks created.

#include "agenda_window.h"
#include "fake_host.h"

#include "test_support.h"
#include "widget_testing.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

namespace vandrel::desktop::test {

class AgendaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    DesktopState& state() { return host->state(); }
    template <typename T = TAgenda>
    T* form(const QString& name)
    {
        DesktopForm* f = host->window(name);
        return f ? dynamic_cast<T*>(f->widget()) : nullptr;
    }
    // Shows a window as the program does, but without blocking the test.
    TAgenda* show(const QString& name);

    // A contact of a table (the temporary phonebook's in its own database).
    void add(const QString& table, const QString& name, const QString& owner = QStringLiteral(""),
             const QString& phone = QStringLiteral(""));
    void addUser(const QString& name, const QString& key);
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"));
    QSqlDatabase databaseOf(const QString& table);
    // C0 of every row the window lists, in its order.
    QStringList listed(TAgenda* window);

    // Answers the next message boxes in turn, keeping their texts.
    void answer(QList<QMessageBox::StandardButton> buttons);
    QStringList asked;

    vandrel::test::TempAppFolder folder;
    std::unique_ptr<FakeHost> host;

private:
    int serial_ = 0;
};

}  // namespace vandrel::desktop::test
