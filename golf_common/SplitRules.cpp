/*
 * Splits, merges and moves amounts held as text in grid rows, changing only the rows passed in.
 * Cells are read through cellOf and Amount, so a missing or unreadable cell counts as 0, and are
 * written back by setCell as plain digits. SplitColumn gathers one column for SplitEvenly and
 * stores the shares; DoubleClick moves an amount in two calls, with the caller keeping the same
 * Carry between them.
 */
#include "SplitRules.h"

namespace split {

namespace {

const QString kPaid = QStringLiteral("Y");

QString cellOf(const QStringList& row, int column)
{
    return column >= 0 && column < row.size() ? row.at(column) : QString();
}

void setCell(QStringList& row, int column, qint64 value)
{
    // Pads a short row with empty cells so that row[column] exists; column must not be negative.
    while (row.size() <= column)
        row.append(QString());
    row[column] = QString::number(value);
}

} // namespace

qint64 Amount(const QString& cell)
{
    QString t = cell.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? v : 0;
}

qint64 UnitOfItem(int item)
{
    switch (item) {
    case 0: return 1;
    case 1: return 10;
    case 3: return 1000;
    default: return 100;
    }
}

bool SplitEvenly(QVector<qint64>& amounts, const QVector<bool>& takesPart, qint64 unit)
{
    if (unit <= 0)
        return false;
    // With a non-empty takesPart, rows beyond its end are left out.
    const auto takes = [&](int i) { return takesPart.isEmpty() || (i < takesPart.size() && takesPart.at(i)); };
    qint64 total = 0;
    int n = 0;
    int last = -1;
    for (int i = 0; i < amounts.size(); ++i) {
        if (!takes(i))
            continue;
        total += amounts.at(i);
        ++n;
        last = i;
    }
    if (total == 0 || n == 0)
        return false;
    // C++ division cuts toward zero, as the rule asks (also for a negative total).
    const qint64 share = unit * (total / n / unit);
    for (int i = 0; i < amounts.size(); ++i)
        if (takes(i))
            amounts[i] = share;
    // The last row absorbs the rounding, so the total is kept: 100000 over 3 rows in units of 1000
    // gives 33000, 33000 and 34000. If the share rounds to 0, it gets everything.
    amounts[last] = total - share * (n - 1);
    return true;
}

bool TakesPart(Kind kind, const QStringList& row)
{
    return kind == Kind::Prepay || cellOf(row, tcPayYn) != kPaid;
}

bool SplitColumn(Kind kind, Rows& rows, int column, qint64 unit)
{
    QVector<qint64> amounts;
    QVector<bool> takes;
    for (const QStringList& row : rows) {
        amounts.append(Amount(cellOf(row, column)));
        takes.append(TakesPart(kind, row));
    }
    if (takes.isEmpty())
        return false;
    if (!SplitEvenly(amounts, takes, unit))
        return false;
    for (int r = 0; r < rows.size(); ++r)
        if (takes.at(r))
            setCell(rows[r], column, amounts.at(r));
    return true;
}

QVector<int> SplitOrder(Kind kind)
{
    if (kind == Kind::Prepay)
        return {pcCartAmt, pcRentAmt};
    return {tcEntrAmt, tcCartAmt, tcRentAmt, tcLoungeAmt, tcShade1TAmt,
            tcShade5TAmt, tcShade15TAmt, tcEtcAmt, tcGolfShopAmt};
}

bool IsMovableColumn(Kind kind, int column)
{
    if (kind == Kind::Prepay)
        return column >= pcEntrAmt && column <= pcRentAmt;
    // The range stops before the hidden details and the paid flag, so the golf shop column beyond
    // them is tested by itself.
    return (column >= tcEntrAmt && column <= tcEtcAmt) || column == tcGolfShopAmt;
}

bool CanMovePart(Kind kind, int column)
{
    if (kind == Kind::Prepay)
        return column == pcCartAmt || column == pcRentAmt;
    return IsMovableColumn(kind, column);
}

qint64 ClampPart(qint64 typed, qint64 cellAmount)
{
    // The inner qMax keeps the upper bound from dropping below 0, as qBound needs min <= max.
    return qBound<qint64>(0, typed, qMax<qint64>(0, cellAmount));
}

void MergeShadeHouses(Rows& rows)
{
    for (QStringList& row : rows) {
        // Summed before any write, because 1T is both a source and the target.
        const qint64 sum = Amount(cellOf(row, tcShade1TAmt)) + Amount(cellOf(row, tcShade5TAmt))
                           + Amount(cellOf(row, tcShade15TAmt));
        setCell(row, tcShade1TAmt, sum);
        setCell(row, tcShade5TAmt, 0);
        setCell(row, tcShade15TAmt, 0);
    }
}

Click DoubleClick(Kind kind, Rows& rows, int row, int column, Carry& carry, const AskPart& askPart)
{
    if (row < 0 || row >= rows.size())
        return Click::Nothing;
    QStringList& cells = rows[row];
    if (kind == Kind::Team && cellOf(cells, tcPayYn) == kPaid)
        return Click::PaidRow;
    // The paid check above comes first, so a paid team row can neither give nor receive an amount.
    if (carry.active) {
        if (column != carry.info.ColIndex)
            return Click::OtherColumn;
        // Only the amount travels: the hidden entrance details stay on their rows.
        setCell(cells, column, Amount(cellOf(cells, column)) + carry.info.Amount);
        carry = Carry();
        return Click::PutDown;
    }
    const qint64 amount = Amount(cellOf(cells, column));
    if (amount <= 0 || !IsMovableColumn(kind, column))
        return Click::Nothing;
    qint64 part = amount;
    if (askPart && CanMovePart(kind, column)) {
        const std::optional<qint64> typed = askPart(amount);
        if (!typed)
            return Click::Nothing;
        part = ClampPart(*typed, amount);
    }
    // The rest stays in the cell: taking 10000 of 30000 leaves 20000 here and 10000 in the carry
    // until it is put down.
    setCell(cells, column, amount - part);
    carry.active = true;
    carry.info = TMoveAmtInfo();
    carry.info.ColIndex = column;
    carry.info.Amount = part;
    return Click::PickedUp;
}

QVector<int> RowGroups(const Rows& rows)
{
    QVector<int> groups;
    int group = 0;
    for (int r = 0; r < rows.size(); ++r) {
        // Testing r == 0 first keeps r - 1 in range. Only neighbours are compared, so equal rows
        // that are apart get different groups.
        if (r == 0 || cellOf(rows.at(r), tcGubun) != cellOf(rows.at(r - 1), tcGubun)
            || cellOf(rows.at(r), tcComeTime) != cellOf(rows.at(r - 1), tcComeTime))
            ++group;
        groups.append(group);
    }
    return groups;
}

bool IsTintedGroup(int group)
{
    return group >= 2 && group <= 30 && group % 2 == 0;
}

} // namespace split
