#pragma once
#include "DeskCommon.h"

#include <QString>

class SqlQuery;

// The prepaid-settlement screen's queries and their parameters. Every query
// is asked for one visit (SALE_DATE, LOCKER_NO, LOCKER_SEQ) and answers in
// the eleven columns of the prepaid grid: locker number, name, sale total,
// prepaid total, entrance, cart, rental, paid flag, locker sequence, member
// number, prepayment number.
namespace hai020sql {

// One row per visit of the group with sales lines on the date: "A" its team
// (course and tee time), "B" its pay-locker group (JIBUL_LOCKER_NO and
// JIBUL_LOCKER_SEQ), "C" its event group (EVENT_NO). The entrance holds the
// green-fee lines and the outlet lines of "1901" and "7901" charged to the
// visit (voided outlet lines left out); paid flag 'N', no prepayment number.
extern const char kTeamSaleAmtSumSql[];
extern const char kJibulSaleAmtSumSql[];
extern const char kEventSaleAmtSumSql[];
// The stored prepayment rows sharing the visit's prepayment number.
extern const char kStoredRowsSql[];

// The query of a pay unit ("A", "B", "C"); nullptr for any other.
const char* payUnitSumSql(const QString& payUnit);

using desk::bindVisit;
// The visit, the menu kinds and the two outlets counted into the entrance,
// planned once for any value.
void bindPayUnitSums(SqlQuery& q, const QString& date, const QString& lockerNo, const QString& lockerSeq);

} // namespace hai020sql
