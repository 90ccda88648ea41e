#pragma once

// What the check-in procedures share: the closed-day rule, the clock, the
// stored visit, and the sales line every writer of HA020MS puts down the same
// way (slot, kinds, accounts and the full tax split on every line).

#include "PricingCore.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace resort_db::procs::desk {

using In = QHash<QString, QString>;
// A stored row: upper-case column name -> text ("" for NULL).
using Row = QHash<QString, QString>;

inline const char* const kDayClosed = "선택하신 영업일자는 마감이 완료되었습니다";

QString arg(const In& in, const char* name);

// HC010MS marks the date closed.
bool isDayClosed(QSqlDatabase& db, const QString& date);

// The database clock's "hhmm".
QString clockHhmm(QSqlDatabase& db);

QString setting(QSqlDatabase& db, const QString& key);

// One row of `sql` as column -> text, or none.
std::optional<Row> readRow(QSqlDatabase& db, const QString& sql, const QVariantMap& params);

struct VisitKey {
    QString date;
    QString locker;
    qint64 seq = 0;
    QVariantMap params() const;   // SALE_DATE, LOCKER_NO, LOCKER_SEQ
    bool operator==(const VisitKey& o) const { return date == o.date && locker == o.locker && seq == o.seq; }
};

std::optional<Row> readVisit(QSqlDatabase& db, const VisitKey& key);

// A settlement row, a prepayment row or a settlement mark holds the visit.
bool isBeingSettled(QSqlDatabase& db, const VisitKey& key);

// The account a line is charged to: the event's when the visit has one.
QString acceptMemberOf(const Row& visit);

struct Line {
    QString menuGubun;
    QString menuCode;
    qint64 amount = 0;
    pricing::Levies levies;   // green fees only; cart and rental lines carry none
};

// The amount of a line with its tax split and levies, as :AMT, :NET, :VAT,
// :EXCISE, :EDU, :VILLAGE, :SPORTS, :TOUR and :ASSOC.
void addAmountParams(QVariantMap& p, const Line& line);

// One deferred line of the visit, its slot, kinds and accounts taken from `visit`,
// numbered after the visit's last line in the same statement.
void insertLine(QSqlDatabase& db, const VisitKey& key, const Row& visit, const Line& line, const QString& empNo,
                const QString& ip);
// The same for lines of different visits, in one statement.
struct NewLine {
    VisitKey key;
    Row visit;
    Line line;
};
void insertLines(QSqlDatabase& db, const QList<NewLine>& lines, const QString& empNo, const QString& ip);

}  // namespace resort_db::procs::desk
