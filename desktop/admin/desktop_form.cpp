/*
 * Gives a window its name, F1 help and the by-name setters through which the language pass reaches
 * its controls. DesktopForm works on a separate QWidget pointer, so the same code serves dialogs
 * and the main window; a false return tells the caller that no suitable control has that name.
 * Registered data sets take part in the name lookup after the widgets.
 */
#include "desktop_form.h"

#include "data_set.h"
#include "plain_text.h"
#include "desktop_state.h"
#include "smooth_button.h"
#include "window_colours.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QShortcut>

namespace vandrel::desktop {

// Keep program_.state() out of this constructor: the main window passes itself as the program, and
// its state member is built after this base.
DesktopForm::DesktopForm(DesktopProgram& program, QWidget* widget, const QString& name, int helpContext)
    : program_(program), widget_(widget), name_(name), helpContext_(helpContext)
{
    widget_->setObjectName(name);
    auto* help = new QShortcut(QKeySequence::HelpContents, widget_);
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, widget_, [this] { FormHelp(); });
}

void DesktopForm::Culoriform() { applyCommonRule(widget_, state().Culori); }

bool DesktopForm::setControlText(const QString& control, const QString& text)
{
    // A null child fails the casts below and falls through to the data sets.
    QObject* child = widget_->findChild<QObject*>(control);
    if (auto* action = qobject_cast<QAction*>(child)) {
        action->setText(text);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(child)) {
        button->setText(text);
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(child)) {
        plainLabel(label)->setText(text);
        return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(child)) {
        menu->setTitle(text);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(child)) {
        group->setTitle(text);
        return true;
    }
    for (auto it = dataSets_.cbegin(); it != dataSets_.cend(); ++it) {
        if (!control.startsWith(it.key()))
            continue;
        // With "TBUsers" registered, "TBUsersC0" leaves the field "C0". The field check lets the
        // search go on when one data set's name is the beginning of another's.
        const QString field = control.mid(it.key().size());
        if (it.value()->fieldIndex(field) >= 0) {
            it.value()->setDisplayLabel(field, text);
            return true;
        }
    }
    return false;
}

bool DesktopForm::setListItems(const QString& control, const QStringList& items)
{
    auto* combo = widget_->findChild<QComboBox*>(control);
    if (!combo)
        return false;
    const int selected = combo->currentIndex();
    combo->clear();
    combo->addItems(items);
    // addItems selects the first item of an emptied box, so the index is set explicitly: old index
    // 2 stays 2 with three new items, becomes -1 with two, and -1 stays -1.
    combo->setCurrentIndex(selected < combo->count() ? selected : -1);
    return true;
}

bool DesktopForm::setReadingOrder(const QString& control, bool rightToLeft)
{
    auto* target = widget_->findChild<QWidget*>(control);
    if (!target)
        return false;
    target->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    return true;
}

void DesktopForm::FormHelp() { program_.openHelp(helpContext()); }

// Stores a bare pointer, so the data set must outlive its use here; registering a name again
// replaces the earlier one.
void DesktopForm::registerDataSet(const QString& name, DataSet& dataSet) { dataSets_.insert(name, &dataSet); }

SmoothButton* DesktopForm::smoothButton(const QString& name, const QString& caption, QWidget* parent)
{
    return new SmoothButton(name, caption, state().Culori, parent);
}

DesktopDialog::DesktopDialog(DesktopProgram& program, const QString& name, const QString& caption, int helpContext,
                             QWidget* parent)
    : QDialog(parent), DesktopForm(program, this, name, helpContext)
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

}  // namespace vandrel::desktop

namespace vandrel::desktop {

void DesktopDialog::layOutWithButtons(QLayout* body, std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    // Installs the dialog's layout, so call this once per dialog; the body and the buttons become
    // owned by the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addLayout(body, 1);
    layout->addLayout(row);
}

}  // namespace vandrel::desktop
