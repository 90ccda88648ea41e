#include "FrontDesk.h"
#include "SqlUtil.h"

#include <QSqlRecord>

namespace resort_db::procs::desk {

QString arg(const In& in, const char* name)
{
    return in.value(QString::fromLatin1(name));
}

bool isDayClosed(QSqlDatabase& db, const QString& date)
{
    return scalarText(db, QStringLiteral("SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :D"), {{QStringLiteral("D"), date}})
        == QLatin1String("Y");
}

QString clockHhmm(QSqlDatabase& db)
{
    return scalarText(db, QStringLiteral("SELECT FN_NOW() FROM DUAL")).mid(8, 4);
}

QString setting(QSqlDatabase& db, const QString& key)
{
    return scalarText(db, QStringLiteral("SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = :K"),
                      {{QStringLiteral("K"), key}});
}

std::optional<Row> readRow(QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    Rows q = exec(db, sql, params);
    if (!q.next())
        return std::nullopt;
    Row row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i).toUpper(), q.value(i).isNull() ? QString() : q.value(i).toString());
    return row;
}

QVariantMap VisitKey::params() const
{
    return {{QStringLiteral("SALE_DATE"), date}, {QStringLiteral("LOCKER_NO"), locker}, {QStringLiteral("LOCKER_SEQ"), seq}};
}

std::optional<Row> readVisit(QSqlDatabase& db, const VisitKey& key)
{
    return readRow(db,
                   QStringLiteral("SELECT * FROM HA010MS WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO"
                                  " AND LOCKER_SEQ = :LOCKER_SEQ"),
                   key.params());
}

bool isBeingSettled(QSqlDatabase& db, const VisitKey& key)
{
    for (const char* table : {"HA070MS", "HA060MS", "HA090MS"})
        if (!scalarText(db,
                        QStringLiteral("SELECT 'Y' FROM %1 WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO"
                                       " AND LOCKER_SEQ = :LOCKER_SEQ")
                            .arg(QLatin1String(table)),
                        key.params())
                 .isEmpty())
            return true;
    return false;
}

QString acceptMemberOf(const Row& visit)
{
    const QString eventNo = visit.value(QStringLiteral("EVENT_NO"));
    return eventNo.isEmpty() ? visit.value(QStringLiteral("MEMBER_NO")) : eventNo;
}

void addAmountParams(QVariantMap& p, const Line& line)
{
    const TaxSplit split = taxSplit(line.amount, line.levies.total());
    p.insert(QStringLiteral("AMT"), line.amount);
    p.insert(QStringLiteral("NET"), split.net);
    p.insert(QStringLiteral("VAT"), split.vat);
    p.insert(QStringLiteral("EXCISE"), line.levies.excise);
    p.insert(QStringLiteral("EDU"), line.levies.edu);
    p.insert(QStringLiteral("VILLAGE"), line.levies.village);
    p.insert(QStringLiteral("SPORTS"), line.levies.sports);
    p.insert(QStringLiteral("TOUR"), line.levies.tour);
    p.insert(QStringLiteral("ASSOC"), line.levies.assoc);
}

void insertLine(QSqlDatabase& db, const VisitKey& key, const Row& visit, const Line& line, const QString& empNo,
                const QString& ip)
{
    QVariantMap p = key.params();
    auto v = [&visit](const char* column) { return visit.value(QString::fromLatin1(column)); };
    p.insert(QStringLiteral("COME_COURSE"), v("COME_COURSE"));
    p.insert(QStringLiteral("COME_TIME"), v("COME_TIME"));
    p.insert(QStringLiteral("MENU_GUBUN"), line.menuGubun);
    p.insert(QStringLiteral("MENU_CODE"), line.menuCode);
    p.insert(QStringLiteral("ITEM1"), v("CHARGE_GUBUN"));
    p.insert(QStringLiteral("ITEM2"), v("RATE_GUBUN"));
    p.insert(QStringLiteral("ITEM3"), v("BUSINESS_GUBUN"));
    p.insert(QStringLiteral("ITEM4"), v("ROUND_GUBUN"));
    p.insert(QStringLiteral("ITEM5"), v("DETAIL_GUBUN"));
    p.insert(QStringLiteral("MEMBER_NO"), v("MEMBER_NO"));
    p.insert(QStringLiteral("ACCEPT_NO"), acceptMemberOf(visit));
    addAmountParams(p, line);
    p.insert(QStringLiteral("EMP_NO"), empNo);
    p.insert(QStringLiteral("IP"), ip);
    exec(db,
         QStringLiteral("INSERT INTO HA020MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ, COME_COURSE, COME_TIME,"
                        " MENU_GUBUN, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, MENU_ITEM5,"
                        " PREPAY_GUBUN, MEMBER_NO, ACCEPT_MEMBER_NO, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT, VAT_AMT,"
                        " EXCISE_AMT, EDU_AMT, VILLAGE_AMT, SPORTS_AMT, TOUR_AMT, ASSOC_AMT,"
                        " I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                        " VALUES (:SALE_DATE, :LOCKER_NO, :LOCKER_SEQ,"
                        " (SELECT COALESCE(MAX(LINE_SEQ), 0) + 1 FROM HA020MS WHERE SALE_DATE = :SALE_DATE"
                        "  AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ), :COME_COURSE, :COME_TIME,"
                        " :MENU_GUBUN, :MENU_CODE, :ITEM1, :ITEM2, :ITEM3, :ITEM4, :ITEM5,"
                        " 'D', :MEMBER_NO, :ACCEPT_NO, :AMT, 1, :AMT, :NET, :VAT,"
                        " :EXCISE, :EDU, :VILLAGE, :SPORTS, :TOUR, :ASSOC,"
                        " :EMP_NO, :IP, FN_NOW(), :EMP_NO, :IP, FN_NOW())"),
         p);
}

}  // namespace resort_db::procs::desk
