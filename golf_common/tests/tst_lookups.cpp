/*
 * Checks the look-up functions for codes, members, employees, week days and card terminals against
 * a small test database. Data flows one way: a test builds a TestDb, inserts rows through the
 * helpers below, calls a look-up and compares what comes back. The look-ups take no connection
 * argument; they work through the data module that db.dm() exposes, whose shared qryQuery several
 * tests inspect afterwards. The password tests also need a TestRuntime, because the decode key is
 * read from an ini file in its folder. The last three tests cover a closed connection, a failing
 * reconnect and a failing query.
 */
#include "GolfLookups.h"

#include "Errors.h"
#include "IniFile.h"
#include "PasswordScramble.h"
#include "ResortDb.h"
#include "rg/ColumnSpec.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

// Stored as the TODAY setting, so that rows ending on 20260505, 20260506 and 20260507 keep their
// meaning on whatever day the tests run.
const QString kToday = QStringLiteral("20260506");   // a Wednesday

// Only ITEM1 and ITEM3 can be given, which is enough to show that a filter's position picks its
// column. Left out, they are passed on as null strings.
void addCode(TestDb& db, const QString& head, const QString& detail, const QString& name, const QString& sortSeq,
             const QString& item1 = QString(), const QString& item3 = QString())
{
    db.insert("ZX010MS", {{"HEAD", head},
                          {"DETAIL", detail},
                          {"DETAIL_NAME", name},
                          {"SORT_SEQ", sortSeq},
                          {"ITEM1", item1},
                          {"ITEM3", item3}});
}

// One head whose database order differs from both insertion and code order.
void addChargeKinds(TestDb& db)
{
    // Sorted by SORT_SEQ and then DETAIL, the rows come out as 00 (1), 01 (2), 02 (2), 10 (3) and
    // 99 (none). The expected lists in the tests below rely on this, so a row added here changes
    // several of them.
    addCode(db, "B0003", "10", "비회원", "3");
    addCode(db, "B0003", "00", "정회원", "1", "Y", "A");
    addCode(db, "B0003", "02", "준회원", "2", "Y", "B");
    addCode(db, "B0003", "01", "부회원", "2", "N", "B");   // same SORT_SEQ: DETAIL decides
    addCode(db, "B0003", "99", "정렬없음", "");           // no SORT_SEQ: last
    // With SORT_SEQ 0 this row would come first in the list, so a look-up that kept it would shift
    // the expected results.
    addCode(db, "B0003", "   ", "공백코드", "0");          // a blank code is no code
    // Uses code 00 again under a second head, so a look-up that ignored the head would return rows
    // of both groups.
    addCode(db, "B0021", "00", "해당없음", "1");
}

// An empty useDateTo stands for a member without an end date. A null cancelDate means not
// cancelled.
void addMember(TestDb& db, const QString& no, const QString& name, const QString& useDateTo,
               const QString& cancelDate = QString(), const QString& mainNo = QString())
{
    db.insert("BB010MS", {{"MEMBER_NO", no},
                          {"MEMBER_NAME", name},
                          {"MAIN_MEMBER_NO", mainNo},
                          {"USE_DATE_TO", useDateTo},
                          {"CANCEL_DATE", cancelDate}});
}

// Sets just the field and the title; the pick list stays empty until a look-up fills it.
ColumnSpec column(const QString& field, const QString& title)
{
    ColumnSpec c;
    c.field = field;
    c.title = title;
    return c;
}

// The key goes into the ini file encoded with kDefaultPassKey, not as clear text. A failing
// QVERIFY returns from this helper only: the calling test is marked failed but runs on.
void writeDecodeKey(TestRuntime& rt, const QString& key)
{
    IniFile ini(rt.folder() + "GTUpdate.ini");
    QVERIFY(ini.writeString("PROGRAM", "EMP_PASS_KEY", EncodeText(key, kDefaultPassKey)));
}

}  // namespace

// Slots ending in _data supply the rows for the slot of the same name, which Qt Test runs once per
// row. Each database test creates its own TestDb as a local, so no test depends on the rows or the
// order of another.
class TestLookups : public QObject {
    Q_OBJECT

private slots:
    void isValidDate8_data();
    void isValidDate8();
    void weekdayName_data();
    void weekdayName();

    void comboInDatabaseOrderWithTrailingBlank();
    void comboAppendsAndKeepsIndex();
    void emptyCodeGroupLeavesComboAlone();
    void codeFilters_data();
    void codeFilters();
    void moreThanFifteenFiltersIsRefused();
    void gridPickList();
    void codeName_data();
    void codeName();

    void activeMembers_data();
    void activeMembers();
    void memberName_data();
    void memberName();

    void empName();
    void empPassword_data();
    void empPassword();
    void passwordLeavesNothingInTheQuery();

    void dbDayName_data();
    void dbDayName();
    void cardTerminal_data();
    void cardTerminal();

    void reconnectsWhenClosed();
    void failedReconnectIsReportedAndThrows();
    void openFailurePassesOnWithQueryClosed();
};

// The leap rows cover the whole Gregorian rule: 2024 divides by 4, 1900 divides by 100 but not by
// 400, and 2000 divides by 400. Blanks must not count towards the length: "2026 05 06" has ten
// characters and passes, while "202605" with two blanks has eight and fails.
void TestLookups::isValidDate8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "20260506" << true;
    QTest::newRow("leap day 2024") << "20240229" << true;
    QTest::newRow("leap day 2000") << "20000229" << true;
    QTest::newRow("no leap day 2023") << "20230229" << false;
    QTest::newRow("no leap day 1900") << "19000229" << false;
    QTest::newRow("31 April") << "20260431" << false;
    QTest::newRow("month 13") << "20261301" << false;
    QTest::newRow("month 0") << "20260001" << false;
    QTest::newRow("day 0") << "20260500" << false;
    QTest::newRow("year 0") << "00000101" << false;
    QTest::newRow("year 9999") << "99991231" << true;
    QTest::newRow("blanks between parts") << "2026 05 06" << true;
    QTest::newRow("blanks around") << " 20260506 " << true;
    QTest::newRow("incomplete masked date") << "202605  " << false;
    QTest::newRow("seven characters") << "2026056" << false;
    QTest::newRow("nine characters") << "202605061" << false;
    QTest::newRow("letters in the year") << "2o260506" << false;
    QTest::newRow("dashed") << "2026-05-06" << false;
    QTest::newRow("empty") << "" << false;
}

void TestLookups::isValidDate8()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidDate8(text), valid);
}

// The days lie around one week: 20260503 is the Sunday three days before kToday and 20260509 the
// Saturday three days after. Text that is no valid eight-digit date gives an empty name, not an
// error.
void TestLookups::weekdayName_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("Sunday") << "20260503" << "일요일";
    QTest::newRow("Wednesday") << "20260506" << "수요일";
    QTest::newRow("Saturday") << "20260509" << "토요일";
    QTest::newRow("leap day") << "20240229" << "목요일";
    QTest::newRow("seven characters") << "2026050" << "";
    QTest::newRow("month 13") << "20261301" << "";
    QTest::newRow("dashed") << "2026-05-06" << "";
    QTest::newRow("empty") << "" << "";
}

void TestLookups::weekdayName()
{
    QFETCH(QString, date);
    QFETCH(QString, name);
    // QString compares null and empty as equal, so the invalid rows accept either.
    QCOMPARE(GetWeekdayName(date), name);
}

void TestLookups::comboInDatabaseOrderWithTrailingBlank()
{
    TestDb db;
    addChargeKinds(db);
    RgCodeCombo combo;
    QVERIFY(FillComboFromCode(combo, "B0003"));
    // The combo shows each name with one blank added at the end, whereas GetCodeName returns the
    // bare name. Items and values run in parallel: the code of item n is value n.
    QCOMPARE(combo.items(), (QStringList{"정회원 ", "부회원 ", "준회원 ", "비회원 ", "정렬없음 "}));
    QCOMPARE(combo.values(), (QStringList{"00", "01", "02", "10", "99"}));
    QCOMPARE(combo.itemIndex(), -1);   // callers pick an item themselves
}

void TestLookups::comboAppendsAndKeepsIndex()
{
    TestDb db;
    addCode(db, "B0021", "00", "해당없음", "1");
    addCode(db, "B0021", "01", "경로할인", "2");
    RgCodeCombo combo;
    // An entry that is there before the fill, with an empty code, stands for the "all" choice that
    // must keep its place at the top.
    combo.addItem("전체", "");
    combo.setItemIndex(0);
    QVERIFY(FillComboFromCode(combo, "B0021"));
    // The second fill repeats the first on purpose. Filling never clears, so the combo ends with 1
    // + 2 + 2 = 5 entries, and a caller that wants a fresh list has to empty the combo first.
    QVERIFY(FillComboFromCode(combo, "B0021"));
    QCOMPARE(combo.items(), (QStringList{"전체", "해당없음 ", "경로할인 ", "해당없음 ", "경로할인 "}));
    QCOMPARE(combo.values(), (QStringList{"", "00", "01", "00", "01"}));
    QCOMPARE(combo.itemIndex(), 0);
}

void TestLookups::emptyCodeGroupLeavesComboAlone()
{
    TestDb db;
    addChargeKinds(db);
    RgCodeCombo combo;
    combo.addItem("전체", "");
    // A head without rows still returns true: an empty group is a valid answer, and the combo
    // keeps what it had.
    QVERIFY(FillComboFromCode(combo, "Z9998"));
    QVERIFY(FillComboFromCode(combo, ""));   // no group matches nothing, not everything
    QCOMPARE(combo.items(), QStringList{"전체"});
}

// A filter is matched by position: the first entry is compared with ITEM1, the third with ITEM3,
// and an empty entry restricts nothing. With {"Y"}, code 01 drops out because its ITEM1 is N, and
// 10 and 99 because they have none, which leaves 00 and 02. Several entries must all hold: adding
// "B" for ITEM3 leaves 02 alone.
void TestLookups::codeFilters_data()
{
    QTest::addColumn<QStringList>("filter");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("none") << QStringList{} << QStringList{"00", "01", "02", "10", "99"};
    QTest::newRow("all empty") << QStringList{"", "", ""} << QStringList{"00", "01", "02", "10", "99"};
    QTest::newRow("ITEM1") << QStringList{"Y"} << QStringList{"00", "02"};
    QTest::newRow("ITEM3 only") << QStringList{"", "", "B"} << QStringList{"01", "02"};
    QTest::newRow("ITEM1 and ITEM3") << QStringList{"Y", "", "B"} << QStringList{"02"};
    QTest::newRow("no match") << QStringList{"X"} << QStringList{};
    // Fourteen empty entries put "Z" in the last accepted position. No row has such a value, so an
    // empty result shows that the fifteenth entry is applied and not dropped.
    QTest::newRow("fifteenth") << QStringList{"", "", "", "", "", "", "", "", "", "", "", "", "", "", "Z"}
                               << QStringList{};
}

void TestLookups::codeFilters()
{
    QFETCH(QStringList, filter);
    QFETCH(QStringList, values);
    TestDb db;
    addChargeKinds(db);
    QStringList items, got;
    // Returns true even when the filter leaves nothing. The names and codes come back in two lists
    // that must have the same length, since callers pair them by index.
    QVERIFY(ReadCodeList("B0003", items, got, filter));
    QCOMPARE(got, values);
    QCOMPARE(items.size(), got.size());
}

void TestLookups::moreThanFifteenFiltersIsRefused()
{
    TestDb db;
    RgCodeCombo combo;
    QStringList sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen << "Y";
    // Sixteen is one more than the longest list codeFilters passes. The call must throw and not
    // ignore the surplus entry, which would quietly return too many codes, and it must leave the
    // combo untouched.
    QVERIFY_THROWS_EXCEPTION(DbError, FillComboFromCode(combo, "B0003", sixteen));
    QCOMPARE(combo.count(), 0);
}

void TestLookups::gridPickList()
{
    TestDb db;
    addChargeKinds(db);

    ColumnSpec colSpec = column("CHARGE_GUBUN", "요금구분");
    // This overload fills a column description that belongs to no grid yet. The filter "Y" on
    // ITEM1 keeps 00 and 02, in database order.
    QVERIFY(FillGridComboFromCode(colSpec, "B0003", {"Y"}));
    QCOMPARE(colSpec.items, (QStringList{"정회원 ", "준회원 "}));
    QCOMPARE(colSpec.values, (QStringList{"00", "02"}));
    // pickName goes from the stored code to the shown text, so the added blank is part of the
    // result.
    QCOMPARE(colSpec.pickName("02"), QString("준회원 "));

    // The second overload works on a grid that already holds data and takes the index of the
    // column to fill. The cell keeps the code "00"; only the column's pick list changes.
    MemGridModel grid({column("MEMBER_NO", "회원번호"), column("RATE_GUBUN", "할인구분")});
    grid.appendRow(QStringList{"0010010001", "00"}, MemGridModel::RowLoaded);
    QVERIFY(FillGridComboFromCode(grid, 1, "B0021"));
    QCOMPARE(grid.column(1).values, QStringList{"00"});
    QCOMPARE(grid.column(1).items, QStringList{"해당없음 "});
    QCOMPARE(grid.rowCount(), 1);   // rows survive the new column list
    QCOMPARE(grid.cell(0, 1), QString("00"));
    // The grid has columns 0 and 1, so index 2 is out of range. That is answered with false, not
    // with an exception.
    QVERIFY(!FillGridComboFromCode(grid, 2, "B0021"));
}

void TestLookups::codeName_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("filter");
    QTest::addColumn<QString>("name");
    QTest::newRow("found") << "B0003" << "02" << QStringList{} << "준회원";
    QTest::newRow("filter holds") << "B0003" << "02" << QStringList{"Y", "", "B"} << "준회원";
    // Code 01 exists, but its ITEM1 is N. A code that the filter excludes gives the same empty
    // name as an unknown one.
    QTest::newRow("filter fails") << "B0003" << "01" << QStringList{"Y"} << "";
    // Code 02 belongs to B0003 only, so asking for it under B0021 must find nothing.
    QTest::newRow("other head") << "B0021" << "02" << QStringList{} << "";
    QTest::newRow("unknown code") << "B0003" << "77" << QStringList{} << "";
    QTest::newRow("empty code") << "B0003" << "" << QStringList{} << "";
    // The table holds "IC" with two blanks behind it. The caller passes the bare code, and the
    // padding must not prevent the match.
    QTest::newRow("padded in the table") << "C0101" << "IC" << QStringList{} << "IN";
}

void TestLookups::codeName()
{
    QFETCH(QString, head);
    QFETCH(QString, code);
    QFETCH(QStringList, filter);
    QFETCH(QString, name);
    TestDb db;
    addChargeKinds(db);
    addCode(db, "C0101", "IC  ", "IN", "1");
    QCOMPARE(GetCodeName(head, code, filter), name);
}

// The "?" stands for either of two numbers, because the result for a name held by two active
// members is not tied to one of them. The other rows expect one exact number, or an empty one
// together with a count of 0.
void TestLookups::activeMembers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("memberNo");
    QTest::newRow("two of one name") << "김민준" << 2 << "?";
    QTest::newRow("one of many rows") << "이도윤" << 1 << "1020040001";
    QTest::newRow("use ends today") << "정하은" << 0 << "";
    QTest::newRow("expired") << "박지호" << 0 << "";
    QTest::newRow("cancelled") << "최예린" << 0 << "";
    QTest::newRow("not an active kind") << "한지민" << 0 << "";
    QTest::newRow("no end date") << "오민서" << 0 << "";
    QTest::newRow("unknown") << "없는사람" << 0 << "";
    QTest::newRow("empty name") << "" << 0 << "";
}

void TestLookups::activeMembers()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QString, memberNo);
    TestDb db;
    db.setSetting("TODAY", kToday);
    addMember(db, "0010010001", "김민준", "20301231");
    // This row ends one day after TODAY and still counts. Together with the row that ends on
    // kToday and does not, it sets the limit: the end date must be later than today.
    addMember(db, "1020030001", "김민준", "20260507");
    // The end date is open and nothing is cancelled, yet the row must not count, so 김민준 gives 2
    // and not 3. What sets it apart from the two counted rows is its member number.
    addMember(db, "2030010001", "김민준", "20301231");   // counted with neither
    addMember(db, "1020040001", "이도윤", "20301231");
    // Same name as the row above but cancelled, although its end date is far off. 이도윤 therefore
    // gives 1, and the number must come from the other row.
    addMember(db, "0010040009", "이도윤", "20301231", "20260101");
    addMember(db, "0010070001", "정하은", kToday);
    addMember(db, "0010050001", "박지호", "20260505");
    addMember(db, "0010060001", "최예린", "20301231", "20260301");
    addMember(db, "2030010002", "한지민", "20301231");
    addMember(db, "4100000001", "한지민", "20301231");
    // An empty end date counts as not active; it does not mean unlimited.
    addMember(db, "0010090001", "오민서", "");

    QCOMPARE(GetActiveMemberCount(name), count);
    const QString no = GetActiveMemberNo(name);
    if (memberNo == "?")
        QVERIFY2(no == "0010010001" || no == "1020030001", qPrintable(no));
    else
        QCOMPARE(no, memberNo);
}

// Unlike the active-member look-ups, this one ignores the end date and the kind of number: the
// expired 0010050001 and the group 4100000001 both have a name. Only a cancelled, unknown or empty
// number gives an empty text.
void TestLookups::memberName_data()
{
    QTest::addColumn<QString>("memberNo");
    QTest::addColumn<QString>("name");
    QTest::newRow("active") << "0010010001" << "김민준";
    QTest::newRow("expired but not cancelled") << "0010050001" << "박지호";
    QTest::newRow("group account") << "4100000001" << "하늬산악회";
    QTest::newRow("cancelled") << "0010060001" << "";
    QTest::newRow("unknown") << "0099999999" << "";
    QTest::newRow("empty") << "" << "";
}

void TestLookups::memberName()
{
    QFETCH(QString, memberNo);
    QFETCH(QString, name);
    TestDb db;
    db.setSetting("TODAY", kToday);
    addMember(db, "0010010001", "김민준", "20301231");
    addMember(db, "0010050001", "박지호", "20260505");
    addMember(db, "0010060001", "최예린", "20301231", "20260301");
    addMember(db, "4100000001", "하늬산악회", "20301231");
    QCOMPARE(GetMemberName(memberNo), name);
}

void TestLookups::empName()
{
    TestDb db;
    db.insert("ZA010MS", {{"EMP_NO", "G1001"}, {"EMP_NAME", "김하늘"}});
    // This employee exists without a name. The caller gets the same empty text as for an unknown
    // number, so the result alone does not tell whether the employee exists.
    db.insert("ZA010MS", {{"EMP_NO", "G1002"}});
    QCOMPARE(GetEmpName("G1001"), QString("김하늘"));
    QCOMPARE(GetEmpName("G1002"), QString());
    QCOMPARE(GetEmpName("G9999"), QString());
    QCOMPARE(GetEmpName(""), QString());
}

// The stored codes are made with the key "GoLf", whatever key a row configures. A row therefore
// gets its password back only if the configured key matches exactly, case included; otherwise the
// result is empty, not garbled text.
void TestLookups::empPassword_data()
{
    QTest::addColumn<QString>("configuredKey");   // empty: not configured
    QTest::addColumn<QString>("empNo");
    QTest::addColumn<QString>("password");
    QTest::newRow("right key") << "GoLf" << "G1001" << "1234";
    QTest::newRow("Korean password") << "GoLf" << "G1003" << "하늘1234";
    QTest::newRow("key case matters") << "GOLF" << "G1001" << "";
    QTest::newRow("wrong key") << "GoLx" << "G1001" << "";
    QTest::newRow("no key configured") << "" << "G1001" << "";
    QTest::newRow("no password code") << "GoLf" << "G1002" << "";
    QTest::newRow("unknown employee") << "GoLf" << "G9999" << "";
}

void TestLookups::empPassword()
{
    QFETCH(QString, configuredKey);
    QFETCH(QString, empNo);
    QFETCH(QString, password);
    TestRuntime rt;
    TestDb db;
    db.insert("ZA010MS", {{"EMP_NO", "G1001"}, {"PASSWORD_CODE", resort_db::encodePassword("1234", "GoLf")}});
    db.insert("ZA010MS", {{"EMP_NO", "G1002"}});
    db.insert("ZA010MS", {{"EMP_NO", "G1003"}, {"PASSWORD_CODE", resort_db::encodePassword("하늘1234", "GoLf")}});
    // For the row without a key the ini entry is never written, so the look-up has to cope with
    // its absence.
    if (!configuredKey.isEmpty())
        writeDecodeKey(rt, configuredKey);

    QCOMPARE(GetEmpPassword(empNo), password);
    if (!password.isEmpty()) {
        QVERIFY(IsEmpPassword(empNo, password));
        // One extra character after the right password must fail, which shows that the whole text
        // is compared and not just its beginning.
        QVERIFY(!IsEmpPassword(empNo, password + "5"));
        QVERIFY(!IsEmpPassword(empNo, ""));
    } else {
        // an undecodable password matches nothing, the empty text included
        QVERIFY(!IsEmpPassword(empNo, ""));
        QVERIFY(!IsEmpPassword(empNo, "1234"));
    }
}

void TestLookups::passwordLeavesNothingInTheQuery()
{
    TestRuntime rt;
    TestDb db;
    db.insert("ZA010MS", {{"EMP_NO", "G1001"}, {"PASSWORD_CODE", resort_db::encodePassword("1234", "GoLf")}});
    writeDecodeKey(rt, "GoLf");
    // The read must succeed first. Had it found nothing, the checks below would pass without
    // proving that anything was cleared.
    QCOMPARE(GetEmpPassword("G1001"), QString("1234"));
    // qryQuery is shared by the whole data module. A row, statement or parameter left in it would
    // keep the decoded password or its key within reach of whatever code uses the query next.
    SqlQuery& q = db.dm().qryQuery;
    QVERIFY(!q.isOpen());
    QVERIFY(q.rows().isEmpty());
    QVERIFY(q.sql().isEmpty());
    QVERIFY(q.paramNames().isEmpty());
    QVERIFY(!q.isParamSet("PASS_KEY"));
}

// Expects the same names as GetWeekdayName for the same dates, and an empty text for a date that
// does not exist. No rows are inserted, so the answer does not depend on table contents.
void TestLookups::dbDayName_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("Wednesday") << kToday << "수요일";
    QTest::newRow("Sunday") << "20260503" << "일요일";
    QTest::newRow("invalid") << "20261301" << "";
    QTest::newRow("empty") << "" << "";
}

void TestLookups::dbDayName()
{
    QFETCH(QString, date);
    QFETCH(QString, name);
    TestDb db;
    QCOMPARE(GetDbDayName(date), name);
}

// GetCardTerminalInfo takes no outlet or point of sale. Only a row for outlet 2001 and point of
// sale 01 is expected to be found; the last two rows change one of these each and must give
// nothing.
void TestLookups::cardTerminal_data()
{
    QTest::addColumn<QString>("upjang");
    QTest::addColumn<QString>("pos");
    QTest::addColumn<QString>("tid");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("wantTid");
    QTest::addColumn<QString>("wantRemark");
    QTest::newRow("golf front") << "2001" << "01" << "DEMO0001" << "하늬리조트 대표 홍길동" << "DEMO0001"
                                << "하늬리조트 대표 홍길동";
    QTest::newRow("no remark") << "2001" << "01" << "DEMO0001" << "" << "DEMO0001" << "";
    // The two values are independent: an empty terminal id does not suppress the remark.
    QTest::newRow("no terminal id") << "2001" << "01" << "" << "하늬리조트" << "" << "하늬리조트";
    QTest::newRow("other point of sale") << "2001" << "02" << "DEMO0002" << "x" << "" << "";
    QTest::newRow("other outlet") << "2002" << "01" << "DEMO0003" << "x" << "" << "";
}

void TestLookups::cardTerminal()
{
    QFETCH(QString, upjang);
    QFETCH(QString, pos);
    QFETCH(QString, tid);
    QFETCH(QString, remark);
    QFETCH(QString, wantTid);
    QFETCH(QString, wantRemark);
    TestDb db;
    db.insert("JA010DT", {{"UPJANG_CODE", upjang}, {"POS_NO", pos}, {"CARD_TID", tid}, {"RECEIPT_REMARK1", remark}});
    // Starting from "stale" shows that both outputs are overwritten even when no row matches. The
    // remark comes first and the terminal id second; both are strings, so swapped arguments would
    // still compile.
    QString gotRemark = "stale", gotTid = "stale";
    GetCardTerminalInfo(gotRemark, gotTid);
    QCOMPARE(gotTid, wantTid);
    QCOMPARE(gotRemark, wantRemark);
}

void TestLookups::reconnectsWhenClosed()
{
    TestRuntime rt;
    TestDb db;
    db.setSetting("TODAY", kToday);
    addChargeKinds(db);
    addMember(db, "0010010001", "김민준", "20301231");
    db.insert("ZA010MS", {{"EMP_NO", "G1001"}, {"EMP_NAME", "김하늘"},
                          {"PASSWORD_CODE", resort_db::encodePassword("1234", "GoLf")}});
    db.insert("JA010DT", {{"UPJANG_CODE", "2001"}, {"POS_NO", "01"}, {"CARD_TID", "DEMO0001"}});
    writeDecodeKey(rt, "GoLf");

    // each look-up on a closed connection opens it again (the functions with it)
    const auto closed = [&] {
        // Has to be called again before every look-up, because the previous one leaves the
        // connection open. Without it the next call would prove nothing about reconnecting.
        db.dm().DisconnectDB();
        QVERIFY(!db.dm().isConnected());
    };
    closed();
    QCOMPARE(GetEmpName("G1001"), QString("김하늘"));
    // Only the first look-up is checked this way. For the later ones the correct result is the
    // proof, since it cannot be read over a closed connection.
    QVERIFY(db.dm().isConnected());
    closed();
    QCOMPARE(GetCodeName("B0003", "00"), QString("정회원"));
    closed();
    RgCodeCombo combo;
    QVERIFY(FillComboFromCode(combo, "B0003"));
    QCOMPARE(combo.count(), 5);
    closed();
    QCOMPARE(GetActiveMemberCount("김민준"), 1);
    closed();
    QCOMPARE(GetActiveMemberNo("김민준"), QString("0010010001"));
    closed();
    QCOMPARE(GetMemberName("0010010001"), QString("김민준"));
    closed();
    // Also needs the key written to the ini file above; a reconnect alone would not make the
    // password readable.
    QCOMPARE(GetEmpPassword("G1001"), QString("1234"));
    closed();
    QCOMPARE(GetDbDayName(kToday), QString("수요일"));
    closed();
    QString remark, tid;
    GetCardTerminalInfo(remark, tid);
    QCOMPARE(tid, QString("DEMO0001"));
}

void TestLookups::failedReconnectIsReportedAndThrows()
{
    ScriptScope script;
    // The failing connection raises an error message during the test, and the script has to expect
    // it.
    script->allow("error");
    TestDb db;
    // Disconnecting comes first so that the next look-up must connect, and does so with the
    // settings given below.
    db.dm().DisconnectDB();
    db.dm().setDatabase(db.folder() + "missing.db", "golf", "golf");
    QVERIFY_THROWS_EXCEPTION(DbError, GetEmpName("G1001"));
    // The user sees exactly one message and the caller still gets the exception, so code that
    // catches the DbError need not report it again.
    QCOMPARE(script->texts("error").size(), 1);
    // Only the beginning is compared, as more text may follow it.
    QVERIFY2(script->texts("error").constFirst().startsWith("데이터베이스와 연결할 수 없습니다."),
             qPrintable(script->texts("error").constFirst()));
    QVERIFY(!db.dm().qryQuery.isOpen());
}

void TestLookups::openFailurePassesOnWithQueryClosed()
{
    TestDb db;
    addMember(db, "0010010001", "김민준", "20301231");
    // A successful read first shows that the row and the view are in order, so the exception below
    // can only come from dropping the view.
    QCOMPARE(GetMemberName("0010010001"), QString("김민준"));
    QVERIFY(QSqlQuery(db.dm().connection()).exec("DROP VIEW BB010VE"));   // DDL: nothing to prepare
    QVERIFY_THROWS_EXCEPTION(DbError, GetMemberName("0010010001"));
    // The shared query must be closed after the failure too, or the next look-up would find it
    // still open.
    QVERIFY(!db.dm().qryQuery.isOpen());
    QVERIFY_THROWS_EXCEPTION(DbError, GetActiveMemberCount("김민준"));
}

// QTEST_MAIN creates an application object and runs the slots. The moc include below it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
