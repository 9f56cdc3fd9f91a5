/*
 * Lets a test drive Qt windows that block in their own event loop. A handler armed beforehand
 * polls from a timer owned by the application, fires once on the visible modal window and is then
 * dropped; the box-answering functions build on it by arming themselves again for each remaining
 * button. Handlers must therefore be armed before the call that opens the dialog, and those still
 * waiting outlive the test unless they are cancelled. The rest reads what a label really displays,
 * saves pictures and fills a settings file with texts.
 */
#include "widget_testing.h"

#include "settings_file.h"
#include "text_exchange.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

namespace vandrel::desktop::test {

QApplication* ensureWidgetsApp()
{
    // QApplication keeps referring to argc and argv for its whole life, so they are static; locals
    // would dangle after this function returns.
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "setupvandrel-tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    return qobject_cast<QApplication*>(QApplication::instance());
}

bool waitFor(const std::function<bool()>& done)
{
    // Generous: under sanitizers on a loaded machine a program takes seconds
    // to start; a passing wait returns at once.
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more because the last pass of events may have met the condition just as the time
    // ran out. done() thus runs at least twice and must bear repeating.
    return done();
}

namespace {
const char* const kModalHandler = "vandrel_when_modal";
}

void whenModal(std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setObjectName(QLatin1String(kModalHandler));
    // Stopping comes before act, since act may run an event loop of its own and a live timer would
    // then fire the same handler again. Deletion is deferred because this code runs inside the
    // timer's own signal.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(5);
}

int pendingModalHandlers()
{
    int pending = 0;
    // A handler that has fired or been cancelled stays a child until its deferred deletion, so
    // only running timers count as pending.
    for (QTimer* t : QCoreApplication::instance()->findChildren<QTimer*>(QLatin1String(kModalHandler),
                                                                          Qt::FindDirectChildrenOnly))
        pending += t->isActive() ? 1 : 0;
    return pending;
}

void cancelModalHandlers()
{
    for (QTimer* t : QCoreApplication::instance()->findChildren<QTimer*>(QLatin1String(kModalHandler),
                                                                          Qt::FindDirectChildrenOnly)) {
        t->stop();
        t->deleteLater();
    }
}

void closeModals()
{
    // Handlers go first, so that none of them acts on a window that is being closed here.
    cancelModalHandlers();
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

void answerBoxes(QList<QMessageBox::StandardButton> buttons, QStringList* asked)
{
    if (buttons.isEmpty())
        return;
    whenModal([buttons, asked](QWidget* modal) mutable {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Another window in its place is left for the test to see.
        if (!box) {
            qWarning("answerBoxes: a message box was expected");
            return;
        }
        if (asked)
            *asked << box->text();
        // The list is this handler's own copy, shortened by one per box: {Ok, Cancel} clicks Ok
        // and arms a handler holding {Cancel}, which in turn arms nothing. Arming before the click
        // has the next handler ready even for a box opened from within the click.
        const QMessageBox::StandardButton next = buttons.takeFirst();
        answerBoxes(buttons, asked);
        box->button(next)->click();
    });
}

Shown shown(const QLabel* label)
{
    if (!label)
        return {};
    // AutoText leaves the choice to Qt, so "<b>x</b>" counts as literal in a PlainText label but
    // not in an AutoText one. Rich text and Markdown formats are never literal.
    const Qt::TextFormat format = label->textFormat();
    const bool literal =
        format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(label->text()));
    return {label->text(), literal};
}

Shown shown(const QMessageBox* box)
{
    // Qt gives the label holding a message box's main text this object name. A null box or a
    // missing label gives an empty Shown that is not literal.
    return shown(box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr);
}

void PrintTo(const Shown& shown, std::ostream* os)
{
    *os << '"' << shown.text.toStdString() << '"' << (shown.literal ? " as it stands" : " taken for markup");
}

void answerBoxesShown(QList<QMessageBox::StandardButton> buttons, QList<Shown>* seen, const QString& screenshotName)
{
    if (buttons.isEmpty())
        return;
    whenModal([buttons, seen, screenshotName](QWidget* modal) mutable {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            qWarning("answerBoxesShown: a message box was expected");
            return;
        }
        // Read before the click, while the box still shows its text. The list must outlive all the
        // handlers, as they append to it through the pointer.
        seen->append(shown(box));
        if (!screenshotName.isEmpty())
            screenshot(box, screenshotName);
        const QMessageBox::StandardButton next = buttons.takeFirst();
        // The screenshot name is not passed on, so later boxes do not overwrite the first picture.
        answerBoxesShown(buttons, seen);
        if (QAbstractButton* button = box->button(next))
            button->click();
        else
            box->reject();  // not the box expected; the test's expectations tell
    });
}

bool installShippedTexts(const QString& dataFolder, QString* error)
{
    // The language names come with the web texts; until those are shipped
    // they are added here.
    QTemporaryDir texts;
    bool names = false;
    for (const QFileInfo& shipped : QDir(QStringLiteral(VANDREL_TEXTS_DIR)).entryInfoList({"*.tsv"}, QDir::Files)) {
        QFile f(shipped.filePath());
        QFile copy(texts.filePath(shipped.fileName()));
        if (!f.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot copy %1").arg(shipped.filePath());
            return false;
        }
        const QByteArray content = f.readAll();
        // The row of language names is recognised only at the start of a line: at the very
        // beginning of the file or right after a newline. One file having it is enough.
        names = names || content.startsWith("ID0000\t") || content.contains("\nID0000\t");
        copy.write(content);
    }
    if (!names) {
        QFile f(texts.filePath("names.tsv"));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write("ID0000\tRom\xc3\xa2n\xc4\x83\tEnglish\n");
    }
    SettingsFile file(dataFolder + "/MainDatabase.dbe");
    if (!file.open(error))
        return false;
    // The copies were closed at the end of their scopes, so their content is on disk when the
    // folder is read. The temporary folder goes when this function returns.
    return loadInterfaceTexts(file, texts.path(), nullptr, error);
}

void screenshot(QWidget* widget, const QString& name, const QString& program)
{
    const QString folder = QStringLiteral(VANDREL_SCREENSHOTS);
    QDir().mkpath(folder);
    // grab() renders the widget into a pixmap, so it needs no real screen. With the default
    // program, the name "Despre" gives setupvandrel_Despre.png.
    widget->grab().save(QStringLiteral("%1/%2_%3.png").arg(folder, program, name));
}

}  // namespace vandrel::desktop::test
