#pragma once

// The table model of a data set for the desktop grids: one column per visible
// field, titled by its display label, read-only unless made editable. The
// current row is the data set's; a view follows it through currentRowChanged.
// The model has a row for every row the data set lists, so the scroll bar
// spans them all; a row is read (with its block) when the view first shows
// it, wherever that is.

#include "data_set.h"

#include <QAbstractTableModel>

namespace vandrel::desktop {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSet& dataSet, QObject* parent = nullptr);

    DataSet& dataSet() const { return dataSet_; }

    // The field shown in a column, and the column of a field (-1 when hidden).
    int fieldOfColumn(int column) const;
    int columnOfField(const QString& name) const;

    // Alignment of the column titles (right-justified for right-to-left).
    void setTitleAlignment(Qt::Alignment alignment);
    Qt::Alignment titleAlignment() const { return titleAlignment_; }

    // An editable model posts each changed cell at once, in its own
    // transaction; a change the database refuses is cancelled.
    void setEditable(bool editable) { editable_ = editable; }
    bool editable() const { return editable_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void rebuildColumns();

    DataSet& dataSet_;
    QVector<int> columns_;  // field index of each column
    Qt::Alignment titleAlignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool editable_ = false;
    // Set while data() reads a block: the view is painting those rows.
    mutable bool reading_ = false;
};

}  // namespace vandrel::desktop
