/*
 * Works out how much cash-receipt money still stands against one of a visit's two golf bills, and
 * has the clerk cancel it before that bill is undone. The amount comes from two reads: the sum
 * issued on the visit, then the part tied to the other bill's payment lines. The take-back calls
 * the same calculation before and after the receipt dialog, so its answer rests on the stored
 * receipts and not on how the dialog was closed.
 */
#include "BillReceipts.h"
#include "CashReceipt.h"
#include "DeskCommon.h"
#include "FormSupport.h"
#include "GolfRuntime.h"
#include "HZH180.h"
#include "Messages.h"
#include "SqlQuery.h"
#include <QTabWidget>
#include <memory>

// The extern declaration in the header included above gives this const external linkage; without
// it the name would be local to this file.
const QString kCashReceiptLeftMsg = QStringLiteral("현금영수증 발행된 금액이 존재합니다. 다시 시도하세요");

namespace {

// The visit's receipts that the other golf bill's cash or credit lines hold.
const char kHeldElsewhereSql[] =
    "SELECT CAST(COALESCE(SUM(R.AGREE_AMT), 0) AS BIGINT) FROM IA035MS R"
    " WHERE R.SALE_DATE = :SALE_DATE AND R.UPJANG_CODE = :UPJANG_CODE AND R.POS_NO = :POS_NO"
    "   AND R.BILL_NO = :BILL_NO AND R.SALE_YN = 'Y' AND R.AGREE_YN = 'Y'"
    "   AND EXISTS (SELECT L.LINE_SEQ FROM IA020MS L WHERE L.SALE_DATE = R.SALE_DATE"
    "                  AND L.UPJANG_CODE = R.UPJANG_CODE AND L.POS_NO = R.POS_NO AND L.BILL_NO = :OTHER_BILL"
    "                  AND L.PAY_CODE IN ('110', '170') AND L.PAY_SEQ = R.PAY_SEQ)"
    // a receipt taken back is already out of the bill's issued sum
    "   AND NOT EXISTS (SELECT C.PAY_SEQ FROM IA035MS C WHERE C.SALE_DATE = R.SALE_DATE"
    "                  AND C.UPJANG_CODE = R.UPJANG_CODE AND C.POS_NO = R.POS_NO AND C.BILL_NO = R.BILL_NO"
    "                  AND C.AGREE_YN = 'N' AND C.ORG_AGREE_NO = R.AGREE_NO)";

} // namespace

qint64 BillReceiptAmt(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                      const QString& billKind)
{
    const QString bill = lockerNo + lockerSeq;
    const qint64 issued = GetCashReceiptAmt(saleDate, kGolfUpjangCode, kGolfPosCode, bill);
    // With nothing issued there is nothing to share out, so the second query is skipped.
    if (issued <= 0)
        return 0;
    SqlQuery q;
    q.setSql(QString::fromLatin1(kHeldElsewhereSql));
    q.setParam(QStringLiteral("SALE_DATE"), saleDate);
    q.setParam(QStringLiteral("UPJANG_CODE"), kGolfUpjangCode);
    q.setParam(QStringLiteral("POS_NO"), kGolfPosCode);
    q.setParam(QStringLiteral("BILL_NO"), bill);
    // Locker 105, sequence 1 and kind "P" give bill "1051" and other bill "1051D"; a kind other
    // than "P" looks at the "P" bill.
    q.setParam(QStringLiteral("OTHER_BILL"), bill + (billKind == QLatin1String("P") ? QStringLiteral("D") : QStringLiteral("P")));
    const QVector<QStringList> rows = desk::readAll(q);
    const qint64 elsewhere = rows.isEmpty() ? 0 : desk::wholeWon(rows.first().value(0));
    // With 50000 issued and 30000 held by the other bill, 20000 is left for this one; the floor
    // keeps a larger held sum from giving a negative amount.
    return qMax<qint64>(0, issued - elsewhere);
}

bool TakeBackBillReceipts(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                          const QString& billKind, const QString& comeName, const QString& comeCourse,
                          const QString& comeTime)
{
    if (BillReceiptAmt(saleDate, lockerNo, lockerSeq, billKind) > 0) {
        std::unique_ptr<TfrmHZH180> dlg(createForm<TfrmHZH180>());
        dlg->ForGolfVisit(saleDate, lockerNo, lockerSeq, comeName, comeCourse, comeTime);
        dlg->PageControl->setCurrentIndex(1);   // the cancel page
        dlg->showModal();
    }
    // Asked anew because the clerk may cancel only some receipts, or none, before closing.
    if (BillReceiptAmt(saleDate, lockerNo, lockerSeq, billKind) > 0) {
        MsgInfo(kCashReceiptLeftMsg);
        return false;
    }
    return true;
}
