/*
 * Feeds a DataSet to Qt item views by turning its signals into model notifications. The before and
 * after signals of the data set become the begin and end calls that Qt requires around a
 * structural change. columns_ maps each view column to a field index and is the basis of both
 * headers and cells. Cells are read lazily through data(), and setData() sends an edit back as one
 * posted change.
 */
#include "data_set_model.h"

namespace vandrel::desktop {

DataSetModel::DataSetModel(DataSet& dataSet, QObject* parent) : QAbstractTableModel(parent), dataSet_(dataSet)
{
    rebuildColumns();
    connect(&dataSet_, &DataSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(&dataSet_, &DataSet::reset, this, [this] { endResetModel(); });
    connect(&dataSet_, &DataSet::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(&dataSet_, &DataSet::rowInserted, this, [this](int) { endInsertRows(); });
    // Rows read at another caller's request are announced so the views repaint them. When data()
    // itself caused the read, the signal is muted, because its caller receives the value directly.
    connect(&dataSet_, &DataSet::rowsRead, this, [this](int first, int last) {
        if (!reading_ && !columns_.isEmpty())
            emit dataChanged(index(first, 0), index(last, int(columns_.size()) - 1));
    });
    connect(&dataSet_, &DataSet::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(&dataSet_, &DataSet::rowRemoved, this, [this](int) { endRemoveRows(); });
    connect(&dataSet_, &DataSet::rowChanged, this, [this](int row) {
        if (!columns_.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
    });
    // A different set of visible fields changes the column count or meaning, which needs a full
    // reset. With field 1 of three hidden, columns_ is {0, 2}; showing it gives {0, 1, 2} and
    // resets. If the set is equal, just the titles are refreshed.
    connect(&dataSet_, &DataSet::fieldsChanged, this, [this] {
        QVector<int> before = columns_;
        QVector<int> now;
        for (int f = 0; f < dataSet_.fieldCount(); ++f)
            if (dataSet_.field(f).visible)
                now.push_back(f);
        if (now != before) {
            beginResetModel();
            columns_ = now;
            endResetModel();
        } else if (!columns_.isEmpty()) {
            emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
        }
    });
}

void DataSetModel::rebuildColumns()
{
    columns_.clear();
    for (int f = 0; f < dataSet_.fieldCount(); ++f)
        if (dataSet_.field(f).visible)
            columns_.push_back(f);
}

int DataSetModel::fieldOfColumn(int column) const
{
    return column >= 0 && column < columns_.size() ? columns_[column] : -1;
}

int DataSetModel::columnOfField(const QString& name) const { return int(columns_.indexOf(dataSet_.fieldIndex(name))); }

void DataSetModel::setTitleAlignment(Qt::Alignment alignment)
{
    titleAlignment_ = alignment;
    if (!columns_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
}

// A valid parent is a cell, and the cells of a table have no children.
int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : dataSet_.rowCount(); }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    if (!dataSet_.isRead(index.row())) {
        // The flag must surround the read, since rowsRead can arrive while ensureRead is still
        // running.
        reading_ = true;
        dataSet_.ensureRead(index.row());
        reading_ = false;
    }
    const QVariant v = dataSet_.value(index.row(), fieldOfColumn(index.column()));
    return role == Qt::DisplayRole ? QVariant(v.toString()) : v;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The empty display value replaces the row numbers that the base class would show.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant() : QAbstractTableModel::headerData(section, orientation, role);
    const int f = fieldOfColumn(section);
    if (f < 0)
        return QVariant();
    if (role == Qt::DisplayRole)
        return dataSet_.field(f).displayLabel;
    if (role == Qt::TextAlignmentRole)
        return int(titleAlignment_);
    return QVariant();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int f = fieldOfColumn(index.column());
    // edit() works on the current row, so the edited row has to become current first.
    if (!editable_ || role != Qt::EditRole || f < 0 || !dataSet_.setCurrentRow(index.row()))
        return false;
    // An unchanged value counts as success without starting an edit.
    if (dataSet_.value(index.row(), f) == value)
        return true;
    // The steps stop at the first failure, and cancel() then drops the pending edit.
    if (dataSet_.edit() && dataSet_.setFieldValue(dataSet_.field(f).name, value) && dataSet_.post())
        return true;
    dataSet_.cancel();
    return false;
}

}  // namespace vandrel::desktop
