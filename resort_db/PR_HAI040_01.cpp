// One outlet post-pay line, as the desk corrects it. A line is charged to the
// open visit of its locker when that locker is set or changed; a line whose
// lockers stay as they were keeps the visit it was charged to, so a void or a
// new amount never reaches the locker's next guest. A line of a paid visit
// is not changed at all (its settlement took it as it was); a line the
// visit's prepayment collected keeps its visit, amount and validity until the
// prepayment is cancelled. A screen that sends the values it listed has its
// change refused when another desk changed the line since.

#include "FrontDesk.h"
#include "Procedures.h"
#include "SqlUtil.h"

#include <optional>
#include <stdexcept>

namespace resort_db::procs {
namespace {

using desk::arg;
using desk::In;

const QString kTempLocker = QStringLiteral("999");
const char kPaidVisit[] = "입금이 완료된 락카번호 입니다";
const char kPrepaidLine[] = "선불정산된 후불자료입니다. 선불정산을 취소한 후 수정하십시오.";
const char kChangedElsewhere[] = "다른 곳에서 변경된 후불자료입니다. 다시 조회하십시오.";

// The stored columns an update writes, as the screen listed them ("AOLD_" + column).
struct Listed {
    const char* column;
    bool number;
};
const Listed kListed[] = {{"SALE_YN", false},         {"SALE_AMT", true},         {"HOTEL_RSV_NO", false},
                          {"HOTEL_MANAGE_NO", false}, {"HOTEL_SEQ_NO", false},    {"SAVE_GUBUN", false},
                          {"TEMP_LOCKER_NO", false},  {"DECI_LOCKER_NO", false},  {"TEMP_LOCKER_SEQ", true},
                          {"DECI_LOCKER_SEQ", true}};

[[noreturn]] void raise(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

QVariantMap keyParams(const In& in)
{
    return {{QStringLiteral("D"), arg(in, "ASALE_DATE")},
            {QStringLiteral("U"), arg(in, "AUPJANG_CODE")},
            {QStringLiteral("P"), arg(in, "APOS_NO")},
            {QStringLiteral("B"), arg(in, "ABILL_NO")},
            {QStringLiteral("S"), arg(in, "ASEQ_NO")}};
}

const QString kKeyWhere = QStringLiteral(
    " WHERE SALE_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P AND BILL_NO = :B AND SEQ_NO = :S");

// The visit a line on `locker` is charged to: the passed sequence when it names
// an unpaid visit of the locker, else the locker's open visit (its last visit
// of the date, unpaid); empty when there is none.
QString chargedSeq(QSqlDatabase& db, const QString& date, const QString& locker, const QString& passedSeq)
{
    if (!passedSeq.isEmpty()) {
        bool ok = false;
        passedSeq.toLongLong(&ok);
        if (ok && scalarText(db,
                             QStringLiteral("SELECT PAY_YN FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = :L"
                                            " AND LOCKER_SEQ = :S"),
                             {{QStringLiteral("D"), date}, {QStringLiteral("L"), locker}, {QStringLiteral("S"), passedSeq}})
                      == QLatin1String("N"))
            return passedSeq;
    }
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT LOCKER_SEQ, PAY_YN FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = :L"
                                      " ORDER BY LOCKER_SEQ DESC LIMIT 1"),
                       {{QStringLiteral("D"), date}, {QStringLiteral("L"), locker}});
    if (!q.next() || q.value(1).toString() != QLatin1String("N"))
        return QString();
    return q.value(0).toString();
}

struct Pair {
    QString locker;
    QString seq;
};

// The definite pair: a set locker needs its open visit, an empty one clears both.
Pair definitePair(QSqlDatabase& db, const In& in)
{
    const QString locker = arg(in, "ADECI_LOCKER_NO");
    if (locker.isEmpty())
        return {};
    const QString seq = chargedSeq(db, arg(in, "ASALE_DATE"), locker, arg(in, "ADECI_LOCKER_SEQ"));
    if (seq.isEmpty())
        raise(QStringLiteral("입력하신 확정락카번호에 정산되지 않은 내장객이 없습니다"));
    return {locker, seq};
}

// The temporary pair: a real locker without a sequence takes its open visit, if any.
Pair temporaryPair(QSqlDatabase& db, const In& in)
{
    const QString locker = arg(in, "ATEMP_LOCKER_NO");
    const QString passed = arg(in, "ATEMP_LOCKER_SEQ");
    if (locker.isEmpty() || locker == kTempLocker || !passed.isEmpty())
        return {locker, passed};
    return {locker, chargedSeq(db, arg(in, "ASALE_DATE"), locker, QString())};
}

// An empty amount is a line of 0 (the column holds no NULL).
QString amountOf(const In& in)
{
    return QString::number(numberParam(in, QStringLiteral("ASALE_AMT")).value_or(0));
}

QString saleYnOf(const In& in)
{
    const QString yn = arg(in, "ASALE_YN");
    if (yn.isEmpty())
        return QStringLiteral("Y");
    if (yn != QLatin1String("Y") && yn != QLatin1String("N"))
        raise(QStringLiteral("판매여부가 올바르지 않습니다: ") + yn);
    return yn;
}

// The columns a save writes, beside the key.
QVariantMap lineParams(const In& in, const Pair& temp, const Pair& deci)
{
    QVariantMap p = keyParams(in);
    p.insert(QStringLiteral("SALE_YN"), saleYnOf(in));
    p.insert(QStringLiteral("AMT"), amountOf(in));
    p.insert(QStringLiteral("RSV"), arg(in, "AHOTEL_RSV_NO"));
    p.insert(QStringLiteral("MANAGE"), arg(in, "AHOTEL_MANAGE_NO"));
    p.insert(QStringLiteral("HSEQ"), arg(in, "AHOTEL_SEQ_NO"));
    p.insert(QStringLiteral("SAVE"), arg(in, "ASAVE_GUBUN"));
    p.insert(QStringLiteral("EMP"), arg(in, "AU_EMP_NO"));
    p.insert(QStringLiteral("IP"), arg(in, "AU_IP"));
    p.insert(QStringLiteral("TL"), temp.locker);
    p.insert(QStringLiteral("TS"), temp.seq);
    p.insert(QStringLiteral("DL"), deci.locker);
    p.insert(QStringLiteral("DS"), deci.seq);
    return p;
}

void insertLine(QSqlDatabase& db, const In& in, const Pair& temp, const Pair& deci)
{
    exec(db,
         QStringLiteral("INSERT INTO HA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO, SALE_YN, SALE_AMT,"
                        " HOTEL_RSV_NO, HOTEL_MANAGE_NO, HOTEL_SEQ_NO, SAVE_GUBUN, TEMP_LOCKER_NO, TEMP_LOCKER_SEQ,"
                        " DECI_LOCKER_NO, DECI_LOCKER_SEQ, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                        " VALUES (:D, :U, :P, :B, :S, :SALE_YN, :AMT, :RSV, :MANAGE, :HSEQ, :SAVE, :TL, :TS,"
                        " :DL, :DS, :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"),
         lineParams(in, temp, deci));
}

void updateLine(QSqlDatabase& db, const In& in, const Pair& temp, const Pair& deci)
{
    exec(db,
         QStringLiteral("UPDATE HA030MS SET SALE_YN = :SALE_YN, SALE_AMT = :AMT, HOTEL_RSV_NO = :RSV,"
                        " HOTEL_MANAGE_NO = :MANAGE, HOTEL_SEQ_NO = :HSEQ, SAVE_GUBUN = :SAVE,"
                        " TEMP_LOCKER_NO = :TL, TEMP_LOCKER_SEQ = :TS, DECI_LOCKER_NO = :DL, DECI_LOCKER_SEQ = :DS,"
                        " U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()")
             + kKeyWhere,
         lineParams(in, temp, deci));
}

std::optional<qint64> wholeNumber(QString text)
{
    text.remove(u',');
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A stored value and a listed one: NULL and '' alike, numbers by value.
bool sameValue(const QString& stored, const QString& listed, bool number)
{
    if (stored.isEmpty() || listed.isEmpty())
        return stored.isEmpty() && listed.isEmpty();
    if (number) {
        const auto a = wholeNumber(stored);
        const auto b = wholeNumber(listed);
        if (a && b)
            return *a == *b;
    }
    return stored == listed;
}

// The screen's list is older than the line: another desk changed it since.
void refuseChangedSinceListed(const desk::Row& stored, const In& in)
{
    if (arg(in, "ALISTED_YN") != QLatin1String("Y"))
        return;   // a caller that listed nothing overwrites, as it always did
    for (const Listed& l : kListed) {
        const QString column = QString::fromLatin1(l.column);
        if (!sameValue(stored.value(column), in.value(QStringLiteral("AOLD_") + column), l.number))
            raise(QString::fromUtf8(kChangedElsewhere));
    }
}

void postPayLine(QSqlDatabase& db, const In& in, QHash<QString, QString>&)
{
    const QString status = arg(in, "AEDITSTATUS");
    if (status != QLatin1String("1") && status != QLatin1String("2") && status != QLatin1String("3"))
        raise(QStringLiteral("처리구분이 올바르지 않습니다: ") + status);
    if (desk::isDayClosed(db, arg(in, "ASALE_DATE")))
        raise(QString::fromUtf8(desk::kDayClosed));

    if (status == QLatin1String("2")) {
        for (const char* key : {"AUPJANG_CODE", "APOS_NO", "ABILL_NO", "ASEQ_NO"})
            if (arg(in, key).isEmpty())
                raise(QStringLiteral("업장코드, POS번호, 전표번호, 순번을(를) 먼저 입력하십시오."));
        if (scalarText(db, QStringLiteral("SELECT 'Y' FROM JA010MS WHERE UPJANG_CODE = :U"),
                       {{QStringLiteral("U"), arg(in, "AUPJANG_CODE")}})
                .isEmpty())
            raise(QStringLiteral("업장코드을(를) 정확히 입력하십시오."));
        insertLine(db, in, temporaryPair(db, in), definitePair(db, in));
        return;
    }

    const auto stored = desk::readRow(
        db,
        QStringLiteral("SELECT P.SALE_YN, P.SALE_AMT, P.HOTEL_RSV_NO, P.HOTEL_MANAGE_NO, P.HOTEL_SEQ_NO, P.SAVE_GUBUN,"
                       " P.TEMP_LOCKER_NO, P.TEMP_LOCKER_SEQ, P.DECI_LOCKER_NO, P.DECI_LOCKER_SEQ, P.PREPAY_YN,"
                       " V.PAY_YN AS VISIT_PAY_YN"
                       " FROM HA030MS P LEFT JOIN HA010MS V ON V.SALE_DATE = P.SALE_DATE"
                       " AND V.LOCKER_NO = P.DECI_LOCKER_NO AND V.LOCKER_SEQ = P.DECI_LOCKER_SEQ"
                       " WHERE P.SALE_DATE = :D AND P.UPJANG_CODE = :U AND P.POS_NO = :P"
                       " AND P.BILL_NO = :B AND P.SEQ_NO = :S"),
        keyParams(in));
    if (!stored) {
        if (status == QLatin1String("3"))
            return;   // deleted already: nothing is lost
        raise(QStringLiteral("저장된 후불자료가 없습니다. 다시 조회하십시오."));
    }
    const auto col = [&](const char* name) { return stored->value(QString::fromLatin1(name)); };
    // A paid visit's settlement holds its lines as they were: like a closed
    // day, they are no longer changed.
    if (col("VISIT_PAY_YN") == QLatin1String("Y"))
        raise(QString::fromUtf8(kPaidVisit));
    refuseChangedSinceListed(*stored, in);

    // The prepayment took the line's amount for its visit; moved, re-priced,
    // voided or deleted, the money would be collected twice or not at all.
    const bool prepaid = col("PREPAY_YN") == QLatin1String("Y");
    if (status == QLatin1String("3")) {
        if (prepaid)
            raise(QString::fromUtf8(kPrepaidLine));
        exec(db, QStringLiteral("DELETE FROM HA030MS") + kKeyWhere, keyParams(in));
        return;
    }
    const bool keepsDefinite = arg(in, "ADECI_LOCKER_NO") == col("DECI_LOCKER_NO");
    if (prepaid
        && (saleYnOf(in) != col("SALE_YN") || !sameValue(col("SALE_AMT"), amountOf(in), true) || !keepsDefinite))
        raise(QString::fromUtf8(kPrepaidLine));

    // A locker that stays keeps the visit it was charged to, whatever sequence the screen shows.
    const Pair temp = arg(in, "ATEMP_LOCKER_NO") == col("TEMP_LOCKER_NO")
                          ? Pair{col("TEMP_LOCKER_NO"), col("TEMP_LOCKER_SEQ")}
                          : temporaryPair(db, in);
    const Pair deci = keepsDefinite ? Pair{col("DECI_LOCKER_NO"), col("DECI_LOCKER_SEQ")} : definitePair(db, in);
    updateLine(db, in, temp, deci);
}

}  // namespace

ProcedureDef procHAI040_01()
{
    QList<ProcParam> params;
    for (const char* n : {"ASALE_DATE", "AUPJANG_CODE", "AUPJANG_NAME", "APOS_NO", "ABILL_NO", "ASALE_YN", "ASEQ_NO",
                          "ASALE_AMT", "AHOTEL_RSV_NO", "AHOTEL_MANAGE_NO", "AHOTEL_SEQ_NO", "ASAVE_GUBUN",
                          "ATEMP_LOCKER_NO", "ADECI_LOCKER_NO", "ATEMP_LOCKER_SEQ", "ADECI_LOCKER_SEQ", "AU_EMP_NO",
                          "AU_IP", "AEDITSTATUS", "ALISTED_YN"})
        params.append({QString::fromLatin1(n), ParamDir::In});
    for (const Listed& l : kListed)
        params.append({QStringLiteral("AOLD_") + QLatin1String(l.column), ParamDir::In});
    return {QStringLiteral("PR_HAI040_01"), params, postPayLine};
}

}  // namespace resort_db::procs
