/*
 * Serves query rows to views and keeps a current record over them. Opening has a fixed order: a
 * model reset begins, fields and rows are stored, then finishOpen fits the rows to the fields,
 * maps columns to fields and ends the reset. Later pages come in through readMore, which fetchMore
 * and fetchAll call once canFetchMore agrees; a set m_read means rows may be left. Record moves
 * that change the row go through moveTo, while the callers keep the bof and eof flags.
 */
#include "DatasetModel.h"

DatasetModel::DatasetModel(QObject* parent)
    : RgTableModel(parent)
{
}

void DatasetModel::setFields(const QStringList& fieldNames)
{
    m_fields.clear();
    m_fieldNumbers.clear();
    for (const QString& f : fieldNames) {
        const QString name = f.toUpper();
        // A name that occurs twice resolves to its first position. m_fields still takes both,
        // because its positions have to match the cells of the rows.
        if (!m_fieldNumbers.contains(name))
            m_fieldNumbers.insert(name, int(m_fields.size()));
        m_fields << name;
    }
}

// Second half of opening: the caller has already begun the reset and stored fields and rows. The
// signals go out after endResetModel, so receivers find columns, rows and flags in place.
void DatasetModel::finishOpen()
{
    // value() and cellText() index a row by field number without checking its length, so short
    // rows are padded with null texts here and long ones cut.
    for (QStringList& r : m_rows)
        r.resize(m_fields.size());
    m_open = true;
    if (m_autoColumns) {
        m_columns.clear();
        for (const QString& f : m_fields) {
            ColumnSpec c;
            c.field = f;
            c.title = f;
            m_columns << c;
        }
        rebuildFieldIndex();
    }
    // Needed with fixed columns too, since a field may sit at another position in the new result.
    rebuildColumnMap();
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    endResetModel();
    if (m_autoColumns)
        emit columnsChanged();
    emit currentRowChanged(m_current);
}

void DatasetModel::setResult(const QStringList& fieldNames, const QVector<QStringList>& rows)
{
    beginResetModel();
    m_read = nullptr;
    setFields(fieldNames);
    m_rows = rows;
    finishOpen();
}

void DatasetModel::setPagedResult(const QStringList& fieldNames, const QVector<QStringList>& firstPage,
                                  PageReader readLater, int pageRows)
{
    pageRows = qMax(1, pageRows);
    beginResetModel();
    setFields(fieldNames);
    m_rows = firstPage;
    m_pageRows = pageRows;
    // With a page size of 50, a first page of 50 rows keeps the reader and one of 49 drops it. As
    // pageRows is at least 1, an empty page drops it as well, so readMore has a last row to
    // compare with.
    m_read = m_rows.size() < pageRows ? PageReader() : std::move(readLater);
    finishOpen();
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_open && m_read && !m_reading;
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        readMore(m_pageRows);
}

void DatasetModel::fetchAll()
{
    if (canFetchMore())
        readMore(-1);
}

void DatasetModel::readMore(int count)
{
    const int held = int(m_rows.size());
    const auto read = [this](int offset, int n) {
        m_reading = true;
        std::optional<QVector<QStringList>> rows = m_read(offset, n);
        m_reading = false;
        // Rows read later get the same length as those of finishOpen, also because the overlapping
        // row is compared as a whole with the one held.
        if (!rows)
            m_read = nullptr;
        else
            for (QStringList& r : *rows)
                r.resize(m_fields.size());
        return rows;
    };
    // With 50 rows held and a count of 50 this reads 51 rows from offset 49. If the first equals
    // held row 49, the other 50 are new; 31 rows back would mean 30 new ones and the end of the
    // result.
    std::optional<QVector<QStringList>> next = read(held - 1, count < 0 ? -1 : count + 1);
    if (!next)
        return;
    QVector<QStringList> page = std::move(*next);
    if (page.isEmpty() || page.first() != m_rows.last()) {
        // rows came or went since the last page: what is held is read again
        std::optional<QVector<QStringList>> whole = read(0, count < 0 ? -1 : held + count);
        if (!whole)
            return;
        const QVector<QStringList> again = std::move(*whole);
        const int kept = qMin(held, int(again.size()));
        // Done in place instead of by a reset: with 50 rows held and 45 read again, rows 45 to 49
        // are removed, then 0 to 44 overwritten.
        if (kept < held) {
            beginRemoveRows(QModelIndex(), kept, held - 1);
            m_rows.resize(kept);
            endRemoveRows();
        }
        for (int r = 0; r < kept; ++r)
            m_rows[r] = again.at(r);
        if (kept > 0)
            emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
        page = again.mid(kept);
        if (count < 0 || int(again.size()) < held + count)
            m_read = nullptr;
        // The current record may have sat on a removed row. It goes to the last row kept, or to -1
        // with both flags set when nothing is left.
        if (kept == 0 && again.isEmpty()) {
            m_bof = m_eof = true;
            moveTo(-1);
        } else if (m_current >= kept) {
            setCurrentRow(kept - 1);
        }
    } else {
        page.removeFirst();
        if (count < 0 || int(page.size()) < count)
            m_read = nullptr;
    }
    // An empty page must not reach beginInsertRows, whose last row would then lie before its
    // first.
    if (page.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(page.size()) - 1);
    m_rows += page;
    endInsertRows();
}

void DatasetModel::close()
{
    beginResetModel();
    m_rows.clear();
    m_read = nullptr;
    m_open = false;
    m_current = -1;
    m_bof = m_eof = true;
    endResetModel();
    emit currentRowChanged(-1);
}

void DatasetModel::setColumns(const QList<ColumnSpec>& columns)
{
    m_autoColumns = columns.isEmpty();
    beginResetModel();
    if (m_autoColumns) {
        m_columns.clear();
        for (const QString& f : m_fields) {
            ColumnSpec c;
            c.field = f;
            c.title = f;
            m_columns << c;
        }
    } else {
        m_columns = columns;
    }
    rebuildFieldIndex();
    rebuildColumnMap();
    endResetModel();
    emit columnsChanged();
}

void DatasetModel::rebuildColumnMap()
{
    m_columnField.resize(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        m_columnField[i] = fieldNumber(m_columns.at(i).field);
}

int DatasetModel::fieldNumber(const QString& name) const
{
    return m_fieldNumbers.value(name.toUpper(), -1);
}

int DatasetModel::sourceField(int column) const
{
    return column >= 0 && column < m_columnField.size() ? m_columnField.at(column) : -1;
}

void DatasetModel::moveTo(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

void DatasetModel::setCurrentRow(int row)
{
    if (m_rows.isEmpty())
        return;
    // Clamped, so setRecNo(0) lands on the first row and a number past the end on the last row
    // read so far.
    row = qBound(0, row, int(m_rows.size()) - 1);
    m_bof = m_eof = false;
    moveTo(row);
}

void DatasetModel::first()
{
    if (m_rows.isEmpty())
        return;
    m_eof = false;
    moveTo(0);
    m_bof = true;
}

void DatasetModel::last()
{
    // Reading the rest can change m_rows, so it comes before the row count is used.
    fetchAll();
    if (m_rows.isEmpty())
        return;
    m_bof = false;
    moveTo(int(m_rows.size()) - 1);
    m_eof = true;
}

void DatasetModel::next()
{
    if (m_rows.isEmpty())
        return;
    // On row 49 of 50 held rows this tries to read another page. The same test then runs again:
    // with new rows the move goes to row 50, without them only eof is set.
    if (m_current >= m_rows.size() - 1)
        fetchMore();
    if (m_current >= m_rows.size() - 1) {
        m_eof = true;
        return;
    }
    m_bof = m_eof = false;
    moveTo(m_current + 1);
}

void DatasetModel::prior()
{
    if (m_rows.isEmpty())
        return;
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    m_bof = m_eof = false;
    moveTo(m_current - 1);
}

QString DatasetModel::value(int row, const QString& name) const
{
    const int f = fieldNumber(name);
    // field() passes m_current, which is -1 without a record, so the range check covers an empty
    // or closed result too.
    if (f < 0 || row < 0 || row >= m_rows.size())
        return QString();
    return m_rows.at(row).at(f);
}

QString DatasetModel::field(const QString& name) const
{
    return value(m_current, name);
}

bool DatasetModel::fieldIsNull(const QString& name) const
{
    return field(name).isNull();
}

QStringList DatasetModel::record(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QStringList();
}

QString DatasetModel::cellText(int row, int column) const
{
    // A column whose spec names no field of the result has -1 here and shows a null text.
    const int f = sourceField(column);
    if (f < 0 || row < 0 || row >= m_rows.size())
        return QString();
    return m_rows.at(row).at(f);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
