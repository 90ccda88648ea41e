#pragma once
#include <QString>

// The cash receipts of one visit (bill locker + sequence) that belong to one
// of its two golf bills ("P" prepayment, "D" settlement): what is issued on
// the visit, net of cancellations, less the receipts the other bill's cash
// or credit lines hold. A receipt no line holds counts for either, so each
// side's cancel takes it back before its cash goes.
qint64 BillReceiptAmt(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                      const QString& billKind);

// Those receipts offered for cancelling on the receipt dialog's cancel page
// when any is issued. True when none is left afterwards; otherwise the box
// "현금영수증 발행된 금액이 존재합니다. 다시 시도하세요" and false: undoing the
// bill's cash then would leave a receipt issued for money given back.
bool TakeBackBillReceipts(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                          const QString& billKind, const QString& comeName, const QString& comeCourse,
                          const QString& comeTime);

// the box shown when a receipt is left
extern const QString kCashReceiptLeftMsg;
