#pragma once
// What the two 1/N dialogs share around their grid: its rows as the split
// rules take them, and the chosen unit of the split.
#include "SplitRules.h"
#include <QVector>

class MemGridModel;
class QRadioButton;

namespace split {

Rows ReadRows(const MemGridModel& mem);
// Rows of another count replace the grid; otherwise only changed rows are written.
void WriteRows(MemGridModel& mem, const Rows& rows);
// The unit of the checked item (the third, 100 won, when none is).
qint64 CheckedUnit(const QVector<QRadioButton*>& units);

} // namespace split
