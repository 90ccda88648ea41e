#pragma once

#include "RgTableModel.h"

#include <QStringList>
#include <QVector>

// The in-memory grid: rows of text cells, one per column, addressed by
// column number or by field name (case-insensitive).
//
// Row states (what the editable-grid bases send as the edit status):
//   0 RowInserting  a row being inserted: appended by the grid (Down on the
//                   last row, RgGrid::appendRow) or by appendRow(); not
//                   posted yet. Posting it makes it 2.
//   1 RowLoaded     a row that came from the database, changed or not (the
//                   bases give loaded rows this state).
//   2 RowNew        a new row that has been posted.
//   3 RowDeleted    only in a change grid: a row to delete.
// The state is the bases' to set; the model changes it only when RgGrid
// posts a row in state 0. Separately from the state a row is "dirty" while
// it has edits from the grid's editors that are not posted yet (setData);
// setCell() is a programmatic fill and leaves it alone. Esc (revertRow)
// restores a dirty row to what it held before its first edit.
//
// Hidden bookkeeping columns ("RowID", "TEMP") are ordinary columns with
// ColumnSpec::hiddenColumn(): appendColumn() adds one to a filled model.
//
// beginUpdate()/endUpdate() nest; in between nothing is signalled and the
// views see one reset at the end (a fill of thousands of rows, like a
// grid's BeginUpdate/EndUpdate).
class MemGridModel : public RgTableModel
{
    Q_OBJECT

public:
    enum RowState {
        RowInserting = 0,
        RowLoaded = 1,
        RowNew = 2,
        RowDeleted = 3,
    };

    explicit MemGridModel(QObject* parent = nullptr);
    explicit MemGridModel(const QList<ColumnSpec>& columns, QObject* parent = nullptr);

    // Rows are kept: each gets its cells cut or padded to the new columns.
    void setColumns(const QList<ColumnSpec>& columns) override;
    // Adds a column at the end (empty in every row); returns its number.
    int appendColumn(const ColumnSpec& column);

    // Row operations; they return the new row's number.
    int appendRow(int state = RowInserting);
    int appendRow(const QStringList& cells, int state = RowInserting);
    void insertRow(int row, int state = RowInserting);
    bool removeRow(int row);
    void clear(); // all rows; the columns stay

    QString cellText(int row, int column) const override;
    QString cell(int row, int column) const { return cellText(row, column); }
    QString cell(int row, const QString& field) const;
    void setCell(int row, int column, const QString& text);
    void setCell(int row, const QString& field, const QString& text);
    QStringList rowCells(int row) const;
    void setRowCells(int row, const QStringList& cells);
    // True when every cell of the row is empty (hidden ones too).
    bool isRowEmpty(int row) const;
    // First row from `from` whose field holds value, else -1.
    int findRow(const QString& field, const QString& value, int from = 0) const;

    int rowState(int row) const;
    void setRowState(int row, int state);
    // Every row gets state (after a save the rows count as loaded).
    void resetRowStates(int state = RowLoaded);

    bool isRowDirty(int row) const;
    // Clearing drops the saved copy; setting one on a clean row saves it.
    void setRowDirty(int row, bool dirty);
    void revertRow(int row);

    // Invalid colours clear.
    void setRowColors(int row, const QColor& foreground, const QColor& background);
    void setCellColors(int row, int column, const QColor& foreground, const QColor& background);
    void clearColors();

    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updating > 0; }

    // Stable; rows carry their state, dirty mark, colours and hidden cells
    // ("RowID") along. A column whose cells are all numbers (separators
    // allowed) sorts by value, others by text; empty cells first. Pick-list
    // columns sort by code.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

protected:
    QColor cellForeground(int row, int column) const override;
    QColor cellBackground(int row, int column) const override;

private:
    struct CellColors
    {
        QColor fg;
        QColor bg;
    };
    struct Row
    {
        QStringList cells;
        int state = RowInserting;
        bool dirty = false;
        QStringList original; // the cells before the first unposted edit
        QColor fg;
        QColor bg;
        QHash<int, CellColors> cellColors;
    };

    Row makeRow(int state) const;
    bool validRow(int row) const { return row >= 0 && row < m_rows.size(); }
    void cellChanged(int row, int column);

    QVector<Row> m_rows;
    int m_updating = 0;
};
