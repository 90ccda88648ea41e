// The prepayment's and the fee settlement's procedures: the visit side, the settlement rows with
// the visit's paid flag, the payment rows with their lines of the golf bill,
// the receipt lines, the slot remark and the card discount.
//
// A settlement number belongs to one pay unit of the date: the number is the
// program's, so a row of another unit under it means two desks drew it at
// once. A visit stored paid keeps its number until a cancel; the cancels
// leave the visit unpaid with nothing of its payment behind.

#include "FrontDesk.h"
#include "Procedures.h"
#include "SqlUtil.h"

#include <QSqlQuery>

#include <span>
#include <stdexcept>

namespace resort_db::procs {
namespace {

using namespace desk;
using Out = QHash<QString, QString>;

// This code also stands as a literal in kCardDiscountWhere, in the query for mode "E" of
// cardDiscount and in the exclusion of markPrepaidLines. Changed here alone, new discount lines
// would no longer be found, dropped or kept out of the prepayment.
const QString kCardDiscountMenu = QStringLiteral("2001210001");
// Negative, so that the line lowers the visit's sum. cancelSettlementRows subtracts the dropped
// sum and relies on this sign.
const qint64 kCardDiscount = -8000;

// Builds an input-only parameter list in the order given. The procedures of this family return
// nothing through their Out argument: they report a refusal by throwing.
QList<ProcParam> inParams(std::initializer_list<const char*> names)
{
    QList<ProcParam> params;
    for (const char* n : names)
        params.append({QString::fromLatin1(n), ParamDir::In});
    return params;
}

// Marked noreturn, so a function with a result, such as status(), may end in it without a return
// statement.
[[noreturn]] void raise(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// Returns AEDITSTATUS only when it is one of the caller's allowed values. The handlers lean on
// that: once "1" is dealt with, they treat what remains as a cancel without testing it again.
QString status(const In& in, std::initializer_list<const char*> allowed)
{
    const QString s = arg(in, "AEDITSTATUS");
    for (const char* a : allowed)
        if (s == QLatin1String(a))
            return s;
    raise(QStringLiteral("처리구분이 올바르지 않습니다: ") + s);
}

// Reads the three parts that name a visit and refuses the call when one is absent. Only a missing
// sequence is refused, so a sequence of 0 counts as given.
VisitKey visitKey(const In& in)
{
    const std::optional<qint64> seq = numberParam(in, QStringLiteral("ALOCKER_SEQ"));
    if (arg(in, "ASALE_DATE").isEmpty() || arg(in, "ALOCKER_NO").isEmpty() || !seq)
        raise(QStringLiteral("정산할 내장객(영업일자, 락카번호, 순번)이 지정되지 않았습니다"));
    return VisitKey{arg(in, "ASALE_DATE"), arg(in, "ALOCKER_NO"), *seq};
}

// For the paths that do not read the closing flag along with other data. Call it before the first
// write, since the statements after it do not test the day again.
void requireOpenDay(QSqlDatabase& db, const QString& date)
{
    if (isDayClosed(db, date))
        raise(QString::fromUtf8(kDayClosed));
}

// Hands back the visit's row, so that a caller can go on to test PAY_YN or pass the row to
// insertLine without reading it again.
Row requireVisit(QSqlDatabase& db, const VisitKey& key)
{
    const std::optional<Row> visit = readVisit(db, key);
    if (!visit)
        raise(QStringLiteral("저장된 내장정보가 없습니다. 다시 조회하십시오."));
    return *visit;
}

// The day's closing, the visit and its settlement row, read together (a
// desk's server is a round trip away); each caller tests them in its order.
struct VisitState {
    // Stays false for a date that has no HC010MS row: only a stored "Y" closes the day.
    bool closed = false;
    bool visit = false;
    QString payNo, payYn;   // of its HA070MS row, empty without one
};

VisitState readVisitState(QSqlDatabase& db, const VisitKey& key)
{
    // Selecting from DUAL with outer joins gives a row even when the visit does not exist, so the
    // day's closing is still known then. The HA070MS join uses the passed key and not the visit's
    // columns, which keeps the three answers independent of each other.
    Rows q = exec(db,
                  QStringLiteral("SELECT (SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :SALE_DATE), V.SALE_DATE,"
                                 " M.PAY_NO, M.PAY_YN FROM DUAL"
                                 " LEFT JOIN HA010MS V ON V.SALE_DATE = :SALE_DATE AND V.LOCKER_NO = :LOCKER_NO"
                                 "  AND V.LOCKER_SEQ = :LOCKER_SEQ"
                                 " LEFT JOIN HA070MS M ON M.SALE_DATE = :SALE_DATE AND M.LOCKER_NO = :LOCKER_NO"
                                 "  AND M.LOCKER_SEQ = :LOCKER_SEQ"),
                  key.params());
    VisitState v;
    if (q.next()) {
        v.closed = q.text(0) == QLatin1String("Y");
        // The visit's own key column is null only when the outer join found no visit, so it serves
        // as the test for existence.
        v.visit = !q.isNull(1);
        v.payNo = q.text(2);
        v.payYn = q.text(3);
    }
    return v;
}

// requireOpenDay and requireVisit in one statement.
VisitState requireOpenDayAndVisit(QSqlDatabase& db, const VisitKey& key)
{
    // A closed day is reported before a missing visit, the same order as calling the two separate
    // checks. The state is returned because storeSettlementRow still needs the stored number and
    // paid flag.
    const VisitState v = readVisitState(db, key);
    if (v.closed)
        raise(QString::fromUtf8(kDayClosed));
    if (!v.visit)
        raise(QStringLiteral("저장된 내장정보가 없습니다. 다시 조회하십시오."));
    return v;
}

// The visit's key plus the caller's employee number and address, for statements that name :EMP and
// :IP. A statement without those two placeholders takes key.params() instead, or has them removed
// first as in releaseVisit.
QVariantMap audited(const VisitKey& key, const In& in)
{
    QVariantMap p = key.params();
    p.insert(QStringLiteral("EMP"), arg(in, "AU_EMP_NO"));
    p.insert(QStringLiteral("IP"), arg(in, "AU_IP"));
    return p;
}

// Starts with a blank because it is appended directly to a statement, and its placeholders are the
// names key.params() fills. It fits only tables that name the key this way: HA101MS holds the
// locker in LOCKER_NO_PLUS and HA030MS in DECI_LOCKER_NO, so their statements write their own
// condition.
const char* const kVisitWhere = " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ";
// The kind and menu code have to match the line insertCardDiscount writes. The kind alone would
// not do, because '23' is also the kind markPrepaidLines uses for the rental flag.
const char* const kCardDiscountWhere =
    " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ"
    " AND MENU_GUBUN = '23' AND MENU_CODE = '2001210001'";

// The golf desk's settlement bill of a visit: locker + sequence + "D".
QString settlementBill(const VisitKey& key)
{
    // Locker "301" with sequence 1 gives "3011D". The prepayment's bill of the same visit is
    // "3011P", and its cash receipts are looked up under "3011" without a letter.
    return key.locker + QString::number(key.seq) + QStringLiteral("D");
}

// The visit unpaid again: no check-out, no receipt lines.
void releaseVisit(QSqlDatabase& db, const QVariantMap& p)
{
    // The check-out time has to go along with the paid flag: storeSettlementRow keeps a time that
    // is already there, so an old one would survive into the next payment.
    exec(db,
         QStringLiteral("UPDATE HA010MS SET PAY_YN = 'N', CHECKOUT_TIME = NULL, U_EMP_NO = :EMP, U_IP = :IP,"
                        " U_DATE = FN_NOW()")
             + QLatin1String(kVisitWhere),
         p);
    QVariantMap key = p;
    // The DELETE below has no :EMP or :IP, so the two values are taken out of a copy and the bound
    // names match the statement's placeholders.
    key.remove(QStringLiteral("EMP"));
    key.remove(QStringLiteral("IP"));
    exec(db,
         QStringLiteral("DELETE FROM HA101MS WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO_PLUS = :LOCKER_NO"
                        " AND LOCKER_SEQ = :LOCKER_SEQ"),
         key);
}

// Removes the visit's card-discount lines; their (negative) sum.
qint64 dropCardDiscount(QSqlDatabase& db, const VisitKey& key)
{
    // The sum is read before the lines are deleted, because the caller may need it to correct the
    // settlement row. Without a discount line it is 0, and subtracting it then changes nothing.
    // The cast keeps the text a whole number for toLongLong.
    const qint64 amount = scalarText(db,
                                     QStringLiteral("SELECT CAST(COALESCE(SUM(SALE_AMT), 0) AS BIGINT) FROM HA020MS")
                                         + QLatin1String(kCardDiscountWhere),
                                     key.params())
                              .toLongLong();
    exec(db, QStringLiteral("DELETE FROM HA020MS") + QLatin1String(kCardDiscountWhere), key.params());
    return amount;
}

bool hasCardDiscount(QSqlDatabase& db, const VisitKey& key)
{
    // One matching line is enough. An empty answer means there is none, since the query selects a
    // constant and not a column that could itself be empty.
    return !scalarText(db, QStringLiteral("SELECT 'Y' FROM HA020MS") + QLatin1String(kCardDiscountWhere), key.params())
                .isEmpty();
}

// ---- PR_HAI030_01 ----------------------------------------------------------

void visitSide(QSqlDatabase& db, const In& in, Out&)
{
    // Status "1" only stamps the caller on the visit and leaves PAY_YN to storeSettlementRow. "2"
    // and "3" do the same thing here: they set the visit unpaid and clear its check-out, but leave
    // its receipt lines, which releaseVisit would delete.
    const VisitKey key = visitKey(in);
    const QString s = status(in, {"1", "2", "3"});
    const QVariantMap p = audited(key, in);
    if (s == QLatin1String("1")) {
        requireOpenDayAndVisit(db, key);
        exec(db,
             QStringLiteral("UPDATE HA010MS SET U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()")
                 + QLatin1String(kVisitWhere),
             p);
        return;
    }
    // A cancel asks only for an open day. When the visit does not exist, the update matches no row
    // and nothing is changed.
    requireOpenDay(db, key.date);
    exec(db,
         QStringLiteral("UPDATE HA010MS SET PAY_YN = 'N', CHECKOUT_TIME = NULL, U_EMP_NO = :EMP, U_IP = :IP,"
                        " U_DATE = FN_NOW()")
             + QLatin1String(kVisitWhere),
         p);
}

// ---- PR_HAI030_02 ----------------------------------------------------------

struct Column {
    // Maps a procedure parameter to the table column it fills. upsertPayRow uses the column name
    // for the placeholder as well, so a list may not hold a name twice, nor one of the key,
    // PAY_NO, EMP or IP.
    const char* param;
    const char* column;
    // When true, the value is read as a number and a missing one is stored as 0. When false, the
    // passed text is bound as it came, which also holds for NET_AMT, EXCISE_AMT, EDU_AMT and
    // VILLAGE_AMT.
    bool number;
};

// The stored row's columns besides the key and PAY_NO, from their parameters.
const Column kSettlementColumns[] = {
    {"AMEMBER_NO", "MEMBER_NO", false},
    {"ACOME_NAME", "COME_NAME", false},
    {"APAY_UNIT", "PAY_UNIT", false},
    {"ASALE_TOT_AMT", "SALE_TOT_AMT", true},
    {"APREPAY_ENTR_AMT", "PREPAY_ENTR_AMT", true},
    {"APREPAY_CART_AMT", "PREPAY_CART_AMT", true},
    {"APREPAY_RENT_AMT", "PREPAY_RENT_AMT", true},
    {"APREPAY_TOT_AMT", "PREPAY_TOT_AMT", true},
    {"APAY_ENTR_AMT", "PAY_ENTR_AMT", true},
    {"APAY_CART_AMT", "PAY_CART_AMT", true},
    {"APAY_RENT_AMT", "PAY_RENT_AMT", true},
    {"APAY_HUBL_AMT", "PAY_HUBL_AMT", true},
    {"APAY_TOT_AMT", "PAY_TOT_AMT", true},
    {"APAY_YN", "PAY_YN", false},
    {"ALOUNGE_AMT", "LOUNGE_AMT", true},
    {"ASHADE_HOUSE1T_AMT", "SHADE_HOUSE1T_AMT", true},
    {"ASHADE_HOUSE5T_AMT", "SHADE_HOUSE5T_AMT", true},
    {"ASHADE_HOUSE15T_AMT", "SHADE_HOUSE15T_AMT", true},
    {"AETC_AMT", "ETC_AMT", true},
    {"ASALE_QTY", "SALE_QTY", true},
    {"ANET_AMT", "NET_AMT", false},
    {"AVAT_AMT", "VAT_AMT", true},
    {"AEXCISE_AMT", "EXCISE_AMT", false},
    {"AEDU_AMT", "EDU_AMT", false},
    {"AVILLAGE_AMT", "VILLAGE_AMT", false},
    {"ASPORTS_AMT", "SPORTS_AMT", true},
    {"AETCSALE_FEE", "ETCSALE_FEE", true},
    {"AVIRTUALENTR_FEE", "VIRTUALENTR_FEE", true},
    {"AGOLFSHOP_AMT", "GOLF_SHOP", true},
    {"ALOCKER_NO_PLUS", "LOCKER_NO_PLUS", false},
    {"AREMARKS", "REMARKS", false},
    {"AGUBUN", "IO_GUBUN", false},
    {"ACOME_TIME", "COME_TIME", false},
};

// Writes the visit's row of a settlement (HA070MS) or prepayment (HA060MS)
// with exactly the passed values: updated in place (the insert audit kept),
// inserted when the visit has none. `p` holds the visit's key and PAY_NO.
void upsertPayRow(QSqlDatabase& db, const QString& table, std::span<const Column> columns, const In& in, QVariantMap p)
{
    // Names and placeholders grow in the same pass, so the n-th column of the INSERT always meets
    // the n-th value. The column names become part of the SQL text and must come from the constant
    // lists, while the caller's values are only bound.
    QStringList names, values;
    for (const Column& c : columns) {
        const QString name = QString::fromLatin1(c.column);
        if (c.number)
            p.insert(name, numberParam(in, QString::fromLatin1(c.param)).value_or(0));
        else
            p.insert(name, in.value(QString::fromLatin1(c.param)));
        names << name;
        values << QStringLiteral(":") + name;
    }
    p.insert(QStringLiteral("EMP"), arg(in, "AU_EMP_NO"));
    p.insert(QStringLiteral("IP"), arg(in, "AU_IP"));
    // updated in place when there, else inserted: one statement
    QStringList fromNew;
    // "excluded" is the row the INSERT tried to store, so the update reuses its values without
    // binding them again. PAY_NO is not in the column lists and is therefore set separately in the
    // statement.
    for (const QString& name : std::as_const(names))
        fromNew << name + QStringLiteral(" = excluded.") + name;
    // ON CONFLICT needs a unique key on exactly these three columns in both HA060MS and HA070MS.
    // The I_ columns are left out of the update part, so they keep who stored the row first.
    exec(db,
         QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_NO, ")
             + names.join(QStringLiteral(", "))
             + QStringLiteral(", I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                              " VALUES (:SALE_DATE, :LOCKER_NO, :LOCKER_SEQ, :PAY_NO, ")
             + values.join(QStringLiteral(", "))
             + QStringLiteral(", :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"
                              " ON CONFLICT (SALE_DATE, LOCKER_NO, LOCKER_SEQ) DO UPDATE SET PAY_NO = excluded.PAY_NO, ")
             + fromNew.join(QStringLiteral(", "))
             + QStringLiteral(", U_EMP_NO = excluded.U_EMP_NO, U_IP = excluded.U_IP, U_DATE = excluded.U_DATE"),
         p);
}

// The visits of the caller's pay unit, as the settlement loads them: V is the
// given visit, H a visit of the date.
QString unitCondition(const QString& payUnit)
{
    // Unit "A" is the same course and tee time, "B" the same paying locker, "C" the same event.
    // The text does not compare dates, so the query using it has to bind H to the date itself.
    // With a null on either side the comparison is unknown, and the caller's CASE then counts the
    // row as foreign.
    if (payUnit == QLatin1String("A"))
        return QStringLiteral("H.COME_COURSE = V.COME_COURSE AND H.COME_TIME = V.COME_TIME");
    if (payUnit == QLatin1String("B"))
        return QStringLiteral("H.JIBUL_LOCKER_NO = V.JIBUL_LOCKER_NO AND H.JIBUL_LOCKER_SEQ = V.JIBUL_LOCKER_SEQ");
    if (payUnit == QLatin1String("C"))
        return QStringLiteral("H.EVENT_NO = V.EVENT_NO");
    // No other visit can meet this, so any second visit under the same number counts as another
    // settlement and the number is refused.
    return QStringLiteral("1 = 0");   // no unit: the visit alone
}

// Reads the number from a trimmed copy and leaves the caller's parameters alone. Text that is no
// number is treated like a missing one.
std::optional<qint64> payNoParam(const In& in)
{
    In trimmed;
    trimmed.insert(QStringLiteral("APAY_NO"), arg(in, "APAY_NO").trimmed());
    try {
        return numberParam(trimmed, QStringLiteral("APAY_NO"));
    } catch (const std::exception&) {
        // What "no number" means is up to the caller: storing is refused, while the cancel of a
        // settlement falls back to the single visit.
        return std::nullopt;
    }
}

void storeSettlementRow(QSqlDatabase& db, const In& in, const VisitKey& key)
{
    // One read answers three questions: whether the day is open, whether the visit exists, and
    // whether it is already paid under another number. They are settled here, before anything is
    // written.
    const VisitState stored = requireOpenDayAndVisit(db, key);
    const std::optional<qint64> payNo = payNoParam(in);
    if (!payNo)
        raise(QStringLiteral("정산번호가 없습니다"));

    // A retry after a failed save must not store a paid visit again under a new number.
    if (stored.payYn == QLatin1String("Y") && stored.payNo.toLongLong() != *payNo)
        raise(QStringLiteral("락카번호 %1 은(는) 정산번호 %2 (으)로 입금이 완료되었습니다. 다시 조회하십시오.")
                  .arg(key.locker, stored.payNo));

    QVariantMap p = key.params();
    p.insert(QStringLiteral("PAY_NO"), *payNo);
    // Counts the date's rows that carry this number but lie outside the visit's unit. With unit
    // "A", rows of the same course and tee time give 0 and pass, while one row from another tee
    // time gives 1 and refuses. The outer join keeps a row whose visit is gone: its condition is
    // null, the CASE yields 0, and it counts as foreign.
    const QString other = scalarText(db,
                                     QStringLiteral("SELECT COUNT(*) FROM HA070MS M"
                                                    "  JOIN HA010MS V ON V.SALE_DATE = :SALE_DATE AND V.LOCKER_NO = :LOCKER_NO"
                                                    "                AND V.LOCKER_SEQ = :LOCKER_SEQ"
                                                    "  LEFT JOIN HA010MS H ON H.SALE_DATE = M.SALE_DATE AND H.LOCKER_NO = M.LOCKER_NO"
                                                    "                     AND H.LOCKER_SEQ = M.LOCKER_SEQ"
                                                    " WHERE M.SALE_DATE = :SALE_DATE AND M.PAY_NO = :PAY_NO"
                                                    "   AND NOT (M.LOCKER_NO = V.LOCKER_NO AND M.LOCKER_SEQ = V.LOCKER_SEQ)"
                                                    "   AND CASE WHEN ")
                                         + unitCondition(arg(in, "APAY_UNIT")) + QStringLiteral(" THEN 1 ELSE 0 END = 0"),
                                     p);
    if (other.toLongLong() > 0)
        raise(QStringLiteral("정산번호 %1 은(는) 다른 정산에서 사용중입니다. 다시 조회하십시오.").arg(*payNo));

    // Storing again under the same number is allowed and overwrites the row. The listed columns
    // all take the new call's values, so a caller has to send the full set and not just what
    // changed.
    upsertPayRow(db, QStringLiteral("HA070MS"), kSettlementColumns, in, p);

    // The visit's paid flag follows its settlement row.
    const bool paid = arg(in, "APAY_YN") == QLatin1String("Y");
    // A check-out time already there is kept. Otherwise a paid row sets it from characters 9 to 12
    // of the clock, for example "1430" out of "20240508143000". An unpaid row sets none, because
    // the CASE gives null.
    QVariantMap v = audited(key, in);
    v.insert(QStringLiteral("PAY_YN"), paid ? QStringLiteral("Y") : QStringLiteral("N"));
    // the check-out clock read in the update itself
    exec(db,
         QStringLiteral("UPDATE HA010MS SET PAY_YN = :PAY_YN,"
                        " CHECKOUT_TIME = COALESCE(CHECKOUT_TIME,"
                        "  CASE WHEN CAST(:PAY_YN AS TEXT) = 'Y' THEN SUBSTR(FN_NOW(), 9, 4) END),"
                        " U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()")
             + QLatin1String(kVisitWhere),
         v);
}

// Status "3" works on the given visit alone, whatever number is passed, and keeps its row. Status
// "2" releases the visits found under the number and deletes their rows. The caller has already
// tested the day's closing.
void cancelSettlementRows(QSqlDatabase& db, const In& in, const VisitKey& key, const QString& s)
{
    const std::optional<qint64> payNo = payNoParam(in);
    if (s == QLatin1String("3")) {
        // The row stays (a search still finds the settlement by its number),
        // unpaid and without the discount it no longer carries.
        releaseVisit(db, audited(key, in));
        // Deletes the discount lines and keeps their sum for the row below. Run a second time, it
        // finds no lines and returns 0, so the amounts are not corrected twice.
        const qint64 discount = dropCardDiscount(db, key);
        QVariantMap p = audited(key, in);
        p.insert(QStringLiteral("DC"), discount);
        // The discount is negative, so subtracting it puts the amount back: a total of 92000 with
        // a discount of -8000 becomes 92000 - (-8000) = 100000. The rental and both totals move
        // together, which keeps them in agreement.
        exec(db,
             QStringLiteral("UPDATE HA070MS SET PAY_YN = 'N', SALE_TOT_AMT = SALE_TOT_AMT - :DC,"
                            " PAY_RENT_AMT = PAY_RENT_AMT - :DC, PAY_TOT_AMT = PAY_TOT_AMT - :DC,"
                            " U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()")
                 + QLatin1String(kVisitWhere),
             p);
        return;
    }

    // The given visit comes first and is released even when no number was passed or its row is not
    // found under that number.
    QList<VisitKey> visits{key};
    if (payNo) {
        // The HA070MS rows are the only link from the number to its visits here, so the list is
        // read in full before the DELETE at the end removes them.
        QSqlQuery q = exec(db,
                           QStringLiteral("SELECT LOCKER_NO, LOCKER_SEQ FROM HA070MS WHERE SALE_DATE = :D AND PAY_NO = :N"
                                          " ORDER BY LOCKER_NO, LOCKER_SEQ"),
                           QVariantMap{{QStringLiteral("D"), key.date}, {QStringLiteral("N"), *payNo}});
        while (q.next()) {
            const VisitKey v{key.date, q.value(0).toString(), q.value(1).toLongLong()};
            // The given visit normally turns up under its own number too; this test keeps it from
            // being released twice.
            if (!visits.contains(v))
                visits << v;
        }
    }
    // This clears the paid flag, check-out, receipt lines and card discount of each visit. The
    // payment rows in HA050MS and the bill lines in IA020MS are not touched here: PR_HAI030_03
    // deletes those, one visit per call.
    for (const VisitKey& v : visits) {
        releaseVisit(db, audited(v, in));
        dropCardDiscount(db, v);
    }
    if (payNo)
        exec(db, QStringLiteral("DELETE FROM HA070MS WHERE SALE_DATE = :D AND PAY_NO = :N"),
             QVariantMap{{QStringLiteral("D"), key.date}, {QStringLiteral("N"), *payNo}});
    else
        exec(db, QStringLiteral("DELETE FROM HA070MS") + QLatin1String(kVisitWhere), key.params());
}

void settlementRows(QSqlDatabase& db, const In& in, Out&)
{
    const VisitKey key = visitKey(in);
    const QString s = status(in, {"1", "2", "3"});
    if (s == QLatin1String("1")) {
        storeSettlementRow(db, in, key);   // the day's closing read with the visit
        return;
    }
    // Only the cancels reach this point. Storing returns earlier, because requireOpenDayAndVisit
    // makes the same test in its own read.
    requireOpenDay(db, key.date);
    cancelSettlementRows(db, in, key, s);
}

// ---- PR_HAI030_03 ----------------------------------------------------------

// The payment line's link to the card approval or cash receipt it was paid
// with; empty when none fits. A card line that names its approval
// (AAGREE_NO) links that one only: another live approval of the same amount
// may be one whose cancellation's answer was lost.
QString paymentLink(QSqlDatabase& db, const VisitKey& key, const QString& bill, const QString& payCode, qint64 amount,
                    const QString& remarks, const QString& agreeNo)
{
    // A card line with this remark gets no link. It skips this branch, is neither "110" nor "170",
    // and so ends at the empty result.
    if (payCode == QLatin1String("120") && remarks.trimmed() != QStringLiteral("이지체크")) {
        QVariantMap p{{QStringLiteral("D"), key.date}, {QStringLiteral("B"), bill}, {QStringLiteral("AMT"), amount}};
        QString own;
        // The extra condition and its value are added together, so the placeholder :NO is there
        // exactly when a value is bound for it.
        if (!agreeNo.trimmed().isEmpty()) {
            own = QStringLiteral(" AND A.AGREE_NO = :NO");
            p.insert(QStringLiteral("NO"), agreeNo.trimmed());
        }
        // Takes the earliest live approval of the same bill and amount that no card line holds
        // yet. With two approvals of 50000 under 1 and 2, the first line links 1 and the second,
        // finding 1 taken, links 2. An approval is out once a negative row with the same card
        // names it in ORG_AGREE_NO.
        return scalarText(
            db,
            QStringLiteral(
                "SELECT MIN(A.PAY_SEQ) FROM IA030MS A"
                " WHERE A.SALE_DATE = :D AND A.UPJANG_CODE = '2001' AND A.POS_NO = '01' AND A.BILL_NO = :B"
                "   AND A.NORMAL_AGREE_YN = 'Y' AND A.SALE_AMT = :AMT AND A.SALE_AMT > 0"
                "   AND NOT EXISTS (SELECT 1 FROM IA030MS C WHERE C.SALE_DATE = A.SALE_DATE"
                "                      AND C.UPJANG_CODE = A.UPJANG_CODE AND C.POS_NO = A.POS_NO"
                "                      AND C.BILL_NO = A.BILL_NO AND C.NORMAL_AGREE_YN = 'Y' AND C.SALE_AMT < 0"
                "                      AND C.CARD_NO = A.CARD_NO AND C.ORG_AGREE_NO = A.AGREE_NO)"
                "   AND NOT EXISTS (SELECT 1 FROM IA020MS L WHERE L.SALE_DATE = A.SALE_DATE"
                "                      AND L.UPJANG_CODE = A.UPJANG_CODE AND L.POS_NO = A.POS_NO"
                "                      AND L.BILL_NO = A.BILL_NO AND L.PAY_CODE = '120' AND L.PAY_SEQ = A.PAY_SEQ)")
                + own,
            p);
    }
    // cash and credit alike: the visit's latest receipt no cash or credit line holds yet
    if (payCode == QLatin1String("110") || payCode == QLatin1String("170")) {
        // Receipts are stored under the bare locker and sequence, while the lines that may hold
        // them carry "P" or "D". Both bills are searched, so a receipt linked to the prepayment is
        // not linked again by the settlement.
        const QString visitBill = key.locker + QString::number(key.seq);
        // Unlike the card search, this does not compare amounts: the latest free receipt of the
        // visit is taken whatever its sum.
        return scalarText(
            db,
            QStringLiteral(
                "SELECT MAX(R.PAY_SEQ) FROM IA035MS R"
                " WHERE R.SALE_DATE = :D AND R.UPJANG_CODE = '2001' AND R.POS_NO = '01' AND R.BILL_NO = :R"
                "   AND R.AGREE_YN = 'Y'"
                "   AND NOT EXISTS (SELECT 1 FROM IA020MS L WHERE L.SALE_DATE = R.SALE_DATE"
                "                      AND L.UPJANG_CODE = '2001' AND L.POS_NO = '01' AND L.BILL_NO IN (:P, :S)"
                "                      AND L.PAY_CODE IN ('110', '170') AND L.PAY_SEQ = R.PAY_SEQ)"),
            // the receipt belongs to the visit: a line of either golf bill holds it
            QVariantMap{{QStringLiteral("D"), key.date},
                        {QStringLiteral("R"), visitBill},
                        {QStringLiteral("P"), visitBill + QStringLiteral("P")},
                        {QStringLiteral("S"), visitBill + QStringLiteral("D")}});
    }
    // Pay codes other than card, cash and credit have no approval or receipt to point to.
    return QString();
}

// One line of the golf bill for a payment row, linked as far as it can be.
void insertBillLine(QSqlDatabase& db, const VisitKey& key, const QString& bill, const QString& payCode, qint64 amount,
                    const In& in, std::optional<qint64> lineSeq = std::nullopt)
{
    const QVariantMap billKey{{QStringLiteral("D"), key.date}, {QStringLiteral("B"), bill}};
    QVariantMap line = billKey;
    if (!lineSeq)
        lineSeq = scalarText(db,
                             QStringLiteral("SELECT COALESCE(MAX(LINE_SEQ), 0) + 1 FROM IA020MS WHERE SALE_DATE = :D"
                                            " AND UPJANG_CODE = '2001' AND POS_NO = '01' AND BILL_NO = :B"),
                             billKey)
                      .toLongLong();
    line.insert(QStringLiteral("LINE_SEQ"), *lineSeq);
    line.insert(QStringLiteral("PAY_CODE"), payCode);
    line.insert(QStringLiteral("AMT"), amount);
    // The link is looked up before the line is inserted. paymentLink skips approvals and receipts
    // that a stored line holds, so the order lets each new line see the earlier ones but not
    // itself.
    line.insert(QStringLiteral("PAY_SEQ"), paymentLink(db, key, bill, payCode, amount, arg(in, "AREMARKS"), arg(in, "AAGREE_NO")));
    line.insert(QStringLiteral("EMP"), arg(in, "AU_EMP_NO"));
    line.insert(QStringLiteral("IP"), arg(in, "AU_IP"));
    exec(db,
         QStringLiteral("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, LINE_SEQ, PAY_CODE, SALE_AMT,"
                        " PAY_SEQ, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                        " VALUES (:D, '2001', '01', :B, :LINE_SEQ, :PAY_CODE, :AMT, CAST(:PAY_SEQ AS BIGINT),"
                        " :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"),
         line);
}

// A payment's pay code must be a "Z0016" code and its amount not 0.
void requirePayCode(QSqlDatabase& db, const QString& payCode, qint64 amount)
{
    // An amount of 0 or an empty code is refused without asking the database; a negative amount
    // passes. The stored code is trimmed in the query, so the caller has to pass its own already
    // trimmed. paymentRow makes the same test inside its combined read, and a change to the rule
    // belongs in both places.
    if (amount == 0 || payCode.isEmpty()
        || scalarText(db, QStringLiteral("SELECT 'Y' FROM ZX010MS WHERE HEAD = 'Z0016' AND TRIM(DETAIL) = :C"),
                      {{QStringLiteral("C"), payCode}})
               .isEmpty())
        raise(QStringLiteral("입금구분 또는 입금액이 올바르지 않습니다"));
}

// One payment row of a visit: HA050MS (settlement) and HA040MS (prepayment)
// have the same columns; the hotel fields only for a room charge ("130").
void insertPayRow(QSqlDatabase& db, const char* table, const VisitKey& key, const In& in,
                  const QString& payCode, qint64 amount, std::optional<qint64> paySeq = std::nullopt)
{
    // For other pay codes the hotel fields are stored empty even when the caller sent them, so no
    // row points to a room it was not charged to.
    const bool room = payCode == QLatin1String("130");
    QVariantMap p = audited(key, in);
    const QString t = QLatin1String(table);
    // Counted per visit and table, from 1. The cancels delete a visit's payment rows together, so
    // numbering starts over afterwards and leaves no gaps.
    if (!paySeq)
        paySeq = scalarText(db, QStringLiteral("SELECT COALESCE(MAX(PAY_SEQ), 0) + 1 FROM ") + t + QLatin1String(kVisitWhere),
                            key.params())
                     .toLongLong();
    p.insert(QStringLiteral("PAY_SEQ"), *paySeq);
    p.insert(QStringLiteral("PAY_CODE"), payCode);
    p.insert(QStringLiteral("PAY_AMT"), amount);
    p.insert(QStringLiteral("MEMBER_NO"), arg(in, "AMEMBER_NO"));
    p.insert(QStringLiteral("MEMBER_NAME"), arg(in, "AMEMBER_NAME"));
    // Each parameter is the column name with an "A" in front, so HOTEL_RSV_NO is read from
    // AHOTEL_RSV_NO.
    for (const char* hotel : {"HOTEL_UPJANG_CODE", "HOTEL_RSV_NO", "HOTEL_MANAGE_NO", "HOTEL_SEQ_NO", "HOTEL_ROOM_NO"})
        p.insert(QString::fromLatin1(hotel), room ? in.value(QStringLiteral("A") + QLatin1String(hotel)) : QString());
    p.insert(QStringLiteral("REMARKS"), arg(in, "AREMARKS"));
    exec(db,
         QStringLiteral("INSERT INTO ") + t
             + QStringLiteral(" (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_SEQ, PAY_CODE, PAY_AMT, MEMBER_NO,"
                        " MEMBER_NAME, HOTEL_UPJANG_CODE, HOTEL_RSV_NO, HOTEL_MANAGE_NO, HOTEL_SEQ_NO, HOTEL_ROOM_NO,"
                        " REMARKS, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                        " VALUES (:SALE_DATE, :LOCKER_NO, :LOCKER_SEQ, :PAY_SEQ, :PAY_CODE, :PAY_AMT, :MEMBER_NO,"
                        " :MEMBER_NAME, :HOTEL_UPJANG_CODE, :HOTEL_RSV_NO, :HOTEL_MANAGE_NO, :HOTEL_SEQ_NO,"
                        " :HOTEL_ROOM_NO, :REMARKS, :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"),
         p);
}

void paymentRow(QSqlDatabase& db, const In& in, Out&)
{
    const VisitKey key = visitKey(in);
    const QString s = status(in, {"1", "2", "3"});
    const QString bill = settlementBill(key);
    QVariantMap billKey{{QStringLiteral("D"), key.date}, {QStringLiteral("B"), bill}};

    // "2" and "3" both remove the visit's settlement payments as a whole, not a single one; a
    // corrected payment means entering them all again. Only the "D" bill is emptied, so the
    // prepayment's rows and its "P" bill stay.
    if (s != QLatin1String("1")) {
        requireOpenDay(db, key.date);
        exec(db, QStringLiteral("DELETE FROM HA050MS") + QLatin1String(kVisitWhere), key.params());
        exec(db,
             QStringLiteral("DELETE FROM IA020MS WHERE SALE_DATE = :D AND UPJANG_CODE = '2001' AND POS_NO = '01'"
                            " AND BILL_NO = :B"),
             billKey);
        return;
    }

    const QString payCode = arg(in, "APAY_CODE").trimmed();
    // A missing amount becomes 0 and is refused below together with an unknown pay code.
    const qint64 amount = numberParam(in, QStringLiteral("APAY_AMT")).value_or(0);
    // Every check's answer and both numbers in one statement; the refusals keep their order.
    QVariantMap p = key.params();
    p.insert(QStringLiteral("C"), payCode);
    p.insert(QStringLiteral("B"), bill);
    // Selecting from DUAL gives one row whatever the tables hold, so the result of next() needs no
    // test. The values are read by position below: closing, known code, paid flag, next payment
    // number, next bill line. Moving a column here means moving its index there.
    Rows q = exec(db,
                  QStringLiteral("SELECT (SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :SALE_DATE),"
                                 " CASE WHEN EXISTS (SELECT 1 FROM ZX010MS WHERE HEAD = 'Z0016' AND TRIM(DETAIL) = :C)"
                                 "  THEN 'Y' END,"
                                 " (SELECT PAY_YN FROM HA070MS")
                      + QLatin1String(kVisitWhere)
                      + QStringLiteral("),"
                                       " (SELECT COALESCE(MAX(PAY_SEQ), 0) + 1 FROM HA050MS")
                      + QLatin1String(kVisitWhere)
                      + QStringLiteral("),"
                                       " (SELECT COALESCE(MAX(LINE_SEQ), 0) + 1 FROM IA020MS WHERE SALE_DATE = :SALE_DATE"
                                       "  AND UPJANG_CODE = '2001' AND POS_NO = '01' AND BILL_NO = :B) FROM DUAL"),
                  p);
    q.next();
    const bool closed = q.text(0) == QLatin1String("Y");
    const bool knownCode = q.text(1) == QLatin1String("Y");
    const bool settled = q.text(2) == QLatin1String("Y");
    const qint64 paySeq = q.value(3).toLongLong();
    const qint64 lineSeq = q.value(4).toLongLong();
    // Ends the read before the inserts run on the same connection.
    q.finish();
    if (closed)
        raise(QString::fromUtf8(kDayClosed));
    // The order of refusals is fixed: closed day, then code or amount, then missing settlement.
    // The last one means PR_HAI030_02 has to store the visit with APAY_YN "Y" before its payments
    // are sent.
    if (amount == 0 || payCode.isEmpty() || !knownCode)
        raise(QStringLiteral("입금구분 또는 입금액이 올바르지 않습니다"));
    // Money is recorded only against a settlement stored paid.
    if (!settled)
        raise(QStringLiteral("입금처리할 정산자료가 없습니다(락카번호 %1). 다시 조회하십시오.").arg(key.locker));

    // The payment is written twice, as the visit's row and as a line of its golf bill. Both take
    // code and amount from the same variables so that the two records agree.
    insertPayRow(db, "HA050MS", key, in, payCode, amount, paySeq);

    insertBillLine(db, key, bill, payCode, amount, in, lineSeq);
}

// ---- PR_HAI030_05 ----------------------------------------------------------

void receiptLines(QSqlDatabase& db, const In& in, Out&)
{
    // There is no status here: each call replaces the visit's receipt lines with a fresh set of
    // eleven, zero amounts included.
    const VisitKey key = visitKey(in);
    // the day's closing with the settlement row: one statement
    const std::optional<Row> row =
        readRow(db,
                QStringLiteral("SELECT (SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :SALE_DATE) AS DAY_CLOSE_YN,"
                               " M.SALE_DATE AS ROW_DATE, M.PAY_ENTR_AMT, M.PAY_RENT_AMT, M.GOLF_SHOP FROM DUAL"
                               " LEFT JOIN HA070MS M ON M.SALE_DATE = :SALE_DATE AND M.LOCKER_NO = :LOCKER_NO"
                               "  AND M.LOCKER_SEQ = :LOCKER_SEQ"),
                key.params());
    if (row && row->value(QStringLiteral("DAY_CLOSE_YN")) == QLatin1String("Y"))
        raise(QString::fromUtf8(kDayClosed));
    // DUAL gives a row even without a settlement, so it is the empty ROW_DATE that tells the
    // settlement is missing.
    if (!row || row->value(QStringLiteral("ROW_DATE")).isEmpty())
        raise(QStringLiteral("정산자료가 없습니다. 다시 조회하십시오."));
    const qint64 entrance = row->value(QStringLiteral("PAY_ENTR_AMT")).toLongLong();
    auto amount = [&in](const char* name) { return numberParam(in, QString::fromLatin1(name)).value_or(0); };
    // The two fees are shares of the entrance amount and are split off only when there is one. An
    // entrance of 150000 with fees of 3000 and 2000 gives 145000 for item 1, 3000 for "A" and 2000
    // for "B", again 150000 together. With an entrance of 0 all three are 0.
    const qint64 etcSale = entrance > 0 ? amount("AETCSALE_FEE") : 0;
    const qint64 virtualEntr = entrance > 0 ? amount("AVIRTUALENTR_FEE") : 0;

    struct Item {
        const char* div;
        QString name;
        qint64 qty;
        qint64 amount;
    };
    // The entrance, rental and golf shop amounts come from the stored settlement row, the others
    // from the parameters, where a missing one counts as 0. Only the first item carries a
    // quantity.
    const Item items[] = {
        {"1", QStringLiteral("그린피"), amount("ASALE_QTY"), entrance > 0 ? entrance - etcSale - virtualEntr : 0},
        {"2", QStringLiteral("카트피"), 0, amount("ACART_AMT")},
        {"3", QStringLiteral("대여료"), 0, row->value(QStringLiteral("PAY_RENT_AMT")).toLongLong()},
        {"4", QStringLiteral("골프라운지"), 0, amount("AGOLF_LOUNGE_AMT")},
        {"5", QStringLiteral("그늘집1T"), 0, amount("ASHADE_HOUSE1T_AMT")},
        {"6", QStringLiteral("그늘집5T"), 0, amount("ASHADE_HOUSE5T_AMT")},
        {"7", QStringLiteral("그늘집15T"), 0, amount("ASHADE_HOUSE15T_AMT")},
        {"8", QStringLiteral("기타"), 0, amount("AGOLFETC_AMT")},
        {"9", QStringLiteral("골프용품점"), 0, row->value(QStringLiteral("GOLF_SHOP")).toLongLong()},
        {"A", QStringLiteral("기타매출"), 0, etcSale},
        {"B", QStringLiteral("입국료"), 0, virtualEntr},
    };

    // The old lines go first, so that a repeated call replaces them and does not add a second set.
    exec(db,
         QStringLiteral("DELETE FROM HA101MS WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO_PLUS = :LOCKER_NO"
                        " AND LOCKER_SEQ = :LOCKER_SEQ"),
         key.params());
    // All the items in one statement: a desk's server is a round trip away.
    QVariantMap p = audited(key, in);
    QStringList rows;
    for (std::size_t i = 0; i < std::size(items); ++i) {
        const QString n = QString::number(i);
        // arg() replaces each %1 in the text with the same index, so row 0 uses :DIV0, :NAME0,
        // :QTY0 and :AMT0, and row 10 the names ending in 10. The key and audit placeholders have
        // no index because they are shared by all rows.
        rows << QStringLiteral("(:SALE_DATE, :LOCKER_NO, :LOCKER_SEQ, :DIV%1, :NAME%1, :QTY%1, :AMT%1,"
                               " :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())")
                    .arg(n);
        p.insert(QStringLiteral("DIV") + n, QString::fromLatin1(items[i].div));
        p.insert(QStringLiteral("NAME") + n, items[i].name);
        p.insert(QStringLiteral("QTY") + n, items[i].qty);
        p.insert(QStringLiteral("AMT") + n, items[i].amount);
    }
    exec(db,
         QStringLiteral("INSERT INTO HA101MS (SALE_DATE, LOCKER_NO_PLUS, LOCKER_SEQ, ITEM_DIV, ITEM_GUBUN,"
                        " TOTAL_QTY, TOTAL_AMT, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE) VALUES ")
             + rows.join(QStringLiteral(", ")),
         p);
}

// ---- PR_HAI030_07 ----------------------------------------------------------

void slotRemark(QSqlDatabase& db, const In& in, Out&)
{
    // The remark belongs to the tee slot and not to one visit, so the update reaches each visit of
    // that date, course and time. The course arrives as AIO_GUBUN and is compared with
    // COME_COURSE.
    if (arg(in, "ASALE_DATE").isEmpty() || arg(in, "AIO_GUBUN").isEmpty() || arg(in, "ACOME_TIME").isEmpty())
        raise(QStringLiteral("티업시간(영업일자, 코스, 시간)이 지정되지 않았습니다"));
    // Without a caller, the last writer's employee and address stay.
    const bool audit = in.contains(QStringLiteral("AU_EMP_NO")) || in.contains(QStringLiteral("AU_IP"));
    QVariantMap p{{QStringLiteral("D"), arg(in, "ASALE_DATE")},
                  {QStringLiteral("C"), arg(in, "AIO_GUBUN")},
                  {QStringLiteral("T"), arg(in, "ACOME_TIME")},
                  {QStringLiteral("R"), arg(in, "AREMARKS")}};
    // What counts is whether a caller was passed, not whether it is filled: an empty AU_EMP_NO
    // still overwrites the stored one. The values are bound under the same condition that adds
    // their columns to the statement.
    if (audit) {
        p.insert(QStringLiteral("EMP"), arg(in, "AU_EMP_NO"));
        p.insert(QStringLiteral("IP"), arg(in, "AU_IP"));
    }
    exec(db,
         QStringLiteral("UPDATE HA010MS SET REMARKS = :R, U_DATE = FN_NOW()")
             + (audit ? QStringLiteral(", U_EMP_NO = :EMP, U_IP = :IP") : QString())
             + QStringLiteral(" WHERE SALE_DATE = :D AND COME_COURSE = :C AND COME_TIME = :T"),
         p);
}

// ---- PR_HAI030_08 ----------------------------------------------------------

void insertCardDiscount(QSqlDatabase& db, const VisitKey& key, const Row& visit, const In& in)
{
    // Kind and menu code have to stay as kCardDiscountWhere expects them, or hasCardDiscount would
    // miss this line and a second one could be added.
    insertLine(db, key, visit, Line{QStringLiteral("23"), kCardDiscountMenu, kCardDiscount, {}},
               arg(in, "AU_EMP_NO"), arg(in, "AU_IP"));
}

void cardDiscount(QSqlDatabase& db, const In& in, Out&)
{
    // "Y" adds the discount, "N" takes it away, and "E" makes sure the visit has it, taking it
    // over from another visit of the same settlement number if one holds it.
    const VisitKey key = visitKey(in);
    const QString mode = arg(in, "ACARD_DC");
    if (mode != QLatin1String("Y") && mode != QLatin1String("N") && mode != QLatin1String("E"))
        raise(QStringLiteral("처리구분이 올바르지 않습니다: ") + mode);
    requireOpenDay(db, key.date);
    const Row visit = requireVisit(db, key);

    // Handled before the paid test below, so this mode also works on a visit that is already paid.
    if (mode == QLatin1String("E")) {
        // A visit that has its line already is left alone, so calling this twice does not take a
        // second line from the group.
        if (hasCardDiscount(db, key))
            return;
        // The discount a merge carried onto this row: its line moves along.
        QVariantMap p = key.params();
        // Starts from this visit's settlement row, goes to the rows with the same number and looks
        // for a discount line on another visit. The sort makes the choice repeatable: the lowest
        // locker, sequence and line. A visit without a settlement row finds nothing and simply
        // gets a new line.
        const std::optional<Row> carried = readRow(
            db,
            QStringLiteral("SELECT L.LOCKER_NO, L.LOCKER_SEQ, L.LINE_SEQ FROM HA020MS L"
                           "  JOIN HA070MS M ON M.SALE_DATE = L.SALE_DATE AND M.LOCKER_NO = L.LOCKER_NO"
                           "                AND M.LOCKER_SEQ = L.LOCKER_SEQ"
                           "  JOIN HA070MS P ON P.SALE_DATE = M.SALE_DATE AND P.PAY_NO = M.PAY_NO"
                           " WHERE P.SALE_DATE = :SALE_DATE AND P.LOCKER_NO = :LOCKER_NO AND P.LOCKER_SEQ = :LOCKER_SEQ"
                           "   AND NOT (L.LOCKER_NO = P.LOCKER_NO AND L.LOCKER_SEQ = P.LOCKER_SEQ)"
                           "   AND L.MENU_GUBUN = '23' AND L.MENU_CODE = '2001210001'"
                           " ORDER BY L.LOCKER_NO, L.LOCKER_SEQ, L.LINE_SEQ LIMIT 1"),
            p);
        if (carried)
            exec(db,
                 QStringLiteral("DELETE FROM HA020MS WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :L AND LOCKER_SEQ = :S"
                                " AND LINE_SEQ = :N"),
                 QVariantMap{{QStringLiteral("SALE_DATE"), key.date},
                             {QStringLiteral("L"), carried->value(QStringLiteral("LOCKER_NO"))},
                             {QStringLiteral("S"), carried->value(QStringLiteral("LOCKER_SEQ")).toLongLong()},
                             {QStringLiteral("N"), carried->value(QStringLiteral("LINE_SEQ")).toLongLong()}});
        // Runs whether or not a line was found, so the visit ends up with one. A moved line is
        // written anew with the constant amount and this caller's audit, not copied from the old
        // one.
        insertCardDiscount(db, key, visit, in);
        return;
    }

    // Adding or dropping the line changes what the visit owes, and the settlement row is not
    // corrected here, so a paid visit has to be cancelled first.
    if (visit.value(QStringLiteral("PAY_YN")) == QLatin1String("Y"))
        raise(QStringLiteral("입금이 완료된 락카번호 입니다"));
    if (mode == QLatin1String("N")) {
        dropCardDiscount(db, key);
        return;
    }
    // The test keeps a repeated "Y" from taking the discount twice.
    if (!hasCardDiscount(db, key))
        insertCardDiscount(db, key, visit, in);
}

// ---- PR_HAI020_01, _02, _03: the prepayment ---------------------------------

// The golf desk's prepayment bill of a visit: locker + sequence + "P".
QString prepayBill(const VisitKey& key)
{
    // The letter keeps prepayment and settlement lines on separate bills, so that the cancel of
    // one deletes its own lines only.
    return key.locker + QString::number(key.seq) + QStringLiteral("P");
}

// A prepayment cancel may not touch a visit the settlement has taken as paid:
// the settlement counts the prepaid money, so its cancel has to come first.
void refuseSettled(QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    // The statement passed in has to return a count; any number above 0 refuses the cancel.
    if (scalarText(db, sql, params).toLongLong() > 0)
        raise(QStringLiteral("정산이 완료된 락카번호가 존재합니다. 정산취소후 처리하십시요"));
}

void refuseSettledVisit(QSqlDatabase& db, const VisitKey& key)
{
    refuseSettled(db, QStringLiteral("SELECT COUNT(*) FROM HA010MS") + QLatin1String(kVisitWhere)
                          + QStringLiteral(" AND PAY_YN = 'Y'"),
                  key.params());
}

// The visit's "1901" and "7901" lines taken by its prepayment's entrance
// ('Y'), or given back to the settlement ('N'): each such line is collected
// once, by the prepayment when it was there then, else by the settlement.
void markPrepaidGolfLines(QSqlDatabase& db, const VisitKey& key, bool prepaid)
{
    // Finds the lines by the locker they are charged to. No audit columns are written, so the
    // plain key without employee and address is enough.
    QVariantMap p = key.params();
    p.insert(QStringLiteral("YN"), prepaid ? QStringLiteral("Y") : QStringLiteral("N"));
    exec(db,
         QStringLiteral("UPDATE HA030MS SET PREPAY_YN = :YN WHERE SALE_DATE = :SALE_DATE AND DECI_LOCKER_NO = :LOCKER_NO"
                        " AND DECI_LOCKER_SEQ = :LOCKER_SEQ AND UPJANG_CODE IN ('1901', '7901') AND SALE_YN = 'Y'"),
         p);
}

// The prepaid kinds' deferred lines of the visit taken by its prepayment:
// run when the visit's own prepayment row turns paid, never before (a row
// of the group not paid yet leaves its lines to the settlement) and never
// again (a line added after the payment was not in it).
void markPrepaidLines(QSqlDatabase& db, const VisitKey& key, const In& in)
{
    const QVariantMap p = audited(key, in);
    // Pairs each flag of the prepayment with the kind of line it pays for. The card discount
    // shares kind "23" with the rental, which is why the update below leaves out its menu code.
    const struct {
        const char* flag;
        const char* kind;
    } kinds[] = {{"APREPAY_ENTR", "21"}, {"APREPAY_CART", "22"}, {"APREPAY_RENT", "23"}};
    for (const auto& k : kinds) {
        if (arg(in, k.flag) != QLatin1String("Y"))
            continue;
        // A fresh copy for each kind, so that :KIND is added to a clean set of key and audit
        // values.
        QVariantMap q = p;
        q.insert(QStringLiteral("KIND"), QString::fromLatin1(k.kind));
        const QSqlQuery moved =
            exec(db,
                 QStringLiteral("UPDATE HA020MS SET PREPAY_GUBUN = 'P', U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()")
                     + QLatin1String(kVisitWhere)
                     + QStringLiteral(" AND PREPAY_GUBUN = 'D' AND MENU_GUBUN = :KIND AND MENU_CODE <> '2001210001'"),
                 q);
        // the prepaid entrance takes the golf outlets' lines there now
        if (QLatin1String(k.kind) == QLatin1String("21") && moved.numRowsAffected() > 0)
            markPrepaidGolfLines(db, key, true);
    }
}

// A visit another desk's settlement screen holds: its grid shows the
// prepaid amounts as they were, so a prepayment (or its cancel) now would
// be paid twice or not at all.
void refuseInSettlement(QSqlDatabase& db, const VisitKey& key)
{
    // A row in HA090MS under the visit's key is the hold itself; its contents do not matter here.
    if (!scalarText(db, QStringLiteral("SELECT LOCKER_NO FROM HA090MS") + QLatin1String(kVisitWhere), key.params())
             .isEmpty())
        raise(key.locker + QStringLiteral("번 락카가 현재 정산중입니다.\r확인하시기 바랍니다."));
}

void markPrepaid(QSqlDatabase& db, const In& in, Out&)
{
    const VisitKey key = visitKey(in);
    const QString s = status(in, {"1", "2"});
    requireOpenDay(db, key.date);
    const QVariantMap p = audited(key, in);
    // Both refusals come before the first update, so a refused cancel leaves the visit and its
    // lines as they were.
    if (s == QLatin1String("2")) {
        refuseSettledVisit(db, key);
        refuseInSettlement(db, key);
        exec(db,
             QStringLiteral("UPDATE HA010MS SET PREPAY_TIME = NULL, U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()")
                 + QLatin1String(kVisitWhere),
             p);
        // The reverse of markPrepaidLines: lines it had set from 'D' to 'P' go back to 'D' and
        // fall to the settlement again. No kind is named, so entrance, cart and rental lines
        // return together.
        exec(db,
             QStringLiteral("UPDATE HA020MS SET PREPAY_GUBUN = 'D', U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()")
                 + QLatin1String(kVisitWhere) + QStringLiteral(" AND PREPAY_GUBUN = 'P'"),
             p);
        markPrepaidGolfLines(db, key, false);
        return;
    }
    const Row visit = requireVisit(db, key);
    if (visit.value(QStringLiteral("PAY_YN")) == QLatin1String("Y"))
        raise(QStringLiteral("입금이 완료된 락카번호 입니다"));
    refuseInSettlement(db, key);
    // The visit joins the prepayment; its lines follow its own payment (PR_HAI020_02).
    QVariantMap t = p;
    t.insert(QStringLiteral("HHMM"), clockHhmm(db));
    // The first time is kept when the visit is marked again, so a repeated call changes only the
    // audit columns.
    exec(db,
         QStringLiteral("UPDATE HA010MS SET PREPAY_TIME = COALESCE(PREPAY_TIME, CAST(:HHMM AS TEXT)),"
                        " U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()")
             + QLatin1String(kVisitWhere),
         t);
}

void prepayRows(QSqlDatabase& db, const In& in, Out&)
{
    const QString s = status(in, {"1", "2"});
    // The date is tested on its own because a cancel by number needs no locker. Where a single
    // visit is meant, visitKey makes the full test later.
    const QString date = arg(in, "ASALE_DATE");
    if (date.isEmpty())
        raise(QStringLiteral("정산할 내장객(영업일자, 락카번호, 순번)이 지정되지 않았습니다"));
    requireOpenDay(db, date);
    const std::optional<qint64> payNo = payNoParam(in);

    if (s == QLatin1String("2")) {
        // With a number, the prepayment is cancelled for all its visits or not at all: a single
        // one already settled refuses the call before the DELETE. Without a number only the given
        // visit's row goes, and with neither the call does nothing.
        if (payNo) {
            const QVariantMap rows{{QStringLiteral("D"), date}, {QStringLiteral("N"), *payNo}};
            refuseSettled(db,
                          QStringLiteral("SELECT COUNT(*) FROM HA060MS M"
                                         "  JOIN HA010MS H ON H.SALE_DATE = M.SALE_DATE AND H.LOCKER_NO = M.LOCKER_NO"
                                         "                AND H.LOCKER_SEQ = M.LOCKER_SEQ"
                                         " WHERE M.SALE_DATE = :D AND M.PAY_NO = :N AND H.PAY_YN = 'Y'"),
                          rows);
            exec(db, QStringLiteral("DELETE FROM HA060MS WHERE SALE_DATE = :D AND PAY_NO = :N"),
                 rows);
        } else if (!arg(in, "ALOCKER_NO").isEmpty()) {
            const VisitKey key = visitKey(in);
            refuseSettledVisit(db, key);
            exec(db, QStringLiteral("DELETE FROM HA060MS") + QLatin1String(kVisitWhere), key.params());
        }
        return;
    }

    const VisitKey key = visitKey(in);
    requireVisit(db, key);
    if (!payNo)
        raise(QStringLiteral("선불정산번호가 없습니다"));

    // Another desk prepaid this visit first: taking the money again would
    // overwrite its rows.
    const std::optional<Row> storedRow =
        readRow(db, QStringLiteral("SELECT PAY_NO, PAY_YN FROM HA060MS") + QLatin1String(kVisitWhere), key.params());
    // Read before upsertPayRow overwrites the row. The old paid flag is needed afterwards to tell
    // whether this call is the one that turns the row paid.
    const QString stored = storedRow ? storedRow->value(QStringLiteral("PAY_NO")) : QString();
    const QString wasPaid = storedRow ? storedRow->value(QStringLiteral("PAY_YN")) : QString();
    // Stricter than the settlement, which refuses another number only when the stored row is paid:
    // here a row not yet paid also keeps its number until it is cancelled.
    if (!stored.isEmpty() && stored.toLongLong() != *payNo)
        raise(QStringLiteral("이미 선불정산된 락카번호입니다. 다시 조회하십시오."));

    QVariantMap p = key.params();
    p.insert(QStringLiteral("PAY_NO"), *payNo);
    // The same test as in storeSettlementRow, but against HA060MS. Prepayment numbers are compared
    // only among themselves, so a settlement may use the same number on that date.
    const QString other = scalarText(db,
                                     QStringLiteral("SELECT COUNT(*) FROM HA060MS M"
                                                    "  JOIN HA010MS V ON V.SALE_DATE = :SALE_DATE AND V.LOCKER_NO = :LOCKER_NO"
                                                    "                AND V.LOCKER_SEQ = :LOCKER_SEQ"
                                                    "  LEFT JOIN HA010MS H ON H.SALE_DATE = M.SALE_DATE AND H.LOCKER_NO = M.LOCKER_NO"
                                                    "                     AND H.LOCKER_SEQ = M.LOCKER_SEQ"
                                                    " WHERE M.SALE_DATE = :SALE_DATE AND M.PAY_NO = :PAY_NO"
                                                    "   AND NOT (M.LOCKER_NO = V.LOCKER_NO AND M.LOCKER_SEQ = V.LOCKER_SEQ)"
                                                    "   AND CASE WHEN ")
                                         + unitCondition(arg(in, "APAY_UNIT")) + QStringLiteral(" THEN 1 ELSE 0 END = 0"),
                                     p);
    if (other.toLongLong() > 0)
        raise(QStringLiteral("선불정산번호 %1 은(는) 다른 선불정산에서 사용중입니다. 다시 조회하십시오.").arg(*payNo));

    const Column columns[] = {
        {"AMEMBER_NO", "MEMBER_NO", false},           {"ACOME_NAME", "COME_NAME", false},
        {"APAY_UNIT", "PAY_UNIT", false},             {"ASALE_TOT_AMT", "SALE_TOT_AMT", true},
        {"APREPAY_TOT_AMT", "PREPAY_TOT_AMT", true},  {"APREPAY_ENTR", "PREPAY_ENTR", false},
        {"APREPAY_ENTR_AMT", "PREPAY_ENTR_AMT", true}, {"APREPAY_CART", "PREPAY_CART", false},
        {"APREPAY_CART_AMT", "PREPAY_CART_AMT", true}, {"APREPAY_RENT", "PREPAY_RENT", false},
        {"APREPAY_RENT_AMT", "PREPAY_RENT_AMT", true}, {"APAY_YN", "PAY_YN", false},
    };
    upsertPayRow(db, QStringLiteral("HA060MS"), columns, in, p);
    // Only the change to paid marks the lines. Stored first with "N" and then with "Y", the row
    // marks them on the second call, and a third call with "Y" leaves them alone.
    if (arg(in, "APAY_YN") == QLatin1String("Y") && wasPaid != QLatin1String("Y"))
        markPrepaidLines(db, key, in);
}

void prepayPaymentRow(QSqlDatabase& db, const In& in, Out&)
{
    const VisitKey key = visitKey(in);
    const QString s = status(in, {"1", "2"});
    requireOpenDay(db, key.date);
    const QString bill = prepayBill(key);

    // Removes the visit's prepayment payments and the lines of its "P" bill as a whole. A settled
    // visit is refused first, because its settlement already counts this money.
    if (s == QLatin1String("2")) {
        refuseSettledVisit(db, key);
        exec(db, QStringLiteral("DELETE FROM HA040MS") + QLatin1String(kVisitWhere), key.params());
        exec(db,
             QStringLiteral("DELETE FROM IA020MS WHERE SALE_DATE = :D AND UPJANG_CODE = '2001' AND POS_NO = '01'"
                            " AND BILL_NO = :B"),
             QVariantMap{{QStringLiteral("D"), key.date}, {QStringLiteral("B"), bill}});
        return;
    }

    const QString payCode = arg(in, "APAY_CODE").trimmed();
    const qint64 amount = numberParam(in, QStringLiteral("APAY_AMT")).value_or(0);
    // Tested before the first insert, so a wrong code or amount leaves neither a payment row nor a
    // bill line.
    requirePayCode(db, payCode, amount);
    requireVisit(db, key);   // no money recorded for a visit that is not there

    // No numbers are passed here, so both inserts work out their own next number, unlike
    // paymentRow, which reads them together with its checks.
    insertPayRow(db, "HA040MS", key, in, payCode, amount);
    insertBillLine(db, key, bill, payCode, amount, in);
}

}  // namespace

QList<ProcedureDef> familyHAI030()
{
    // Ties each procedure name to its parameters and handler. The settlement has an order:
    // PR_HAI030_02 stores the row first, since PR_HAI030_03 refuses a payment unless that row is
    // paid and PR_HAI030_05 refuses receipt lines when it is missing. For a prepayment, the lines
    // are marked by PR_HAI020_02 and not by PR_HAI020_01, which only sets the visit's time.
    return {
        {QStringLiteral("PR_HAI020_01"),
         inParams({"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "APREPAY_ENTR_YN", "APREPAY_CART_YN", "APREPAY_RENT_YN",
                   "AU_EMP_NO", "AU_IP", "AEDITSTATUS"}),
         markPrepaid},
        {QStringLiteral("PR_HAI020_02"),
         inParams({"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "AMEMBER_NO", "ACOME_NAME", "APAY_UNIT", "ASALE_TOT_AMT",
                   "APREPAY_TOT_AMT", "APREPAY_ENTR", "APREPAY_ENTR_AMT", "APREPAY_CART", "APREPAY_CART_AMT",
                   "APREPAY_RENT", "APREPAY_RENT_AMT", "APAY_YN", "APAY_NO", "AU_EMP_NO", "AU_IP", "AEDITSTATUS"}),
         prepayRows},
        {QStringLiteral("PR_HAI020_03"),
         inParams({"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "APAY_CODE", "APAY_AMT", "AMEMBER_NO", "AMEMBER_NAME",
                   "AHOTEL_UPJANG_CODE", "AHOTEL_RSV_NO", "AHOTEL_MANAGE_NO", "AHOTEL_SEQ_NO", "AHOTEL_ROOM_NO",
                   "AREMARKS", "AU_EMP_NO", "AU_IP", "AEDITSTATUS", "AAGREE_NO"}),
         prepayPaymentRow},
        {QStringLiteral("PR_HAI030_01"),
         inParams({"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "AU_EMP_NO", "AU_IP", "AEDITSTATUS"}), visitSide},
        {QStringLiteral("PR_HAI030_02"),
         inParams({"ASALE_DATE",         "ALOCKER_NO",        "ALOCKER_SEQ",         "AMEMBER_NO",
                   "ACOME_NAME",         "APAY_UNIT",         "ASALE_TOT_AMT",       "APREPAY_ENTR_AMT",
                   "APREPAY_CART_AMT",   "APREPAY_RENT_AMT",  "APREPAY_TOT_AMT",     "APAY_ENTR_AMT",
                   "APAY_CART_AMT",      "APAY_RENT_AMT",     "APAY_HUBL_AMT",       "APAY_TOT_AMT",
                   "APAY_YN",            "APAY_NO",           "ALOUNGE_AMT",         "ASHADE_HOUSE1T_AMT",
                   "ASHADE_HOUSE5T_AMT", "ASHADE_HOUSE15T_AMT", "AETC_AMT",          "ASALE_QTY",
                   "ANET_AMT",           "AVAT_AMT",          "AEXCISE_AMT",         "AEDU_AMT",
                   "AVILLAGE_AMT",       "ASPORTS_AMT",       "AETCSALE_FEE",        "AVIRTUALENTR_FEE",
                   "AU_EMP_NO",          "AU_IP",             "AEDITSTATUS",         "AGOLFSHOP_AMT",
                   "ALOCKER_NO_PLUS",    "AREMARKS",          "AGUBUN",              "ACOME_TIME"}),
         settlementRows},
        {QStringLiteral("PR_HAI030_03"),
         inParams({"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "APAY_CODE", "APAY_AMT", "AMEMBER_NO", "AMEMBER_NAME",
                   "AHOTEL_UPJANG_CODE", "AHOTEL_RSV_NO", "AHOTEL_MANAGE_NO", "AHOTEL_SEQ_NO", "AHOTEL_ROOM_NO",
                   "AREMARKS", "AU_EMP_NO", "AU_IP", "AEDITSTATUS", "AAGREE_NO"}),
         paymentRow},
        {QStringLiteral("PR_HAI030_05"),
         inParams({"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "ASALE_QTY", "AEXCISE_AMT", "AEDU_AMT", "AVILLAGE_AMT",
                   "ASPORTS_AMT", "ACART_AMT", "AVAT_AMT", "AETCSALE_FEE", "AVIRTUALENTR_FEE", "AGOLF_LOUNGE_AMT",
                   "ASHADE_HOUSE1T_AMT", "ASHADE_HOUSE5T_AMT", "ASHADE_HOUSE15T_AMT", "AGOLFETC_AMT", "AU_EMP_NO",
                   "AU_IP"}),
         receiptLines},
        {QStringLiteral("PR_HAI030_07"),
         inParams({"ASALE_DATE", "AIO_GUBUN", "ACOME_TIME", "AREMARKS", "AU_EMP_NO", "AU_IP"}), slotRemark},
        {QStringLiteral("PR_HAI030_08"),
         inParams({"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "AU_EMP_NO", "AU_IP", "ACARD_DC"}), cardDiscount},
    };
}

}  // namespace resort_db::procs
