/*
 * Works out the cash a visit has paid and the amount already covered by cash receipts, stores an
 * issued receipt and prints the customer's copy. Both amounts run through readAmount and are never
 * negative. SaveCashReceipt needs a connection without an open transaction and hands back the
 * payment sequence. PrintCashReceipt needs that sequence to pick the receipt, so saving comes
 * first.
 */
#include "CashReceipt.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfIni.h"
#include "GolfRuntime.h"
#include "HAP032.h"
#include "Interaction.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "report/ReportOutput.h"

#include <memory>

namespace {

// Cash of the visit: prepayments and settlement payments in cash, less the
// settlement payments made with the operator's prepaid card. An empty
// prefix binds NULL, which no REMARKS matches.
const QString kCashBaseSql = QStringLiteral(
    "SELECT CAST(COALESCE((SELECT SUM(P.PAY_AMT) FROM HA040MS P"
    "                       WHERE P.SALE_DATE = :SALE_DATE AND P.LOCKER_NO = :LOCKER_NO"
    "                         AND P.LOCKER_SEQ = :LOCKER_SEQ AND P.PAY_CODE = :CASH_PAY_CODE), 0)"
    "          + COALESCE((SELECT SUM(S.PAY_AMT) FROM HA050MS S"
    "                       WHERE S.SALE_DATE = :SALE_DATE AND S.LOCKER_NO = :LOCKER_NO"
    "                         AND S.LOCKER_SEQ = :LOCKER_SEQ AND S.PAY_CODE = :CASH_PAY_CODE), 0)"
    "          - COALESCE((SELECT SUM(S.PAY_AMT) FROM HA050MS S"
    "                       WHERE S.SALE_DATE = :SALE_DATE AND S.LOCKER_NO = :LOCKER_NO"
    "                         AND S.LOCKER_SEQ = :LOCKER_SEQ AND S.PAY_CODE = :CASH_PAY_CODE"
    "                         AND SUBSTR(S.REMARKS, 1, LENGTH(CAST(:PREPAID_PREFIX AS TEXT)))"
    "                             = CAST(:PREPAID_PREFIX AS TEXT)), 0) AS BIGINT) AS CASH_AMT"
    "  FROM DUAL");

// Adds up the bill's receipts in IA035MS for one value of SALE_YN. COALESCE turns "no rows" into
// 0, and the cast yields the whole number that readAmount expects.
const QString kReceiptAmtSql = QStringLiteral(
    "SELECT CAST(COALESCE(SUM(AGREE_AMT), 0) AS BIGINT) AS AGREE_AMT FROM IA035MS"
    " WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE AND POS_NO = :POS_NO"
    "   AND BILL_NO = :BILL_NO AND SALE_YN = :SALE_YN");

// The PAY_CODE counted as cash, in the prepayments (HA040MS) as well as in the settlement payments
// (HA050MS).
const QString kCashPayCode = QStringLiteral("110");

// A whole amount read from the look-up; 0 when the answer can't be read.
// The query is closed in every case; an open failure passes on.
qint64 readAmount(const QString& sql, const LookupParams& params, const QString& column)
{
    SqlQuery& q = lookupQuery(sql, params);
    QueryCloser closer(q);
    // Stands outside the try block, so a query that fails to open reaches the caller as an error
    // and isn't mistaken for an amount of 0.
    q.open();
    try {
        if (q.eof())
            return 0;
        bool ok = false;
        // A value that doesn't convert to a whole number leaves ok false and counts as 0.
        const qint64 amount = lookupField(q, column).toLongLong(&ok);
        return ok ? amount : 0;
    } catch (const DbError&) {
        return 0;
    }
}

} // namespace

qint64 GetCashReceiptBase(const QString& upjangCode, const QString& lockerNo, const QString& lockerSeq,
                          const QString& saleDate, const QString& posNo, const QString& billNo)
{
    // The bill's keys are not needed: the cash is the visit's.
    Q_UNUSED(upjangCode);
    Q_UNUSED(posNo);
    Q_UNUSED(billNo);
    // With 30000 prepaid in cash and 120000 settled in cash, 50000 of it marked with the prepaid
    // card prefix in REMARKS, the result is 30000 + 120000 - 50000 = 100000. The marked payments
    // are part of the second sum, so the subtraction takes them out again.
    const qint64 amount = readAmount(kCashBaseSql,
                                     {{QStringLiteral("SALE_DATE"), saleDate},
                                      {QStringLiteral("LOCKER_NO"), lockerNo},
                                      {QStringLiteral("LOCKER_SEQ"), lockerSeq},
                                      {QStringLiteral("CASH_PAY_CODE"), kCashPayCode},
                                      {QStringLiteral("PREPAID_PREFIX"), PrepaidCardPrefix()}},
                                     QStringLiteral("CASH_AMT"));
    // A negative balance counts as no cash at all: -5000 comes back as 0.
    return amount < 1 ? 0 : amount;
}

qint64 GetCashReceiptAmt(const QString& saleDate, const QString& upjangCode, const QString& posNo,
                         const QString& billNo)
{
    // Only rows with SALE_YN "Y" count. Rows stored with another value are left out of the sum and
    // are not subtracted from it.
    const qint64 amount = readAmount(kReceiptAmtSql,
                                     {{QStringLiteral("SALE_DATE"), saleDate},
                                      {QStringLiteral("UPJANG_CODE"), upjangCode},
                                      {QStringLiteral("POS_NO"), posNo},
                                      {QStringLiteral("BILL_NO"), billNo},
                                      {QStringLiteral("SALE_YN"), QStringLiteral("Y")}},
                                     QStringLiteral("AGREE_AMT"));
    return amount < 1 ? 0 : amount;
}

// Puts the record back to its starting state for a new receipt but carries ReplyIdNo over. Both
// flags end at 1, whatever defaults TCashInfo itself has.
void ClearCashInfo(TCashInfo& cash)
{
    // Has to be copied first, because the assignment below overwrites the whole record.
    const QString replyIdNo = cash.ReplyIdNo;
    cash = TCashInfo{};
    cash.AgreeFlag = 1;
    cash.IndividualFlag = 1;
    cash.ReplyIdNo = replyIdNo;
}

// Stores one receipt row and returns true when the procedure reported no error. paySeq is written
// on success only; after a failure it still holds what the caller passed in.
bool SaveCashReceipt(const QString& saleDate, const QString& upjangCode, const QString& posNo,
                     const QString& billNo, const QString& saleYn, const QString& agreeYn,
                     const QString& individualYn, const QString& cardNo, const QString& agreeAmt,
                     const QString& agreeNo, const QString& agreeDate, const QString& orgAgreeNo,
                     QString& paySeq)
{
    QString error;
    try {
        TfrmZZD000* dm = frmZZD000();
        if (!dm)
            throw DbError(QStringLiteral("데이터베이스 연결이 없습니다."));
        // The terminal has issued it already: the row must not wait for, or
        // fall with, anybody's transaction.
        if (dm->inTransaction())
            throw DbError(QStringLiteral("트랜잭션 안에서는 현금영수증을 저장할 수 없습니다."));
        // This is the data module's own procedure object, not a private one, so its name and
        // parameters are set anew here before it runs.
        StoredProc& p = dm->prcProc;
        p.setProcName(QStringLiteral("PR_DZM000_20"));
        p.setParam(QStringLiteral("ASALE_DATE"), saleDate);
        p.setParam(QStringLiteral("AUPJANG_CODE"), upjangCode);
        p.setParam(QStringLiteral("APOS_NO"), posNo);
        p.setParam(QStringLiteral("ABILL_NO"), billNo);
        p.setParam(QStringLiteral("ASALE_YN"), saleYn);
        p.setParam(QStringLiteral("AAGREE_YN"), agreeYn);
        p.setParam(QStringLiteral("AINDIVIDUAL_YN"), individualYn);
        p.setParam(QStringLiteral("ACARD_NO"), cardNo);
        p.setParam(QStringLiteral("ATRACK_TWO"), QString());
        p.setParam(QStringLiteral("AAGREE_AMT"), agreeAmt);
        p.setParam(QStringLiteral("AAGREE_NO"), agreeNo);
        p.setParam(QStringLiteral("AAGREE_DATE"), agreeDate);
        p.setParam(QStringLiteral("AU_EMP_NO"), gEmpNo);
        p.setParam(QStringLiteral("AU_IP"), gLocalIP);
        p.setParam(QStringLiteral("AORG_AGREE_NO"), orgAgreeNo);
        p.exec();
        // The procedure reports a refusal as text in AERROR_MSG and not as an exception, so a call
        // that returns normally may still have failed. An empty text means the row was stored, and
        // only then is APAY_SEQ read.
        error = p.out(QStringLiteral("AERROR_MSG"));
        if (error.isEmpty()) {
            paySeq = p.out(QStringLiteral("APAY_SEQ"));
            return true;
        }
    } catch (const ConnectionLost&) {
        return false;   // the reconnect has said why
    } catch (const std::exception& e) {
        error = exceptionText(e);
    }
    // A refusal by the procedure and a caught exception end in the same box. A lost connection has
    // returned before this point, so the user doesn't get a second message about it.
    if (!error.isEmpty())
        MsgError(QStringLiteral("오류가 발생되었습니다.\r\r") + error);
    return false;
}

// Prints the receipt that paySeq names. The visitor's name, course and time go straight onto the
// layout as text, while the keys below select the receipt itself.
void PrintCashReceipt(const QString& saleDate, const QString& comeName, const QString& comeCourse,
                      const QString& comeTime, const QString& lockerNo, const QString& lockerSeq,
                      const QString& paySeq)
{
    // Without a sequence there is no stored receipt to select, so nothing is printed and no
    // message appears.
    if (paySeq.isEmpty())
        return;
    // The layout belongs to this function and is freed when it returns, after the print call.
    std::unique_ptr<TfrmHAP032> layout(createForm<TfrmHAP032>());
    // The label shows the formatted date, while the query parameter below gets saleDate as it was
    // passed in.
    layout->label(QStringLiteral("qrlComeDate")).setText(DashDate(saleDate));
    layout->label(QStringLiteral("qrlComeName")).setText(comeName);
    layout->label(QStringLiteral("qrlComeCourse")).setText(comeCourse);
    layout->label(QStringLiteral("qrlComeTime")).setText(comeTime);
    layout->label(QStringLiteral("qrlLockerNo")).setText(lockerNo);
    layout->label(QStringLiteral("qrlCEO")).setText(gReceiptRemark1);
    // The query is closed before its parameters change, so no result from earlier values stays
    // open.
    layout->qryQuery.close();
    layout->qryQuery.setParam(QStringLiteral("ASALE_DATE"), saleDate);
    // The shop and POS codes are the program's constants here, whereas SaveCashReceipt takes them
    // from its caller. The two name the same receipt only if the caller saved it with these
    // constants.
    layout->qryQuery.setParam(QStringLiteral("AUPJANG_CODE"), kGolfUpjangCode);
    layout->qryQuery.setParam(QStringLiteral("APOS_NO"), kGolfPosCode);
    // The bill number is the locker number followed directly by its sequence: "101" and "2" give
    // "1012". The receipt has to be saved under a number built the same way.
    layout->qryQuery.setParam(QStringLiteral("ABILL_NO"), lockerNo + lockerSeq);
    layout->qryQuery.setParam(QStringLiteral("ASALE_YN"), QStringLiteral("Y"));
    layout->qryQuery.setParam(QStringLiteral("APAY_SEQ"), paySeq);
    // Marks this print as the customer's copy; no other copy is printed here.
    layout->label(QStringLiteral("qrlSup")).setText(QStringLiteral("고객용"));
    interaction().print(layout->prepare(), PrintOptions{});
}
