#pragma once

// Stand-ins for the systems around the golf desk that write tables the
// program only reads (the reservation system, the front-money ledger, the
// outlets' points of sale, the hotel front). The demo generator and
// multi-step tests use them; the program never does. Each runs on the
// caller's connection and transaction and throws SqlError.

#include <QList>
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
// The mobile number is protected with the database's protection key.
// Returns the reservation number.
QString bookReservation(QSqlDatabase& db, const Booking& booking);

// A deposit on a reservation (DEPOSIT_SEQ the next of the reservation);
// a refunded one is marked CANCEL_YN 'Y'. Returns the deposit number.
int takeDeposit(QSqlDatabase& db, const QString& rsvNo, qint64 amount, const QString& depositDate,
                bool refunded = false);

// One line of an outlet's bill.
struct OutletLine {
    QString menuCode;        // ten characters, the menu kind in characters 5-6
    qint64 unitAmt = 0;
    qint64 qty = 1;
    qint64 dcRate = 0;       // stored as given
    qint64 dcAmt = 0;        // the line is unitAmt * qty - dcAmt
    bool voided = false;     // SALE_YN "N"
    bool caddie = false;     // COOK_METHOD 'Y': the caddie used the menu
};

// An outlet's bill charged to a locker, as the point of sale posts it: the
// lines in IA010MS (BILL_SEQ 1..n) and one "180" payment line in IA020MS,
// both under the sales system's codes of the outlet/POS (JA020MS), and one
// HA030MS line (SEQ_NO "0001") under the golf side's codes, SAVE_GUBUN "1".
// The HA030MS line holds the bill's valid lines; when every line is voided
// it is voided too (SALE_YN "N", the amount kept) and no payment is written.
// `locker` empty: TEMP_LOCKER_NO "999" and no definite visit (the desk
// assigns it later). Otherwise both pairs name the open visit of the locker
// on the date (its last visit, unpaid); a locker without one is refused, as
// are outlet "2001" (the golf desk itself), an outlet without a translation,
// a bill without lines and a second posting of one bill. `enteredAt`
// ("yyyymmddhhmmss", empty: the database clock) is the lines' U_DATE, whose
// hour decides an outlet sale's day part. Returns the posted amount.
qint64 postOutletBill(QSqlDatabase& db, const QString& date, const QString& outlet, const QString& pos,
                      const QString& bill, const QList<OutletLine>& lines, const QString& locker,
                      const QString& enteredAt = QString());

// A stay at the hotel front.
struct HotelStay {
    QString upjangCode;      // a hotel outlet with buildings in DZ021MS
    QString rsvNo;           // empty: "H" + check-in date + three digits, the next of that date
    QString manageNo = QStringLiteral("01");
    QString building;        // DZ021MS.DONG_GUBUN of a building with rooms
    QString room;            // ROOM_NO = building + room
    QString memberNo;
    QString memberName;
    QString guestName;
    QString checkinDate;
    QString checkoutDate;
    QString mobileTel;
    bool inHouse = true;     // OUT_YN 'N'; false: checked out
    // The golf desk's charges of the stay go to this folio (a DA050DT row for
    // MENU_CODE '2001'); all three empty and `golfTransfer` set: the stay itself.
    bool golfTransfer = false;
    QString toUpjangCode;
    QString toRsvNo;
    QString toManageNo;
};

// The stay in DA010MS and, when asked, its golf-desk transfer in DA050DT.
// A room that another stay occupies in house is refused, and so is a room of
// no building with rooms. Returns the stay's reservation number.
QString checkInHotelGuest(QSqlDatabase& db, const HotelStay& stay);

// The sales-accounting system closing the golf desk for a date: the date's
// HA020MS lines copied into IA010MS as outlet "2001", POS "01", bill = locker
// + sequence + "D", BILL_SEQ = LINE_SEQ, U_DATE the database clock. Nothing
// else writes outlet "2001"; a row of it is what tells the closing that the
// day is closed for good. A date without golf lines, or already closed so,
// is refused. Returns the number of lines copied.
int accountingCloseGolfDay(QSqlDatabase& db, const QString& date);

}  // namespace resort_db
