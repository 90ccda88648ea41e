#pragma once
// What the two settlement inquiries of a day share: HAS071 lists the
// settlements one '소계' row per settlement number, HAS072 per team. Both
// read the same settlement rows (HA070MS), the same sales lines (HA020MS)
// and the same payments (HA050MS), and print on TfrmHAP071.
#include "rg/ColumnSpec.h"
#include <QList>
#include <QString>
#include <QStringList>

class RgGrid;
class SqlQuery;

namespace has071 {

// How the payments of HA050MS are counted into the seven pay columns.
// In a row "신용카드" is '120' without the EasyCheck remark and "이지체크"
// every payment with it; the day totals count every '120' as card and the
// '125' rows as EasyCheck (rows and totals agree once the closing's
// preparation has turned 120 + "이지체크" into 125). "예약금" is the deposit
// as written by the reservation system ('210') and as used at the settlement
// ('440'); "기타" every code none of the others names.
enum class PayCount { PerRow, DayTotal };

// The seven pay columns: CASH_AMT, CARD_AMT, EASYCHECK_AMT, RSV_AMT,
// GROUP_HUBL_AMT, ROOM_HUBL_AMT, ETC_PAY_AMT, in grid order.
const QStringList& PayFields();
// "SUM(CASE ... P.PAY_AMT ...) AS CASH_AMT, ..." over HA050MS as P.
QString PaySums(PayCount kind);

// The six settlement amounts of HA070MS, in grid order.
const QStringList& SettleFields();
// Green fee ('21') and, for the teams, cart fee ('22') and rentals ('23').
const QStringList& GreenFields();
const QStringList& CartRentFields();
// One row per visit of the date's sales lines (alias it), every field of
// GreenFields() and CartRentFields(), empty where the visit has no such line.
QString LineSumsSql();

// Each field as `pattern` with %1 the field, comma separated.
QString Each(const QStringList& fields, const QString& pattern);

// A settlement row's columns on either screen, SORT_KEY 1 first (a '소계'
// row has 0), over the settlement row S, its visit V, its sales lines L and
// its payments M counted per row; `extra` adds fields of L (the team
// screen's cart and rental lines). VisitJoins() is their FROM and WHERE for
// :SALE_DATE.
QString VisitColumns(const QStringList& extra);
QString VisitJoins();

// The day totals under the grid: the settlement sums of the date's rows
// (HA070MS of visits that exist), the pay totals of HA050MS, and with
// `withLines` the sums of the visits' sales lines; every value formatted,
// "0" when there is nothing. Parameter SALE_DATE.
QString FooterSql(bool withLines);

// The grid of either screen: course, tee time, the settlement, the payment
// columns, the green fee, and with `byTeam` the cart and rental groups
// (its tax titles written without the blank). Footers on every amount.
QList<ColumnSpec> Columns(bool byTeam);

// SALE_DATE and the code heads the queries name.
void BindDay(SqlQuery& query, const QString& saleDate);
// The footer query's values into the footer cells of the columns of the
// same field; the first column says "합계".
void WriteFooters(RgGrid& grid, const SqlQuery& footer);

} // namespace has071
