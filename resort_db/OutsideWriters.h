#pragma once

// Stand-ins for the systems around the golf desk that write tables the
// program only reads (the reservation system, the front-money ledger). The
// demo generator and multi-step tests use them; the program never does.
// Each runs on the caller's connection and transaction and throws SqlError.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace resort_db {

// The tee sheet of a date as the reservation system prepares it: "IC" and
// "OC" from 06:00 to 16:00 every seven minutes, state "OP", day part "1"
// before 11:00, "2" before 15:00, "3" from then on. A date already
// prepared fails on the key. Returns the number of tee times written.
int prepareTeeSheet(QSqlDatabase& db, const QString& date);

// The tee times prepareTeeSheet writes for one course, in order ("0600", "0607" ..).
QStringList teeSheetTimes();

struct Booking {
    QString comeDate;      // the tee slot
    QString courseCode;
    QString comeTime;
    QString statusCode = QStringLiteral("RV");   // "RV" booked, "NS" no-show, "RC" cancelled
    QString rsvGubun;      // "03" group event: memberNo then holds the event number
    QString memberNo;
    QString acceptNo;      // booker's member number
    QString guestType;     // "Z0006"
    QString chargeGubun;   // "B0003"
    QString rateGubun;     // "B0021"
    QString guestName;
    QString guestIdNo;
    QString guestTelNo;
    QString vipYn = QStringLiteral("N");
    QString mobileNo;      // readable; stored protected
    int personCnt = 4;
    QString acceptName;
    QString acceptTelNo;
    QString rsvWay;
    QString autoCancelYn;
    QString remarks;
};

// One reservation: RSV_NO = date + "R" + three digits (the next of the date).
// "RV" and "NS" need an open ("OP") tee time of the sheet and leave it in
// their state; "RC" needs the tee time to exist and leaves it as it is.
// The mobile number is protected with the database's PROTECT_KEY.
// Returns the reservation number.
QString bookReservation(QSqlDatabase& db, const Booking& booking);

// A deposit on a reservation (DEPOSIT_SEQ the next of the reservation);
// a refunded one is marked CANCEL_YN 'Y'. Returns the deposit number.
int takeDeposit(QSqlDatabase& db, const QString& rsvNo, qint64 amount, const QString& depositDate,
                bool refunded = false);

}  // namespace resort_db
