/*
 * Answers a Qt view's questions from the column list and the subclass's cellText(), asking the
 * colour hooks before the column's own colours. setColumns() swaps the list and rebuilds the field
 * hash inside one model reset, then emits columnsChanged; code that alters m_columns by other
 * means has to call rebuildFieldIndex() itself, or fieldIndex() answers from the old list.
 */
#include "RgTableModel.h"

#include <QBrush>

RgTableModel::RgTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RgTableModel::setColumns(const QList<ColumnSpec>& columns)
{
    beginResetModel();
    m_columns = columns;
    rebuildFieldIndex();
    endResetModel();
    emit columnsChanged();
}

void RgTableModel::rebuildFieldIndex()
{
    m_fieldIndex.clear();
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString key = m_columns.at(i).field.toUpper();
        // The first of several columns with the same field wins; a later duplicate can't be found
        // by name.
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, i);
    }
}

int RgTableModel::fieldIndex(const QString& field) const
{
    return m_fieldIndex.value(field.toUpper(), -1);
}

int RgTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QColor RgTableModel::cellForeground(int, int) const
{
    // An invalid colour means none is set here, and data() goes on to the column's colour.
    return QColor();
}

QColor RgTableModel::cellBackground(int, int) const
{
    return QColor();
}

QVariant RgTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const int row = index.row();
    const int col = index.column();
    const ColumnSpec& colSpec = m_columns.at(col);
    switch (role) {
    case Qt::DisplayRole: return repeatsRowAbove(row, col) ? QString() : colSpec.displayText(cellText(row, col));
    case Qt::EditRole: return cellText(row, col);
    case Qt::TextAlignmentRole: {
        // Just the horizontal part of the column's alignment counts; vertically the text is
        // centred.
        Qt::Alignment a = colSpec.alignment & Qt::AlignHorizontal_Mask;
        if (!a)
            a = Qt::AlignLeft;
        return QVariant::fromValue(a | Qt::AlignVCenter);
    }
    case Qt::ForegroundRole: {
        QColor c = cellForeground(row, col);
        if (!c.isValid())
            c = colSpec.foreground;
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case Qt::BackgroundRole: {
        QColor c = cellBackground(row, col);
        if (!c.isValid())
            c = colSpec.background;
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    default: return QVariant();
    }
}

bool RgTableModel::repeatsRowAbove(int row, int column) const
{
    if (row <= 0 || !m_columns.at(column).blankRepeats())
        return false;
    // Starts at column 0 so that a new group shows its values again: with both columns
    // BlankRepeats, a row (B, 1) below (A, 1) keeps its 1, while a second (A, 1) is blanked in
    // both.
    for (int c = 0; c <= column; ++c) {
        if (m_columns.at(c).blankRepeats() && cellText(row, c) != cellText(row - 1, c))
            return false;
    }
    return true;
}

QVariant RgTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0)
            return section + 1;
        return QVariant();
    }
    if (section < 0 || section >= m_columns.size())
        return QVariant();
    const ColumnSpec& colSpec = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole: return colSpec.title;
    case FieldRole: return colSpec.field;
    case GroupRole: return colSpec.group;
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default: return QVariant();
    }
}
