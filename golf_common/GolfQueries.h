#pragma once

// Visit, locker, settlement, closing and play questions: one database
// question each, about a business day of the golf desk.
//
// Like the look-ups of GolfLookups.h, each runs on the data module's shared
// qryQuery: it reconnects first when the connection is closed, binds every
// value as text and sets every parameter of its query on every call, lets a
// database error while opening pass to the caller as DbError (the query
// closed), gives its failure value (named below) when the answer can't be
// read, and closes the query in every case. The one exception is
// IsDayClosed, which never lets a day look open because a read failed.
// UI thread only; never keep qryQuery open across a call.
//
// A visit is (sale date, locker number, locker sequence); a team or tee
// slot is (date, course, four-digit tee time). Numbers come back as text.

#include "GolfTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// --- Visits and lockers ---------------------------------------------------

// The tee sheet of the date is prepared (it has tee times). Failure: false.
bool HasTeeTimeSheet(const QString& date);

// The group event with its golf remarks, its group's name and the names of
// the contract and facing sales staff. An unknown event, and a failure,
// leave every text empty.
void GetEventInfo(const QString& eventNo, TEventInfo& info);

// The locker has no unsettled visit on the date. Failure: false.
bool IsLockerFree(const QString& saleDate, const QString& lockerNo);

// Highest locker sequence of the locker's visits that day + 1, "1" when
// none, settled or not. Failure: empty.
// The number is not reserved: a save must ask for it inside the
// TransactionScope that writes the visit (on SQLite that transaction holds
// the writer lock), and the visit key makes a number another desk has taken
// meanwhile fail with a key error instead of a second visit.
QString GetNextLockerSeq(const QString& saleDate, const QString& lockerNo);

// IsLockerFree and, when free, GetNextLockerSeq in one question (the check-in
// asks both of the locker it takes). Failure: not free, no sequence.
struct TLockerFreeSeq {
    bool Free = false;
    QString NextSeq;   // empty unless free
};
TLockerFreeSeq GetLockerFreeAndNextSeq(const QString& saleDate, const QString& lockerNo);

// Sequence of the locker's latest visit that day when that visit is
// unsettled, else empty (also when an earlier visit is unsettled). Failure: empty.
QString GetOpenLockerSeq(const QString& saleDate, const QString& lockerNo);

// Visits of the locker that day, settled or not. Failure: 0.
int GetLockerUseCount(const QString& saleDate, const QString& lockerNo);

// The locker's latest visit that day, with its event name, charge-kind and
// course names, the tee time with a colon and the reservation's deposit.
// No visit, and a failure, leave every text empty and RsvAmt 0.
void GetLockerInfo(const QString& saleDate, const QString& lockerNo, TLockerInfo& info);

// Visit rows that fill a TLockerInfo (the locker search lists them too):
// the visits of :SALE_DATE with the columns of kLockerInfoFields. Callers
// add " AND ..." conditions; the alias of HA010MS is H. `One` when the
// conditions leave one visit.
enum class VisitRows { Many, One };
QString LockerVisitSql(VisitRows rows = VisitRows::Many);
// Column names of a visit row, in the order of TLockerInfo's fields.
extern const QStringList kLockerInfoFields;
// Fills `info` from one row, every field by its column name. `field` gives
// a column's text and throws DbError for a column the row lacks. False
// (info unchanged) when a column is missing or RSV_AMT is no whole number.
bool ReadLockerInfo(const std::function<QString(const QString& column)>& field, TLockerInfo& info);

// The visit has a prepayment time. Failure: true.
bool IsPrepaid(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq);

// A visit of the same reservation, of any date, is settled. A visit without
// a reservation number matches no other visit. Failure: true.
bool IsReservationPaid(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq);

// A visit of the tee slot is settled. Failure: true.
bool IsTeeSlotPaid(const QString& saleDate, const QString& course, const QString& teeTime);

// --- Card approvals of a bill ---------------------------------------------
//
// A bill of the golf desk (outlet "2001", point of sale "01") is numbered
// locker number + locker sequence + bill kind ("P" prepayment, "D"
// settlement). Its live approvals are its terminal rows (NORMAL_AGREE_YN
// "Y") that are not themselves cancellations (SALE_AMT below 0) and that no
// cancellation of the same bill pairs with: a cancellation carries the same
// stored CARD_NO and the cancelled AGREE_NO in ORG_AGREE_NO. EasyCheck rows
// never count; a cancellation written on another bill cancels nothing here.
// No order is guaranteed.

// The WHERE clause of a bill's live approvals on IA030MS aliased A
// (parameters SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO): its terminal rows
// that are no cancellation and that no cancellation of the same bill pairs
// with (the same stored CARD_NO, the approval's number in ORG_AGREE_NO).
QString LiveApprovalWhere();

// Number of live approvals. Failure: 0.
int GetCardApprovalCount(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                         const QString& billKind);

// The live approvals, one element per row read: SaleAmt, CardCompanyName,
// CardJoinNo, CardNo (made readable by the database), AgreeNo, ValidThru,
// HalbuMonth and SignImage (the stored signature picture, empty when there
// is none). `cards` is emptied first. False when reading a row failed; the
// rows read before stay in the list.
bool LoadCardApprovals(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                       const QString& billKind, QList<TCardInfo>& cards);

// --- Prepayments and settlements ------------------------------------------

// Pay unit and the three prepaid kinds of the visit's prepayment row.
// No row, and a failure, leave every text empty.
void GetPrePayInfo(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                   TPrePayInfo& info);

// Highest prepayment number of the date + 1, "1" when none. Failure: empty.
// Not reserved: ask inside the TransactionScope that writes the prepayment
// rows. The rows of one prepayment share the number, so no key can hold it
// unique; the prepayment writer refuses a number another pay unit of the
// date already uses.
QString GetNextPrepayNo(const QString& saleDate);

// Pay unit of the visit's settlement row. Failure: empty.
QString GetPostPayUnit(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq);

// Highest settlement number of the date + 1, "1" when none. Failure: empty.
// Same rule as GetNextPrepayNo: ask inside the TransactionScope that writes
// the settlement rows.
QString GetNextPostPayNo(const QString& saleDate);

// --- Closing and counts of a business day ---------------------------------

// The day is closed (its closing row says "Y"; no row: open). When the
// closing state can't be read (the query fails to open or its answer can't
// be read) the failure is shown in an error box and the day counts as
// closed, so that it never becomes editable because a read failed. A
// failed reconnect has shown its own box and is not reported twice.
bool IsDayClosed(const QString& saleDate);

// Visits of the date. Failure: 0.
int GetVisitorCount(const QString& saleDate);
// Teams (distinct course and tee time) among the date's visits. Failure: 0.
int GetTeamCount(const QString& saleDate);
// Teams with a settled visit; a team with settled and unsettled visits
// counts here and in GetUnpaidTeamCount. Failure: 0.
int GetPaidTeamCount(const QString& saleDate);
// Teams with an unsettled visit. Failure: 0.
int GetUnpaidTeamCount(const QString& saleDate);

// --- Play -----------------------------------------------------------------

// The tee slot has caddie places (its game information is confirmed). Failure: false.
bool HasPostAssignment(const QString& postDate, const QString& course, const QString& teeTime);
// The same question, counting the places' numbers. Failure: false.
bool HasPostCaddies(const QString& postDate, const QString& course, const QString& teeTime);

// Par of holes "1" to "9" (elements 0 to 8; 0 for a missing hole) and, in
// element kTotalPar, the sum of the course's pars. Failure: all ten 0.
inline constexpr int kTotalPar = 9;
using CoursePars = std::array<int, 10>;
CoursePars GetCoursePars(const QString& course);

// No caddie attendance row exists for the date. Failure: false.
bool IsCaddyScheduleEmpty(const QString& workDate);

// --- Tests ----------------------------------------------------------------

// Runs before each answer column is read (with its name), here and in the
// look-ups of GolfLookups.h (setLookupReadFault of the data module);
// throwing DbError there makes that read fail. For tests of the failure
// values; null in the program. Returns the previous hook.
using QueryReadFault = std::function<void(const QString& column)>;
QueryReadFault SetQueryReadFault(QueryReadFault fault);
