// What a golf payment defers to others: vouchers used on the bill, the
// group account's charge (the "150" payment row itself; the call vouches for
// the event) and the charge to a hotel room.

#include "FrontDesk.h"
#include "Procedures.h"
#include "SqlUtil.h"

#include <stdexcept>

namespace resort_db::procs {
namespace {

using namespace desk;
using Out = QHash<QString, QString>;

// Turns the names into input parameters in the order given. A procedure that also answers adds its
// output parameter to the returned list afterwards.
QList<ProcParam> inParams(std::initializer_list<const char*> names)
{
    QList<ProcParam> params;
    for (const char* n : names)
        params.append({QString::fromLatin1(n), ParamDir::In});
    return params;
}

// toStdString() encodes the text as UTF-8, so the Korean wording survives in what(). Being
// noreturn, it can end a branch without a return after it.
[[noreturn]] void raise(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// An empty or unknown value raises with the value quoted. That matters because vouchers and
// roomCharge take everything but "1" as a removal, so an unchecked typo would delete rows.
QString status(const In& in)
{
    const QString s = arg(in, "AEDITSTATUS");
    if (s != QLatin1String("1") && s != QLatin1String("2") && s != QLatin1String("3"))
        raise(QStringLiteral("처리구분이 올바르지 않습니다: ") + s);
    return s;
}

// For the paths that may fail by exception. Recording a room charge tests the day itself, since it
// has to answer through AERROR_MSG.
void requireOpenDay(QSqlDatabase& db, const QString& date)
{
    if (isDayClosed(db, date))
        raise(QString::fromUtf8(kDayClosed));
}

// ---- PR_HZI010_05 ----------------------------------------------------------

void vouchers(QSqlDatabase& db, const In& in, Out&)
{
    const QString s = status(in);
    // All four parts are required before any SQL runs, because together they are the whole
    // condition of the DELETE below.
    for (const char* key : {"ASALE_DATE", "AUPJANG_CODE", "APOS_NO", "ABILL_NO"})
        if (arg(in, key).isEmpty())
            raise(QStringLiteral("전표(영업일자, 업장, 포스, 전표번호)가 지정되지 않았습니다"));
    // Stands before the branch on the status, so a closed day blocks removing vouchers as well as
    // recording them.
    requireOpenDay(db, arg(in, "ASALE_DATE"));
    QVariantMap bill{{QStringLiteral("D"), arg(in, "ASALE_DATE")},
                     {QStringLiteral("U"), arg(in, "AUPJANG_CODE")},
                     {QStringLiteral("P"), arg(in, "APOS_NO")},
                     {QStringLiteral("B"), arg(in, "ABILL_NO")}};
    const QString billWhere =
        QStringLiteral(" WHERE SALE_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P AND BILL_NO = :B");
    // "2" and "3" do the same: every voucher row of the bill goes, whatever voucher number the
    // call carries.
    if (s != QLatin1String("1")) {
        exec(db, QStringLiteral("DELETE FROM IA040MS") + billWhere, bill);
        return;
    }

    // The kind is trimmed here and DETAIL in the query, so padding on either side does not prevent
    // a match. The code must also have ITEM1 = 'Y'. The trimmed form is what gets stored.
    const QString kind = arg(in, "APUB_KIND").trimmed();
    if (kind.isEmpty()
        || scalarText(db,
                      QStringLiteral("SELECT 'Y' FROM ZX010MS WHERE HEAD = 'K0006' AND TRIM(DETAIL) = :K AND ITEM1 = 'Y'"),
                      {{QStringLiteral("K"), kind}})
               .isEmpty())
        raise(QStringLiteral("상품권 정보가 없습니다"));
    // A missing amount counts as 0. With 50000 issued, using 50000 passes and 60000 raises; with
    // no issued amount sent, using 10000 raises too, since 10000 > 0.
    const qint64 issued = numberParam(in, QStringLiteral("APUB_AMT")).value_or(0);
    const qint64 used = numberParam(in, QStringLiteral("AUSE_AMT")).value_or(0);
    if (used > issued)
        raise(QStringLiteral("잔액이 부족하여 사용할 수 없습니다"));

    // A copy, so that `bill` keeps just the four keys that the sequence query below names.
    QVariantMap p = bill;
    // Numbers run per bill: the first voucher gets 1, and after rows 1 to 3 the next gets 4. Once
    // a removal has emptied the bill they start at 1 again.
    p.insert(QStringLiteral("SEQ_NO"),
             scalarText(db, QStringLiteral("SELECT COALESCE(MAX(SEQ_NO), 0) + 1 FROM IA040MS") + billWhere, bill).toLongLong());
    p.insert(QStringLiteral("PUB_NO"), arg(in, "APUB_NO"));
    p.insert(QStringLiteral("PUB_KIND"), kind);
    p.insert(QStringLiteral("PUB_AMT"), issued);
    p.insert(QStringLiteral("USE_AMT"), used);
    p.insert(QStringLiteral("EMP"), arg(in, "AU_EMP_NO"));
    p.insert(QStringLiteral("IP"), arg(in, "AU_IP"));
    // A new row has the same employee, address and database time in its I_ and U_ columns.
    exec(db,
         QStringLiteral("INSERT INTO IA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO, PUB_NO, PUB_KIND, PUB_AMT,"
                        " USE_AMT, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                        " VALUES (:D, :U, :P, :B, :SEQ_NO, :PUB_NO, :PUB_KIND, :PUB_AMT, :USE_AMT,"
                        " :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"),
         p);
}

// ---- PR_HZI010_06 ----------------------------------------------------------

void groupCharge(QSqlDatabase& db, const In& in, Out&)
{
    // Writes nothing in either case. For "2" and "3" it returns before the day and the event are
    // looked at; a status outside the three still raises.
    if (status(in) != QLatin1String("1"))
        return;   // the cancel's PR_HAI030_03 removes the "150" row, which is the charge
    requireOpenDay(db, arg(in, "ASALE_DATE"));
    // The empty number is tested first, which spares the query. An event with a CANCEL_DATE is
    // refused with the same message as an unknown one.
    if (arg(in, "AEVENT_NO").isEmpty()
        || scalarText(db, QStringLiteral("SELECT 'Y' FROM FA010MS WHERE EVENT_NO = :E AND CANCEL_DATE IS NULL"),
                      {{QStringLiteral("E"), arg(in, "AEVENT_NO")}})
               .isEmpty())
        raise(QStringLiteral("단체번호가 존재하지 않습니다"));
}

// ---- PR_HZI010_07 ----------------------------------------------------------

void roomCharge(QSqlDatabase& db, const In& in, Out& out)
{
    const QString s = status(in);
    // Set first, so that success is an empty message; a refusal later overwrites it.
    out.insert(QStringLiteral("AERROR_MSG"), QString());
    // Kept optional instead of defaulting to 0, so a missing sequence is told apart from a real
    // one. The check below has to precede *lockerSeq.
    const std::optional<qint64> lockerSeq = numberParam(in, QStringLiteral("ALOCKER_SEQ"));
    if (arg(in, "ATASK_DATE").isEmpty() || arg(in, "ARAISE_UPJANG_CODE").isEmpty() || arg(in, "ALOCKER_NO").isEmpty()
        || !lockerSeq)
        raise(QStringLiteral("객실후불을 발생시킨 전표(일자, 업장, 락카번호, 순번)가 지정되지 않았습니다"));
    QVariantMap bill{{QStringLiteral("D"), arg(in, "ATASK_DATE")},
                     {QStringLiteral("U"), arg(in, "ARAISE_UPJANG_CODE")},
                     {QStringLiteral("L"), arg(in, "ALOCKER_NO")},
                     {QStringLiteral("S"), *lockerSeq}};
    // Leaves out DEFER_SEQ on purpose of scope: the condition covers all charges of the visit at
    // that place, not a single one.
    const QString billWhere =
        QStringLiteral(" WHERE TASK_DATE = :D AND RAISE_UPJANG_CODE = :U AND LOCKER_NO = :L AND LOCKER_SEQ = :S");

    if (s != QLatin1String("1")) {
        // Nobody reads the answer of a cancel: what cannot be undone raises.
        requireOpenDay(db, arg(in, "ATASK_DATE"));
        // One transferred row blocks the whole cancel. With two charges of which one has
        // TRANSFER_YN = 'Y', this raises and neither is deleted.
        if (!scalarText(db, QStringLiteral("SELECT 'Y' FROM DA060MS") + billWhere + QStringLiteral(" AND TRANSFER_YN = 'Y'"),
                        bill)
                 .isEmpty())
            raise(QStringLiteral("객실후불 자료가 이미 객실로 이체되었습니다. 객실프론트에 문의하십시요"));
        exec(db, QStringLiteral("DELETE FROM DA060MS") + billWhere, bill);
        return;
    }

    // Returns void, so `return refuse(...)` both sets the message and leaves. The INSERT comes
    // last, hence a refused charge has written nothing.
    auto refuse = [&out](const QString& text) { out.insert(QStringLiteral("AERROR_MSG"), text); };
    if (isDayClosed(db, arg(in, "ATASK_DATE")))
        return refuse(QString::fromUtf8(kDayClosed));
    // :U is the stay's AUPJANG_CODE here but ARAISE_UPJANG_CODE in `bill`, so the two maps must
    // not be merged.
    const QVariantMap stay{{QStringLiteral("U"), arg(in, "AUPJANG_CODE")},
                           {QStringLiteral("R"), arg(in, "ARSV_NO")},
                           {QStringLiteral("M"), arg(in, "AMANAGE_NO")}};
    // The stay must exist and still have OUT_YN = 'N'; a wrong key and a departed guest get the
    // same answer.
    if (scalarText(db,
                   QStringLiteral("SELECT 'Y' FROM DA010MS WHERE UPJANG_CODE = :U AND RSV_NO = :R AND MANAGE_NO = :M"
                                  " AND OUT_YN = 'N'"),
                   stay)
            .isEmpty())
        return refuse(QStringLiteral("선택하신 객실은 재실중이 아닙니다"));
    // Adds the target of the transfer to the stay's key. The set-up row must match all three
    // target values, so a transfer arranged to another stay does not count.
    QVariantMap transfer = stay;
    transfer.insert(QStringLiteral("TU"), arg(in, "ACO_UPJANG_CODE"));
    transfer.insert(QStringLiteral("TR"), arg(in, "ACO_RSV_NO"));
    transfer.insert(QStringLiteral("TM"), arg(in, "ACO_MANAGE_NO"));
    if (scalarText(db,
                   QStringLiteral("SELECT 'Y' FROM DA050DT WHERE UPJANG_CODE = :U AND RSV_NO = :R AND MANAGE_NO = :M"
                                  " AND MENU_CODE = '2001' AND TO_UPJANG_CODE = :TU AND TO_RSV_NO = :TR"
                                  " AND TO_MANAGE_NO = :TM"),
                   transfer)
            .isEmpty())
        return refuse(QStringLiteral("선택하신 객실은 재실중이나 이체설정이 되어있지 않습니다. 객실프론트에 문의하십시요"));
    // A missing amount becomes 0 and is refused together with zero and negative ones.
    const qint64 amount = numberParam(in, QStringLiteral("ADEFERED_AMT")).value_or(0);
    if (amount <= 0)
        return refuse(QStringLiteral("객실후불 금액이 없습니다"));

    // Built on `bill`, so :U stays the place that raised the charge; the stay's own code is bound
    // separately as :UPJANG_CODE.
    QVariantMap p = bill;
    // A visit can be charged several times: the first row gets 1, and the next one the highest
    // number plus 1.
    p.insert(QStringLiteral("SEQ"),
             scalarText(db, QStringLiteral("SELECT COALESCE(MAX(DEFER_SEQ), 0) + 1 FROM DA060MS") + billWhere, bill)
                 .toLongLong());
    // Each name serves twice: as the placeholder in the INSERT and, with "A" in front, as the
    // parameter. A name added here needs both.
    for (const char* name : {"UPJANG_CODE", "RSV_NO", "MANAGE_NO", "CO_UPJANG_CODE", "CO_RSV_NO", "CO_MANAGE_NO",
                             "CO_TASK_DATE", "FIRST_UPJANG_CODE", "FIRST_RSV_NO", "FIRST_MANAGE_NO", "FIRST_TASK_DATE"})
        p.insert(QString::fromLatin1(name), in.value(QStringLiteral("A") + QLatin1String(name)));
    p.insert(QStringLiteral("AMT"), amount);
    p.insert(QStringLiteral("EMP"), arg(in, "AU_EMP_NO"));
    p.insert(QStringLiteral("IP"), arg(in, "AU_IP"));
    // TRANSFER_YN starts as 'N', the state in which the cancel branch above can still delete the
    // row.
    exec(db,
         QStringLiteral("INSERT INTO DA060MS (TASK_DATE, RAISE_UPJANG_CODE, LOCKER_NO, LOCKER_SEQ, DEFER_SEQ, UPJANG_CODE,"
                        " RSV_NO, MANAGE_NO, DEFERED_AMT, CO_UPJANG_CODE, CO_RSV_NO, CO_MANAGE_NO, CO_TASK_DATE,"
                        " FIRST_UPJANG_CODE, FIRST_RSV_NO, FIRST_MANAGE_NO, FIRST_TASK_DATE, TRANSFER_YN,"
                        " I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                        " VALUES (:D, :U, :L, :S, :SEQ, :UPJANG_CODE, :RSV_NO, :MANAGE_NO, :AMT, :CO_UPJANG_CODE,"
                        " :CO_RSV_NO, :CO_MANAGE_NO, :CO_TASK_DATE, :FIRST_UPJANG_CODE, :FIRST_RSV_NO,"
                        " :FIRST_MANAGE_NO, :FIRST_TASK_DATE, 'N', :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"),
         p);
}

}  // namespace

// Ties each procedure name to its parameters and its handler. A handler reads parameters by name,
// so a name changed here must change there too.
QList<ProcedureDef> familyHZI010()
{
    QList<ProcParam> room = inParams({"AUPJANG_CODE", "ARSV_NO", "AMANAGE_NO", "ATASK_DATE", "ARAISE_UPJANG_CODE",
                                      "ALOCKER_NO", "ALOCKER_SEQ", "ADEFERED_AMT", "ACO_UPJANG_CODE", "ACO_RSV_NO",
                                      "ACO_MANAGE_NO", "ACO_TASK_DATE", "AFIRST_UPJANG_CODE", "AFIRST_RSV_NO",
                                      "AFIRST_MANAGE_NO", "AFIRST_TASK_DATE", "AU_EMP_NO", "AU_IP", "AEDITSTATUS"});
    // The only output of the three procedures; the name must equal the key roomCharge fills.
    room.append({QStringLiteral("AERROR_MSG"), ParamDir::Out});
    return {
        {QStringLiteral("PR_HZI010_05"),
         inParams({"ASALE_DATE", "AUPJANG_CODE", "APOS_NO", "ABILL_NO", "APUB_NO", "APUB_KIND", "APUB_AMT", "AUSE_AMT",
                   "AU_EMP_NO", "AU_IP", "AEDITSTATUS"}),
         vouchers},
        {QStringLiteral("PR_HZI010_06"), inParams({"ASALE_DATE", "AEVENT_NO", "AU_EMP_NO", "AU_IP", "AEDITSTATUS"}),
         groupCharge},
        {QStringLiteral("PR_HZI010_07"), room, roomCharge},
    };
}

}  // namespace resort_db::procs
