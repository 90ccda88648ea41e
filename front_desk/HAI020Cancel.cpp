// The prepaid screen's cancel ("정산취소"): the prepayment the grid shows
// undone with its card approvals. Refused before any card is touched while
// a visit of it is settled or the database holds another prepayment for
// it or a settlement screen holds it; the cash receipts of its cash and the
// cards of every row's prepayment bill taken back in the card-cancel
// dialog (an approval still live refuses before any database change); then
// four calls per row in one transaction and the grid cleared.
#include "HAI020.h"
#include "BillCards.h"
#include "BillReceipts.h"
#include "DeskCommon.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfRuntime.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "SaveProtocol.h"
#include "SqlQuery.h"
#include "StoredProc.h"
#include "rg/RgNumEdit.h"
#include <QPushButton>
#include <QSet>

const QString TfrmHAI020::kSettledMsg =
    QStringLiteral("정산이 완료된 락카번호가 존재합니다. 정산취소후 처리하십시요");
const QString TfrmHAI020::kPrepaidElsewhereMsg = QStringLiteral("이미 선불정산된 락카번호입니다. 다시 조회하십시오.");
const QString TfrmHAI020::kInSettlementMsg = QStringLiteral("번 락카가 현재 정산중입니다.\r확인하시기 바랍니다.");

namespace {

using G = TfrmHAI020;

const QString kPrepayBill = QStringLiteral("P");
const QString kConfirmMsg = QStringLiteral("정말 정산취소 하시겠습니까?");

// The visit's paid flag and the number of the prepayment that holds it now.
const QString kVisitStateSql = QStringLiteral(
    "SELECT H.PAY_YN, M.PAY_NO,"
    "       (SELECT MAX(K.LOCKER_NO) FROM HA090MS K WHERE K.SALE_DATE = H.SALE_DATE AND K.LOCKER_NO = H.LOCKER_NO"
    "           AND K.LOCKER_SEQ = H.LOCKER_SEQ) AS HELD"
    "  FROM HA010MS H"
    "  LEFT JOIN HA060MS M ON M.SALE_DATE = H.SALE_DATE AND M.LOCKER_NO = H.LOCKER_NO AND M.LOCKER_SEQ = H.LOCKER_SEQ"
    " WHERE H.SALE_DATE = :SALE_DATE AND H.LOCKER_NO = :LOCKER_NO AND H.LOCKER_SEQ = :LOCKER_SEQ");

// The visits a prepayment number holds now.
const QString kPrepayVisitsSql = QStringLiteral(
    "SELECT LOCKER_NO, LOCKER_SEQ FROM HA060MS WHERE SALE_DATE = :SALE_DATE AND PAY_NO = :PAY_NO");

QString visitKey(const QString& locker, const QString& seq)
{
    return locker.trimmed() + u':' + seq.trimmed();
}

} // namespace

void TfrmHAI020::SetupCancel()
{
    onClick(bbtPayCancel, [this] { bbtPayCancelClick(); });
}

QString TfrmHAI020::CancelRefusal(const Rows& rows) const
{
    QSet<QString> visits;
    QSet<QString> payNos;
    for (const QStringList& r : rows) {
        visits.insert(visitKey(r.value(colLockerNo), r.value(colLockerSeq)));
        if (!r.value(colPayNo).trimmed().isEmpty())
            payNos.insert(r.value(colPayNo).trimmed());
    }
    QString elsewhere;
    for (const QStringList& r : rows) {
        SqlQuery q;
        q.setSql(kVisitStateSql);
        q.setParam(QStringLiteral("SALE_DATE"), WorkDate);
        q.setParam(QStringLiteral("LOCKER_NO"), r.value(colLockerNo));
        q.setParam(QStringLiteral("LOCKER_SEQ"), r.value(colLockerSeq));
        q.open();
        if (q.eof())
            continue;   // no visit left: its calls find nothing
        // the settlement counts the prepaid money: its cancel comes first
        if (q.field(QStringLiteral("PAY_YN")) == QLatin1String("Y"))
            return kSettledMsg;
        // a settlement screen shows the prepaid amounts as they are now
        if (!q.field(QStringLiteral("HELD")).isEmpty())
            return r.value(colLockerNo) + kInSettlementMsg;
        // another desk's prepayment holds the visit: its rows are not ours to undo
        if (q.field(QStringLiteral("PAY_NO")).trimmed() != r.value(colPayNo).trimmed()
            && !q.field(QStringLiteral("PAY_NO")).trimmed().isEmpty())
            elsewhere = kPrepaidElsewhereMsg;
    }
    // a number cancelled elsewhere and drawn again for other visits
    for (const QString& payNo : std::as_const(payNos)) {
        SqlQuery q;
        q.setSql(kPrepayVisitsSql);
        q.setParam(QStringLiteral("SALE_DATE"), WorkDate);
        q.setParam(QStringLiteral("PAY_NO"), payNo);
        q.open();
        for (; !q.eof(); q.next())
            if (!visits.contains(visitKey(q.field(QStringLiteral("LOCKER_NO")), q.field(QStringLiteral("LOCKER_SEQ")))))
                elsewhere = kPrepaidElsewhereMsg;
    }
    return elsewhere;
}

void TfrmHAI020::CancelPrepaidRow(const QStringList& row)
{
    const QString locker = row.value(colLockerNo);
    const QString seq = row.value(colLockerSeq);
    const auto visit = [&](StoredProc& p) {
        p.setParam(QStringLiteral("ASALE_DATE"), WorkDate);
        p.setParam(QStringLiteral("ALOCKER_NO"), locker);
        p.setParam(QStringLiteral("ALOCKER_SEQ"), seq);
    };
    const auto run = [](StoredProc& p) {
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
        p.exec();
    };
    {
        StoredProc p;
        visit(desk::beginProc(p, "PR_HAI020_01"));
        p.setParam(QStringLiteral("APREPAY_ENTR_YN"), EntrYn());
        p.setParam(QStringLiteral("APREPAY_CART_YN"), CartYn());
        p.setParam(QStringLiteral("APREPAY_RENT_YN"), RentYn());
        run(p);
    }
    {
        StoredProc p;
        desk::beginProc(p, "PR_HAI020_02");
        p.setParam(QStringLiteral("ASALE_DATE"), WorkDate);
        p.setParam(QStringLiteral("APAY_NO"), row.value(colPayNo).trimmed());
        run(p);
    }
    {
        StoredProc p;
        visit(desk::beginProc(p, "PR_HAI020_03"));
        run(p);
    }
    {
        StoredProc p;
        desk::beginProc(p, "PR_HZI010_04");
        p.setParam(QStringLiteral("ASALE_DATE"), WorkDate);
        p.setParam(QStringLiteral("AUPJANG_CODE"), kGolfUpjangCode);
        p.setParam(QStringLiteral("APOS_NO"), kGolfPosCode);
        p.setParam(QStringLiteral("ABILL_NO"), locker + seq + kPrepayBill);
        run(p);
    }
}

void TfrmHAI020::bbtPayCancelClick()
{
    checkButton(bbtPayCancel);
    const Rows rows = GridRows();
    if (rows.isEmpty())
        return;
    if (!MsgYesNo(kConfirmMsg))
        return;
    if (const QString refusal = CancelRefusal(rows); !refusal.isEmpty()) {
        MsgInfo(refusal);
        return;
    }
    // the receipts of the prepayment's cash go before the cash does
    for (const QStringList& r : rows)
        if (!TakeBackBillReceipts(WorkDate, r.value(colLockerNo), r.value(colLockerSeq), kPrepayBill,
                                  r.value(colComeName), wlbComeCourse->text(), wlbComeTime->text()))
            return;
    for (const QStringList& r : rows)
        if (!TakeBackBillCards(WorkDate, r.value(colLockerNo), r.value(colLockerSeq), kPrepayBill,
                               r.value(colComeName)))
            return;
    runSave(objectName(), [&] {
        // the card dialogs took their time: asked again where it holds
        if (const QString refusal = CancelRefusal(rows); !refusal.isEmpty())
            throw DbError(refusal);
        for (const QStringList& r : rows)
            if (BillReceiptAmt(WorkDate, r.value(colLockerNo), r.value(colLockerSeq), kPrepayBill) > 0)
                throw DbError(kCashReceiptLeftMsg);
        for (const QStringList& r : rows)
            CancelPrepaidRow(r);
    });
    // nothing of the prepayment is left: the grid goes, the screen is ready for a search
    SetGridRows({});
    bbtCancelClick();
}
