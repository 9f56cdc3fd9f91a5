/*
 * Gives each test a fresh phonebook database with its windows, and helpers that fill tables, read
 * lists and answer modal dialogs. SetUp depends on its order: the texts are installed before the
 * host starts, the connection opens before the tables are created, and the windows come last. The
 * row helpers pick the database by table name, so "Temporar" goes to its own.
 */
#include "agenda_fixture.h"

#include "agenda_windows.h"

#include <QAbstractButton>
#include <QSqlError>
#include <QSqlQuery>

namespace vandrel::desktop::test {

void AgendaTest::SetUp()
{
    ensureWidgetsApp();
    QString error;
    ASSERT_TRUE(installShippedTexts(folder.dataFolder(), &error)) << error.toStdString();
    host = std::make_unique<FakeHost>(folder.appFolder());
    host->SchimbaLimba();
    ASSERT_TRUE(state().ConnectUniConnection1(&error)) << error.toStdString();
    ASSERT_TRUE(state().UniConnection1()->createTables(&error)) << error.toStdString();
    host->createWindows(agendaWindows());
    host->Culoriformuri();
}

void AgendaTest::TearDown()
{
    cancelModalHandlers();
    // Modal windows can be nested, so they are closed from the top down while the host still
    // exists.
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    host.reset();
}

TAgenda* AgendaTest::show(const QString& name)
{
    TAgenda* window = form(name);
    if (window)
        window->show();
    return window;
}

QSqlDatabase AgendaTest::databaseOf(const QString& table)
{
    return table == "Temporar" ? state().temporarDatabase() : state().UniConnection1()->connection();
}

void AgendaTest::add(const QString& table, const QString& name, const QString& owner, const QString& phone)
{
    QSqlQuery q(databaseOf(table));
    q.prepare(QStringLiteral("INSERT INTO %1 (C0, C5, C20, CNP) VALUES (?, ?, ?, ?)").arg(table));
    q.addBindValue(name);
    q.addBindValue(phone);
    q.addBindValue(owner);
    // Pads the serial to 25 digits: the first contact gets 24 zeros and a 1, so added rows never
    // share a key within a test.
    q.addBindValue(QStringLiteral("%1").arg(++serial_, 25, 10, QLatin1Char('0')));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

void AgendaTest::addUser(const QString& name, const QString& key)
{
    QSqlQuery q(databaseOf("Users"));
    q.prepare("INSERT INTO Users (C0, C2, CNP) VALUES (?, ?, ?)");
    q.addBindValue(key);
    q.addBindValue(name);
    q.addBindValue(key);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

int AgendaTest::count(const QString& table, const QString& where)
{
    QSqlQuery q(databaseOf(table));
    // A failed query gives -1, which cannot be mistaken for an empty table.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)) || !q.next())
        return -1;
    return q.value(0).toInt();
}

QStringList AgendaTest::listed(TAgenda* window)
{
    DataSet& ds = window->dataSet();
    ds.fetchAll();
    QStringList names;
    for (int r = 0; r < ds.rowCount(); ++r)
        names << ds.value(r, ds.fieldIndex("C0")).toString();
    return names;
}

void AgendaTest::answer(QList<QMessageBox::StandardButton> buttons)
{
    if (buttons.isEmpty())
        return;
    // Each handler answers one box and registers the rest before it clicks, because the click can
    // lead straight to the next box.
    whenModal([this, buttons](QWidget* modal) mutable {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "a message box";
        asked << box->text();
        const QMessageBox::StandardButton next = buttons.takeFirst();
        answer(buttons);
        box->button(next)->click();
    });
}

}  // namespace vandrel::desktop::test
