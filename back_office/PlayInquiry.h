#pragma once
// What the play-record inquiries share: the from .. to dates and member
// numbers of their search fields, open where left empty; their condition
// lines; the score-method combo; the boxed column table of their prints.

#include "rg/ColumnSpec.h"
#include <QString>
#include <span>

class QLabel;
class QWidget;
class RgCodeCombo;
class RgMaskEdit;
class ReportDefinition;
class SqlQuery;

namespace play {

// The label shows the database's weekday of the edit's date whenever the
// date changes, nothing while it is no date.
void BindWeekday(QWidget* screen, RgMaskEdit* edit, QLabel* label);
// The edit gets today the first time the screen is shown.
void TodayOnFirstShow(QWidget* screen, RgMaskEdit* edit);

// The range rule of these searches: an empty bound is open; a from-date
// typed but no date tells caption + "을(를) 먼저 입력하십시오." (as the desk
// has always read it), a to-date caption + "을(를) 정확히 입력하십시오."; the
// focus goes back to that edit and the search stops (SilentAbort).
void CheckDateRange(RgMaskEdit* from, RgMaskEdit* to, const QString& caption);

// One bound of a range where both say so: empty is open, a date typed that is
// no day tells caption + "을(를) 정확히 입력하십시오.", focus back, SilentAbort.
void CheckOpenDate(RgMaskEdit* edit, const QString& caption);

// "<column> BETWEEN" the bound :FROM_DATE and :TO_DATE, an empty (NULL) one
// open as '00000000' / '99999999'.
QString OpenDateRange(const QString& column);
// The same over :FROM_MEMBER_NO and :TO_MEMBER_NO, '0000000000' / '9999999999'
// (texts compared: "0999999999" is above "0000000001", below "1000000000").
QString OpenMemberRange(const QString& column);
// :FROM_DATE and :TO_DATE as typed, a blank edit empty.
void BindDateRange(SqlQuery& query, const RgMaskEdit* from, const RgMaskEdit* to);
// A masked edit's date as the queries take it: "yyyymmdd", empty when blank.
QString DateOf(const RgMaskEdit* edit);

// caption + " " + ": " + " " + text.
QString Condition(const QString& caption, const QString& text);
// caption + " " + ": " + " " + from dashed + " " + weekday + " ~ " + to dashed + " " + weekday.
QString DateRangeCondition(const QString& caption, const QString& from, const QString& fromWeekday,
                           const QString& to, const QString& toWeekday);
// The same from the dates alone, each weekday the database's (none for a
// bound that is no day).
QString DateRangeCondition(const QString& caption, const QString& from, const QString& to);
// The same from the edits and their weekday labels.
QString DateRangeCondition(const QString& caption, const RgMaskEdit* from, const QLabel* fromWeekday,
                           const RgMaskEdit* to, const QLabel* toWeekday);

// A "yyyymmdd" column as "yyyy-mm-dd" in SQL, the same on both engines.
QString DashedDateSql(const QString& column);

// A protected resident registration number, read through FN_ZA010MS_04 and
// masked after its seventh digit ("900101-1******"), in SQL: lists, prints and
// worksheets never get the readable number. Empty stays NULL.
QString MaskedIdSql(const QString& column);

// The score methods (head "H0006"), the first selected.
inline const QString kScoreMethodHead = QStringLiteral("H0006");
void FillScoreMethods(RgCodeCombo& combo);

// A read-only grid column, centred unless told.
ColumnSpec Column(const char* field, const char* title, int width, Qt::Alignment align = Qt::AlignHCenter,
                  const char* group = "");

// A column of a boxed print: the heading over its field; consecutive
// columns of one group share a box above their headings.
struct PrintColumn {
    const char* field;
    const char* title;
    double width;
    Qt::Alignment align = Qt::AlignHCenter;
    const char* group = "";
};
// The headings "qrh" + field (groups "qrhGroup" + n, n from 1) in the
// column header band, the field labels "qrd" + field in the detail band,
// side by side from the left margin.
void AddPrintColumns(ReportDefinition& report, std::span<const PrintColumn> columns);

} // namespace play
