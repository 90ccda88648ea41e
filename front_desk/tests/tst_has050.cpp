// The day inquiries of visits: teams (HAS050), group-event visitors (HAS060)
// and prepayments (HAS070), with their prints.
#include "HAP050.h"
#include "HAP060.h"
#include "HAP070.h"
#include "HAS050.h"
#include "HAS060.h"
#include "HAS070.h"
#include "ProcedureRegistry.h"
#include "StoredProc.h"
#include "support/date_refusal.h"
#include "support/hai030_fixture.h"
#include "support/printed_rows.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QLabel>
#include <QTest>
#include <memory>

namespace {

using hai030::addVisit;
using hai030::kDay;
using hai030::kEvent;

// fill() puts no visit and no prepayment on this day, so a search of it must come back with zero
// rows.
const QString kEmptyDay = QStringLiteral("20260507");
const QString kDayBefore = QStringLiteral("20260505");
// Lower than kEvent, though its visitor is added last, so a list sorted by event number must put
// it first.
const QString kOtherEvent = QStringLiteral("4100000000");

// A prepayment row through the desk's own procedure.
void prepay(const QString& locker, qint64 payNo, const QString& unit, qint64 sale, qint64 entr, qint64 cart,
            qint64 rent, const QString& payYn = QStringLiteral("Y"))
{
    StoredProc p;
    p.setProcName(QStringLiteral("PR_HAI020_02"));
    // The prepaid total and the three Y/N flags follow from the amounts: 301 with 150000, 25000
    // and 10000 gets a total of 185000 and three times "Y", while an amount of 0 gives "N". The
    // sale total is passed on its own and may differ, as for 302 with 175000 sold and 150000
    // prepaid.
    const QList<std::pair<const char*, QString>> values = {
        {"ASALE_DATE", kDay},
        {"ALOCKER_NO", locker},
        {"ALOCKER_SEQ", "1"},
        {"AMEMBER_NO", ""},
        {"ACOME_NAME", locker + QStringLiteral("번")},
        {"APAY_UNIT", unit},
        {"ASALE_TOT_AMT", QString::number(sale)},
        {"APREPAY_TOT_AMT", QString::number(entr + cart + rent)},
        {"APREPAY_ENTR", entr ? "Y" : "N"},
        {"APREPAY_ENTR_AMT", QString::number(entr)},
        {"APREPAY_CART", cart ? "Y" : "N"},
        {"APREPAY_CART_AMT", QString::number(cart)},
        {"APREPAY_RENT", rent ? "Y" : "N"},
        {"APREPAY_RENT_AMT", QString::number(rent)},
        {"APAY_YN", payYn},
        {"APAY_NO", QString::number(payNo)},
        {"AU_EMP_NO", gEmpNo},
        {"AU_IP", gLocalIP},
        {"AEDITSTATUS", "1"},
    };
    // Names and values go in as text, the numbers included; the row's position in the list plays
    // no part, since each parameter is set by name.
    for (const auto& [name, value] : values)
        p.setParam(QString::fromLatin1(name), value);
    p.exec();
}

// The day:
//   IN 0707   311 (1), 312 (2): event kEvent
//   IN 0800   a team of five, 301 to 305 (places 1 to 5); 301 a member
//   OUT 0714  202 (2), 201 (1): event kEvent
//   OUT 0721  150 (1) event kEvent, 204 (2) event kOtherEvent
// Prepayments: number 2 the pay-locker group of 301 over both courses (301,
// 302, 204, pay unit "B"); number 10 the event over both courses (311, 312,
// 202, 201, 150, pay unit "C").
// The day before: one visit with a prepayment, which no search of the day shows.
void fill(TestDb& db)
{
    hai030::addScreenCodes(db);
    hai010::addCode(db, "H0002", "A2", "18홀", 1);
    hai010::addCode(db, "Z0008", "M", "남", 1);
    hai010::addCode(db, "Z0008", "F", "여", 2);
    hai010::addCode(db, "H0003", "1", "내국인", 1);
    hai010::addCode(db, "H0003", "2", "외국인", 2);
    // The second event gives the visitor list two groups to order; with one event the sorting by
    // event number could not be seen.
    db.insert("FA010MS", {{"EVENT_NO", kOtherEvent}, {"EVENT_NAME", "가을 모임"}, {"DATE_FROM", kDay}, {"DATE_TO", kDay}});

    // The number after the braces is the place within the team, which decides whether a visitor
    // lands in COME_NAME1, COME_NAME2 and so on.
    addVisit(db, {"311", "IC", "0707", "1", "단체일", "", "20", "R1", kEvent}, 1);
    addVisit(db, {"312", "IC", "0707", "1", "단체이", "", "20", "R1", kEvent}, 2);
    addVisit(db, {"301", "IC", "0800", "1", "김정회", "0010010001", "00", "R2"}, 1);
    // The closing "301" and "1" tie this visit to the pay locker 301, as they do for 204 on the
    // other course.
    addVisit(db, {"302", "IC", "0800", "1", "이비회", "", "10", "R2", "", "301", "1"}, 2);
    addVisit(db, {"303", "IC", "0800", "1", "박비회", "", "10", "R2"}, 3);
    addVisit(db, {"304", "IC", "0800", "1", "최비회", "", "10", "R2"}, 4);
    addVisit(db, {"305", "IC", "0800", "1", "정다섯", "", "10", "R2"}, 5);
    // Place 2 is added before place 1 on purpose of the expected lists: 201 must still come out
    // ahead of 202, which plain insertion order would not give.
    addVisit(db, {"202", "OC", "0714", "1", "단체사", "", "20", "R3", kEvent}, 2);
    addVisit(db, {"201", "OC", "0714", "1", "단체삼", "", "20", "R3", kEvent}, 1);
    addVisit(db, {"150", "OC", "0721", "1", "단체오", "", "20", "R4", kEvent}, 1);
    addVisit(db, {"204", "OC", "0721", "1", "가을객", "", "10", "R4", kOtherEvent, "301", "1"}, 2);
    // Sets the whole day first and then overrides 202 and 204; in the reverse order this statement
    // would wipe out the two exceptions.
    db.exec("UPDATE HA010MS SET SEX_GUBUN = 'M', DOME_GUBUN = '1' WHERE SALE_DATE = :D", {{"D", kDay}});
    db.exec("UPDATE HA010MS SET SEX_GUBUN = 'F', DOME_GUBUN = '2' WHERE SALE_DATE = :D AND LOCKER_NO IN ('202', '204')",
            {{"D", kDay}});

    // Reuses locker 301 and the event kEvent, so a search that ignored the date would show an
    // extra row in the team and the event lists.
    db.insert("HA010MS", {{"SALE_DATE", kDayBefore}, {"LOCKER_NO", "301"}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "IC"},
                          {"COME_TIME", "0700"}, {"COME_SEQ", "1"}, {"COME_NAME", "어제손님"}, {"EVENT_NO", kEvent},
                          {"CHARGE_GUBUN", "10"}, {"PAY_YN", "N"}});
    // The amount 99999 occurs nowhere else in the data, so it would stand out in any row or
    // subtotal of the searched day.
    db.insert("HA060MS", {{"SALE_DATE", kDayBefore}, {"LOCKER_NO", "301"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "1"},
                          {"PAY_UNIT", "A"}, {"SALE_TOT_AMT", "99999"}, {"PREPAY_TOT_AMT", "99999"}, {"PAY_YN", "Y"}});

    // Pay number 2 mixes both courses and one unpaid row. Its prepaid sum is 185000 + 150000 +
    // 120000 = 455000 and its sales sum 185000 + 175000 + 120000 = 480000, with the unpaid 302
    // counted in both.
    prepay("301", 2, "B", 185000, 150000, 25000, 10000);
    prepay("302", 2, "B", 175000, 150000, 0, 0, "N");
    prepay("204", 2, "B", 120000, 120000, 0, 0);
    for (const char* locker : {"311", "312", "202", "201", "150"})
        prepay(QString::fromLatin1(locker), 10, "C", 130000, 130000, 0, 0);
    // Changed after the procedure has written the row, so the prepaid 152000 differs from the sale
    // of 130000. Group 10 then sums to 4 x 130000 + 152000 = 672000 prepaid against 650000 sold,
    // and swapped columns would be noticed.
    db.exec("UPDATE HA060MS SET PREPAY_CART = 'Y', PREPAY_CART_AMT = 22000, PREPAY_TOT_AMT = 152000"
            " WHERE SALE_DATE = :D AND LOCKER_NO = '201'",
            {{"D", kDay}});
}

// Hands fill to the shared fixture. The tests declare their Clerk ahead of their screens, so C++
// destroys the screens first and the fixture last.
struct Clerk : hai030::Clerk {
    Clerk() : hai030::Clerk(QTime(15, 0), fill) {}
};

// n more teams of one on the day, all in the IN course after the others.
void addTeams(TestDb& db, int n)
{
    // Index 0 gives locker 401 at 1000 and index 59 locker 460 at 1059. Each team has a tee time
    // of its own and so a row of its own; beyond 60 teams the digits would no longer be a clock
    // time, as index 60 gives 1060.
    for (int i = 0; i < n; ++i)
        addVisit(db, {QString::number(401 + i), "IC", QStringLiteral("1%1").arg(i, 3, 10, QLatin1Char('0')), "1",
                      QStringLiteral("추가%1").arg(i + 1), "", "10", "R9"},
                 1);
}

// Goes the way a clerk does: show, enter the day, press search. The screen is shown and activated
// first because callers may check the focus afterwards, and the caller owns the screen it gets
// back.
template <class Screen>
std::unique_ptr<Screen> searched(const QString& day)
{
    std::unique_ptr<Screen> s(createForm<Screen>());
    showActive(s.get());
    s->mdtWorkDate->setValue(day);
    s->bbtSearch->click();
    return s;
}

// The grid's rows as shown, the cells of the named fields joined by "|".
QStringList gridRows(const RgGrid* grid, const QStringList& fields)
{
    // Columns are looked up in the order of the requested fields, not of the grid, so a caller can
    // pick and arrange cells freely, and a column moved in the grid does not change the text.
    QList<int> cols;
    const QList<ColumnSpec> specs = grid->columns();
    for (const QString& f : fields)
        for (int c = 0; c < specs.size(); ++c)
            if (specs[c].field.compare(f, Qt::CaseInsensitive) == 0)
                cols << c;
    // Each name has to match exactly one column; a missing or doubled one would shift the cells
    // that follow it.
    Q_ASSERT(cols.size() == fields.size());
    QStringList out;
    const QAbstractItemModel* m = grid->model();
    // A grid without a model gives an empty list, just like a model without rows.
    for (int r = 0; m && r < m->rowCount(); ++r) {
        QStringList cells;
        // data() without a role reads the display text, so amounts arrive formatted, as "455,000",
        // and times as "07:07".
        for (int c : cols)
            cells << m->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

// The fields a layout prints, in its order, found from its detail labels.
QStringList printedFields(TfrmZZP010& layout)
{
    QStringList out;
    // Only labels carry a field, so the kind is tested before the cast and other elements of the
    // band are passed over.
    for (const auto& e : layout.report().band(QStringLiteral("qrbDetail")).elements())
        if (e->kind() == ReportElement::Kind::Label)
            out << static_cast<const ReportLabel&>(*e).field();
    return out;
}

// Stops at place 4, which makes 2 + 4 x 3 = 14 fields, while the grid has a fifth place and 17
// columns. The list serves both as the expected print layout and as the choice of grid cells to
// compare with the page.
const QStringList kPlaceFields = [] {
    QStringList f{"COURSE_NAME", "DSP_COME_TIME"};
    for (int p = 1; p <= 4; ++p)
        f << QStringLiteral("COME_NAME%1").arg(p) << QStringLiteral("CHARGE_NAME%1").arg(p)
          << QStringLiteral("LOCKER_NO%1").arg(p);
    return f;
}();
const QStringList kEventFields = {"EVENT_NO",  "EVENT_NAME", "COURSE_NAME", "DSP_COME_TIME",
                                  "COME_NAME", "MEMBER_NO",  "LOCKER_NO",   "CHARGE_NAME",
                                  "ROUND_NAME", "SEX_NAME",  "DOME_NAME"};
// Also used to read the grid, so the order here fixes the order of the cells in the expected rows
// of prepaymentSubtotals().
const QStringList kPrepayFields = {"COURSE_NAME",     "DSP_COME_TIME", "LOCKER_NO",       "COME_NAME",
                                   "PAY_UNIT_NAME",   "PREPAY_TOT_AMT", "SALE_TOT_AMT",   "PREPAY_ENTR",
                                   "PREPAY_ENTR_AMT", "PREPAY_CART",   "PREPAY_CART_AMT", "PREPAY_RENT",
                                   "PREPAY_RENT_AMT", "PAY_YN"};

// What a test needs of each screen, by its code.
struct Kind {
    // Factories rather than finished forms: a test builds its screen after its Clerk exists, takes
    // ownership of the pointer, and handles the three screens through their common base.
    std::function<TfrmHZS000*()> make;
    std::function<TfrmZZP010*()> layout;
    QStringList fields;            // the print's columns, in order
    QString title;                 // printed
    QString job;                   // the layout's caption
    // The four teams of HAS050, the six visitors with an event of HAS060, and for HAS070 eight
    // prepayments plus two subtotals, which makes 10.
    int rows;                      // on the fixture day
};

// A code other than the first two gets the HAS070 entry, so a further screen needs a branch of its
// own ahead of the last return.
Kind kindOf(const QString& code)
{
    if (code == QLatin1String("HAS050"))
        return {[] { return createForm<TfrmHAS050>(); }, [] { return createForm<TfrmHAP050>(); }, kPlaceFields, "내장현황", "내장현황 출력", 4};
    if (code == QLatin1String("HAS060"))
        return {[] { return createForm<TfrmHAS060>(); }, [] { return createForm<TfrmHAP060>(); }, kEventFields, "단체내장객현황", "단체내장객 현황 출력", 6};
    return {[] { return createForm<TfrmHAS070>(); }, [] { return createForm<TfrmHAP070>(); }, kPrepayFields, "선불요금정산현황", "선불요금정산현황 출력", 10};
}

QLabel* dateLabel(TfrmHZS000* s)
{
    return s->findChild<QLabel*>(QStringLiteral("lblWorkDate"));
}

} // namespace

// Qt Test pairs each test with the _data function of the same name and runs it once per row. Tests
// build a fresh Clerk and fresh screens on each run, so nothing carries over between rows; only
// the registrations of initTestCase are shared. The _data tests treat the three screens alike
// through kindOf(), while the others check the rows peculiar to one screen.
class TestHAS050 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        ProcedureRegistry::add(hai010::standIn(QStringLiteral("PR_HAI020_02")));
    }

    void captions_data();
    void captions();
    void teamsOfTheDay();
    void eventVisitors();
    void prepaymentSubtotals();
    void dateChecks_data();
    void dateChecks();
    void emptyDay_data();
    void emptyDay();
    void prints_data();
    void prints();
    void teamOfFivePrintsFour();
};

void TestHAS050::captions_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::newRow("HAS050") << "HAS050" << "내장현황 조회";
    QTest::newRow("HAS060") << "HAS060" << "단체내장객 현황 조회";
    QTest::newRow("HAS070") << "HAS070" << "선불정산현황";
}

// Caption, the date field as created (today, its weekday) and the columns the print shows.
void TestHAS050::captions()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    Clerk clerk;
    const Kind k = kindOf(code);
    std::unique_ptr<TfrmHZS000> s(k.make());
    QCOMPARE(s->windowTitle(), caption);
    QCOMPARE(s->objectName(), QStringLiteral("frm") + code);
    QCOMPARE(dateLabel(s.get())->text(), QStringLiteral("영업일자"));
    QCOMPARE(s->WorkDate, kDay);
    QCOMPARE(s->wlbYoil->text(), QStringLiteral("수요일"));

    // the print's columns, in the grid's order under the grid's titles
    const std::unique_ptr<TfrmZZP010> layout(k.layout());
    // Compares whole lists, so a column that is missing, added or moved in the print fails here,
    // before the titles are looked at.
    QCOMPARE(printedFields(*layout), k.fields);
    QStringList gridTitles, printTitles;
    const QList<ColumnSpec> cols = s->rgrGrid->columns();
    // Each title is written as group/title: COME_NAME1 becomes "내장객1/내장객명", and a column without a
    // group starts with the bare slash, as "/코스". A field the grid lacks adds nothing and leaves
    // the lists unequal in length.
    for (const QString& field : k.fields) {
        for (const ColumnSpec& c : cols)
            if (c.field == field)
                gridTitles << c.group + u'/' + c.title;
        // the group title printed over the column's title, if any
        const ReportLabel& title = layout->label(QStringLiteral("qrh") + field);
        // The group label is found by position: it belongs to the column if the middle of the
        // column's title lies within its width. Using the middle lets the title's edges stick out
        // a little without losing the match.
        const double middle = title.left() + title.width() / 2;
        QString groupTitle;
        for (const auto& e : layout->report().band(QStringLiteral("qrbColumnHeader")).elements())
            if (e->name().startsWith(QLatin1String("qrg")) && e->left() <= middle && middle <= e->left() + e->width())
                groupTitle = static_cast<const ReportLabel&>(*e).text();
        printTitles << groupTitle + u'/' + title.text();
    }
    QCOMPARE(printTitles, gridTitles);
}

// One row per team ordered by course code and tee time, each place's name,
// charge kind and locker; the five places of a team of five.
void TestHAS050::teamsOfTheDay()
{
    Clerk clerk;
    auto s = searched<TfrmHAS050>(kDay);
    QStringList fields{"COURSE_NAME", "DSP_COME_TIME"};
    for (int p = 1; p <= 5; ++p)
        fields << QStringLiteral("COME_NAME%1").arg(p) << QStringLiteral("CHARGE_NAME%1").arg(p)
               << QStringLiteral("LOCKER_NO%1").arg(p);
    // Rows have 17 cells. A team of two fills 2 + 2 x 3 = 8 of them and leaves nine empty, hence
    // the run of bars at the end.
    const QStringList expected = {
        "IN|07:07|단체일|단체|311|단체이|단체|312|||||||||",
        "IN|08:00|김정회|정회원|301|이비회|비회원|302|박비회|비회원|303|최비회|비회원|304|정다섯|비회원|305",
        "OUT|07:14|단체삼|단체|201|단체사|단체|202|||||||||",
        "OUT|07:21|단체오|단체|150|가을객|비회원|204|||||||||",
    };
    QCOMPARE(gridRows(s->rgrGrid, fields), expected);
    // the grid's titles: five place groups of three columns
    const QList<ColumnSpec> cols = s->rgrGrid->columns();
    // Course and tee time, then five places of three columns: 2 + 5 x 3.
    QCOMPARE(cols.size(), 17);
    QCOMPARE(cols[0].title, QStringLiteral("코스"));
    QCOMPARE(cols[1].title, QStringLiteral("타입시간"));
    // Place p, counted from 0, starts at column 2 + 3p, so the fifth place takes columns 14 to 16.
    for (int p = 0; p < 5; ++p) {
        QCOMPARE(cols[2 + 3 * p].group, QStringLiteral("내장객%1").arg(p + 1));
        QCOMPARE(cols[2 + 3 * p].title, QStringLiteral("내장객명"));
        QCOMPARE(cols[3 + 3 * p].title, QStringLiteral("요금구분"));
        QCOMPARE(cols[4 + 3 * p].title, QStringLiteral("락카번호"));
    }
    // A search that found rows leaves the focus on the grid; this can be seen because searched()
    // activated the window.
    QCOMPARE(QApplication::focusWidget(), s->rgrGrid);
}

// The visitors of the day's events (not those without one, not the day
// before), by event number, then team and place.
void TestHAS050::eventVisitors()
{
    Clerk clerk;
    auto s = searched<TfrmHAS060>(kDay);
    // Six of the eleven visits carry an event. 204 is listed with its own charge kind, so the
    // event number and not the charge kind decides who appears.
    const QStringList expected = {
        "4100000000|가을 모임|OUT|07:21|가을객||204|비회원|18홀|여|외국인",
        "4100000001|봄 친선대회|IN|07:07|단체일||311|단체|18홀|남|내국인",
        "4100000001|봄 친선대회|IN|07:07|단체이||312|단체|18홀|남|내국인",
        "4100000001|봄 친선대회|OUT|07:14|단체삼||201|단체|18홀|남|내국인",
        "4100000001|봄 친선대회|OUT|07:14|단체사||202|단체|18홀|여|외국인",
        "4100000001|봄 친선대회|OUT|07:21|단체오||150|단체|18홀|남|내국인",
    };
    QCOMPARE(gridRows(s->rgrGrid, kEventFields), expected);
    QStringList titles;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << c.title;
    QCOMPARE(titles, (QStringList{"단체번호", "단체명", "코스", "티업시간", "내장객명", "회원번호", "락카번호", "요금구분",
                                  "라운드구분", "성별", "내외구분"}));
}

// Each pay number's '소계' first in its group, then the group's rows by
// course name descending, tee time and locker; pay numbers as numbers (2
// before 10); the subtotal the sums of its rows.
void TestHAS050::prepaymentSubtotals()
{
    Clerk clerk;
    auto s = searched<TfrmHAS070>(kDay);
    // Subtotal rows leave the course, time, locker and Y/N cells empty. Within number 10, locker
    // 150 follows 202 because its tee time is later, and the locker decides only between equal
    // times, as for 201 and 202.
    const QStringList expected = {
        "|||소계||455,000|480,000||420,000||25,000||10,000|",
        "OUT|07:21|204|가을객|지불락카|120,000|120,000|Y|120,000|N|0|N|0|Y",
        "IN|08:00|301|김정회|지불락카|185,000|185,000|Y|150,000|Y|25,000|Y|10,000|Y",
        "IN|08:00|302|이비회|지불락카|150,000|175,000|Y|150,000|N|0|N|0|N",
        "|||소계||672,000|650,000||650,000||22,000||0|",
        "OUT|07:14|201|단체삼|단체|152,000|130,000|Y|130,000|Y|22,000|N|0|Y",
        "OUT|07:14|202|단체사|단체|130,000|130,000|Y|130,000|N|0|N|0|Y",
        "OUT|07:21|150|단체오|단체|130,000|130,000|Y|130,000|N|0|N|0|Y",
        "IN|07:07|311|단체일|단체|130,000|130,000|Y|130,000|N|0|N|0|Y",
        "IN|07:07|312|단체이|단체|130,000|130,000|Y|130,000|N|0|N|0|Y",
    };
    QCOMPARE(gridRows(s->rgrGrid, kPrepayFields), expected);
    QStringList titles, groups;
    for (const ColumnSpec& c : s->rgrGrid->columns()) {
        titles << c.title;
        groups << c.group;
    }
    QCOMPARE(titles, (QStringList{"코스", "티업시간", "락카번호", "내장객명", "정산단위", "선불총액", "매출총액", "선불여부",
                                  "금액", "선불여부", "금액", "선불여부", "금액", "입금여부"}));
    // The titles "선불여부" and "금액" occur three times each, so only the groups of columns 7 to 12
    // tell entrance, cart and rental apart.
    QCOMPARE(groups.mid(7, 6),
             (QStringList{"입장금액", "입장금액", "카트금액", "카트금액", "대여금액", "대여금액"}));
}

void TestHAS050::dateChecks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    // "202605" lacks the day, whereas "20260230" has all eight digits and fails only as a calendar
    // date; both must lead to the same message.
    for (const char* code : {"HAS050", "HAS060", "HAS070"}) {
        QTest::addRow("%s empty", code) << code << "" << "영업일자을(를) 먼저 입력하십시오.";
        QTest::addRow("%s incomplete", code) << code << "202605" << "영업일자을(를) 정확히 입력하십시오.";
        QTest::addRow("%s no such day", code) << code << "20260230" << "영업일자을(를) 정확히 입력하십시오.";
    }
}

// An empty or invalid date: its box, the focus back on the date, nothing queried.
void TestHAS050::dateChecks()
{
    QFETCH(QString, code);
    QFETCH(QString, date);
    QFETCH(QString, message);
    Clerk clerk;
    std::unique_ptr<TfrmHZS000> s(kindOf(code).make());
    checkDateRefused(*s, date, message);
    // The screen is newly built, so an empty statement proves that the refused search did not get
    // as far as setting its query.
    QVERIFY(s->qryQuery.sql().isEmpty());
}

void TestHAS050::emptyDay_data()
{
    QTest::addColumn<QString>("code");
    for (const char* code : {"HAS050", "HAS060", "HAS070"})
        QTest::newRow(code) << code;
}

// A day without visits lists nothing; the day before lists only its own visit.
void TestHAS050::emptyDay()
{
    QFETCH(QString, code);
    Clerk clerk;
    std::unique_ptr<TfrmHZS000> s(kindOf(code).make());
    showActive(s.get());
    // Both days are searched on one screen, so the second search also has to replace the empty
    // result of the first.
    for (const QString& day : {kEmptyDay, kDayBefore}) {
        s->mdtWorkDate->setValue(day);
        ScriptScope script;
        s->bbtSearch->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QVERIFY(s->cdsQuery.isOpen());
        // the day before: its one visit (with HAS070 its prepayment's subtotal)
        const int rows = day == kEmptyDay ? 0 : code == QLatin1String("HAS070") ? 2 : 1;
        QCOMPARE(s->cdsQuery.recordCount(), rows);
    }
}

void TestHAS050::prints_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("extraTeams");
    QTest::addColumn<int>("rows");          // printed
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("condition");
    const QString searchedDay = QStringLiteral("영업일자 :  2026-05-06 수요일");
    for (const char* code : {"HAS050", "HAS060", "HAS070"}) {
        // Taken from kindOf(), so a change to the visits or prepayments in fill() has to be
        // matched by the row counts there.
        const int rows = kindOf(QString::fromLatin1(code)).rows;
        QTest::addRow("%s print", code) << code << "searched" << false << 0 << rows << 1 << searchedDay;
        QTest::addRow("%s preview", code) << code << "searched" << true << 0 << rows << 1 << searchedDay;
        // The date field is moved to the day before without a new search; the page must still
        // carry the searched day, matching the rows in the grid.
        QTest::addRow("%s date changed after the search", code)
            << code << "date changed" << true << 0 << rows << 1 << searchedDay;
        // Cancelling takes away the rows and the date line, yet one page is still printed.
        QTest::addRow("%s cancelled", code) << code << "cancel" << true << 0 << 0 << 1 << "";
        QTest::addRow("%s never searched", code) << code << "nothing" << false << 0 << 0 << 1 << "";
        // Unlike a cancelled search, one that found nothing keeps its date line, since the day was
        // really searched.
        QTest::addRow("%s empty day", code) << code << "empty day" << true << 0 << 0 << 1 << "영업일자 :  2026-05-07 목요일";
    }
    // The 60 extra teams join the four of the day, and the 64 rows must run over three pages; this
    // is the one case in which the page total in the footer exceeds 1.
    QTest::newRow("HAS050 three pages") << "HAS050" << "searched" << false << 60 << 64 << 3 << searchedDay;
}

// The page lists what the grid shows, under the date that was searched;
// every page footer "n / total"; after cancel or before any search the frame only.
void TestHAS050::prints()
{
    QFETCH(QString, code);
    QFETCH(QString, situation);
    QFETCH(bool, preview);
    QFETCH(int, extraTeams);
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(QString, condition);
    Clerk clerk;
    // Has to come before the search, which would otherwise miss the added teams; with 0 the loop
    // adds nothing.
    addTeams(*clerk.db, extraTeams);
    const Kind k = kindOf(code);
    std::unique_ptr<TfrmHZS000> s(k.make());
    showActive(s.get());
    if (situation != QLatin1String("nothing")) {
        s->mdtWorkDate->setValue(situation == QLatin1String("empty day") ? kEmptyDay : kDay);
        s->bbtSearch->click();
    }
    if (situation == QLatin1String("date changed"))
        s->mdtWorkDate->setValue(kDayBefore);
    else if (situation == QLatin1String("cancel"))
        s->bbtCancel->click();
    // Checked ahead of printing, so a wrong row count is blamed on the search and not on the
    // layout.
    QCOMPARE(s->cdsQuery.recordCount(), rows);

    // Opened before the click, because the scope collects the preview or print that the click
    // produces.
    ScriptScope script;
    (preview ? s->bbtPreview : s->bbtPrint)->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // QCOMPARE leaves the test when it fails, so the calls of first() below are reached only with
    // the expected output present.
    QCOMPARE(script->previews().size(), preview ? 1 : 0);
    QCOMPARE(script->prints().size(), preview ? 0 : 1);
    const PageModel& printed = preview ? script->previews().first() : script->prints().first();

    QCOMPARE(printed.documentName(), k.job);
    QCOMPARE(printed.pageCount(), pages);
    // Pages are counted from 0 but printed from 1, so the last page of three must read "3 / 3".
    for (int p = 0; p < printed.pageCount(); ++p) {
        const Page& page = printed.page(p);
        QCOMPARE(page.textOf(QStringLiteral("qrlPageCurrent")) + QStringLiteral(" / ")
                     + page.textOf(QStringLiteral("qrlPageTotal")),
                 QStringLiteral("%1 / %2").arg(p + 1).arg(pages));
    }
    const Page& first = printed.page(0);
    QCOMPARE(first.textOf(QStringLiteral("qrlTitle")), k.title);
    QCOMPARE(first.textOf(QStringLiteral("qrlCondition")).trimmed(), condition);
    // The rows of all pages together must equal the grid's, which covers the page breaks too; a
    // row lost or repeated there would show.
    QCOMPARE(printedRows(printed, k.fields), gridRows(s->rgrGrid, k.fields));
    // The count is compared as well, since two lists that were both wrongly empty would be equal.
    QCOMPARE(printedRows(printed, k.fields).size(), rows);
}

// A team of five: five places in the grid, four on the page, whose columns
// are "코스", "타입시간" and the groups "내장객1" to "내장객4".
void TestHAS050::teamOfFivePrintsFour()
{
    Clerk clerk;
    auto s = searched<TfrmHAS050>(kDay);
    // Makes sure the fifth player did reach the grid; without this, his absence from the page
    // would prove nothing.
    QVERIFY(gridRows(s->rgrGrid, {"COME_NAME5"}).contains(QStringLiteral("정다섯")));
    {
        // Lives in a block of its own, so this layout is gone before the preview is made.
        std::unique_ptr<TfrmHAP050> layout(createForm<TfrmHAP050>());
        QCOMPARE(printedFields(*layout), kPlaceFields);
    }
    ScriptScope script;
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const Page& page = script->previews().first().page(0);
    QVERIFY(page.contains(QStringLiteral("최비회")));
    QVERIFY(!page.contains(QStringLiteral("정다섯")));
    // The fifth place is checked by locker as well as by name, so neither of the two may slip onto
    // the page alone.
    QVERIFY(!page.contains(QStringLiteral("305")));
    // The title is passed on as the failure message, which tells which of the six is missing.
    for (const char* title : {"코스", "타입시간", "내장객1", "내장객2", "내장객3", "내장객4"})
        QVERIFY2(page.contains(QString::fromUtf8(title)), title);
    QVERIFY(!page.contains(QStringLiteral("내장객5")));
    // Counts by element name, as the title text itself is repeated over each place; the column
    // header must appear once on the page, not once per team.
    QCOMPARE(page.countOf(QStringLiteral("qrhCOME_NAME1")), 1);
}

QTEST_MAIN(TestHAS050)
#include "tst_has050.moc"
