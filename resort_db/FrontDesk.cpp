/*
 * Shared database steps for the front-desk procedures: reading settings, the clock and visits,
 * testing whether a day is closed or a visit is being settled, and writing sale lines. A visit is
 * identified by sale date, locker number and locker sequence; VisitKey turns these into the
 * parameters the visit queries bind. Rows are read into text maps with upper-case column names,
 * and insertLines() copies from such a map what a new line inherits from its visit. Nothing here
 * opens a transaction, so grouping calls is up to the caller.
 */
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
    // A day without a row in HC010MS counts as open, since only "Y" means closed.
    return scalarText(db, QStringLiteral("SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :D"), {{QStringLiteral("D"), date}})
        == QLatin1String("Y");
}

QString clockHhmm(QSqlDatabase& db)
{
    // The stamp is yyyymmddhhmmss, so four characters from position 8 are hour and minute: a time
    // part of 093015 gives "0930". FN_NOW() is asked instead of the host so that a clock set in
    // the database applies.
    return scalarText(db, QStringLiteral("SELECT FN_NOW() FROM DUAL")).mid(8, 4);
}

QString setting(QSqlDatabase& db, const QString& key)
{
    // A missing setting and one stored empty look the same to the caller.
    return scalarText(db, QStringLiteral("SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = :K"),
                      {{QStringLiteral("K"), key}});
}

std::optional<Row> readRow(QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    Rows q = exec(db, sql, params);
    // Only the first row is read. No row gives nullopt, which callers can tell from a row full of
    // empty values.
    if (!q.next())
        return std::nullopt;
    Row row;
    const QSqlRecord rec = q.record();
    // Names are upper-cased because PostgreSQL returns unquoted ones in lower case and lookups use
    // "EVENT_NO" and the like. NULL becomes an empty text.
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i).toUpper(), q.value(i).isNull() ? QString() : q.value(i).toString());
    return row;
}

QVariantMap VisitKey::params() const
{
    // The names must match the placeholders in readVisit() and isBeingSettled().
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
    // A row for the visit in one of these tables is enough, and the search stops at the first.
    // Selecting the constant 'Y' makes a non-empty answer mean "row exists", whatever its columns
    // hold.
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
    // The event number comes first: a group's visit is booked to the event even when the visitor
    // has a member number.
    return eventNo.isEmpty() ? visit.value(QStringLiteral("MEMBER_NO")) : eventNo;
}

void addAmountParams(QVariantMap& p, const Line& line)
{
    // Net and VAT are worked out here from the amount and the levies' total, so a Line does not
    // carry them. The single levies are passed on unchanged.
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
    insertLines(db, {{key, visit, line}}, empNo, ip);
}

void insertLines(QSqlDatabase& db, const QList<NewLine>& lines, const QString& empNo, const QString& ip)
{
    // Without a line the VALUES list would be empty and the statement invalid.
    if (lines.isEmpty())
        return;
    // One statement for the lines of several visits: each number is drawn
    // from its own visit's lines (never two lines of one visit here).
    QVariantMap p;
    // Employee and IP are the same for every row, so they carry no row number and are bound once.
    p.insert(QStringLiteral("EMP_NO"), empNo);
    p.insert(QStringLiteral("IP"), ip);
    QStringList rows;
    for (int i = 0; i < lines.size(); ++i) {
        const NewLine& l = lines.at(i);
        const QString n = QString::number(i);
        // Adds the row number to a parameter name: "SALE_DATE_" in row 0 becomes "SALE_DATE_0",
        // matching the placeholders built below.
        auto put = [&](const char* name, const QVariant& value) { p.insert(QString::fromLatin1(name) + n, value); };
        auto v = [&l](const char* column) { return l.visit.value(QString::fromLatin1(column)); };
        put("SALE_DATE_", l.key.date);
        put("LOCKER_NO_", l.key.locker);
        put("LOCKER_SEQ_", l.key.seq);
        put("COME_COURSE_", v("COME_COURSE"));
        put("COME_TIME_", v("COME_TIME"));
        put("MENU_GUBUN_", l.line.menuGubun);
        put("MENU_CODE_", l.line.menuCode);
        put("ITEM1_", v("CHARGE_GUBUN"));
        put("ITEM2_", v("RATE_GUBUN"));
        put("ITEM3_", v("BUSINESS_GUBUN"));
        put("ITEM4_", v("ROUND_GUBUN"));
        put("ITEM5_", v("DETAIL_GUBUN"));
        put("MEMBER_NO_", v("MEMBER_NO"));
        put("ACCEPT_NO_", acceptMemberOf(l.visit));
        QVariantMap amounts;
        addAmountParams(amounts, l.line);
        // addAmountParams() gives plain names, so the underscore is added here as well: "AMT"
        // becomes "AMT_0".
        for (auto it = amounts.constBegin(); it != amounts.constEnd(); ++it)
            p.insert(it.key() + u'_' + n, it.value());
        rows << QStringLiteral("(:SALE_DATE_%1, :LOCKER_NO_%1, :LOCKER_SEQ_%1,"
                               " (SELECT COALESCE(MAX(LINE_SEQ), 0) + 1 FROM HA020MS WHERE SALE_DATE = :SALE_DATE_%1"
                               "  AND LOCKER_NO = :LOCKER_NO_%1 AND LOCKER_SEQ = :LOCKER_SEQ_%1), :COME_COURSE_%1, :COME_TIME_%1,"
                               " :MENU_GUBUN_%1, :MENU_CODE_%1, :ITEM1_%1, :ITEM2_%1, :ITEM3_%1, :ITEM4_%1, :ITEM5_%1,"
                               " 'D', :MEMBER_NO_%1, :ACCEPT_NO_%1, :AMT_%1, 1, :AMT_%1, :NET_%1, :VAT_%1,"
                               " :EXCISE_%1, :EDU_%1, :VILLAGE_%1, :SPORTS_%1, :TOUR_%1, :ASSOC_%1,"
                               " :EMP_NO, :IP, FN_NOW(), :EMP_NO, :IP, FN_NOW())")
                    .arg(n);
    }
    // The columns must stay in the order of the value lists above. Being one statement, it writes
    // either all lines or none.
    exec(db,
         QStringLiteral("INSERT INTO HA020MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ, COME_COURSE, COME_TIME,"
                        " MENU_GUBUN, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, MENU_ITEM5,"
                        " PREPAY_GUBUN, MEMBER_NO, ACCEPT_MEMBER_NO, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT, VAT_AMT,"
                        " EXCISE_AMT, EDU_AMT, VILLAGE_AMT, SPORTS_AMT, TOUR_AMT, ASSOC_AMT,"
                        " I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE) VALUES ")
             + rows.join(QStringLiteral(", ")),
         p);
}

}  // namespace resort_db::procs::desk
