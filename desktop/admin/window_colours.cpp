/*
 * Turns a colour set into Qt palettes and style sheets. The window rule colours a form and its
 * descendants, building on the background and text helpers, and the grid rule colours cells and
 * headers. The delegate is separate: it picks each row's background while painting, over what the
 * grid rule set.
 */
#include "window_colours.h"

#include "smooth_button.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace vandrel::desktop {

void setBackground(QWidget* widget, WinColour colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, toQColor(colour));
    widget->setPalette(pal);
    // Without this a child widget would not paint the Window colour just set.
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, WinColour colour)
{
    QPalette pal = widget->palette();
    // Widgets draw text from different roles: labels from WindowText, line edits from Text,
    // buttons from ButtonText. Setting all three lets one helper serve them.
    pal.setColor(QPalette::WindowText, toQColor(colour));
    pal.setColor(QPalette::Text, toQColor(colour));
    pal.setColor(QPalette::ButtonText, toQColor(colour));
    widget->setPalette(pal);
}

void applyCommonRule(QWidget* form, const PaletaCulori& p)
{
    setBackground(form, p.CuloareForm);
    // The search covers nested children too, so labels inside panels are included.
    for (QLabel* label : form->findChildren<QLabel*>())
        setTextColour(label, p.CuloareEticheta);
    for (QCheckBox* box : form->findChildren<QCheckBox*>())
        setTextColour(box, p.CuloareEticheta);
    for (SmoothButton* button : form->findChildren<SmoothButton*>())
        button->setColours(p.CuloareButon, p.CuloareTextButon);
}

void applyGridRule(QAbstractItemView* grid, const PaletaCulori& p)
{
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, toQColor(p.CuloareGrid));
    pal.setColor(QPalette::Text, toQColor(p.CuloareTextGrid));
    grid->setPalette(pal);
    // %3, used for both borders, is the header colour darkened by a factor of 1.25: a brightness
    // of 200 becomes 160.
    const QString header = QStringLiteral(
                               "QHeaderView::section { background-color: %1; color: %2; font-weight: bold; "
                               "border: none; border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 3px; }")
                               .arg(toQColor(p.CuloareGridFix).name(), toQColor(p.CuloareTitluGrid).name(),
                                    toQColor(p.CuloareGridFix).darker(125).name());
    if (auto* table = qobject_cast<QTableView*>(grid)) {
        table->horizontalHeader()->setStyleSheet(header);
        table->verticalHeader()->setStyleSheet(header);
    }
}

void RowColourDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected) {
        // The flag is cleared so that the style does not draw its own highlight in place of the
        // yellow background.
        option->state &= ~QStyle::State_Selected;
        option->backgroundBrush = toQColor(kSelectedCell);
        option->palette.setColor(QPalette::Text, toQColor(kNavy));
    } else {
        // Model rows count from 0 and rowColour from 1, so row 0 is passed as 1, an odd row.
        option->backgroundBrush = toQColor(rowColour(palette_, index.row() + 1));
    }
}

}  // namespace vandrel::desktop
