/*
 * Builds the golf desk's SQL questions and turns their rows into plain values and structs. Most go
 * through ask(), which opens the shared query, lets a small lambda read the answer and puts the
 * question's chosen failure value in place of a read error; countOf and nextNumber wrap it for the
 * two commonest answers. LoadCardApprovals and IsDayClosed handle the query themselves because
 * they need another way of failing. As the query object is shared, one question has to be read to
 * its end before the next is asked. The WHERE texts and the visit SELECT are kept in one place so
 * that related questions agree on the rows they mean.
 */
#include "GolfQueries.h"

#include "DataModule.h"
#include "Errors.h"
#include "GolfRuntime.h"
#include "Messages.h"

#include <utility>
#include "SqlNames.h"

namespace {

using Params = LookupParams;

// A whole number as the database writes it ("-12", "3"); DbError otherwise.
// An empty text (NULL) is 0 only where the caller says so.
qint64 wholeNumber(const QString& text, const QString& name, bool emptyIsZero = false)
{
    // Without the flag an empty text goes on to the conversion and is refused there, so a NULL
    // where a number is required counts as a read failure.
    if (text.isEmpty() && emptyIsZero)
        return 0;
    bool ok = false;
    // Base 10 is fixed, so "010" is 10. "3.5", "1,200" and a value beyond 64 bits leave ok false
    // and end in the DbError below, which ask() treats like any other failed read.
    const qint64 n = text.toLongLong(&ok, 10);
    if (!ok)
        throw DbError(name + QStringLiteral(" 값이 숫자가 아닙니다: ") + text);
    return n;
}

// Opens the question and reads its answer; an open failure passes on, a
// read failure gives `failure`. The query is closed in every case.
template <typename T, typename Read>
T ask(const QString& sql, const Params& params, const T& failure, Read read)
{
    // The query is held by reference, not owned. The result has to be a value of its own, because
    // nothing of the row may be used once the query is closed.
    SqlQuery& q = lookupQuery(sql, params);
    // Set up before open(), so that a failing open also closes the query while the exception
    // passes through.
    QueryCloser closer(q);
    q.open();
    try {
        // The result is built before closer runs, so the lambda still reads from an open query.
        return read(q);
    } catch (const DbError&) {
        // Only DbError becomes the failure value; an exception of another type leaves the
        // function.
        return failure;
    }
}

// COUNT(*) AS CNT of the question; `failure` when unreadable.
qint64 countOf(const QString& sql, const Params& params, qint64 failure)
{
    // COUNT without GROUP BY gives one row even when nothing matches, so "none" arrives as "0" and
    // no eof() check is needed.
    return ask<qint64>(sql, params, failure, [](SqlQuery& q) {
        return wholeNumber(lookupField(q, QStringLiteral("CNT")), QStringLiteral("CNT"));
    });
}

// "Highest + 1" of NEXT_NO, as text; empty when unreadable.
QString nextNumber(const QString& sql, const Params& params)
{
    // The text is converted to a number and back, so an answer that is no number ends as an empty
    // text and is not handed on as a key. Callers have to check for empty before they save.
    return ask<QString>(sql, params, QString(), [](SqlQuery& q) {
        return QString::number(wholeNumber(lookupField(q, QStringLiteral("NEXT_NO")), QStringLiteral("NEXT_NO")));
    });
}

// The parts are joined without a separator: locker "12", sequence "3" and kind "P" give "123P".
// The text has to equal the stored BILL_NO, so a sequence padded differently ("03") would find no
// approvals.
QString billNo(const QString& lockerNo, const QString& lockerSeq, const QString& billKind)
{
    return lockerNo + lockerSeq + billKind;
}

// Picks one visit by its key. It starts with a space so that it can follow a table name directly,
// and its columns carry no alias, so it suits queries on a single table.
const QString kVisitWhere = QStringLiteral(
    " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ");

// An approval with AGREE_NO 777 drops out once its bill has a negative row with the same CARD_NO
// and ORG_AGREE_NO 777. The two amounts are not compared, so the size of the cancellation plays no
// part. A NULL amount counts as 0 and stays an approval; a NULL card or approval number equals
// nothing and so pairs with nothing.
const QString kLiveApprovalWhere = QStringLiteral(
    " WHERE A.SALE_DATE = :SALE_DATE"
    "   AND A.UPJANG_CODE = :UPJANG_CODE"
    "   AND A.POS_NO = :POS_NO"
    "   AND A.BILL_NO = :BILL_NO"
    "   AND A.NORMAL_AGREE_YN = 'Y'"
    "   AND COALESCE(A.SALE_AMT, 0) >= 0"
    "   AND NOT EXISTS (SELECT 1 FROM IA030MS C"
    "                    WHERE C.SALE_DATE = A.SALE_DATE"
    "                      AND C.UPJANG_CODE = A.UPJANG_CODE"
    "                      AND C.POS_NO = A.POS_NO"
    "                      AND C.BILL_NO = A.BILL_NO"
    "                      AND C.NORMAL_AGREE_YN = 'Y'"
    "                      AND C.SALE_AMT < 0"
    "                      AND C.CARD_NO = A.CARD_NO"
    "                      AND C.ORG_AGREE_NO = A.AGREE_NO)");

// Distinct (course, tee time) pairs of the date's visits, optionally of one paid flag.
QString teamCountSql(const QString& payCondition)
{
    // The inner SELECT folds visits with the same course and time into one row, and the outer one
    // counts the rows: four visits at 0730 and two at 0737 on one course give 2. Visits lacking
    // both values fold into one team as well. payCondition becomes part of the SQL inside the
    // subquery, so it has to be fixed text that begins with " AND".
    return QStringLiteral("SELECT COUNT(*) AS CNT FROM (SELECT DISTINCT COME_COURSE, COME_TIME FROM HA010MS"
                          " WHERE SALE_DATE = :SALE_DATE")
           + payCondition + QStringLiteral(") T");
}

}  // namespace

QString LiveApprovalWhere()
{
    // The same text serves GetCardApprovalCount and LoadCardApprovals, so a query built on it
    // elsewhere sees the same approvals. It already contains the WHERE; further conditions follow
    // with AND.
    return kLiveApprovalWhere;
}

QueryReadFault SetQueryReadFault(QueryReadFault fault)
{
    // A test should put the returned hook back when it is done, since the new one stays in force
    // for later reads.
    return setLookupReadFault(std::move(fault));
}

// --- Visits and lockers ---------------------------------------------------

bool HasTeeTimeSheet(const QString& date)
{
    // The failure count is chosen together with the comparison: 0 fails "> 0" and gives false.
    // Changing one without the other would turn the failure answer round.
    return countOf(QStringLiteral("SELECT COUNT(*) AS CNT FROM CX032MS WHERE USE_DATE = :USE_DATE"),
                   {{"USE_DATE", date}}, 0)
           > 0;
}

void GetEventInfo(const QString& eventNo, TEventInfo& info)
{
    // The LEFT JOINs keep the event when its remarks, group or staff have no row; with inner joins
    // such an event would look unknown. AD010MS is joined twice because the contract and the
    // facing staff can be different people.
    info = ask<TEventInfo>(
        QStringLiteral("SELECT E.EVENT_NAME, E.DATE_FROM, E.DATE_TO, E.MEMBER_NO, B.MEMBER_NAME,"
                       "       E.EMP_CONTRACT_NO, C.SALES_EMP_NAME AS EMP_CONTRACT_NAME,"
                       "       E.EMP_FACING_NO, F.SALES_EMP_NAME AS EMP_FACING_NAME,"
                       "       E.CANCEL_DATE, E.CONFIRM_DATE, H.GOLF_REMARKS"
                       "  FROM FA010MS E"
                       "  LEFT JOIN FA010HH H ON H.EVENT_NO = E.EVENT_NO"
                       "  LEFT JOIN BA040MS B ON B.MEMBER_NO = E.MEMBER_NO"
                       "  LEFT JOIN AD010MS C ON C.SALES_EMP_NO = E.EMP_CONTRACT_NO"
                       "  LEFT JOIN AD010MS F ON F.SALES_EMP_NO = E.EMP_FACING_NO"
                       " WHERE E.EVENT_NO = :EVENT_NO"),
        {{"EVENT_NO", eventNo}}, TEventInfo{}, [](SqlQuery& q) {
            // Filled as a local value, so a read that fails halfway gives the empty TEventInfo
            // passed to ask() and not a half-filled one.
            TEventInfo e;
            if (q.eof())
                return e;
            e.EventName = lookupField(q, QStringLiteral("EVENT_NAME"));
            e.DateFrom = lookupField(q, QStringLiteral("DATE_FROM"));
            e.DateTo = lookupField(q, QStringLiteral("DATE_TO"));
            e.MemberNo = lookupField(q, QStringLiteral("MEMBER_NO"));
            e.MemberName = lookupField(q, QStringLiteral("MEMBER_NAME"));
            e.EmpContractNo = lookupField(q, QStringLiteral("EMP_CONTRACT_NO"));
            e.EmpContractName = lookupField(q, QStringLiteral("EMP_CONTRACT_NAME"));
            e.EmpFacingNo = lookupField(q, QStringLiteral("EMP_FACING_NO"));
            e.EmpFacingName = lookupField(q, QStringLiteral("EMP_FACING_NAME"));
            e.CancelDate = lookupField(q, QStringLiteral("CANCEL_DATE"));
            e.ConfirmDate = lookupField(q, QStringLiteral("CONFIRM_DATE"));
            e.GolfRemarks = lookupField(q, QStringLiteral("GOLF_REMARKS"));
            return e;
        });
}

// Only visits with PAY_YN 'N' hold a locker: two settled visits count 0 and leave it free, and one
// open visit counts 1 and blocks it.
bool IsLockerFree(const QString& saleDate, const QString& lockerNo)
{
    // an unreadable count stands for 1: a locker never looks free because a read failed
    return countOf(QStringLiteral("SELECT COUNT(*) AS CNT FROM HA010MS"
                                  " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND PAY_YN = 'N'"),
                   {{"SALE_DATE", saleDate}, {"LOCKER_NO", lockerNo}}, 1)
           < 1;
}

QString GetNextLockerSeq(const QString& saleDate, const QString& lockerNo)
{
    // MAX is used and not a count, because sequences can have gaps: if only visit 2 is left, the
    // answer is "3", while a count plus one would give the taken "2".
    return nextNumber(QStringLiteral("SELECT COALESCE(MAX(LOCKER_SEQ), 0) + 1 AS NEXT_NO FROM HA010MS"
                                     " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO"),
                      {{"SALE_DATE", saleDate}, {"LOCKER_NO", lockerNo}});
}

// For a locker without visits SUM is NULL, and COALESCE makes it 0. Without that, wholeNumber
// would refuse the empty text and an unused locker would come back as not free. Settled visits 1
// and 2 give CNT 0 and NEXT_NO 3, so the result is free with "3".
TLockerFreeSeq GetLockerFreeAndNextSeq(const QString& saleDate, const QString& lockerNo)
{
    // one reading of the locker's visits that day: its open ones and its highest sequence
    return ask<TLockerFreeSeq>(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN PAY_YN = 'N' THEN 1 ELSE 0 END), 0) AS CNT,"
                       " COALESCE(MAX(LOCKER_SEQ), 0) + 1 AS NEXT_NO FROM HA010MS"
                       " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO"),
        {{"SALE_DATE", saleDate}, {"LOCKER_NO", lockerNo}}, TLockerFreeSeq{}, [](SqlQuery& q) {
            TLockerFreeSeq r;
            // One open visit is enough to return the default answer, and NEXT_NO is then not read
            // at all.
            if (wholeNumber(lookupField(q, QStringLiteral("CNT")), QStringLiteral("CNT")) >= 1)
                return r;
            r.NextSeq = QString::number(wholeNumber(lookupField(q, QStringLiteral("NEXT_NO")), QStringLiteral("NEXT_NO")));
            r.Free = true;
            return r;
        });
}

QString GetOpenLockerSeq(const QString& saleDate, const QString& lockerNo)
{
    // PAY_YN is tested on the top row and kept out of the WHERE, which would otherwise find an
    // older open visit beneath a settled one. Visit 1 'N' and visit 2 'Y' give empty; 1 'Y' and 2
    // 'N' give "2".
    return ask<QString>(QStringLiteral("SELECT LOCKER_SEQ, PAY_YN FROM HA010MS"
                                       " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO"
                                       " ORDER BY LOCKER_SEQ DESC LIMIT 1"),
                        {{"SALE_DATE", saleDate}, {"LOCKER_NO", lockerNo}}, QString(), [](SqlQuery& q) {
                            if (q.eof() || lookupField(q, QStringLiteral("PAY_YN")) != QLatin1String("N"))
                                return QString();
                            return lookupField(q, QStringLiteral("LOCKER_SEQ"));
                        });
}

int GetLockerUseCount(const QString& saleDate, const QString& lockerNo)
{
    return int(countOf(QStringLiteral("SELECT COUNT(*) AS CNT FROM HA010MS"
                                      " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO"),
                       {{"SALE_DATE", saleDate}, {"LOCKER_NO", lockerNo}}, 0));
}

// These names are also the column names of LockerVisitSql and the ones ReadLockerInfo asks for. A
// column that is added or renamed has to change in all three places.
const QStringList kLockerInfoFields = {
    QStringLiteral("LOCKER_NO"),       QStringLiteral("LOCKER_SEQ"),        QStringLiteral("COME_COURSE"),
    QStringLiteral("COME_COURSE_NAME"), QStringLiteral("COME_TIME"),        QStringLiteral("DSP_COME_TIME"),
    QStringLiteral("COME_NAME"),       QStringLiteral("MEMBER_NO"),         QStringLiteral("EVENT_NO"),
    QStringLiteral("EVENT_NAME"),      QStringLiteral("CHARGE_GUBUN"),      QStringLiteral("CHARGE_GUBUN_NAME"),
    QStringLiteral("RSV_NO"),          QStringLiteral("RSV_AMT"),           QStringLiteral("JIBUL_LOCKER_NO"),
    QStringLiteral("JIBUL_LOCKER_SEQ"), QStringLiteral("PREPAY_TIME"),      QStringLiteral("PAY_YN"),
};

// Both forms return the same columns under the same names, so ReadLockerInfo can read either. The
// text ends inside the WHERE clause, with no ORDER BY, so that callers can add conditions first
// and their own order after them.
QString LockerVisitSql(VisitRows rows)
{
    // Over a day the names are joined once; for one visit a subquery reads
    // just its two names (both give the same name: golf_common's tests).
    const bool one = rows == VisitRows::One;
    // %1 and %2 take the two name expressions and %3 the joins. CN1 and CN2 exist only through %3,
    // so all three have to follow the same choice of `one`. A COME_TIME of "0730" is shown as
    // "07:30", and the LEFT JOIN keeps visits without an event.
    return QStringLiteral(
               "SELECT H.LOCKER_NO, H.LOCKER_SEQ,"
               "       H.COME_COURSE, %1 AS COME_COURSE_NAME,"
               "       H.COME_TIME,"
               "       CASE WHEN H.COME_TIME IS NULL THEN NULL"
               "            ELSE SUBSTR(H.COME_TIME, 1, 2) || ':' || SUBSTR(H.COME_TIME, 3, 2) END AS DSP_COME_TIME,"
               "       H.COME_NAME, H.MEMBER_NO, H.EVENT_NO, E.EVENT_NAME,"
               "       H.CHARGE_GUBUN, %2 AS CHARGE_GUBUN_NAME,"
               "       H.RSV_NO, " GOLF_DEPOSIT_SQL("H.RSV_NO") " AS RSV_AMT,"
               "       H.JIBUL_LOCKER_NO, H.JIBUL_LOCKER_SEQ, H.PREPAY_TIME, H.PAY_YN"
               "  FROM HA010MS H"
               "  LEFT JOIN FA010MS E ON E.EVENT_NO = H.EVENT_NO"
               "%3"
               " WHERE H.SALE_DATE = :SALE_DATE")
        .arg(one ? QStringLiteral(GOLF_CODE_NAME_SQL("'C0101'", "H.COME_COURSE")) : QStringLiteral("CN1.CODE_NAME"),
             one ? QStringLiteral(GOLF_CODE_NAME_SQL("'B0003'", "H.CHARGE_GUBUN")) : QStringLiteral("CN2.CODE_NAME"),
             one ? QString()
                 : QStringLiteral(GOLF_CODE_NAME_JOIN("CN1", "'C0101'", "H.COME_COURSE")
                                      GOLF_CODE_NAME_JOIN("CN2", "'B0003'", "H.CHARGE_GUBUN")));
}

bool ReadLockerInfo(const std::function<QString(const QString& column)>& field, TLockerInfo& info)
{
    // The row is gathered in a local value and moved to info only after the last column, which is
    // what leaves info unchanged on failure.
    try {
        TLockerInfo r;
        r.LockerNo = field(QStringLiteral("LOCKER_NO"));
        r.LockerSeq = field(QStringLiteral("LOCKER_SEQ"));
        r.ComeCourse = field(QStringLiteral("COME_COURSE"));
        r.ComeCourseName = field(QStringLiteral("COME_COURSE_NAME"));
        r.ComeTime = field(QStringLiteral("COME_TIME"));
        r.DspComeTime = field(QStringLiteral("DSP_COME_TIME"));
        r.ComeName = field(QStringLiteral("COME_NAME"));
        r.MemberNo = field(QStringLiteral("MEMBER_NO"));
        r.EventNo = field(QStringLiteral("EVENT_NO"));
        r.EventName = field(QStringLiteral("EVENT_NAME"));
        r.ChargeGubun = field(QStringLiteral("CHARGE_GUBUN"));
        r.ChargeGubunName = field(QStringLiteral("CHARGE_GUBUN_NAME"));
        r.RsvNo = field(QStringLiteral("RSV_NO"));
        // A NULL deposit is a normal case and counts as 0; any other text that is no whole number
        // rejects the whole row.
        r.RsvAmt = wholeNumber(field(QStringLiteral("RSV_AMT")), QStringLiteral("RSV_AMT"), true);
        r.JibulLockerNo = field(QStringLiteral("JIBUL_LOCKER_NO"));
        r.JibulLockerSeq = field(QStringLiteral("JIBUL_LOCKER_SEQ"));
        r.PrepayTime = field(QStringLiteral("PREPAY_TIME"));
        r.PayYn = field(QStringLiteral("PAY_YN"));
        info = std::move(r);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

void GetLockerInfo(const QString& saleDate, const QString& lockerNo, TLockerInfo& info)
{
    // LIMIT 1 leaves a single visit, so the form with the name subqueries fits here.
    info = ask<TLockerInfo>(
        LockerVisitSql(VisitRows::One)
            + QStringLiteral(" AND H.LOCKER_NO = :LOCKER_NO ORDER BY H.LOCKER_SEQ DESC LIMIT 1"),
        {{"SALE_DATE", saleDate}, {"LOCKER_NO", lockerNo}}, TLockerInfo{}, [](SqlQuery& q) {
            TLockerInfo r;
            // ReadLockerInfo catches the DbError of a failed column itself, so ask() doesn't see
            // it and the false result has to be answered here. Without a row, r goes back with its
            // defaults.
            if (!q.eof() && !ReadLockerInfo([&](const QString& c) { return lookupField(q, c); }, r))
                return TLockerInfo{};
            return r;
        });
}

bool IsPrepaid(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq)
{
    // A visit that doesn't exist is not prepaid, while one that can't be read counts as prepaid. A
    // NULL time arrives as empty text and means not prepaid.
    return ask<bool>(QStringLiteral("SELECT PREPAY_TIME FROM HA010MS") + kVisitWhere,
                     {{"SALE_DATE", saleDate}, {"LOCKER_NO", lockerNo}, {"LOCKER_SEQ", lockerSeq}}, true, [](SqlQuery& q) {
                         return !q.eof() && !lookupField(q, QStringLiteral("PREPAY_TIME")).isEmpty();
                     });
}

bool IsReservationPaid(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq)
{
    // an empty reservation number is NULL and matches no visit, not even its own
    return ask<bool>(QStringLiteral("SELECT MAX(R.PAY_YN) AS PAY_YN FROM HA010MS R"
                                    " WHERE R.RSV_NO = (SELECT V.RSV_NO FROM HA010MS V"
                                    "                    WHERE V.SALE_DATE = :SALE_DATE"
                                    "                      AND V.LOCKER_NO = :LOCKER_NO"
                                    "                      AND V.LOCKER_SEQ = :LOCKER_SEQ)"),
                     {{"SALE_DATE", saleDate}, {"LOCKER_NO", lockerNo}, {"LOCKER_SEQ", lockerSeq}}, true, [](SqlQuery& q) {
                         // 'Y' sorts after 'N', so MAX gives 'Y' as soon as one visit of the
                         // reservation is settled: N, N, Y gives Y. When nothing matches there is
                         // still one row, with a NULL that is unequal to "Y".
                         return !q.eof() && lookupField(q, QStringLiteral("PAY_YN")) == QLatin1String("Y");
                     });
}

bool IsTeeSlotPaid(const QString& saleDate, const QString& course, const QString& teeTime)
{
    // One settled visit in the slot is enough. The failure count 1 passes "> 0" and so means paid,
    // whereas in IsLockerFree the same 1 means not free.
    return countOf(QStringLiteral("SELECT COUNT(*) AS CNT FROM HA010MS"
                                  " WHERE SALE_DATE = :SALE_DATE AND COME_COURSE = :COME_COURSE"
                                  "   AND COME_TIME = :COME_TIME AND PAY_YN = 'Y'"),
                   {{"SALE_DATE", saleDate}, {"COME_COURSE", course}, {"COME_TIME", teeTime}}, 1)
           > 0;
}

// --- Card approvals of a bill ---------------------------------------------

int GetCardApprovalCount(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                         const QString& billKind)
{
    // The table has to carry the alias A, because kLiveApprovalWhere names its columns through it.
    return int(countOf(QStringLiteral("SELECT COUNT(*) AS CNT FROM IA030MS A") + kLiveApprovalWhere,
                       {{"SALE_DATE", saleDate}, {"UPJANG_CODE", kGolfUpjangCode}, {"POS_NO", kGolfPosCode},
                        {"BILL_NO", billNo(lockerNo, lockerSeq, billKind)}},
                       0));
}

// Written out without ask(), because the cards read before a failure stay in the caller's list and
// the failure has to be reported beside them, not in their place.
bool LoadCardApprovals(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                       const QString& billKind, QList<TCardInfo>& cards)
{
    // Emptied before the query is opened, so that even an exception from opening leaves no cards
    // of an earlier bill behind.
    cards.clear();
    // The signature of an approval is its IA030DT row of the same key: one at most.
    SqlQuery& q = lookupQuery(
        QStringLiteral("SELECT A.SALE_AMT, A.CARD_COMPANY_NAME, A.CARD_JOIN_NO,"
                       "       FN_ZA010MS_04(A.CARD_NO) AS CARD_NO, A.AGREE_NO, A.VALID_THRU, A.HALBU_MONTH,"
                       "       S.SIGN_IMAGE"
                       "  FROM IA030MS A"
                       "  LEFT JOIN IA030DT S ON S.SALE_DATE = A.SALE_DATE AND S.UPJANG_CODE = A.UPJANG_CODE"
                       "                     AND S.POS_NO = A.POS_NO AND S.BILL_NO = A.BILL_NO"
                       "                     AND S.SALE_YN = A.SALE_YN AND S.PAY_SEQ = A.PAY_SEQ")
            + kLiveApprovalWhere,
        {{"SALE_DATE", saleDate}, {"UPJANG_CODE", kGolfUpjangCode}, {"POS_NO", kGolfPosCode},
         {"BILL_NO", billNo(lockerNo, lockerSeq, billKind)}});
    QueryCloser closer(q);
    q.open();
    try {
        for (; !q.eof(); q.next()) {
            TCardInfo card;
            // A NULL amount is read as 0, in step with the WHERE clause, which lets such a row
            // through as an approval.
            card.SaleAmt = wholeNumber(lookupField(q, QStringLiteral("SALE_AMT")), QStringLiteral("SALE_AMT"), true);
            card.CardCompanyName = lookupField(q, QStringLiteral("CARD_COMPANY_NAME"));
            card.CardJoinNo = lookupField(q, QStringLiteral("CARD_JOIN_NO"));
            // This is the result of the database function under the alias CARD_NO. The WHERE
            // clause pairs cancellations by A.CARD_NO, the stored form, so the two must not be
            // mixed up in comparisons.
            card.CardNo = lookupField(q, QStringLiteral("CARD_NO"));
            card.AgreeNo = lookupField(q, QStringLiteral("AGREE_NO"));
            card.ValidThru = lookupField(q, QStringLiteral("VALID_THRU"));
            card.HalbuMonth = int(wholeNumber(lookupField(q, QStringLiteral("HALBU_MONTH")), QStringLiteral("HALBU_MONTH"), true));
            // Read as bytes, since a picture would not survive a conversion to text. The LEFT JOIN
            // keeps approvals that have no signature row.
            card.SignImage = lookupFieldBytes(q, QStringLiteral("SIGN_IMAGE"));
            cards.append(std::move(card));
        }
    } catch (const DbError&) {
        // The list may now be too short, so a total taken from it could be too low; callers need
        // to look at the result before they add up.
        return false;
    }
    return true;
}

// --- Prepayments and settlements ------------------------------------------

void GetPrePayInfo(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq, TPrePayInfo& info)
{
    info = ask<TPrePayInfo>(QStringLiteral("SELECT PAY_UNIT, PREPAY_ENTR, PREPAY_CART, PREPAY_RENT FROM HA060MS")
                                + kVisitWhere,
                            {{"SALE_DATE", saleDate}, {"LOCKER_NO", lockerNo}, {"LOCKER_SEQ", lockerSeq}}, TPrePayInfo{}, [](SqlQuery& q) {
                                TPrePayInfo p;
                                // A visit without a prepayment gives the same empty answer as a
                                // failed read, so the caller can't tell the two apart.
                                if (q.eof())
                                    return p;
                                p.PayUnit = lookupField(q, QStringLiteral("PAY_UNIT"));
                                p.PrepayEntr = lookupField(q, QStringLiteral("PREPAY_ENTR"));
                                p.PrepayCart = lookupField(q, QStringLiteral("PREPAY_CART"));
                                p.PrepayRent = lookupField(q, QStringLiteral("PREPAY_RENT"));
                                return p;
                            });
}

QString GetNextPrepayNo(const QString& saleDate)
{
    // Several rows may share a number: three rows with 14 still give "15", where counting rows
    // would not. Each date starts again at 1.
    return nextNumber(QStringLiteral("SELECT COALESCE(MAX(PAY_NO), 0) + 1 AS NEXT_NO FROM HA060MS"
                                     " WHERE SALE_DATE = :SALE_DATE"),
                      {{"SALE_DATE", saleDate}});
}

QString GetPostPayUnit(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq)
{
    // A single text column needs no lambda, so the data module's lookupText does the whole job.
    return lookupText(QStringLiteral("SELECT PAY_UNIT FROM HA070MS") + kVisitWhere,
                     {{"SALE_DATE", saleDate}, {"LOCKER_NO", lockerNo}, {"LOCKER_SEQ", lockerSeq}}, QStringLiteral("PAY_UNIT"));
}

QString GetNextPostPayNo(const QString& saleDate)
{
    // The number comes from HA070MS alone, so settlements and prepayments of a date are numbered
    // separately and both can have a number 3.
    return nextNumber(QStringLiteral("SELECT COALESCE(MAX(PAY_NO), 0) + 1 AS NEXT_NO FROM HA070MS"
                                     " WHERE SALE_DATE = :SALE_DATE"),
                      {{"SALE_DATE", saleDate}});
}

// --- Closing and counts of a business day ---------------------------------

bool IsDayClosed(const QString& saleDate)
{
    // ask() would let an open failure out to the caller. Here the try also covers preparing and
    // opening the query, so that a database error there ends in "closed" too.
    try {
        SqlQuery& q = lookupQuery(QStringLiteral("SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :SALE_DATE"),
                                  {{"SALE_DATE", saleDate}});
        QueryCloser closer(q);
        q.open();
        // Only an exact "Y" closes the day; "N" or an empty value leaves it open.
        return !q.eof() && lookupField(q, QStringLiteral("CLOSE_YN")) == QLatin1String("Y");
    } catch (const ConnectionLost&) {
        return true;   // the failed reconnect has shown its box
    } catch (const DbError& e) {
        // closer ended with the try block, so the shared query is already closed while the box is
        // on screen.
        MsgError(QStringLiteral("영업일자의 마감 여부를 확인하지 못했습니다. 마감된 것으로 처리합니다.\r\r에러내용:\r")
                 + e.text());
        return true;
    }
}

int GetVisitorCount(const QString& saleDate)
{
    return int(countOf(QStringLiteral("SELECT COUNT(*) AS CNT FROM HA010MS WHERE SALE_DATE = :SALE_DATE"),
                       {{"SALE_DATE", saleDate}}, 0));
}

int GetTeamCount(const QString& saleDate)
{
    // With no condition added, settled and open visits both count towards the teams.
    return int(countOf(teamCountSql(QString()), {{"SALE_DATE", saleDate}}, 0));
}

int GetPaidTeamCount(const QString& saleDate)
{
    return int(countOf(teamCountSql(QStringLiteral(" AND PAY_YN = 'Y'")), {{"SALE_DATE", saleDate}}, 0));
}

int GetUnpaidTeamCount(const QString& saleDate)
{
    // Don't derive this by subtracting the paid teams from all teams: a single team with one
    // settled and one open visit gives 1 in all three counts, while the subtraction would give 0.
    return int(countOf(teamCountSql(QStringLiteral(" AND PAY_YN = 'N'")), {{"SALE_DATE", saleDate}}, 0));
}

// --- Play -----------------------------------------------------------------

bool HasPostAssignment(const QString& postDate, const QString& course, const QString& teeTime)
{
    return countOf(QStringLiteral("SELECT COUNT(*) AS CNT FROM HA011MS"
                                  " WHERE POST_DATE = :POST_DATE AND POST_COURSE = :POST_COURSE"
                                  "   AND POST_TIME = :POST_TIME"),
                   {{"POST_DATE", postDate}, {"POST_COURSE", course}, {"POST_TIME", teeTime}}, 0)
           > 0;
}

bool HasPostCaddies(const QString& postDate, const QString& course, const QString& teeTime)
{
    // COUNT(SEQ_NO) passes over rows whose SEQ_NO is NULL. A slot with only such rows is true in
    // HasPostAssignment and false here.
    return countOf(QStringLiteral("SELECT COUNT(SEQ_NO) AS CNT FROM HA011MS"
                                  " WHERE POST_DATE = :POST_DATE AND POST_COURSE = :POST_COURSE"
                                  "   AND POST_TIME = :POST_TIME"),
                   {{"POST_DATE", postDate}, {"POST_COURSE", course}, {"POST_TIME", teeTime}}, 0)
           > 0;
}

CoursePars GetCoursePars(const QString& course)
{
    return ask<CoursePars>(QStringLiteral("SELECT HOLE, PAR FROM HF010MS WHERE COURSE_GUBUN = :COURSE_GUBUN"),
                           {{"COURSE_GUBUN", course}}, CoursePars{}, [](SqlQuery& q) {
                               // The braces set all ten elements to 0; without them the elements
                               // of holes that have no row would be undefined.
                               CoursePars pars{};
                               for (; !q.eof(); q.next()) {
                                   const QString hole = lookupField(q, QStringLiteral("HOLE"));
                                   // A NULL par counts as 0. A par that is no number throws, and
                                   // the whole answer becomes zeros, with no partly filled course
                                   // returned.
                                   const int par = int(wholeNumber(lookupField(q, QStringLiteral("PAR")),
                                                                   QStringLiteral("PAR"), true));
                                   bool isHole = false;
                                   const int n = hole.toInt(&isHole);
                                   // Hole "3" goes to element 2. The length check keeps out "01",
                                   // which toInt also reads as 1 and which would overwrite the par
                                   // of hole "1". The range check keeps n - 1 between 0 and 8, so
                                   // a hole can't reach the total in element 9.
                                   if (isHole && hole.size() == 1 && n >= 1 && n <= 9)
                                       pars[std::size_t(n - 1)] = par;
                                   // Added outside the check above, so rows with other hole names
                                   // count as well: pars 4 for "1", 5 for "2" and 3 for "10" fill
                                   // two elements and give a total of 12.
                                   pars[kTotalPar] += par;
                               }
                               return pars;
                           });
}

// Rows whose CADY_NO is NULL are not counted, so a date that has only such rows is also reported
// as empty.
bool IsCaddyScheduleEmpty(const QString& workDate)
{
    // failure 1: not below 1, so the answer is false as the callers expect
    return countOf(QStringLiteral("SELECT COUNT(CADY_NO) AS CNT FROM HE020MS WHERE WORK_DATE = :WORK_DATE"),
                   {{"WORK_DATE", workDate}}, 1)
           < 1;
}
