/*
 * Checks the SQL helpers on a real database: how named placeholders become positional ones, how
 * values are bound, what errors say, and how long a prepared statement is kept. Tests that need a
 * database build their own TestDb and send SQL through exec, scalarText or SqlStatement. They
 * judge the outcome by the text read back, by the SqlError thrown, or by keptStatementCount. The
 * later tests follow a statement from its first run, through being held by a live result, to being
 * kept again or dropped. They compare exact counts, so each relies on a connection that starts
 * with nothing kept.
 */
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QSqlQuery>
#include <QTest>

using namespace resort_db;

class TestSqlUtil : public QObject {
    Q_OBJECT

private slots:
    void toPositional_data();
    void toPositional();
    void emptyTextBindsNull_data();
    void emptyTextBindsNull();
    void repeatedNameBindsEverywhere();
    void numbersKeepTheirType();
    void bytesBindAsBinary();
    void missingOrUnknownParameterIsAnError();
    void failureRaisesReadableText();
    void statementRunsManyTimes();
    void transactionRollsBackOnException();
    void nullNumberReadsEmpty();
    void runsKeepTheirStatement();
    void nestedRunOfTheSameTextHasItsOwn();
    void failedRunIsNotKept();
    void statementsGoWhenTheConnectionOpensAgain();
    void runTakenAsQueryStaysWithTheCaller();
};

void TestSqlUtil::toPositional_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("positional");
    QTest::addColumn<QStringList>("names");

    // Names are listed without the colon, in order of appearance, and digits and underscores
    // belong to a name: ":B_2" gives "B_2".
    QTest::newRow("plain") << "SELECT * FROM T WHERE A = :A AND B = :B_2"
                           << "SELECT * FROM T WHERE A = ? AND B = ?" << QStringList{"A", "B_2"};
    // A repeated name is listed once per question mark, so the name at position i always tells
    // which value goes into placeholder i.
    QTest::newRow("repeated") << "WHERE A = :X OR B = :X" << "WHERE A = ? OR B = ?" << QStringList{"X", "X"};
    // The doubled quote does not end the literal, so the second :NO is still text and only :YES,
    // after the closing quote, is replaced.
    QTest::newRow("quoted text") << "SELECT ':NO', 'it''s :NO', :YES" << "SELECT ':NO', 'it''s :NO', ?"
                                 << QStringList{"YES"};
    QTest::newRow("quoted name") << "SELECT \":NO\" FROM T" << "SELECT \":NO\" FROM T" << QStringList{};
    // The text of a comment passes through unchanged, with its line break; dropping that break
    // would pull FROM T into the comment.
    QTest::newRow("line comment") << "SELECT :A -- :NO\nFROM T" << "SELECT ? -- :NO\nFROM T" << QStringList{"A"};
    QTest::newRow("block comment") << "SELECT /* :NO */ :A" << "SELECT /* :NO */ ?" << QStringList{"A"};
    // Neither colon of a PostgreSQL cast starts a placeholder; otherwise TEXT would be taken for a
    // parameter that needs a value.
    QTest::newRow("cast") << "SELECT PAY_NO::TEXT, :A" << "SELECT PAY_NO::TEXT, ?" << QStringList{"A"};
    QTest::newRow("time text") << "SELECT '12:30', :A" << "SELECT '12:30', ?" << QStringList{"A"};
}

void TestSqlUtil::toPositional()
{
    QFETCH(QString, sql);
    QFETCH(QString, positional);
    QFETCH(QStringList, names);
    QStringList got;
    // The namespace is spelled out because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(resort_db::toPositional(sql, &got), positional);
    QCOMPARE(got, names);
}

void TestSqlUtil::emptyTextBindsNull_data()
{
    QTest::addColumn<QString>("value");
    // An int rather than a bool, because QString::number turns it into the "1" or "0" that the
    // CASE expression answers.
    QTest::addColumn<int>("isNull");
    QTest::newRow("empty") << QString("") << 1;
    QTest::newRow("null string") << QString() << 1;
    // Only a text of length zero becomes NULL. Blanks are not trimmed away first, so " " stays a
    // value and the query answers 0.
    QTest::newRow("one blank is a value") << QString(" ") << 0;
    QTest::newRow("text") << QString("x") << 0;
}

void TestSqlUtil::emptyTextBindsNull()
{
    QFETCH(QString, value);
    QFETCH(int, isNull);
    TestDb t;
    QVERIFY(t.isOpen());
    // The CAST gives the bare parameter a type, which PostgreSQL cannot otherwise work out from IS
    // NULL.
    QCOMPARE(scalarText(t.db(), "SELECT CASE WHEN CAST(:V AS TEXT) IS NULL THEN 1 ELSE 0 END", {{"V", value}}),
             QString::number(isNull));
    // the map overload binds the same way
    QCOMPARE(scalarText(t.db(), "SELECT CASE WHEN CAST(:V AS TEXT) IS NULL THEN 1 ELSE 0 END", QVariantMap{{"V", value}}),
             QString::number(isNull));
}

void TestSqlUtil::repeatedNameBindsEverywhere()
{
    TestDb t;
    // Two values serve three placeholders: the names come out as A, B, A, so x is bound first and
    // third.
    QCOMPARE(scalarText(t.db(), "SELECT :A || '-' || :B || '-' || :A", {{"A", "x"}, {"B", "y"}}),
             QString("x-y-x"));
}

void TestSqlUtil::numbersKeepTheirType()
{
    if (TestDb::isPg())
        QSKIP("SQLite's dynamic types only: on PostgreSQL a parameter takes the type its SQL gives it");
    TestDb t;
    // typeof() reports how SQLite holds the bound value, so a number turned into text on the way
    // would answer "text" here.
    QCOMPARE(scalarText(t.db(), "SELECT typeof(:N)", QVariantMap{{"N", qint64(5)}}), QString("integer"));
    QCOMPARE(scalarText(t.db(), "SELECT typeof(:N)", {{"N", "5"}}), QString("text"));
}

// Pictures: bound as binary, byte for byte; an empty one is NULL as an empty text is.
void TestSqlUtil::bytesBindAsBinary()
{
    if (TestDb::isPg())
        QSKIP("asks SQLite's typeof() and hex(); PostgreSQL has no untyped binary parameter to ask");
    TestDb t;
    // The length is given because the array holds zero bytes; without it the literal would end at
    // the first one, after two bytes.
    const QByteArray picture("\xFF\xD8\x00\x00\x80JFIF\x00\xFE", 11);
    QCOMPARE(scalarText(t.db(), "SELECT typeof(:P)", QVariantMap{{"P", picture}}), QString("blob"));
    QCOMPARE(scalarText(t.db(), "SELECT LENGTH(:P)", QVariantMap{{"P", picture}}), QString("11"));
    // SQLite's hex() writes capitals while toHex() writes small letters, hence toUpper().
    QCOMPARE(scalarText(t.db(), "SELECT hex(:P)", QVariantMap{{"P", picture}}), QString(picture.toHex().toUpper()));
    QCOMPARE(scalarText(t.db(), "SELECT typeof(:P)", QVariantMap{{"P", QByteArray("")}}), QString("null"));
    QCOMPARE(scalarText(t.db(), "SELECT typeof(:P)", QVariantMap{{"P", QByteArray()}}), QString("null"));
}

void TestSqlUtil::missingOrUnknownParameterIsAnError()
{
    TestDb t;
    try {
        // B has no value, so exec must throw. Reaching QFAIL means that it did not, and the
        // message has to name the placeholder.
        exec(t.db(), "SELECT :A, :B", {{"A", "1"}});
        QFAIL("a placeholder without value must not run");
    } catch (const SqlError& e) {
        QVERIFY2(e.text().contains("B"), qPrintable(e.text()));
    }
    try {
        // The opposite case: a surplus value is refused too, so a misspelt parameter name shows up
        // at once.
        exec(t.db(), "SELECT :A", {{"A", "1"}, {"TYPO", "2"}});
        QFAIL("a value without placeholder must not run");
    } catch (const SqlError& e) {
        QVERIFY2(e.text().contains("TYPO"), qPrintable(e.text()));
    }
}

void TestSqlUtil::failureRaisesReadableText()
{
    TestDb t;
    try {
        exec(t.db(), "SELECT * FROM NO_SUCH_TABLE WHERE A = :A", {{"A", "1"}});
        QFAIL("expected an error");
    } catch (const SqlError& e) {
        // The two engines word a missing table differently. The table name is then looked for in
        // capitals as the SQL has it, since contains() minds the case and PostgreSQL folds
        // unquoted names to small letters.
        QVERIFY2(e.text().contains(TestDb::isPg() ? "does not exist" : "no such table"), qPrintable(e.text()));
        QVERIFY2(e.text().contains("NO_SUCH_TABLE"), qPrintable(e.text()));
        // A missing table must not be taken for a key violation, since callers can branch on
        // isDuplicateKey().
        QVERIFY(!e.isDuplicateKey());
    }
}

void TestSqlUtil::statementRunsManyTimes()
{
    TestDb t;
    execPlain(t.db(), "CREATE TABLE T (K TEXT NOT NULL PRIMARY KEY, V TEXT)");
    // One statement object runs with several sets of values; each exec has to replace both values
    // of the run before.
    SqlStatement insert(t.db(), "INSERT INTO T (K, V) VALUES (:K, :V)");
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(insert.paramNames(), (QStringList{"K", "V"}));
    insert.exec({{"K", "1"}, {"V", "a"}});
    // The empty V is stored as NULL, which makes this the one row that the IS NULL count finds.
    insert.exec({{"K", "2"}, {"V", ""}});
    insert.exec({{"K", "3"}, {"V", "c"}});
    QCOMPARE(scalarText(t.db(), "SELECT COUNT(*) FROM T"), QString("3"));
    QCOMPARE(scalarText(t.db(), "SELECT COUNT(*) FROM T WHERE V IS NULL"), QString("1"));
    try {
        // K=2 is already in the table. The error must be marked as a duplicate key and show the
        // parameter with its value, so the offending row can be told from the message.
        insert.exec({{"K", "2"}, {"V", "again"}});
        QFAIL("expected a key violation");
    } catch (const SqlError& e) {
        QVERIFY(e.isDuplicateKey());
        QVERIFY2(e.text().contains("K=2"), qPrintable(e.text()));
    }
}

void TestSqlUtil::transactionRollsBackOnException()
{
    TestDb t;
    execPlain(t.db(), "CREATE TABLE T (K TEXT NOT NULL PRIMARY KEY)");
    // The insert succeeds before the throw, so only a rollback can bring the count back to 0. The
    // exception must also reach the caller with its own type.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, inTransaction(t.db(), [&] {
        exec(t.db(), "INSERT INTO T (K) VALUES (:K)", {{"K", "1"}});
        throw std::runtime_error("stop");
    }));
    QCOMPARE(scalarText(t.db(), "SELECT COUNT(*) FROM T"), QString("0"));
    // After the rollback the connection must accept a new transaction, and the same key is free
    // again. A normal return commits.
    inTransaction(t.db(), [&] { exec(t.db(), "INSERT INTO T (K) VALUES (:K)", {{"K", "1"}}); });
    QCOMPARE(scalarText(t.db(), "SELECT COUNT(*) FROM T"), QString("1"));
}

// A NULL number is no number: "" on both engines (PostgreSQL's driver reads it as 0).
void TestSqlUtil::nullNumberReadsEmpty()
{
    TestDb t;
    execPlain(t.db(), "CREATE TABLE T (N BIGINT)");
    execPlain(t.db(), "INSERT INTO T (N) VALUES (NULL)");
    QCOMPARE(scalarText(t.db(), "SELECT N FROM T"), QString());
    // An aggregate over no matching rows still returns one row, whose value is NULL, so this is
    // not the case of an empty result.
    QCOMPARE(scalarText(t.db(), "SELECT MAX(N) FROM T WHERE N > 0"), QString());
    // A real zero has to stay "0"; only NULL reads as empty text.
    QCOMPARE(scalarText(t.db(), "SELECT COALESCE(MAX(N), 0) FROM T"), QString("0"));
}

namespace {
// The statements the server holds prepared for this session (none on a file).
int serverPrepared(QSqlDatabase& db)
{
    if (!TestDb::isPg())
        return 0;
    QSqlQuery q(db);
    // Run directly, without prepare(), so that asking does not itself add to the count. If no row
    // comes back the answer is -1, which no true count can be.
    q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements"));
    return q.next() ? q.value(0).toInt() : -1;
}
} // namespace

// A text run again runs the statement prepared the first time: no new one
// on the connection, nor on the server.
void TestSqlUtil::runsKeepTheirStatement()
{
    TestDb t;
    execPlain(t.db(), "CREATE TABLE T (K TEXT NOT NULL PRIMARY KEY, V TEXT)");
    exec(t.db(), "INSERT INTO T (K, V) VALUES (:K, :V)", {{"K", "1"}, {"V", "a"}});
    // The CREATE TABLE went through execPlain and is not kept; the one statement is the INSERT.
    QCOMPARE(keptStatementCount(t.db()), 1);
    const int prepared = serverPrepared(t.db());
    for (const char* k : {"2", "3", "4"})
        exec(t.db(), "INSERT INTO T (K, V) VALUES (:K, :V)", {{"K", k}, {"V", k}});
    QCOMPARE(keptStatementCount(t.db()), 1);
    QCOMPARE(serverPrepared(t.db()), prepared);
    QCOMPARE(scalarText(t.db(), "SELECT V FROM T WHERE K = :K", {{"K", "3"}}), QString("3"));
    QCOMPARE(scalarText(t.db(), "SELECT V FROM T WHERE K = :K", {{"K", "1"}}), QString("a"));
    // The SELECT ran twice with different values but adds only one entry, next to the INSERT.
    QCOMPARE(keptStatementCount(t.db()), 2);
}

// A run not yet given back keeps its statement to itself: the same text
// run meanwhile prepares its own, and each answers its own values.
void TestSqlUtil::nestedRunOfTheSameTextHasItsOwn()
{
    TestDb t;
    const QString sql = QStringLiteral("SELECT CAST(:A AS TEXT)");
    {
        // The braces set the lifetime: the statement goes back to the connection when the Rows
        // object is destroyed. Reading past the last row does not return it, as the count of 0
        // below shows.
        Rows outer = exec(t.db(), sql, {{"A", "1"}});
        QVERIFY(outer.next());
        QCOMPARE(outer.value(0).toString(), QString("1"));
        QVERIFY(!outer.next());
        QCOMPARE(keptStatementCount(t.db()), 0);   // taken
        {
            Rows inner = exec(t.db(), sql, {{"A", "x"}});
            QVERIFY(inner.next());
            QCOMPARE(inner.value(0).toString(), QString("x"));
        }
        QCOMPARE(keptStatementCount(t.db()), 1);
    }
    // Now the outer statement has ended as well, but the text already has a kept one, so the count
    // stays at 1.
    QCOMPARE(keptStatementCount(t.db()), 1);   // one per text
    QCOMPARE(scalarText(t.db(), sql, {{"A", "2"}}), QString("2"));
}

void TestSqlUtil::failedRunIsNotKept()
{
    TestDb t;
    execPlain(t.db(), "CREATE TABLE T (K TEXT NOT NULL PRIMARY KEY)");
    exec(t.db(), "INSERT INTO T (K) VALUES (:K)", {{"K", "1"}});
    QCOMPARE(keptStatementCount(t.db()), 1);
    // This run takes the kept statement and fails on the duplicate key. A failed statement is not
    // put back, so the count falls from 1 to 0 and the next run prepares afresh.
    QVERIFY_THROWS_EXCEPTION(SqlError, exec(t.db(), "INSERT INTO T (K) VALUES (:K)", {{"K", "1"}}));
    QCOMPARE(keptStatementCount(t.db()), 0);
    exec(t.db(), "INSERT INTO T (K) VALUES (:K)", {{"K", "2"}});
    QCOMPARE(scalarText(t.db(), "SELECT COUNT(*) FROM T"), QString("2"));
}

// Kept statements belong to one session of the connection.
void TestSqlUtil::statementsGoWhenTheConnectionOpensAgain()
{
    TestDb t;
    QCOMPARE(scalarText(t.db(), "SELECT CAST(:A AS TEXT)", {{"A", "1"}}), QString("1"));
    QCOMPARE(keptStatementCount(t.db()), 1);
    // Dropped before close(), while the session that prepared them is still open. The run after it
    // prepares and keeps one again, so the close below happens with a statement kept.
    dropStatements(t.db());
    QCOMPARE(keptStatementCount(t.db()), 0);
    QCOMPARE(scalarText(t.db(), "SELECT CAST(:A AS TEXT)", {{"A", "2"}}), QString("2"));
    t.db().close();
    QVERIFY(t.db().open());
    initConnection(t.db());
    QCOMPARE(keptStatementCount(t.db()), 0);
    QCOMPARE(scalarText(t.db(), "SELECT CAST(:A AS TEXT)", {{"A", "3"}}), QString("3"));
}

void TestSqlUtil::runTakenAsQueryStaysWithTheCaller()
{
    TestDb t;
    // Turning the result into a QSqlQuery hands the statement over for good: the temporary Rows is
    // gone after this line, yet nothing is kept. The same text run next must prepare its own and
    // leave the unread row of q alone.
    QSqlQuery q = exec(t.db(), "SELECT CAST(:A AS TEXT)", {{"A", "1"}});
    QCOMPARE(keptStatementCount(t.db()), 0);
    QCOMPARE(scalarText(t.db(), "SELECT CAST(:A AS TEXT)", {{"A", "2"}}), QString("2"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("1"));
}

// Runs without a window system, as nothing here needs a GUI. The moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSqlUtil)
#include "tst_sqlutil.moc"
