// The caddie master's procedure: new caddies numbered highest + 1 (a number
// of the clerk's used when free), the six personal columns stored protected
// and never readable in HE010MS, eyesight with one decimal alike on both
// engines, changes and deletions, refusals that write nothing, and two desks
// adding a caddie at once.
#include "ProcCall.h"
#include "resort_db/ProtectKey.h"
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::one;
using proctest::refusalOf;
using proctest::rows;
using proctest::withValues;

const QString kProc = QStringLiteral("PR_HDI010_01");
// The same key goes to the database in init() and to protectText() in
// personalColumnsNeverReadable(), so the stored text can be worked out again there and compared.
const QString kKey = QStringLiteral("he-test-key");

// The personal columns with what a caddie of the tests holds in them.
const QList<std::pair<QString, QString>>& personal()
{
    // Column names stand here without the leading A of the parameters; caddy() adds it. The order
    // matters: personalColumnsNeverReadable() pairs these entries by position with the columns of
    // its two SELECTs.
    static const QList<std::pair<QString, QString>> p{
        {"ID_NO", "9001012345678"},  {"ACCT_NO", "1002-300131"},    {"HOME_ADDR1", "강원도 평창군 대관령면 올림픽로 1"},
        {"HOME_ADDR2", "하늬빌라 203호"}, {"TEL_NO", "033-330-1234"}, {"MOBILE_NO", "01012345678"},
    };
    return p;
}

// Builds a full, valid parameter set, so a test names only what it is about. The status picks the
// work: "2" adds, "1" changes, "3" deletes. An empty number with "2" asks the procedure for the
// next one.
Params caddy(const QString& status, const QString& no, const Params& changes = {})
{
    // Eleven of the 47 parameters are left out here, among them ATOISA_DATE and ACAR_NO;
    // everyColumnStoredAndReadBack() supplies exactly those eleven.
    Params p{{"ACADY_NO", no},
             {"ACADY_NAME", "김하린"},
             {"ABIRTHDAY", "19900101"},
             {"ABIRTHDAY_GUBUN", "1"},
             {"ABANK_CODE", "004"},
             {"AJAEJIK_GUBUN", "C"},
             {"AIPSA_DATE", "20240301"},
             {"AGISUK_GUBUN", "01"},
             {"AGISUK_HOSIL", "305"},
             {"ACHUL_AREA", "03"},
             {"ASKILL_GD", "2"},
             {"ARIDER", "15기"},
             {"ATEAM", "2조"},
             {"ACADY_GUBUN", "02"},
             {"AHOME_ZIP_CODE", "232950"},
             {"AHOME_LIST", "부모, 동생"},
             {"APARENT_STAT", "01"},
             {"ACAREER", "골프장 2년\n리조트 1년"},
             {"AHEIGHT", "165"},
             {"AWEIGHT", "52"},
             {"AEYESIGHT_LEFT", "1.2"},
             {"AEYESIGHT_RIGHT", "0.8"},
             {"AWEDDING_YN", "01"},
             {"AENG_LEVEL", "2"},
             {"AJAP_LEVEL", "3"},
             {"ATEUKGI", "수영"},
             {"ACHIME", "독서"},
             {"AU_EMP_NO", "G1002"},
             {"AU_IP", "10.0.0.2"},
             {"AEDITSTATUS", status}};
    for (const auto& [column, text] : personal())
        p.insert("A" + column, text);
    // The changes go in last, so they win over the defaults and over the personal values:
    // {"AACCT_NO", ""} really does send an empty account number.
    return withValues(p, changes);
}

// A caddie row as a fixture writes it (only the number and name).
void seed(QSqlDatabase& db, const QString& no)
{
    // Written straight to the table, past the procedure, so a row can hold a number of any form,
    // such as "9" or "A0100". The number is part of the name, which lets a test see that the row
    // was left alone.
    exec(db, "INSERT INTO HE010MS (CADY_NO, CADY_NAME) VALUES (:N, :M)", {{"N", no}, {"M", "기존" + no}});
}

// Everything HE010MS holds, every column of every row.
QStringList wholeTable(QSqlDatabase& db)
{
    return rows(db, "SELECT * FROM HE010MS ORDER BY CADY_NO");
}

}  // namespace

// Qt Test runs init() and cleanup() around each test function and each of its data rows, so every
// case starts from a new schema. That is why a test can count on its first added caddie being
// 10001. A slot ending in _data supplies the rows of the slot it is named after.
class TestProcsHdi010 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parametersInTheScreensOrder();
    void newCaddyGetsTheNextNumber_data();
    void newCaddyGetsTheNextNumber();
    void givenNumberUsedWhenFree();
    void everyColumnStoredAndReadBack();
    void personalColumnsNeverReadable();
    void eyesightWithOneDecimal_data();
    void eyesightWithOneDecimal();
    void changedAndDeleted();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void twoDesksAddingAtOnceGetTwoNumbers();

private:
    QSqlDatabase& db() { return m_t->db(); }
    // Owned by the class: made in init(), deleted in cleanup(). db() dereferences it unchecked, so
    // it may be called only between those two.
    TestDb* m_t = nullptr;
};

void TestProcsHdi010::init()
{
    m_t = new TestDb;
    QString error;
    // A failure here returns from init() at once, and Qt Test then does not run the test function
    // on a half-made schema.
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    // Fixes the time the procedure writes, so the audit columns can be compared exactly: I_DATE is
    // 20250304153000 for a caddie added under this clock.
    proctest::setClock(db(), "20250304153000");
    // Has to come before the first procedure call or FN_ZA010MS_04 query of a test, as both work
    // with the key of this connection.
    resort_db::useProtectKey(db(), kKey);
}

void TestProcsHdi010::cleanup()
{
    delete m_t;
    m_t = nullptr;
}

// The screen fills its parameters by name from its grid columns: all 47, in order.
void TestProcsHdi010::parametersInTheScreensOrder()
{
    const QStringList expected{
        "ACADY_NO", "ACADY_NAME", "AID_NO", "ABIRTHDAY", "ABIRTHDAY_GUBUN", "ABANK_CODE", "AACCT_NO", "AJAEJIK_GUBUN",
        "AIPSA_DATE", "ATOISA_DATE", "AGISUK_GUBUN", "AGISUK_HOSIL", "ACAR_NO", "AGISUK_IPSO_DATE", "AGISUK_TOISO_DATE",
        "ACHUL_AREA", "ASKILL_GD", "ARIDER", "ATEAM", "ACADY_GUBUN", "AHOME_ZIP_CODE", "AHOME_ADDR1", "AHOME_ADDR2",
        "ATEL_NO", "AMOBILE_NO", "AHOME_LIST", "APARENT_STAT", "APARENT_JOB_GUBUN", "APARENT_ZIP_CODE", "APARENT_ADDR1",
        "APARENT_ADDR2", "AWINTER_WORK_GUBUN", "ACAREER", "ALAST_SCHOOL", "AJUNGONG", "AHEIGHT", "AWEIGHT",
        "AEYESIGHT_LEFT", "AEYESIGHT_RIGHT", "AWEDDING_YN", "AENG_LEVEL", "AJAP_LEVEL", "ATEUKGI", "ACHIME", "AU_EMP_NO",
        "AU_IP", "AEDITSTATUS"};
    QStringList names;
    for (const ProcParam& p : proctest::proc(kProc).params) {
        names << p.name;
        QCOMPARE(p.dir, ParamDir::In);
    }
    // Whole lists are compared, so a missing, an extra or a moved parameter fails alike.
    QCOMPARE(names, expected);
}

void TestProcsHdi010::newCaddyGetsTheNextNumber_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("next");
    QTest::newRow("none yet") << QStringList{} << "10001";
    QTest::newRow("after the demo's 22") << QStringList{"00001", "00002", "00021", "00022"} << "00023";
    // The highest by value is 00010, giving 00011. Ordered as text, "9" would come out highest and
    // the next number would be 00010, which is already taken.
    QTest::newRow("by value, not by text") << QStringList{"9", "00010", "00008"} << "00011";
    // Only numbers made of digits alone count: A0100 and 0010X are passed over, 00005 is the
    // highest left and 00006 follows.
    QTest::newRow("numbers with letters left out") << QStringList{"00005", "A0100", "0010X"} << "00006";
    // With no all-digit number in the table the count starts at 10001, just as in an empty table.
    QTest::newRow("only numbers with letters") << QStringList{"A0100"} << "10001";
    // Five digits is the least width, not a limit: 99999 is followed by 100000 with nothing cut
    // off.
    QTest::newRow("past five digits") << QStringList{"99999"} << "100000";
}

void TestProcsHdi010::newCaddyGetsTheNextNumber()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, next);
    for (const QString& no : existing)
        seed(db(), no);
    call(db(), kProc, caddy("2", ""));
    QCOMPARE(one(db(), "SELECT CADY_NO FROM HE010MS WHERE CADY_NAME = '김하린'"), next);
    // the next one after it
    call(db(), kProc, caddy("2", "", {{"ACADY_NAME", "이서윤"}}));
    // Pads to at least five digits as the procedure does: 00023 gives 24 and so "00024", while
    // 100000 gives "100001".
    QCOMPARE(one(db(), "SELECT CADY_NO FROM HE010MS WHERE CADY_NAME = '이서윤'"),
             QStringLiteral("%1").arg(next.toLongLong() + 1, 5, 10, QLatin1Char('0')));
}

// A number of the clerk's is taken as it is; a taken one fails on the key
// and names the row.
void TestProcsHdi010::givenNumberUsedWhenFree()
{
    seed(db(), "00001");
    call(db(), kProc, caddy("2", "20001"));
    QCOMPARE(one(db(), "SELECT CADY_NAME FROM HE010MS WHERE CADY_NO = '20001'"), QString("김하린"));
    // The insert itself is refused here, and the check of the name after it shows that the
    // existing row was not overwritten.
    const QString refusal = refusalOf(db(), kProc, caddy("2", "00001", {{"ACADY_NAME", "박서연"}}));
    QVERIFY2(refusal.contains("CADY_NO=00001") && refusal.endsWith("이(가) 이미 존재합니다"), qPrintable(refusal));
    QCOMPARE(one(db(), "SELECT CADY_NAME FROM HE010MS WHERE CADY_NO = '00001'"), QString("기존00001"));
    // the next number goes past the given one
    call(db(), kProc, caddy("2", "", {{"ACADY_NAME", "최지안"}}));
    QCOMPARE(one(db(), "SELECT CADY_NO FROM HE010MS WHERE CADY_NAME = '최지안'"), QString("20002"));
}

void TestProcsHdi010::everyColumnStoredAndReadBack()
{
    // Together with the defaults of caddy() these values send all 47 parameters, so a column mixed
    // up with another or forgotten shows in the comparisons below.
    call(db(), kProc,
         caddy("2", "", {{"ATOISA_DATE", "20250228"}, {"ACAR_NO", "12가3456"}, {"AGISUK_IPSO_DATE", "20240302"},
                         {"AGISUK_TOISO_DATE", "20250227"}, {"APARENT_JOB_GUBUN", "02"}, {"APARENT_ZIP_CODE", "463400"},
                         {"APARENT_ADDR1", "경기도 성남시"}, {"APARENT_ADDR2", "분당구 1번지"},
                         {"AWINTER_WORK_GUBUN", "02"}, {"ALAST_SCHOOL", "하늬고등학교"}, {"AJUNGONG", "체육"}}));
    // rows() gives one text per row with the columns joined by "|". The personal columns are read
    // through FN_ZA010MS_04, since the bare columns hold protected text.
    QCOMPARE(rows(db(), "SELECT CADY_NO, CADY_NAME, FN_ZA010MS_04(ID_NO), BIRTHDAY, BIRTHDAY_GUBUN, BANK_CODE,"
                        " FN_ZA010MS_04(ACCT_NO), JAEJIK_GUBUN, IPSA_DATE, TOISA_DATE, GISUK_GUBUN, GISUK_HOSIL, CAR_NO,"
                        " GISUK_IPSO_DATE, GISUK_TOISO_DATE, CHUL_AREA, SKILL_GD, RIDER, TEAM, CADY_GUBUN FROM HE010MS"),
             QStringList{"10001|김하린|9001012345678|19900101|1|004|1002-300131|C|20240301|20250228|01|305|12가3456|"
                         "20240302|20250227|03|2|15기|2조|02"});
    QCOMPARE(rows(db(), "SELECT HOME_ZIP_CODE, FN_ZA010MS_04(HOME_ADDR1), FN_ZA010MS_04(HOME_ADDR2), FN_ZA010MS_04(TEL_NO),"
                        " FN_ZA010MS_04(MOBILE_NO), HOME_LIST, PARENT_STAT, PARENT_JOB_GUBUN, PARENT_ZIP_CODE,"
                        " PARENT_ADDR1, PARENT_ADDR2, WINTER_WORK_GUBUN, LAST_SCHOOL, JUNGONG, HEIGHT, WEIGHT,"
                        " EYESIGHT_LEFT, EYESIGHT_RIGHT, WEDDING_YN, ENG_LEVEL, JAP_LEVEL, TEUKGI, CHIME FROM HE010MS"),
             QStringList{"232950|강원도 평창군 대관령면 올림픽로 1|하늬빌라 203호|033-330-1234|01012345678|부모, 동생|01|02|"
                         "463400|경기도 성남시|분당구 1번지|02|하늬고등학교|체육|165|52|1.2|0.8|01|2|3|수영|독서"});
    // memo lines kept with CR LF; the audit of the insert
    QCOMPARE(one(db(), "SELECT CAREER FROM HE010MS"), QString("골프장 2년\r\n리조트 1년"));
    // An insert fills both halves of the audit: the change columns start out with the same clerk
    // and time as the insert columns.
    QCOMPARE(rows(db(), "SELECT I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_DATE FROM HE010MS"),
             QStringList{"G1002|10.0.0.2|20250304153000|G1002|20250304153000"});
}

// No column of HE010MS holds a personal text readable, whatever the status;
// each is the protect routine's text and reads back through FN_ZA010MS_04.
void TestProcsHdi010::personalColumnsNeverReadable()
{
    call(db(), kProc, caddy("2", ""));
    // Searches every column of every row, so a personal text copied into some other column is
    // found too. A failing QVERIFY2 returns from the lambda only: the test is marked failed, but
    // the lines after the call still run.
    const auto noneReadable = [this](const QStringList& plains) {
        for (const QString& row : wholeTable(db()))
            for (const QString& plain : plains)
                QVERIFY2(!row.contains(plain), qPrintable(plain + " in " + row));
    };
    // the six columns as stored, then read back, in the order of personal()
    const QStringList stored = one(db(), "SELECT ID_NO, ACCT_NO, HOME_ADDR1, HOME_ADDR2, TEL_NO, MOBILE_NO FROM HE010MS")
                                   .split(u'|');
    const QStringList read = one(db(), "SELECT FN_ZA010MS_04(ID_NO), FN_ZA010MS_04(ACCT_NO), FN_ZA010MS_04(HOME_ADDR1),"
                                       " FN_ZA010MS_04(HOME_ADDR2), FN_ZA010MS_04(TEL_NO), FN_ZA010MS_04(MOBILE_NO)"
                                       " FROM HE010MS")
                                 .split(u'|');
    // Checked before the loop because at(i) must stay within the list. A "|" inside a stored text
    // would also show here, as one part too many.
    QCOMPARE(stored.size(), personal().size());
    QCOMPARE(read.size(), personal().size());
    QStringList plains;
    for (int i = 0; i < personal().size(); ++i) {
        const QString& plain = personal().at(i).second;
        plains << plain;
        // Compares with the C++ routine under the same key, which needs protectText() to give the
        // same result each time for one text and key.
        QCOMPARE(stored.at(i), protectText(plain, kKey));
        QCOMPARE(read.at(i), plain);
    }
    noneReadable(plains);

    // Each personal text gets a "9" at its end, so 01012345678 becomes 010123456789. Every value
    // differs from the stored one, and the change has to protect all six anew.
    Params changed;
    QStringList newPlains;
    for (const auto& [column, plain] : personal()) {
        changed.insert("A" + column, plain + "9");
        newPlains << plain + "9";
    }
    // The table was empty before the first call, so the caddie added there has the number 10001.
    call(db(), kProc, withValues(caddy("1", "10001"), changed));
    noneReadable(newPlains);
    QCOMPARE(one(db(), "SELECT FN_ZA010MS_04(MOBILE_NO) FROM HE010MS"), QString("010123456789"));
    // emptied: NULL, not an empty protected text
    call(db(), kProc, caddy("1", "10001", {{"AACCT_NO", ""}, {"ATEL_NO", ""}}));
    // COALESCE turns a NULL into "-", so "--" means both columns are NULL. A protected empty text
    // would appear here as itself.
    QCOMPARE(one(db(), "SELECT COALESCE(ACCT_NO, '-') || COALESCE(TEL_NO, '-') FROM HE010MS"), QString("--"));
}

void TestProcsHdi010::eyesightWithOneDecimal_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("stored");
    QTest::newRow("tenths") << "1.2" << "1.2";
    QTest::newRow("below one") << "0.8" << "0.8";
    // The column holds a number, not the text sent, so the trailing zero is gone when it is read
    // back: "1.0" gives "1", and "0.0" below gives "0".
    QTest::newRow("no tenths") << "1.0" << "1";
    QTest::newRow("whole") << "2" << "2";
    QTest::newRow("zero as the screen sends it") << "0.0" << "0";
    QTest::newRow("without the zero") << ".5" << "0.5";
    QTest::newRow("two digits") << "12.5" << "12.5";
    // An empty eyesight is stored as NULL, which rows() shows as "-"; it is not turned into 0.
    QTest::newRow("none") << "" << "-";
}

// Stored as a number and read back alike on both engines.
void TestProcsHdi010::eyesightWithOneDecimal()
{
    QFETCH(QString, sent);
    QFETCH(QString, stored);
    call(db(), kProc, caddy("2", "", {{"AEYESIGHT_LEFT", sent}, {"AEYESIGHT_RIGHT", sent}}));
    QCOMPARE(rows(db(), "SELECT EYESIGHT_LEFT, EYESIGHT_RIGHT FROM HE010MS"), QStringList{stored + "|" + stored});
    // Shows that the value compares as a number in SQL. Only the row sending ".5" falls between
    // 0.45 and 0.55, so it counts 1 and the others 0; a NULL matches neither bound. A range is
    // used so that the result does not hang on an exact match of a fraction.
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HE010MS WHERE EYESIGHT_LEFT > 0.45 AND EYESIGHT_LEFT < 0.55"),
             QString(stored == "0.5" ? "1" : "0"));
}

// "1" rewrites every column under the number (the insert audit kept); "3"
// deletes the master row only: attendance and penalties stay.
void TestProcsHdi010::changedAndDeleted()
{
    call(db(), kProc, caddy("2", ""));
    // A second caddie, 10002, who must come through the change and the deletion of 10001
    // untouched.
    call(db(), kProc, caddy("2", "", {{"ACADY_NAME", "이서윤"}}));
    // The clock moves on before the change, so the two audit times can be told apart: I_DATE must
    // stay at 20250304153000 while U_DATE becomes 20250305090000.
    proctest::setClock(db(), "20250305090000");
    call(db(), kProc,
         caddy("1", "10001", {{"ACADY_NAME", "김하린2"}, {"AJAEJIK_GUBUN", "H"}, {"ATOISA_DATE", "20250305"},
                              {"AHEIGHT", ""}, {"ATEUKGI", ""}, {"AU_EMP_NO", "G1001"}}));
    QCOMPARE(rows(db(), "SELECT CADY_NO, CADY_NAME, JAEJIK_GUBUN, TOISA_DATE, HEIGHT, TEUKGI, I_DATE, U_EMP_NO, U_DATE"
                        " FROM HE010MS ORDER BY CADY_NO"),
             (QStringList{"10001|김하린2|H|20250305|-|-|20250304153000|G1001|20250305090000",
                          "10002|이서윤|C|-|165|수영|20250304153000|G1002|20250304153000"}));

    // One attendance row and one penalty row for 10001, written directly, so the deletion has
    // something it must leave behind.
    exec(db(), "INSERT INTO HE020MS (WORK_DATE, CADY_NO, WORK_GUBUN) VALUES ('20250304', '10001', '01')");
    exec(db(), "INSERT INTO HE030MS (CADY_NO, SEQ_NO, WORK_DATE, PENALTY_GUBUN) VALUES ('10001', 1, '20250304', '01')");
    call(db(), kProc, caddy("3", "10001"));
    QCOMPARE(rows(db(), "SELECT CADY_NO FROM HE010MS"), QStringList{"10002"});
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HE020MS WHERE CADY_NO = '10001'"), QString("1"));
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HE030MS WHERE CADY_NO = '10001'"), QString("1"));
    // deleting it again finds nothing and refuses nothing
    QCOMPARE(refusalOf(db(), kProc, caddy("3", "10001")), QString());
}

void TestProcsHdi010::refusalsWriteNothing_data()
{
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("refusal");
    const QString noName = QStringLiteral("캐디명을(를) 먼저 입력하십시오.");
    const QString notFound = QStringLiteral("저장된 캐디 정보가 없습니다. 다시 조회하십시오.");
    QTest::newRow("new without a name") << caddy("2", "", {{"ACADY_NAME", ""}}) << noName;
    QTest::newRow("new with a blank name") << caddy("2", "", {{"ACADY_NAME", "  "}}) << noName;
    // The rows that change 00001 rely on refusalsWriteNothing() adding that caddie first;
    // otherwise the missing caddie could be what is refused.
    QTest::newRow("change emptying the name") << caddy("1", "00001", {{"ACADY_NAME", ""}}) << noName;
    QTest::newRow("change of a missing caddy") << caddy("1", "00009") << notFound;
    // The next number is given only to a new caddie. A change with an empty number counts as one
    // that was not found and adds nothing.
    QTest::newRow("change without a number") << caddy("1", "") << notFound;
    QTest::newRow("eyesight with two decimals") << caddy("2", "", {{"AEYESIGHT_LEFT", "1.25"}})
                                                << "시력(좌)을(를) 정확히 입력하십시오.";
    // Three digits before the point are too many, whereas 12.5 is accepted in
    // eyesightWithOneDecimal_data().
    QTest::newRow("eyesight past the column") << caddy("1", "00001", {{"AEYESIGHT_RIGHT", "100"}})
                                              << "시력(우)을(를) 정확히 입력하십시오.";
    QTest::newRow("eyesight not a number") << caddy("2", "", {{"AEYESIGHT_RIGHT", "1,2"}})
                                           << "시력(우)을(를) 정확히 입력하십시오.";
    // The last character is the letter O, not a zero. This refusal names the parameter itself,
    // where the eyesight ones use the label of the field.
    QTest::newRow("height not a number") << caddy("2", "", {{"AHEIGHT", "16O"}})
                                         << "금액(숫자)이 올바르지 않습니다: AHEIGHT";
    QTest::newRow("status 0") << caddy("0", "") << "처리구분이 올바르지 않습니다: 0";
}

void TestProcsHdi010::refusalsWriteNothing()
{
    QFETCH(Params, params);
    QFETCH(QString, refusal);
    // The stored name differs from the one caddy() sends by default, so a change that was refused
    // only after writing would show up in the comparison of the table.
    call(db(), kProc, caddy("2", "00001", {{"ACADY_NAME", "기존"}}));
    const QStringList before = wholeTable(db());
    QCOMPARE(refusalOf(db(), kProc, params), refusal);
    QCOMPARE(wholeTable(db()), before);
}

// Two desks add a caddie at the same moment: the second desk's insert waits
// for the first desk's commit and then takes the next number.
void TestProcsHdi010::twoDesksAddingAtOnceGetTwoNumbers()
{
    // The rest depends on PostgreSQL: a second session on the same database, and its view of which
    // sessions wait for a lock.
    if (!TestDb::isPg())
        QSKIP("SQLite serialises the desks' save transactions before they read a number");
    seed(db(), "00022");
    const QString database = one(db(), "SELECT current_database()");
    // The transaction is opened here and stays open after the call, so the first desk's 00023 is
    // inserted but not yet committed while the second desk starts.
    execPlain(db(), "BEGIN");
    call(db(), kProc, caddy("2", ""));

    // Success is an empty refusal, so this starting text makes the last checks fail if the thread
    // never gets as far as setting it. The thread writes it by reference; it is read only after
    // wait() has returned.
    QString otherDesk = QStringLiteral("not run");
    QThread* desk = QThread::create([&] {
        {
            // A Qt database connection may be used only in the thread that made it, so the second
            // desk opens its own here. The inner braces end the life of b before removeDatabase(),
            // which expects no connection object of that name to be in use.
            QSqlDatabase b = QSqlDatabase::addDatabase("QPSQL", "he_second_desk");
            b.setDatabaseName(database);
            if (!b.open()) {
                otherDesk = b.lastError().text();
            } else {
                otherDesk = refusalOf(b, kProc, caddy("2", "", {{"ACADY_NAME", "두번째"}}));
                b.close();
            }
        }
        QSqlDatabase::removeDatabase("he_second_desk");
    });
    desk->start();
    QDeadlineTimer deadline(10000);
    // Inside a transaction PostgreSQL keeps the activity it read first, and this session has one
    // open. Without clearing that snapshot every poll would repeat the first answer. True once
    // exactly one session of this database waits for a lock.
    auto waiting = [this] {
        execPlain(db(), "SELECT pg_stat_clear_snapshot()");
        return one(db(), "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()"
                         " AND wait_event_type = 'Lock'")
               == QLatin1String("1");
    };
    while (!waiting() && !deadline.hasExpired())
        QThread::msleep(20);
    // Noted now but verified only after the commit and the join: a failing check returns at once,
    // which would leave the transaction open and the thread still waiting on it.
    const bool waited = !deadline.hasExpired();
    // Releases the second desk, whose insert can now see 00023 and go on to 00024.
    execPlain(db(), "COMMIT");
    QVERIFY(desk->wait(10000));
    delete desk;
    // Proves that the two desks really overlapped. Had the second simply run after the first, the
    // numbers would be right without any waiting having been tested.
    QVERIFY(waited);
    QCOMPARE(otherDesk, QString());
    QCOMPARE(rows(db(), "SELECT CADY_NO, CADY_NAME FROM HE010MS ORDER BY CADY_NO"),
             (QStringList{"00022|기존00022", "00023|김하린", "00024|두번째"}));
}

QTEST_MAIN(TestProcsHdi010)
#include "tst_procs_hdi010.moc"
