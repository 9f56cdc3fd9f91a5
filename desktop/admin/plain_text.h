#pragma once

// Names, logins, file and database names, database errors and the interface
// texts themselves are data, never markup. A label or message box left to
// guess takes a text with a tag for rich text: "<b>Ion</b>" shows bold and
// "<img src=x>" shows nothing. Every window shows such texts through these.

#include <QMessageBox>
#include <QString>

class QLabel;

namespace vandrel::desktop {

// The messages break lines with CR (or CR LF); plain text breaks at LF only.
QString plainLines(const QString& text);

// A message box that shows its text as it stands, its line breaks kept.
class PlainMessageBox : public QMessageBox {
public:
    PlainMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                    QWidget* parent);
};

// Shows one over parent; the button pressed.
int showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// The label shows every text it is given, now and later, as it stands.
QLabel* plainLabel(QLabel* label);

// A tool tip that shows text as it stands (tool tips have no format of
// their own to set).
QString plainToolTip(const QString& text);

// A database operation failed: the box over parent gives the program's
// heading, then the error; an error of another program holding the
// database (the web server, mostly) is said in the interface language
// (inUse), with the database's own words under the details.
void showDatabaseError(QWidget* parent, const QString& title, const QString& heading, const QString& error,
                       const QString& inUse);

// A refusal names the field by its caption and says why: "Port HTTP: must
// be a number from 0 to 65535". A caption's own closing colon is dropped.
QString refusalText(const QString& field, const QString& reason);

}  // namespace vandrel::desktop
