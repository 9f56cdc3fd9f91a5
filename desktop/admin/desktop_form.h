#pragma once

// Every desktop window is a DesktopForm: it has its design name, a help
// context, its Culoriform, and takes its texts by control name from the
// language pass. A window with a data set registers it, so that the pass can
// set its fields' display labels (data set name + field, "TBUsersC0").

#include "desktop_program.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <initializer_list>

class QLayout;

namespace vandrel::desktop {

class DataSet;
class SmoothButton;

class DesktopForm {
public:
    DesktopForm(DesktopProgram& program, QWidget* widget, const QString& name, int helpContext);
    virtual ~DesktopForm() = default;
    DesktopForm(const DesktopForm&) = delete;
    DesktopForm& operator=(const DesktopForm&) = delete;

    QString formName() const { return name_; }
    QWidget* widget() const { return widget_; }
    DesktopProgram& program() const { return program_; }
    DesktopState& state() const { return program_.state(); }
    virtual int helpContext() const { return helpContext_; }

    // Repaints the window from the colour set; the common rule by default.
    virtual void Culoriform();

    // The text of a named control: an action, a button or check box, a label,
    // a menu, a group or a registered data set's field. False when the window
    // has no such control.
    virtual bool setControlText(const QString& control, const QString& text);
    // The items of a list box; its selected index is kept.
    virtual bool setListItems(const QString& control, const QStringList& items);
    // Right-to-left or left-to-right reading of a control.
    virtual bool setReadingOrder(const QString& control, bool rightToLeft);

    // F1: the help page of the window's context.
    virtual void FormHelp();

protected:
    void registerDataSet(const QString& name, DataSet& dataSet);
    SmoothButton* smoothButton(const QString& name, const QString& caption, QWidget* parent);

private:
    DesktopProgram& program_;
    QWidget* widget_;
    QString name_;
    int helpContext_;
    QHash<QString, DataSet*> dataSets_;
};

// The secondary windows: dialogs shown modally from the main window.
class DesktopDialog : public QDialog, public DesktopForm {
    Q_OBJECT
public:
    DesktopDialog(DesktopProgram& program, const QString& name, const QString& caption, int helpContext,
                  QWidget* parent);

protected:
    // The dialog's layout: the body over a row of buttons on the right.
    void layOutWithButtons(QLayout* body, std::initializer_list<QWidget*> buttons);
};

}  // namespace vandrel::desktop
