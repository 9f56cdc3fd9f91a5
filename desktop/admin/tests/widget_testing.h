#pragma once

// What the desktop windows' tests share: the application on the offscreen
// platform, waiting on the event loop, answering modal windows, screenshots.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <ostream>

namespace vandrel::desktop::test {

// A QApplication on the offscreen platform in the program's style.
QApplication* ensureWidgetsApp();

// Runs the event loop until done() holds or ten seconds pass.
bool waitFor(const std::function<bool()>& done);

// Acts on the next modal dialog as soon as it shows (inside its exec).
void whenModal(std::function<void(QWidget*)> act);
// How many of those still wait for their dialog; dropping them.
int pendingModalHandlers();
void cancelModalHandlers();
// A test's end: drops the waiting handlers and closes what is still modal.
void closeModals();

// Answers the next message boxes in turn with buttons, keeping their texts
// in asked when given.
void answerBoxes(QList<QMessageBox::StandardButton> buttons, QStringList* asked = nullptr);

// What a label or a message box shows, and whether it shows the text as it
// stands: one that Qt takes for markup ("<b>", "<img>", "&amp;") is not.
struct Shown {
    QString text;
    bool literal = false;
    bool operator==(const Shown&) const = default;
};
// How a failed expectation prints one.
void PrintTo(const Shown& shown, std::ostream* os);
Shown shown(const QLabel* label);
Shown shown(const QMessageBox* box);
// Answers the next message boxes in turn, keeping what each showed and
// saving the first one's screenshot under the name given.
void answerBoxesShown(QList<QMessageBox::StandardButton> buttons, QList<Shown>* seen,
                      const QString& screenshotName = QString());

// The interface texts a new installation starts with, in the settings file
// of dataFolder (made when missing).
bool installShippedTexts(const QString& dataFolder, QString* error);

// Writes <build>/screenshots/<program>_<name>.png.
void screenshot(QWidget* widget, const QString& name, const QString& program = QStringLiteral("setupvandrel"));

}  // namespace vandrel::desktop::test
