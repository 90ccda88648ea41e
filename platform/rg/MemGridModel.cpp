/*
 * Holds an editable grid in memory as a list of rows, each with its cell texts, a state, a dirty
 * flag with the texts from before the first edit, and colours. Edits through setData record the
 * original texts, which revertRow restores; setCell and setRowCells write without touching them.
 * Each row keeps one cell per column, and lookups index cells on that basis, so code that changes
 * the columns must resize the rows too. Between beginUpdate and endUpdate one model reset stands
 * in for the single row and cell notifications.
 */
#include "MemGridModel.h"

#include <algorithm>
#include <numeric>

MemGridModel::MemGridModel(QObject* parent)
    : RgTableModel(parent)
{
}

MemGridModel::MemGridModel(const QList<ColumnSpec>& columns, QObject* parent)
    : RgTableModel(parent)
{
    m_columns = columns;
    rebuildFieldIndex();
}

void MemGridModel::setColumns(const QList<ColumnSpec>& columns)
{
    // Inside an update the outer reset is already open, so a method sends its own model
    // notifications only outside one. The same test guards the other changes below.
    if (!isUpdating())
        beginResetModel();
    m_columns = columns;
    rebuildFieldIndex();
    const qsizetype n = m_columns.size();
    // Cells stay at their position and do not follow their field to a new column. The saved texts
    // get the same length, so that a later revert still fits the columns.
    for (Row& r : m_rows) {
        r.cells.resize(n);
        if (!r.original.isEmpty())
            r.original.resize(n);
    }
    if (!isUpdating())
        endResetModel();
    emit columnsChanged();
}

int MemGridModel::appendColumn(const ColumnSpec& column)
{
    const int c = int(m_columns.size());
    if (!isUpdating())
        beginInsertColumns(QModelIndex(), c, c);
    m_columns.append(column);
    rebuildFieldIndex();
    for (Row& r : m_rows) {
        r.cells.append(QString());
        if (!r.original.isEmpty())
            r.original.append(QString());
    }
    if (!isUpdating())
        endInsertColumns();
    emit columnsChanged();
    return c;
}

// Gives the new row one null text per column, the length that findRow, setData and sort rely on
// when they index cells unchecked.
MemGridModel::Row MemGridModel::makeRow(int state) const
{
    Row r;
    r.cells.resize(m_columns.size());
    r.state = state;
    return r;
}

int MemGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

Qt::ItemFlags MemGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const ColumnSpec& colSpec = m_columns.at(index.column());
    if (!colSpec.readOnly() && !colSpec.hidden())
        f |= Qt::ItemIsEditable;
    return f;
}

QString MemGridModel::cellText(int row, int column) const
{
    // An unknown field arrives from cell() as a negative column and ends here with a null text.
    if (!validRow(row) || column < 0 || column >= m_rows.at(row).cells.size())
        return QString();
    return m_rows.at(row).cells.at(column);
}

QString MemGridModel::cell(int row, const QString& field) const
{
    return cellText(row, fieldIndex(field));
}

void MemGridModel::cellChanged(int row, int column)
{
    if (isUpdating())
        return;
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

// Writes from code: the row does not become dirty and no original is saved. If the row is already
// dirty, revertRow undoes this write too, because it restores the whole saved row.
void MemGridModel::setCell(int row, int column, const QString& text)
{
    if (!validRow(row) || column < 0 || column >= m_columns.size())
        return;
    QString& c = m_rows[row].cells[column];
    // QString treats null and empty as equal, so isNull is compared as well; otherwise a change
    // from NULL to an empty text would be lost.
    if (c == text && c.isNull() == text.isNull())
        return;
    c = text;
    cellChanged(row, column);
}

void MemGridModel::setCell(int row, const QString& field, const QString& text)
{
    setCell(row, fieldIndex(field), text);
}

QStringList MemGridModel::rowCells(int row) const
{
    return validRow(row) ? m_rows.at(row).cells : QStringList();
}

void MemGridModel::setRowCells(int row, const QStringList& cells)
{
    if (!validRow(row))
        return;
    QStringList c = cells;
    // A short list is padded with null texts and a long one cut, to keep one cell per column.
    c.resize(m_columns.size());
    m_rows[row].cells = c;
    if (!isUpdating() && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1), {Qt::DisplayRole, Qt::EditRole});
}

// Null and empty texts both count as empty, a cell of blanks does not. A row that does not exist
// is reported as empty.
bool MemGridModel::isRowEmpty(int row) const
{
    if (!validRow(row))
        return true;
    for (const QString& c : m_rows.at(row).cells) {
        if (!c.isEmpty())
            return false;
    }
    return true;
}

// Exact, case-sensitive match. To go on after a hit in row 4, call again with from 5; a negative
// from starts at row 0.
int MemGridModel::findRow(const QString& field, const QString& value, int from) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        return -1;
    for (int r = qMax(0, from); r < m_rows.size(); ++r) {
        if (m_rows.at(r).cells.at(c) == value)
            return r;
    }
    return -1;
}

bool MemGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole && role != Qt::DisplayRole)
        return false;
    if (!index.isValid() || index.model() != this)
        return false;
    Row& r = m_rows[index.row()];
    const QString text = value.toString();
    // Writing the same text leaves the row clean but still returns true, as the edit itself
    // succeeded. A null cell given an empty text counts as unchanged here, unlike in setCell.
    if (r.cells.at(index.column()) == text)
        return true;
    // The copy is taken before the first change only. After edits A to B and B to C the original
    // still holds A, so a revert goes back to the start and not to the last edit.
    if (!r.dirty) {
        r.original = r.cells;
        r.dirty = true;
    }
    r.cells[index.column()] = text;
    cellChanged(index.row(), index.column());
    return true;
}

int MemGridModel::appendRow(int state)
{
    const int row = int(m_rows.size());
    insertRow(row, state);
    return row;
}

int MemGridModel::appendRow(const QStringList& cells, int state)
{
    const int row = int(m_rows.size());
    // The row is filled before it is inserted, so views see its texts as soon as they hear of it.
    // Surplus texts are dropped and missing ones stay null.
    Row r = makeRow(state);
    for (qsizetype i = 0; i < cells.size() && i < r.cells.size(); ++i)
        r.cells[i] = cells.at(i);
    if (!isUpdating())
        beginInsertRows(QModelIndex(), row, row);
    m_rows.append(r);
    if (!isUpdating())
        endInsertRows();
    return row;
}

void MemGridModel::insertRow(int row, int state)
{
    // A position out of range is clamped to the nearest end, whereas insertRows refuses it and
    // returns false.
    row = qBound(0, row, int(m_rows.size()));
    if (!isUpdating())
        beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, makeRow(state));
    if (!isUpdating())
        endInsertRows();
}

bool MemGridModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > m_rows.size() || count <= 0)
        return false;
    if (!isUpdating())
        beginInsertRows(QModelIndex(), row, row + count - 1);
    // Inserting repeatedly at the same position is fine because the new rows are all alike.
    for (int i = 0; i < count; ++i)
        m_rows.insert(row, makeRow(RowInserting));
    if (!isUpdating())
        endInsertRows();
    return true;
}

bool MemGridModel::removeRow(int row)
{
    return removeRows(row, 1);
}

bool MemGridModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    if (!isUpdating())
        beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_rows.remove(row, count);
    if (!isUpdating())
        endRemoveRows();
    return true;
}

void MemGridModel::clear()
{
    // Without rows there is nothing to announce, so views are spared a reset. The columns stay in
    // any case.
    if (m_rows.isEmpty())
        return;
    if (!isUpdating())
        beginResetModel();
    m_rows.clear();
    if (!isUpdating())
        endResetModel();
}

int MemGridModel::rowState(int row) const
{
    return validRow(row) ? m_rows.at(row).state : -1;
}

// Sends no dataChanged, so a view that shows the state in some way has to be refreshed by the
// caller.
void MemGridModel::setRowState(int row, int state)
{
    if (validRow(row))
        m_rows[row].state = state;
}

void MemGridModel::resetRowStates(int state)
{
    for (Row& r : m_rows)
        r.state = state;
}

bool MemGridModel::isRowDirty(int row) const
{
    return validRow(row) && m_rows.at(row).dirty;
}

void MemGridModel::setRowDirty(int row, bool dirty)
{
    if (!validRow(row))
        return;
    Row& r = m_rows[row];
    // Marking a row that is already dirty keeps the older copy. Marking it clean drops the copy,
    // which makes the present texts the new starting point for edits.
    if (dirty && !r.dirty)
        r.original = r.cells;
    if (!dirty)
        r.original.clear();
    r.dirty = dirty;
}

// Restores the texts and clears the dirty flag; the row's state and colours stay as they are.
void MemGridModel::revertRow(int row)
{
    if (!validRow(row) || !m_rows.at(row).dirty)
        return;
    Row& r = m_rows[row];
    r.cells = r.original;
    r.cells.resize(m_columns.size());
    r.original.clear();
    r.dirty = false;
    if (!isUpdating() && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1), {Qt::DisplayRole, Qt::EditRole});
}

void MemGridModel::setRowColors(int row, const QColor& foreground, const QColor& background)
{
    if (!validRow(row))
        return;
    m_rows[row].fg = foreground;
    m_rows[row].bg = background;
    if (!isUpdating() && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

void MemGridModel::setCellColors(int row, int column, const QColor& foreground, const QColor& background)
{
    if (!validRow(row) || column < 0 || column >= m_columns.size())
        return;
    // Two invalid colours remove the entry, so the cell shows the row's colours again. If just one
    // is invalid the entry is kept, and that one alone falls back to the row.
    if (!foreground.isValid() && !background.isValid())
        m_rows[row].cellColors.remove(column);
    else
        m_rows[row].cellColors.insert(column, {foreground, background});
    if (!isUpdating()) {
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i, {Qt::ForegroundRole, Qt::BackgroundRole});
    }
}

void MemGridModel::clearColors()
{
    for (Row& r : m_rows) {
        r.fg = QColor();
        r.bg = QColor();
        r.cellColors.clear();
    }
    if (!isUpdating() && !m_rows.isEmpty() && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

// The cell's own colour comes before the row's, and the result is invalid when neither is set. The
// row is not checked and must exist.
QColor MemGridModel::cellForeground(int row, int column) const
{
    const Row& r = m_rows.at(row);
    const auto it = r.cellColors.constFind(column);
    if (it != r.cellColors.constEnd() && it->fg.isValid())
        return it->fg;
    return r.fg;
}

QColor MemGridModel::cellBackground(int row, int column) const
{
    const Row& r = m_rows.at(row);
    const auto it = r.cellColors.constFind(column);
    if (it != r.cellColors.constEnd() && it->bg.isValid())
        return it->bg;
    return r.bg;
}

void MemGridModel::beginUpdate()
{
    // Calls may be nested: the counter goes 1, 2, 1, 0, and only the outermost pair begins and
    // ends the reset.
    if (m_updating++ == 0)
        beginResetModel();
}

void MemGridModel::endUpdate()
{
    // An endUpdate without a matching beginUpdate is ignored, so the counter cannot fall below
    // zero.
    if (m_updating <= 0)
        return;
    if (--m_updating == 0)
        endResetModel();
}

namespace {

bool toNumber(const QString& text, double* v)
{
    QString t = text.trimmed();
    // Commas are taken as thousands separators: "1,234.50" becomes 1234.5, while "12 kg" is not a
    // number.
    t.remove(QLatin1Char(','));
    bool ok = false;
    *v = t.toDouble(&ok);
    return ok;
}

} // namespace

// Sorts a list of row numbers first and moves the rows afterwards, as the comparison reads m_rows
// all the while. Equal rows keep their order in both directions.
void MemGridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size() || m_rows.size() < 2)
        return;

    // One kind of comparison per column, so the ordering stays strict.
    bool numeric = true;
    bool anyValue = false;
    QVector<double> numbers(m_rows.size());
    // One text that is not a number makes the whole column compare as text: 9 and 10 sort as 9,
    // 10, but with an "x" among them as 10, 9, x. Blank cells do not decide the matter.
    for (int r = 0; r < m_rows.size() && numeric; ++r) {
        const QString& c = m_rows.at(r).cells.at(column);
        if (c.trimmed().isEmpty())
            continue;
        anyValue = true;
        numeric = toNumber(c, &numbers[r]);
    }
    numeric = numeric && anyValue;

    QVector<int> order_(m_rows.size());
    std::iota(order_.begin(), order_.end(), 0);
    auto less = [&](int a, int b) {
        const QString& ca = m_rows.at(a).cells.at(column);
        const QString& cb = m_rows.at(b).cells.at(column);
        const bool ea = ca.trimmed().isEmpty();
        const bool eb = cb.trimmed().isEmpty();
        // Blank cells come before all others and are equal to each other, so they stand first in
        // ascending order and last in descending order.
        if (ea || eb)
            return ea && !eb;
        if (numeric)
            return numbers.at(a) < numbers.at(b);
        return QString::compare(ca, cb) < 0;
    };
    // Descending order swaps the arguments instead of reversing the result, which would also turn
    // round the order of equal rows.
    if (order == Qt::AscendingOrder)
        std::stable_sort(order_.begin(), order_.end(), less);
    else
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return less(b, a); });

    const bool signal = !isUpdating();
    if (signal)
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    QVector<int> newPos(m_rows.size());
    QVector<Row> sorted;
    sorted.reserve(m_rows.size());
    // order_ gives the old row for each new place and newPos the reverse. For 30, 10, 20 in
    // ascending order, order_ is 1, 2, 0 and newPos is 2, 0, 1.
    for (int i = 0; i < order_.size(); ++i) {
        newPos[order_.at(i)] = i;
        sorted.append(std::move(m_rows[order_.at(i)]));
    }
    m_rows = std::move(sorted);

    if (signal) {
        // Read only after layoutAboutToBeChanged, since views may create persistent indexes in
        // answer to it. They still carry old row numbers, and newPos moves them along with their
        // rows, so selection and current cell stay on the same data.
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& i : from)
            to.append(index(newPos.at(i.row()), i.column()));
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
}
