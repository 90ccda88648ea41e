/*
 * Checks the date, number and text routines against tables of inputs and expected results, then
 * the clock, the constant tables and the cursor classes. Much of each table is input that is not
 * accepted, since callers depend on what comes back: the two dash routines return such text
 * unchanged, the weekday name is empty and the number is 0. The program runs without a GUI
 * application, which the cursor test needs.
 */
#include "Routines.h"
#include "Runtime.h"
#include "WaitCursor.h"
#include <QTest>

class TestRoutines : public QObject {
    Q_OBJECT
private slots:
    void dashDate_data();
    void dashDate();
    void undashDate_data();
    void undashDate();
    void isValidDate_data();
    void isValidDate();
    void dayOfWeekName_data();
    void dayOfWeekName();
    void digitsOnly_data();
    void digitsOnly();
    void strToInt64Safe_data();
    void strToInt64Safe();
    void todayTextFollowsClock();
    void constantTables();
    void cursorsWithoutAGuiApplication();
};

void TestRoutines::dashDate_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("8 digits") << "20240107" << "2024-01-07";
    QTest::newRow("dashed") << "2024-01-07" << "2024-01-07";
    // Dots are accepted as separators on the way in, but the result always has dashes.
    QTest::newRow("dots") << "2024.01.07" << "2024-01-07";
    // A day that is not in the calendar comes back as it was, not moved on to 1 March.
    QTest::newRow("30 February unchanged") << "20240230" << "20240230";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("6 digits") << "202401" << "202401";
    QTest::newRow("leap day") << "20240229" << "2024-02-29";
    QTest::newRow("no leap day 2023") << "20230229" << "20230229";
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400
    // and has one.
    QTest::newRow("1900 not leap") << "19000229" << "19000229";
    QTest::newRow("2000 leap") << "20000229" << "2000-02-29";
    QTest::newRow("year 0") << "00000101" << "00000101";
}

void TestRoutines::dashDate()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(DashDate(in), out);
}

void TestRoutines::undashDate_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("dashed") << "2024-01-07" << "20240107";
    // Only dashes are removed, and only from a real date. Callers must not take the result for
    // eight digits without checking it.
    QTest::newRow("slashes unchanged") << "2024/01/07" << "2024/01/07";
    QTest::newRow("month 13 unchanged") << "2024-13-01" << "2024-13-01";
    QTest::newRow("8 digits unchanged") << "20240107" << "20240107";
    QTest::newRow("30 February unchanged") << "2024-02-30" << "2024-02-30";
}

void TestRoutines::undashDate()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(UndashDate(in), out);
}

void TestRoutines::isValidDate_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<bool>("valid");
    QTest::newRow("8 digits") << "20240107" << true;
    QTest::newRow("dashed") << "2024-01-07" << true;
    QTest::newRow("dots") << "2024.01.07" << true;
    // Month and day need two digits each, so a short form is refused and not padded.
    QTest::newRow("no leading zeros") << "2024-1-5" << false;
    // Any 10-character text used to pass because DashDate returns it unchanged.
    QTest::newRow("dashed 30 February") << "2024-02-30" << false;
    QTest::newRow("ten letters") << "abcdefghij" << false;
    QTest::newRow("8 digits 30 February") << "20240230" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRoutines::isValidDate()
{
    QFETCH(QString, in);
    QFETCH(bool, valid);
    QCOMPARE(IsValidDate(in), valid);
    // Both functions must give the same answer for every row of the table.
    QCOMPARE(IsDateText(in), valid);
}

void TestRoutines::dayOfWeekName_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("name");
    QTest::newRow("sunday") << "20240107" << "일요일";
    QTest::newRow("saturday") << "20240113" << "토요일";
    // This is the same Sunday as in the first row, but only the eight-digit form is accepted.
    // Dashed text has to go through UndashDate first.
    QTest::newRow("dashed gives nothing") << "2024-01-07" << "";
    QTest::newRow("invalid") << "20240230" << "";
}

void TestRoutines::dayOfWeekName()
{
    QFETCH(QString, in);
    QFETCH(QString, name);
    QCOMPARE(DayOfWeekName(in), name);
}

void TestRoutines::digitsOnly_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("negative with separator") << "-1,234" << "-1234";
    // A minus counts only as the very first character. Between digits it is dropped like a
    // separator, and after a leading blank it is lost too, so " -5" gives "5".
    QTest::newRow("minus between digits") << "12-34" << "1234";
    QTest::newRow("date") << "2024-01-07" << "20240107";
    QTest::newRow("blank first then minus") << " -5" << "5";
    QTest::newRow("empty") << "" << "";
}

void TestRoutines::digitsOnly()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(DigitsOnly(in), out);
}

void TestRoutines::strToInt64Safe_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<qint64>("out");
    QTest::newRow("plain") << "12345" << qint64(12345);
    QTest::newRow("negative") << "-42" << qint64(-42);
    QTest::newRow("blanks only") << "   " << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // Leading blanks are skipped but a trailing one makes the whole text invalid. As invalid text
    // gives 0, the result alone cannot tell it from a real zero.
    QTest::newRow("trailing blank") << "12 " << qint64(0);
    QTest::newRow("separator") << "1,000" << qint64(0);
    QTest::newRow("decimal point") << "1.5" << qint64(0);
    QTest::newRow("leading blanks") << "  77" << qint64(77);
    QTest::newRow("largest") << "9223372036854775807" << std::numeric_limits<qint64>::max();
    // One above the largest qint64. The result is 0, neither the limit nor a wrapped negative
    // number.
    QTest::newRow("out of range") << "9223372036854775808" << qint64(0);
    QTest::newRow("letters") << "abc" << qint64(0);
}

void TestRoutines::strToInt64Safe()
{
    QFETCH(QString, in);
    QFETCH(qint64, out);
    QCOMPARE(StrToInt64Safe(in), out);
}

void TestRoutines::todayTextFollowsClock()
{
    appclock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(9, 30)));
    QCOMPARE(TodayText(), QStringLiteral("20261215"));
    // An invalid QDateTime gives the clock back to the system, which the next check confirms;
    // later tests then see the real date.
    appclock::setFixed(QDateTime());
    QCOMPARE(TodayText(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

void TestRoutines::constantTables()
{
    // The table runs from Sunday at 0 to Saturday at 6. QDate::dayOfWeek() counts Monday as 1 and
    // Sunday as 7, so its value needs % 7 to serve as an index here.
    QCOMPARE(kWeekdayNames[0], QStringLiteral("일요일"));
    QCOMPARE(kWeekdayNames[6], QStringLiteral("토요일"));
    QCOMPARE(Int64ToStrDef(-9), QStringLiteral("-9"));
}

// Tools and these tests have no QGuiApplication: Qt's cursor routines would
// work on memory that is not there, so the cursor is left alone.
void TestRoutines::cursorsWithoutAGuiApplication()
{
    QVERIFY(!hasGuiCursor());
    WaitCursor wait;
    {
        // The inner scope ends NormalCursor while the wait cursor is still active, the nesting
        // used to ask a question during long work.
        NormalCursor ask;
    }
    // Restores early, so the destructor of `wait` then runs after an explicit restore. The test
    // passes if none of these steps crashes.
    wait.restore();
}

// Creates only a QCoreApplication. With QTEST_MAIN there would be a GUI application and the cursor
// test would lose its precondition.
QTEST_GUILESS_MAIN(TestRoutines)
#include "tst_routines.moc"
