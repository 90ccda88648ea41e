#pragma once
#include "DeskCommon.h"

#include <QString>

class SqlQuery;

// The fee-settlement screen's own queries and their parameters, shared with
// the timings tool so that it measures exactly what the desk waits on.
// Every query is asked for one visit (SALE_DATE, LOCKER_NO, LOCKER_SEQ);
// the pay unit is the set of that date's visits settled together with it:
// "A" its team (course and tee time), "B" its pay-locker group (the same
// JIBUL_LOCKER_NO and JIBUL_LOCKER_SEQ), "C" its event group (EVENT_NO).
namespace hai030sql {

// One row per visit of the unit with every amount it owes, in the 36
// columns of the settlement grid: team, pay-locker group and event group,
// each ordered by tee time ("...Sql") or by locker number ("...2Sql").
// Visits without a sales line of the date do not appear; in "B" and "C"
// neither do visits without a deferred green-fee line.
extern const char kTeamSaleAmtSumSql[];
extern const char kTeamSaleAmtSum2Sql[];
extern const char kJibulSaleAmtSumSql[];
extern const char kJibulSaleAmtSum2Sql[];
extern const char kEventSaleAmtSumSql[];
extern const char kEventSaleAmtSum2Sql[];
// The stored settlement rows that share the visit's pay number, in the same
// columns, by course and tee time or by locker number.
extern const char kSettledRowsSql[];
extern const char kSettledRows2Sql[];

// Head counts of the unit by charge and discount kind.
extern const char kTeamChargeSql[];
extern const char kJibulChargeSql[];
extern const char kEventChargeSql[];

// What the unit's grid must hold, one row per visit (LOCKER_NO,
// LOCKER_SEQ): HUBL_AMT, its lines at every outlet but the two golf outlets
// that count into the entrance ("1901", "7901"); GOLF_AMT, its lines at
// those two that its prepayment did not collect; SETTLED, "Y" when the
// visit is settled and paid; PREPAY_AMT, what its prepayment collected
// (its prepaid lines and golf-outlet lines). Voided lines left out.
extern const char kHublCheckTeamSql[];
extern const char kHublCheckJibulSql[];
extern const char kHublCheckEventSql[];
// The visit settled and paid (a row: its PAY_NO), and the visits of its
// unit that are (LOCKER_NO, LOCKER_SEQ): a stored row that stands for money
// taken, paid with payments of its own or in a settlement none of whose
// rows is left unpaid.
extern const char kVisitSettledSql[];
const char* unitSettledSql(const QString& payUnit);

// The search's checks: a settlement mark on the visit; the paid and unpaid
// settlement rows of its pay-locker group (PAY_Y, LOCKER_NO_Y, PAY_N,
// LOCKER_NO_N); the marks plus the paid rows of that group (CNT).
extern const char kCheckLockerSql[];
extern const char kCheckTeamSql[];
extern const char kCheckJibulSql[];
// The remark of the visit's tee slot.
extern const char kRemarksSql[];

// The query of a pay unit ("A", "B", "C"), by locker number when
// `byLocker`; nullptr for any other unit.
const char* payUnitSumSql(const QString& payUnit, bool byLocker);
const char* chargeCountSql(const QString& payUnit);
const char* hublCheckSql(const QString& payUnit);

// The visit alone (the checks, the stored rows, the remark).
using desk::bindVisit;
// The visit, the menu kinds and the outlets a pay-unit sum is read with,
// planned once for any value.
void bindPayUnitSums(SqlQuery& q, const QString& date, const QString& lockerNo, const QString& lockerSeq);
// The visit and the two code heads of the head counts.
void bindChargeCounts(SqlQuery& q, const QString& date, const QString& lockerNo, const QString& lockerSeq);
// The visit and the outlets the guard leaves out.
void bindHublCheck(SqlQuery& q, const QString& date, const QString& lockerNo, const QString& lockerSeq);

} // namespace hai030sql
