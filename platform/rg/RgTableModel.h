#pragma once

#include "ColumnSpec.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

// What MemGridModel and DatasetModel share and RgGrid relies on: the column
// list (ColumnSpec), field look-up by name (case-insensitive) and the roles
// built from it: DisplayRole shows ColumnSpec::displayText() of the cell
// (pick-list name, number format, mask; blank for a repeat in a
// BlankRepeats column), EditRole the cell as stored,
// TextAlignmentRole the column's alignment, Foreground/BackgroundRole the
// colours (per cell, per row, per column: the first one set wins).
class RgTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        FieldRole = Qt::UserRole + 1, // headerData: the column's field name
        GroupRole, // headerData: the column's group title
    };

    explicit RgTableModel(QObject* parent = nullptr);

    QList<ColumnSpec> columns() const { return m_columns; }
    const ColumnSpec& column(int index) const { return m_columns.at(index); }
    // Replaces the columns (a model reset).
    virtual void setColumns(const QList<ColumnSpec>& columns);
    // -1 when no column has that field.
    int fieldIndex(const QString& field) const;

    // The cell as stored; "" outside the model.
    virtual QString cellText(int row, int column) const = 0;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The column list changed (setColumns, a column appended).
    void columnsChanged();

protected:
    // Per-cell and per-row colours; none in the base.
    virtual QColor cellForeground(int row, int column) const;
    virtual QColor cellBackground(int row, int column) const;

    void rebuildFieldIndex();
    // A BlankRepeats cell equal to the row above, with every earlier
    // BlankRepeats column of the row equal too: shown blank.
    bool repeatsRowAbove(int row, int column) const;

    QList<ColumnSpec> m_columns;

private:
    QHash<QString, int> m_fieldIndex; // upper-case field -> first column
};
