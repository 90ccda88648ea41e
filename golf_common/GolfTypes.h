#pragma once

// The plain records the golf screens, the look-up library, the shared dialogs
// and the payment routines hand to each other. Value types: copying a record
// copies its texts (and a card row's signature picture); a routine that
// fills one takes it by reference. Field names follow the database columns
// or procedure parameters that fill them, in the order of those parameters.
//
// Amounts are qint64 (whole won; the database's whole numbers are 64-bit and
// a team's sums pass 2^31); counts and indexes are int.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

// Answer of a row check: empty when the row passes.
struct TReturn {
    QString Msg;
};

// The tee slot and reservation a screen works on.
struct TRsvInfo {
    QString SaleDate;     // business date "yyyymmdd"
    QString CourseCode;   // "C0101"
    QString ComeTime;     // "hhmm"
    QString RsvNo;
    QString RsvName;      // who booked
    QString MemberNo;     // the event number for a group event ("03")
    QString ChargeGubun;  // "B0003"
    QString RateGubun;    // "B0021"
    QString VipYn;        // "Y"/"N"
    QString RsvGubun;     // "03" group event, "10" walk-in
};

// One group event.
struct TEventInfo {
    QString EventName;
    QString DateFrom;
    QString DateTo;
    QString MemberNo;         // the group that holds the event
    QString MemberName;
    QString EmpContractNo;    // sales person who contracted it
    QString EmpContractName;
    QString EmpFacingNo;      // person in charge on the day
    QString EmpFacingName;
    QString CancelDate;       // empty when not cancelled
    QString ConfirmDate;
    QString GolfRemarks;
};

// Answer of the green-fee procedure, in the order of its outputs.
// A non-empty Msg is a refusal, whatever GreenFee holds.
struct TChargeInfo {
    QString ChargeGubun, ChargeGubunName;
    QString RateGubun, RateGubunName;
    QString GuestType, GuestTypeName;
    QString BusinessGubun, BusinessGubunName;
    QString DetailGubun, DetailGubunName;
    QString GreenFee;
    QString Msg;

    bool isRefusal() const { return !Msg.isEmpty(); }
};

// The latest visit of a locker on a business day; all empty and RsvAmt 0
// for a locker without a visit.
struct TLockerInfo {
    QString LockerNo;
    QString LockerSeq;
    QString ComeCourse;
    QString ComeCourseName;
    QString ComeTime;        // "hhmm"
    QString DspComeTime;     // "hh:mm"
    QString ComeName;
    QString MemberNo;
    QString EventNo;
    QString EventName;
    QString ChargeGubun;
    QString ChargeGubunName;
    QString RsvNo;
    qint64 RsvAmt = 0;       // reservation deposit
    QString JibulLockerNo;   // the locker that pays for this visit
    QString JibulLockerSeq;
    QString PrepayTime;      // empty when not prepaid
    QString PayYn;           // "Y" settled, "N" not
};

// The prepayment of a visit.
struct TPrePayInfo {
    QString PayUnit;     // "H0004": "A" team, "B" pay-locker group, "C" event group
    QString PrepayEntr;  // "Y" entrance fee prepaid
    QString PrepayCart;
    QString PrepayRent;
};

// One card payment as entered, sent and answered; also one live approval of
// a bill. Field order follows the card-row procedure's parameters.
struct TCardInfo {
    quint8 KeyedFlag = 0;     // 0 card track, 1 typed number
    QString SaleYn;
    QString AgreeYn;
    qint64 SaleAmt = 0;       // amount to approve or cancel
    QString CardNo;           // as entered (before "=" of a track)
    QString ValidThru;        // "YYMM"
    int HalbuMonth = 0;       // instalment months, 0 lump sum
    QString AgreeNo;
    qint64 AgreeAmt = 0;      // amount the network approved
    QString OrgAgreeNo;       // approval being cancelled
    QString CardCompanyCode;  // "999" when no prefix matches
    QString CardCompanyName;  // "기타" then
    QString IssueCompanyCode;
    QString IssueCompanyName;
    QString CardJoinNo;       // merchant number
    QString AgreeDate;
    QString NormalAgreeYn;    // "Y" terminal approval, "N" EasyCheck row
    QString TrackTwo;         // the track as read; empty for a typed number
    QString SignFileName;     // program folder + file; empty without a pad
    QString ResultCode;       // "9999" when the request threw
    QString ResultMsg;
    QByteArray SignImage;     // stored signature of a loaded approval; empty for a new one
    QString ReplyCardNo;
};

// One cash-receipt request and its answer.
struct TCashInfo {
    quint8 AgreeFlag = 0;       // 1 approval, 0 cancellation
    QString SaleDate;
    QString LockerNo;
    QString LockerSeq;
    quint8 IndividualFlag = 0;  // 1 private person, 0 business
    QString IdNo;               // identity entered
    QString AgreeAmt;           // whole won as text
    QString Vat;                // CashReceiptVat() of the amount, as text
    QString AgreeDate;
    QString AgreeNo;
    QString ResultCode;
    QString ResultMsg;
    QString ReplyIdNo;
};

// A charge to a hotel room.
struct TRoomInfo {
    QString UpjangCode;
    QString RsvNo;
    QString ManageNo;
    QString MemberNo;
    QString MemberName;
    QString GuestName;
    QString CheckinDate;
    QString CheckoutDate;
    QString MobileTel;
    QString ToUpjangCode;  // where the golf charges of the stay go
    QString ToRsvNo;
    QString ToManageNo;
};

// A voucher kind ("K0006"); the name is spelled so on purpose.
struct TTiketInfo {
    QString TicketMainNo;    // ITEM7
    qint64 TicketPubAmt = 0; // ITEM6
};

// What a 1/N split dialog has picked up and not yet put down. The fields
// after Amount mirror the hidden entrance-fee columns of the split grid.
struct TMoveAmtInfo {
    int ColIndex = 0;
    qint64 Amount = 0;
    int Qty = 0;
    QString UnitPrice;   // comma-separated
    qint64 Vat = 0;
    QString SpecialTax;
    QString EduTax;
    QString RuralTax;
    qint64 SportsFund = 0;
    qint64 OtherSales = 0;
    qint64 EntryFee = 0;
};

// Edit-status texts, indexed by a grid row's state 0..3.
inline const std::array<QString, 4> GolfEditStatus = {
    QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

// The AEDITSTATUS a changed row is sent with: its state's text, a row still
// being inserted (0) counting as new ("2"); empty for a state out of range.
QString GolfEditStatusParam(int rowState);

// VAT in whole won, integer arithmetic only (truncated toward zero, so a
// cancellation's negative amount gives the negated VAT).
// Card: amount - amount / 1.1 truncated = amount div 11 (100 -> 9, 50,000 -> 4,545).
qint64 CardVat(qint64 amount);
// Cash receipt: amount - (amount / 1.1 truncated) = amount - 10 * amount div 11
// (100 -> 10, 50,000 -> 4,546): the VAT of taxSplit (platform/TaxSplit.h),
// the one split of every sales line.
qint64 CashReceiptVat(qint64 amount);

// Splits a card input into the card row: with "=" a swiped track (KeyedFlag 0,
// CardNo before the first "=", ValidThru the four characters after it,
// TrackTwo the whole input); otherwise a typed number (KeyedFlag 1, CardNo
// the input, ValidThru and TrackTwo empty). An empty input changes nothing
// and gives false. The card company fields are left alone.
bool SplitCardInput(const QString& input, TCardInfo& card);
