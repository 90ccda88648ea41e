/*
 * Runs the schema scripts on fresh test databases and checks three things: which script files are
 * listed and in what order, which tables and columns they create, and what the finished schema
 * refuses. Each test that needs tables builds its own TestDb and calls withSchema on it first, so
 * no row or table passes from one test to another. A refusal shows in three ways: withSchema
 * returns false and fills the error text, exec throws SqlError, and a plain QSqlQuery returns
 * false.
 */
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QSqlQuery>
#include <QTest>

using namespace resort_db;

class TestSchema : public QObject {
    Q_OBJECT

private slots:
    void filesAreResourcesInCreationOrder();
    void engineFilesFollowThePortableOnes();
    void createsOnEmptyDatabase();
    void everyTableCarriesAuditColumns();
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
    // each row. Rename both together, or QFETCH finds no columns.
    void refusesDuplicateKeys_data();
    void refusesDuplicateKeys();
    void refusesEmptyKeyTexts_data();
    void refusesEmptyKeyTexts();
    void failureLeavesNothingBehind();
};

void TestSchema::filesAreResourcesInCreationOrder()
{
    const QStringList files = schemaFiles();
    // A lower bound, so new files do not break it; without it an empty list would pass everything
    // below.
    QVERIFY(files.size() >= 4);
    // Name order is creation order, so a new file that builds on another file's tables needs a
    // name that sorts after it.
    QStringList sorted = files;
    sorted.sort();
    QCOMPARE(files, sorted);
    for (const QString& f : files) {
        QVERIFY2(f.startsWith(":/resort_db/schema/") && f.endsWith(".sql"), qPrintable(f));
        QVERIFY2(QFile::exists(f), qPrintable(f));
    }
}

// The driver picks the engine-only folder; its files run after every table.
void TestSchema::engineFilesFollowThePortableOnes()
{
    const QStringList portable = schemaFiles();
    {
        // The connection is never opened here, only handed to schemaFiles. The inner braces end
        // the handle's life before removeDatabase, which would otherwise warn that the connection
        // is still in use.
        const QSqlDatabase pg = QSqlDatabase::addDatabase("QPSQL", "schema_files_pg");
        const QStringList files = schemaFiles(pg);
        QCOMPARE(files.mid(0, portable.size()), portable);
        QVERIFY(files.contains(":/resort_db/schema/pg/90_functions.sql"));
        for (const QString& f : files.mid(portable.size()))
            QVERIFY2(f.startsWith(":/resort_db/schema/pg/") && QFile::exists(f), qPrintable(f));
    }
    QSqlDatabase::removeDatabase("schema_files_pg");
    {
        const QSqlDatabase lite = QSqlDatabase::addDatabase("QSQLITE", "schema_files_sqlite");
        // An empty tail passes too, so SQLite need not have files of its own.
        for (const QString& f : schemaFiles(lite).mid(portable.size()))
            QVERIFY2(f.startsWith(":/resort_db/schema/sqlite/"), qPrintable(f));
    }
    QSqlDatabase::removeDatabase("schema_files_sqlite");
}

void TestSchema::createsOnEmptyDatabase()
{
    TestDb t;
    QString error;
    QVERIFY2(t.withSchema(&error), qPrintable(error));
    const QStringList have = t.tables();
    // Tables that must exist, not the full set: a table missing from this list does not fail the
    // test.
    for (const char* table : {"ZX010MS", "ZX020MS", "ZX090MS", "DUAL", "ZA010MS", "ZA040MS", "ZA050MS",
                              "ZA130MS", "ZA140MS", "ZA150MS", "JA010MS", "JA010DT", "JA020MS", "JB010MS",
                              "DZ021MS", "DZ030MS", "BB010MS", "BX010MS", "HA010MS", "HA020MS", "HA200MS",
                              "HC010MS", "HD030MS", "HE010MS", "HG010MS", "HZ010MS", "IA030MS", "IA030DT",
                              "IA035MS", "CX032MS", "CA020MS", "CA022MS", "CA010MS", "CA023MS", "HA011MS",
                              "HA012MS", "HA013MS", "HA030MS", "HA060MS", "HA070MS", "HA090MS", "DA010MS", "DA050DT",
                              "DA060MS", "IA010MS", "IA020MS", "IA040MS", "IA050MS", "KB010MS", "HD010MS", "HD020MS",
                              "HD030DT", "HD040MS", "HD050MS"})
        QVERIFY2(have.contains(table), table);
    // Exactly one row matters: SELECT ... FROM DUAL gives one result per row, so two rows would
    // double each answer and none would lose it.
    QCOMPARE(scalarText(t.db(), "SELECT COUNT(*) FROM DUAL"), QString("1"));
    QCOMPARE(scalarText(t.db(), "SELECT DUMMY FROM DUAL"), QString("X"));
    QCOMPARE(t.columns("DUAL"), QStringList{"DUMMY"});
    QStringList items;
    for (int i = 1; i <= 15; ++i)
        items << QStringLiteral("ITEM%1").arg(i);
    const QStringList zx010 = t.columns("ZX010MS");
    for (const QString& c : items + QStringList{"SORT_SEQ", "DETAIL_NAME"})
        QVERIFY2(zx010.contains(c), qPrintable(c));
}

void TestSchema::everyTableCarriesAuditColumns()
{
    TestDb t;
    QVERIFY(t.withSchema());
    // Walks the tables actually created, so a new table without the six audit columns fails here
    // with no list to update.
    for (const QString& table : t.tables()) {
        if (table == "DUAL")
            continue;  // the one-row table keeps its single column
        const QStringList cols = t.columns(table);
        for (const char* audit : {"I_EMP_NO", "I_IP", "I_DATE", "U_EMP_NO", "U_IP", "U_DATE"})
            QVERIFY2(cols.contains(audit), qPrintable(table + "." + audit));
    }
}

void TestSchema::refusesDuplicateKeys_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QVariantMap>("sameKey");
    QTest::addColumn<QString>("named");

    QTest::newRow("ZX010MS") << "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:HEAD, :DETAIL, :NAME)"
                             << QVariantMap{{"HEAD", "B0003"}, {"DETAIL", "00"}, {"NAME", "정회원"}}
                             << QVariantMap{{"HEAD", "B0003"}, {"DETAIL", "00"}, {"NAME", "다른이름"}}
                             << "ZX010MS (HEAD=B0003, DETAIL=00)";
    QTest::newRow("ZA010MS") << "INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES (:EMP_NO, :EMP_NAME)"
                             << QVariantMap{{"EMP_NO", "G1001"}, {"EMP_NAME", "김하늘"}}
                             << QVariantMap{{"EMP_NO", "G1001"}, {"EMP_NAME", "김하늘"}}
                             << "ZA010MS (EMP_NO=G1001)";
    // Only ADD_YN differs, Y then N, and the insert must still collide, so ADD_YN is no part of
    // the key. The placeholders are not column names here, and just the table name is expected in
    // the message.
    QTest::newRow("ZA150MS")
        << "INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES (:E, :P, :G, :Y)"
        << QVariantMap{{"E", "G1001"}, {"P", "GOLF"}, {"G", "HXS010"}, {"Y", "Y"}}
        << QVariantMap{{"E", "G1001"}, {"P", "GOLF"}, {"G", "HXS010"}, {"Y", "N"}} << "ZA150MS";
    QTest::newRow("JA010DT") << "INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES (:U, :P, :T)"
                             << QVariantMap{{"U", "2001"}, {"P", "01"}, {"T", "A"}}
                             << QVariantMap{{"U", "2001"}, {"P", "01"}, {"T", "B"}} << "JA010DT";
    // The sequence is bound as the number 1 and then as the text "1"; both must arrive at the same
    // key.
    QTest::newRow("DZ030MS")
        << "INSERT INTO DZ030MS (RSV_NO, DEPOSIT_SEQ, DEPOSIT_AMT) VALUES (:RSV_NO, :DEPOSIT_SEQ, :AMT)"
        << QVariantMap{{"RSV_NO", "20261215R001"}, {"DEPOSIT_SEQ", qint64(1)}, {"AMT", qint64(50000)}}
        << QVariantMap{{"RSV_NO", "20261215R001"}, {"DEPOSIT_SEQ", "1"}, {"AMT", qint64(10)}}
        << "DZ030MS (RSV_NO=20261215R001, DEPOSIT_SEQ=1)";
}

void TestSchema::refusesDuplicateKeys()
{
    QFETCH(QString, sql);
    QFETCH(QVariantMap, row);
    QFETCH(QVariantMap, sameKey);
    QFETCH(QString, named);
    TestDb t;
    QVERIFY(t.withSchema());
    // Kept outside the try, so a failure of the first insert is not taken for the expected
    // refusal.
    exec(t.db(), sql, row);
    try {
        exec(t.db(), sql, sameKey);
        QFAIL("a second row with the same key was stored");
    } catch (const SqlError& e) {
        // Tells a key collision from other SQL errors, which exec could throw as well.
        QVERIFY(e.isDuplicateKey());
        QVERIFY2(e.text().contains(named), qPrintable(e.text()));
        QVERIFY2(e.text().endsWith("이(가) 이미 존재합니다"), qPrintable(e.text()));
    }
}

void TestSchema::refusesEmptyKeyTexts_data()
{
    // literal '' on purpose: the binding helper would turn it into NULL
    QTest::addColumn<QString>("sql");
    QTest::newRow("ZX010MS.HEAD") << "INSERT INTO ZX010MS (HEAD, DETAIL) VALUES ('', '01')";
    QTest::newRow("ZX010MS.DETAIL") << "INSERT INTO ZX010MS (HEAD, DETAIL) VALUES ('B0003', '')";
    QTest::newRow("ZX020MS.HOLIDAY_YN") << "INSERT INTO ZX020MS (CALN_DATE, HOLIDAY_YN) VALUES ('20260101', '')";
    QTest::newRow("ZX090MS.SETTING_KEY") << "INSERT INTO ZX090MS (SETTING_KEY) VALUES ('')";
    QTest::newRow("ZA010MS.EMP_NO") << "INSERT INTO ZA010MS (EMP_NO) VALUES ('')";
    QTest::newRow("ZA050MS.PROGRAM_ID")
        << "INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID) VALUES ('GOLF', 'A', '')";
    // ADD_YN lies outside the key, yet its empty text must be refused too.
    QTest::newRow("ZA150MS.ADD_YN")
        << "INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('G1', 'GOLF', 'HAI010', '')";
    QTest::newRow("JA010DT.POS_NO") << "INSERT INTO JA010DT (UPJANG_CODE, POS_NO) VALUES ('2001', '')";
    QTest::newRow("JB010MS.MENU_GUBUN")
        << "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_GUBUN) VALUES ('2001', '2001230001', '')";
    QTest::newRow("DZ030MS.CANCEL_YN")
        << "INSERT INTO DZ030MS (RSV_NO, DEPOSIT_SEQ, CANCEL_YN) VALUES ('R1', 1, '')";
    // SQLite lets NULL into a primary key that is not an INTEGER one unless the column is NOT
    // NULL, so this needs a row of its own.
    QTest::newRow("DZ030MS.RSV_NO is NULL") << "INSERT INTO DZ030MS (RSV_NO, DEPOSIT_SEQ) VALUES (NULL, 1)";
}

void TestSchema::refusesEmptyKeyTexts()
{
    QFETCH(QString, sql);
    TestDb t;
    QVERIFY(t.withSchema());
    QSqlQuery q(t.db());
    // Any error counts as a refusal, even a misspelled column, so a new row's statement must be
    // valid apart from the text under test.
    QVERIFY2(!q.exec(sql), "an empty key or flag text was stored");
}

void TestSchema::failureLeavesNothingBehind()
{
    TestDb t;
    QVERIFY(t.withSchema());
    QString error;
    // A second run on the same database must stop at the first file, whose table exists already.
    QVERIFY(!t.withSchema(&error));
    // Case is ignored for the table because PostgreSQL folds unquoted names to lower case and
    // reports zx010ms.
    QVERIFY2(error.contains("00_ZX.sql") && error.contains("ZX010MS", Qt::CaseInsensitive), qPrintable(error));

    // a failure in a later file rolls back the earlier files too
    TestDb partial;
    // Planted so that the files before JA.sql succeed and the clash comes midway.
    execPlain(partial.db(), "CREATE TABLE JA010MS (UPJANG_CODE TEXT)");
    QVERIFY(!partial.withSchema(&error));
    QVERIFY2(error.contains("JA.sql"), qPrintable(error));
    // Only the planted table remains. Were each file committed by itself, ZX010MS from 00_ZX.sql
    // would still be here.
    QCOMPARE(partial.tables(), QStringList{"JA010MS"});
}

// Starts a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
