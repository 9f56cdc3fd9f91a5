/*
 * Keeps the grid's current row and the data set's equal. A move in the grid is passed to the data
 * set, whose change signal leads to followCurrentRow; the row comparison on either side ends the
 * round trip. A title click goes through sortByTitle to the data set's sort and then its refresh.
 */
#include "data_grid.h"

#include "window_colours.h"

#include <QHeaderView>

namespace vandrel::desktop {

DataGrid::DataGrid(const QString& name, DataSet& dataSet, const PaletaCulori& palette, QWidget* parent)
    : QTableView(parent), dataSet_(dataSet), model_(new DataSetModel(dataSet, this))
{
    setObjectName(name);
    // setModel gives the view a new selection model, so the connection to selectionModel() below
    // has to come after it.
    setModel(model_);
    setItemDelegate(new RowColourDelegate(palette, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() != dataSet_.currentRow())
                    dataSet_.setCurrentRow(current.row());
            });
    connect(&dataSet_, &DataSet::currentRowChanged, this, &DataGrid::followCurrentRow);
    // A reset clears the view's current index, so the data set's row is selected again afterwards.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { followCurrentRow(dataSet_.currentRow()); });
}

void DataGrid::followCurrentRow(int row)
{
    if (row < 0 || model_->columnCount() == 0) {
        selectionModel()->clearSelection();
        return;
    }
    // Keeps the column the user was in; with no current cell column() is -1, which becomes 0.
    const QModelIndex index = model_->index(row, std::max(0, currentIndex().column()));
    if (currentIndex().row() != row)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Call once: a second call adds a second connection, and one click would then toggle the sort
// twice.
void DataGrid::sortOnTitleClick()
{
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::sortByTitle);
}

void DataGrid::sortByTitle(int column)
{
    const int f = model_->fieldOfColumn(column);
    if (f < 0)
        return;
    dataSet_.toggleSort(dataSet_.field(f).name);
    dataSet_.refresh();
}

void DataGrid::setEditable(bool editable)
{
    model_->setEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

}  // namespace vandrel::desktop
