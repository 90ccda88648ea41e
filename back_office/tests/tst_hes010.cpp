// The member and group results: visits counted per business kind, the
// amounts of a visit summed before its outlet charges join (nothing
// doubled), void and golf-outlet charges left out, open date bounds, the
// refusal of a bound that is no day, the member search and the names of
// the typed numbers, and the prints of the grids' rows under the searched
// conditions.
#include "FormSupport.h"
#include "HEP010.h"
#include "HEP020.h"
#include "HEP030.h"
#include "HEP040.h"
#include "HES010.h"
#include "HES020.h"
#include "HES030.h"
#include "HES040.h"
#include "HZH010.h"
#include "Runtime.h"
#include "front_desk/tests/support/printed_rows.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Opens each of the four result screens on its own small database and compares what the grids,
// messages and print pages show with rows worked out by hand. The insert helpers write visits,
// sales lines and outlet charges, and fixture() combines them into the data the tests start from.
// Screen and openScreen() put a form on display, the test searches through its widgets, and
// gridRows() turns the grid into strings to compare. A ScriptScope has to stand before any step
// that raises a dialog, print or preview, because it answers and records them. Changing one
// fixture amount shifts expected rows in several tests.
const char kToday[] = "20250615";
// The numbers sort in the order 0001, 0002, 0003, 0004, and the member lists are expected in that
// order. A new member with a number in between moves the rows, including the one that
// sameKindLinesAndBillsNotDoubled() picks by index.
const char kMember[] = "0010010001";      // 김민준: a weekday and a weekend visit in June
const char kPartner[] = "0010010003";     // 박지훈: two green-fee lines, two outlet bills on one visit
const char kGuestRate[] = "0010010002";   // 이서연: only visits of charge kind "02"
const char kNoLines[] = "0010010004";     // 최유진: a visit without any sales line
const char kGroup[] = "4100000001";

// The group account goes through here too, so groups and members share this table and a group's
// name is found the same way. The end date lies well past the fixed test day.
void member(TestDb& db, const QString& no, const QString& name)
{
    db.insert("BB010MS", {{"MEMBER_NO", no}, {"MEMBER_NAME", name}, {"USE_DATE_TO", "20301231"}});
}

// Date, locker and sequence together tie a visit to its lines and outlet charges, so line() and
// outlet() must be given the same three values. The business kind decides which of the nine count
// columns the visit falls in: "01" to "03" give the first three and "11" and "12" the fourth and
// fifth. The charge kind decides whether the member list counts the visit at all.
void visit(TestDb& db, const QString& date, const QString& locker, int seq, const QString& memberNo,
           const QString& eventNo, const QString& charge, const QString& business)
{
    db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", QString::number(seq)},
                          {"COME_COURSE", "IC"}, {"COME_TIME", "0700"}, {"COME_NAME", "내장객"},
                          {"MEMBER_NO", memberNo}, {"EVENT_NO", eventNo}, {"CHARGE_GUBUN", charge},
                          {"BUSINESS_GUBUN", business}, {"PAY_YN", "Y"}});
}

// The menu kind picks the amount column: "21" green fee, "22" cart, "23" rental. With quantity 1,
// the unit, sale and net amounts are all equal, so the expected figures do not depend on which of
// them a query adds up. The account is who pays the line. For members it repeats the member
// number, while for a group the member number stays empty and the account carries the group.
void line(TestDb& db, const QString& date, const QString& locker, int seq, int lineSeq, const QString& menu,
          qint64 amount, const QString& memberNo, const QString& account)
{
    db.insert("HA020MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", QString::number(seq)},
                          {"LINE_SEQ", QString::number(lineSeq)}, {"MENU_GUBUN", menu},
                          {"MENU_CODE", QStringLiteral("2001%10100").arg(menu)}, {"MEMBER_NO", memberNo},
                          {"ACCEPT_MEMBER_NO", account}, {"UNIT_AMT", QString::number(amount)},
                          {"SALE_QTY", "1"}, {"SALE_AMT", QString::number(amount)},
                          {"NET_AMT", QString::number(amount)}});
}

// The charge is tied to the visit by the DECI_LOCKER columns and the sale date, not by a member
// number. The tests give each charge a bill number of its own, and passing "N" as the last
// argument makes it void.
void outlet(TestDb& db, const QString& date, const QString& upjang, const QString& bill, qint64 amount,
            const QString& locker, int seq, const QString& saleYn = QStringLiteral("Y"))
{
    db.insert("HA030MS", {{"SALE_DATE", date}, {"UPJANG_CODE", upjang}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"SEQ_NO", "0001"}, {"SALE_YN", saleYn}, {"SALE_AMT", QString::number(amount)},
                          {"DECI_LOCKER_NO", locker}, {"DECI_LOCKER_SEQ", QString::number(seq)}});
}

// June 2025 (the 15th a Sunday) and one visit a year before.
void fixture(TestDb& db)
{
    // Has to be the same day as the clock set in init(), and has to be stored before a screen is
    // created, since the screens open with this date in their fields.
    db.setSetting("TODAY", kToday);
    member(db, kMember, "김민준");
    member(db, kGuestRate, "이서연");
    member(db, kPartner, "박지훈");
    member(db, kNoLines, "최유진");
    member(db, kGroup, "한빛상사 골프회");

    // M: a weekday visit with all three fees and outlet charges of a shade
    // house, the golf outlet "1901" and a void line; a weekend one
    visit(db, "20250610", "101", 1, kMember, "", "00", "01");
    line(db, "20250610", "101", 1, 1, "21", 100000, kMember, kMember);
    line(db, "20250610", "101", 1, 2, "22", 20000, kMember, kMember);
    line(db, "20250610", "101", 1, 3, "23", 5000, kMember, kMember);
    // Of these 46,000 only the first 30,000 may appear in the outlet column: the 9,000 belong to
    // outlet "1901" and the 7,000 are void. The visit's total is then 100,000 + 20,000 + 5,000 +
    // 30,000 = 155,000.
    outlet(db, "20250610", "2002", "B001", 30000, "101", 1);
    outlet(db, "20250610", "1901", "B002", 9000, "101", 1);
    outlet(db, "20250610", "2003", "B003", 7000, "101", 1, "N");
    visit(db, "20250614", "102", 1, kMember, "", "00", "12");
    line(db, "20250614", "102", 1, 1, "21", 150000, kMember, kMember);
    // M a year before, on a weekend of day part 1, as a family member
    visit(db, "20240302", "101", 1, kMember, "", "01", "11");
    line(db, "20240302", "101", 1, 1, "21", 70000, kMember, kMember);

    // P: two green-fee lines and two outlet bills, "7901" besides
    visit(db, "20250610", "103", 1, kPartner, "", "01", "02");
    line(db, "20250610", "103", 1, 1, "21", 80000, kPartner, kPartner);
    line(db, "20250610", "103", 1, 2, "21", 20000, kPartner, kPartner);
    line(db, "20250610", "103", 1, 3, "22", 10000, kPartner, kPartner);
    outlet(db, "20250610", "2002", "B004", 15000, "103", 1);
    outlet(db, "20250610", "2005", "B005", 5000, "103", 1);
    outlet(db, "20250610", "7901", "B006", 3000, "103", 1);

    // a member charged as a guest: lines, but no visit that counts
    visit(db, "20250611", "104", 1, kGuestRate, "", "02", "01");
    line(db, "20250611", "104", 1, 1, "21", 90000, kGuestRate, kGuestRate);

    // a member's visit without lines
    visit(db, "20250612", "105", 1, kNoLines, "", "00", "03");

    // the group: two visitors on the 7th, one on the 8th, an outlet bill on
    // one of them and a "7901" charge
    visit(db, "20250607", "201", 1, "", kGroup, "10", "11");
    line(db, "20250607", "201", 1, 1, "21", 120000, "", kGroup);
    line(db, "20250607", "201", 1, 2, "22", 20000, "", kGroup);
    outlet(db, "20250607", "2002", "B007", 40000, "201", 1);
    outlet(db, "20250607", "7901", "B008", 5000, "201", 1);
    visit(db, "20250607", "202", 1, "", kGroup, "10", "11");
    line(db, "20250607", "202", 1, 1, "21", 120000, "", kGroup);
    line(db, "20250607", "202", 1, 2, "22", 20000, "", kGroup);
    // Same locker and sequence as on the 7th, so the date alone keeps the two visits apart. The
    // 40,000 outlet bill must stay with the 7th, and the 8th is expected with 0.
    visit(db, "20250608", "201", 1, "", kGroup, "10", "12");
    line(db, "20250608", "201", 1, 1, "21", 120000, "", kGroup);
}

// The grid's cells of every row, joined by "|".
QStringList gridRows(const TfrmHZS000& s)
{
    QStringList out;
    const QAbstractItemModel* m = s.rgrGrid->model();
    for (int r = 0; s.cdsQuery.isOpen() && m && r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

// The database field behind each column, in grid order. printsTheGrid() also uses these names to
// find the printed cells and headings, so the order here fixes the order of the joined row
// strings.
QStringList fieldsOf(const TfrmHZS000& s)
{
    QStringList fields;
    for (const ColumnSpec& c : s.rgrGrid->columns())
        fields << c.field;
    return fields;
}

// A column under a group heading becomes "group/title" and one without a group just its title, so
// a single list checks both heading levels.
QStringList titlesOf(const TfrmHZS000& s)
{
    QStringList titles;
    for (const ColumnSpec& c : s.rgrGrid->columns())
        titles << (c.group.isEmpty() ? c.title : c.group + QStringLiteral("/") + c.title);
    return titles;
}

// Owns one form and has it shown from construction to the end of the scope. Tests declare it after
// TestDb and TestRuntime, so it is destroyed before the two it works on. It keeps the concrete
// form type, which gives access to fields such as edtMemberNo. Where the screen is chosen at run
// time, openScreen() is used instead.
template <class Form>
struct Screen {
    std::unique_ptr<Form> form{createForm<Form>()};

    Screen() { showActive(form.get(), kScreenSize); }
    Form* operator->() const { return form.get(); }
    // Goes through the date fields and the button as a user would, so the screen's own date check
    // runs. A bad date therefore raises a message, which needs a ScriptScope in the caller.
    void search(const QString& from, const QString& to)
    {
        form->mdtWorkDateFrom->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->bbtSearch->click();
    }
    QStringList rows() const { return gridRows(*form); }
    // A search that asks nothing and shows `expected`.
    void searchShows(const QString& from, const QString& to, const QStringList& expected)
    {
        ScriptScope script;
        search(from, to);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QVERIFY(form->cdsQuery.isOpen());
        QCOMPARE(rows(), expected);
    }
};

// HES0<n>0, shown.
std::unique_ptr<TfrmResultsInquiry> openScreen(int n)
{
    std::unique_ptr<TfrmResultsInquiry> s;
    switch (n) {
    case 1: s.reset(createForm<TfrmHES010>()); break;
    case 2: s.reset(createForm<TfrmHES020>()); break;
    case 3: s.reset(createForm<TfrmHES030>()); break;
    default: s.reset(createForm<TfrmHES040>()); break;
    }
    s->resize(kScreenSize);
    s->show();
    s->activateWindow();
    // A missing activation is just logged, since this helper has no test of its own to fail. The
    // tests that need keyboard focus check isActiveWindow() right after the call.
    if (!QTest::qWaitForWindowActive(s.get()))
        qWarning("screen not active");
    return s;
}

// The member search answered with the member of that number.
void chooseInSearch(ScriptedInteraction& script, const QString& memberNo, QString* filter = nullptr)
{
    script.onDialog("frmHZH010", [memberNo, filter](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH010&>(dlg);
        if (filter)
            *filter = d.edtMemberName->text();
        d.bbtSearch->click();
        for (int r = 0; r < d.cdsQuery.recordCount(); ++r)
            if (d.cdsQuery.value(r, QStringLiteral("MEMBER_NO")) == memberNo)
                d.rgrGrid->setCurrentRow(r);
        d.bbtOK->click();
        return d.result();
    });
}

// The focus taken from the field as the Tab key takes it.
void leave(QWidget* field)
{
    QWidget* next = field->nextInFocusChain();
    while (next && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    QVERIFY(next);
    next->setFocus(Qt::TabFocusReason);
    QVERIFY(!field->hasFocus());
}

// Start of the June periods. visitsOfOneMember() also compares against it to recognise its June
// row, so another data row with the same member and start date would run the extra step there too.
const QString kJune = QStringLiteral("20250601");

} // namespace

// Each test builds its own database and runtime, so none depends on another having run before it.
// Qt Test calls init() and cleanup() around each data row, and a function ending in _data supplies
// the rows of the test with the same name before it.
class TestHES010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Stops the clock on the day that kToday names, and the two must be changed together.
    // cleanup() passes an invalid QDateTime so that the fixed time does not outlast the test.
    void init() { appclock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndColumns();
    void startDates();
    void membersOfThePeriod_data();
    void membersOfThePeriod();
    void sameKindLinesAndBillsNotDoubled();
    void visitsOfOneMember_data();
    void visitsOfOneMember();
    void groupsOfThePeriod_data();
    void groupsOfThePeriod();
    void daysOfOneGroup_data();
    void daysOfOneGroup();
    void dateRefusals_data();
    void dateRefusals();
    void refusalKeepsTheResult();
    void memberSearch();
    void leavingTheNumberNamesIt();
    void groupButtonDoesNothing();
    void printsTheGrid_data();
    void printsTheGrid();
    void cancelPrintsTheFrame();
};

void TestHES010::captionsAndColumns()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    const QStringList amounts{"내장금액/Green Fee", "내장금액/카트금액", "내장금액/대여금액", "내장금액/업장후불금액",
                              "내장금액/합계"};
    // Builds the nine count headings under the given group in the order the screens show them:
    // weekday, weekend, holiday, each 1 to 3. The same order gives the meaning of the count
    // positions in the expected rows further down.
    const auto kinds = [](const QString& group) {
        QStringList t;
        for (const char* k : {"주중1", "주중2", "주중3", "주말1", "주말2", "주말3", "휴일1", "휴일2", "휴일3"})
            t << group + QStringLiteral("/") + QString::fromUtf8(k);
        return t;
    };
    {
        Screen<TfrmHES010> s;
        QCOMPARE(s->windowTitle(), QStringLiteral("회원실적(전체)"));
        QCOMPARE(s->objectName(), QStringLiteral("frmHES010"));
        QCOMPARE(s->lblWorkDate->text(), QStringLiteral("집계일자"));
        QCOMPARE(titlesOf(*s.form), QStringList({"회원/회원번호", "회원/회원명"}) + kinds("내장") + amounts);
    }
    {
        Screen<TfrmHES020> s;
        QCOMPARE(s->windowTitle(), QStringLiteral("회원실적(개별)"));
        QCOMPARE(s->objectName(), QStringLiteral("frmHES020"));
        QCOMPARE(s->lblMemberNo->text(), QStringLiteral("회원번호"));
        // HES020 heads its CART_FEE column with a different word from the other three screens, so
        // the shared list is copied and that one entry replaced.
        QStringList mine = amounts;
        mine[1] = QStringLiteral("내장금액/카드금액");
        QCOMPARE(titlesOf(*s.form), QStringList({"내장일자", "요일"}) + mine);
        QCOMPARE(fieldsOf(*s.form), (QStringList{"SALE_DATE", "YOIL", "GREEN_FEE", "CART_FEE", "RENT_FEE", "SALE_AMT",
                                                 "TOT_AMT"}));
    }
    {
        Screen<TfrmHES030> s;
        QCOMPARE(s->windowTitle(), QStringLiteral("단체실적(전체)"));
        QCOMPARE(s->objectName(), QStringLiteral("frmHES030"));
        QCOMPARE(titlesOf(*s.form), QStringList({"단체/단체번호", "단체/단체명"}) + kinds("내장인원") + amounts);
    }
    {
        Screen<TfrmHES040> s;
        QCOMPARE(s->windowTitle(), QStringLiteral("단체실적(개별)"));
        QCOMPARE(s->objectName(), QStringLiteral("frmHES040"));
        QCOMPARE(s->lblEventNo->text(), QStringLiteral("단체번호"));
        QCOMPARE(titlesOf(*s.form), QStringList({"내장일자", "요일", "내장인원"}) + amounts);
    }

    // Compares the report's own title and the heading printed on the page separately, because for
    // HEP010 and HEP020 the two texts differ. HEP020 is the one layout in portrait.
    const auto layout = [](TfrmZZP010& p, const char* caption, const char* title, bool landscape) {
        QCOMPARE(p.report().title(), QString::fromUtf8(caption));
        QCOMPARE(p.label(QStringLiteral("qrlTitle")).text(), QString::fromUtf8(title));
        QCOMPARE(p.report().orientation(), landscape ? ReportDefinition::Orientation::Landscape
                                                     : ReportDefinition::Orientation::Portrait);
    };
    std::unique_ptr<TfrmHEP010> p10(createForm<TfrmHEP010>());
    layout(*p10, "회원실적(전체) 출력", "회원실적(전체)", true);
    std::unique_ptr<TfrmHEP020> p20(createForm<TfrmHEP020>());
    layout(*p20, "회원실적(개별) 출력", "회원실적(개별)", false);
    std::unique_ptr<TfrmHEP030> p30(createForm<TfrmHEP030>());
    layout(*p30, "단체실적(전체)", "단체실적(전체)", true);
    std::unique_ptr<TfrmHEP040> p40(createForm<TfrmHEP040>());
    layout(*p40, "단체실적(개별)", "단체실적(개별)", true);
}

// HES010 opens on today to today, the others open below; each weekday label
// follows its own date.
void TestHES010::startDates()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen<TfrmHES010> all;
    QCOMPARE(all->mdtWorkDateFrom->value(), QLatin1String(kToday));
    QCOMPARE(all->mdtWorkDateTo->value(), QLatin1String(kToday));
    QCOMPARE(all->wlbYoilFrom->text(), QStringLiteral("일요일"));
    QCOMPARE(all->wlbYoilTo->text(), QStringLiteral("일요일"));
    // Changing one date must leave the other label alone: the 10th is a Tuesday, while the to-date
    // still reads Sunday. An incomplete date then has to blank its label instead of keeping the
    // old weekday.
    all->mdtWorkDateFrom->setValue(QStringLiteral("20250610"));
    QCOMPARE(all->wlbYoilFrom->text(), QStringLiteral("화요일"));
    QCOMPARE(all->wlbYoilTo->text(), QStringLiteral("일요일"));
    all->mdtWorkDateTo->setValue(QStringLiteral("202506"));
    QCOMPARE(all->wlbYoilTo->text(), QString());

    Screen<TfrmHES020> one;
    QVERIFY(one->mdtWorkDateFrom->isBlank());
    QCOMPARE(one->wlbYoilFrom->text(), QString());
    QCOMPARE(one->mdtWorkDateTo->value(), QLatin1String(kToday));
    Screen<TfrmHES030> groups;
    QVERIFY(groups->mdtWorkDateFrom->isBlank());
    QCOMPARE(groups->mdtWorkDateTo->value(), QLatin1String(kToday));
    Screen<TfrmHES040> group;
    QVERIFY(group->mdtWorkDateFrom->isBlank());
    QCOMPARE(group->mdtWorkDateTo->value(), QLatin1String(kToday));
}

void TestHES010::membersOfThePeriod_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");
    // number|name|nine counts|green|cart|rent|outlet|total
    const QString june = QStringLiteral("0010010001|김민준|1|0|0|0|1|0|0|0|0|250,000|20,000|5,000|30,000|305,000");
    const QString partner = QStringLiteral("0010010003|박지훈|0|1|0|0|0|0|0|0|0|100,000|10,000|0|20,000|130,000");
    const QString noLines = QStringLiteral("0010010004|최유진|0|0|1|0|0|0|0|0|0|||||");
    QTest::newRow("june") << kJune << QString(kToday) << QStringList{june, partner, noLines};
    QTest::newRow("one weekday") << "20250610" << "20250610"
                                 << QStringList{"0010010001|김민준|1|0|0|0|0|0|0|0|0|100,000|20,000|5,000|30,000|155,000",
                                                partner};
    QTest::newRow("one weekend day") << "20250614" << "20250614"
                                     << QStringList{"0010010001|김민준|0|0|0|0|1|0|0|0|0|150,000|0|0|0|150,000"};
    // The visit of March 2024 now joins in: its kind "11" adds a 1 in the fourth place and its
    // 70,000 lifts the green fee to 320,000 and the total to 375,000. The other two rows are the
    // same as in June, as each of those members has one visit.
    QTest::newRow("both open: the whole history")
        << "" << ""
        << QStringList{"0010010001|김민준|1|0|0|1|1|0|0|0|0|320,000|20,000|5,000|30,000|375,000", partner, noLines};
    QTest::newRow("from open") << "" << "20240331"
                               << QStringList{"0010010001|김민준|0|0|0|1|0|0|0|0|0|70,000|0|0|0|70,000"};
    QTest::newRow("nothing played") << "20250501" << "20250531" << QStringList{};
}

// Members of charge kinds "00" and "01" only (the guest-rate member with
// lines is not listed), by number; the outlet amount without "1901",
// "7901" and void lines; a member without lines shows no amounts.
void TestHES010::membersOfThePeriod()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen<TfrmHES010> s;
    s.searchShows(from, to, rows);
}

// Two lines of one kind and two outlet bills on one visit, each side summed
// once; a second visit of the day adds its own.
void TestHES010::sameKindLinesAndBillsNotDoubled()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    // Charge kind "00" beside the fixture's "01" for the same member and business kind, so the two
    // visits must add up to one count of 2 and not split into two rows.
    visit(db, "20250610", "106", 1, kPartner, "", "00", "02");
    line(db, "20250610", "106", 1, 1, "23", 3000, kPartner, kPartner);
    line(db, "20250610", "106", 1, 2, "23", 4000, kPartner, kPartner);
    outlet(db, "20250610", "2006", "B009", 11000, "106", 1);
    outlet(db, "20250610", "2006", "B010", 12000, "106", 1);
    Screen<TfrmHES010> s;
    s.search("20250610", "20250610");
    // Row 1 because another member with a lower number also played that day. value() gives an
    // empty string when the row is missing, so the comparison fails without stopping the program.
    // Rental is 3,000 + 4,000 = 7,000, outlet charges are 20,000 + 11,000 + 12,000 = 43,000, and
    // the total is 160,000.
    QCOMPARE(s.rows().value(1), QStringLiteral("0010010003|박지훈|0|2|0|0|0|0|0|0|0|100,000|10,000|7,000|43,000|160,000"));

    Screen<TfrmHES020> one;
    one->edtMemberNo->setText(QLatin1String(kPartner));
    one.search("20250610", "20250610");
    // The same day split by visit: 130,000 and 30,000 make up the 160,000 of the list above, with
    // the lower locker first.
    QCOMPARE(one.rows(), (QStringList{"2025-06-10|화요일|100,000|10,000|0|20,000|130,000",
                                      "2025-06-10|화요일|0|0|7,000|23,000|30,000"}));
}

void TestHES010::visitsOfOneMember_data()
{
    QTest::addColumn<QString>("memberNo");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");
    const QString weekday = QStringLiteral("2025-06-10|화요일|100,000|20,000|5,000|30,000|155,000");
    const QString weekend = QStringLiteral("2025-06-14|토요일|150,000|0|0|0|150,000");
    const QString older = QStringLiteral("2024-03-02|토요일|70,000|0|0|0|70,000");
    QTest::newRow("june") << kMember << kJune << QString(kToday) << QStringList{weekday, weekend};
    QTest::newRow("both open") << kMember << "" << "" << QStringList{older, weekday, weekend};
    QTest::newRow("to open") << kMember << "20250611" << "" << QStringList{weekend};
    // the charge kind does not matter here
    QTest::newRow("guest rate") << kGuestRate << kJune << QString(kToday)
                                << QStringList{"2025-06-11|수요일|90,000|0|0|0|90,000"};
    QTest::newRow("empty number finds nothing") << "" << "" << "" << QStringList{};
    QTest::newRow("group account as member") << kGroup << "" << "" << QStringList{};
}

void TestHES010::visitsOfOneMember()
{
    QFETCH(QString, memberNo);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen<TfrmHES020> s;
    s->edtMemberNo->setText(memberNo);
    s.searchShows(from, to, rows);

    // a second visit the same day (another locker) is a row of its own
    if (memberNo == QLatin1String(kMember) && from == kJune) {
        visit(db, "20250614", "107", 1, kMember, "", "00", "12");
        line(db, "20250614", "107", 1, 1, "22", 20000, kMember, kMember);
        s.search(from, to);
        QCOMPARE(s.rows(), (QStringList{rows[0], rows[1], "2025-06-14|토요일|0|20,000|0|0|20,000"}));
    }
}

void TestHES010::groupsOfThePeriod_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");
    // Two visits of kind "11" on the 7th and one of kind "12" on the 8th. Green fee is 3 x
    // 120,000, cart 2 x 20,000 and outlet 40,000, which makes 440,000.
    QTest::newRow("june") << kJune << QString(kToday)
                          << QStringList{"4100000001|한빛상사 골프회|0|0|0|2|1|0|0|0|0|360,000|40,000|0|40,000|440,000"};
    QTest::newRow("the 8th") << "20250608" << "20250608"
                             << QStringList{"4100000001|한빛상사 골프회|0|0|0|0|1|0|0|0|0|120,000|0|0|0|120,000"};
    QTest::newRow("before") << "" << "20250606" << QStringList{};
}

// Only group accounts: the members' lines are charged to themselves and
// make no group; an event number that is no group account none either.
void TestHES010::groupsOfThePeriod()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    // Dated the 9th, so it lies inside the June row's period and would appear there as a second
    // row if it passed for a group. The other two rows end before or on the 8th and cannot show
    // this. The number gets no BB010MS entry.
    visit(db, "20250609", "203", 1, "", "E0001", "10", "01");
    line(db, "20250609", "203", 1, 1, "21", 50000, "", "E0001");
    Screen<TfrmHES030> s;
    s.searchShows(from, to, rows);
}

void TestHES010::daysOfOneGroup_data()
{
    QTest::addColumn<QString>("eventNo");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");
    // The visitors in lockers 201 and 202 share one row: 2 x 120,000 green fee, 2 x 20,000 cart
    // and the one 40,000 outlet bill give 320,000.
    const QString seventh = QStringLiteral("2025-06-07|토요일|2|240,000|40,000|0|40,000|320,000");
    const QString eighth = QStringLiteral("2025-06-08|일요일|1|120,000|0|0|0|120,000");
    QTest::newRow("june") << kGroup << kJune << QString(kToday) << QStringList{seventh, eighth};
    QTest::newRow("both open") << kGroup << "" << "" << QStringList{seventh, eighth};
    QTest::newRow("from the 8th") << kGroup << "20250608" << "" << QStringList{eighth};
    QTest::newRow("empty number finds nothing") << "" << "" << "" << QStringList{};
}

// Two visits charged to the group on one day count 2 on one row.
void TestHES010::daysOfOneGroup()
{
    QFETCH(QString, eventNo);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen<TfrmHES040> s;
    s->edtEventNo->setText(eventNo);
    s.searchShows(from, to, rows);
}

void TestHES010::dateRefusals_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("onFrom");   // the focus back on the from-date, else the to-date
    // The same four cases on each screen make 16 rows. An empty bound is valid, so where one date
    // is left open the refusal comes from the other. The bad values cover a day past the month's
    // end (31 June, 30 February), a month 13 and dates with digits missing.
    for (int screen = 1; screen <= 4; ++screen) {
        const QByteArray code = "HES0" + QByteArray::number(screen) + "0: ";
        QTest::newRow(code + "bad to-date") << screen << "20250601" << "20250631" << false;
        QTest::newRow(code + "to incomplete, from open") << screen << "" << "202506" << false;
        QTest::newRow(code + "from month 13") << screen << "20251301" << "" << true;
        QTest::newRow(code + "both bad: the from-date first") << screen << "2025010" << "20250230" << true;
    }
}

// The text, the focus back on the date, nothing queried.
void TestHES010::dateRefusals()
{
    QFETCH(int, screen);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, onFrom);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    const std::unique_ptr<TfrmResultsInquiry> s = openScreen(screen);
    QVERIFY(s->isActiveWindow());
    s->mdtWorkDateFrom->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    // Puts the focus on a third widget first, so that finding it on a date field afterwards shows
    // the refusal moved it there.
    s->bbtSearch->setFocus();
    ScriptScope script;
    script->expectInfo(QStringLiteral("집계일자을(를) 정확히 입력하십시오."));
    // Searches by the F3 key sent to the form, where the other tests click the button. The one
    // expected message also covers the case of two bad dates: a second message would have no
    // expectation to meet.
    QTest::keyClick(s.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->cdsQuery.isOpen());
    QCOMPARE(QApplication::focusWidget(), onFrom ? s->mdtWorkDateFrom : s->mdtWorkDateTo);
}

// A refused search changes nothing: the rows and the condition they were
// searched under stay and print together.
void TestHES010::refusalKeepsTheResult()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen<TfrmHES030> s;
    s.search(kJune, kToday);
    const QStringList rows = s.rows();
    QCOMPARE(rows.size(), 1);
    ScriptScope script;
    script->expectInfo(QStringLiteral("집계일자을(를) 정확히 입력하십시오."));
    // Leaves the bad date standing in the to-field while printing. The condition must still end on
    // 15 June, which shows that it is kept from the last successful search and not read from the
    // fields.
    s.search(kJune, QStringLiteral("20250699"));
    QCOMPARE(s.rows(), rows);
    s->bbtPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->prints().first().page(0).textOf(QStringLiteral("qrlCondition")),
             QStringLiteral("집계일자 :  2025-06-01 일요일 ~ 2025-06-15 일요일"));
}

// F1 in the number and the button open the member search without a name;
// OK gives number and name, a closed search changes nothing.
void TestHES010::memberSearch()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen<TfrmHES020> s;
    s->edtMemberNo->setFocus();
    s->edtMemberNo->setText(QStringLiteral("김"));
    // Starts with a text that the dialog would not hold, so the later comparison with an empty
    // string also fails if the handler never ran. The single character typed into the number field
    // must not turn up as the name to search for.
    QString filter = QStringLiteral("not asked");
    {
        ScriptScope script;
        chooseInSearch(*script, QLatin1String(kPartner), &filter);
        QTest::keyClick(s->edtMemberNo, Qt::Key_F1);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(filter, QString());
    QCOMPARE(s->edtMemberNo->text(), QLatin1String(kPartner));
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("박지훈"));
    QCOMPARE(QApplication::focusWidget(), s->edtMemberNo);
    {
        ScriptScope script;
        // Closes the dialog without a choice. The number and name from the first search must both
        // survive, which is why this step comes before the one that picks another member.
        script->onDialog("frmHZH010", [](QDialog& dlg) {
            dynamic_cast<TfrmHZH010&>(dlg).bbtClose->click();
            return dlg.result();
        });
        s->sbtMemberNo->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(s->edtMemberNo->text(), QLatin1String(kPartner));
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("박지훈"));
    {
        ScriptScope script;
        chooseInSearch(*script, QLatin1String(kMember));
        s->sbtMemberNo->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(s->edtMemberNo->text(), QLatin1String(kMember));
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("김민준"));
}

// Leaving a number names its member (or group); an empty field leaves the
// name as it was; the names go into the print's condition.
void TestHES010::leavingTheNumberNamesIt()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen<TfrmHES020> s;
    s->edtMemberNo->setFocus();
    QTest::keyClicks(s->edtMemberNo, QLatin1String(kMember));
    leave(s->edtMemberNo);
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("김민준"));
    // Three cases in a row on one field: a known number sets the name, an emptied field keeps it,
    // and an unknown number blanks it. The order matters, since the second and third cases need a
    // name already there to keep or to lose.
    s->edtMemberNo->setFocus();
    s->edtMemberNo->clear();
    leave(s->edtMemberNo);
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("김민준"));
    s->edtMemberNo->setFocus();
    QTest::keyClicks(s->edtMemberNo, QStringLiteral("0099999999"));
    leave(s->edtMemberNo);
    QCOMPARE(s->wlbMemberName->text(), QString());

    Screen<TfrmHES040> g;
    g->edtEventNo->setFocus();
    QTest::keyClicks(g->edtEventNo, QLatin1String(kGroup));
    leave(g->edtEventNo);
    QCOMPARE(g->wlbEventName->text(), QStringLiteral("한빛상사 골프회"));
}

// The group's button and F1 in its number open nothing.
void TestHES010::groupButtonDoesNothing()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen<TfrmHES040> g;
    ScriptScope script;
    g->edtEventNo->setFocus();
    QTest::keyClick(g->edtEventNo, Qt::Key_F1);
    g->sbtEventNo->click();
    // With nothing expected, verify() finds nothing left open, and the empty transcript shows that
    // neither the key nor the button brought up a dialog.
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->transcript().isEmpty());
    QCOMPARE(g->wlbEventName->text(), QString());
}

void TestHES010::printsTheGrid_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("condition");
    QTest::newRow("HES010") << 1 << kJune << QString(kToday)
                            << "집계일자 :  2025-06-01 일요일 ~ 2025-06-15 일요일";
    QTest::newRow("HES010 open ends") << 1 << "" << "" << "집계일자 :    ~  ";
    QTest::newRow("HES020") << 2 << "" << QString(kToday)
                            << "집계일자 :    ~ 2025-06-15 일요일,  회원번호 :  0010010001 / 김민준";
    QTest::newRow("HES030") << 3 << kJune << QString(kToday)
                            << "집계일자 :  2025-06-01 일요일 ~ 2025-06-15 일요일";
    QTest::newRow("HES040") << 4 << kJune << "20250608"
                            << "집계일자 :  2025-06-01 일요일 ~ 2025-06-08 일요일,  단체번호 :  4100000001 / 한빛상사 골프회";
}

// Print and preview read the screen's query: the rows the grid shows under
// the grid's headings and the searched condition (a date typed after the
// search does not change it).
void TestHES010::printsTheGrid()
{
    QFETCH(int, screen);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, condition);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    const std::unique_ptr<TfrmResultsInquiry> s = openScreen(screen);
    QVERIFY(s->isActiveWindow());
    // HES020 and HES040 need a number before the search finds anything, while the other two have
    // no such field. The number is typed with real key presses into a focused field, because the
    // name in the expected condition is looked up when the field is left.
    if (auto* one = dynamic_cast<TfrmHES020*>(s.get())) {
        one->edtMemberNo->setFocus();
        QTest::keyClicks(one->edtMemberNo, QLatin1String(kMember));
    } else if (auto* group = dynamic_cast<TfrmHES040*>(s.get())) {
        group->edtEventNo->setFocus();
        QTest::keyClicks(group->edtEventNo, QLatin1String(kGroup));
    }
    s->mdtWorkDateFrom->setFocus();   // the number left: named
    s->mdtWorkDateFrom->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    s->bbtSearch->click();
    // Guards the comparisons below: without rows, the printed and the expected list would both be
    // empty and the test would pass without showing anything.
    QVERIFY(s->cdsQuery.recordCount() > 0);
    // A valid date earlier than the period searched. If the print read the fields again, its
    // condition would end on 1 January, and a new query up to that day would no longer give the
    // rows collected below.
    s->mdtWorkDateTo->setValue(QStringLiteral("20250101"));

    // Collected from the query by field name, the same names by which printedRows() picks the
    // printed cells, so both sides join their cells in the same order.
    QStringList shown;
    const QStringList fields = fieldsOf(*s);
    for (int r = 0; r < s->cdsQuery.recordCount(); ++r) {
        QStringList cells;
        for (const QString& f : fields)
            cells << s->cdsQuery.value(r, f);
        shown << cells.join(u'|');
    }

    ScriptScope script;
    // The two keys must give exactly one print and one preview between them, and both page sets
    // then go through the same checks.
    QTest::keyClick(s.get(), Qt::Key_F11);
    QTest::keyClick(s.get(), Qt::Key_F11, Qt::ShiftModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    for (const PageModel* pages : {&script->prints().first(), &script->previews().first()}) {
        QCOMPARE(printedRows(*pages, fields), shown);
        const Page& first = pages->page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")), condition);
        QCOMPARE(first.textOf(QStringLiteral("qrlPageTotal")), QStringLiteral("1"));
        // Each printed heading is found by "qrh" and the grid column's field name, so a column
        // added to a grid needs a heading label of that name in its layout. Spaces are dropped on
        // both sides before comparing.
        for (const ColumnSpec& c : s->rgrGrid->columns()) {
            const QString printed = first.textOf(QStringLiteral("qrh") + c.field);
            // the group prints write some headings spaced out
            QCOMPARE(QString(printed).remove(u' '), QString(c.title).remove(u' '));
        }
    }
}

// After cancel the layout prints its frame only, without a condition.
void TestHES010::cancelPrintsTheFrame()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen<TfrmHES010> s;
    s.search(kJune, kToday);
    // Makes sure there was a result to cancel, three members in June, so that the empty preview
    // below comes from the cancel and not from a search without hits.
    QCOMPARE(s.rows().size(), 3);
    QTest::keyClick(s.form.get(), Qt::Key_F8);
    QVERIFY(!s->cdsQuery.isOpen());
    ScriptScope script;
    // The preview must still open with the query closed: one preview, no rows, and an empty
    // condition in spite of the dates searched before.
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->previews().size(), 1);
    QCOMPARE(printedRows(script->previews().first(), fieldsOf(*s.form)), QStringList());
    QCOMPARE(script->previews().first().page(0).textOf(QStringLiteral("qrlCondition")), QString());
}

// Makes a QApplication, which the widgets need, and runs the slots of the class. As the class is
// declared in a source file and not in a header, its moc file has to be included below it.
QTEST_MAIN(TestHES010)
#include "tst_hes010.moc"
