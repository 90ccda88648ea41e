#pragma once

// Green-fee pricing of one visitor, shared by the procedures that price
// (PR_HZI010_01 answers the price; the check-in save prices the stored visit
// again with the same rules, so the two always agree). Reads only.

#include <QSqlDatabase>
#include <QString>

#include "platform/TaxSplit.h"

namespace resort_db::pricing {

struct PriceRequest {
    QString saleDate;       // "yyyymmdd"
    QString memberNo;       // empty: no membership; "41…": an event account
    QString chargeGubun;    // empty: the member's, else the setting's default
    QString rateGubun;
    QString roundGubun;
    QString comeCourse;
    QString comeTime;       // "hhmm"
    // Already known kinds (check-in save only); empty = derive.
    QString guestType;
    QString businessGubun;
    QString detailGubun;
};

// The levies a green fee contains, per visitor.
struct Levies {
    qint64 excise = 0, edu = 0, village = 0, sports = 0, tour = 0, assoc = 0;
    qint64 total() const { return excise + edu + village + sports + tour + assoc; }
};

// What the pricing determined. On a refusal `msg` is set and the fields hold
// what was known before the refusal (the rest empty, greenFee -1).
struct PriceResult {
    QString chargeGubun, chargeGubunName;
    QString rateGubun, rateGubunName;
    QString guestType, guestTypeName;
    QString businessGubun, businessGubunName;
    QString detailGubun, detailGubunName;
    QString roundGubun;
    qint64 greenFee = -1;
    Levies levies;
    qint64 tariffSeq = 0;
    QString msg;

    bool ok() const { return msg.isEmpty(); }
};

PriceResult priceVisitor(QSqlDatabase& db, const PriceRequest& req);

// "2" holiday of the calendar, "1" Saturday or Sunday, "0" otherwise.
QString dayKind(QSqlDatabase& db, const QString& date);
// BU_CODE of the tee slot; without a slot "1" before noon, else "2".
QString dayPart(QSqlDatabase& db, const QString& date, const QString& course, const QString& time);

// Split of a sales line S with levies L into net and VAT: the one rule of
// platform/TaxSplit.h, which the program's cash receipts use too.
using ::TaxSplit;
using ::taxSplit;

}  // namespace resort_db::pricing
