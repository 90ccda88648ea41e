/*
 * Builds one demo database for a fixed business day and then checks, almost wholly in SQL, that
 * its rows agree with each other across tables. initTestCase creates the schema and fills it, and
 * later cases read that same database through m_t, so a case that writes brackets its work with
 * BEGIN and a guarded ROLLBACK. Cases that need a build of their own make a local TestDb instead.
 * Most checks flatten a query into a list of strings with column() and compare it with literals
 * that hold only for this day and key. Some cases also run the stored procedures, to show that the
 * seeded rows can be cancelled, closed and reopened like rows saved by the desk.
 */
#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/Demo.h"
#include "resort_db/SqlUtil.h"

#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace resort_db;

namespace {

// The SQL below spells this day out as '20260506' and counts other days from it: '20260503' is
// three days back, '20260429' seven. Moving the constant alone would leave those literals pointing
// at days the demo builds differently.
const QDate kToday(2026, 5, 6);
// Used twice, and both uses must agree: buildDemo gets it for the database side, and settings()
// protects a sample text with it to see whether the database can read it back.
const QString kProtectKey = QStringLiteral("demo-test-key");

// Runs a query and keeps only the first selected column, which is why the callers glue several
// columns together with || and ':'. No rows gives an empty list, while a row holding NULL gives
// one empty string, so the two cases compare differently. Parameter names are passed without the
// colon.
QStringList column(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
{
    QStringList values;
    QSqlQuery q = exec(db, sql, params);
    // A fresh query stands before its first row, so next() has to come before the first value(0);
    // the loop then takes the first row as well.
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// What the main window grants: level programs, plus 'Y' additions, minus 'N' removals.
QStringList rightsOf(QSqlDatabase& db, const QString& empNo)
{
    // UNION and EXCEPT rank equally and run from top to bottom, so this reads as (level UNION
    // additions) EXCEPT removals. An 'N' row therefore wins even over a 'Y' row for the same
    // program. UNION also drops duplicates: a program granted by level and by addition comes out
    // once, which the list comparison in demoEmployeeGetsEveryProgram needs.
    return column(db,
                  "SELECT P.PROGRAM_ID FROM ZA130MS L "
                  "  JOIN ZA140MS P ON P.PROJECT_ID = L.PROJECT_ID AND P.PROJECT_LEVEL = L.PROJECT_LEVEL "
                  " WHERE L.EMP_NO = :EMP_NO AND L.PROJECT_ID = :PROJECT_ID "
                  "UNION "
                  "SELECT PROGRAM_ID FROM ZA150MS "
                  " WHERE EMP_NO = :EMP_NO AND PROJECT_ID = :PROJECT_ID AND ADD_YN = 'Y' "
                  "EXCEPT "
                  "SELECT PROGRAM_ID FROM ZA150MS "
                  " WHERE EMP_NO = :EMP_NO AND PROJECT_ID = :PROJECT_ID AND ADD_YN = 'N'",
                  {{"EMP_NO", empNo}, {"PROJECT_ID", demo::kProjectId}});
}

// Keeps the order of golfPrograms(), so a position in this list is also a valid index into that
// table; menuProgramsAreThePrograms relies on this to find the name that belongs to a code.
QStringList programCodes()
{
    QStringList codes;
    // Codes are read as Latin-1, while the names in the same entries hold Korean text and are read
    // as UTF-8 wherever they are used.
    for (const ProgramEntry& p : golfPrograms())
        codes << QString::fromLatin1(p.code);
    return codes;
}

}  // namespace

// Qt Test finds the cases as private slots and runs them in the order declared, with initTestCase
// before and cleanupTestCase after them. They share one database, so a case must leave the rows as
// it found them or a later one reads changed data.
class TestDemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void programTable();
    // A slot whose name ends in _data is not a case itself: Qt Test calls it before the slot of
    // the same name without the suffix, which then runs once per row added here. Renaming one of
    // the pair without the other breaks the link.
    void rights_data();
    void rights();
    void demoEmployeeGetsEveryProgram();
    void menuProgramsAreThePrograms();
    void noEmptyTextIsStored();
    void requiredCodeRows_data();
    void requiredCodeRows();
    void everyCodeHeadIsThere();
    void orderedHeads_data();
    void orderedHeads();
    void calendarCoversThreeYears();
    void settings();
    void passwordsUseTheDemoKey();
    void outletsAndTerminal();
    void freshProtectKeyPerBuild();
    void refusesWithoutSchemaOrTwice();

    void postPayLinesOnOpenVisits();
    void outletBillsOfTheDay();
    void companionPaidAndDepositTeams();
    void settledTeamAsThePaymentLeavesIt();
    void settledLockerTakenAgain();
    void prepaidGreenFee();
    void prepaidTeam();
    void prepaidTeamCancelsToNothing();
    void hotelStays();
    void creditRegister();
    void settledTeamCancelsToNothing();
    void playedDays_data();
    void playedDays();
    void closingRoundTrip();
    void closedForGoodAndToday();
    void gameProgressBoard();

    void postPayLinesOnTheTemporaryLocker();
    void depositTeamSettled();
    void rentalsOfTodayAndPastDays();
    void memberFamilyHistory();
    void liveReservationsOfToday();

    void scorecardsOfThePlayedDays();
    void visitNotesWithTheSlotCaddie();
    void golfRecordsOfTodayAndYesterday();
    void accidentsOfTwoDays();
    void personalColumns_data();
    void personalColumns();
    void tournamentsWithTheirRows();
    void memberNoteCards();

    void playedWeeksClosedForGood();
    void playedWeeksCover_data();
    void playedWeeksCover();
    void everyTeamMakeUp();
    void outletSalesBeforeAndAfterNoon();
    void idleDayNoShowAndCancellation();
    void groupEventOnTwoDays();

private:
    // Declared before m_t on purpose or not, the order matters: members are destroyed in reverse,
    // so the database object goes first and the directory holding its file is removed after it.
    QTemporaryDir m_dir;
    // Empty until initTestCase fills it and again after cleanupTestCase. If initTestCase fails, Qt
    // Test runs none of the cases, so they do not meet the null pointer.
    std::unique_ptr<TestDb> m_t;
    // Hands out a reference because column() and the procedure helpers take the database by
    // non-const reference; it dereferences m_t without a check, so it may be used only between
    // initTestCase and cleanupTestCase.
    QSqlDatabase& db() { return m_t->db(); }
};

// The steps depend on each other: a directory for the file, an open database, the schema, then the
// data. Each one is verified before the next, and since a failed QVERIFY returns from the
// function, the first message shown is the real cause and not a consequence of it.
void TestDemo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_t = std::make_unique<TestDb>(m_dir.filePath("demo.db"));
    QVERIFY(m_t->isOpen());
    QString error;
    // Must come before buildDemo, which fills existing tables and does not create them;
    // refusesWithoutSchemaOrTwice shows it failing on a database without a schema.
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    DemoOptions opt;
    // Without a date the demo is laid around the host's current day, and the dated literals in the
    // cases would match only by chance.
    opt.today = kToday;
    // Without a key each build protects under a different one, as freshProtectKeyPerBuild shows,
    // and settings() could not produce a text that this database can decode.
    opt.protectKey = kProtectKey;
    QVERIFY2(buildDemo(db(), opt, &error), qPrintable(error));
}

// Lets go of the database while the temporary directory still exists, so the file is no longer
// held by m_t when the directory is deleted.
void TestDemo::cleanupTestCase()
{
    m_t.reset();
}

// Checks the compiled-in program table only and touches no database; the cases on rights and menus
// then use that table as their yardstick.
void TestDemo::programTable()
{
    const QStringList codes = programCodes();
    QCOMPARE(codes.size(), 64);
    // A set keeps one copy of each code, so 64 entries here as well as in the list means that no
    // code occurs twice.
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 64);
    QCOMPARE(codes.first(), QString("HAI010"));
    QCOMPARE(codes.last(), QString("HXS010"));
    QHash<QString, QString> names;
    for (const ProgramEntry& p : golfPrograms()) {
        // The code serves as the failure message, so an entry without a name can be identified at
        // once.
        QVERIFY2(QString::fromUtf8(p.name).size() > 0, p.code);
        names.insert(p.code, QString::fromUtf8(p.name));
    }
    // Three names are compared in full. They mix Korean with Latin letters and an underscore, so a
    // name read in the wrong encoding or attached to the wrong code shows up here, which the
    // length check above would let through.
    QCOMPARE(names.value("HAS120"), QString("회원별 CHECK_IN_OUT현황"));
    QCOMPARE(names.value("HHS210"), QString("체육진흥기금 집계"));
    QCOMPARE(names.value("HID030"), QString("락카 팀원 수정"));
}

// The first rows cover the two ways to gain a program, by level and by personal addition, for both
// employees. The last three cover the ways to be without one. HBI010 and HXS010 appear for both
// employees with opposite answers, so a query that ignored the employee number would fail.
void TestDemo::rights_data()
{
    QTest::addColumn<QString>("empNo");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("granted");
    QTest::newRow("manager: level program") << demo::kEmpNo << "HBI010" << true;
    QTest::newRow("manager: personal addition") << demo::kEmpNo << "HXS010" << true;
    QTest::newRow("front: level program") << demo::kEmpNo2 << "HAI010" << true;
    QTest::newRow("front: personal addition") << demo::kEmpNo2 << "HCI010" << true;
    QTest::newRow("front: removal wins") << demo::kEmpNo2 << "HAS030" << false;
    QTest::newRow("front: not the level's") << demo::kEmpNo2 << "HBI010" << false;
    QTest::newRow("front: no fee test") << demo::kEmpNo2 << "HXS010" << false;
}

void TestDemo::rights()
{
    QFETCH(QString, empNo);
    QFETCH(QString, program);
    QFETCH(bool, granted);
    // Membership is enough here; the complete list is compared only for the first employee, in
    // demoEmployeeGetsEveryProgram.
    QCOMPARE(rightsOf(db(), empNo).contains(program), granted);
}

// The first employee's rights must equal the whole program table, no more and no less. The lists
// are compared element by element, so an unknown program, a missing one or a duplicate each fails.
void TestDemo::demoEmployeeGetsEveryProgram()
{
    QStringList rights = rightsOf(db(), demo::kEmpNo);
    QStringList codes = programCodes();
    // The rights query has no ORDER BY, so its row order is up to the database; sorting both sides
    // leaves only the contents to compare.
    rights.sort();
    codes.sort();
    QCOMPARE(rights, codes);
    QCOMPARE(column(db(), "SELECT EMP_NAME FROM ZA010MS WHERE EMP_NO = :E", {{"E", demo::kEmpNo}}),
             QStringList{demo::kEmpName});
    QCOMPARE(column(db(), "SELECT EMP_NAME FROM ZA010MS WHERE EMP_NO = :E", {{"E", demo::kEmpNo2}}),
             QStringList{demo::kEmpName2});
}

// Compares the stored menu entries with the program table in both content and order. The join to
// ZA040MS is an inner one, so a program under a menu that does not exist drops out and the final
// list comes up short.
void TestDemo::menuProgramsAreThePrograms()
{
    const QStringList codes = programCodes();
    QSqlQuery q = exec(db(),
                       "SELECT P.PROGRAM_ID, P.PROGRAM_NAME, P.DISPLAY_SEQ, M.DISPLAY_SEQ FROM ZA050MS P "
                       "  JOIN ZA040MS M ON M.PROJECT_ID = P.PROJECT_ID AND M.MENU_ID = P.MENU_ID "
                       " WHERE P.PROJECT_ID = :P ORDER BY P.DISPLAY_SEQ",
                       {{"P", demo::kProjectId}});
    QStringList seen;
    while (q.next()) {
        const QString id = q.value(0).toString();
        const int at = codes.indexOf(id);
        // indexOf gives -1 for a code the table does not know, and the next check uses the
        // position as an index, so this has to be verified first.
        QVERIFY2(at >= 0, qPrintable(id));
        QCOMPARE(q.value(1).toString(), QString::fromUtf8(golfPrograms().at(at).name));
        // A NULL sequence converts to 0, so asking for a positive number rejects a missing value
        // together with a zero one, here for the program and below for its menu.
        QVERIFY(q.value(2).toLongLong() > 0);
        QVERIFY(q.value(3).toLongLong() > 0);
        seen << id;
    }
    // one row per code, in table order, every one under a shown menu
    QCOMPARE(seen, codes);
    // Counts without a project filter, so rows belonging to some other project, which the query
    // above would not return, are noticed too.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM ZA050MS"), QStringList{"64"});
}

// Goes through the catalogue instead of a fixed list, so a table added to the schema is covered
// without touching this case. NULL does not match = '' in SQLite or PostgreSQL, so values left out
// as NULL pass and only a stored empty text counts.
void TestDemo::noEmptyTextIsStored()
{
    for (const QString& table : m_t->tables()) {
        for (const QString& col : m_t->columns(table, true)) {
            // names come from the catalogue; a count per column tells where an empty text slipped in
            QSqlQuery q(db());
            // Table and column names cannot be bound as parameters, so they are put into the text;
            // they come from the database's own catalogue.
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ''").arg(table, col)));
            QVERIFY(q.next());
            QVERIFY2(q.value(0).toInt() == 0, qPrintable(table + "." + col));
        }
    }
}

// Each row names a key (head and detail), the column to read and the text expected there. Values
// are compared as text, so even a number such as the "6" of Z0023/0010 is written as a string.
void TestDemo::requiredCodeRows_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("site name") << "Z9999" << "GOLF" << "DETAIL_NAME" << "하늬 골프앤리조트";
    QTest::newRow("non-member") << "B0003" << "10" << "DETAIL_NAME" << "비회원";
    QTest::newRow("proxy") << "B0003" << "04" << "DETAIL_NAME" << "위임장";
    QTest::newRow("early bird") << "B0003" << "88" << "DETAIL_NAME" << "조조할인";
    QTest::newRow("yearly booking") << "B0003" << "94" << "DETAIL_NAME" << "연부킹";
    QTest::newRow("member guest") << "B0003" << "95" << "DETAIL_NAME" << "회원동반";
    QTest::newRow("no discount") << "B0021" << "00" << "DETAIL_NAME" << "해당없음";
    QTest::newRow("holiday kind") << "C0021" << "2" << "ITEM2" << "2";
    QTest::newRow("weekend 3 name") << "C0021" << "13" << "ITEM3" << "주말";
    QTest::newRow("course IN") << "C0101" << "IC" << "DETAIL_NAME" << "IN";
    QTest::newRow("course OUT") << "C0101" << "OC" << "DETAIL_NAME" << "OUT";
    // ITEM7 and ITEM4 are separate flags: OP has "N" in the first and "Y" in the second. Two later
    // queries depend on ITEM4: liveReservationsOfToday keeps only states with 'Y', and
    // gameProgressBoard looks for today's tee times in a state without it.
    QTest::newRow("walk-in live") << "C0103" << "WI" << "ITEM7" << "Y";
    QTest::newRow("open not live") << "C0103" << "OP" << "ITEM7" << "N";
    QTest::newRow("open shown") << "C0103" << "OP" << "ITEM4" << "Y";
    QTest::newRow("no-show hidden") << "C0103" << "NS" << "ITEM4" << "N";
    QTest::newRow("18 holes") << "H0002" << "A2" << "DETAIL_NAME" << "18홀";
    QTest::newRow("women") << "Z0008" << "2" << "DETAIL_NAME" << "여";
    QTest::newRow("men") << "Z0008" << "1" << "DETAIL_NAME" << "남";
    QTest::newRow("women used") << "Z0008" << "2" << "ITEM1" << "Y";
    // 440 is also the code depositTeamSettled expects on the first payment of the team that had a
    // deposit, so the code row and that payment have to change together.
    QTest::newRow("deposit used") << "Z0016" << "440" << "DETAIL_NAME" << "예약금사용";
    QTest::newRow("business receipt") << "Z0017" << "N" << "DETAIL_NAME" << "사업자";
    QTest::newRow("menu kind rental") << "J0001" << "23" << "DETAIL_NAME" << "대여료";
    QTest::newRow("caddie in service") << "H0009" << "C" << "DETAIL_NAME" << "재직";
    QTest::newRow("easy check length") << "Z0023" << "0010" << "ITEM4" << "6";
}

// The column to check is data, so the whole row is selected and the column is looked up by name
// afterwards. The lookup ignores case, which matters because PostgreSQL reports unquoted names in
// lower case. An unknown column gives index -1 and an empty value, which fails the comparison.
void TestDemo::requiredCodeRows()
{
    QFETCH(QString, head);
    QFETCH(QString, detail);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QSqlQuery q = exec(db(), "SELECT * FROM ZX010MS WHERE HEAD = :H AND DETAIL = :D", {{"H", head}, {"D", detail}});
    // Without this check a missing code row would show up only as an empty value; the message
    // gives head and detail instead.
    QVERIFY2(q.next(), qPrintable(head + "/" + detail));
    QCOMPARE(q.value(q.record().indexOf(field)).toString(), value);
}

// Asks only that each listed head has at least one row; what the rows contain is left to
// requiredCodeRows and orderedHeads. Heads beyond the list are allowed.
void TestDemo::everyCodeHeadIsThere()
{
    const QStringList have = column(db(), "SELECT DISTINCT HEAD FROM ZX010MS");
    for (const char* head : {"Z9999", "B0001", "B0003", "B0021", "C0010", "C0021", "C0101", "C0102", "C0103",
                             "H0002", "H0003", "H0004", "H0005", "H0006", "H0009", "H0010", "H0011", "H0012",
                             "H0013", "H0014", "H0015", "H0016", "H0017", "H0018", "H0020", "H0021", "H0022",
                             "H0024", "H0025", "H0026", "H0027", "J0001", "K0006", "Z0003", "Z0006", "Z0008",
                             "Z0016", "Z0017", "Z0021", "Z0022", "Z0023"})
        QVERIFY2(have.contains(head), head);
    // a voucher of another company in use
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM ZX010MS WHERE HEAD = 'K0006' AND ITEM1 = 'Y' AND ITEM2 = 'N'")
                 .value(0).toInt() > 0,
             true);
}

// Only the beginning of each list is given. For H0006 and H0013 that is a single code, so these
// two rows pin down which entry comes first and leave the rest free.
void TestDemo::orderedHeads_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QStringList>("first");
    QTest::newRow("pay unit") << "H0004" << QStringList{"A", "B", "C"};
    QTest::newRow("cash receipt") << "Z0017" << QStringList{"N", "Y"};
    QTest::newRow("score method") << "H0006" << QStringList{"P1"};
    QTest::newRow("attendance default") << "H0013" << QStringList{"01"};
}

// Reads the codes by SORT_SEQ, with DETAIL settling ties so that equal sequence numbers still give
// a fixed order.
void TestDemo::orderedHeads()
{
    QFETCH(QString, head);
    QFETCH(QStringList, first);
    const QStringList rows = column(db(), "SELECT DETAIL FROM ZX010MS WHERE HEAD = :H ORDER BY SORT_SEQ, DETAIL",
                                    {{"H", head}});
    // Cuts the list to the expected length: for H0004 the first three codes must be A, B, C,
    // whatever follows them. If there are fewer rows than expected, mid() returns what there is
    // and the comparison fails.
    QCOMPARE(rows.mid(0, first.size()), first);
}

// With today in 2026 the calendar runs from the start of the year before to the end of the year
// after. None of 2025, 2026 and 2027 is a leap year, so 3 x 365 = 1095 rows are due; together with
// the first and last date the count reveals missing days.
void TestDemo::calendarCoversThreeYears()
{
    QCOMPARE(column(db(), "SELECT MIN(CALN_DATE) FROM ZX020MS").value(0),
             QString("20250101"));
    QCOMPARE(column(db(), "SELECT MAX(CALN_DATE) FROM ZX020MS"), QStringList{"20271231"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM ZX020MS"), QStringList{"1095"});
    // Joining flag and name with || checks both at once: if the name were NULL the whole
    // expression would be NULL and come back as an empty string, not as "Y" plus a name.
    QCOMPARE(column(db(), "SELECT HOLIDAY_YN || HOLIDAY_NAME FROM ZX020MS WHERE CALN_DATE = :D",
                    {{"D", "20260815"}}),
             QStringList{"Y광복절"});
    QCOMPARE(column(db(), "SELECT HOLIDAY_YN || HOLIDAY_NAME FROM ZX020MS WHERE CALN_DATE = :D",
                    {{"D", "20270101"}}),
             QStringList{"Y신정"});
    // The counterpart to the two holidays: 7 May 2026 is an ordinary Thursday, so a calendar that
    // flagged every day would fail here.
    QCOMPARE(column(db(), "SELECT HOLIDAY_YN FROM ZX020MS WHERE CALN_DATE = :D", {{"D", "20260507"}}),
             QStringList{"N"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM ZX020MS WHERE HOLIDAY_YN = 'Y' AND HOLIDAY_NAME IS NULL"),
             QStringList{"0"});
}

// Besides the stored defaults this case checks what must be absent. The three keys expected to be
// missing compare with an empty list, meaning no row at all; a row with an empty value would give
// a list of one and fail.
void TestDemo::settings()
{
    const auto setting = [&](const char* key) {
        return column(db(), "SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = :K", {{"K", key}});
    };
    // the protection key lives apart from the data, never as a setting
    QCOMPARE(setting("PROTECT_KEY"), QStringList{});
    QCOMPARE(setting("CART_FEE"), QStringList{"100000"});
    QCOMPARE(setting("DEFAULT_CHARGE_GUBUN"), QStringList{"10"});
    QCOMPARE(setting("DEFAULT_RATE_GUBUN"), QStringList{"00"});
    QCOMPARE(setting("DEFAULT_ROUND_GUBUN"), QStringList{"A2"});
    // A build for a fixed day must not leave that day or a clock time behind as a setting.
    // prepaidTeam checks NOW again, as its prepayment was saved under a clock of its own.
    QCOMPARE(setting("TODAY"), QStringList{});
    QCOMPARE(setting("NOW"), QStringList{});
    // the key on the database side reads what the protect routine wrote
    QCOMPARE(column(db(), "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", protectText("010-1111-2222", kProtectKey)}}),
             QStringList{"010-1111-2222"});
}

// Reads the stored password code back with the key that fits it, for both employees, and then with
// another one. The key here is the literal handed to the function, not kProtectKey.
void TestDemo::passwordsUseTheDemoKey()
{
    const QString sql = "SELECT FN_ZA010MS_02(PASSWORD_CODE, :K) FROM ZA010MS WHERE EMP_NO = :E";
    QCOMPARE(column(db(), sql, {{"K", "GOLF"}, {"E", demo::kEmpNo}}), QStringList{demo::kEmpPassword});
    QCOMPARE(column(db(), sql, {{"K", "GOLF"}, {"E", demo::kEmpNo2}}), QStringList{demo::kEmpPassword});
    // One row still comes back, because the employee exists; only its value is empty. Hence a list
    // with one empty string is expected and not an empty list.
    QCOMPARE(column(db(), sql, {{"K", "XXXX"}, {"E", demo::kEmpNo}}), QStringList{""});
}

// Checks the outlets, tills and menu items that other cases take for granted: the terminal of the
// golf desk, the outlets that post bills to lockers, and the price lines the visits are charged
// with.
void TestDemo::outletsAndTerminal()
{
    QCOMPARE(column(db(), "SELECT CARD_TID FROM JA010DT WHERE UPJANG_CODE = '2001' AND POS_NO = '01'"),
             QStringList{demo::kCardTid});
    QVERIFY(!column(db(), "SELECT RECEIPT_REMARK1 FROM JA010DT WHERE UPJANG_CODE = '2001' AND POS_NO = '01'")
                 .value(0)
                 .isEmpty());
    // Exactly one row per outlet is asked for, since a duplicate in JA010MS would double the
    // result of any join on the outlet code.
    for (const char* outlet : {"2001", "2002", "2003", "2004", "2005", "2006", "1901", "7901", "3016"})
        QCOMPARE(column(db(), "SELECT COUNT(*) FROM JA010MS WHERE UPJANG_CODE = :U", {{"U", outlet}}),
                 QStringList{"1"});
    QCOMPARE(column(db(), "SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = '1901'"),
             QStringList{"하늬호텔(골프)"});
    // hotel outlets named by the room buildings
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM DZ021MS D LEFT JOIN JA010MS J ON J.UPJANG_CODE = D.UPJANG_CODE "
                          "WHERE J.UPJANG_CODE IS NULL"),
             QStringList{"0"});
    // At least one till must file its bills under another outlet or till number.
    // outletBillsOfTheDay uses this mapping, for example when bills of outlet 2006 are found under
    // 6006, till 11.
    QVERIFY(column(db(), "SELECT COUNT(*) FROM JA020MS WHERE MULTI_UPJANG_CODE <> UPJANG_CODE "
                         "OR MULTI_POS_NO <> POS_NO")
                .value(0)
                .toInt() >= 1);

    // Kind and price are returned as one text such as "21/-8000". Where only the kind matters,
    // section() takes the part before the slash, so those two prices may change without touching
    // this case.
    const QString menu = "SELECT MENU_GUBUN || '/' || UNIT_AMT FROM JB010MS WHERE UPJANG_CODE = '2001' AND MENU_CODE = :M";
    QCOMPARE(column(db(), menu, {{"M", "2001210100"}}).value(0).section('/', 0, 0), QString("21"));
    QCOMPARE(column(db(), menu, {{"M", "2001220100"}}).value(0).section('/', 0, 0), QString("22"));
    // Here the price is part of the check: this item is a reduction, a line of the green fee's
    // kind 21 with a negative amount.
    QCOMPARE(column(db(), menu, {{"M", "2001210001"}}), QStringList{"21/-8000"});
    // Asking for a positive price leaves reductions out, so the minimum of three counts only items
    // that can be charged as a rental.
    const QStringList rentals =
        column(db(), "SELECT MENU_CODE FROM JB010MS WHERE UPJANG_CODE = '2001' AND MENU_GUBUN = '23' "
                     "AND UNIT_AMT > 0 ORDER BY MENU_CODE");
    QVERIFY(rentals.size() >= 3);
    // The code is built from its parts: outlet 2001, kind 23 and four more characters make ten, as
    // in 2001230001, which rentalsOfTodayAndPastDays finds on two visits.
    for (const QString& code : rentals)
        QVERIFY2(code.startsWith("200123") && code.size() == 10, qPrintable(code));
}

// Builds twice with default options, each time in its own database, and compares what the same
// text turns into. The shared database is not touched.
void TestDemo::freshProtectKeyPerBuild()
{
    QStringList keys;
    for (int i = 0; i < 2; ++i) {
        // Created inside the loop, so the first database is closed before the second is set up and
        // nothing carries over between the builds.
        TestDb t;
        QVERIFY(t.withSchema());
        QString error;
        QVERIFY2(buildDemo(t.db(), DemoOptions{}, &error), qPrintable(error));
        // the key itself cannot be read: the same text protects differently under another key
        keys << column(t.db(), "SELECT FN_ZA010MS_04_PROTECT('010-1234-5678') FROM DUAL").value(0);
        // no date given: the calendar is built around the host's today
        const QString year = QString::number(QDate::currentDate().year());
        // Whatever the host's year is, its 1 January must be in the calendar exactly once; for
        // 2026 the parameter would be "20260101".
        QCOMPARE(column(t.db(), "SELECT COUNT(*) FROM ZX020MS WHERE CALN_DATE = :D", {{"D", year + "0101"}}),
                 QStringList{"1"});
    }
    // Two results could differ although one of them is empty, so the first is required to have a
    // length of its own before the two are compared.
    QVERIFY(keys.at(0).size() >= 16);
    QVERIFY(keys.at(0) != keys.at(1));
}

// Covers the two states in which buildDemo must refuse: tables that are not there, and tables
// already filled. In both it returns false and puts the reason in the error text.
void TestDemo::refusesWithoutSchemaOrTwice()
{
    TestDb bare;
    QString error;
    QVERIFY(!buildDemo(bare.db(), DemoOptions{}, &error));
    // The text comes from the database itself and differs between PostgreSQL and SQLite, so the
    // expected fragment follows the backend in use.
    QVERIFY2(error.contains(TestDb::isPg() ? "does not exist" : "no such table"), qPrintable(error));

    TestDb twice;
    QVERIFY(twice.withSchema());
    QVERIFY(buildDemo(twice.db(), DemoOptions{}, &error));
    // Runs on exactly the database the first build has just filled, with the same options, so the
    // filled tables are the only difference between success and refusal.
    QVERIFY(!buildDemo(twice.db(), DemoOptions{}, &error));
    QVERIFY2(error.contains("이미 존재합니다"), qPrintable(error));
    // the failed second build left the first one as it was
    QCOMPARE(column(twice.db(), "SELECT COUNT(*) FROM ZA050MS"), QStringList{"64"});
}

// Every post-pay line names a visit of its locker on the date; on a visit
// still unpaid it is the locker's open visit (its last one).
void TestDemo::postPayLinesOnOpenVisits()
{
    // Three counts that fix each other: 10 lines today and 8 yesterday leave 2 of the 20 for the
    // other days from the 3rd on.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA030MS WHERE SALE_DATE = '20260506'"), QStringList{"10"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA030MS WHERE SALE_DATE = '20260505'"), QStringList{"8"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA030MS WHERE SALE_DATE >= '20260503'"), QStringList{"20"});
    // A visit is named by date, locker and sequence number, because a locker can be given out
    // twice on one day, as 106 is. Lines whose locker is still undecided are skipped by the IS NOT
    // NULL condition.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA030MS P WHERE P.DECI_LOCKER_NO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM HA010MS V"
                          " WHERE V.SALE_DATE = P.SALE_DATE AND V.LOCKER_NO = P.DECI_LOCKER_NO"
                          " AND V.LOCKER_SEQ = P.DECI_LOCKER_SEQ)"),
             QStringList{"0"});
    // Looks for lines on an unpaid visit that is not the locker's last one. For locker 106, visit
    // 1 is paid and visit 2 open: a line on either passes, but if visit 1 were unpaid a line on it
    // would be counted.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA030MS P JOIN HA010MS V ON V.SALE_DATE = P.SALE_DATE"
                          " AND V.LOCKER_NO = P.DECI_LOCKER_NO AND V.LOCKER_SEQ = P.DECI_LOCKER_SEQ"
                          " WHERE V.PAY_YN = 'N' AND V.LOCKER_SEQ <> (SELECT MAX(W.LOCKER_SEQ) FROM HA010MS W"
                          " WHERE W.SALE_DATE = V.SALE_DATE AND W.LOCKER_NO = V.LOCKER_NO)"),
             QStringList{"0"});
    // the outlet typed the locker the line is charged to, or "999" for the desk to find
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA030MS WHERE TEMP_LOCKER_NO <> '999' AND (TEMP_LOCKER_NO <> DECI_LOCKER_NO"
                          " OR TEMP_LOCKER_SEQ <> DECI_LOCKER_SEQ OR DECI_LOCKER_NO IS NULL)"),
             QStringList{"0"});
    // nothing of the golf desk itself, and nobody is being settled
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA030MS WHERE UPJANG_CODE = '2001'"), QStringList{"0"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM IA010MS WHERE UPJANG_CODE = '2001' AND SALE_DATE = '20260506'"),
             QStringList{"0"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA090MS"), QStringList{"0"});
}

// The lounge, a shade house, the golf shop and the "1901" counter posted to
// the members' team, one lounge bill voided; each post-pay line is its bill's
// valid lines, kept under the sales system's codes, and their payment.
void TestDemo::outletBillsOfTheDay()
{
    // The voided bill stays in the table with its 18000 but under SALE_YN 'N', so the team owes
    // 20000 + 37000 + 20000 + 25000 = 102000 and not 120000.
    QCOMPARE(column(db(), "SELECT P.UPJANG_CODE || ':' || P.SALE_YN || ':' || P.SALE_AMT FROM HA030MS P"
                          " JOIN HA010MS V ON V.SALE_DATE = P.SALE_DATE AND V.LOCKER_NO = P.DECI_LOCKER_NO"
                          " AND V.LOCKER_SEQ = P.DECI_LOCKER_SEQ WHERE V.COME_COURSE = 'IC' AND V.COME_TIME = '0703'"
                          " AND P.SALE_DATE = '20260506' ORDER BY P.UPJANG_CODE, P.BILL_NO"),
             (QStringList{"1901:Y:20000", "2002:Y:37000", "2002:N:18000", "2003:Y:20000", "2006:Y:25000"}));
    // Selects the valid lines whose amount equals both the bill's sales lines and its payments
    // under code 180. The bill is found through JA020MS, which gives the outlet and till it is
    // filed under. A sum over no rows is NULL and matches nothing, so a line without a bill,
    // without a payment or without a till in JA020MS is missing from this result.
    const QString valid = "SELECT P.BILL_NO FROM HA030MS P JOIN JA020MS T ON T.UPJANG_CODE = P.UPJANG_CODE"
                          " AND T.POS_NO = P.POS_NO WHERE P.SALE_YN = 'Y' AND P.SALE_AMT = ("
                          " SELECT SUM(L.SALE_AMT) FROM IA010MS L WHERE L.SALE_DATE = P.SALE_DATE"
                          " AND L.UPJANG_CODE = T.MULTI_UPJANG_CODE AND L.POS_NO = T.MULTI_POS_NO"
                          " AND L.BILL_NO = P.BILL_NO AND L.SALE_YN = 'Y') AND P.SALE_AMT = ("
                          " SELECT SUM(M.SALE_AMT) FROM IA020MS M WHERE M.SALE_DATE = P.SALE_DATE"
                          " AND M.UPJANG_CODE = T.MULTI_UPJANG_CODE AND M.POS_NO = T.MULTI_POS_NO"
                          " AND M.BILL_NO = P.BILL_NO AND M.PAY_CODE = '180')";
    // Equal counts mean that no valid post-pay line was dropped by the conditions above, without
    // writing any amount down here.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM (" + valid + ") X"),
             column(db(), "SELECT COUNT(*) FROM HA030MS WHERE SALE_YN = 'Y'"));
    // the golf shop's bill under the retail code; the voided bill's line is voided there too
    QCOMPARE(column(db(), "SELECT UPJANG_CODE || '/' || POS_NO FROM IA010MS WHERE MENU_CODE LIKE '2006%'"
                          " AND SALE_DATE = '20260506'"),
             QStringList{"6006/11"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM IA010MS WHERE SALE_YN = 'N' AND SALE_DATE = '20260506'"), QStringList{"1"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM IA010MS WHERE COOK_METHOD = 'Y' AND SALE_DATE = '20260506'"),
             QStringList{"1"});
}

// Checks two kinds of links between visits: one locker paying for another, and several visits
// sharing a booking that carries a deposit.
void TestDemo::companionPaidAndDepositTeams()
{
    // a companion paid for by the member's locker, in the members' team
    QCOMPARE(column(db(), "SELECT V.LOCKER_NO || '>' || V.JIBUL_LOCKER_NO FROM HA010MS V JOIN HA010MS P"
                          " ON P.SALE_DATE = V.SALE_DATE AND P.LOCKER_NO = V.JIBUL_LOCKER_NO"
                          " AND P.LOCKER_SEQ = V.JIBUL_LOCKER_SEQ WHERE V.LOCKER_NO <> V.JIBUL_LOCKER_NO"
                          " AND P.COME_COURSE = V.COME_COURSE AND P.COME_TIME = V.COME_TIME AND V.PAY_YN = 'N'"),
             QStringList{"102>101"});
    // the bookings with a deposit checked in, their visits on the booking: one settled, one not
    QCOMPARE(column(db(), "SELECT COUNT(*) || ':' || MIN(FN_DZH030_02(RSV_NO)) || ':' || MAX(PAY_YN) FROM HA010MS"
                          " WHERE SALE_DATE = '20260506' AND FN_DZH030_02(RSV_NO) > 0 GROUP BY RSV_NO ORDER BY MIN(COME_TIME)"),
             (QStringList{"4:200000:Y", "3:100000:N"}));
}

// The first team of the morning, merged onto the member's row and paid by
// card and cash with a cash receipt, as the settlement save leaves it.
void TestDemo::settledTeamAsThePaymentLeavesIt()
{
    // The common tail of several queries here, beginning at FROM and using the alias S; each query
    // puts its own columns in front and may add more conditions behind.
    const QString team = " FROM HA070MS S WHERE S.SALE_DATE = '20260506' AND S.PAY_NO = 1";
    // The least and the greatest flag are both 'Y', so all three rows are paid; one unpaid row
    // would turn the middle part into "NY".
    QCOMPARE(column(db(), "SELECT COUNT(*) || ':' || MIN(PAY_YN) || MAX(PAY_YN) || ':' || MIN(PAY_UNIT)" + team),
             QStringList{"3:YY:A"});
    // every visit of the settlement is paid and checked out, and only those
    QCOMPARE(column(db(), "SELECT LOCKER_NO FROM HA010MS WHERE SALE_DATE = '20260506' AND PAY_YN = 'Y'"
                          " AND CHECKOUT_TIME IS NOT NULL AND COME_TIME < '0700' AND COME_COURSE = 'IC' ORDER BY LOCKER_NO"),
             (QStringList{"047", "105", "106"}));
    // Turns the question round for the whole day: no visit may be marked as paid unless a paid
    // settlement row exists for the same locker and sequence.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA010MS V WHERE SALE_DATE = '20260506' AND PAY_YN = 'Y'"
                          " AND NOT EXISTS (SELECT 1 FROM HA070MS S WHERE S.SALE_DATE = V.SALE_DATE"
                          " AND S.LOCKER_NO = V.LOCKER_NO AND S.LOCKER_SEQ = V.LOCKER_SEQ AND S.PAY_YN = 'Y')"),
             QStringList{"0"});
    // each row's sales total is what its visit holds; the paying row carries the unit
    QCOMPARE(column(db(), "SELECT COUNT(*)" + team
                              + " AND S.SALE_TOT_AMT = (SELECT SUM(L.SALE_AMT) FROM HA020MS L WHERE L.SALE_DATE = S.SALE_DATE"
                                " AND L.LOCKER_NO = S.LOCKER_NO AND L.LOCKER_SEQ = S.LOCKER_SEQ)"
                                " + COALESCE((SELECT SUM(P.SALE_AMT) FROM HA030MS P WHERE P.SALE_DATE = S.SALE_DATE"
                                " AND P.DECI_LOCKER_NO = S.LOCKER_NO AND P.DECI_LOCKER_SEQ = S.LOCKER_SEQ"
                                " AND P.SALE_YN = 'Y'), 0)"),
             QStringList{"3"});
    // Row by row the two totals differ, since merging puts the whole payment on one row while each
    // row keeps its own sales. Only over the team do both have to come to 444000.
    QCOMPARE(column(db(), "SELECT SUM(SALE_TOT_AMT) || '=' || SUM(PAY_TOT_AMT)" + team), QStringList{"444000=444000"});
    // On 047 the parts add up: 330000 + 100000 + 0 + 14000 = 444000. The two merged rows hold
    // zeros, name only themselves in LOCKER_NO_PLUS and leave NET_AMT and EXCISE_AMT NULL, shown
    // as '-'. The paying row lists all three lockers instead.
    QCOMPARE(column(db(), "SELECT LOCKER_NO || ':' || PAY_ENTR_AMT || '+' || PAY_CART_AMT || '+' || PAY_RENT_AMT || '+'"
                          " || PAY_HUBL_AMT || '=' || PAY_TOT_AMT || ':' || SHADE_HOUSE1T_AMT || ':' || SALE_QTY || ':'"
                          " || LOCKER_NO_PLUS || ':' || COALESCE(NET_AMT, '-') || ':' || COALESCE(EXCISE_AMT, '-')"
                          + team + " ORDER BY LOCKER_NO"),
             (QStringList{"047:330000+100000+0+14000=444000:14000:3:047,105,106:7090,116181,116181:12000",
                          "105:0+0+0+0=0:0:0:105:-:-", "106:0+0+0+0=0:0:0:106:-:-"}));

    // the payments of the paying visit add up to its total: cash first, then the card
    QCOMPARE(column(db(), "SELECT PAY_SEQ || ':' || PAY_CODE || ':' || PAY_AMT FROM HA050MS"
                          " WHERE SALE_DATE = '20260506' AND LOCKER_NO = '047' ORDER BY PAY_SEQ"),
             (QStringList{"1:110:44000", "2:120:400000"}));
    // its bill's payment lines link the cash receipt of bill L+S and the live card approval of L+S+"D"
    QCOMPARE(column(db(), "SELECT M.PAY_CODE || ':' || M.SALE_AMT || ':' || COALESCE(C.SALE_AMT, R.AGREE_AMT)"
                          " FROM IA020MS M"
                          " LEFT JOIN IA030MS C ON M.PAY_CODE = '120' AND C.SALE_DATE = M.SALE_DATE"
                          "  AND C.UPJANG_CODE = M.UPJANG_CODE AND C.BILL_NO = M.BILL_NO AND C.PAY_SEQ = M.PAY_SEQ"
                          "  AND C.NORMAL_AGREE_YN = 'Y' AND C.SALE_YN = 'Y'"
                          " LEFT JOIN IA035MS R ON M.PAY_CODE = '110' AND R.SALE_DATE = M.SALE_DATE"
                          "  AND R.UPJANG_CODE = M.UPJANG_CODE AND R.BILL_NO = SUBSTR(M.BILL_NO, 1, 4)"
                          "  AND R.PAY_SEQ = M.PAY_SEQ AND R.AGREE_YN = 'Y'"
                          " WHERE M.BILL_NO = '0471D' ORDER BY M.LINE_SEQ"),
             (QStringList{"110:44000:44000", "120:400000:400000"}));
    // Even when decoded, the number still has its middle masked, so what is stored under
    // protection is already the shortened form.
    QCOMPARE(column(db(), "SELECT FN_ZA010MS_04(CARD_NO) || ':' || AGREE_NO || ':' || CARD_COMPANY_NAME FROM IA030MS"
                          " WHERE BILL_NO = '0471D'"),
             QStringList{"4579-72**-****-7890:30012345:신한카드"});
    // Protected texts carry the prefix "E1:"; personalColumns counts on the same prefix to tell
    // protected columns from plain ones.
    QVERIFY(column(db(), "SELECT CARD_NO FROM IA030MS WHERE BILL_NO = '0471D'").value(0).startsWith("E1:"));
    // There is no filter on purpose of the bill or day, so this also shows that the whole demo
    // holds a single cash receipt record.
    QCOMPARE(column(db(), "SELECT FN_ZA010MS_04(CARD_NO) || ':' || INDIVIDUAL_YN || ':' || BILL_NO FROM IA035MS"),
             QStringList{"0100001234:Y:0471"});
    // the pad's signature for the approval, a bitmap
    QSqlQuery sign = exec(db(), "SELECT SIGN_IMAGE, CARD_NO, SALE_AMT FROM IA030DT WHERE BILL_NO = '0471D' AND PAY_SEQ = 1");
    QVERIFY(sign.next());
    // A Windows bitmap file begins with the two letters "BM", which is enough to tell an image
    // from an empty or differently encoded value. The masked card number beside it is stored as
    // plain text, unlike the one in IA030MS.
    QVERIFY(sign.value(0).toByteArray().startsWith("BM"));
    QCOMPARE(sign.value(1).toString(), QString("4579-72**-****-7890"));
    QCOMPARE(sign.value(2).toString(), QString("400000"));

    // the receipt lines add up to the paying row's total
    QCOMPARE(column(db(), "SELECT SUM(TOTAL_AMT) || ':' || COUNT(*) FROM HA101MS WHERE LOCKER_NO_PLUS = '047'"),
             QStringList{"444000:11"});
    // The three lines with an amount are 330000 + 100000 + 14000, the same split as on the paying
    // row above.
    QCOMPARE(column(db(), "SELECT ITEM_GUBUN || ':' || TOTAL_QTY || ':' || TOTAL_AMT FROM HA101MS"
                          " WHERE SALE_DATE = '20260506' AND LOCKER_NO_PLUS = '047' AND TOTAL_AMT > 0 ORDER BY ITEM_DIV"),
             (QStringList{"그린피:3:330000", "카트피:0:100000", "그늘집1T:0:14000"}));
}

// Shows why the sequence number belongs to the key of a visit: locker 106 has a paid visit 1 from
// the morning and an open visit 2 from 1115, each on its own booking. The locker itself counts as
// in use because of the second.
void TestDemo::settledLockerTakenAgain()
{
    QCOMPARE(column(db(), "SELECT LOCKER_SEQ || ':' || PAY_YN || ':' || COME_TIME || ':' || RSV_NO FROM HA010MS"
                          " WHERE LOCKER_NO = '106' ORDER BY LOCKER_SEQ"),
             (QStringList{"1:Y:0614:20260506R013", "2:N:1115:20260506R014"}));
    QCOMPARE(column(db(), "SELECT LOCKER_STAT FROM HA200MS WHERE LOCKER_NO = '106'"), QStringList{"I"});
}

// One player pays the green fee before the round and nothing else. The mark has to appear on the
// visit, its fee line, the prepayment row, the payment and the bill, and the cart line has to stay
// open.
void TestDemo::prepaidGreenFee()
{
    QCOMPARE(column(db(), "SELECT LOCKER_NO || ':' || PREPAY_TIME FROM HA010MS WHERE PREPAY_TIME IS NOT NULL"
                          " AND COME_TIME = '1115'"),
             QStringList{"107:1052"});
    // Only the line of kind 21 turns to 'P'; the cart line of kind 22 keeps 'D' and is still to be
    // paid at the settlement.
    QCOMPARE(column(db(), "SELECT MENU_GUBUN || ':' || PREPAY_GUBUN FROM HA020MS WHERE LOCKER_NO = '107' ORDER BY LINE_SEQ"),
             (QStringList{"21:P", "22:D"}));
    // the prepayment row holds the green fee, paid in cash under its number
    QCOMPARE(column(db(), "SELECT P.PAY_NO || ':' || P.PREPAY_ENTR || P.PREPAY_CART || P.PREPAY_RENT || ':' || P.PAY_YN"
                          " || ':' || CASE WHEN P.PREPAY_ENTR_AMT = L.SALE_AMT AND P.PREPAY_TOT_AMT = L.SALE_AMT"
                          " AND P.SALE_TOT_AMT > L.SALE_AMT THEN 'fee' ELSE 'wrong' END"
                          " FROM HA060MS P JOIN HA020MS L ON L.SALE_DATE = P.SALE_DATE AND L.LOCKER_NO = P.LOCKER_NO"
                          " AND L.LOCKER_SEQ = P.LOCKER_SEQ AND L.MENU_GUBUN = '21' WHERE P.LOCKER_NO = '107'"),
             QStringList{"2:YNN:Y:fee"});
    // A single cash payment has to cover the whole prepaid amount; a second payment line would add
    // a row to the list and fail.
    QCOMPARE(column(db(), "SELECT A.PAY_CODE || ':' || CASE WHEN A.PAY_AMT = P.PREPAY_TOT_AMT THEN 'all' ELSE 'part' END"
                          " FROM HA040MS A JOIN HA060MS P ON P.SALE_DATE = A.SALE_DATE AND P.LOCKER_NO = A.LOCKER_NO"
                          " AND P.LOCKER_SEQ = A.LOCKER_SEQ WHERE A.LOCKER_NO = '107'"),
             QStringList{"110:all"});
    // Prepayment bills are numbered like settlement bills but end in "P": locker 107, visit 1
    // gives "1071P". The letter keeps them apart from the "D" bill of the same visit.
    QCOMPARE(column(db(), "SELECT BILL_NO || ':' || PAY_CODE FROM IA020MS WHERE UPJANG_CODE = '2001' AND BILL_NO = '1071P'"),
             QStringList{"1071P:110"});
}

// The corporate member's team prepaid as a group through the procedures:
// entrance and cart merged onto 115, paid by card, EasyCheck and cash.
void TestDemo::prepaidTeam()
{
    // The visits carry the time of the prepayment yet stay at PAY_YN 'N', because paying ahead
    // does not settle them.
    QCOMPARE(column(db(), "SELECT LOCKER_NO || ':' || PREPAY_TIME || ':' || PAY_YN || ':' || U_EMP_NO FROM HA010MS"
                          " WHERE COME_TIME = '0848' ORDER BY COME_SEQ"),
             (QStringList{"115:0825:N:G1002", "116:0825:N:G1002", "117:0825:N:G1002"}));
    // entrance and cart prepaid, nothing of those kinds left open
    QCOMPARE(column(db(), "SELECT L.MENU_GUBUN || ':' || L.PREPAY_GUBUN || ':' || COUNT(*) FROM HA020MS L"
                          " JOIN HA010MS V ON V.SALE_DATE = L.SALE_DATE AND V.LOCKER_NO = L.LOCKER_NO"
                          " AND V.LOCKER_SEQ = L.LOCKER_SEQ WHERE V.COME_TIME = '0848'"
                          " GROUP BY L.MENU_GUBUN, L.PREPAY_GUBUN ORDER BY L.MENU_GUBUN, L.PREPAY_GUBUN"),
             (QStringList{"21:P:3", "22:P:3"}));
    // one prepayment of the team, merged onto the member's row
    QCOMPARE(column(db(), "SELECT P.LOCKER_NO || ':' || P.PAY_NO || ':' || P.PAY_UNIT || ':' || P.PREPAY_ENTR"
                          " || P.PREPAY_CART || P.PREPAY_RENT || ':' || P.PAY_YN || ':'"
                          " || CASE WHEN P.PREPAY_TOT_AMT = P.PREPAY_ENTR_AMT + P.PREPAY_CART_AMT"
                          "  AND P.PREPAY_RENT_AMT = 0 THEN 'sum' ELSE 'wrong' END"
                          " || ':' || CASE WHEN P.PREPAY_TOT_AMT > 0 THEN 'pays' ELSE '0' END"
                          " FROM HA060MS P WHERE P.SALE_DATE = '20260506' AND P.PAY_NO = 1 ORDER BY P.LOCKER_NO"),
             (QStringList{"115:1:A:YYN:Y:sum:pays", "116:1:A:YYN:Y:sum:0", "117:1:A:YYN:Y:sum:0"}));
    // The expected amount is taken from the lines marked as prepaid and not written down, so a
    // change of prices does not break the case. The prepayment row and the payments must then both
    // reach the same figure.
    const QString prepaid = column(db(), "SELECT CAST(SUM(SALE_AMT) AS TEXT) FROM HA020MS"
                                         " WHERE PREPAY_GUBUN = 'P' AND LOCKER_NO IN ('115', '116', '117')")
                                .value(0);
    QCOMPARE(column(db(), "SELECT CAST(PREPAY_TOT_AMT AS TEXT) FROM HA060MS WHERE LOCKER_NO = '115'"), QStringList{prepaid});
    QCOMPARE(column(db(), "SELECT CAST(SUM(PAY_AMT) AS TEXT) FROM HA040MS WHERE LOCKER_NO = '115'"), QStringList{prepaid});
    // cash, the card, the EasyCheck; the card line linked to the live approval, the EasyCheck line to its row
    QCOMPARE(column(db(), "SELECT A.PAY_SEQ || ':' || A.PAY_CODE || ':' || COALESCE(A.REMARKS, '-') || ':'"
                          " || CASE WHEN M.SALE_AMT = A.PAY_AMT THEN 'line' ELSE 'no line' END || ':'"
                          " || COALESCE(C.NORMAL_AGREE_YN || C.AGREE_NO, '-')"
                          " FROM HA040MS A"
                          " JOIN IA020MS M ON M.SALE_DATE = A.SALE_DATE AND M.BILL_NO = '1151P' AND M.LINE_SEQ = A.PAY_SEQ"
                          " LEFT JOIN IA030MS C ON C.SALE_DATE = M.SALE_DATE AND C.BILL_NO = M.BILL_NO"
                          "  AND C.PAY_SEQ = M.PAY_SEQ"
                          " WHERE A.LOCKER_NO = '115' ORDER BY A.PAY_SEQ"),
             (QStringList{"1:110:-:line:-", "2:120:-:line:Y30012377", "3:120:이지체크:line:N81234567"}));
    // The terminal's row holds a masked number and no validity date, while the row marked 'N' has
    // a full number and a date. TRACK_TWO is NULL in both.
    QCOMPARE(column(db(), "SELECT FN_ZA010MS_04(CARD_NO) || ':' || CARD_COMPANY_NAME || ':' || COALESCE(VALID_THRU, '-')"
                          " || ':' || COALESCE(TRACK_TWO, '-') FROM IA030MS WHERE BILL_NO = '1151P' ORDER BY PAY_SEQ"),
             (QStringList{"9410-61**-****-2468:KB국민카드:-:-", "9430031234567788:비씨카드:2912:-"}));
    QCOMPARE(column(db(), "SELECT CAST(SALE_AMT AS TEXT) FROM IA030MS WHERE BILL_NO = '1151P' AND NORMAL_AGREE_YN = 'N'"),
             QStringList{"100000"});
    // The join accepts only the approval marked 'Y', so the signature must belong to the
    // terminal's card payment and not to the other card row of the same bill.
    QSqlQuery sign = exec(db(), "SELECT S.SIGN_IMAGE FROM IA030DT S JOIN IA030MS A ON A.SALE_DATE = S.SALE_DATE"
                                " AND A.BILL_NO = S.BILL_NO AND A.PAY_SEQ = S.PAY_SEQ AND A.NORMAL_AGREE_YN = 'Y'"
                                " WHERE S.BILL_NO = '1151P'");
    QVERIFY(sign.next());
    QVERIFY(sign.value(0).toByteArray().startsWith("BM"));
    // the procedures' clock was the demo's own for the save only
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM ZX090MS WHERE SETTING_KEY = 'NOW'"), QStringList{"0"});
    // One distinct stamp means that the rows were saved under the same clock: 08:25:30 on the demo
    // day, which agrees with the PREPAY_TIME 0825 on the visits.
    QCOMPARE(column(db(), "SELECT DISTINCT U_DATE FROM HA060MS WHERE SALE_DATE = '20260506' AND PAY_NO = 1"), QStringList{"20260506082530"});
}

// The prepaid screen's cancel on the demo team: the card taken back, then the
// four "2" calls per row leave nothing of the prepayment; the late pair's stays.
void TestDemo::prepaidTeamCancelsToNothing()
{
    execPlain(db(), "BEGIN");
    // The guard runs on every way out, including the early return of a failed comparison. Without
    // it the team's prepayment would be gone for the cases that follow, and the transaction would
    // stay open.
    const auto rollback = qScopeGuard([this] { QSqlQuery(db()).exec(QStringLiteral("ROLLBACK")); });
    const QString date = QStringLiteral("20260506");
    // Files a cancellation that refers to the original approval number and does not delete that
    // approval. The amount is read from the approval itself, so the two cancel out whatever the
    // prices are.
    proctest::call(db(), "PR_HZI010_03",
                   {{"ASALE_DATE", date}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", "1151P"},
                    {"ASALE_YN", "N"}, {"AAGREE_YN", "N"},
                    {"ASALE_AMT", column(db(), "SELECT CAST(SALE_AMT AS TEXT) FROM IA030MS WHERE AGREE_NO = '30012377'").value(0)},
                    {"ACARD_NO", "9410-61**-****-2468"}, {"AAGREE_NO", "00000001"}, {"AORG_AGREE_NO", "30012377"},
                    {"AAGREE_DATE", date}, {"ANORMAL_AGREE_YN", "Y"}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"},
                    {"AEDITSTATUS", "2"}});
    // The same four procedures are called for each row of the prepayment, the merged rows
    // included, because each row has its own visit to reset although only 115 holds money.
    for (const char* locker : {"115", "116", "117"}) {
        const proctest::Params visit{{"ASALE_DATE", date}, {"ALOCKER_NO", locker}, {"ALOCKER_SEQ", "1"},
                                     {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", "2"}};
        // A copy of the visit's arguments with three flags added. They repeat what was prepaid,
        // entrance and cart but no rental, matching the YYN on the stored rows.
        proctest::Params mark = visit;
        mark.insert("APREPAY_ENTR_YN", "Y");
        mark.insert("APREPAY_CART_YN", "Y");
        mark.insert("APREPAY_RENT_YN", "N");
        proctest::call(db(), "PR_HAI020_01", mark);
        // Takes the number of the prepayment instead of a locker, so the arguments are the same in
        // all three passes; number 1 is the team's, number 2 belongs to locker 107.
        proctest::call(db(), "PR_HAI020_02", {{"ASALE_DATE", date}, {"APAY_NO", "1"}, {"AU_EMP_NO", "G1002"},
                                               {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", "2"}});
        proctest::call(db(), "PR_HAI020_03", visit);
        // The bill number is put together for each locker, such as "1161P". Only 115 paid, but the
        // call is made for the merged rows too.
        proctest::call(db(), "PR_HZI010_04", {{"ASALE_DATE", date}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"},
                                               {"ABILL_NO", QString::fromLatin1(locker) + "1P"}, {"AU_EMP_NO", "G1002"},
                                               {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", "2"}});
    }
    // Appended to queries that already have a WHERE clause, which is why two of them begin with
    // WHERE 1 = 1.
    const QString today = " AND SALE_DATE = '20260506'";
    QCOMPARE(column(db(), "SELECT LOCKER_NO FROM HA010MS WHERE PREPAY_TIME IS NOT NULL" + today), QStringList{"107"});
    QCOMPARE(column(db(), "SELECT LOCKER_NO FROM HA020MS WHERE PREPAY_GUBUN = 'P'" + today), QStringList{"107"});
    QCOMPARE(column(db(), "SELECT LOCKER_NO || ':' || PAY_NO FROM HA060MS WHERE 1 = 1" + today), QStringList{"107:2"});
    QCOMPARE(column(db(), "SELECT LOCKER_NO FROM HA040MS WHERE 1 = 1" + today), QStringList{"107"});
    QCOMPARE(column(db(), "SELECT BILL_NO FROM IA020MS WHERE BILL_NO LIKE '%P'" + today), QStringList{"1071P"});
    // The card row marked 'N' had no terminal approval to take back and is removed with the bill,
    // while the approval marked 'Y' stays.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM IA030MS WHERE BILL_NO = '1151P' AND NORMAL_AGREE_YN = 'N'"),
             QStringList{"0"});
    // the approval and its cancellation stay on record, side by side
    QCOMPARE(column(db(), "SELECT CAST(SUM(SALE_AMT) AS TEXT) || ':' || COUNT(*) FROM IA030MS WHERE BILL_NO = '1151P'"),
             QStringList{"0:2"});
}

void TestDemo::hotelStays()
{
    // rooms of buildings with rooms; one in house with its golf-desk transfer, one without, one gone
    QCOMPARE(column(db(), "SELECT S.ROOM_NO || ':' || S.OUT_YN || ':' || COALESCE(T.TO_RSV_NO, '-') FROM DA010MS S"
                          " JOIN DZ021MS B ON B.UPJANG_CODE = S.UPJANG_CODE AND B.EXIST_ROOM = 'Y'"
                          "  AND S.ROOM_NO = B.DONG_GUBUN || SUBSTR(S.ROOM_NO, 2)"
                          " LEFT JOIN DA050DT T ON T.UPJANG_CODE = S.UPJANG_CODE AND T.RSV_NO = S.RSV_NO"
                          "  AND T.MANAGE_NO = S.MANAGE_NO AND T.MENU_CODE = '2001'"
                          " ORDER BY S.ROOM_NO"),
             (QStringList{"A701:N:H20260505001", "B205:N:-", "C1203:Y:H20260504001"}));
}

// Credit for today: the register's row covers today and is trusted.
void TestDemo::creditRegister()
{
    // Dates are stored as year, month and day in digits, so comparing them as text also orders
    // them in time. Of the two rows in the register only one is still valid today and trusted; the
    // second count makes sure that the other exists to be left out.
    QCOMPARE(column(db(), "SELECT MEMBER_NO FROM KB010MS WHERE DATE_TO >= '20260506' AND TRUST_YN = 'Y'"),
             QStringList{"1020040001"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM KB010MS"), QStringList{"2"});
}

// The settlement cancel's seven calls per row undo the demo's settled team
// completely (rolled back afterwards: the other cases read the demo as built).
void TestDemo::settledTeamCancelsToNothing()
{
    execPlain(db(), "BEGIN");
    const auto rollback = qScopeGuard([this] { QSqlQuery(db()).exec(QStringLiteral("ROLLBACK")); });
    const QString date = QStringLiteral("20260506");
    for (const char* locker : {"047", "105", "106"}) {
        const proctest::Params visit{{"ASALE_DATE", date}, {"ALOCKER_NO", locker}, {"ALOCKER_SEQ", "1"},
                                     {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", "2"}};
        // The bill is addressed by outlet, till and number, "0471D" for the paying locker. Two of
        // the seven procedures take exactly these arguments.
        proctest::Params bill{{"ASALE_DATE", date}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"},
                              {"ABILL_NO", QString::fromLatin1(locker) + "1D"}, {"AU_EMP_NO", "G1002"},
                              {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", "2"}};
        proctest::call(db(), "PR_HAI030_01", visit);
        proctest::Params row = visit;
        // The settlement number is added only for this call; the others find their rows by visit,
        // bill or day.
        row.insert("APAY_NO", "1");
        proctest::call(db(), "PR_HAI030_02", row);
        proctest::call(db(), "PR_HZI010_04", bill);
        proctest::call(db(), "PR_HZI010_07",
                       {{"ATASK_DATE", date}, {"ARAISE_UPJANG_CODE", "2001"}, {"ALOCKER_NO", locker},
                        {"ALOCKER_SEQ", "1"}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", "2"}});
        // Gets the day and the user but no locker, so the call is the same in each pass.
        proctest::call(db(), "PR_HZI010_06",
                       {{"ASALE_DATE", date}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", "2"}});
        proctest::call(db(), "PR_HZI010_05", bill);
        proctest::call(db(), "PR_HAI030_03", visit);
    }
    // the day's other settlements (a paid team, the interrupted group) stay as they were
    QCOMPARE(column(db(), "SELECT DISTINCT PAY_NO FROM HA070MS WHERE SALE_DATE = '20260506' ORDER BY PAY_NO"),
             (QStringList{"2", "3"}));
    const QString team = " AND LOCKER_NO IN ('047', '105', '106')";
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA050MS WHERE SALE_DATE = '20260506'" + team), QStringList{"0"});
    // Receipt lines are stored under the locker that leads the settlement, so the search is by
    // LOCKER_NO_PLUS and needs a condition of its own.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA101MS WHERE SALE_DATE = '20260506'"
                          " AND LOCKER_NO_PLUS IN ('047', '105', '106')"),
             QStringList{"0"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM IA020MS WHERE BILL_NO = '0471D'"), QStringList{"0"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA010MS WHERE SALE_DATE = '20260506' AND PAY_YN = 'Y'" + team),
             QStringList{"0"});
    // what the terminal did stays on record
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM IA030MS WHERE BILL_NO = '0471D'"), QStringList{"1"});
}

// The expected values are packed into texts. "Y|G1001|-" is the closing flag, who closed and who
// reopened. "7:YY:7:2" is 7 visits, all paid, 7 checked out, 2 teams. "2:2" is places on the board
// and places filled, for caddies and then for carts.
void TestDemo::playedDays_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("payCodes");
    QTest::addColumn<QString>("visits");
    QTest::addColumn<QString>("caddies");
    QTest::addColumn<QString>("carts");
    QTest::newRow("closed for good") << "20260503" << "Y|G1001|-" << "110" << "7:YY:7:2" << "2:2" << "3:3";
    // A reopened day keeps the name of the person who closed it beside the one who reopened it,
    // and its flag is back at 'N'. closingRoundTrip starts from this state.
    QTest::newRow("reopened") << "20260504" << "N|G1001|G1001" << "110,125" << "7:YY:7:2" << "2:2" << "3:3";
    QTest::newRow("yesterday, the family's round among six teams")
        << "20260505" << "Y|G1001|-" << "110,125,170" << "20:YY:20:6" << "7:7" << "6:6";
}

// Two teams played, settled and paid through the desk's procedures: the
// day's sales (green fees, carts, rentals, valid post-pay lines) are its
// deposits, and every caddie and cart place was filled on the board.
void TestDemo::playedDays()
{
    QFETCH(QString, date);
    QFETCH(QString, closing);
    QFETCH(QString, payCodes);
    QFETCH(QString, visits);
    QFETCH(QString, caddies);
    QFETCH(QString, carts);
    const QVariantMap d{{"D", date}};
    QCOMPARE(column(db(), "SELECT COUNT(*) || ':' || MIN(PAY_YN) || MAX(PAY_YN) || ':' || COUNT(CHECKOUT_TIME)"
                          " || ':' || COUNT(DISTINCT COME_COURSE || COME_TIME) FROM HA010MS WHERE SALE_DATE = :D", d),
             QStringList{visits});
    // What the day earned: the lines of the visits plus the outlets' valid post-pay lines. Voided
    // ones are left out, as nobody paid for them.
    const QString sales = column(db(), "SELECT (SELECT SUM(SALE_AMT) FROM HA020MS WHERE SALE_DATE = :D)"
                                       " + (SELECT SUM(SALE_AMT) FROM HA030MS WHERE SALE_DATE = :D AND SALE_YN = 'Y')"
                                       " FROM DUAL", d).value(0);
    // What the day took in: prepayments and settlement payments together. A day without
    // prepayments has no sum there, and COALESCE makes it 0; otherwise the whole expression would
    // be NULL.
    const QString deposits = column(db(), "SELECT COALESCE((SELECT SUM(PAY_AMT) FROM HA040MS WHERE SALE_DATE = :D), 0)"
                                          " + (SELECT SUM(PAY_AMT) FROM HA050MS WHERE SALE_DATE = :D) FROM DUAL", d).value(0);
    // Two empty results would also be equal, so the comparison below only says something once the
    // sales are known to be above zero.
    QVERIFY(sales.toLongLong() > 0);
    QCOMPARE(deposits, sales);
    // Three kinds of lines, so each day has rentals besides green fees and carts and the balance
    // is not tested on the simple kinds alone.
    QCOMPARE(column(db(), "SELECT COUNT(DISTINCT MENU_GUBUN) FROM HA020MS WHERE SALE_DATE = :D", d), QStringList{"3"});
    QCOMPARE(column(db(), "SELECT DISTINCT PAY_CODE FROM HA050MS WHERE SALE_DATE = :D ORDER BY PAY_CODE", d).join(','),
             payCodes);
    // COUNT(*) counts the places and COUNT of a column skips NULL, so equal numbers mean that no
    // place was left without a caddie; the carts work in the same way.
    QCOMPARE(column(db(), "SELECT COUNT(*) || ':' || COUNT(CADY_NO) FROM HA011MS WHERE POST_DATE = :D", d), QStringList{caddies});
    QCOMPARE(column(db(), "SELECT COUNT(*) || ':' || COUNT(CART_NO) FROM HA012MS WHERE POST_DATE = :D", d), QStringList{carts});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA090MS WHERE SALE_DATE = :D", d), QStringList{"0"});
    QCOMPARE(column(db(), "SELECT CLOSE_YN || '|' || CLOSE_EMP_NO || '|' || COALESCE(CANCEL_EMP_NO, '-') FROM HC010MS"
                          " WHERE SALE_DATE = :D", d),
             QStringList{closing});
    // the players' lockers show what they show today: in use by today's guests, else vacant
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA200MS L JOIN HA010MS V ON V.LOCKER_NO = L.LOCKER_NO"
                          " WHERE V.SALE_DATE = :D AND L.LOCKER_STAT <> CASE WHEN EXISTS (SELECT 1 FROM HA010MS T"
                          " WHERE T.SALE_DATE = '20260506' AND T.LOCKER_NO = L.LOCKER_NO) THEN 'I' ELSE 'V' END", d),
             QStringList{"0"});
}

// The day before yesterday closes (nothing unsettled), then refuses every
// write, and reopens with the person in charge stored.
void TestDemo::closingRoundTrip()
{
    execPlain(db(), "BEGIN");
    const auto rollback = qScopeGuard([this] { QSqlQuery(db()).exec(QStringLiteral("ROLLBACK")); });
    const proctest::Params day{{"ASALE_DATE", "20260504"}, {"AU_EMP_NO", "G1001"}, {"AU_IP", "10.0.0.1"}};
    // The preparation comes before the closing itself. An empty message is the sign of success for
    // both procedures.
    QCOMPARE(proctest::call(db(), "PR_HBI010_03", day).value("AERR_MSG"), QString());
    QCOMPARE(proctest::call(db(), "PR_HBI010_01", day).value("AERR_MSG"), QString());
    QCOMPARE(column(db(), "SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = '20260504'"), QStringList{"Y"});
    // The paying locker is looked up, not written down. It is the one row of settlement 1 with a
    // payment on it.
    const QString payer = column(db(), "SELECT LOCKER_NO FROM HA070MS WHERE SALE_DATE = '20260504' AND PAY_NO = 1"
                                       " AND PAY_TOT_AMT > 0").value(0);
    const proctest::Params cancel{{"ASALE_DATE", "20260504"}, {"ALOCKER_NO", payer}, {"ALOCKER_SEQ", "1"},
                                  {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", "2"}};
    QCOMPARE(proctest::refusalOf(db(), "PR_HAI030_01", cancel), QString("선택하신 영업일자는 마감이 완료되었습니다"));
    // Two people are named: the one in charge of reopening and the user who makes the call. The
    // stored row must show the first, G1002, and not the caller G1001 who is there from the
    // earlier reopening.
    const proctest::Params reopen{{"ASALE_DATE", "20260504"}, {"ACLOSE_EMP_NO", "G1002"}, {"ACLOSE_EMP_NAME", "이솔"},
                                  {"AU_EMP_NO", "G1001"}, {"AU_IP", "10.0.0.1"}};
    QCOMPARE(proctest::call(db(), "PR_HBI010_02", reopen).value("AERR_MSG"), QString());
    QCOMPARE(column(db(), "SELECT CLOSE_YN || '|' || CANCEL_EMP_NO || '|' || CANCEL_EMP_NAME FROM HC010MS"
                          " WHERE SALE_DATE = '20260504'"),
             QStringList{"N|G1002|이솔"});
    // An empty refusal means that the call went through, and the visit dropping back to 'N' proves
    // that it also took effect.
    QCOMPARE(proctest::refusalOf(db(), "PR_HAI030_01", cancel), QString());
    QCOMPARE(column(db(), "SELECT PAY_YN FROM HA010MS WHERE SALE_DATE = '20260504' AND LOCKER_NO = :L", {{"L", payer}}),
             QStringList{"N"});
}

// Separates three states of a day: handed to accounting and final, closed but still open to
// change, and not ready to close because teams are unsettled.
void TestDemo::closedForGoodAndToday()
{
    // three days back the accounting system took the golf desk's lines
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM IA010MS WHERE SALE_DATE = '20260503' AND UPJANG_CODE = '2001'"),
             column(db(), "SELECT COUNT(*) FROM HA020MS WHERE SALE_DATE = '20260503'"));
    // Of the days since 29 April only the 3rd has been handed over. The 4th and 5th were played as
    // well but have no golf desk rows in accounting.
    QCOMPARE(column(db(), "SELECT DISTINCT SALE_DATE FROM IA010MS WHERE UPJANG_CODE = '2001' AND SALE_DATE >= '20260429'"),
             QStringList{"20260503"});
    execPlain(db(), "BEGIN");
    const auto rollback = qScopeGuard([this] { QSqlQuery(db()).exec(QStringLiteral("ROLLBACK")); });
    // This procedure reports its refusal in a returned message and not as a failed call, so the
    // text itself has to be compared.
    QCOMPARE(proctest::call(db(), "PR_HBI010_02",
                            {{"ASALE_DATE", "20260503"}, {"ACLOSE_EMP_NO", "G1002"}, {"ACLOSE_EMP_NAME", "이솔"},
                             {"AU_EMP_NO", "G1001"}})
                 .value("AERR_MSG"),
             QString("이미 마감되었습니다. 확인하시기 바랍니다."));
    // today's teams are not settled yet
    QCOMPARE(proctest::call(db(), "PR_HBI010_01", {{"ASALE_DATE", "20260506"}, {"AU_EMP_NO", "G1001"}}).value("AERR_MSG"),
             QString("미정산팀이 존재하여 마감할수 없습니다"));
    // Yesterday is the only closed day from the 5th on. Asked inside the same transaction, this
    // also shows that the refused closing of today left no closed row.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HC010MS WHERE SALE_DATE >= '20260505' AND CLOSE_YN = 'Y'"),
             QStringList{"1"});
}

// Today's board: the team before the members' slot assigned (two caddies,
// one cart) with a reservation remark; the members' places still empty;
// the no-show's tee time in a state the board does not show.
void TestDemo::gameProgressBoard()
{
    QCOMPARE(column(db(), "SELECT COME_SEQ || ':' || COME_NAME FROM HA010MS WHERE SALE_DATE = '20260506'"
                          " AND COME_COURSE = 'IC' AND COME_TIME = '0656' ORDER BY COME_SEQ"),
             (QStringList{"1:한배정", "2:문배정", "3:양배정", "4:탁배정"}));
    QCOMPARE(column(db(), "SELECT SEQ_NO || ':' || CADY_NO || ':' || CADY_NAME FROM HA011MS WHERE POST_DATE = '20260506'"
                          " AND POST_COURSE = 'IC' AND POST_TIME = '0656' ORDER BY SEQ_NO"),
             (QStringList{"1:00003:박하린", "2:00006:강예은"}));
    QCOMPARE(column(db(), "SELECT SEQ_NO || ':' || CART_NO || ':' || CART_NAME FROM HA012MS WHERE POST_DATE = '20260506'"
                          " AND POST_COURSE = 'IC' AND POST_TIME = '0656'"),
             QStringList{"1:03:3호 카트"});
    // both assigned caddies are at work today
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HE020MS WHERE WORK_DATE = '20260506' AND WORK_GUBUN = '01'"
                          " AND CADY_NO IN ('00003', '00006')"),
             QStringList{"2"});
    // The remark is reached from the visits through their booking number, with cancelled bookings
    // left out. MAX reduces the result to one value, and the expected text contains CR LF, so the
    // line break has to survive storage.
    QCOMPARE(column(db(), "SELECT MAX(R.REMARKS) FROM CA020MS R WHERE R.STATUS_CODE <> 'RC' AND R.RSV_NO IN"
                          " (SELECT V.RSV_NO FROM HA010MS V WHERE V.SALE_DATE = '20260506' AND V.COME_COURSE = 'IC'"
                          " AND V.COME_TIME = '0656') AND R.COME_DATE = '20260506' AND R.COURSE_CODE = 'IC'"
                          " AND R.COME_TIME = '0656'"),
             QStringList{"생일 라운드 - 2번홀 단체사진 요청\r\n카트 1대 동반 이동"});
    // "2:0" means that two caddie places exist and neither has a number. The rows must be there
    // for the places to be offered at all; an empty slot is not the same as no slot.
    QCOMPARE(column(db(), "SELECT COUNT(*) || ':' || COUNT(CADY_NO) FROM HA011MS WHERE POST_DATE = '20260506'"
                          " AND POST_COURSE = 'IC' AND POST_TIME = '0703'"),
             QStringList{"2:0"});
    // Joins the state of each tee time to its code row and keeps those not marked for display, so
    // the result follows the code table and not a fixed list of states.
    QCOMPARE(column(db(), "SELECT S.COURSE_CODE || S.TEE_TIME || ':' || S.STATUS_CODE FROM CX032MS S"
                          " JOIN ZX010MS C ON C.HEAD = 'C0103' AND C.DETAIL = S.STATUS_CODE"
                          " WHERE S.USE_DATE = '20260506' AND C.ITEM4 <> 'Y'"),
             QStringList{"IC0607:NS"});
}

// Two lines of today signed without a locker ("999"): the desk has put the
// lounge's on the event player's open visit, the golf hotel's waits.
void TestDemo::postPayLinesOnTheTemporaryLocker()
{
    // Both lines were typed as "999". The hotel's has no decided locker, so the left join leaves
    // its visit empty and it shows '-'; the lounge's was put on 202 by G1002. A NULL in
    // TEMP_LOCKER_SEQ prints as -1, which both have.
    QCOMPARE(column(db(), "SELECT P.UPJANG_CODE || ':' || P.SALE_YN || ':' || P.SALE_AMT || ':'"
                          " || COALESCE(P.DECI_LOCKER_NO, '-') || ':' || COALESCE(V.PAY_YN, '-') || ':'"
                          " || COALESCE(P.TEMP_LOCKER_SEQ, -1) || ':' || P.SAVE_GUBUN || ':' || P.U_EMP_NO"
                          " FROM HA030MS P LEFT JOIN HA010MS V ON V.SALE_DATE = P.SALE_DATE"
                          " AND V.LOCKER_NO = P.DECI_LOCKER_NO AND V.LOCKER_SEQ = P.DECI_LOCKER_SEQ"
                          " WHERE P.SALE_DATE = '20260506' AND P.TEMP_LOCKER_NO = '999' ORDER BY P.UPJANG_CODE"),
             (QStringList{"1901:Y:20000:-:-:-1:1:SYS", "2002:Y:24000:202:N:-1:1:G1002"}));
    // the pair names the locker's open visit, as the definite-visit rule gives it
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA030MS P WHERE P.TEMP_LOCKER_NO = '999' AND P.DECI_LOCKER_SEQ ="
                          " (SELECT MAX(V.LOCKER_SEQ) FROM HA010MS V WHERE V.SALE_DATE = P.SALE_DATE"
                          " AND V.LOCKER_NO = P.DECI_LOCKER_NO AND V.PAY_YN = 'N')"),
             QStringList{"1"});
    // Locker and sequence belong together: a line either has both or is still undecided, so a
    // sequence alone must not occur.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA030MS WHERE DECI_LOCKER_NO IS NULL AND DECI_LOCKER_SEQ IS NOT NULL"),
             QStringList{"0"});
    // the visit now owes the line beside its own bills
    QCOMPARE(column(db(), "SELECT SUM(SALE_AMT) FROM HA030MS WHERE SALE_DATE = '20260506' AND DECI_LOCKER_NO = '202'"
                          " AND SALE_YN = 'Y'"),
             QStringList{"24000"});
    // the points of sale posted both bills with their lines and their payment
    QCOMPARE(column(db(), "SELECT UPJANG_CODE || ':' || SUM(SALE_AMT) FROM IA020MS WHERE SALE_DATE = '20260506'"
                          " AND PAY_CODE = '180' AND BILL_NO IN ('0004', '0002') AND UPJANG_CODE IN ('2002', '1901')"
                          " AND NOT (UPJANG_CODE = '2002' AND BILL_NO = '0002') GROUP BY UPJANG_CODE ORDER BY UPJANG_CODE"),
             (QStringList{"1901:20000", "2002:24000"}));
}

// A team booked with a deposit, settled as the payment save leaves it: the
// deposit used, cash, a card approved at the terminal and an EasyCheck, in
// the save's order; the bill's lines link the approval and the EasyCheck row.
void TestDemo::depositTeamSettled()
{
    // All payers are joined into one text, so a second row with a payment would give something
    // like "211,212" and fail, where taking the first row would hide it.
    const QString payer = column(db(), "SELECT LOCKER_NO FROM HA070MS WHERE SALE_DATE = '20260506' AND PAY_NO = 2"
                                       " AND PAY_TOT_AMT > 0").join(',');
    QCOMPARE(payer, QString("211"));
    // All four visits share the check-out 1130 and the deposit of 200000. The join goes through
    // the settlement rows, so a visit of the slot that was not settled would lower the count.
    QCOMPARE(column(db(), "SELECT COUNT(*) || ':' || MIN(V.PAY_YN) || ':' || MIN(V.CHECKOUT_TIME) || ':'"
                          " || MIN(FN_DZH030_02(V.RSV_NO)) FROM HA010MS V JOIN HA070MS S ON S.SALE_DATE = V.SALE_DATE"
                          " AND S.LOCKER_NO = V.LOCKER_NO AND S.LOCKER_SEQ = V.LOCKER_SEQ"
                          " WHERE S.SALE_DATE = '20260506' AND S.PAY_NO = 2 AND V.COME_COURSE = 'OC' AND V.COME_TIME = '0635'"),
             QStringList{"4:Y:1130:200000"});
    const QStringList pays = column(db(), "SELECT PAY_SEQ || ':' || PAY_CODE || ':' || COALESCE(REMARKS, '-') FROM HA050MS"
                                          " WHERE SALE_DATE = '20260506' AND LOCKER_NO = '211' ORDER BY PAY_SEQ");
    QCOMPARE(pays, (QStringList{"1:440:-", "2:110:-", "3:120:-", "4:120:이지체크"}));
    // The cash amount is left out because it is the remainder; the three others are fixed and come
    // to 600000.
    QCOMPARE(column(db(), "SELECT PAY_AMT FROM HA050MS WHERE SALE_DATE = '20260506' AND LOCKER_NO = '211'"
                          " AND PAY_CODE <> '110' ORDER BY PAY_SEQ"),
             (QStringList{"200000", "300000", "100000"}));
    // Settles the cash part without naming it: all payments together equal the total, so cash is
    // the total less 600000. The least payment being above zero makes sure that this remainder is
    // a real payment.
    QCOMPARE(column(db(), "SELECT CASE WHEN SUM(PAY_AMT) = (SELECT PAY_TOT_AMT FROM HA070MS WHERE SALE_DATE = '20260506'"
                          " AND LOCKER_NO = '211') AND MIN(PAY_AMT) > 0 THEN 'Y' ELSE 'N' END FROM HA050MS"
                          " WHERE SALE_DATE = '20260506' AND LOCKER_NO = '211'"),
             QStringList{"Y"});
    // the card line links its live approval, the EasyCheck line its own row; cash and deposit link nothing
    QCOMPARE(column(db(), "SELECT M.PAY_CODE || ':' || COALESCE(C.NORMAL_AGREE_YN, '-') || ':' || COALESCE(C.SALE_AMT, 0)"
                          " FROM IA020MS M LEFT JOIN IA030MS C ON C.SALE_DATE = M.SALE_DATE AND C.UPJANG_CODE = M.UPJANG_CODE"
                          " AND C.POS_NO = M.POS_NO AND C.BILL_NO = M.BILL_NO AND C.PAY_SEQ = M.PAY_SEQ"
                          " WHERE M.SALE_DATE = '20260506' AND M.BILL_NO = '2111D' ORDER BY M.LINE_SEQ"),
             (QStringList{"440:-:0", "110:-:0", "120:Y:300000", "120:N:100000"}));
    QSqlQuery sign = exec(db(), "SELECT D.SIGN_IMAGE FROM IA030DT D JOIN IA030MS C ON C.SALE_DATE = D.SALE_DATE"
                                " AND C.BILL_NO = D.BILL_NO AND C.PAY_SEQ = D.PAY_SEQ"
                                " WHERE D.BILL_NO = '2111D' AND C.NORMAL_AGREE_YN = 'Y'");
    QVERIFY(sign.next());
    QVERIFY(sign.value(0).toByteArray().startsWith("BM"));
    // the closing's preparation files the EasyCheck under its own code, the rows still adding up
    execPlain(db(), "BEGIN");
    const auto rollback = qScopeGuard([this] { QSqlQuery(db()).exec(QStringLiteral("ROLLBACK")); });
    QCOMPARE(proctest::call(db(), "PR_HBI010_03", {{"ASALE_DATE", "20260506"}, {"AU_EMP_NO", "G1001"}}).value("AERR_MSG"),
             QString());
    // The fourth payment has changed from 120 to 125 while the terminal's card payment keeps 120.
    // 125 is the code playedDays_data expects on the 4th and 5th, days that have been through a
    // closing.
    QCOMPARE(column(db(), "SELECT PAY_CODE FROM HA050MS WHERE SALE_DATE = '20260506' AND LOCKER_NO = '211'"
                          " ORDER BY PAY_SEQ"),
             (QStringList{"440", "110", "120", "125"}));
}

// Rentals on a settled and an unsettled visit of today, and on the three days before.
void TestDemo::rentalsOfTodayAndPastDays()
{
    // Each entry reads day, locker, item, amount and whether the visit is paid. Locker 211 belongs
    // to the settled deposit team and shows 'Y', locker 130 is still open, and every rental of the
    // earlier days is paid.
    QCOMPARE(column(db(), "SELECT L.SALE_DATE || ':' || L.LOCKER_NO || ':' || L.MENU_CODE || ':' || L.SALE_AMT || ':' || V.PAY_YN"
                          " FROM HA020MS L JOIN HA010MS V ON V.SALE_DATE = L.SALE_DATE AND V.LOCKER_NO = L.LOCKER_NO"
                          " AND V.LOCKER_SEQ = L.LOCKER_SEQ WHERE L.MENU_GUBUN = '23' AND L.MENU_CODE <> '2001210001'"
                          " AND L.SALE_DATE >= '20260503' ORDER BY L.SALE_DATE, L.LOCKER_NO"),
             (QStringList{"20260503:121:2001230001:50000:Y", "20260504:124:2001230002:10000:Y",
                          "20260505:101:2001230002:10000:Y", "20260505:159:2001230003:10000:Y",
                          "20260506:130:2001230002:10000:N",
                          "20260506:211:2001230001:50000:Y"}));
}

// The family of 0010010001 over the last four days, newest first; the member's locker
// "101" used yesterday and today; a member of another family is not there.
void TestDemo::memberFamilyHistory()
{
    // The first eight digits are shared by the family and the last two tell the persons apart, so
    // the LIKE pattern finds all four. Two of them come on the 5th and 6th, the other two on the
    // 3rd and 4th.
    QCOMPARE(column(db(), "SELECT SALE_DATE || ':' || MEMBER_NO || ':' || LOCKER_NO FROM HA010MS"
                          " WHERE MEMBER_NO LIKE '00100100%' AND SALE_DATE >= '20260503' ORDER BY SALE_DATE DESC, MEMBER_NO"),
             (QStringList{"20260506:0010010001:101", "20260506:0010010002:045", "20260505:0010010001:101",
                          "20260505:0010010002:045", "20260504:0010010003:124", "20260504:0010010004:063",
                          "20260503:0010010003:121", "20260503:0010010004:061"}));
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA010MS WHERE MEMBER_NO LIKE '00100200%'"), QStringList{"0"});
    // the locker's visits of every day, each with the companions of its slot
    QCOMPARE(column(db(), "SELECT V.SALE_DATE || ':' || V.COME_TIME || ':' || (SELECT COUNT(*) FROM HA010MS T"
                          " WHERE T.SALE_DATE = V.SALE_DATE AND T.COME_COURSE = V.COME_COURSE AND T.COME_TIME = V.COME_TIME)"
                          " FROM HA010MS V WHERE V.LOCKER_NO = '101' ORDER BY V.SALE_DATE DESC"),
             (QStringList{"20260506:0703:3", "20260505:0703:3"}));
}

// Today's live bookings: the IN and the OUT course at 07:10, and the
// afternoon's (day part "2") on both courses.
void TestDemo::liveReservationsOfToday()
{
    // The shared part of two queries: bookings whose state is marked for display, joined to their
    // tee time so that the day part can be read from the tee sheet.
    const QString live = " FROM CA020MS R JOIN ZX010MS C ON C.HEAD = 'C0103' AND C.DETAIL = R.STATUS_CODE AND C.ITEM4 = 'Y'"
                         " JOIN CX032MS S ON S.USE_DATE = R.COME_DATE AND S.COURSE_CODE = R.COURSE_CODE"
                         " AND S.TEE_TIME = R.COME_TIME WHERE R.COME_DATE = '20260506'";
    // A time counts only if both courses have a live booking at it. 0710 is the only one, which
    // gives a case where the time alone does not identify a booking.
    QCOMPARE(column(db(), "SELECT R.COME_TIME" + live + " GROUP BY R.COME_TIME HAVING COUNT(DISTINCT R.COURSE_CODE) = 2"),
             QStringList{"0710"});
    // Day part '2' comes from the tee sheet and not from the clock time. The first entry at 1115
    // is the slot with lockers 106 and 107, which the settlement and prepayment cases use.
    QCOMPARE(column(db(), "SELECT R.COURSE_CODE || R.COME_TIME || ':' || R.STATUS_CODE" + live
                              + " AND S.BU_CODE = '2' ORDER BY R.COME_TIME"),
             (QStringList{"IC1115:RV", "IC1129:RV", "OC1150:RV"}));
    // the tee times of the bookings keep the booked state
    QCOMPARE(column(db(), "SELECT S.COURSE_CODE || S.TEE_TIME || ':' || S.STATUS_CODE FROM CX032MS S"
                          " WHERE S.USE_DATE = '20260506' AND S.TEE_TIME IN ('0710', '1129', '1150') AND S.STATUS_CODE <> 'OP'"
                          " ORDER BY S.TEE_TIME, S.COURSE_CODE"),
             (QStringList{"IC0710:RV", "OC0710:RV", "IC1129:RV", "OC1150:RV"}));
}

// The members' scorecards as the scorecard inquiry lists them: each on a day
// the member visited, under the member's own name; the son's second card has
// OC as its IN nine and still counts the par of both courses (72).
void TestDemo::scorecardsOfThePlayedDays()
{
    // Net is the total less the handicap: 41 + 40 = 81 and 81 - 7 = 74. The expected handicaps all
    // fit four fifths of the strokes above 72, cut to a whole number: 9 strokes give 7.2 and so 7,
    // 27 give 21.6 and so 21.
    QCOMPARE(column(db(), "SELECT GAME_DATE || ':' || MEMBER_NO || ':' || MEMBER_NAME || ':' || IN_COURSE_GUBUN"
                          " || OUT_COURSE_GUBUN || ':' || IN_HOLE_TOT || '+' || OUT_HOLE_TOT || '=' || TOT_SUM || ':'"
                          " || HANDY || ':' || NET FROM HD010VE ORDER BY GAME_DATE, MEMBER_NO"),
             (QStringList{"20260503:0010010003:김하준:ICOC:41+40=81:7:74", "20260503:0010010004:김지우:ICOC:50+49=99:21:78",
                          "20260504:0010010003:김하준:OCIC:38+39=77:4:73", "20260505:0010010001:김민준:ICOC:37+40=77:4:73",
                          "20260505:0010010002:김서연:ICOC:47+45=92:16:76", "20260506:0010070001:정하은:ICOC:43+42=85:10:75"}));
    // The same round of 77 reads 4:73 in HD010VE and 5:72 here: this view takes off all 5 strokes
    // above 72. A wrong par for the swapped courses would change both figures.
    QCOMPARE(column(db(), "SELECT HANDY || ':' || NET FROM HD011VE WHERE GAME_DATE = '20260504'"), QStringList{"5:72"});
    // Finds cards without a visit of that member on that day, and cards whose stored name differs
    // from the member's own record.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HD010MS S WHERE NOT EXISTS (SELECT 1 FROM HA010MS V"
                          " WHERE V.SALE_DATE = S.GAME_DATE AND V.MEMBER_NO = S.MEMBER_NO)"
                          " OR S.MEMBER_NAME <> (SELECT B.MEMBER_NAME FROM BB010MS B WHERE B.MEMBER_NO = S.MEMBER_NO)"),
             QStringList{"0"});
}

// The visit notes of the member-notes inquiries: the caddie the board
// assigned to the member's slot that day, none on today's slot whose places
// are empty; the card's remark as the day's note.
void TestDemo::visitNotesWithTheSlotCaddie()
{
    // The columns named PAR hold the strokes of the round here: 41+40=81 on the 3rd and 38+39=77
    // on the 4th are the totals of the same member's scorecards in scorecardsOfThePlayedDays.
    QCOMPARE(column(db(), "SELECT D.COME_DATE || ':' || D.IN_COURSE_GUBUN || D.OUT_COURSE_GUBUN || ':' || D.IN_COURSE_PAR"
                          " || '+' || D.OUT_COURSE_PAR || '=' || D.TOT_PAR || ':' || E.CADY_NAME || ':' || D.REMARKS"
                          " FROM HD040DT D LEFT JOIN HE010MS E ON E.CADY_NO = D.CADY_NO"
                          " WHERE D.MEMBER_NO = '0010010003' ORDER BY D.COME_DATE"),
             (QStringList{"20260503:ICOC:41+40=81:김유나:드라이버 교체 후 첫 라운드",
                          "20260504:OCIC:38+39=77:박하린:개인 최저타 타이, 퍼팅 호조"}));
    // Reads the caddie's name and the remark from the note's own columns, while the query above
    // joined the name by number and read REMARKS. For this member's two visits both ways have to
    // give the same texts.
    QCOMPARE(column(db(), "SELECT COME_DATE || ':' || MEMBER_NO || ':' || COALESCE(CADY_NAME, '-') || ':'"
                          " || COALESCE(REMARK, '-') FROM HD040DT ORDER BY COME_DATE, MEMBER_NO"),
             (QStringList{"20260503:0010010003:김유나:드라이버 교체 후 첫 라운드", "20260503:0010010004:김유나:첫 100타 돌파",
                          "20260504:0010010003:박하린:개인 최저타 타이, 퍼팅 호조",
                          "20260505:0010010001:정소율:2번홀 이글 (골프기록 등록)", "20260505:0010010002:정소율:-",
                          "20260506:0010070001:-:회원권 만료일 라운드, 갱신 안내함"}));
}

// Today's hole-in-one of the birthday team, witnessed by the team's three
// others and the two caddies the board assigned; yesterday's eagle of a member.
void TestDemo::golfRecordsOfTodayAndYesterday()
{
    QCOMPARE(column(db(), "SELECT R.GAME_DATE || ':' || R.SEQ_NO || ':' || C.DETAIL_NAME || ':' || R.MEMBER_NAME || ':'"
                          " || COALESCE(R.MEMBER_NO, '-') || ':' || R.RECORD_COURSE || R.RECORD_HOLE || ':' || R.RECORD_TIME"
                          " || ':' || R.RECORD_ROAD || ':' || R.ZIP_CODE || ':' || R.ISSUE_YN FROM HD020MS R"
                          " JOIN ZX010MS C ON C.HEAD = 'H0005' AND C.DETAIL = R.RECORD_GUBUN ORDER BY R.GAME_DATE, R.SEQ_NO"),
             (QStringList{"20260505:1:이글:김민준:0010010001:IC2:0725:185:135080:N", "20260506:1:홀인원:한배정:-:IC3:0738:151:463010:Y"}));
    // The stored names are split into a list and compared in order, so they must follow COME_SEQ.
    // If one of the three were NULL, the joined text would be NULL too and the comparison would
    // fail.
    QCOMPARE(column(db(),
                    "SELECT T.COME_NAME FROM HA010MS V JOIN HA010MS T ON T.SALE_DATE = V.SALE_DATE"
                    " AND T.COME_COURSE = V.COME_COURSE AND T.COME_TIME = V.COME_TIME"
                    " WHERE V.SALE_DATE = :D AND V.COME_NAME = :N AND T.LOCKER_NO <> V.LOCKER_NO ORDER BY T.COME_SEQ",
                    {{"D", "20260506"}, {"N", "한배정"}}),
             column(db(), "SELECT COME_NAME1 || ',' || COME_NAME2 || ',' || COME_NAME3 FROM HD020MS WHERE GAME_DATE = '20260506'")
                 .value(0)
                 .split(u','));
    // Works like the check of the witnesses: two names, in the order of the places on the board.
    // The slot is found through the player's visit, so no tee time is written down.
    QCOMPARE(column(db(), "SELECT P.CADY_NAME FROM HA011MS P JOIN HA010MS V ON V.SALE_DATE = P.POST_DATE"
                          " AND V.COME_COURSE = P.POST_COURSE AND V.COME_TIME = P.POST_TIME"
                          " WHERE V.SALE_DATE = '20260506' AND V.COME_NAME = '한배정' ORDER BY P.SEQ_NO"),
             column(db(), "SELECT CADY_NAME1 || ',' || CADY_NAME2 FROM HD020MS WHERE GAME_DATE = '20260506'").value(0).split(u','));
    // the identity numbers are stored protected only
    QCOMPARE(column(db(), "SELECT GAME_DATE || ':' || FN_ZA010MS_04(ID_NO) || ':' || CASE WHEN ID_NO = FN_ZA010MS_04(ID_NO)"
                          " THEN 'readable' ELSE 'protected' END FROM HD020MS ORDER BY GAME_DATE"),
             (QStringList{"20260505:7203151234567:protected", "20260506:7604121234567:protected"}));
}

// Accidents as their inquiry lists them (by number alone, the dates mixed),
// with the identity numbers and postal codes as it shows them; the bee sting
// has no offender.
void TestDemo::accidentsOfTwoDays()
{
    // Numbers start again each day, so sorting by number first puts the 1 of the 3rd and the 1 of
    // the 5th before the 2 of the 5th.
    QCOMPARE(column(db(), "SELECT TROB_DATE || ':' || SEQ_NO || ':' || TROB_NAME || ':' || TROB_COURSE || TROB_HOLE || ':'"
                          " || CADY_NAME || ':' || LOSS_NAME || ':' || COALESCE(OFFENSE_NAME, '-') FROM HD050MS"
                          " ORDER BY SEQ_NO, TROB_DATE"),
             (QStringList{"20260503:1:타구사고 (티샷 볼에 맞음):IC5:김유나:배동반:김하준",
                          "20260505:1:타구사고 (세컨샷 볼에 맞음):OC4:오수아:하석양:추석양",
                          "20260505:2:벌 쏘임:IC6:장하윤:여준회:-"}));
    // The 13 digits are decoded and split after the sixth, postal codes after the third. Joining
    // with a NULL gives NULL, so for the accident without an offender the whole expression falls
    // back to '-'.
    QCOMPARE(column(db(), "SELECT SUBSTR(FN_ZA010MS_04(LOSS_ID_NO), 1, 6) || '-' || SUBSTR(FN_ZA010MS_04(LOSS_ID_NO), 7) || ':'"
                          " || SUBSTR(LOSS_ZIP_CODE, 1, 3) || '-' || SUBSTR(LOSS_ZIP_CODE, 4) || ':'"
                          " || COALESCE(SUBSTR(FN_ZA010MS_04(OFFENSE_ID_NO), 1, 6) || '-' || SUBSTR(FN_ZA010MS_04(OFFENSE_ID_NO), 7), '-')"
                          " || ':' || COALESCE(SUBSTR(OFFENSE_ZIP_CODE, 1, 3) || '-' || SUBSTR(OFFENSE_ZIP_CODE, 4), '-')"
                          " FROM HD050MS ORDER BY SEQ_NO, TROB_DATE"),
             (QStringList{"810315-1052417:138-240:050315-3456789:135-080", "790920-2345612:156-090:771201-1234518:431-070",
                          "850722-2345671:442-190:-:-"}));
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HD050MS WHERE LOSS_ID_NO = FN_ZA010MS_04(LOSS_ID_NO)"
                          " OR OFFENSE_ID_NO = FN_ZA010MS_04(OFFENSE_ID_NO)"),
             QStringList{"0"});
}

// Each personal column the demo fills is either protected in every row
// (and decodes with the key) or stored as given in every row.
void TestDemo::personalColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("col");
    QTest::addColumn<bool>("isProtected");
    // Adds one row per column and names it "table.column", so a failure says which column is
    // meant. The flag applies to the whole list passed in one call.
    const auto add = [](const char* table, std::initializer_list<const char*> cols, bool isProtected) {
        for (const char* c : cols)
            QTest::addRow("%s.%s", table, c) << QString::fromLatin1(table) << QString::fromLatin1(c) << isProtected;
    };
    // A column's name does not decide its treatment: CARD_NO is protected in IA030MS but plain in
    // IA030DT, and phone numbers are protected in BB010MS but plain in CA022MS. Each table
    // therefore has to be listed for itself.
    add("BB010MS", {"ID_NO", "HOME_TEL", "HOME_ADDRESS1", "HOME_ADDRESS2", "OFFICE_TEL", "MOBILE_TEL"}, true);
    add("CA020MS", {"MOBILE_NO"}, true);
    add("HE010MS", {"ID_NO", "ACCT_NO", "MOBILE_NO"}, true);
    add("HD020MS", {"ID_NO"}, true);
    add("HD050MS", {"LOSS_ID_NO", "OFFENSE_ID_NO"}, true);
    add("IA030MS", {"CARD_NO"}, true);
    add("IA035MS", {"CARD_NO"}, true);
    add("BB010MS", {"OFFICE_ADDRESS1"}, false);
    add("CA022MS", {"TEL_NO"}, false);
    add("CA023MS", {"TEL_NO"}, false);
    add("DA010MS", {"MOBILE_TEL"}, false);
    add("HD020MS", {"TEL_NO", "ADDR1", "ADDR2"}, false);
    add("HD050MS", {"LOSS_TEL_NO", "LOSS_ADDR1", "LOSS_ADDR2", "OFFENSE_TEL_NO", "OFFENSE_ADDR1", "OFFENSE_ADDR2"}, false);
    add("IA030DT", {"CARD_NO"}, false);
}

// Condenses a column into three counts: filled rows, rows with the prefix "E1:" and rows whose
// decoded text differs from the stored one. For a protected column all three must be equal, for a
// plain one the last two must be 0. With 12 filled rows that is 12:12:12 or 12:0:0.
void TestDemo::personalColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, col);
    QFETCH(bool, isProtected);
    // filled, protected and decodable counts; names come from the table above
    const QStringList counts =
        column(db(), QStringLiteral("SELECT COUNT(%2) || ':' || COUNT(CASE WHEN %2 LIKE 'E1:%' THEN 1 END) || ':'"
                                    " || COUNT(CASE WHEN FN_ZA010MS_04(%2) <> %2 THEN 1 END) FROM %1")
                         .arg(table, col));
    QCOMPARE(counts.size(), 1);
    const QStringList n = counts.first().split(u':');
    // For a column without any value the counts would be 0:0:0 and both comparisons below would
    // pass, so an empty column is reported here first.
    QVERIFY2(n.at(0).toInt() > 0, "the demo leaves it empty");
    if (isProtected)
        QCOMPARE(n.at(1) + ":" + n.at(2), n.at(0) + ":" + n.at(0));
    else
        QCOMPARE(n.at(1) + ":" + n.at(2), QStringLiteral("0:0"));
}

// The past tournaments with their players in order of rank, every hole
// played; the coming one has its head only.
void TestDemo::tournamentsWithTheirRows()
{
    // The last figure is the number of players: six and five for the past tournaments and 0 for
    // the one on 26 May, twenty days ahead of the demo's today. The count is a subquery, so a
    // tournament without players still has its row.
    QCOMPARE(column(db(), "SELECT M.GAME_DATE || ':' || M.GAME_NAME || ':' || M.IN_COURSE_GUBUN || M.OUT_COURSE_GUBUN || ':'"
                          " || (SELECT COUNT(*) FROM HD030DT R WHERE R.GAME_NAME = M.GAME_NAME AND R.GAME_DATE = M.GAME_DATE)"
                          " FROM HD030MS M ORDER BY M.GAME_DATE"),
             (QStringList{"20260322:하늬배 회원친선 골프대회:ICOC:6", "20260426:하늬배 시니어 챔피언십:OCIC:5",
                          "20260526:봄맞이 부부 골프대회:ICOC:0"}));
    // Scores work as on the members' cards: 37 + 37 = 74, less a handicap of 1 gives 73. SEQ_NO
    // follows the total strokes, so rank 2 with 77 comes before rank 3 with 80.
    QCOMPARE(column(db(), "SELECT GAME_DATE || ':' || SEQ_NO || ':' || PLAY_NAME || ':' || IN_HOLE_TOT || '+' || OUT_HOLE_TOT"
                          " || '=' || HOLE_TOT || ':' || HANDY || ':' || NET FROM HD030VE ORDER BY GAME_DATE, SEQ_NO"),
             (QStringList{"20260322:1:김민준:37+37=74:1:73", "20260322:2:윤서준:38+39=77:4:73",
                          "20260322:3:이도윤:40+40=80:6:74", "20260322:4:김하준:41+42=83:8:75",
                          "20260322:5:박지호:44+43=87:12:75", "20260322:6:김서연:47+46=93:16:77",
                          "20260426:1:박지호:37+37=74:1:73", "20260426:2:김민준:38+38=76:3:73",
                          "20260426:3:최병철:40+40=80:6:74", "20260426:4:이상훈:42+43=85:10:75",
                          "20260426:5:정만수:45+44=89:13:76"}));
    // Writing the value first and the columns in the list asks whether any of the 18 holes is 0,
    // and one such hole is enough to count the row.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HD030DT WHERE 0 IN (IN_HOLE_1, IN_HOLE_2, IN_HOLE_3, IN_HOLE_4,"
                          " IN_HOLE_5, IN_HOLE_6, IN_HOLE_7, IN_HOLE_8, IN_HOLE_9, OUT_HOLE_1, OUT_HOLE_2, OUT_HOLE_3,"
                          " OUT_HOLE_4, OUT_HOLE_5, OUT_HOLE_6, OUT_HOLE_7, OUT_HOLE_8, OUT_HOLE_9)"),
             QStringList{"0"});
}

// The two note cards with the names of their codes, memos of several lines
// kept with CR LF, and the visits the inquiry lists beside them.
void TestDemo::memberNoteCards()
{
    // Each code column is joined to its own head; C4 and C5 both use H0025, since two columns draw
    // on the same list. A code without a row would make the whole text NULL. The last figure is
    // the number of visit notes, 1 and 2, the same that visitNotesWithTheSlotCaddie lists for
    // these members.
    QCOMPARE(column(db(), "SELECT N.MEMBER_NO || ':' || N.MEMBER_NAME || ':' || C1.DETAIL_NAME || ':' || C2.DETAIL_NAME"
                          " || ':' || C3.DETAIL_NAME || ':' || C4.DETAIL_NAME || ':' || C5.DETAIL_NAME"
                          " || ':' || N.DRIVER_ROAD_1 || '~' || N.DRIVER_ROAD_2 || ':'"
                          " || (SELECT COUNT(*) FROM HD040DT D WHERE D.MEMBER_NO = N.MEMBER_NO)"
                          " FROM HD040MS N"
                          " LEFT JOIN ZX010MS C1 ON C1.HEAD = 'H0015' AND C1.DETAIL = N.CHARACTER_GUBUN"
                          " LEFT JOIN ZX010MS C2 ON C2.HEAD = 'H0016' AND C2.DETAIL = N.SPEED_GUBUN"
                          " LEFT JOIN ZX010MS C3 ON C3.HEAD = 'H0017' AND C3.DETAIL = N.ROUNDING_GUBUN"
                          " LEFT JOIN ZX010MS C4 ON C4.HEAD = 'H0025' AND C4.DETAIL = N.CADY_CARE_GUBUN"
                          " LEFT JOIN ZX010MS C5 ON C5.HEAD = 'H0025' AND C5.DETAIL = N.LANG_USE_GUBUN"
                          " ORDER BY N.MEMBER_NO"),
             (QStringList{"0010010001:김민준:온화함:빠름:매너좋음:상:상:220~240:1",
                          "0010010003:김하준:급함:빠름:주의요망:중:중:250~270:2"}));
    QSqlQuery q = exec(db(), "SELECT ROUNDING_ATMO, CADY_SERV_GUBUN, MEMBER_REMARK FROM HD040MS ORDER BY MEMBER_NO");
    while (q.next()) {
        for (int i = 0; i < 3; ++i) {
            const QString memo = q.value(i).toString();
            // Each of the three memos must hold a line break, since a memo of one line would say
            // nothing about how breaks are kept.
            QVERIFY2(memo.count("\r\n") >= 1, qPrintable(memo));
            // After the pairs are taken out no single CR or LF may remain, so every break is a
            // full CR LF. remove() changes the string it is called on, hence the copies.
            QVERIFY2(!QString(memo).remove("\r\n").contains(u'\n') && !QString(memo).remove("\r\n").contains(u'\r'),
                     qPrintable(memo));
        }
    }
}

// The weeks before the past week (April and the first days of May up to
// three days back, 2026-05-06 being today): every day played but the caddie
// postings' (8th, 21st) and the idle Monday, and the last holiday before
// them (no April day is one); each day settled, its sales its deposits,
// closed and closed for good by the accounting system.
void TestDemo::playedWeeksClosedForGood()
{
    // 29 April is seven days before today. It separates these weeks from the recent days, which
    // are built with other kinds of payment and other closing states.
    const QVariantMap before{{"BEFORE", "20260429"}};
    // Starts from the calendar and takes away the days with visits, so the result is the gaps: the
    // two days without play around the postings and the idle Monday.
    QCOMPARE(column(db(),
                    "SELECT CALN_DATE FROM ZX020MS WHERE CALN_DATE BETWEEN '20260401' AND '20260428'"
                    " AND CALN_DATE NOT IN (SELECT DISTINCT SALE_DATE FROM HA010MS WHERE SALE_DATE < :BEFORE)"
                    " ORDER BY CALN_DATE",
                    before),
             (QStringList{"20260408", "20260421", "20260427"}));
    // April up to the 28th has 28 days less the 3 gaps, so 25, and 1 March makes 26, which is also
    // the first date.
    QCOMPARE(column(db(),
                    "SELECT MIN(SALE_DATE) || ':' || COUNT(DISTINCT SALE_DATE) FROM HA010MS WHERE SALE_DATE < :BEFORE",
                    before),
             QStringList{"20260301:26"});
    // every played day closed, paid, copied to the accounting and its sales deposited
    QCOMPARE(column(db(),
                    "SELECT COUNT(*) FROM (SELECT D.SALE_DATE,"
                    " (SELECT CLOSE_YN FROM HC010MS C WHERE C.SALE_DATE = D.SALE_DATE) AS CLOSE_YN,"
                    " (SELECT COUNT(*) FROM HA010MS V WHERE V.SALE_DATE = D.SALE_DATE AND V.PAY_YN = 'N') AS UNPAID,"
                    " (SELECT COUNT(*) FROM HA020MS L WHERE L.SALE_DATE = D.SALE_DATE) AS LINES,"
                    " (SELECT COUNT(*) FROM IA010MS A WHERE A.SALE_DATE = D.SALE_DATE AND A.UPJANG_CODE = '2001') AS ACCOUNTED,"
                    " (SELECT SUM(SALE_AMT) FROM HA020MS L WHERE L.SALE_DATE = D.SALE_DATE)"
                    " + COALESCE((SELECT SUM(SALE_AMT) FROM HA030MS P WHERE P.SALE_DATE = D.SALE_DATE AND P.SALE_YN = 'Y'), 0)"
                    " AS SALES,"
                    " (SELECT SUM(PAY_AMT) FROM HA050MS M WHERE M.SALE_DATE = D.SALE_DATE) AS DEPOSITS"
                    " FROM (SELECT DISTINCT SALE_DATE FROM HA010MS WHERE SALE_DATE < :BEFORE) D) X"
                    " WHERE CLOSE_YN = 'Y' AND UNPAID = 0 AND ACCOUNTED = LINES AND LINES > 0 AND SALES = DEPOSITS",
                    before),
             QStringList{"26"});
    // paid at the desk in cash, nobody left in the middle of a settlement
    QCOMPARE(column(db(), "SELECT DISTINCT PAY_CODE FROM HA050MS WHERE SALE_DATE < '20260429'"), QStringList{"110"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA090MS"), QStringList{"0"});
    // the closed days refuse the desk and cannot be reopened
    execPlain(db(), "BEGIN");
    const auto rollback = qScopeGuard([this] { QSqlQuery(db()).exec(QStringLiteral("ROLLBACK")); });
    // This procedure returns its refusal under AMSG, not AERR_MSG as the closing procedures do;
    // reading the wrong name would give an empty text.
    QCOMPARE(proctest::call(db(), "PR_HAI010_03",
                            {{"ASALE_DATE", "20260415"}, {"ACOME_COURSE", "IC"}, {"ACOME_TIME", "0614"},
                             {"ACART_CNT", "1"}, {"ACART_DC", "0"}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}})
                 .value("AMSG"),
             QString("선택하신 영업일자는 마감이 완료되었습니다"));
    QCOMPARE(proctest::call(db(), "PR_HBI010_02",
                            {{"ASALE_DATE", "20260415"}, {"ACLOSE_EMP_NO", "G1002"}, {"ACLOSE_EMP_NAME", "이솔"},
                             {"AU_EMP_NO", "G1001"}})
                 .value("AERR_MSG"),
             QString("이미 마감되었습니다. 확인하시기 바랍니다."));
}

// Each row brings its own query and the exact list it must return. The queries share the parameter
// BEFORE and sort by their first column, so that the lists can be compared directly.
void TestDemo::playedWeeksCover_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("kinds");
    QTest::newRow("sexes") << "SELECT DISTINCT SEX_GUBUN FROM HA010MS WHERE SALE_DATE < :BEFORE ORDER BY 1"
                           << QStringList{"1", "2"};
    QTest::newRow("18 and 9 holes") << "SELECT DISTINCT ROUND_GUBUN FROM HA010MS WHERE SALE_DATE < :BEFORE ORDER BY 1"
                                    << QStringList{"A1", "A2"};
    // Only the first character of BUSINESS_GUBUN is read, which tells the kinds of day apart.
    QTest::newRow("weekdays, weekends, a holiday")
        << "SELECT DISTINCT SUBSTR(BUSINESS_GUBUN, 1, 1) FROM HA010MS WHERE SALE_DATE < :BEFORE ORDER BY 1"
        << QStringList{"0", "1", "2"};
    QTest::newRow("day parts of the tee sheet")
        << "SELECT DISTINCT S.BU_CODE FROM HA010MS V JOIN CX032MS S ON S.USE_DATE = V.SALE_DATE"
           " AND S.COURSE_CODE = V.COME_COURSE AND S.TEE_TIME = V.COME_TIME WHERE V.SALE_DATE < :BEFORE ORDER BY 1"
        << QStringList{"1", "2", "3"};
    // All nine combinations are asked for: 0, 1 and 2 in first place, each with 1, 2 and 3 in
    // second. The filter on the member number and on the charge kinds 00 and 01 leaves visitors
    // and members with other charges out.
    QTest::newRow("full and associate members in every business kind")
        << "SELECT DISTINCT BUSINESS_GUBUN FROM HA010MS WHERE SALE_DATE < :BEFORE"
           " AND SUBSTR(MEMBER_NO, 1, 2) IN ('00', '10') AND CHARGE_GUBUN IN ('00', '01') ORDER BY 1"
        << QStringList{"01", "02", "03", "11", "12", "13", "21", "22", "23"};
    QTest::newRow("members' charge kinds")
        << "SELECT DISTINCT CHARGE_GUBUN FROM HA010MS WHERE SALE_DATE < :BEFORE"
           " AND SUBSTR(MEMBER_NO, 1, 2) IN ('00', '10') ORDER BY 1"
        << QStringList{"00", "01", "02", "03", "05"};
    // Visitors are recognised by having no member number at all, so none of them can slip into the
    // members' rows above.
    QTest::newRow("visitors' charge kinds")
        << "SELECT DISTINCT CHARGE_GUBUN FROM HA010MS WHERE SALE_DATE < :BEFORE AND MEMBER_NO IS NULL ORDER BY 1"
        << QStringList{"04", "10", "20", "40", "88", "95"};
    QTest::newRow("discount kinds") << "SELECT DISTINCT RATE_GUBUN FROM HA010MS WHERE SALE_DATE < :BEFORE ORDER BY 1"
                                    << QStringList{"00", "01"};
    QTest::newRow("green fee, cart, rentals")
        << "SELECT DISTINCT MENU_GUBUN FROM HA020MS WHERE SALE_DATE < :BEFORE ORDER BY 1" << QStringList{"21", "22", "23"};
    // The sale flag is part of the value, so 2002 appears twice. An outlet missing from the weeks,
    // or a voided bill at another one, would change the list.
    QTest::newRow("outlets on the lockers, one bill voided")
        << "SELECT DISTINCT UPJANG_CODE || ':' || SALE_YN FROM HA030MS WHERE SALE_DATE < :BEFORE ORDER BY 1"
        << QStringList{"1901:Y", "2002:N", "2002:Y", "2003:Y", "2004:Y", "2005:Y", "2006:Y", "7901:Y"};
}

// Over the weeks every kind the statistics tell apart turns up.
void TestDemo::playedWeeksCover()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, kinds);
    // The lists must be equal, so a kind that turns up without being expected fails just like a
    // missing one. New kinds in these weeks have to be added to the data rows.
    QCOMPARE(column(db(), sql, {{"BEFORE", "20260429"}}), kinds);
}

// Teams of members only (2, 3, 4), mixed (1+2, 1+3, 2+1, 2+2, 3+1), of
// visitors only (2, 3, 4) and single players; a member's number begins "00" or "10".
void TestDemo::everyTeamMakeUp()
{
    // Counts per slot how many players have a member's number and how many do not. A visitor's
    // number is NULL, matches no prefix and counts as 0. Of all ways to fill a slot with up to
    // four players only 1+1 is absent from the list.
    QCOMPARE(column(db(), "SELECT DISTINCT MEMBERS || '+' || (PLAYERS - MEMBERS) FROM ("
                          " SELECT COUNT(*) AS PLAYERS,"
                          " SUM(CASE WHEN SUBSTR(MEMBER_NO, 1, 2) IN ('00', '10') THEN 1 ELSE 0 END) AS MEMBERS"
                          " FROM HA010MS WHERE SALE_DATE < '20260429' GROUP BY SALE_DATE, COME_COURSE, COME_TIME) T"
                          " ORDER BY 1"),
             (QStringList{"0+1", "0+2", "0+3", "0+4", "1+0", "1+2", "1+3", "2+0", "2+1", "2+2", "3+0", "3+1", "4+0"}));
    // one team per slot, its first player first
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM (SELECT SALE_DATE FROM HA010MS WHERE SALE_DATE < '20260429'"
                          " GROUP BY SALE_DATE, COME_COURSE, COME_TIME HAVING MIN(COME_SEQ) <> 1 OR COUNT(DISTINCT RSV_NO) <> 1) X"),
             QStringList{"0"});
}

// The golf outlets' sales reach the accounting sales entered before noon
// (day part "1": 06 to 11 o'clock) and after; the golf shop's till by the
// course keeps the golf side's code, its clubhouse till the retail one.
void TestDemo::outletSalesBeforeAndAfterNoon()
{
    // U_DATE is a stamp of 14 digits, so characters 9 and 10 are the hour: 20260506082530 gives
    // "08" and falls into part 1. The shop shows up as 2006 and as 6006, depending on the till,
    // and 6006 has sales in part 2 only.
    QCOMPARE(column(db(), "SELECT DISTINCT UPJANG_CODE || ':' || CASE WHEN SUBSTR(U_DATE, 9, 2) BETWEEN '06' AND '11'"
                          " THEN '1' ELSE '2' END FROM IA010MS WHERE SALE_DATE < '20260429' AND UPJANG_CODE <> '2001'"
                          " AND SALE_YN = 'Y' ORDER BY 1"),
             (QStringList{"1901:1", "1901:2", "2002:1", "2002:2", "2003:1", "2003:2", "2004:1", "2004:2", "2005:1",
                          "2005:2", "2006:1", "2006:2", "6006:2", "7901:1", "7901:2"}));
    // the voided bill is in the accounting sales as no sale
    QCOMPARE(column(db(), "SELECT COUNT(*) || ':' || MIN(SALE_YN) FROM IA010MS I WHERE EXISTS (SELECT 1 FROM HA030MS P"
                          " WHERE P.SALE_DATE = I.SALE_DATE AND P.UPJANG_CODE = I.UPJANG_CODE AND P.POS_NO = I.POS_NO"
                          " AND P.BILL_NO = I.BILL_NO AND P.SALE_YN = 'N' AND P.SALE_DATE < '20260429')"),
             QStringList{"1:N"});
}

// The idle Monday: nobody came; the reservation system has its no-show and
// its cancellation; the day is closed, with nothing for the accounting system.
void TestDemo::idleDayNoShowAndCancellation()
{
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA010MS WHERE SALE_DATE = '20260427'"), QStringList{"0"});
    QCOMPARE(column(db(), "SELECT STATUS_CODE || ':' || COURSE_CODE || COME_TIME FROM CA020MS WHERE COME_DATE = '20260427'"
                          " ORDER BY STATUS_CODE"),
             (QStringList{"NS:IC0642", "RC:OC0724"}));
    // The missed booking keeps its tee time in state NS. The cancelled one at OC0724 does not
    // appear, so its time has gone back to OP.
    QCOMPARE(column(db(), "SELECT STATUS_CODE FROM CX032MS WHERE USE_DATE = '20260427' AND STATUS_CODE <> 'OP'"),
             QStringList{"NS"});
    QCOMPARE(column(db(), "SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = '20260427'"), QStringList{"Y"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM IA010MS WHERE SALE_DATE = '20260427'"), QStringList{"0"});
    // played days have their own now and then
    QVERIFY(column(db(), "SELECT COUNT(*) FROM CA020MS WHERE COME_DATE < '20260427' AND STATUS_CODE IN ('NS', 'RC')")
                .value(0)
                .toInt() >= 4);
}

// The group event of last month played two days in a row: its visitors
// carry the event, their lines charge its account ("41…"), named in BB010MS.
void TestDemo::groupEventOnTwoDays()
{
    // The same number is used in two roles: as EVENT_NO on the visits and as MEMBER_NO of the
    // account that is charged.
    const QString eventNo = "4126050604";
    QCOMPARE(column(db(), "SELECT DATE_FROM || '-' || DATE_TO || ':' || CONFIRM_DATE || ':' || COALESCE(CANCEL_DATE, '-')"
                          " FROM FA010MS WHERE EVENT_NO = :E",
                    {{"E", eventNo}}),
             QStringList{"20260414-20260415:20260331:-"});
    // On each of the two days 8 visitors play at 2 tee times, so two full teams of four, and their
    // least charge kind is 20.
    QCOMPARE(column(db(), "SELECT SALE_DATE || ':' || COUNT(*) || ':' || COUNT(DISTINCT COME_TIME) || ':' || MIN(CHARGE_GUBUN)"
                          " FROM HA010MS WHERE EVENT_NO = :E GROUP BY SALE_DATE ORDER BY SALE_DATE",
                    {{"E", eventNo}}),
             (QStringList{"20260414:8:2:20", "20260415:8:2:20"}));
    // Looks for lines charged to anything but the event. The extra IS NULL is needed because
    // comparing with NULL is not true, and a line without an account would go unnoticed.
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM HA020MS L JOIN HA010MS V ON V.SALE_DATE = L.SALE_DATE"
                          " AND V.LOCKER_NO = L.LOCKER_NO AND V.LOCKER_SEQ = L.LOCKER_SEQ"
                          " WHERE V.EVENT_NO = :E AND (L.ACCEPT_MEMBER_NO <> V.EVENT_NO OR L.ACCEPT_MEMBER_NO IS NULL)",
                    {{"E", eventNo}}),
             QStringList{"0"});
    // Only green fee and cart lines are charged to the event's account; a rental of kind 23 on it
    // would add a third entry.
    QCOMPARE(column(db(), "SELECT DISTINCT MENU_GUBUN FROM HA020MS WHERE ACCEPT_MEMBER_NO = :E ORDER BY 1", {{"E", eventNo}}),
             (QStringList{"21", "22"}));
    QCOMPARE(column(db(), "SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = :E", {{"E", eventNo}}), QStringList{"하늬상공회"});
}

QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
