// One visitor of a check-in save: "2" inserts the visit with its green-fee
// line, "1" changes it (moving the visit and everything that names it when
// the locker changed), "3" removes it. What the settlement has taken over is
// guarded here, whatever the screen allowed: a paid visit is frozen, a
// prepaid one keeps its slot, locker and kinds, a visit under settlement
// keeps its locker, and nothing changes on a closed day. The locker's own
// state belongs to the desk: it turns "M" into "I" and frees what it leaves.

#include "FrontDesk.h"
#include "PricingCore.h"
#include "Procedures.h"
#include "SqlUtil.h"

#include <QStringList>

#include <stdexcept>

namespace resort_db::procs {
namespace {

using namespace desk;

const char* const kParams[] = {
    "ASALE_DATE",    "ACOME_COURSE",    "ACOME_TIME",     "ARSV_NO",           "AVIP_YN",        "ARSV_GUBUN",
    "ACOME_NAME",    "AMEMBER_NO",      "AEVENT_NO",      "ALOCKER_NO",        "AJIBUL_LOCKER_NO", "ACHARGE_GUBUN",
    "ARATE_GUBUN",   "AROUND_GUBUN",    "ADOME_GUBUN",    "ASEX_GUBUN",        "ACHECKIN_TIME",  "ACHECKOUT_TIME",
    "APAY_YN",       "ACOME_SEQ",       "ALOCKER_SEQ",    "AJIBUL_LOCKER_SEQ", "AGUEST_TYPE",    "ABUSINESS_GUBUN",
    "ADETAIL_GUBUN", "AOLD_LOCKER_NO",  "AOLD_LOCKER_SEQ", "AU_EMP_NO",        "AU_IP",          "AEDITSTATUS"};

const QString kGreenFeeMenu = QStringLiteral("2001210100");

// Kinds the pricing fills when none is given; the charge kind is always given.
const char* const kDerivedKinds[] = {"RATE_GUBUN", "GUEST_TYPE", "BUSINESS_GUBUN", "DETAIL_GUBUN", "ROUND_GUBUN"};
// What a paid visit keeps, beside its slot, locker pair and kinds (its place in the team may move).
const char* const kPaidFrozen[] = {"COME_NAME", "MEMBER_NO", "EVENT_NO", "JIBUL_LOCKER_NO", "JIBUL_LOCKER_SEQ",
                                   "DOME_GUBUN", "SEX_GUBUN"};

[[noreturn]] void refuse(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

QString numberText(const In& in, const char* name)
{
    const std::optional<qint64> n = numberParam(in, QString::fromLatin1(name));
    return n ? QString::number(*n) : QString();
}

// The columns the screen sends, as it sends them.
Row passedRow(const In& in)
{
    Row row;
    for (const char* n : kParams) {
        const QString name = QString::fromLatin1(n);
        if (name.startsWith(QLatin1String("AOLD_")) || name.startsWith(QLatin1String("AU_"))
            || name == QLatin1String("AEDITSTATUS"))
            continue;
        row.insert(name.mid(1), in.value(name));
    }
    for (const char* n : {"ACOME_SEQ", "ALOCKER_SEQ", "AJIBUL_LOCKER_SEQ"})
        row.insert(QString::fromLatin1(n).mid(1), numberText(in, n));
    return row;
}

VisitKey keyOf(const Row& row)
{
    return {row.value(QStringLiteral("SALE_DATE")), row.value(QStringLiteral("LOCKER_NO")),
            row.value(QStringLiteral("LOCKER_SEQ")).toLongLong()};
}

// Refusals every written visitor must pass.
void checkVisitor(const Row& row)
{
    for (const char* col : {"SALE_DATE", "COME_COURSE", "COME_TIME"})
        if (row.value(QString::fromLatin1(col)).isEmpty())
            refuse(QStringLiteral("내장일자, 코스, 티업시간 정보가 없습니다"));
    if (row.value(QStringLiteral("COME_NAME")).isEmpty())
        refuse(QStringLiteral("내장객명을(를) 먼저 입력하십시오."));
    if (row.value(QStringLiteral("CHARGE_GUBUN")).isEmpty())
        refuse(QStringLiteral("골프요금 정보가 없습니다"));
}

// A locker's state ("-" without one; empty for no locker) and its open visits of the day.
struct LockerState {
    QString state;
    QList<qint64> openSeqs;
};

LockerState readLockerState(QSqlDatabase& db, const Row& row)
{
    LockerState s;
    const QString locker = row.value(QStringLiteral("LOCKER_NO"));
    if (locker.isEmpty())
        return s;
    // The locker's state with its open visits of the day, in one statement.
    Rows q = exec(db,
                  QStringLiteral("SELECT COALESCE(L.LOCKER_STAT, '-'), V.LOCKER_SEQ FROM HA200MS L"
                                 " LEFT JOIN HA010MS V ON V.SALE_DATE = :D AND V.LOCKER_NO = L.LOCKER_NO"
                                 "  AND V.PAY_YN = 'N'"
                                 " WHERE L.LOCKER_NO = :L"),
                  {{QStringLiteral("D"), row.value(QStringLiteral("SALE_DATE"))}, {QStringLiteral("L"), locker}});
    while (q.next()) {
        s.state = q.value(0).toString();
        if (!q.isNull(1))
            s.openSeqs << q.value(1).toLongLong();
    }
    return s;
}

// The locker pair a visit is written under: a real locker, a sequence of one
// digit, no other open visit on it, and held for this check-in ("M" or "I").
void checkLockerPair(const Row& row, const LockerState& s, const std::optional<VisitKey>& moving)
{
    const QString locker = row.value(QStringLiteral("LOCKER_NO"));
    const QString seqText = row.value(QStringLiteral("LOCKER_SEQ"));
    if (s.state.isEmpty())
        refuse(QStringLiteral("락카번호을(를) 정확히 입력하십시오."));
    const qint64 seq = seqText.toLongLong();
    if (seqText.isEmpty() || seq < 1 || seq > 9)
        refuse(QStringLiteral("락카순번이 올바르지 않습니다. 락카를 다시 선택하십시오."));
    // A repeated insert of the same pair is left to the key, so it reads as one.
    for (qint64 openSeq : s.openSeqs) {
        const VisitKey other{row.value(QStringLiteral("SALE_DATE")), locker, openSeq};
        if (moving ? other == *moving : other.seq == seq)
            continue;
        refuse(QStringLiteral("입력하신 락카번호는 현재 사용중입니다"));
    }
    if (s.state != QLatin1String("I") && s.state != QLatin1String("M"))
        refuse(QStringLiteral("락카번호 %1 의 등록중(락) 표시가 없습니다. 락카를 다시 선택하십시오.").arg(locker));
}

// The paying visit: itself unless another is named. A visit that moves and
// still names the pair it leaves is carried along with the other references.
void resolvePayLocker(Row& row)
{
    const QString locker = row.value(QStringLiteral("LOCKER_NO"));
    const QString seq = row.value(QStringLiteral("LOCKER_SEQ"));
    QString& payNo = row[QStringLiteral("JIBUL_LOCKER_NO")];
    QString& paySeq = row[QStringLiteral("JIBUL_LOCKER_SEQ")];
    if (payNo.isEmpty()) {
        payNo = locker;
        paySeq = seq;
    } else if (paySeq.isEmpty() && payNo == locker) {
        paySeq = seq;
    }
}

// A named payer already stored must still be open (one stored later in the same save is fine).
void checkPayLocker(QSqlDatabase& db, const Row& row)
{
    const QString payNo = row.value(QStringLiteral("JIBUL_LOCKER_NO"));
    const QString paySeq = row.value(QStringLiteral("JIBUL_LOCKER_SEQ"));
    if (paySeq.isEmpty() || (payNo == row.value(QStringLiteral("LOCKER_NO")) && paySeq == row.value(QStringLiteral("LOCKER_SEQ"))))
        return;
    const QString paid = scalarText(db,
                                    QStringLiteral("SELECT PAY_YN FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = :L"
                                                   " AND LOCKER_SEQ = :S"),
                                    {{QStringLiteral("D"), row.value(QStringLiteral("SALE_DATE"))},
                                     {QStringLiteral("L"), payNo},
                                     {QStringLiteral("S"), paySeq}});
    if (paid == QLatin1String("Y"))
        refuse(QStringLiteral("입력하신 지불락카번호는 정산이 완료되었거나 존재하지 않는 락카번호입니다"));
}

pricing::PriceResult priceOf(QSqlDatabase& db, const Row& row)
{
    pricing::PriceRequest req;
    req.saleDate = row.value(QStringLiteral("SALE_DATE"));
    req.memberNo = row.value(QStringLiteral("MEMBER_NO"));
    req.chargeGubun = row.value(QStringLiteral("CHARGE_GUBUN"));
    req.rateGubun = row.value(QStringLiteral("RATE_GUBUN"));
    req.roundGubun = row.value(QStringLiteral("ROUND_GUBUN"));
    req.comeCourse = row.value(QStringLiteral("COME_COURSE"));
    req.comeTime = row.value(QStringLiteral("COME_TIME"));
    req.guestType = row.value(QStringLiteral("GUEST_TYPE"));
    req.businessGubun = row.value(QStringLiteral("BUSINESS_GUBUN"));
    req.detailGubun = row.value(QStringLiteral("DETAIL_GUBUN"));
    pricing::PriceResult r = pricing::priceVisitor(db, req);
    if (!r.ok())
        refuse(r.msg);
    return r;
}

// The kinds the pricing settled, into the visit.
void takeKinds(Row& row, const pricing::PriceResult& r)
{
    row.insert(QStringLiteral("RATE_GUBUN"), r.rateGubun);
    row.insert(QStringLiteral("GUEST_TYPE"), r.guestType);
    row.insert(QStringLiteral("BUSINESS_GUBUN"), r.businessGubun);
    row.insert(QStringLiteral("DETAIL_GUBUN"), r.detailGubun);
    row.insert(QStringLiteral("ROUND_GUBUN"), r.roundGubun);
}

// The columns of HA010MS a writer here sets (REMARKS and the audit aside).
const char* const kVisitColumns[] = {
    "SALE_DATE",       "LOCKER_NO",        "LOCKER_SEQ",   "COME_COURSE",    "COME_TIME",    "COME_SEQ",
    "COME_NAME",       "MEMBER_NO",        "EVENT_NO",     "RSV_NO",         "VIP_YN",       "RSV_GUBUN",
    "JIBUL_LOCKER_NO", "JIBUL_LOCKER_SEQ", "CHARGE_GUBUN", "RATE_GUBUN",     "GUEST_TYPE",   "BUSINESS_GUBUN",
    "DETAIL_GUBUN",    "ROUND_GUBUN",      "DOME_GUBUN",   "SEX_GUBUN",      "CHECKIN_TIME", "CHECKOUT_TIME",
    "PREPAY_TIME",     "PAY_YN",           "REMARKS"};

bool isNumberColumn(const QString& col)
{
    return col == QLatin1String("LOCKER_SEQ") || col == QLatin1String("COME_SEQ")
        || col == QLatin1String("JIBUL_LOCKER_SEQ");
}

QVariantMap bound(const Row& row)
{
    QVariantMap p;
    for (const char* c : kVisitColumns) {
        const QString col = QString::fromLatin1(c);
        const QString v = row.value(col);
        if (isNumberColumn(col) && !v.isEmpty())
            p.insert(col, v.toLongLong());
        else
            p.insert(col, v);
    }
    return p;
}

void insertVisitRow(QSqlDatabase& db, const Row& row, const QString& insertEmp, const QString& insertIp,
                    const QString& insertDate, const QString& emp, const QString& ip)
{
    QStringList cols, marks;
    for (const char* c : kVisitColumns) {
        cols << QString::fromLatin1(c);
        marks << QLatin1Char(':') + QString::fromLatin1(c);
    }
    QVariantMap p = bound(row);
    p.insert(QStringLiteral("I_EMP"), insertEmp);
    p.insert(QStringLiteral("I_IP"), insertIp);
    p.insert(QStringLiteral("I_DATE"), insertDate);
    p.insert(QStringLiteral("EMP"), emp);
    p.insert(QStringLiteral("IP"), ip);
    // Column names come from the fixed list above; the values are bound.
    exec(db,
         QStringLiteral("INSERT INTO HA010MS (%1, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                        " VALUES (%2, :I_EMP, :I_IP, COALESCE(CAST(:I_DATE AS TEXT), FN_NOW()), :EMP, :IP, FN_NOW())")
             .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         p);
}

void updateVisitRow(QSqlDatabase& db, const VisitKey& key, const Row& row, const QString& emp, const QString& ip)
{
    QStringList sets;
    for (const char* c : kVisitColumns) {
        const QString col = QString::fromLatin1(c);
        if (col == QLatin1String("SALE_DATE") || col == QLatin1String("LOCKER_NO") || col == QLatin1String("LOCKER_SEQ"))
            continue;
        sets << col + QStringLiteral(" = :") + col;
    }
    QVariantMap p = bound(row);
    for (const char* c : {"SALE_DATE", "LOCKER_NO", "LOCKER_SEQ"})
        p.remove(QString::fromLatin1(c));   // the key is not changed here
    p.insert(QStringLiteral("EMP"), emp);
    p.insert(QStringLiteral("IP"), ip);
    p.insert(QStringLiteral("K_DATE"), key.date);
    p.insert(QStringLiteral("K_LOCKER"), key.locker);
    p.insert(QStringLiteral("K_SEQ"), key.seq);
    exec(db,
         QStringLiteral("UPDATE HA010MS SET %1, U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()"
                        " WHERE SALE_DATE = :K_DATE AND LOCKER_NO = :K_LOCKER AND LOCKER_SEQ = :K_SEQ")
             .arg(sets.join(QStringLiteral(", "))),
         p);
}

// The green-fee line as the tariff prices it now: rewritten when deferred,
// added when missing, left alone when prepaid.
void writeGreenFee(QSqlDatabase& db, const VisitKey& key, const Row& visit, const pricing::PriceResult& price,
                   const QString& emp, const QString& ip)
{
    const std::optional<Row> line =
        readRow(db,
                QStringLiteral("SELECT LINE_SEQ, PREPAY_GUBUN FROM HA020MS WHERE SALE_DATE = :SALE_DATE"
                               " AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ AND MENU_GUBUN = '21'"
                               " AND MENU_CODE = :MENU ORDER BY LINE_SEQ LIMIT 1"),
                [&] {
                    QVariantMap p = key.params();
                    p.insert(QStringLiteral("MENU"), kGreenFeeMenu);
                    return p;
                }());
    const Line fee{QStringLiteral("21"), kGreenFeeMenu, price.greenFee, price.levies};
    if (!line) {
        insertLine(db, key, visit, fee, emp, ip);
        return;
    }
    if (line->value(QStringLiteral("PREPAY_GUBUN")) == QLatin1String("P"))
        return;
    QVariantMap p = key.params();
    p.insert(QStringLiteral("LINE_SEQ"), line->value(QStringLiteral("LINE_SEQ")).toLongLong());
    addAmountParams(p, fee);
    p.insert(QStringLiteral("EMP"), emp);
    p.insert(QStringLiteral("IP"), ip);
    exec(db,
         QStringLiteral("UPDATE HA020MS SET UNIT_AMT = :AMT, SALE_QTY = 1, SALE_AMT = :AMT, NET_AMT = :NET,"
                        " VAT_AMT = :VAT, EXCISE_AMT = :EXCISE, EDU_AMT = :EDU, VILLAGE_AMT = :VILLAGE,"
                        " SPORTS_AMT = :SPORTS, TOUR_AMT = :TOUR, ASSOC_AMT = :ASSOC,"
                        " U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()"
                        " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ"
                        " AND LINE_SEQ = :LINE_SEQ"),
         p);
}

// Every line of the visit repeats its slot, kinds and accounts.
void refreshLines(QSqlDatabase& db, const VisitKey& key, const Row& visit, const QString& emp, const QString& ip)
{
    QVariantMap p = key.params();
    auto v = [&visit](const char* column) { return visit.value(QString::fromLatin1(column)); };
    p.insert(QStringLiteral("COURSE"), v("COME_COURSE"));
    p.insert(QStringLiteral("TIME"), v("COME_TIME"));
    p.insert(QStringLiteral("ITEM1"), v("CHARGE_GUBUN"));
    p.insert(QStringLiteral("ITEM2"), v("RATE_GUBUN"));
    p.insert(QStringLiteral("ITEM3"), v("BUSINESS_GUBUN"));
    p.insert(QStringLiteral("ITEM4"), v("ROUND_GUBUN"));
    p.insert(QStringLiteral("ITEM5"), v("DETAIL_GUBUN"));
    p.insert(QStringLiteral("MEMBER"), v("MEMBER_NO"));
    p.insert(QStringLiteral("ACCEPT"), acceptMemberOf(visit));
    p.insert(QStringLiteral("EMP"), emp);
    p.insert(QStringLiteral("IP"), ip);
    exec(db,
         QStringLiteral("UPDATE HA020MS SET COME_COURSE = :COURSE, COME_TIME = :TIME, MENU_ITEM1 = :ITEM1,"
                        " MENU_ITEM2 = :ITEM2, MENU_ITEM3 = :ITEM3, MENU_ITEM4 = :ITEM4, MENU_ITEM5 = :ITEM5,"
                        " MEMBER_NO = :MEMBER, ACCEPT_MEMBER_NO = :ACCEPT, U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()"
                        " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ"),
         p);
}

// Everything that names the old pair follows the visit to the new one. The
// new row comes first and the old one goes last, so the lines always have
// their visit (HA020MS refers to HA010MS).
void moveVisit(QSqlDatabase& db, const VisitKey& from, const Row& stored, const Row& row, const QString& emp,
               const QString& ip)
{
    const VisitKey to = keyOf(row);
    insertVisitRow(db, row, stored.value(QStringLiteral("I_EMP_NO")), stored.value(QStringLiteral("I_IP")),
                   stored.value(QStringLiteral("I_DATE")), emp, ip);
    const QVariantMap p{{QStringLiteral("D"), from.date},     {QStringLiteral("OLD_L"), from.locker},
                        {QStringLiteral("OLD_S"), from.seq},  {QStringLiteral("NEW_L"), to.locker},
                        {QStringLiteral("NEW_S"), to.seq},    {QStringLiteral("EMP"), emp},
                        {QStringLiteral("IP"), ip}};
    exec(db,
         QStringLiteral("UPDATE HA020MS SET LOCKER_NO = :NEW_L, LOCKER_SEQ = :NEW_S, U_EMP_NO = :EMP, U_IP = :IP,"
                        " U_DATE = FN_NOW() WHERE SALE_DATE = :D AND LOCKER_NO = :OLD_L AND LOCKER_SEQ = :OLD_S"),
         p);
    exec(db,
         QStringLiteral("UPDATE HA010MS SET JIBUL_LOCKER_NO = :NEW_L, JIBUL_LOCKER_SEQ = :NEW_S, U_EMP_NO = :EMP,"
                        " U_IP = :IP, U_DATE = FN_NOW() WHERE SALE_DATE = :D AND JIBUL_LOCKER_NO = :OLD_L"
                        " AND JIBUL_LOCKER_SEQ = :OLD_S"),
         p);
    exec(db,
         QStringLiteral("UPDATE HA030MS SET DECI_LOCKER_NO = :NEW_L, DECI_LOCKER_SEQ = :NEW_S, U_EMP_NO = :EMP,"
                        " U_IP = :IP, U_DATE = FN_NOW() WHERE SALE_DATE = :D AND DECI_LOCKER_NO = :OLD_L"
                        " AND DECI_LOCKER_SEQ = :OLD_S"),
         p);
    exec(db, QStringLiteral("DELETE FROM HA010MS WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO"
                            " AND LOCKER_SEQ = :LOCKER_SEQ"),
         from.params());
}

VisitKey storedKeyOf(const In& in, const Row& passed)
{
    const QString oldLocker = arg(in, "AOLD_LOCKER_NO");
    if (!oldLocker.isEmpty())
        return {passed.value(QStringLiteral("SALE_DATE")), oldLocker,
                numberParam(in, QStringLiteral("AOLD_LOCKER_SEQ")).value_or(0)};
    return keyOf(passed);
}

void insertVisitor(QSqlDatabase& db, const In& in, Row row)
{
    const QString emp = arg(in, "AU_EMP_NO");
    const QString ip = arg(in, "AU_IP");
    // What a new visitor's checks read, with the clock for a check-in without
    // its time and the slot's remark (it lives on its visits): one statement.
    // The refusals keep their order.
    Rows now = exec(db,
                    QStringLiteral("SELECT (SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :D), FN_NOW(),"
                                   " (SELECT MAX(REMARKS) FROM HA010MS WHERE SALE_DATE = :D"
                                   "  AND COME_COURSE = :C AND COME_TIME = :T), L.STAT, V.LOCKER_SEQ"
                                   " FROM DUAL LEFT JOIN (SELECT COALESCE(LOCKER_STAT, '-') AS STAT, LOCKER_NO"
                                   "  FROM HA200MS WHERE LOCKER_NO = :L) L ON 1 = 1"
                                   " LEFT JOIN HA010MS V ON V.SALE_DATE = :D AND V.LOCKER_NO = L.LOCKER_NO"
                                   "  AND V.PAY_YN = 'N'"),
                    {{QStringLiteral("D"), row.value(QStringLiteral("SALE_DATE"))},
                     {QStringLiteral("C"), row.value(QStringLiteral("COME_COURSE"))},
                     {QStringLiteral("T"), row.value(QStringLiteral("COME_TIME"))},
                     {QStringLiteral("L"), row.value(QStringLiteral("LOCKER_NO"))}});
    if (!now.next())
        throw std::runtime_error("no answer of the visit's checks");
    const bool closed = now.value(0).toString() == QLatin1String("Y");
    const QString clock = now.value(1).toString().mid(8, 4);
    const QString remarks = now.text(2);
    LockerState locker;
    do {
        if (!now.isNull(3))
            locker.state = now.value(3).toString();
        if (!now.isNull(4))
            locker.openSeqs << now.value(4).toLongLong();
    } while (now.next());
    now.finish();
    if (closed)
        refuse(QString::fromUtf8(kDayClosed));
    checkVisitor(row);
    checkLockerPair(row, locker, std::nullopt);
    resolvePayLocker(row);
    checkPayLocker(db, row);

    const pricing::PriceResult price = priceOf(db, row);
    takeKinds(row, price);
    row.insert(QStringLiteral("PAY_YN"), QStringLiteral("N"));
    row.insert(QStringLiteral("PREPAY_TIME"), QString());
    row.insert(QStringLiteral("CHECKOUT_TIME"), QString());   // set when the visit is paid
    if (row.value(QStringLiteral("CHECKIN_TIME")).isEmpty())
        row.insert(QStringLiteral("CHECKIN_TIME"), clock);
    if (row.value(QStringLiteral("VIP_YN")).isEmpty())
        row.insert(QStringLiteral("VIP_YN"), QStringLiteral("N"));
    row.insert(QStringLiteral("REMARKS"), remarks);

    insertVisitRow(db, row, emp, ip, QString(), emp, ip);
    const VisitKey key = keyOf(row);
    insertLine(db, key, row, {QStringLiteral("21"), kGreenFeeMenu, price.greenFee, price.levies}, emp, ip);
}

void changeVisitor(QSqlDatabase& db, const In& in, Row row)
{
    const QString emp = arg(in, "AU_EMP_NO");
    const QString ip = arg(in, "AU_IP");
    const VisitKey from = storedKeyOf(in, row);
    const std::optional<Row> found = readVisit(db, from);
    if (!found)
        refuse(QStringLiteral("저장된 내장정보가 없습니다. 다시 조회하십시오."));
    const Row& stored = *found;
    checkVisitor(row);

    const VisitKey to = keyOf(row);
    const bool moved = !(to == from);
    const bool paid = stored.value(QStringLiteral("PAY_YN")) == QLatin1String("Y");
    const bool prepaid = !stored.value(QStringLiteral("PREPAY_TIME")).isEmpty();
    // An empty kind keeps the stored one; the pricing fills what neither has.
    for (const char* c : kDerivedKinds) {
        const QString col = QString::fromLatin1(c);
        if (row.value(col).isEmpty())
            row.insert(col, stored.value(col));
    }
    resolvePayLocker(row);

    auto differs = [&](const char* c) {
        const QString col = QString::fromLatin1(c);
        return row.value(col) != stored.value(col);
    };
    if (paid || prepaid) {
        bool changed = moved || differs("COME_COURSE") || differs("COME_TIME") || differs("CHARGE_GUBUN");
        for (const char* c : kDerivedKinds)
            changed = changed || differs(c);
        if (paid)
            for (const char* c : kPaidFrozen)
                changed = changed || differs(c);
        if (changed)
            refuse(QStringLiteral("정산(선불)된 내장객입니다. 정산취소후 처리하십시요"));
    }
    if (moved && isBeingSettled(db, from))
        refuse(QStringLiteral("정산중인 락카입니다. 정산취소후 처리하십시요"));
    if (moved)
        checkLockerPair(row, readLockerState(db, row), from);
    // A pay locker that was already there is not asked again (its payer may have paid since).
    const bool payLockerChanged = row.value(QStringLiteral("JIBUL_LOCKER_NO")) != stored.value(QStringLiteral("JIBUL_LOCKER_NO"))
        || row.value(QStringLiteral("JIBUL_LOCKER_SEQ")) != stored.value(QStringLiteral("JIBUL_LOCKER_SEQ"));
    if (moved || payLockerChanged)
        checkPayLocker(db, row);

    // What the settlement owns stays as stored: the screen's copy may be stale.
    for (const char* c : {"PAY_YN", "CHECKIN_TIME", "CHECKOUT_TIME", "PREPAY_TIME", "REMARKS"})
        row.insert(QString::fromLatin1(c), stored.value(QString::fromLatin1(c)));
    if (paid) {
        // a settled visit keeps its reservation data and its amounts; only its place in the team moves
        for (const char* c : {"RSV_NO", "VIP_YN", "RSV_GUBUN"})
            row.insert(QString::fromLatin1(c), stored.value(QString::fromLatin1(c)));
        updateVisitRow(db, from, row, emp, ip);
        return;
    }
    if (row.value(QStringLiteral("VIP_YN")).isEmpty())
        row.insert(QStringLiteral("VIP_YN"), QStringLiteral("N"));

    const pricing::PriceResult price = priceOf(db, row);
    takeKinds(row, price);
    if (moved)
        moveVisit(db, from, stored, row, emp, ip);
    else
        updateVisitRow(db, from, row, emp, ip);
    writeGreenFee(db, to, row, price, emp, ip);
    refreshLines(db, to, row, emp, ip);
}

void deleteVisitor(QSqlDatabase& db, const In& in, const Row& passed)
{
    const VisitKey key = storedKeyOf(in, passed);
    const std::optional<Row> stored = readVisit(db, key);
    if (!stored)
        return;   // already gone: a repeated delete changes nothing
    if (stored->value(QStringLiteral("PAY_YN")) == QLatin1String("Y") || !stored->value(QStringLiteral("PREPAY_TIME")).isEmpty()
        || isBeingSettled(db, key))
        refuse(QStringLiteral("정산(선불)된 내장객은 삭제할 수 없습니다"));
    QVariantMap p = key.params();
    p.insert(QStringLiteral("EMP"), arg(in, "AU_EMP_NO"));
    p.insert(QStringLiteral("IP"), arg(in, "AU_IP"));
    // the outlet lines lose their visit so that they can be charged again
    exec(db,
         QStringLiteral("UPDATE HA030MS SET DECI_LOCKER_NO = NULL, DECI_LOCKER_SEQ = NULL, U_EMP_NO = :EMP, U_IP = :IP,"
                        " U_DATE = FN_NOW() WHERE SALE_DATE = :SALE_DATE AND DECI_LOCKER_NO = :LOCKER_NO"
                        " AND DECI_LOCKER_SEQ = :LOCKER_SEQ"),
         p);
    // the open visits it paid for pay for themselves again
    exec(db,
         QStringLiteral("UPDATE HA010MS SET JIBUL_LOCKER_NO = LOCKER_NO, JIBUL_LOCKER_SEQ = LOCKER_SEQ, U_EMP_NO = :EMP,"
                        " U_IP = :IP, U_DATE = FN_NOW() WHERE SALE_DATE = :SALE_DATE AND JIBUL_LOCKER_NO = :LOCKER_NO"
                        " AND JIBUL_LOCKER_SEQ = :LOCKER_SEQ AND PAY_YN = 'N'"
                        " AND NOT (LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ)"),
         p);
    exec(db, QStringLiteral("DELETE FROM HA020MS WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO"
                            " AND LOCKER_SEQ = :LOCKER_SEQ"),
         key.params());
    exec(db, QStringLiteral("DELETE FROM HA010MS WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO"
                            " AND LOCKER_SEQ = :LOCKER_SEQ"),
         key.params());
}

void saveVisitor(QSqlDatabase& db, const In& in, QHash<QString, QString>&)
{
    const QString status = arg(in, "AEDITSTATUS");
    if (status != QLatin1String("1") && status != QLatin1String("2") && status != QLatin1String("3"))
        refuse(QStringLiteral("처리구분이 올바르지 않습니다: ") + status);
    // a new visitor reads it with his checks
    if (status != QLatin1String("2") && isDayClosed(db, arg(in, "ASALE_DATE")))
        refuse(QString::fromUtf8(kDayClosed));
    const Row passed = passedRow(in);
    if (status == QLatin1String("2"))
        insertVisitor(db, in, passed);
    else if (status == QLatin1String("1"))
        changeVisitor(db, in, passed);
    else
        deleteVisitor(db, in, passed);
}

}  // namespace

ProcedureDef procHAI010_01()
{
    QList<ProcParam> params;
    for (const char* n : kParams)
        params.append({QString::fromLatin1(n), ParamDir::In});
    return {QStringLiteral("PR_HAI010_01"), params, saveVisitor};
}

}  // namespace resort_db::procs
