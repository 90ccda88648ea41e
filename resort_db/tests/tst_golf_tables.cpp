// The front-desk, reservation, event, closing, caddie and course tables:
// their keys and checks make a stray empty text, an impossible flag and a
// collision between two desks fail loudly.

#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QSqlQuery>
#include <QTest>

using namespace resort_db;

namespace {

// QVariantMap keeps its keys sorted, so columns and placeholders come out in the same order. A row
// with SALE_DATE and CLOSE_YN gives "(CLOSE_YN, SALE_DATE) VALUES (:CLOSE_YN, :SALE_DATE)". Names
// go into the SQL as they are; only values are bound.
QString insertSql(const QString& table, const QVariantMap& row)
{
    QStringList marks;
    for (const QString& c : row.keys())
        marks << ":" + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, row.keys().join(", "), marks.join(", "));
}

// A visit that HA010MS accepts, as salesLineNeedsItsVisit() shows by storing it. Tests that change
// one column can therefore put a refusal down to that column.
const QVariantMap kVisit{{"SALE_DATE", "20260506"}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", qint64(1)}, {"PAY_YN", "N"}};

// Takes the row by value, so the original stays as it is. An existing column is replaced and a
// missing one added.
QVariantMap with(QVariantMap row, const QString& column, const QVariant& value)
{
    row.insert(column, value);
    return row;
}

}  // namespace

// There is no init() here: each test opens its own TestDb, and each data row starts with empty
// golf tables.
class TestGolfTables : public QObject {
    Q_OBJECT

private slots:
    void tablesExist();
    void keysRefuseASecondRow_data();
    void keysRefuseASecondRow();
    void refusedValues_data();
    void refusedValues();
    void salesLineNeedsItsVisit();
    void tournamentRowNeedsItsHead();
    void playRecordViewsOfferTheirColumns_data();
    void playRecordViewsOfferTheirColumns();
};

void TestGolfTables::tablesExist()
{
    TestDb t;
    QString error;
    QVERIFY2(t.withSchema(&error), qPrintable(error));
    const QStringList have = t.tables();
    // Only the presence of each name is checked, so further tables do no harm. The loop stops at
    // the first missing table and reports its name.
    for (const char* table : {"CX032MS", "CA020MS", "CA022MS", "CA010MS", "CA023MS", "FA010MS", "FA010HH", "BA040MS",
                              "AD010MS", "HA010MS", "HA020MS", "HA030MS", "HA040MS", "HA050MS", "HA060MS", "HA070MS",
                              "HA080MS", "HA090MS", "HA101MS", "HA011MS", "HA012MS", "HA200MS", "HC010MS", "HE010MS",
                              "HE020MS", "HE030MS", "HF010MS", "HD010MS", "HD020MS", "HD030MS", "HD030DT", "HD040MS",
                              "HD050MS"})
        QVERIFY2(have.contains(table), table);
}

void TestGolfTables::keysRefuseASecondRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QVariantMap>("sameKey");
    // The text that the error message has to begin with. The first row spells out the key columns
    // and values as well, the others only the table.
    QTest::addColumn<QString>("named");
    QTest::newRow("visit: two desks, one locker sequence")
        << "HA010MS" << kVisit << with(kVisit, "COME_NAME", "다른 데스크") << "HA010MS (SALE_DATE=20260506, LOCKER_NO=101, LOCKER_SEQ=1)";
    // The second row gives SEQ_NO as the text "1" and the first as a number. Both must be the same
    // key, or two desks could take one place by binding differently.
    QTest::newRow("caddie place")
        << "HA011MS" << QVariantMap{{"POST_DATE", "20260506"}, {"POST_COURSE", "IC"}, {"POST_TIME", "0703"}, {"SEQ_NO", qint64(1)}}
        << QVariantMap{{"POST_DATE", "20260506"}, {"POST_COURSE", "IC"}, {"POST_TIME", "0703"}, {"SEQ_NO", "1"}} << "HA011MS";
    QTest::newRow("settlement mark")
        << "HA090MS" << QVariantMap{{"SALE_DATE", "20260506"}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", qint64(1)}}
        << QVariantMap{{"SALE_DATE", "20260506"}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", qint64(1)}, {"U_EMP_NO", "G1002"}}
        << "HA090MS";
    // The two rows differ in PAY_NO and must still collide: a visit has one settlement row,
    // whatever its payment number.
    QTest::newRow("settlement row of a visit")
        << "HA070MS" << QVariantMap{{"SALE_DATE", "20260506"}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", qint64(1)}, {"PAY_NO", qint64(1)}}
        << QVariantMap{{"SALE_DATE", "20260506"}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", qint64(1)}, {"PAY_NO", qint64(2)}}
        << "HA070MS";
    QTest::newRow("tee time")
        << "CX032MS" << QVariantMap{{"USE_DATE", "20260506"}, {"COURSE_CODE", "IC"}, {"TEE_TIME", "0703"}}
        << QVariantMap{{"USE_DATE", "20260506"}, {"COURSE_CODE", "IC"}, {"TEE_TIME", "0703"}, {"STATUS_CODE", "RV"}}
        << "CX032MS";
    // Only the flag differs, so a date cannot be stored once as closed and once as open.
    QTest::newRow("closing row") << "HC010MS" << QVariantMap{{"SALE_DATE", "20260506"}, {"CLOSE_YN", "Y"}}
                                 << QVariantMap{{"SALE_DATE", "20260506"}, {"CLOSE_YN", "N"}} << "HC010MS";
    QTest::newRow("attendance") << "HE020MS" << QVariantMap{{"WORK_DATE", "20260506"}, {"CADY_NO", "00001"}}
                                << QVariantMap{{"WORK_DATE", "20260506"}, {"CADY_NO", "00001"}} << "HE020MS";
    QTest::newRow("golf record") << "HD020MS" << QVariantMap{{"GAME_DATE", "20260506"}, {"SEQ_NO", qint64(1)}}
                                 << QVariantMap{{"GAME_DATE", "20260506"}, {"SEQ_NO", "1"}} << "HD020MS";
    QTest::newRow("accident record") << "HD050MS" << QVariantMap{{"TROB_DATE", "20260506"}, {"SEQ_NO", qint64(1)}}
                                     << QVariantMap{{"TROB_DATE", "20260506"}, {"SEQ_NO", "1"}} << "HD050MS";
}

void TestGolfTables::keysRefuseASecondRow()
{
    QFETCH(QString, table);
    QFETCH(QVariantMap, row);
    QFETCH(QVariantMap, sameKey);
    QFETCH(QString, named);
    TestDb t;
    QVERIFY(t.withSchema());
    // The first row must be accepted. It stands outside the try block, so a refusal here is not
    // mistaken for the expected one.
    exec(t.db(), insertSql(table, row), row);
    try {
        exec(t.db(), insertSql(table, sameKey), sameKey);
        QFAIL("a second row with the same key was stored");
    } catch (const SqlError& e) {
        // A missing column or a failed check would throw a SqlError too; only a key collision may
        // pass.
        QVERIFY(e.isDuplicateKey());
        QVERIFY2(e.text().startsWith(named), qPrintable(e.text()));
    }
}

void TestGolfTables::refusedValues_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantMap>("row");
    // an empty text arrives only through a writer that forgot to turn it into NULL
    QTest::newRow("empty locker") << "HA010MS" << with(kVisit, "LOCKER_NO", QVariant(QString("")));
    QTest::newRow("empty reservation number") << "HA010MS" << with(kVisit, "RSV_NO", QVariant(QString("")));
    // Together with the next row this marks the range of the sequence from both sides: 0 and 10
    // are refused, while the 1 of kVisit is accepted.
    QTest::newRow("sequence 0") << "HA010MS" << with(kVisit, "LOCKER_SEQ", qint64(0));
    QTest::newRow("sequence 10") << "HA010MS" << with(kVisit, "LOCKER_SEQ", qint64(10));
    QTest::newRow("paid flag other than Y/N") << "HA010MS" << with(kVisit, "PAY_YN", "X");
    QTest::newRow("no paid flag") << "HA010MS" << with(kVisit, "PAY_YN", QVariant());
    QTest::newRow("locker state") << "HA200MS" << QVariantMap{{"LOCKER_NO", "101"}, {"LOCKER_STAT", "X"}};
    QTest::newRow("empty closing flag")
        << "HC010MS" << QVariantMap{{"SALE_DATE", "20260506"}, {"CLOSE_YN", QVariant(QString(""))}};
    QTest::newRow("empty tee time")
        << "CX032MS" << QVariantMap{{"USE_DATE", "20260506"}, {"COURSE_CODE", "IC"}, {"TEE_TIME", QVariant(QString(""))}};
    QTest::newRow("empty event number") << "FA010MS" << QVariantMap{{"EVENT_NO", QVariant(QString(""))}};
    QTest::newRow("empty caddie number of a place")
        << "HA011MS" << QVariantMap{{"POST_DATE", "20260506"}, {"POST_COURSE", "IC"}, {"POST_TIME", "0703"},
                                    {"SEQ_NO", qint64(1)}, {"CADY_NO", QVariant(QString(""))}};
    // Every other column is filled as for a normal row, so that PREPAY_ENTR is the value in
    // question.
    QTest::newRow("prepay kind") << "HA060MS"
                                 << QVariantMap{{"SALE_DATE", "20260506"}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", qint64(1)},
                                                {"PAY_NO", qint64(1)}, {"PREPAY_ENTR", "1"}};
}

void TestGolfTables::refusedValues()
{
    QFETCH(QString, table);
    QFETCH(QVariantMap, row);
    TestDb t;
    QVERIFY(t.withSchema());
    // bound straight, so that "" reaches the table as a text
    QSqlQuery q(t.db());
    // Preparing has to succeed, so a misspelt column fails here on SQLite and is not counted as a
    // refused value.
    QVERIFY(q.prepare(insertSql(table, row)));
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        q.bindValue(":" + it.key(), it.value());
    // Any error counts as a refusal, so a new row in the data must be valid in everything except
    // the value it is meant to test.
    QVERIFY2(!q.exec(), qPrintable(table + " took the row"));
}

void TestGolfTables::salesLineNeedsItsVisit()
{
    TestDb t;
    QVERIFY(t.withSchema());
    if (!TestDb::isPg())   // PostgreSQL always enforces them
        execPlain(t.db(), "PRAGMA foreign_keys = ON");
    // The parts add up to the amount: 7090 + 710 + 12000 + 3600 + 3600 + 3000 = 30000.
    const QVariantMap line{{"SALE_DATE", "20260506"}, {"LOCKER_NO", "101"},  {"LOCKER_SEQ", qint64(1)},
                           {"LINE_SEQ", qint64(1)},   {"MENU_GUBUN", "21"},   {"MENU_CODE", "2001210100"},
                           {"SALE_AMT", qint64(30000)}, {"NET_AMT", qint64(7090)}, {"VAT_AMT", qint64(710)},
                           {"EXCISE_AMT", qint64(12000)}, {"EDU_AMT", qint64(3600)}, {"VILLAGE_AMT", qint64(3600)},
                           {"SPORTS_AMT", qint64(3000)}};
    QVERIFY_THROWS_EXCEPTION(SqlError, exec(t.db(), insertSql("HA020MS", line), line));   // no visit yet
    exec(t.db(), insertSql("HA010MS", kVisit), kVisit);
    // The very line that was refused above now goes in, so the missing visit was the only reason.
    exec(t.db(), insertSql("HA020MS", line), line);
    // a line whose parts do not add up to its amount is refused
    const QVariantMap wrong = with(with(line, "LINE_SEQ", qint64(2)), "VAT_AMT", qint64(700));
    // With VAT at 700 the parts come to 29990 instead of 30000. The line has its own LINE_SEQ,
    // because otherwise the key of the stored line would refuse it and hide the check of the sum.
    QVERIFY_THROWS_EXCEPTION(SqlError, exec(t.db(), insertSql("HA020MS", wrong), wrong));
}

void TestGolfTables::tournamentRowNeedsItsHead()
{
    TestDb t;
    QVERIFY(t.withSchema());
    if (!TestDb::isPg())
        execPlain(t.db(), "PRAGMA foreign_keys = ON");
    const QVariantMap row{{"GAME_NAME", "하늬배"}, {"GAME_DATE", "20260506"}, {"SEQ_NO", qint64(1)}};
    // Same order as for the sales line: refused without a head, then accepted unchanged once a
    // head with the same name and date exists.
    QVERIFY_THROWS_EXCEPTION(SqlError, exec(t.db(), insertSql("HD030DT", row), row));
    const QVariantMap head{{"GAME_NAME", "하늬배"}, {"GAME_DATE", "20260506"}};
    exec(t.db(), insertSql("HD030MS", head), head);
    exec(t.db(), insertSql("HD030DT", row), row);
}

void TestGolfTables::playRecordViewsOfferTheirColumns_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("columns");
    const QStringList card{"GAME_DATE", "MEMBER_NO", "MEMBER_NAME", "IN_COURSE_GUBUN", "IN_HOLE_TOT",
                           "OUT_COURSE_GUBUN", "OUT_HOLE_TOT", "TOT_SUM", "HANDY", "NET"};
    // Four leading columns, nine holes and a total for each of IN and OUT, then three closing
    // columns: 4 + 2 * 10 + 3 = 27 names.
    QStringList game{"GAME_NAME", "GAME_DATE", "SEQ_NO", "PLAY_NAME"};
    for (const char* side : {"IN", "OUT"}) {
        for (int i = 1; i <= 9; ++i)
            game << QStringLiteral("%1_HOLE_%2").arg(side).arg(i);
        game << QStringLiteral("%1_HOLE_TOT").arg(side);
    }
    game << "HOLE_TOT" << "HANDY" << "NET";
    QTest::newRow("HD010VE") << "HD010VE" << card;
    QTest::newRow("HD011VE") << "HD011VE" << card;
    QTest::newRow("HD030VE") << "HD030VE" << game;
    QTest::newRow("HD031VE") << "HD031VE" << game;
    // Tested as a view like the others, although its name ends in DT as that of the table HD030DT
    // does.
    QTest::newRow("HD040DT") << "HD040DT"
                             << QStringList{"MEMBER_NO", "COME_DATE", "IN_COURSE_GUBUN", "OUT_COURSE_GUBUN",
                                            "IN_COURSE_PAR", "OUT_COURSE_PAR", "TOT_PAR", "CADY_NO", "CADY_NAME",
                                            "REMARK", "REMARKS"};
}

void TestGolfTables::playRecordViewsOfferTheirColumns()
{
    QFETCH(QString, view);
    QFETCH(QStringList, columns);
    TestDb t;
    QVERIFY(t.withSchema());
    // Comparing whole lists checks the order and number of the columns too, so a column added to a
    // view has to be added to the data at the same place.
    QCOMPARE(t.columns(view), columns);
    QVERIFY2(!t.tables().contains(view), "a view, not a table");
}

QTEST_MAIN(TestGolfTables)
#include "tst_golf_tables.moc"
