/*
 * Checks the SQL functions that resort_db offers to queries, and the C++ functions behind some of
 * them, for normal, NULL, malformed and damaged input. QTest calls init() and cleanup() around
 * every test function and every data row, so each starts with a database of its own that has the
 * schema. Most tests send one SELECT through ask() and compare its single value, and several
 * repeat the check on the C++ function directly. The last tests read the SQLite handle itself to
 * see which prepared statements the functions leave on a connection, and are skipped on
 * PostgreSQL.
 */
#include "TestDb.h"
#include "resort_db/ProtectKey.h"
#include "resort_db/SqlUtil.h"

#include <QDate>
#include <QSqlQuery>
#include <QTest>

#include <QSqlDriver>
#include <QSqlError>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <limits>

using namespace resort_db;

namespace {

// Protected text can be read only when the connection got the same key through useProtectKey() as
// protectText() was given.
const QString kKey = QStringLiteral("test-protect-key");

// The answer of a one-value query; a NULL answer comes back as a null QVariant.
QVariant ask(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
{
    QSqlQuery q = exec(db, sql, params);
    // A query without any row also answers with a null QVariant, so callers cannot tell it from a
    // NULL value.
    if (!q.next())
        return QVariant();
    const QVariant v = q.value(0);
    // A NULL column can arrive as a null that still carries a type, which does not compare equal
    // to QVariant(). Dropping the type lets the tests compare with a plain QVariant().
    return v.isNull() ? QVariant() : v;
}

void setSetting(QSqlDatabase& db, const QString& key, const QString& value)
{
    // Deleting first makes the call work whether or not the key already has a row, so a test can
    // set the same key again.
    exec(db, "DELETE FROM ZX090MS WHERE SETTING_KEY = :K", {{"K", key}});
    exec(db, "INSERT INTO ZX090MS (SETTING_KEY, SETTING_VALUE) VALUES (:K, :V)", {{"K", key}, {"V", value}});
}

sqlite3* handleOf(QSqlDatabase& db)
{
    // The driver's handle is a QVariant that holds a sqlite3*, and constData() points at that
    // stored pointer, hence the double pointer. This holds only for an open connection of the
    // SQLite driver, so tests that come here skip PostgreSQL first.
    return *static_cast<sqlite3* const*>(db.driver()->handle().constData());
}

// The statements of the connection that the functions keep (their SQL has "?1").
QStringList keptStatements(QSqlDatabase& db)
{
    QStringList sql;
    // Passing nullptr yields the first statement of the connection, and passing a statement yields
    // the next one. The walk also meets statements of ordinary queries, which the "?1" filter
    // leaves out.
    for (sqlite3_stmt* st = sqlite3_next_stmt(handleOf(db), nullptr); st; st = sqlite3_next_stmt(handleOf(db), st))
        if (QString text = QString::fromUtf8(sqlite3_sql(st)); text.contains("?1"))
            sql << text;
    // The order of SQLite's walk is not part of the result. Sorted lists can be compared directly,
    // and a statement prepared twice still shows up as two entries.
    sql.sort();
    return sql;
}

// Every function that reads a table, once.
void callEveryLookup(QSqlDatabase& db)
{
    // The arguments are literals, so this query has no "?1" and does not count itself among the
    // kept statements. None of the arguments needs a matching row: the call is there to make the
    // functions run their look-ups.
    ask(db, "SELECT FN_TODAY(), FN_NOW(), FN_ZA010MS_04('E1:00'), FN_ZA010MS_02_CHECK('G1001', '1', 'K'),"
            " FN_GET_CODE_NAME('Z0021', '01'), FN_DZH030_02('R1') FROM DUAL");
}

}  // namespace

// QTest finds the tests as private slots and feeds each one from the slot of the same name with
// _data added. A renamed test without its _data partner loses its rows.
class TestFunctions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dayName_data();
    void dayName();
    void dayNameAgreesWithTheCalendar();
    void fmtAmt_data();
    void fmtAmt();
    void todayAndNow();
    void clockWithoutSchemaUsesHostClock();

    void protectFormatIsDeterministic();
    void protectRoundTrip_data();
    void protectRoundTrip();
    void protectedTextWithWrongKeyOrDamageIsNull();
    void unprotectedTextComesBackUnchanged();

    void password_data();
    void password();
    void passwordCheck();

    void codeName_data();
    void codeName();
    void deposit();
    void registeringTwiceIsHarmless();
    void statementsKeptPerConnection();
    void codeNameSearchesByTheTrimmedCode();
    void keptStatementsDoNotHoldTheCloseUp();

private:
    // Owned here and valid only between init() and cleanup(); db() dereferences it without a
    // check.
    TestDb* m_t = nullptr;
    QSqlDatabase& db() { return m_t->db(); }
};

void TestFunctions::init()
{
    // Made anew for every data row, not once per test function. codeName() depends on this, as it
    // inserts the same codes for each of its rows.
    m_t = new TestDb;
    QVERIFY2(m_t->isOpen(), qPrintable(m_t->error()));
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
}

void TestFunctions::cleanup()
{
    delete m_t;
    m_t = nullptr;
}

void TestFunctions::dayName_data()
{
    QTest::addColumn<QString>("date");
    // The expected name is a QVariant and not a QString, so that a row can ask for NULL: a date
    // that does not exist gives NULL, not an error.
    QTest::addColumn<QVariant>("name");
    QTest::newRow("tuesday") << "20261215" << QVariant("화요일");
    QTest::newRow("sunday") << "20261220" << QVariant("일요일");
    QTest::newRow("saturday") << "20261219" << QVariant("토요일");
    QTest::newRow("leap day") << "20240229" << QVariant("목요일");
    QTest::newRow("no leap day") << "20230229" << QVariant();
    QTest::newRow("month 13") << "20261301" << QVariant();
    QTest::newRow("seven digits") << "2026121" << QVariant();
    QTest::newRow("dashes") << "2026-12-1" << QVariant();
    // Eight characters long, so the length alone does not refuse it, and a plain number conversion
    // would accept the sign. Every position has to be a digit.
    QTest::newRow("sign") << "+2026121" << QVariant();
    QTest::newRow("letters") << "abcdefgh" << QVariant();
    QTest::newRow("empty is NULL") << "" << QVariant();
    // The accepted years run from 0001 to 9999; this row and the next are the two ends, and year 0
    // is already refused.
    QTest::newRow("first day of year 1") << "00010101" << QVariant("월요일");
    QTest::newRow("last day of 9999") << "99991231" << QVariant("금요일");
    QTest::newRow("year 0") << "00001231" << QVariant();
    // 1900 can be divided by 100 but not by 400, so it has no 29 February, while 2000 in the next
    // row has one.
    QTest::newRow("century no leap day") << "19000229" << QVariant();
    QTest::newRow("400 years leap day") << "20000229" << QVariant("화요일");
    QTest::newRow("day 00") << "20260100" << QVariant();
    QTest::newRow("day 32") << "20260132" << QVariant();
    QTest::newRow("April 31") << "20260431" << QVariant();
    // Unicode counts these eight characters as digits too, so a test such as QChar::isDigit()
    // would let them through. Only 0 to 9 in ASCII are accepted.
    QTest::newRow("full-width digits") << QString::fromUtf8("２０２６１２１５") << QVariant();
}

// Read without a date parser: the same weekday as the calendar's for every
// day of three years around a century and for a day of every year.
void TestFunctions::dayNameAgreesWithTheCalendar()
{
    // QDate::dayOfWeek() counts from 1 for Monday to 7 for Sunday, so the list starts with Monday
    // and is read at dayOfWeek() - 1.
    const QString names[7] = {"월요일", "화요일", "수요일", "목요일", "금요일", "토요일", "일요일"};
    QList<QDate> days;
    for (QDate d(1999, 1, 1); d <= QDate(2001, 12, 31); d = d.addDays(1))
        days.append(d);
    // The day stays within 1 to 28, which exists in every month: 2026 gives 10 as remainder for
    // both 12 and 28, hence 11 November. The second date is the last of February, which tries the
    // leap-year rule in all 9999 years.
    for (int year = 1; year <= 9999; ++year)
        days << QDate(year, 1 + year % 12, 1 + year % 28) << QDate(year, 2, QDate(year, 2, 1).daysInMonth());
    for (const QDate& d : days) {
        const QString text = d.toString(QStringLiteral("yyyyMMdd"));
        QCOMPARE(resort_db::dayName(text), names[d.dayOfWeek() - 1]);
    }
}

void TestFunctions::dayName()
{
    QFETCH(QString, date);
    QFETCH(QVariant, name);
    QCOMPARE(ask(db(), "SELECT FN_DAY_NAME(:INPUT_DATE) AS DAY_NAME FROM DUAL", {{"INPUT_DATE", date}}), name);
    // The namespace must be written out, because the test slot of the same name hides the
    // function. A NULL name becomes an empty string here, so the C++ function has to return an
    // empty text where the SQL function returns NULL.
    QCOMPARE(resort_db::dayName(date), name.toString());
}

void TestFunctions::fmtAmt_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("text");
    QTest::newRow("zero") << QVariant(qint64(0)) << QVariant("0");
    QTest::newRow("three digits") << QVariant(qint64(999)) << QVariant("999");
    QTest::newRow("four digits") << QVariant(qint64(1000)) << QVariant("1,000");
    QTest::newRow("millions") << QVariant(qint64(1234567)) << QVariant("1,234,567");
    QTest::newRow("negative") << QVariant(qint64(-1000)) << QVariant("-1,000");
    QTest::newRow("negative small") << QVariant(qint64(-8)) << QVariant("-8");
    QTest::newRow("largest") << QVariant(std::numeric_limits<qint64>::max())
                             << QVariant("9,223,372,036,854,775,807");
    // The magnitude of this value does not fit into a qint64, so code that simply negates it
    // before grouping the digits would overflow.
    QTest::newRow("smallest") << QVariant(std::numeric_limits<qint64>::min())
                              << QVariant("-9,223,372,036,854,775,808");
    QTest::newRow("bound as text") << QVariant("1234567") << QVariant("1,234,567");
    QTest::newRow("text with minus") << QVariant("-50000") << QVariant("-50,000");
    // A decimal is rounded to a whole amount before it is grouped, and halves go away from zero:
    // the text "-2.5" further down becomes -3, not -2.
    QTest::newRow("decimal rounds") << QVariant(1234.6) << QVariant("1,235");
    QTest::newRow("padded text") << QVariant(" 12 ") << QVariant("12");
    QTest::newRow("text with separators") << QVariant("1,234") << QVariant("1,234");
    QTest::newRow("decimal text rounds away from zero") << QVariant("-2.5") << QVariant("-3");
    QTest::newRow("exponent text") << QVariant("1e3") << QVariant("1,000");
    // The largest qint64 is 9,223,372,036,854,775,807, so this number is out of range. It gives
    // NULL instead of being cut down to the limit.
    QTest::newRow("text beyond 64 bits") << QVariant("9300000000000000000") << QVariant();
    // Text that starts with a number is not enough: the whole text has to be one, apart from
    // surrounding blanks and thousands separators.
    QTest::newRow("text with trailing letters") << QVariant("12abc") << QVariant();
    QTest::newRow("not a number") << QVariant("abc") << QVariant();
    QTest::newRow("NULL") << QVariant() << QVariant();
}

void TestFunctions::fmtAmt()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, text);
    QCOMPARE(ask(db(), "SELECT FN_FMT_AMT(:N) FROM DUAL", {{"N", value}}), text);
    // formatAmount() takes a whole number only, so the rows with text, decimals or NULL are
    // checked through the SQL function alone.
    if (value.typeId() == QMetaType::LongLong)
        QCOMPARE(formatAmount(value.toLongLong()), text.toString());
}

void TestFunctions::todayAndNow()
{
    // The date is read before and after the queries because midnight may pass in between; either
    // date is then a correct answer.
    const QString before = QDate::currentDate().toString("yyyyMMdd");
    const QString today = ask(db(), "SELECT FN_TODAY() FROM DUAL").toString();
    const QString now = ask(db(), "SELECT FN_NOW() FROM DUAL").toString();
    const QString after = QDate::currentDate().toString("yyyyMMdd");
    QVERIFY2(today == before || today == after, qPrintable(today));
    QCOMPARE(now.size(), 14);
    QVERIFY2(now.startsWith(before) || now.startsWith(after), qPrintable(now));

    // The TODAY setting replaces the date in both functions, while FN_NOW still answers with 14
    // characters, the date followed by a time. FN_TODAY has already run on this connection, so an
    // answer remembered from that call would fail here.
    setSetting(db(), "TODAY", "20250102");
    QCOMPARE(ask(db(), "SELECT FN_TODAY() FROM DUAL").toString(), QString("20250102"));
    const QString nowOnToday = ask(db(), "SELECT FN_NOW() FROM DUAL").toString();
    QCOMPARE(nowOnToday.size(), 14);
    QVERIFY2(nowOnToday.startsWith("20250102"), qPrintable(nowOnToday));

    // NOW fixes date and time together, and FN_NOW then returns it exactly as stored.
    setSetting(db(), "NOW", "20250102093000");
    QCOMPARE(ask(db(), "SELECT FN_NOW() FROM DUAL").toString(), QString("20250102093000"));

    // the clock is usable inside other queries, e.g. a validity window
    QCOMPARE(ask(db(), "SELECT COUNT(*) FROM DUAL WHERE :TO > FN_TODAY()", {{"TO", "20250103"}}).toInt(), 1);
}

void TestFunctions::clockWithoutSchemaUsesHostClock()
{
    if (TestDb::isPg())
        QSKIP("on PostgreSQL the functions come with the schema: none exist before it");
    // A second database on which withSchema() is not called, so there is no settings table to
    // read. The query also does without DUAL.
    TestDb bare;
    QVERIFY(bare.isOpen());
    const QString today = ask(bare.db(), "SELECT FN_TODAY()").toString();
    QCOMPARE(today.size(), 8);
    QVERIFY(QDate::fromString(today, "yyyyMMdd").isValid());
}

void TestFunctions::protectFormatIsDeterministic()
{
    const QString a = protectText("010-1234-5678", kKey);
    // The same text and key must give the same result each time, so nothing random may enter the
    // protected form.
    QCOMPARE(protectText("010-1234-5678", kKey), a);
    QVERIFY(a.startsWith("E1:"));
    // tag of 8 bytes + one byte per UTF-8 byte, in hexadecimal
    QCOMPARE(a.size(), 3 + 2 * (8 + 13));
    QVERIFY(QRegularExpression("^E1:[0-9a-f]+$").match(a).hasMatch());
    // One changed character in the text or another key gives a different result. For the 13 bytes
    // of this number the whole form has 3 + 2 * 21 = 45 characters.
    QVERIFY(protectText("010-1234-5679", kKey) != a);
    QVERIFY(protectText("010-1234-5678", "other-key") != a);
    // Empty input stays empty and does not become a bare "E1:", which the reading side refuses as
    // damaged.
    QCOMPARE(protectText("", kKey), QString());
}

void TestFunctions::protectRoundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("phone") << "010-1234-5678";
    // These 18 characters take 42 bytes in UTF-8, as each Hangul syllable needs three, so the
    // round trip must work on bytes and not on characters.
    QTest::newRow("hangul") << "서울특별시 강남구 테헤란로 123";
    QTest::newRow("card number") << "9410123456789012";
    // longer than one SHA-256 block of keystream
    QTest::newRow("long") << QString("가나다라마바사아자차카타파하").repeated(6);
}

void TestFunctions::protectRoundTrip()
{
    QFETCH(QString, plain);
    // The SQL function receives only the stored text and takes the key from the connection, so the
    // key has to be set before the query runs.
    resort_db::useProtectKey(db(), kKey);
    const QString stored = protectText(plain, kKey);
    QVERIFY(stored != plain);
    QCOMPARE(ask(db(), "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", stored}}).toString(), plain);
    // Starts with the opposite of the expected result, so the check below passes only if
    // unprotectText() really sets the flag.
    bool ok = false;
    QCOMPARE(unprotectText(stored, kKey, &ok), plain);
    QVERIFY(ok);
}

void TestFunctions::protectedTextWithWrongKeyOrDamageIsNull()
{
    const QString stored = protectText("010-1234-5678", kKey);
    resort_db::useProtectKey(db(), "not-the-key");
    QCOMPARE(ask(db(), "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", stored}}), QVariant());

    resort_db::useProtectKey(db(), kKey);
    QString damaged = stored;
    // Replaces the last hexadecimal digit by a different one. Length and format stay valid, so
    // only a check of the content can notice the damage.
    damaged[damaged.size() - 1] = damaged.endsWith('0') ? QChar('1') : QChar('0');
    // Besides the changed digit: characters that are not hexadecimal, two bytes where the tag
    // alone needs eight, and nothing at all after the prefix.
    for (const QString& bad : {damaged, QString("E1:zz"), QString("E1:0123"), QString("E1:")}) {
        QCOMPARE(ask(db(), "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", bad}}), QVariant());
        bool ok = true;
        // The returned text is empty for every failure, so a caller has to look at ok to tell a
        // failure from an empty value.
        QCOMPARE(unprotectText(bad, kKey, &ok), QString());
        QVERIFY2(!ok, qPrintable(bad));
    }
    bool ok = true;
    QCOMPARE(unprotectText(stored, "not-the-key", &ok), QString());
    QVERIFY(!ok);

    // without a key nothing protected can be read, nor its protected form
    // (an editor would send it back)
    resort_db::useProtectKey(db(), QString());
    QCOMPARE(ask(db(), "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", stored}}), QVariant());
    QCOMPARE(ask(db(), "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", damaged}}), QVariant());
}

void TestFunctions::unprotectedTextComesBackUnchanged()
{
    resort_db::useProtectKey(db(), kKey);
    // Text without the "E1:" prefix counts as never protected and passes through, even though a
    // key is set. Columns may therefore hold protected and clear values side by side.
    QCOMPARE(ask(db(), "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", "010-9876-5432"}}).toString(),
             QString("010-9876-5432"));
    QCOMPARE(ask(db(), "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", ""}}), QVariant());
    bool ok = false;
    QCOMPARE(unprotectText("clear text", kKey, &ok), QString("clear text"));
    QVERIFY(ok);
}

void TestFunctions::password_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("digits") << "1234";
    QTest::newRow("mixed") << "Golf!2026";
    QTest::newRow("hangul") << "비밀번호";
    QTest::newRow("long") << QString("x").repeated(70);
}

void TestFunctions::password()
{
    QFETCH(QString, password);
    const QString code = encodePassword(password, "GOLF");
    QVERIFY(code.startsWith("P1:"));
    // Four bytes plus one per UTF-8 byte, each written as two hexadecimal digits after the prefix:
    // "1234" gives 3 + 2 * 8 = 19 characters, and the Hangul password with its 12 bytes gives 35.
    QCOMPARE(code.size(), 3 + 2 * (4 + int(password.toUtf8().size())));
    QCOMPARE(encodePassword(password, "GOLF"), code);
    QCOMPARE(ask(db(), "SELECT FN_ZA010MS_02(:C, :K) FROM DUAL", {{"C", code}, {"K", "GOLF"}}).toString(),
             password);
    // A wrong key is noticed and gives NULL instead of unreadable characters; an empty key or an
    // empty code gives NULL as well.
    QCOMPARE(ask(db(), "SELECT FN_ZA010MS_02(:C, :K) FROM DUAL", {{"C", code}, {"K", "GOLX"}}), QVariant());
    QCOMPARE(ask(db(), "SELECT FN_ZA010MS_02(:C, :K) FROM DUAL", {{"C", code}, {"K", ""}}), QVariant());
    QCOMPARE(ask(db(), "SELECT FN_ZA010MS_02(:C, :K) FROM DUAL", {{"C", ""}, {"K", "GOLF"}}), QVariant());
    // a clear password is not a code
    QCOMPARE(ask(db(), "SELECT FN_ZA010MS_02(:C, :K) FROM DUAL", {{"C", password}, {"K", "GOLF"}}), QVariant());
    bool ok = false;
    QCOMPARE(decodePassword(code, "GOLF", &ok), password);
    QVERIFY(ok);
    // ok is still true from the call above, so the failing call has to reset it.
    QCOMPARE(decodePassword(code, "ABCD", &ok), QString());
    QVERIFY(!ok);
}

void TestFunctions::passwordCheck()
{
    // The table holds the code made with the key "GOLF", so the check needs employee, password and
    // that same key to agree.
    exec(db(), "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_CODE) VALUES (:E, :N, :C)",
         {{"E", "G1001"}, {"N", "김하늘"}, {"C", encodePassword("1234", "GOLF")}});
    const QString sql = "SELECT FN_ZA010MS_02_CHECK(:E, :P, :K) FROM DUAL";
    QCOMPARE(ask(db(), sql, {{"E", "G1001"}, {"P", "1234"}, {"K", "GOLF"}}).toString(), QString("Y"));
    QCOMPARE(ask(db(), sql, {{"E", "G1001"}, {"P", "1235"}, {"K", "GOLF"}}).toString(), QString("N"));
    QCOMPARE(ask(db(), sql, {{"E", "G1001"}, {"P", "1234"}, {"K", "GOLX"}}).toString(), QString("N"));
    // An unknown employee gets the same "N" as a wrong password or a wrong key, never NULL, so a
    // caller can compare with "Y" alone.
    QCOMPARE(ask(db(), sql, {{"E", "G9999"}, {"P", "1234"}, {"K", "GOLF"}}).toString(), QString("N"));
    QCOMPARE(ask(db(), sql, {{"E", "G1001"}, {"P", ""}, {"K", "GOLF"}}).toString(), QString("N"));
}

void TestFunctions::codeName_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariant>("name");
    QTest::newRow("exact") << "Z0021" << "01" << QVariant("비씨카드");
    QTest::newRow("padded argument") << "Z0021" << " 01  " << QVariant("비씨카드");
    QTest::newRow("padded stored detail") << "Z0022" << "04" << QVariant("삼성");
    // Code 01 exists, but only under head Z0021. A code is looked up within its head and not
    // across heads.
    QTest::newRow("other head") << "Z0022" << "01" << QVariant();
    QTest::newRow("unknown code") << "Z0021" << "99" << QVariant();
    QTest::newRow("NULL code") << "Z0021" << "" << QVariant();
    QTest::newRow("NULL head") << "" << "01" << QVariant();
    QTest::newRow("unordered row first") << "Z0023" << "05" << QVariant("먼저");
}

void TestFunctions::codeName()
{
    QFETCH(QString, head);
    QFETCH(QString, code);
    QFETCH(QVariant, name);
    const QString insert = "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, :D, :N)";
    exec(db(), insert, {{"H", "Z0021"}, {"D", "01"}, {"N", "비씨카드"}});
    exec(db(), insert, {{"H", "Z0021"}, {"D", "02"}, {"N", "KB국민카드"}});
    exec(db(), insert, {{"H", "Z0022"}, {"D", "04  "}, {"N", "삼성"}});
    // two stored codes that trim alike: the one without SORT_SEQ comes first
    const QString withSeq = "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, SORT_SEQ) VALUES (:H, :D, :N, :S)";
    // The row with a SORT_SEQ goes in first on purpose: a look-up that followed the order of
    // insertion would return its name and fail the "unordered row first" row.
    exec(db(), withSeq, {{"H", "Z0023"}, {"D", "05"}, {"N", "나중"}, {"S", "1"}});
    exec(db(), withSeq, {{"H", "Z0023"}, {"D", "05 "}, {"N", "먼저"}, {"S", ""}});
    QCOMPARE(ask(db(), "SELECT FN_GET_CODE_NAME(:H, :C) FROM DUAL", {{"H", head}, {"C", code}}), name);
}

void TestFunctions::deposit()
{
    const QString sql = "SELECT FN_DZH030_02(:R) FROM DUAL";
    QCOMPARE(ask(db(), sql, {{"R", "20261215R001"}}).toLongLong(), 0);
    // toLongLong() turns NULL into 0 as well, so this check is what shows that the function
    // answers a real 0 when nothing was found.
    QVERIFY(!ask(db(), sql, {{"R", ""}}).isNull());
    QCOMPARE(ask(db(), sql, {{"R", ""}}).toLongLong(), 0);

    const QString insert = "INSERT INTO DZ030MS (RSV_NO, DEPOSIT_SEQ, DEPOSIT_DATE, DEPOSIT_AMT, CANCEL_YN) "
                           "VALUES (:R, :S, :D, :A, :C)";
    // Of the first reservation the 30000 without a flag and the 20000 with "N" count, while the
    // 10000 with "Y" is left out, which makes 50000. The third reservation has only a cancelled
    // deposit and comes to 0.
    exec(db(), insert, {{"R", "20261215R001"}, {"S", "1"}, {"D", "20261201"}, {"A", "30000"}, {"C", ""}});
    exec(db(), insert, {{"R", "20261215R001"}, {"S", "2"}, {"D", "20261202"}, {"A", "20000"}, {"C", "N"}});
    exec(db(), insert, {{"R", "20261215R001"}, {"S", "3"}, {"D", "20261203"}, {"A", "10000"}, {"C", "Y"}});
    exec(db(), insert, {{"R", "20261215R002"}, {"S", "1"}, {"D", "20261203"}, {"A", "70000"}, {"C", ""}});
    exec(db(), insert, {{"R", "20261215R003"}, {"S", "1"}, {"D", "20261203"}, {"A", "40000"}, {"C", "Y"}});

    QCOMPARE(ask(db(), sql, {{"R", "20261215R001"}}).toLongLong(), 50000);
    QCOMPARE(ask(db(), sql, {{"R", "20261215R002"}}).toLongLong(), 70000);
    QCOMPARE(ask(db(), sql, {{"R", "20261215R003"}}).toLongLong(), 0);
    // a whole number, not a text or a decimal
    const QString typeSql = TestDb::isPg() ? "SELECT CAST(pg_typeof(FN_DZH030_02(:R)) AS TEXT) FROM DUAL"
                                           : "SELECT typeof(FN_DZH030_02(:R)) FROM DUAL";
    // The database is asked for the type itself, because toLongLong() above would also convert a
    // text or a decimal without complaint.
    QCOMPARE(ask(db(), typeSql, {{"R", "20261215R001"}}).toString(),
             QString(TestDb::isPg() ? "bigint" : "integer"));
}

void TestFunctions::registeringTwiceIsHarmless()
{
    initConnection(db());
    initConnection(db());
    QCOMPARE(ask(db(), "SELECT FN_FMT_AMT(:N) FROM DUAL", {{"N", "1000"}}).toString(), QString("1,000"));
}

// Prepared once per connection, not once per call: a thousand rows that ask
// for code names leave the same four statements behind.
void TestFunctions::statementsKeptPerConnection()
{
    if (TestDb::isPg())
        QSKIP("the kept statements are those of the SQLite callbacks");
    exec(db(), "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')");
    callEveryLookup(db());
    const QStringList kept = keptStatements(db());
    // Six function calls leave only four statements, so a new function with a look-up of its own
    // changes this number and the ones below.
    QCOMPARE(kept.size(), 4);   // setting, password code, code name, deposit
    // COUNT skips NULL, so 1000 also shows that each of the calls found the name.
    const QVariant names = ask(db(),
                               "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)"
                               " SELECT COUNT(FN_GET_CODE_NAME('Z0021', '01')) FROM N");
    QCOMPARE(names.toInt(), 1000);
    callEveryLookup(db());
    QCOMPARE(keptStatements(db()), kept);

    // another connection keeps its own
    TestDb other;
    QVERIFY(other.withSchema());
    callEveryLookup(other.db());
    QCOMPARE(keptStatements(other.db()).size(), 4);
}

// The trimmed code is part of the key the look-up searches by: no walk
// through every code of the head per row.
void TestFunctions::codeNameSearchesByTheTrimmedCode()
{
    if (TestDb::isPg())
        QSKIP("reads SQLite's plan of the callbacks' kept look-up");
    callEveryLookup(db());
    QString codeNameSql;
    // The look-up is recognised by its table, so this needs exactly one kept statement that
    // mentions ZX010MS.
    for (const QString& sql : keptStatements(db()))
        if (sql.contains("ZX010MS"))
            codeNameSql = sql;
    QVERIFY(!codeNameSql.isEmpty());
    QSqlQuery plan(db());
    QVERIFY(plan.prepare("EXPLAIN QUERY PLAN " + codeNameSql));
    // The values are bound by position: the head belongs to ?1 and the code to ?2.
    plan.addBindValue("Z0021");
    plan.addBindValue("01");
    QVERIFY(plan.exec());
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    // SQLite writes <expr> for an indexed expression. Both terms in the brackets mean that the
    // index is entered by head and trimmed code together; "(HEAD=?)" alone would mean reading all
    // codes of the head.
    QVERIFY2(steps.join('\n').contains("(HEAD=? AND <expr>=?)"), qPrintable(steps.join('\n')));
}

// sqlite3_close refuses a connection with unfinalized statements: the kept
// ones are finalized as it closes, also after registering twice. A closed
// WAL database leaves no -wal file behind.
void TestFunctions::keptStatementsDoNotHoldTheCloseUp()
{
    if (TestDb::isPg())
        QSKIP("the kept statements are those of the SQLite callbacks");
    // WAL needs a database in a real file, as one held in memory has no -wal file to look for.
    QTemporaryDir dir;
    const QString path = dir.filePath("functions.db");
    {
        TestDb t(path);
        QVERIFY(t.withSchema());
        exec(t.db(), "PRAGMA journal_mode=WAL");
        initConnection(t.db());
        exec(t.db(), "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')");
        callEveryLookup(t.db());
        QCOMPARE(keptStatements(t.db()).size(), 4);
        // Shows that the file exists while the connection is open; without this the later check
        // for its absence would prove nothing.
        QVERIFY(QFileInfo::exists(path + "-wal"));
        t.db().close();
        // Qt's close() returns nothing, so a refusal by SQLite can be seen only in lastError().
        QVERIFY2(!t.db().lastError().isValid(), qPrintable(t.db().lastError().text()));
        QVERIFY(!QFileInfo::exists(path + "-wal"));
        QVERIFY(t.db().open());   // and the functions come back with a new registration
        // Functions belong to one SQLite connection and are gone once it closes, so they have to
        // be registered again after every open().
        initConnection(t.db());
        QCOMPARE(ask(t.db(), "SELECT FN_GET_CODE_NAME('Z0021', ' 01') FROM DUAL").toString(), QString("비씨카드"));
    }
    // The block above has ended and destroyed the TestDb, so this covers the second close, the one
    // after reopening.
    QVERIFY(!QFileInfo::exists(path + "-wal"));
}

QTEST_GUILESS_MAIN(TestFunctions)
#include "tst_functions.moc"
