/*
 * Copies a grid model's rows out as plain lists for the split rules, writes changed lists back,
 * and turns the checked radio button into a split unit.
 */
#include "SplitGrid.h"
#include "rg/MemGridModel.h"
#include <QRadioButton>

namespace split {

Rows ReadRows(const MemGridModel& mem)
{
    Rows rows;
    rows.reserve(mem.rowCount());
    for (int r = 0; r < mem.rowCount(); ++r)
        rows.append(mem.rowCells(r));
    return rows;
}

void WriteRows(MemGridModel& mem, const Rows& rows)
{
    if (mem.rowCount() != rows.size()) {
        mem.beginUpdate();
        mem.clear();
        for (const QStringList& row : rows)
            mem.appendRow(row, MemGridModel::RowLoaded);
        mem.endUpdate();
        return;
    }
    for (int r = 0; r < rows.size(); ++r)
        if (mem.rowCells(r) != rows.at(r))
            mem.setRowCells(r, rows.at(r));
}

qint64 CheckedUnit(const QVector<QRadioButton*>& units)
{
    // The position in the list picks the unit, so the buttons must come in UnitOfItem's order:
    // index 3 gives 1000.
    for (int i = 0; i < units.size(); ++i)
        if (units.at(i)->isChecked())
            return UnitOfItem(i);
    return UnitOfItem(2);
}

} // namespace split
