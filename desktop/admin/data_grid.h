#pragma once

// The data grid of the desktop windows over a data set: whole-row selection
// that follows the data set's current row both ways, the row colouring of the
// colour styles, sorting by a clicked title; read-only unless made editable.

#include "colour_styles.h"
#include "data_set.h"
#include "data_set_model.h"

#include <QTableView>

namespace vandrel::desktop {

class DataGrid : public QTableView {
    Q_OBJECT
public:
    DataGrid(const QString& name, DataSet& dataSet, const PaletaCulori& palette, QWidget* parent);

    DataSet& dataSet() const { return dataSet_; }
    DataSetModel& dataModel() const { return *model_; }

    // A click on a column title sorts by its field, ascending, then
    // descending on a second click, and so on.
    void sortOnTitleClick();
    void sortByTitle(int column);

    // Cells edited in place, each change posted as it is made.
    void setEditable(bool editable);

private:
    void followCurrentRow(int row);

    DataSet& dataSet_;
    DataSetModel* model_;
};

}  // namespace vandrel::desktop
