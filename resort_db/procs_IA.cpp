// Card and cash-receipt records of the golf desk's bills, and the prepaid
// cards sold with a cash receipt. The card and cash-receipt rows record what
// the terminal has already done, so they never refuse a card row for a
// business reason: rows are only added, and a cancellation is a new row with
// the amount negated. A cash receipt's cancellation keeps the terminal's own
// number and names the live approval it takes back whole (ORG_AGREE_NO), as
// the terminal does.

#include "Procedures.h"
#include "ProtectKey.h"
#include "SqlUtil.h"

#include <QSqlQuery>

#include <optional>
#include <stdexcept>

namespace resort_db::procs {
namespace {

using In = QHash<QString, QString>;
using Out = QHash<QString, QString>;

// Turns the names into input parameters, keeping their order. Outputs are appended by familyIA
// where a procedure has them.
QList<ProcParam> inParams(std::initializer_list<const char*> names)
{
    QList<ProcParam> params;
    for (const char* n : names)
        params.append({QString::fromLatin1(n), ParamDir::In});
    return params;
}

// An empty result means that no number was sent, and the caller decides what this means: amounts
// fall back to 0, the month count stays without a value, and a missing locker sequence throws.
std::optional<qint64> number(const In& in, const QString& name)
{
    return numberParam(in, name);
}

// Guards the four values that make up a bill's key. It tests only that they are filled, not their
// form, and throws before the calling procedure has written anything.
void requireBill(const In& in)
{
    for (const char* key : {"ASALE_DATE", "AUPJANG_CODE", "APOS_NO", "ABILL_NO"})
        if (in.value(QString::fromLatin1(key)).isEmpty())
            throw std::runtime_error("전표(영업일자, 업장, 포스, 전표번호)가 지정되지 않았습니다");
}

// Pay sequences run per bill over every row of the bill.
QString nextPaySeq(QSqlDatabase& db, const QString& table, const In& in)
{
    // The table name cannot be a bound value, so it is put in with arg(); the callers pass fixed
    // names. A bill without rows yields "1", one whose highest number is 3 yields "4". Approvals
    // and cancellations share the count.
    return scalarText(db,
                      QStringLiteral("SELECT COALESCE(MAX(PAY_SEQ), 0) + 1 FROM %1 WHERE SALE_DATE = :SALE_DATE"
                                     " AND UPJANG_CODE = :UPJANG_CODE AND POS_NO = :POS_NO AND BILL_NO = :BILL_NO")
                          .arg(table),
                      {{QStringLiteral("SALE_DATE"), in.value(QStringLiteral("ASALE_DATE"))},
                       {QStringLiteral("UPJANG_CODE"), in.value(QStringLiteral("AUPJANG_CODE"))},
                       {QStringLiteral("POS_NO"), in.value(QStringLiteral("APOS_NO"))},
                       {QStringLiteral("BILL_NO"), in.value(QStringLiteral("ABILL_NO"))}});
}

// The bill's key, the caller (EMP_NO, IP) and the extra values, as bound.
QVariantMap auditedBill(const In& in, const QVariantMap& extra)
{
    // `extra` is copied first and the fixed keys are inserted over it, so an extra value named
    // like a key column or EMP_NO or IP would be replaced. Used for the UPDATEs that set or clear
    // the cancellation mark.
    QVariantMap p = extra;
    p.insert(QStringLiteral("SALE_DATE"), in.value(QStringLiteral("ASALE_DATE")));
    p.insert(QStringLiteral("UPJANG_CODE"), in.value(QStringLiteral("AUPJANG_CODE")));
    p.insert(QStringLiteral("POS_NO"), in.value(QStringLiteral("APOS_NO")));
    p.insert(QStringLiteral("BILL_NO"), in.value(QStringLiteral("ABILL_NO")));
    p.insert(QStringLiteral("EMP_NO"), in.value(QStringLiteral("AU_EMP_NO")));
    p.insert(QStringLiteral("IP"), in.value(QStringLiteral("AU_IP")));
    return p;
}

// Lets numbers go into the same parameter lists as the text values taken from the call.
QString text(qint64 n)
{
    return QString::number(n);
}

// Adds one row for an approval ("1") or a cancellation ("2"), then returns its sequence. A
// cancellation also clears the mark that cancelUnknown may have set on the approval. An earlier
// row's amount is not changed.
void cardRow(QSqlDatabase& db, const In& in, Out& out)
{
    // "3" is refused here, though easyCheckRow accepts it: terminal rows have no removal.
    const QString status = in.value(QStringLiteral("AEDITSTATUS"));
    if (status != QStringLiteral("1") && status != QStringLiteral("2"))
        throw std::runtime_error(("처리구분이 올바르지 않습니다: " + status).toStdString());
    requireBill(in);
    // The sign sent is dropped and set again from the status. Whether 30000 or -30000 arrives, "1"
    // stores 30000 and "2" stores -30000. The queries on this table rely on that sign to tell
    // approvals from cancellations.
    const qint64 amount = qAbs(number(in, QStringLiteral("ASALE_AMT")).value_or(0));
    // Kept optional so that a missing value is bound as a null QString and not as the number 0.
    const std::optional<qint64> months = number(in, QStringLiteral("AHALBU_MONTH"));
    const bool cancel = status == QStringLiteral("2");

    // Read before the INSERT, since it is both stored in the row and handed back to the caller.
    const QString seq = nextPaySeq(db, QStringLiteral("IA030MS"), in);
    // A cancellation has SALE_YN and AGREE_YN forced to 'N' whatever was sent, and only a
    // cancellation keeps ORG_AGREE_NO. So cancelling approval A1 of 50000 adds a row of -50000
    // with ORG_AGREE_NO A1. TRACK_TWO is written as NULL even when the call carries a value.
    exec(db,
         QStringLiteral(
             "INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ, SALE_YN, AGREE_YN, SALE_AMT,"
             " CARD_NO, VALID_THRU, HALBU_MONTH, AGREE_NO, ORG_AGREE_NO, CARD_COMPANY_CODE, CARD_COMPANY_NAME,"
             " ISSUE_COMPANY_CODE, ISSUE_COMPANY_NAME, CARD_JOIN_NO, AGREE_DATE, NORMAL_AGREE_YN, TRACK_TWO,"
             " I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
             " VALUES (:SALE_DATE, :UPJANG_CODE, :POS_NO, :BILL_NO, :PAY_SEQ, :SALE_YN, :AGREE_YN, :SALE_AMT,"
             " :CARD_NO, :VALID_THRU, :HALBU_MONTH, :AGREE_NO, :ORG_AGREE_NO, :CARD_COMPANY_CODE,"
             " :CARD_COMPANY_NAME, :ISSUE_COMPANY_CODE, :ISSUE_COMPANY_NAME, :CARD_JOIN_NO, :AGREE_DATE,"
             " :NORMAL_AGREE_YN, NULL, :EMP_NO, :IP, FN_NOW(), :EMP_NO, :IP, FN_NOW())"),
         {{QStringLiteral("SALE_DATE"), in.value(QStringLiteral("ASALE_DATE"))},
          {QStringLiteral("UPJANG_CODE"), in.value(QStringLiteral("AUPJANG_CODE"))},
          {QStringLiteral("POS_NO"), in.value(QStringLiteral("APOS_NO"))},
          {QStringLiteral("BILL_NO"), in.value(QStringLiteral("ABILL_NO"))},
          {QStringLiteral("PAY_SEQ"), seq},
          {QStringLiteral("SALE_YN"), cancel ? QStringLiteral("N") : in.value(QStringLiteral("ASALE_YN"))},
          {QStringLiteral("AGREE_YN"), cancel ? QStringLiteral("N") : in.value(QStringLiteral("AAGREE_YN"))},
          {QStringLiteral("SALE_AMT"), text(cancel ? -amount : amount)},
          // Deterministic: a cancellation stores the same text as its approval.
          {QStringLiteral("CARD_NO"), protectedValue(db, in.value(QStringLiteral("ACARD_NO")))},
          {QStringLiteral("VALID_THRU"), in.value(QStringLiteral("AVALID_THRU"))},
          {QStringLiteral("HALBU_MONTH"), months ? text(*months) : QString()},
          {QStringLiteral("AGREE_NO"), in.value(QStringLiteral("AAGREE_NO"))},
          {QStringLiteral("ORG_AGREE_NO"), cancel ? in.value(QStringLiteral("AORG_AGREE_NO")) : QString()},
          {QStringLiteral("CARD_COMPANY_CODE"), in.value(QStringLiteral("ACARD_COMPANY_CODE"))},
          {QStringLiteral("CARD_COMPANY_NAME"), in.value(QStringLiteral("ACARD_COMPANY_NAME"))},
          {QStringLiteral("ISSUE_COMPANY_CODE"), in.value(QStringLiteral("AISSUE_COMPANY_CODE"))},
          {QStringLiteral("ISSUE_COMPANY_NAME"), in.value(QStringLiteral("AISSUE_COMPANY_NAME"))},
          {QStringLiteral("CARD_JOIN_NO"), in.value(QStringLiteral("ACARD_JOIN_NO"))},
          {QStringLiteral("AGREE_DATE"), in.value(QStringLiteral("AAGREE_DATE"))},
          {QStringLiteral("NORMAL_AGREE_YN"), in.value(QStringLiteral("ANORMAL_AGREE_YN"))},
          {QStringLiteral("EMP_NO"), in.value(QStringLiteral("AU_EMP_NO"))},
          {QStringLiteral("IP"), in.value(QStringLiteral("AU_IP"))}});
    // Spelled without an underscore, unlike cashReceipt's APAY_SEQ. Each must match the output
    // name declared in familyIA.
    out.insert(QStringLiteral("APAYSEQ"), seq);
    // The terminal has answered for the approval: it is no longer in doubt.
    if (cancel)
        exec(db,
             QStringLiteral("UPDATE IA030MS SET CANCEL_UNKNOWN_YN = NULL, U_EMP_NO = :EMP_NO, U_IP = :IP, U_DATE = FN_NOW()"
                            " WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE AND POS_NO = :POS_NO"
                            "   AND BILL_NO = :BILL_NO AND AGREE_NO = :ORG_AGREE_NO AND SALE_AMT > 0"
                            "   AND CANCEL_UNKNOWN_YN = 'Y'"),
             auditedBill(in, {{QStringLiteral("ORG_AGREE_NO"), in.value(QStringLiteral("AORG_AGREE_NO"))}}));
}

// A cancellation of a live approval went to the terminal and its answer was
// lost: the approval is marked so until the terminal says (a recorded
// cancellation clears it). Only a live terminal approval of the bill is
// marked; any other number changes nothing.
void cancelUnknown(QSqlDatabase& db, const In& in, Out&)
{
    // Throws on an incomplete key, as the number alone does not identify an approval: the UPDATE
    // looks within one bill.
    requireBill(in);
    if (in.value(QStringLiteral("AAGREE_NO")).isEmpty())
        throw std::runtime_error("승인번호가 지정되지 않았습니다");
    // Live means a positive terminal row (NORMAL_AGREE_YN = 'Y') that no negative row of the same
    // bill and card names in ORG_AGREE_NO. If A1 of 50000 already has its -50000 row, nothing is
    // marked. Comparing CARD_NO works because the protected text of one card number is the same in
    // both rows.
    exec(db,
         QStringLiteral("UPDATE IA030MS SET CANCEL_UNKNOWN_YN = 'Y', U_EMP_NO = :EMP_NO, U_IP = :IP, U_DATE = FN_NOW()"
                        " WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE AND POS_NO = :POS_NO"
                        "   AND BILL_NO = :BILL_NO AND AGREE_NO = :AGREE_NO AND SALE_AMT > 0"
                        "   AND NORMAL_AGREE_YN = 'Y'"
                        "   AND NOT EXISTS (SELECT 1 FROM IA030MS C WHERE C.SALE_DATE = IA030MS.SALE_DATE"
                        "        AND C.UPJANG_CODE = IA030MS.UPJANG_CODE AND C.POS_NO = IA030MS.POS_NO"
                        "        AND C.BILL_NO = IA030MS.BILL_NO AND C.SALE_AMT < 0 AND C.CARD_NO = IA030MS.CARD_NO"
                        "        AND C.ORG_AGREE_NO = IA030MS.AGREE_NO)"),
         auditedBill(in, {{QStringLiteral("AGREE_NO"), in.value(QStringLiteral("AAGREE_NO"))}}));
}

// Fails in two ways: a malformed call throws, while a refusal the desk should read goes into
// AERROR_MSG and returns. Both happen before the INSERT, so neither leaves a row.
void cashReceipt(QSqlDatabase& db, const In& in, Out& out)
{
    requireBill(in);
    // The kind of row comes from AAGREE_YN, as this procedure has no AEDITSTATUS: "Y" is an
    // approval, "N" a cancellation.
    const QString agree = in.value(QStringLiteral("AAGREE_YN"));
    if (agree != QStringLiteral("Y") && agree != QStringLiteral("N"))
        throw std::runtime_error(("처리구분이 올바르지 않습니다: " + agree).toStdString());
    // Made positive so it can be compared with the stored approval below; the minus of a
    // cancellation is put back in the INSERT.
    const qint64 amount = qAbs(number(in, QStringLiteral("AAGREE_AMT")).value_or(0));
    // The number of the row being written. For a cancellation this is the cancellation's own
    // number, not the approval it takes back.
    const QString agreeNo = in.value(QStringLiteral("AAGREE_NO"));
    const bool cancel = agree == QStringLiteral("N");
    // Only a cancellation names an approval; an approval's stays NULL.
    const QString orgAgreeNo = cancel ? in.value(QStringLiteral("AORG_AGREE_NO")) : QString();
    // Returns void, so a refusal can be written as one return statement. AERROR_MSG is filled only
    // here; after a successful call it has not been set.
    auto refuse = [&out](const QString& msg) { out.insert(QStringLiteral("AERROR_MSG"), msg); };
    if (agreeNo.isEmpty())
        return refuse(QStringLiteral("승인번호가 없습니다"));
    // Without the named approval the check for a live one further down would have nothing to look
    // for.
    if (cancel && orgAgreeNo.isEmpty())
        return refuse(QStringLiteral("취소할 현금영수증의 승인번호가 없습니다"));

    // Kept as a text list, which the sum query takes as it is. Queries needing more values copy it
    // into a map first.
    const TextParams bill = {{QStringLiteral("SALE_DATE"), in.value(QStringLiteral("ASALE_DATE"))},
                             {QStringLiteral("UPJANG_CODE"), in.value(QStringLiteral("AUPJANG_CODE"))},
                             {QStringLiteral("POS_NO"), in.value(QStringLiteral("APOS_NO"))},
                             {QStringLiteral("BILL_NO"), in.value(QStringLiteral("ABILL_NO"))}};
    const QString billWhere = QStringLiteral(" WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE"
                                             " AND POS_NO = :POS_NO AND BILL_NO = :BILL_NO");
    // The duplicate check compares number and kind within the bill. A cancellation that bears the
    // same number as its approval is therefore not taken for a repeat.
    QVariantMap same;
    for (const auto& [k, v] : bill)
        same.insert(k, v);
    same.insert(QStringLiteral("AGREE_NO"), agreeNo);
    same.insert(QStringLiteral("AGREE_YN"), agree);
    // Sending the same receipt twice is refused here, otherwise its amount would count twice in
    // the sum below.
    if (scalarText(db, QStringLiteral("SELECT COUNT(*) FROM IA035MS") + billWhere
                           + QStringLiteral(" AND AGREE_NO = :AGREE_NO AND AGREE_YN = :AGREE_YN"),
                   same)
            .toLongLong()
        > 0)
        return refuse(QStringLiteral("이미 등록된 현금영수증입니다"));
    if (cancel) {
        // Cancellations are stored negative, so the sum is what remains issued. Approvals of 30000
        // and 20000 with the 20000 cancelled leave 30000, and cancelling 40000 is refused.
        // COALESCE gives 0 for a bill without receipts. The INSERT below writes SALE_YN 'Y' for
        // both kinds, so both are counted.
        const qint64 issued =
            scalarText(db, QStringLiteral("SELECT COALESCE(SUM(AGREE_AMT), 0) FROM IA035MS") + billWhere
                               + QStringLiteral(" AND SALE_YN = 'Y'"),
                       bill)
                .toLongLong();
        if (amount > issued)
            return refuse(QStringLiteral("기 발행 영수증 금액보다 많은 금액을 취소할수 없습니다!"));
        // The terminal takes back a whole live approval: the row names it and has its
        // amount, or the records would keep a part the terminal no longer holds.
        QVariantMap named;
        for (const auto& [k, v] : bill)
            named.insert(k, v);
        // Bound as the approval's AGREE_NO in the query below, where it must belong to a 'Y' row
        // that no 'N' row of the bill names yet.
        named.insert(QStringLiteral("ORG_AGREE_NO"), orgAgreeNo);
        // MAX returns a row even if nothing matches; its NULL is then read as empty text. That
        // keeps "no live approval" apart from an approval whose amount differs, and each gets its
        // own message.
        const QString approved = scalarText(
            db,
            QStringLiteral("SELECT MAX(A.AGREE_AMT) FROM IA035MS A"
                           " WHERE A.SALE_DATE = :SALE_DATE AND A.UPJANG_CODE = :UPJANG_CODE"
                           "   AND A.POS_NO = :POS_NO AND A.BILL_NO = :BILL_NO"
                           "   AND A.AGREE_NO = :ORG_AGREE_NO AND A.AGREE_YN = 'Y'"
                           "   AND NOT EXISTS (SELECT 1 FROM IA035MS C WHERE C.SALE_DATE = A.SALE_DATE"
                           "        AND C.UPJANG_CODE = A.UPJANG_CODE AND C.POS_NO = A.POS_NO"
                           "        AND C.BILL_NO = A.BILL_NO AND C.AGREE_YN = 'N' AND C.ORG_AGREE_NO = A.AGREE_NO)"),
            named);
        if (approved.isEmpty())
            return refuse(QStringLiteral("취소할 현금영수증 승인내역이 없습니다"));
        // Stricter than the sum check above. With approvals of 30000 and 20000, cancelling 10000
        // of the first passes the sum of 50000 but is refused here, since 30000 is not 10000.
        if (approved.toLongLong() != amount)
            return refuse(QStringLiteral("취소금액이 현금영수증 승인금액과 다릅니다"));
    }

    // Taken after all refusals. IA035MS has its own count, so a card row and a receipt of one bill
    // can both be number 1.
    const QString seq = nextPaySeq(db, QStringLiteral("IA035MS"), in);
    // SALE_YN is the constant 'Y' and TRACK_TWO is NULL, whatever the call sent for them. Approval
    // and cancellation differ in AGREE_YN, the sign of the amount and ORG_AGREE_NO.
    exec(db,
         QStringLiteral("INSERT INTO IA035MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ, SALE_YN, AGREE_YN,"
                        " INDIVIDUAL_YN, CARD_NO, TRACK_TWO, AGREE_AMT, AGREE_NO, AGREE_DATE, ORG_AGREE_NO,"
                        " I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                        " VALUES (:SALE_DATE, :UPJANG_CODE, :POS_NO, :BILL_NO, :PAY_SEQ, 'Y', :AGREE_YN,"
                        " :INDIVIDUAL_YN, :CARD_NO, NULL, :AGREE_AMT, :AGREE_NO, :AGREE_DATE, :ORG_AGREE_NO,"
                        " :EMP_NO, :IP, FN_NOW(), :EMP_NO, :IP, FN_NOW())"),
         {{QStringLiteral("SALE_DATE"), in.value(QStringLiteral("ASALE_DATE"))},
          {QStringLiteral("UPJANG_CODE"), in.value(QStringLiteral("AUPJANG_CODE"))},
          {QStringLiteral("POS_NO"), in.value(QStringLiteral("APOS_NO"))},
          {QStringLiteral("BILL_NO"), in.value(QStringLiteral("ABILL_NO"))},
          {QStringLiteral("PAY_SEQ"), seq},
          {QStringLiteral("AGREE_YN"), agree},
          {QStringLiteral("INDIVIDUAL_YN"), in.value(QStringLiteral("AINDIVIDUAL_YN"))},
          {QStringLiteral("CARD_NO"), protectedValue(db, in.value(QStringLiteral("ACARD_NO")))},
          {QStringLiteral("AGREE_AMT"), text(cancel ? -amount : amount)},
          {QStringLiteral("AGREE_NO"), agreeNo},
          {QStringLiteral("AGREE_DATE"), in.value(QStringLiteral("AAGREE_DATE"))},
          {QStringLiteral("ORG_AGREE_NO"), orgAgreeNo},
          {QStringLiteral("EMP_NO"), in.value(QStringLiteral("AU_EMP_NO"))},
          {QStringLiteral("IP"), in.value(QStringLiteral("AU_IP"))}});
    // Set once the row is written; a refused call returns without a sequence.
    out.insert(QStringLiteral("APAY_SEQ"), seq);
}

// EasyCheck rows of a golf bill: written inside the payment's transaction
// (unlike the terminal's rows), so they go with a cancel. The payment line
// of the same amount that no card row links yet is linked to the new row.
void easyCheckRow(QSqlDatabase& db, const In& in, Out&)
{
    // "1" adds a row and links it to a payment line; "2" and "3" both remove. Other values throw,
    // as they would otherwise fall into the removal.
    const QString status = in.value(QStringLiteral("AEDITSTATUS"));
    if (status != QStringLiteral("1") && status != QStringLiteral("2") && status != QStringLiteral("3"))
        throw std::runtime_error(("처리구분이 올바르지 않습니다: " + status).toStdString());
    requireBill(in);
    // A date without a row in HC010MS gives an empty text and so counts as open. The check comes
    // before the branch, so a closed day blocks removal too.
    if (scalarText(db, QStringLiteral("SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :D"),
                   {{QStringLiteral("D"), in.value(QStringLiteral("ASALE_DATE"))}})
        == QStringLiteral("Y"))
        throw std::runtime_error("선택하신 영업일자는 마감이 완료되었습니다");
    const QVariantMap bill{{QStringLiteral("SALE_DATE"), in.value(QStringLiteral("ASALE_DATE"))},
                           {QStringLiteral("UPJANG_CODE"), in.value(QStringLiteral("AUPJANG_CODE"))},
                           {QStringLiteral("POS_NO"), in.value(QStringLiteral("APOS_NO"))},
                           {QStringLiteral("BILL_NO"), in.value(QStringLiteral("ABILL_NO"))}};
    const QString billWhere = QStringLiteral(" WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE"
                                             " AND POS_NO = :POS_NO AND BILL_NO = :BILL_NO");
    // Removes all rows of the bill with NORMAL_AGREE_YN = 'N', not just one; the approval number
    // sent is not looked at.
    if (status != QStringLiteral("1")) {
        // The terminal's own rows are never touched.
        exec(db, QStringLiteral("DELETE FROM IA030MS") + billWhere + QStringLiteral(" AND NORMAL_AGREE_YN = 'N'"), bill);
        return;
    }

    // Stored positive. This procedure writes no negative rows, because a cancel deletes the row
    // instead of adding a counter-entry.
    const qint64 amount = qAbs(number(in, QStringLiteral("ASALE_AMT")).value_or(0));
    const std::optional<qint64> months = number(in, QStringLiteral("AHALBU_MONTH"));
    // Shares the count with the terminal's rows in IA030MS: after terminal rows 1 and 2 an
    // EasyCheck row gets 3. That keeps the number unique within the bill, which the link from the
    // payment line depends on.
    const QString seq = nextPaySeq(db, QStringLiteral("IA030MS"), in);
    QVariantMap p = bill;
    p.insert(QStringLiteral("PAY_SEQ"), seq.toLongLong());
    p.insert(QStringLiteral("SALE_AMT"), amount);
    p.insert(QStringLiteral("CARD_NO"), protectedValue(db, in.value(QStringLiteral("ACARD_NO"))));
    // Bound as text and converted by the CAST in the INSERT; a missing month count is a null
    // QString, not 0.
    p.insert(QStringLiteral("HALBU_MONTH"), months ? text(*months) : QString());
    // Each name is the placeholder and, prefixed with "A", the parameter. NORMAL_AGREE_YN is
    // stored as sent, and the removal above finds only rows that carry 'N'.
    for (const char* name : {"SALE_YN", "AGREE_YN", "VALID_THRU", "AGREE_NO", "ORG_AGREE_NO", "CARD_COMPANY_CODE",
                             "CARD_COMPANY_NAME", "ISSUE_COMPANY_CODE", "ISSUE_COMPANY_NAME", "CARD_JOIN_NO",
                             "AGREE_DATE", "NORMAL_AGREE_YN"})
        p.insert(QString::fromLatin1(name), in.value(QStringLiteral("A") + QLatin1String(name)));
    p.insert(QStringLiteral("EMP_NO"), in.value(QStringLiteral("AU_EMP_NO")));
    p.insert(QStringLiteral("IP"), in.value(QStringLiteral("AU_IP")));
    exec(db,
         QStringLiteral(
             "INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ, SALE_YN, AGREE_YN, SALE_AMT,"
             " CARD_NO, VALID_THRU, HALBU_MONTH, AGREE_NO, ORG_AGREE_NO, CARD_COMPANY_CODE, CARD_COMPANY_NAME,"
             " ISSUE_COMPANY_CODE, ISSUE_COMPANY_NAME, CARD_JOIN_NO, AGREE_DATE, NORMAL_AGREE_YN, TRACK_TWO,"
             " I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
             " VALUES (:SALE_DATE, :UPJANG_CODE, :POS_NO, :BILL_NO, :PAY_SEQ, :SALE_YN, :AGREE_YN, :SALE_AMT,"
             " :CARD_NO, :VALID_THRU, CAST(:HALBU_MONTH AS BIGINT), :AGREE_NO, :ORG_AGREE_NO, :CARD_COMPANY_CODE,"
             " :CARD_COMPANY_NAME, :ISSUE_COMPANY_CODE, :ISSUE_COMPANY_NAME, :CARD_JOIN_NO, :AGREE_DATE,"
             " :NORMAL_AGREE_YN, NULL, :EMP_NO, :IP, FN_NOW(), :EMP_NO, :IP, FN_NOW())"),
         p);

    // A fresh copy of the key, since `p` by now holds the many values of the INSERT.
    QVariantMap link = bill;
    link.insert(QStringLiteral("AMT"), amount);
    const QString line = scalarText(db,
                                    QStringLiteral("SELECT MIN(LINE_SEQ) FROM IA020MS") + billWhere
                                        + QStringLiteral(" AND PAY_CODE = '120' AND PAY_SEQ IS NULL AND SALE_AMT = :AMT"),
                                    link);
    // No free line of this amount is not an error: the card row stays, just without a link.
    if (line.isEmpty())
        return;
    // The UPDATE has no :AMT placeholder, so the amount leaves the map before the two values it
    // does name are added.
    link.remove(QStringLiteral("AMT"));
    link.insert(QStringLiteral("PAY_SEQ"), seq.toLongLong());
    link.insert(QStringLiteral("LINE_SEQ"), line.toLongLong());
    // LINE_SEQ narrows the bill's condition to the one chosen line; without it every line of the
    // bill would get this PAY_SEQ.
    exec(db, QStringLiteral("UPDATE IA020MS SET PAY_SEQ = :PAY_SEQ") + billWhere + QStringLiteral(" AND LINE_SEQ = :LINE_SEQ"),
         link);
}

// A prepaid card of the operator sold in the same payment as a cash receipt.
void prepaidCardSold(QSqlDatabase& db, const In& in, Out&)
{
    // Checks the card, the amount and the visit before touching the database. It throws on bad
    // input and has no message parameter to answer with.
    const std::optional<qint64> amount = number(in, QStringLiteral("ASUNBUL_AMT"));
    const QString cardNo = in.value(QStringLiteral("ASUNBUL_CARDNO"));
    // The number must have exactly 16 characters, and an amount that is missing, zero or negative
    // is refused. After this `amount` is known to hold a value, which *amount below needs.
    if (cardNo.size() != 16 || amount.value_or(0) <= 0)
        throw std::runtime_error("선불카드가 올바르게 입력되지 않았습니다. 확인바랍니다.!");
    // A missing sequence must not turn into 0, as that would file the sale under another visit's
    // key.
    const std::optional<qint64> lockerSeq = number(in, QStringLiteral("ALOCKER_SEQ"));
    if (in.value(QStringLiteral("ASALE_DATE")).isEmpty() || in.value(QStringLiteral("ALOCKER_NO")).isEmpty() || !lockerSeq)
        throw std::runtime_error("선불카드를 판매한 내장객(일자, 락카번호, 순번)이 지정되지 않았습니다");
    // Holds only the visit's key at first, because the sequence query below uses the map as it is;
    // the remaining values are added after it.
    QVariantMap p{{QStringLiteral("SALE_DATE"), in.value(QStringLiteral("ASALE_DATE"))},
                  {QStringLiteral("LOCKER_NO"), in.value(QStringLiteral("ALOCKER_NO"))},
                  {QStringLiteral("LOCKER_SEQ"), *lockerSeq}};
    // Counts per visit and not per bill: the first card sold to a visit gets 1, the second 2.
    const QString seq = scalarText(db,
                                   QStringLiteral("SELECT COALESCE(MAX(SEQ_NO), 0) + 1 FROM IA050MS WHERE SALE_DATE = :SALE_DATE"
                                                  " AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ"),
                                   p);
    p.insert(QStringLiteral("SEQ_NO"), seq.toLongLong());
    p.insert(QStringLiteral("AMT"), *amount);
    p.insert(QStringLiteral("CARDNO"), cardNo);
    p.insert(QStringLiteral("EMP_NO"), in.value(QStringLiteral("AU_EMP_NO")));
    p.insert(QStringLiteral("IP"), in.value(QStringLiteral("AU_IP")));
    // One row per card sold. The I_ and U_ columns start with the same employee, address and
    // database time.
    exec(db,
         QStringLiteral("INSERT INTO IA050MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, SEQ_NO, SUNBUL_AMT, SUNBUL_CARDNO,"
                        " I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                        " VALUES (:SALE_DATE, :LOCKER_NO, :LOCKER_SEQ, :SEQ_NO, :AMT, :CARDNO,"
                        " :EMP_NO, :IP, FN_NOW(), :EMP_NO, :IP, FN_NOW())"),
         p);
}

}  // namespace

// Joins each procedure name with its parameter list and handler. The handlers look parameters up
// by name, and a misspelt one would simply read as empty, so both sides must change together.
QList<ProcedureDef> familyIA()
{
    // ATRACK_TWO is accepted as part of the call, but the handlers do not read it and their
    // INSERTs write NULL.
    QList<ProcParam> card = inParams(
        {"ASALE_DATE", "AUPJANG_CODE", "APOS_NO", "ABILL_NO", "ASALE_YN", "AAGREE_YN", "ASALE_AMT", "ACARD_NO",
         "AVALID_THRU", "AHALBU_MONTH", "AAGREE_NO", "AORG_AGREE_NO", "ACARD_COMPANY_CODE", "ACARD_COMPANY_NAME",
         "AISSUE_COMPANY_CODE", "AISSUE_COMPANY_NAME", "ACARD_JOIN_NO", "AAGREE_DATE", "ANORMAL_AGREE_YN",
         "ATRACK_TWO", "AU_EMP_NO", "AU_IP", "AEDITSTATUS"});
    // Copied before the output is appended. QList has value semantics, so the append below leaves
    // this list as it is; swapping the two lines would give easyCheckRow an output it never fills.
    const QList<ProcParam> easy = card;   // the same 23, no output
    card.append({QStringLiteral("APAYSEQ"), ParamDir::Out});

    // Here AORG_AGREE_NO comes last, after the caller's values, and not beside AAGREE_NO as in the
    // card list.
    QList<ProcParam> cash = inParams({"ASALE_DATE", "AUPJANG_CODE", "APOS_NO", "ABILL_NO", "ASALE_YN", "AAGREE_YN",
                                      "AINDIVIDUAL_YN", "ACARD_NO", "ATRACK_TWO", "AAGREE_AMT", "AAGREE_NO",
                                      "AAGREE_DATE", "AU_EMP_NO", "AU_IP", "AORG_AGREE_NO"});
    // The two outputs exclude each other in cashReceipt: a refusal fills the message, a written
    // row fills the sequence.
    cash.append({QStringLiteral("AERROR_MSG"), ParamDir::Out});
    cash.append({QStringLiteral("APAY_SEQ"), ParamDir::Out});

    // cardRow and easyCheckRow both write IA030MS but are separate procedures: the first only adds
    // rows, while the second can also delete its own.
    return {
        {QStringLiteral("PR_HZI010_03"), card, cardRow},
        {QStringLiteral("PR_DZM000_20"), cash, cashReceipt},
        {QStringLiteral("PR_HZI010_04"), easy, easyCheckRow},
        {QStringLiteral("PR_HZI010_08"),
         inParams({"ASALE_DATE", "AUPJANG_CODE", "APOS_NO", "ABILL_NO", "AAGREE_NO", "AU_EMP_NO", "AU_IP"}),
         cancelUnknown},
        {QStringLiteral("PR_HZH180_01"),
         inParams({"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "ASUNBUL_AMT", "ASUNBUL_CARDNO", "AU_EMP_NO", "AU_IP"}),
         prepaidCardSold},
    };
}

}  // namespace resort_db::procs
