#include "TestDb.h"
#include "resort_db/Demo.h"
#include "resort_db/SqlUtil.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace resort_db;

namespace {

const QDate kToday(2026, 5, 6);
const QString kProtectKey = QStringLiteral("demo-test-key");

QStringList column(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
{
    QStringList values;
    QSqlQuery q = exec(db, sql, params);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// What the main window grants: level programs, plus 'Y' additions, minus 'N' removals.
QStringList rightsOf(QSqlDatabase& db, const QString& empNo)
{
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

QStringList programCodes()
{
    QStringList codes;
    for (const ProgramEntry& p : golfPrograms())
        codes << QString::fromLatin1(p.code);
    return codes;
}

}  // namespace

class TestDemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void programTable();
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

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestDb> m_t;
    QSqlDatabase& db() { return m_t->db(); }
};

void TestDemo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_t = std::make_unique<TestDb>(m_dir.filePath("demo.db"));
    QVERIFY(m_t->isOpen());
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    DemoOptions opt;
    opt.today = kToday;
    opt.protectKey = kProtectKey;
    QVERIFY2(buildDemo(db(), opt, &error), qPrintable(error));
}

void TestDemo::cleanupTestCase()
{
    m_t.reset();
}

void TestDemo::programTable()
{
    const QStringList codes = programCodes();
    QCOMPARE(codes.size(), 64);
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 64);
    QCOMPARE(codes.first(), QString("HAI010"));
    QCOMPARE(codes.last(), QString("HXS010"));
    QHash<QString, QString> names;
    for (const ProgramEntry& p : golfPrograms()) {
        QVERIFY2(QString::fromUtf8(p.name).size() > 0, p.code);
        names.insert(p.code, QString::fromUtf8(p.name));
    }
    QCOMPARE(names.value("HAS120"), QString("회원별 CHECK_IN_OUT현황"));
    QCOMPARE(names.value("HHS210"), QString("체육진흥기금 집계"));
    QCOMPARE(names.value("HID030"), QString("락카 팀원 수정"));
}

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
    QCOMPARE(rightsOf(db(), empNo).contains(program), granted);
}

void TestDemo::demoEmployeeGetsEveryProgram()
{
    QStringList rights = rightsOf(db(), demo::kEmpNo);
    QStringList codes = programCodes();
    rights.sort();
    codes.sort();
    QCOMPARE(rights, codes);
    QCOMPARE(column(db(), "SELECT EMP_NAME FROM ZA010MS WHERE EMP_NO = :E", {{"E", demo::kEmpNo}}),
             QStringList{demo::kEmpName});
    QCOMPARE(column(db(), "SELECT EMP_NAME FROM ZA010MS WHERE EMP_NO = :E", {{"E", demo::kEmpNo2}}),
             QStringList{demo::kEmpName2});
}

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
        QVERIFY2(at >= 0, qPrintable(id));
        QCOMPARE(q.value(1).toString(), QString::fromUtf8(golfPrograms().at(at).name));
        QVERIFY(q.value(2).toLongLong() > 0);
        QVERIFY(q.value(3).toLongLong() > 0);
        seen << id;
    }
    // one row per code, in table order, every one under a shown menu
    QCOMPARE(seen, codes);
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM ZA050MS"), QStringList{"64"});
}

void TestDemo::noEmptyTextIsStored()
{
    for (const QString& table : m_t->tables()) {
        for (const QString& col : m_t->columns(table, true)) {
            // names come from the catalogue; a count per column tells where an empty text slipped in
            QSqlQuery q(db());
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ''").arg(table, col)));
            QVERIFY(q.next());
            QVERIFY2(q.value(0).toInt() == 0, qPrintable(table + "." + col));
        }
    }
}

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
    QTest::newRow("walk-in live") << "C0103" << "WI" << "ITEM7" << "Y";
    QTest::newRow("open not live") << "C0103" << "OP" << "ITEM7" << "N";
    QTest::newRow("open shown") << "C0103" << "OP" << "ITEM4" << "Y";
    QTest::newRow("no-show hidden") << "C0103" << "NS" << "ITEM4" << "N";
    QTest::newRow("18 holes") << "H0002" << "A2" << "DETAIL_NAME" << "18홀";
    QTest::newRow("women") << "Z0008" << "2" << "DETAIL_NAME" << "여";
    QTest::newRow("men") << "Z0008" << "1" << "DETAIL_NAME" << "남";
    QTest::newRow("women used") << "Z0008" << "2" << "ITEM1" << "Y";
    QTest::newRow("deposit used") << "Z0016" << "440" << "DETAIL_NAME" << "예약금사용";
    QTest::newRow("business receipt") << "Z0017" << "N" << "DETAIL_NAME" << "사업자";
    QTest::newRow("menu kind rental") << "J0001" << "23" << "DETAIL_NAME" << "대여료";
    QTest::newRow("caddie in service") << "H0009" << "C" << "DETAIL_NAME" << "재직";
    QTest::newRow("easy check length") << "Z0023" << "0010" << "ITEM4" << "6";
}

void TestDemo::requiredCodeRows()
{
    QFETCH(QString, head);
    QFETCH(QString, detail);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QSqlQuery q = exec(db(), "SELECT * FROM ZX010MS WHERE HEAD = :H AND DETAIL = :D", {{"H", head}, {"D", detail}});
    QVERIFY2(q.next(), qPrintable(head + "/" + detail));
    QCOMPARE(q.value(q.record().indexOf(field)).toString(), value);
}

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

void TestDemo::orderedHeads_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QStringList>("first");
    QTest::newRow("pay unit") << "H0004" << QStringList{"A", "B", "C"};
    QTest::newRow("cash receipt") << "Z0017" << QStringList{"N", "Y"};
    QTest::newRow("score method") << "H0006" << QStringList{"P1"};
    QTest::newRow("attendance default") << "H0013" << QStringList{"01"};
}

void TestDemo::orderedHeads()
{
    QFETCH(QString, head);
    QFETCH(QStringList, first);
    const QStringList rows = column(db(), "SELECT DETAIL FROM ZX010MS WHERE HEAD = :H ORDER BY SORT_SEQ, DETAIL",
                                    {{"H", head}});
    QCOMPARE(rows.mid(0, first.size()), first);
}

void TestDemo::calendarCoversThreeYears()
{
    QCOMPARE(column(db(), "SELECT MIN(CALN_DATE) FROM ZX020MS").value(0),
             QString("20250101"));
    QCOMPARE(column(db(), "SELECT MAX(CALN_DATE) FROM ZX020MS"), QStringList{"20271231"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM ZX020MS"), QStringList{"1095"});
    QCOMPARE(column(db(), "SELECT HOLIDAY_YN || HOLIDAY_NAME FROM ZX020MS WHERE CALN_DATE = :D",
                    {{"D", "20260815"}}),
             QStringList{"Y광복절"});
    QCOMPARE(column(db(), "SELECT HOLIDAY_YN || HOLIDAY_NAME FROM ZX020MS WHERE CALN_DATE = :D",
                    {{"D", "20270101"}}),
             QStringList{"Y신정"});
    QCOMPARE(column(db(), "SELECT HOLIDAY_YN FROM ZX020MS WHERE CALN_DATE = :D", {{"D", "20260507"}}),
             QStringList{"N"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM ZX020MS WHERE HOLIDAY_YN = 'Y' AND HOLIDAY_NAME IS NULL"),
             QStringList{"0"});
}

void TestDemo::settings()
{
    const auto setting = [&](const char* key) {
        return column(db(), "SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = :K", {{"K", key}});
    };
    QCOMPARE(setting("PROTECT_KEY"), QStringList{kProtectKey});
    QCOMPARE(setting("CART_FEE"), QStringList{"100000"});
    QCOMPARE(setting("DEFAULT_CHARGE_GUBUN"), QStringList{"10"});
    QCOMPARE(setting("DEFAULT_RATE_GUBUN"), QStringList{"00"});
    QCOMPARE(setting("DEFAULT_ROUND_GUBUN"), QStringList{"A2"});
    QCOMPARE(setting("TODAY"), QStringList{});
    QCOMPARE(setting("NOW"), QStringList{});
    // the key on the database side reads what the protect routine wrote
    QCOMPARE(column(db(), "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", protectText("010-1111-2222", kProtectKey)}}),
             QStringList{"010-1111-2222"});
}

void TestDemo::passwordsUseTheDemoKey()
{
    const QString sql = "SELECT FN_ZA010MS_02(PASSWORD_CODE, :K) FROM ZA010MS WHERE EMP_NO = :E";
    QCOMPARE(column(db(), sql, {{"K", "GOLF"}, {"E", demo::kEmpNo}}), QStringList{demo::kEmpPassword});
    QCOMPARE(column(db(), sql, {{"K", "GOLF"}, {"E", demo::kEmpNo2}}), QStringList{demo::kEmpPassword});
    QCOMPARE(column(db(), sql, {{"K", "XXXX"}, {"E", demo::kEmpNo}}), QStringList{""});
}

void TestDemo::outletsAndTerminal()
{
    QCOMPARE(column(db(), "SELECT CARD_TID FROM JA010DT WHERE UPJANG_CODE = '2001' AND POS_NO = '01'"),
             QStringList{demo::kCardTid});
    QVERIFY(!column(db(), "SELECT RECEIPT_REMARK1 FROM JA010DT WHERE UPJANG_CODE = '2001' AND POS_NO = '01'")
                 .value(0)
                 .isEmpty());
    for (const char* outlet : {"2001", "2002", "2003", "2004", "2005", "2006", "1901", "7901", "3016"})
        QCOMPARE(column(db(), "SELECT COUNT(*) FROM JA010MS WHERE UPJANG_CODE = :U", {{"U", outlet}}),
                 QStringList{"1"});
    QCOMPARE(column(db(), "SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = '1901'"),
             QStringList{"하늬호텔(골프)"});
    // hotel outlets named by the room buildings
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM DZ021MS D LEFT JOIN JA010MS J ON J.UPJANG_CODE = D.UPJANG_CODE "
                          "WHERE J.UPJANG_CODE IS NULL"),
             QStringList{"0"});
    QVERIFY(column(db(), "SELECT COUNT(*) FROM JA020MS WHERE MULTI_UPJANG_CODE <> UPJANG_CODE "
                         "OR MULTI_POS_NO <> POS_NO")
                .value(0)
                .toInt() >= 1);

    const QString menu = "SELECT MENU_GUBUN || '/' || UNIT_AMT FROM JB010MS WHERE UPJANG_CODE = '2001' AND MENU_CODE = :M";
    QCOMPARE(column(db(), menu, {{"M", "2001210100"}}).value(0).section('/', 0, 0), QString("21"));
    QCOMPARE(column(db(), menu, {{"M", "2001220100"}}).value(0).section('/', 0, 0), QString("22"));
    QCOMPARE(column(db(), menu, {{"M", "2001210001"}}), QStringList{"21/-8000"});
    const QStringList rentals =
        column(db(), "SELECT MENU_CODE FROM JB010MS WHERE UPJANG_CODE = '2001' AND MENU_GUBUN = '23' "
                     "AND UNIT_AMT > 0 ORDER BY MENU_CODE");
    QVERIFY(rentals.size() >= 3);
    for (const QString& code : rentals)
        QVERIFY2(code.startsWith("200123") && code.size() == 10, qPrintable(code));
}

void TestDemo::freshProtectKeyPerBuild()
{
    QStringList keys;
    for (int i = 0; i < 2; ++i) {
        TestDb t;
        QVERIFY(t.withSchema());
        QString error;
        QVERIFY2(buildDemo(t.db(), DemoOptions{}, &error), qPrintable(error));
        keys << column(t.db(), "SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY'").value(0);
        // no date given: the calendar is built around the host's today
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(column(t.db(), "SELECT COUNT(*) FROM ZX020MS WHERE CALN_DATE = :D", {{"D", year + "0101"}}),
                 QStringList{"1"});
    }
    QVERIFY(keys.at(0).size() >= 16);
    QVERIFY(keys.at(0) != keys.at(1));
}

void TestDemo::refusesWithoutSchemaOrTwice()
{
    TestDb bare;
    QString error;
    QVERIFY(!buildDemo(bare.db(), DemoOptions{}, &error));
    QVERIFY2(error.contains(TestDb::isPg() ? "does not exist" : "no such table"), qPrintable(error));

    TestDb twice;
    QVERIFY(twice.withSchema());
    QVERIFY(buildDemo(twice.db(), DemoOptions{}, &error));
    QVERIFY(!buildDemo(twice.db(), DemoOptions{}, &error));
    QVERIFY2(error.contains("이미 존재합니다"), qPrintable(error));
    // the failed second build left the first one as it was
    QCOMPARE(column(twice.db(), "SELECT COUNT(*) FROM ZA050MS"), QStringList{"64"});
}

QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
