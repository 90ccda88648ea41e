#pragma once

// Cash receipts of a golf bill: what can still be receipted, what has been,
// the request record's reset, the row that records a receipt the terminal
// issued or cancelled, and its slip.
//
// The look-ups run on the data module's shared query (lookupQuery): the
// connection is opened again when closed, every value is bound as text, an
// open failure passes on as DbError, an answer that can't be read gives 0.

#include "GolfTypes.h"

#include <QString>

// The visit's cash: its "110" prepayments (HA040MS) plus its "110"
// settlement payments (HA050MS), minus those settlement payments paid with
// the operator's prepaid card (their REMARKS begin with PrepaidCardPrefix();
// an empty prefix subtracts nothing); below 1 gives 0. The receipts already issued
// are not subtracted (GetCashReceiptAmt gives them).
qint64 GetCashReceiptBase(const QString& upjangCode, const QString& lockerNo, const QString& lockerSeq,
                          const QString& saleDate, const QString& posNo, const QString& billNo);

// What the bill's receipts add up to (IA035MS, SALE_YN 'Y': a cancellation
// is a negative row); below 1 gives 0.
qint64 GetCashReceiptAmt(const QString& saleDate, const QString& upjangCode, const QString& posNo,
                         const QString& billNo);

// A record for a new request: approval, personal, everything else empty
// except ReplyIdNo, which keeps its value.
void ClearCashInfo(TCashInfo& cash);

// Records a receipt (agreeYn "Y") or its cancellation ("N", stored negated)
// through PR_DZM000_20, committed on its own: refused while a transaction is
// open. agreeNo and agreeDate are what the terminal answered this request; a
// cancellation also names, in orgAgreeNo, the live receipt it takes back and
// has its amount (the terminal cancels whole approvals only); an approval's
// orgAgreeNo is not stored. Stored: paySeq names the row, true. Refused or
// failed: the box "오류가 발생되었습니다.\r\r" + the text (none for an empty
// text), false. Never throws.
bool SaveCashReceipt(const QString& saleDate, const QString& upjangCode, const QString& posNo,
                     const QString& billNo, const QString& saleYn, const QString& agreeYn,
                     const QString& individualYn, const QString& cardNo, const QString& agreeAmt,
                     const QString& agreeNo, const QString& agreeDate, const QString& orgAgreeNo,
                     QString& paySeq);

// Prints the customer's slip ("고객용") of the receipt row paySeq of the
// visit's bill through the print hook; nothing (no layout) for an empty
// pay sequence.
void PrintCashReceipt(const QString& saleDate, const QString& comeName, const QString& comeCourse,
                      const QString& comeTime, const QString& lockerNo, const QString& lockerSeq,
                      const QString& paySeq);
