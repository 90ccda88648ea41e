// The cart fee of a team, set by the check-in save. The team's total is
// the cart price times the carts less the discount; what paid visits and
// prepaid cart lines already hold is kept, and the rest is shared by the
// other visits, one deferred line each. A line that already holds its share
// is left as it is, so saving again writes nothing. The count and the
// discount are kept with the team (HA013MS) for the desk to show again.

#include "FrontDesk.h"
#include "Procedures.h"
#include "SqlUtil.h"

#include <QSqlRecord>

namespace resort_db::procs {
namespace {

using namespace desk;

const QString kCartMenu = QStringLiteral("2001220100");
const qint64 kDefaultCartFee = 100000;

struct TeamVisit {
    VisitKey key;
    Row row;
    bool kept = false;          // paid, or holds a prepaid cart line
    QList<qint64> deferred;     // its deferred cart lines (LINE_SEQ)
    qint64 deferredAmount = 0;
};

// A whole number in [0, max], or none.
std::optional<qint64> count(const In& in, const char* name, qint64 max)
{
    const QString text = arg(in, name);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < 0 || n > max)
        return std::nullopt;
    return n;
}

// The count and discount the fee is set with, for the desk to show again;
// written only when they differ from what the team holds.
void keepTerms(QSqlDatabase& db, const In& in, bool held, qint64 carts, qint64 discount, const QString& emp,
               const QString& ip)
{
    const QVariantMap team{{QStringLiteral("D"), arg(in, "ASALE_DATE")}, {QStringLiteral("C"), arg(in, "ACOME_COURSE")},
                           {QStringLiteral("T"), arg(in, "ACOME_TIME")}};
    QVariantMap p = team;
    p.insert(QStringLiteral("CNT"), carts);
    p.insert(QStringLiteral("DC"), discount);
    p.insert(QStringLiteral("EMP"), emp);
    p.insert(QStringLiteral("IP"), ip);
    const QString slot = QStringLiteral(" WHERE SALE_DATE = :D AND COME_COURSE = :C AND COME_TIME = :T");
    if (!held) {
        exec(db,
             QStringLiteral("INSERT INTO HA013MS (SALE_DATE, COME_COURSE, COME_TIME, CART_CNT, CART_DC,"
                            " I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                            " VALUES (:D, :C, :T, :CNT, :DC, :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"),
             p);
        return;
    }
    exec(db,
         QStringLiteral("UPDATE HA013MS SET CART_CNT = :CNT, CART_DC = :DC, U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()")
             + slot + QStringLiteral(" AND (CART_CNT <> :CNT OR CART_DC <> :DC)"),
         p);
}

void cartFee(QSqlDatabase& db, const In& in, QHash<QString, QString>& out)
{
    out.insert(QStringLiteral("AMSG"), QString());
    const QString date = arg(in, "ASALE_DATE");
    // the day's closing, the cart price and whether the team holds its terms, in one statement
    Rows first = exec(db,
                      QStringLiteral("SELECT (SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :D),"
                                     " (SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = 'CART_FEE'),"
                                     " (SELECT COUNT(*) FROM HA013MS WHERE SALE_DATE = :D AND COME_COURSE = :C"
                                     "  AND COME_TIME = :T) FROM DUAL"),
                      {{QStringLiteral("D"), date},
                       {QStringLiteral("C"), arg(in, "ACOME_COURSE")},
                       {QStringLiteral("T"), arg(in, "ACOME_TIME")}});
    first.next();
    const bool closed = first.text(0) == QLatin1String("Y");
    const QString priceText = first.text(1);
    const bool termsHeld = first.value(2).toLongLong() > 0;
    first.finish();
    if (closed) {
        out.insert(QStringLiteral("AMSG"), QString::fromUtf8(kDayClosed));
        return;
    }
    const std::optional<qint64> carts = count(in, "ACART_CNT", 99);
    const std::optional<qint64> discount = count(in, "ACART_DC", 100);
    if (!carts || !discount) {
        out.insert(QStringLiteral("AMSG"), QStringLiteral("카트대수 또는 카트할인율이 올바르지 않습니다"));
        return;
    }
    bool priced = false;
    qint64 price = priceText.toLongLong(&priced);
    if (!priced)
        price = kDefaultCartFee;
    const qint64 total = price * *carts * (100 - *discount) / 100;

    // The team's visits with their cart lines, in one statement.
    struct CartLine {
        QString visit;   // locker/sequence
        qint64 lineSeq;
        QString prepay;
        qint64 amount;
    };
    QList<TeamVisit> team;
    QList<CartLine> cartLines;
    {
        Rows q = exec(db,
                      QStringLiteral("SELECT V.*, L.LINE_SEQ AS CART_LINE_SEQ, L.PREPAY_GUBUN AS CART_PREPAY_GUBUN,"
                                     " L.SALE_AMT AS CART_SALE_AMT FROM HA010MS V"
                                     " LEFT JOIN HA020MS L ON L.SALE_DATE = V.SALE_DATE AND L.LOCKER_NO = V.LOCKER_NO"
                                     "  AND L.LOCKER_SEQ = V.LOCKER_SEQ AND L.MENU_GUBUN = '22'"
                                     " WHERE V.SALE_DATE = :D AND V.COME_COURSE = :C AND V.COME_TIME = :T"
                                     " ORDER BY COALESCE(V.COME_SEQ, 0), V.LOCKER_NO, V.LOCKER_SEQ, L.LINE_SEQ"),
                      {{QStringLiteral("D"), date},
                       {QStringLiteral("C"), arg(in, "ACOME_COURSE")},
                       {QStringLiteral("T"), arg(in, "ACOME_TIME")}});
        const QSqlRecord rec = q.record();
        const int visitColumns = rec.count() - 3;
        while (q.next()) {
            Row row;
            for (int i = 0; i < visitColumns; ++i)
                row.insert(rec.fieldName(i).toUpper(), q.value(i).toString());
            const VisitKey key{date, row.value(QStringLiteral("LOCKER_NO")), row.value(QStringLiteral("LOCKER_SEQ")).toLongLong()};
            if (team.isEmpty() || !(team.last().key == key)) {
                TeamVisit v;
                v.row = row;
                v.key = key;
                v.kept = row.value(QStringLiteral("PAY_YN")) == QLatin1String("Y");
                team.append(v);
            }
            if (!q.isNull(visitColumns))
                cartLines.append({key.locker + u'/' + QString::number(key.seq), q.value(visitColumns).toLongLong(),
                                  q.value(visitColumns + 1).toString(), q.value(visitColumns + 2).toLongLong()});
        }
    }
    if (team.isEmpty())
        return;

    QHash<QString, TeamVisit*> byVisit;
    for (TeamVisit& v : team)
        byVisit.insert(v.key.locker + u'/' + QString::number(v.key.seq), &v);
    QHash<TeamVisit*, qint64> allOf;
    {
        for (const CartLine& line : std::as_const(cartLines)) {
            TeamVisit* v = byVisit.value(line.visit);
            if (!v)
                continue;
            const qint64 amount = line.amount;
            allOf[v] += amount;
            if (line.prepay == QLatin1String("P"))
                v->kept = true;
            else {
                v->deferred << line.lineSeq;
                v->deferredAmount += amount;
            }
        }
    }
    qint64 keptAmount = 0;
    for (TeamVisit& v : team) {
        if (v.kept) {
            keptAmount += allOf.value(&v);   // paid visits keep every cart line, prepaid lines are settled money
            v.deferred.clear();
            v.deferredAmount = 0;
        }
    }

    QList<TeamVisit*> sharing;
    for (TeamVisit& v : team)
        if (!v.kept)
            sharing << &v;
    const qint64 rest = total - keptAmount;
    if (rest < 0) {
        out.insert(QStringLiteral("AMSG"), QStringLiteral("이미 정산된 카트비보다 적게 변경할 수 없습니다"));
        return;
    }
    if (rest > 0 && sharing.isEmpty()) {
        out.insert(QStringLiteral("AMSG"), QStringLiteral("카트비를 나눌 내장객이 없습니다"));
        return;
    }

    const QString emp = arg(in, "AU_EMP_NO");
    const QString ip = arg(in, "AU_IP");   // stored as given: four characters mark a fee change
    keepTerms(db, in, termsHeld, *carts, *discount, emp, ip);
    const qint64 share = sharing.isEmpty() ? 0 : rest / sharing.size();
    QList<NewLine> added;   // one statement for the team's new lines
    for (int i = 0; i < sharing.size(); ++i) {
        TeamVisit& v = *sharing.at(i);
        const qint64 amount = i == sharing.size() - 1 ? rest - share * (sharing.size() - 1) : share;
        if (v.deferred.size() == (amount > 0 ? 1 : 0) && v.deferredAmount == amount)
            continue;   // holds its share already
        for (qint64 seq : v.deferred) {
            QVariantMap p = v.key.params();
            p.insert(QStringLiteral("LINE_SEQ"), seq);
            exec(db, QStringLiteral("DELETE FROM HA020MS WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO"
                                    " AND LOCKER_SEQ = :LOCKER_SEQ AND LINE_SEQ = :LINE_SEQ"),
                 p);
        }
        if (amount > 0)
            added.append({v.key, v.row, {QStringLiteral("22"), kCartMenu, amount, {}}});
    }
    insertLines(db, added, emp, ip);
}

}  // namespace

ProcedureDef procHAI010_03()
{
    QList<ProcParam> params;
    for (const char* n : {"ASALE_DATE", "ACOME_COURSE", "ACOME_TIME", "ACART_CNT", "ACART_DC", "AU_EMP_NO", "AU_IP"})
        params.append({QString::fromLatin1(n), ParamDir::In});
    params.append({QStringLiteral("AMSG"), ParamDir::Out});
    return {QStringLiteral("PR_HAI010_03"), params, cartFee};
}

}  // namespace resort_db::procs
