// The views of the usage statistics: teams by make-up (HA010VE), the front
// desk's lines by date and business kind (HA020VE, HA021VE: every line, so a
// period's sums are the lines' sums) and the outlets' sales by date, day kind
// and day part of the entry (HA022VE "1901", HA023VE "2002".."2006"; void
// lines none).

#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QTest>

using namespace resort_db;
using proctest::rows;

namespace {

// 2025-03-04 Tuesday, -06 Thursday (a holiday of the calendar), -08 Saturday;
// -09 (Sunday) is not in the calendar.
void calendar(QSqlDatabase& db)
{
    for (const char* d : {"20250304", "20250305", "20250307", "20250308"})
        exec(db, "INSERT INTO ZX020MS (CALN_DATE, HOLIDAY_YN) VALUES (:D, 'N')", {{"D", d}});
    exec(db, "INSERT INTO ZX020MS (CALN_DATE, HOLIDAY_YN, HOLIDAY_NAME) VALUES ('20250306', 'Y', '임시공휴일')");
}

// Locker sequence, course and paid flag are fixed, so visits on one date need different lockers.
// Those sharing date and time form one team in HA010VE.
void visit(QSqlDatabase& db, const char* date, const char* locker, const char* time, const char* memberNo,
           const char* business)
{
    exec(db,
         "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, MEMBER_NO, BUSINESS_GUBUN, PAY_YN)"
         " VALUES (:D, :L, 1, 'IC', :T, :M, :B, 'Y')",
         {{"D", date}, {"L", locker}, {"T", time}, {"M", memberNo}, {"B", business}});
}

// A line of the visit; `levy` is a part of the amount taken as excise.
void line(QSqlDatabase& db, const char* date, const char* locker, int seq, const char* menu, const char* business,
          qint64 amount, qint64 levy = 0)
{
    // The amount includes 10% VAT on the net, so VAT is one eleventh of what remains after the
    // levy. For 110000 with a levy of 12000: 98000 / 11 = 8909, cut to a whole number, and the net
    // is 89091. Net is taken as the remainder, so the three parts always add up to the amount.
    const qint64 vat = (amount - levy) / 11;
    exec(db,
         "INSERT INTO HA020MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ, MENU_GUBUN, MENU_CODE, MENU_ITEM3,"
         " SALE_QTY, SALE_AMT, NET_AMT, VAT_AMT, EXCISE_AMT)"
         " VALUES (:D, :L, 1, :S, :G, :C, :B, 1, :A, :N, :V, :E)",
         {{"D", date}, {"L", locker}, {"S", qint64(seq)}, {"G", menu}, {"C", QStringLiteral("2001%10100").arg(menu)},
          {"B", business}, {"A", amount}, {"N", amount - levy - vat}, {"V", vat}, {"E", levy}});
}

// The entry time goes to U_DATE and may be empty; a saleYn of "N" makes the line void.
void sale(QSqlDatabase& db, const char* date, const char* outlet, const QString& entered, qint64 amount,
          const char* saleYn = "Y")
{
    // The bill number is the count of sales so far plus one, so sales of the same outlet and date
    // do not collide. This holds as long as a test deletes none.
    const qint64 bill = scalarText(db, "SELECT COUNT(*) FROM IA010MS").toLongLong() + 1;
    exec(db,
         "INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT, U_DATE)"
         " VALUES (:D, :U, '01', :B, 1, :Y, :A, :T)",
         {{"D", date}, {"U", outlet}, {"B", QString::number(bill)}, {"Y", saleYn}, {"A", amount}, {"T", entered}});
}

}  // namespace

// Qt Test calls init() and cleanup() around every test function and around every row of a
// data-driven one, so each case works on a fresh schema.
class TestUsageViews : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A new database each time matters because several tests read a whole view without a WHERE
        // and would see rows left by an earlier case.
        m_db = std::make_unique<TestDb>();
        QString error;
        QVERIFY2(m_db->withSchema(&error), qPrintable(error));
    }
    void cleanup() { m_db.reset(); }

    void viewsOfferTheirColumns_data();
    void viewsOfferTheirColumns();
    void teamsByMakeUp();
    void frontDeskLinesByBusinessKind();
    void outletSalesByDayKindAndPart_data();
    void outletSalesByDayKindAndPart();
    void outletsOfEachView();

private:
    // Usable only between init() and cleanup(); outside of them m_db is null.
    QSqlDatabase& db() { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

void TestUsageViews::viewsOfferTheirColumns_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("HA010VE") << "HA010VE"
                             << QStringList{"SALE_DATE", "COME_COURSE", "COME_TIME", "TEAM_TOT_COUNT", "MEMBER_COUNT",
                                            "GUEST_COUNT", "BUSINESS_GUBUN"};
    QTest::newRow("HA020VE") << "HA020VE" << QStringList{"SALE_DATE", "BUSI_CODE", "GREEN_FEE", "CART_FEE", "RENT_FEE"};
    QTest::newRow("HA021VE") << "HA021VE" << QStringList{"SALE_DATE", "BUSI_CODE", "NET_AMT", "TAX_AMT", "SALE_AMT"};
    QTest::newRow("HA022VE") << "HA022VE" << QStringList{"SALE_DATE", "BUSI_CODE", "SALE_AMT"};
    QTest::newRow("HA023VE") << "HA023VE" << QStringList{"SALE_DATE", "BUSI_CODE", "SALE_AMT"};
}

void TestUsageViews::viewsOfferTheirColumns()
{
    QFETCH(QString, view);
    QFETCH(QStringList, columns);
    // The lists are compared in order, so a view with the right columns in another order fails
    // too.
    QCOMPARE(m_db->columns(view), columns);
    // A table of the same name and columns would pass the comparison above, so this rules it out.
    QVERIFY2(!m_db->tables().contains(view), "a view, not a table");
}

// Members are numbers beginning "00" or "10"; a group account "41..." and a
// visit without a number are guests. The team's business kind is its highest.
void TestUsageViews::teamsByMakeUp()
{
    // The four visits at 0700 make one team: the numbers beginning 00 and 10 are its 2 members,
    // the 41 account and the empty number its 2 guests. Of the kinds 01, 02, 01 and 01 the
    // highest, 02, stands for the team.
    visit(db(), "20250304", "101", "0700", "0010010001", "01");
    visit(db(), "20250304", "102", "0700", "1010010002", "02");
    visit(db(), "20250304", "103", "0700", "4125030401", "01");
    visit(db(), "20250304", "104", "0700", "", "01");
    // Same date and course but seven minutes later, so it counts as a team of its own.
    visit(db(), "20250304", "105", "0707", "0010010003", "11");
    // A lone visit without member number or business kind must still appear as a team of one
    // guest; its kind reads "-".
    visit(db(), "20250305", "101", "0700", "", "");
    QCOMPARE(rows(db(), "SELECT SALE_DATE, COME_COURSE, COME_TIME, TEAM_TOT_COUNT, MEMBER_COUNT, GUEST_COUNT,"
                        " BUSINESS_GUBUN FROM HA010VE ORDER BY SALE_DATE, COME_TIME"),
             (QStringList{"20250304|IC|0700|4|2|2|02", "20250304|IC|0707|1|1|0|11", "20250305|IC|0700|1|0|1|-"}));
}

// "21" green, "22" cart, every other kind rental; the taxes are the seven
// taxes and levies; a period's sums are those of its lines.
void TestUsageViews::frontDeskLinesByBusinessKind()
{
    calendar(db());
    visit(db(), "20250304", "101", "0700", "", "01");
    visit(db(), "20250304", "102", "0700", "", "11");
    visit(db(), "20250305", "101", "0700", "", "01");
    line(db(), "20250304", "101", 1, "21", "01", 110000, 12000);
    line(db(), "20250304", "101", 2, "22", "01", 22000);
    line(db(), "20250304", "101", 3, "23", "01", 11000);
    line(db(), "20250304", "101", 4, "20", "01", 5500);
    line(db(), "20250304", "102", 1, "21", "11", 132000, 12000);
    line(db(), "20250305", "101", 1, "21", "01", 99000);
    // For kind 01 on the 4th, menus 23 and 20 both fall to rental: 11000 + 5500 = 16500. Kind 11
    // has a green fee only, and its other columns must read 0, not NULL.
    QCOMPARE(rows(db(), "SELECT SALE_DATE, BUSI_CODE, GREEN_FEE, CART_FEE, RENT_FEE FROM HA020VE"
                        " ORDER BY SALE_DATE, BUSI_CODE"),
             (QStringList{"20250304|01|110000|22000|16500", "20250304|11|132000|0|0", "20250305|01|99000|0|0"}));
    // Kind 01 on the 4th: the nets 89091 + 20000 + 10000 + 5000 make 124091, and the levy of 12000
    // with the VAT of 8909 + 2000 + 1000 + 500 makes 24409. Together they are the sale amount of
    // 148500.
    QCOMPARE(rows(db(), "SELECT SALE_DATE, BUSI_CODE, NET_AMT, TAX_AMT, SALE_AMT FROM HA021VE"
                        " ORDER BY SALE_DATE, BUSI_CODE"),
             (QStringList{"20250304|01|124091|24409|148500", "20250304|11|109091|22909|132000",
                          "20250305|01|90000|9000|99000"}));
    const QString lines = "SELECT SUM(SALE_AMT), SUM(NET_AMT) FROM HA020MS WHERE SALE_DATE BETWEEN :F AND :T";
    // Two subqueries put the sums of both views into one row, to match the shape of the query on
    // the lines. F and T each appear twice and are bound from a single value.
    const QString views = "SELECT (SELECT SUM(GREEN_FEE + CART_FEE + RENT_FEE) FROM HA020VE WHERE SALE_DATE BETWEEN :F AND :T),"
                          " (SELECT SUM(NET_AMT) FROM HA021VE WHERE SALE_DATE BETWEEN :F AND :T) FROM DUAL";
    // A period of one day leaves out the line of the 5th, so a view that ignored the date would
    // give a larger sum.
    const QVariantMap period{{"F", "20250304"}, {"T", "20250304"}};
    QCOMPARE(rows(db(), views, period), rows(db(), lines, period));
    // The fixed figures keep the comparison above from passing on two equally wrong sums: 148500 +
    // 132000 = 280500 and 124091 + 109091 = 233182.
    QCOMPARE(rows(db(), views, period), QStringList{"280500|233182"});
}

void TestUsageViews::outletSalesByDayKindAndPart_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("entered");   // U_DATE
    QTest::addColumn<QString>("busiCode");
    // The first digit of the code is the kind of day (0 weekday, 1 weekend, 2 holiday), the second
    // the part of the day: 1 from 06:00 until just before 12:00, 2 for all other times, the early
    // hours included.
    QTest::newRow("weekday 05:30") << "20250304" << "20250304053000" << "02";
    QTest::newRow("weekday 06:00") << "20250304" << "20250304060000" << "01";
    // The last second of the morning; with the next row it fixes the border at exactly 12:00:00.
    QTest::newRow("weekday 11:59") << "20250304" << "20250304115959" << "01";
    QTest::newRow("weekday 12:00") << "20250304" << "20250304120000" << "02";
    QTest::newRow("weekday 23:10") << "20250304" << "20250304231000" << "02";
    // A sale without an entry time is not dropped but counted in part 2.
    QTest::newRow("no entry time") << "20250304" << "" << "02";
    // The sale stays on its own SALE_DATE; only the time of day is taken from the entry, here
    // 07:00 and so part 1.
    QTest::newRow("entered the next day") << "20250304" << "20250305070000" << "01";
    QTest::newRow("Saturday") << "20250308" << "20250308090000" << "11";
    // The calendar's holiday mark outranks the weekday: a Thursday gives 2, and 13:00 gives part
    // 2.
    QTest::newRow("holiday on a Thursday") << "20250306" << "20250306130000" << "22";
    // A date without a calendar row must still show its sales, with the kind of day taken from the
    // date itself.
    QTest::newRow("Sunday not in the calendar") << "20250309" << "20250309100000" << "11";
}

// One sale of each view's outlet: both views put it under the same kind and part.
void TestUsageViews::outletSalesByDayKindAndPart()
{
    QFETCH(QString, date);
    QFETCH(QString, entered);
    QFETCH(QString, busiCode);
    calendar(db());
    // Held in a named variable because sale() takes a plain pointer, which has to stay valid
    // through both calls.
    const QByteArray d = date.toLatin1();
    sale(db(), d.constData(), "1901", entered, 30000);
    sale(db(), d.constData(), "2004", entered, 7000);
    // The whole view is compared, so the other outlet's sale turning up here as a second row or in
    // the sum would fail.
    QCOMPARE(rows(db(), "SELECT SALE_DATE, BUSI_CODE, SALE_AMT FROM HA022VE"), QStringList{date + "|" + busiCode + "|30000"});
    QCOMPARE(rows(db(), "SELECT SALE_DATE, BUSI_CODE, SALE_AMT FROM HA023VE"), QStringList{date + "|" + busiCode + "|7000"});
}

// "1901" alone in HA022VE, "2002".."2006" summed in HA023VE; the desk's own
// "2001" (the accounting close), "7901" and void lines in neither.
void TestUsageViews::outletsOfEachView()
{
    calendar(db());
    const char* const day = "20250304";
    sale(db(), day, "1901", "20250304080000", 10000);
    // Void: if it counted, the morning sum would be 11000 instead of 10000.
    sale(db(), day, "1901", "20250304090000", 1000, "N");
    sale(db(), day, "1901", "20250304130000", 20000);
    // The amounts double, 100 + 200 + 400 + 800 + 1600 = 3100, so each selection of outlets has a
    // sum of its own and a wrong total tells which one is left out.
    int amount = 100;
    for (const char* outlet : {"2002", "2003", "2004", "2005", "2006"}) {
        sale(db(), day, outlet, "20250304100000", amount);
        amount *= 2;
    }
    sale(db(), day, "2002", "20250304100000", 50000, "N");
    // Entered at 23:00, this sale would add a "02" row to a view that took it in, while the 7901
    // sale at 10:00 would swell the "01" sum.
    sale(db(), day, "2001", "20250304230000", 900000);
    sale(db(), day, "7901", "20250304100000", 70000);
    QCOMPARE(rows(db(), "SELECT BUSI_CODE, SALE_AMT FROM HA022VE ORDER BY BUSI_CODE"), (QStringList{"01|10000", "02|20000"}));
    QCOMPARE(rows(db(), "SELECT BUSI_CODE, SALE_AMT FROM HA023VE ORDER BY BUSI_CODE"), QStringList{"01|3100"});
}

QTEST_GUILESS_MAIN(TestUsageViews)
#include "tst_usage_views.moc"
