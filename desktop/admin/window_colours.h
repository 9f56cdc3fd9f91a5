#pragma once

// Painting the desktop windows from the colour set: the common rule (window
// background, labels and check boxes, smooth buttons), the grid rule and the
// grids' row colouring.

#include "colour_styles.h"

#include <QColor>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QTableView;
class QWidget;

namespace vandrel::desktop {

inline QColor toQColor(WinColour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

void setBackground(QWidget* widget, WinColour colour);
void setTextColour(QWidget* widget, WinColour colour);

// The window background, the font colour of every label and check box, and
// the colours of every smooth button of `form`.
void applyCommonRule(QWidget* form, const PaletaCulori& p);

// A data grid: colour, title font, cell font and fixed cells.
void applyGridRule(QAbstractItemView* grid, const PaletaCulori& p);

// Rows in two alternating colours (the first record odd), a selected cell
// light yellow with navy text in every style. Reads the colour set when it
// paints, so a style change shows at the next repaint.
class RowColourDelegate : public QStyledItemDelegate {
public:
    RowColourDelegate(const PaletaCulori& palette, QObject* parent) : QStyledItemDelegate(parent), palette_(palette) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const PaletaCulori& palette_;
};

}  // namespace vandrel::desktop
