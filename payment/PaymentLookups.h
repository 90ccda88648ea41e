#pragma once

// Look-ups and the signature record around a card payment: the hotel rooms
// a golf bill can be charged to, the voucher kinds, and the picture the
// signature pad left after an approval or cancellation.
//
// The look-ups run on the data module's shared qryQuery (lookupQuery of
// DataModule.h): they reconnect when the connection is closed, bind every
// value as text, let an error while opening pass on as DbError (the query
// closed) and close the query in every case. UI thread only.

#include "GolfTypes.h"

#include <QList>
#include <QString>

class RgCodeCombo;

// Empties the combo, then one entry per hotel outlet with rooms (DZ021MS
// EXIST_ROOM 'Y'), ordered by code: its JA010MS name + one blank, the code
// as value. False when reading a row failed (the entries before stay).
bool FillRoomOutletCombo(RgCodeCombo& combo);

// Empties the combo, then the room buildings of the outlet: DONG_NAME + one
// blank, DONG_GUBUN as value. False when reading a row failed.
bool FillRoomBuildingCombo(const QString& upjangCode, RgCodeCombo& combo);

// The in-house stay (OUT_YN 'N') of the room (building value + room number)
// in the outlet: its nine stay fields and an empty message. No stay, and a
// stay that can't be read, empty the nine fields and give "선택하신 객실은
// 재실중이 아닙니다" (a half-read stay is never charged).
void GetRoomGuest(const QString& upjangCode, const QString& roomNo, TRoomInfo& info, QString& message);

// Where the stay's golf charges go (DA050DT, menu '2001'): the three target
// fields and an empty message; none (or unreadable) empties them and gives
// "선택하신 객실은 재실중이나 이체설정이 되어있지 않습니다. 객실프론트에 문의하십시요".
void GetRoomTransfer(const QString& upjangCode, const QString& rsvNo, const QString& manageNo, TRoomInfo& info,
                     QString& message);

// Main number (ITEM7) and issue amount (ITEM6) of a voucher kind ('K0006');
// an unknown kind, or one that can't be read, gives "" and 0.
void GetTicketInfo(const QString& ticketCode, TTiketInfo& info);

// One IA030DT row with the picture file's bytes, the employee and address
// of this desk and the database's time, committed on its own. False, with
// no box and nothing written, for a missing, empty or unreadable file, an
// open transaction (the row must not wait for it) or any database error.
// The caller warns the clerk and deletes the file only after true.
bool InsertCardSign(const QString& saleDate, const QString& upjangCode, const QString& posNo, const QString& billNo,
                    const QString& saleYn, const QString& paySeq, const QString& saleAmt, const QString& cardNo,
                    const QString& agreeNo, const QString& signFile);

// A card cancellation whose answer was lost: the approval agreeNo of the
// golf desk's bill is marked "cancel unknown" (IA030MS.CANCEL_UNKNOWN_YN,
// PR_HZI010_08), committed on its own, until a recorded cancellation clears
// it. False (nothing written, no box) inside a transaction or on any error:
// the clerk has been told the outcome is unknown either way.
bool MarkCancelUnknown(const QString& saleDate, const QString& billNo, const QString& agreeNo);

// An approval of the golf desk marked "cancel unknown".
struct TCancelUnknown {
    QString BillNo;
    QString AgreeNo;
    qint64 SaleAmt = 0;
};
// Those of one bill (billNo non-empty) or of the whole date, oldest first.
// A failure throws (the caller must not take a failed read for none).
QList<TCancelUnknown> GetCancelUnknownApprovals(const QString& saleDate, const QString& billNo = QString());
// "\r신용카드 승인번호 : N (amount원, 취소 여부 알 수 없음)" per approval.
QString CancelUnknownLines(const QList<TCancelUnknown>& approvals);
