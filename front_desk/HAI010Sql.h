#pragma once
#include <QString>

class SqlQuery;

// The check-in screen's own queries and their parameters, shared with the
// timings tool so that it measures exactly what the desk waits on.
namespace hai010sql {

// Both tee sheets of a day, one course at a time.
extern const char kTeeSheetSql[];
// The team of a tee slot (SALE_DATE, COME_COURSE, COME_TIME).
extern const char kVisitorSql[];
// What each visit of the team was charged.
extern const char kChargeSql[];

// The code heads and the course and date the tee sheet is read with,
// planned once for any value.
void bindTeeSheet(SqlQuery& q, const QString& date, const QString& courseCode);
// The slot, the menu kinds and the golf outlets the charges are read with.
void bindCharges(SqlQuery& q, const QString& date, const QString& courseCode, const QString& comeTime);

} // namespace hai010sql
