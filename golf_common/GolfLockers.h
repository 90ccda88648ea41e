#pragma once

// The state of a physical locker (HA200MS.LOCKER_STAT): "V" vacant, "I" in
// use, "M" being registered (locked by a desk), "O" out of order. The state
// is what keeps several desks off one locker, so every change is a
// compare-and-set naming the state it replaces.
//
// Both run on the data module's scratch query qryTemp, do not open the
// connection themselves and catch nothing: a database error passes to the
// caller as DbError. Neither starts a transaction: called with none open,
// a change commits on its own; called inside an open transaction, it is part
// of it (and undone with it).

#include <QString>

inline constexpr char kLockerVacant[] = "V";
inline constexpr char kLockerInUse[] = "I";
inline constexpr char kLockerMarked[] = "M";
inline constexpr char kLockerOutOfOrder[] = "O";

// The locker's state; empty for an empty number or a number without a row.
QString GetLockerStat(const QString& lockerNo);

// Changes the locker from `expected` to `newStat` in one update, with the
// database clock, "SYS" (automatic) or gEmpNo, and gLocalIP. True when
// exactly this call changed the row; false when the state was not
// `expected` (another desk was first), when there is no such locker, and
// when either state is empty (nothing is sent then).
//
// The answer is the only test of success: reading the state back cannot
// tell this desk's "M" from another desk's.
bool SetLockerStat(const QString& lockerNo, const QString& expected, const QString& newStat, bool automatic);

// SetLockerStat of several different lockers in one statement, all or none:
// true when every one was `expected` and is `newStat` now, false when none
// changed (then SetLockerStat one by one tells which). A locker another desk
// changed during the statement leaves some changed: DbError, the save fails.
bool SetLockerStats(const QStringList& lockerNos, const QString& expected, const QString& newStat, bool automatic);
