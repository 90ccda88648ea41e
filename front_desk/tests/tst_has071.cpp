// The settlement inquiries of a day, per settlement (HAS071) and per team
// (HAS072): the column each pay code lands in, in the rows and in the day
// totals, before and after the closing's preparation; the '소계' rows' places
// and sums; the date checks; the print as recorded pages.
#include "Errors.h"
#include "FormSupport.h"
#include "HAP071.h"
#include "HAS071.h"
#include "HAS072.h"
#include "HAS071Sql.h"
#include "Runtime.h"
#include "StoredProc.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/date_refusal.h"
#include "support/printed_rows.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// The same day as the clock that init() fixes and the TODAY setting that codes() writes; the three
// must move together, and the expected weekday and condition texts with them.
const char kDay[] = "20260506";

// Lookup names behind the stored codes: course, pay unit and charge kind. The expected rows show
// these names, so a visit of course "IC" with charge "10" reads "IN" and "비회원".
void codes(TestDb& db)
{
    db.setSetting("TODAY", kDay);
    // The first element spells out std::tuple so that the list gets a type; the plain braces after
    // it then convert to that type.
    for (auto [head, code, name] : {std::tuple{"C0101", "IC", "IN"}, {"C0101", "OC", "OUT"}, {"H0004", "A", "팀"},
                                    {"H0004", "B", "지불락카"}, {"B0003", "00", "정회원"}, {"B0003", "10", "비회원"}})
        db.insert("ZX010MS", {{"HEAD", head}, {"DETAIL", code}, {"DETAIL_NAME", name}});
}

struct Amounts {
    int green = 100000;   // net 60%, VAT 6%, levies
    int cart = 20000;
    // Zero leaves the rental line out altogether, as a zero cart fee does for the cart line.
    int rent = 0;
};

// A visit with its green fee (and cart fee, rentals) lines.
void visit(TestDb& db, const QString& date, const QString& locker, const char* course, const char* time,
           const QString& name, const Amounts& a = {})
{
    // LOCKER_SEQ is fixed at 1, so a locker has one visit a day in these fixtures. Lines,
    // settlement and payments are tied to it by date, locker and this sequence, so settle() and
    // pay() must use the same values.
    db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", course},
                          {"COME_TIME", time}, {"COME_NAME", name}, {"CHARGE_GUBUN", "10"}, {"PAY_YN", "Y"}});
    // Counts the lines actually written: the green fee is 1, and a rental is 3 after a cart fee
    // but 2 without one.
    int seq = 0;
    const auto line = [&](const char* kind, int amt, int net, int vat, int excise, int edu, int village, int sports) {
        db.insert("HA020MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"},
                              {"LINE_SEQ", QString::number(++seq)}, {"COME_COURSE", course}, {"COME_TIME", time},
                              {"MENU_GUBUN", kind}, {"MENU_CODE", QStringLiteral("2001%10100").arg(QLatin1String(kind))},
                              {"UNIT_AMT", QString::number(amt)}, {"SALE_QTY", "1"}, {"SALE_AMT", QString::number(amt)},
                              {"NET_AMT", QString::number(net)}, {"VAT_AMT", QString::number(vat)},
                              {"EXCISE_AMT", QString::number(excise)}, {"EDU_AMT", QString::number(edu)},
                              {"VILLAGE_AMT", QString::number(village)}, {"SPORTS_AMT", QString::number(sports)}});
    };
    const int g = a.green;
    // The sports amount is whatever the other parts leave, so the parts add up to g however the
    // integer divisions round. For 100,000: net 60,000, VAT 6,000, excise 12,000, education and
    // village 3,600 each, sports 14,800. The products are computed in int, so g has to stay below
    // about 35 million.
    line("21", g, g * 60 / 100, g * 6 / 100, g * 12 / 100, g * 36 / 1000, g * 36 / 1000,
         g - g * 60 / 100 - g * 6 / 100 - g * 12 / 100 - 2 * (g * 36 / 1000));
    // VAT is the eleventh part contained in the price, rounded down, and the net takes the rest:
    // 20,000 gives 1,818 and 18,182. Without a cart fee no line exists, and the team screen's cart
    // cells stay blank instead of showing 0.
    if (a.cart)
        line("22", a.cart, a.cart - a.cart / 11, a.cart / 11, 0, 0, 0, 0);
    // The same split as the cart fee: 10,000 gives VAT 909 and net 9,091.
    if (a.rent)
        line("23", a.rent, a.rent - a.rent / 11, a.rent / 11, 0, 0, 0, 0);
}

// The visit's settlement row: entrance, cart, rental and post-pay paid.
void settle(TestDb& db, const QString& date, const QString& locker, int payNo, const QString& name, int entr, int cart,
            int rent = 0, int hubl = 0, const char* unit = "A")
{
    // One sum fills both the sales total and the pay total, so these two columns agree in each
    // fixture row. It is not checked against the visit's lines or its payments, which a test may
    // set to other amounts.
    const int total = entr + cart + rent + hubl;
    db.insert("HA070MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"},
                          {"PAY_NO", QString::number(payNo)}, {"COME_NAME", name}, {"PAY_UNIT", unit},
                          {"SALE_TOT_AMT", QString::number(total)}, {"PAY_ENTR_AMT", QString::number(entr)},
                          {"PAY_CART_AMT", QString::number(cart)}, {"PAY_RENT_AMT", QString::number(rent)},
                          {"PAY_HUBL_AMT", QString::number(hubl)}, {"PAY_TOT_AMT", QString::number(total)},
                          {"PAY_YN", "Y"}});
}

// Writes for kDay alone; a payment of another day has to be inserted directly, as dayTotals()
// does.
void pay(TestDb& db, const QString& locker, int paySeq, const QString& code, int amount, const QString& remark = {})
{
    db.insert("HA050MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"},
                          {"PAY_SEQ", QString::number(paySeq)}, {"PAY_CODE", code},
                          {"PAY_AMT", QString::number(amount)}, {"REMARKS", remark}});
}

// The ten ways a settlement was paid, each on a visit of its own (locker
// 301 onwards, settlement number = its place), and the amount of each.
struct PayCase {
    const char* code;
    const char* remark;
    int amount;
};
// The amounts all differ, so a payment in the wrong column can be recognised by its figure;
// together they make 155,000. The order matters: payCodeColumns_data() pairs its column names with
// these entries by index.
const PayCase kPayCases[] = {
    {"110", "", 11000},         {"120", "", 12000}, {"120", "이지체크", 13000}, {"125", " 이지체크 ", 14000},
    {"130", "", 15000},         {"150", "", 16000}, {"160", "V0001", 17000},   {"170", "", 18000},
    {"210", "R2026050601", 19000}, {"440", "R2026050602", 20000},
};

// Index 0 gives locker 301 and index 9 gives 310.
QString payLocker(int i)
{
    return QString::number(301 + i);
}

// Each visit keeps the default green fee of 100,000 whatever was paid, so the sales lines add up
// to 1,000,000 while the settlements add up to 155,000.
void payDay(TestDb& db)
{
    codes(db);
    for (int i = 0; i < int(std::size(kPayCases)); ++i) {
        const PayCase& c = kPayCases[i];
        visit(db, kDay, payLocker(i), "IC", "0700", QStringLiteral("손님%1").arg(i));
        // The whole amount goes to the entrance column, which is why the entrance and pay totals
        // of the day are equal. Numbers i + 1 make each visit a settlement of its own.
        settle(db, kDay, payLocker(i), i + 1, QStringLiteral("손님%1").arg(i), c.amount, 0);
        pay(db, payLocker(i), 1, QLatin1String(c.code), c.amount, QString::fromUtf8(c.remark));
    }
}

// Runs the closing's preparation procedure on kDay. It changes the stored payments and nothing
// here undoes that, so a test that wants the unprepared state has to look at it first.
void prepareDay()
{
    // The procedure has to be registered before exec() calls it by name.
    standins::registerProcedures({QStringLiteral("PR_HBI010_03")});
    StoredProc p;
    p.setProcName(QStringLiteral("PR_HBI010_03"));
    p.setParam(QStringLiteral("ASALE_DATE"), QLatin1String(kDay));
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("TEST"));
    p.setParam(QStringLiteral("AU_IP"), QStringLiteral("127.0.0.1"));
    p.exec();
    // An empty refusal means the procedure accepted the day. A failed QCOMPARE in a helper returns
    // from the helper alone; the test is marked failed but its caller runs on.
    QCOMPARE(p.refusal(), QString());
}

// Must keep the order of has071::PayFields(), because payCell() and payFooter() turn a title into
// a field by its position here. The expected totals in dayTotals_data() follow the same order.
const QStringList kPayTitles = {"현금", "신용카드", "이지체크", "예약금", "단체후불", "객실후불", "기타"};

// One screen of the two, driven alike.
struct Screen {
    // Owns the form through the base class the two screens share, so the tests can drive either
    // one with the same code.
    std::unique_ptr<TfrmHZS000> form;
    // Fetched from the concrete form while its type is still known; it points into the form and is
    // valid as long as the form lives.
    QLabel* lblWorkDate = nullptr;

    explicit Screen(bool byTeam)
    {
        if (byTeam) {
            auto* f = createForm<TfrmHAS072>();
            lblWorkDate = f->lblWorkDate;
            form.reset(f);
        } else {
            auto* f = createForm<TfrmHAS071>();
            lblWorkDate = f->lblWorkDate;
            form.reset(f);
        }
    }
    TfrmHZS000* operator->() const { return form.get(); }

    // Goes through the date box and the search button, so the screen's own date checks and queries
    // run as they do for a user.
    void search(const QString& date = QLatin1String(kDay))
    {
        form->mdtWorkDate->setValue(date);
        form->bbtSearch->click();
    }
    // A closed dataset counts as no rows, which lets callers ask before a search or after a
    // cancel.
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QString cell(int row, const QString& field) const { return form->cdsQuery.value(row, field); }
    // Finds a visit by its locker, since its row number depends on the screen's sorting and on the
    // '소계' rows, whose locker is empty. Gives -1 when the locker is not listed; callers check that
    // before using the row.
    int rowOf(const QString& locker) const
    {
        for (int r = 0; r < rows(); ++r)
            if (cell(r, QStringLiteral("LOCKER_NO")) == locker)
                return r;
        return -1;
    }
    // What the grid shows under a title of the payment group.
    QString payCell(int row, const QString& title) const
    {
        return form->cdsQuery.value(row, has071::PayFields()[kPayTitles.indexOf(title)]);
    }
    QString footer(const QString& field) const
    {
        // Read from the grid's footer text, not from the footer query, so the column's binding and
        // its number format are tested as well.
        return form->rgrGrid->footerText(form->rgrGrid->fieldColumn(field));
    }
    QString payFooter(const QString& title) const { return footer(has071::PayFields()[kPayTitles.indexOf(title)]); }
};

qint64 amountOf(const QString& text)
{
    // Works on a copy because remove() edits in place. "14,000" becomes 14000; text that is no
    // number, the empty string included, becomes 0.
    return QString(text).remove(QLatin1Char(',')).toLongLong();
}

} // namespace

class TestHAS071 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Runs before each test and each data row, so the screens start on kDay whatever the real date
    // is.
    void init() { appclock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(15, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndColumns();
    void payCodeColumns_data();
    void payCodeColumns();
    void dayTotals_data();
    void dayTotals();
    void subtotalsPerSettlement();
    void subtotalsPerTeam();
    void dateChecks_data();
    void dateChecks();
    void printedPages_data();
    void printedPages();
};

void TestHAS071::captionsAndColumns()
{
    // The database is declared before the runtime and the screens, so it is destroyed after them.
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s1(false), s2(true);
    QCOMPARE(s1->windowTitle(), QStringLiteral("요금정산현황"));
    QCOMPARE(s1->objectName(), QStringLiteral("frmHAS071"));
    QCOMPARE(s2->windowTitle(), QStringLiteral("요금정산현황 팀별조회"));
    QCOMPARE(s2->objectName(), QStringLiteral("frmHAS072"));
    QCOMPARE(s1.lblWorkDate->text(), QStringLiteral("영업일자"));
    // No search has run yet: the form fills in the working date when it is created. The clock and
    // the TODAY setting hold the same day here, so this does not tell which of them it came from.
    QCOMPARE(s1->WorkDate, QLatin1String(kDay));
    // Flattens the column list to "group/title" entries joined by commas, so one comparison covers
    // titles, groups and order.
    const auto titles = [](const TfrmHZS000* f) {
        QStringList t;
        for (const ColumnSpec& c : f->rgrGrid->columns())
            t << (c.group.isEmpty() ? c.title : c.group + QLatin1Char('/') + c.title);
        return t.join(u',');
    };
    const QString common =
        "코스,티업시간,정산내역/락카번호,정산내역/내장객명,정산내역/정산단위,정산내역/매출총액,정산내역/요금총액,"
        "정산내역/입장금액,정산내역/카트금액,정산내역/대여금액,정산내역/업장후불,정산내역/입금여부,"
        "입금내역/현금,입금내역/신용카드,입금내역/이지체크,입금내역/예약금,입금내역/단체후불,입금내역/객실후불,"
        "입금내역/기타,그린피/요금구분,그린피/그린피,";
    // The tax titles are not part of the common text because they differ by a space: "NET 금액"
    // here, "NET금액" on the team screen.
    QCOMPARE(titles(s1.form.get()),
             common + "그린피/NET 금액,그린피/VAT 금액,그린피/특소세,그린피/교육세,그린피/농특세,그린피/체육기금");
    QCOMPARE(titles(s2.form.get()),
             common + "그린피/NET금액,그린피/VAT금액,그린피/특소세,그린피/교육세,그린피/농특세,그린피/체육기금,"
                      "카트비 내역/카트비,카트비 내역/NET,카트비 내역/VAT,대여비 내역/대여비,대여비 내역/NET,대여비 내역/VAT");

    std::unique_ptr<TfrmHAP071> p(createForm<TfrmHAP071>());
    QCOMPARE(p->report().title(), QStringLiteral("요금정산현황 출력"));
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("요금정산현황"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
}

void TestHAS071::payCodeColumns_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("column");   // in the visit's row, on both screens
    // Entry i is the column expected for kPayCases[i]; a case added there needs its column added
    // here at the same place.
    const char* const columns[] = {"현금",     "신용카드", "이지체크", "이지체크", "객실후불",
                                   "단체후불", "기타",     "기타",     "예약금",   "예약금"};
    for (int i = 0; i < int(std::size(kPayCases)); ++i) {
        const PayCase& c = kPayCases[i];
        // The remark is part of the row name to tell the two '120' cases apart: "120" and "120
        // 이지체크".
        QTest::newRow(qPrintable(QString::fromUtf8(c.code) + (*c.remark ? QStringLiteral(" ") + QString::fromUtf8(c.remark).trimmed() : QString())))
            << i << QString::fromUtf8(columns[i]);
    }
}

// Each payment in exactly one column of its row, before and after the
// closing's preparation (which turns 120 + "이지체크" into 125).
void TestHAS071::payCodeColumns()
{
    QFETCH(int, index);
    QFETCH(QString, column);
    TestDb db;
    TestRuntime rt;
    payDay(db);
    // Unprepared comes first, because the preparation cannot be taken back within the test. After
    // it both screens are built anew and search again.
    for (bool prepared : {false, true}) {
        if (prepared)
            prepareDay();
        for (bool byTeam : {false, true}) {
            Screen s(byTeam);
            s.search();
            const int r = s.rowOf(payLocker(index));
            QVERIFY(r >= 0);
            // All seven columns are checked, so an amount that also shows up in a second column
            // fails. For the '125' case, "14,000" is expected under 이지체크 and "0" under the other
            // six.
            for (const QString& title : kPayTitles)
                QCOMPARE(s.payCell(r, title),
                         title == column ? QLocale(QLocale::English).toString(kPayCases[index].amount) : QStringLiteral("0"));
        }
    }
}

void TestHAS071::dayTotals_data()
{
    QTest::addColumn<bool>("byTeam");
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<QStringList>("totals");   // kPayTitles' order
    // As written, the day totals count every '120' as card and only '125' as
    // EasyCheck; the deposit written by reservations ('210') and the one used
    // ('440') are both "예약금".
    const QStringList before = {"11,000", "25,000", "14,000", "39,000", "16,000", "15,000", "35,000"};
    // The preparation moves the 13,000 paid as '120' with the EasyCheck remark: card falls from
    // 25,000 to 12,000 and EasyCheck rises from 14,000 to 27,000. The other five totals stay, such
    // as deposits at 19,000 + 20,000 = 39,000.
    const QStringList after = {"11,000", "12,000", "27,000", "39,000", "16,000", "15,000", "35,000"};
    QTest::newRow("HAS071 as paid") << false << false << before;
    QTest::newRow("HAS071 prepared") << false << true << after;
    QTest::newRow("HAS072 as paid") << true << false << before;
    QTest::newRow("HAS072 prepared") << true << true << after;
}

void TestHAS071::dayTotals()
{
    QFETCH(bool, byTeam);
    QFETCH(bool, prepared);
    QFETCH(QStringList, totals);
    TestDb db;
    TestRuntime rt;
    payDay(db);
    // a payment of another day counts nowhere
    visit(db, "20260505", "301", "IC", "0700", "어제");
    // Same locker and settlement number as the first visit of kDay, so the date alone keeps them
    // apart. If it leaked in, the deposits would show 129,000 and the pay total 245,000.
    settle(db, "20260505", "301", 1, "어제", 90000, 0);
    db.insert("HA050MS", {{"SALE_DATE", "20260505"}, {"LOCKER_NO", "301"}, {"LOCKER_SEQ", "1"}, {"PAY_SEQ", "1"},
                          {"PAY_CODE", "440"}, {"PAY_AMT", "90000"}});
    if (prepared)
        prepareDay();
    Screen s(byTeam);
    s.search();
    QStringList shown;
    for (const QString& title : kPayTitles)
        shown << s.payFooter(title);
    QCOMPARE(shown, totals);
    QCOMPARE(s.footer(QStringLiteral("COURSE_NAME")), QStringLiteral("합계"));
    QCOMPARE(s.footer(QStringLiteral("PAY_TOT_AMT")), QStringLiteral("155,000"));
    QCOMPARE(s.footer(QStringLiteral("PAY_ENTR_AMT")), QStringLiteral("155,000"));
    if (byTeam)
        QCOMPARE(s.footer(QStringLiteral("SALE_AMT")), QStringLiteral("1,000,000"));

    // the rows' columns add up to the footer once the day is prepared; before,
    // only card and EasyCheck differ (the EasyCheck paid as '120')
    for (const QString& title : kPayTitles) {
        qint64 sum = 0;
        // SORT_KEY "1" picks the visits' rows; the '소계' rows are left out so that nothing is added
        // twice.
        for (int r = 0; r < s.rows(); ++r)
            if (s.cell(r, QStringLiteral("SORT_KEY")) == QLatin1String("1"))
                sum += amountOf(s.payCell(r, title));
        // For the unprepared day the rows give card 12,000 and EasyCheck 27,000, against 25,000
        // and 14,000 in the footer. The check below demands this difference, so it also fails if
        // the two suddenly agree.
        const bool differs = !prepared && (title == QStringLiteral("신용카드") || title == QStringLiteral("이지체크"));
        QVERIFY2((sum == amountOf(s.payFooter(title))) == !differs,
                 qPrintable(title + QStringLiteral(": rows %1, footer ").arg(sum) + s.payFooter(title)));
    }
}

namespace {

// Two settlements over both courses (the first of three visits, one of
// them at another tee time), one more of a single visit, the rows put in
// out of order.
void subtotalDay(TestDb& db)
{
    // Settlements and teams cut across each other: settlement 1 joins lockers 201 and 101 from two
    // courses, while the IN 07:00 team joins lockers 101 and 102 from settlements 1 and 3. A
    // screen that groups by the wrong key therefore gives different subtotals.
    codes(db);
    visit(db, kDay, "202", "OC", "0800", "정우성", {90000, 20000, 0});
    visit(db, kDay, "103", "IC", "0800", "이정재", {90000, 20000, 10000});
    visit(db, kDay, "201", "OC", "0710", "송강호", {100000, 20000, 0});
    visit(db, kDay, "102", "IC", "0700", "전도연", {80000, 0, 0});
    visit(db, kDay, "101", "IC", "0700", "김혜수", {100000, 20000, 10000});
    settle(db, kDay, "201", 1, "송강호", 100000, 20000, 0, 5000);
    settle(db, kDay, "101", 1, "김혜수", 100000, 20000, 10000);
    settle(db, kDay, "202", 2, "정우성", 90000, 20000);
    settle(db, kDay, "103", 2, "이정재", 90000, 20000, 10000, 3000, "B");
    settle(db, kDay, "102", 3, "전도연", 80000, 0);
    // Deliberately unequal to the settled 130,000, so the cash column can be told from the pay
    // total. Lockers 201 and 202 get no payment at all and must show 0.
    pay(db, "101", 1, "110", 155000);
    pay(db, "103", 1, "120", 143000);
    pay(db, "102", 1, "440", 80000);
}

// Reads the dataset in its own row order, so comparing the result checks sorting and values
// together. An empty field leaves two bars side by side; a closed dataset gives an empty list.
QStringList shownRows(const Screen& s, const QStringList& fields)
{
    QStringList rows;
    for (int r = 0; r < s.rows(); ++r) {
        QStringList cells;
        for (const QString& f : fields)
            cells << s.cell(r, f);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

// Each settlement number's '소계' first in its group, then course name
// descending, tee time, locker; its six sums those of its rows.
void TestHAS071::subtotalsPerSettlement()
{
    TestDb db;
    TestRuntime rt;
    subtotalDay(db);
    Screen s(false);
    s.search();
    const QStringList fields = {"COURSE_NAME", "COME_TIME", "LOCKER_NO", "COME_NAME", "PAY_UNIT_NAME", "SALE_TOT_AMT",
                                "PAY_TOT_AMT", "PAY_ENTR_AMT", "PAY_CART_AMT", "PAY_RENT_AMT", "PAY_HUBL_AMT",
                                "PAY_YN", "CASH_AMT", "CHARGE_NAME", "SALE_AMT", "NET_AMT"};
    // The first '소계' is 125,000 + 130,000 = 255,000, the second 110,000 + 123,000 = 233,000.
    // Course, time, locker and the payment and green fee columns stay blank in these rows.
    const QStringList expected = {
        "|||소계||255,000|255,000|200,000|40,000|10,000|5,000|||||",
        "OUT|07:10|201|송강호|팀|125,000|125,000|100,000|20,000|0|5,000|Y|0|비회원|100,000|60,000",
        "IN|07:00|101|김혜수|팀|130,000|130,000|100,000|20,000|10,000|0|Y|155,000|비회원|100,000|60,000",
        "|||소계||233,000|233,000|180,000|40,000|10,000|3,000|||||",
        "OUT|08:00|202|정우성|팀|110,000|110,000|90,000|20,000|0|0|Y|0|비회원|90,000|54,000",
        "IN|08:00|103|이정재|지불락카|123,000|123,000|90,000|20,000|10,000|3,000|Y|0|비회원|90,000|54,000",
        "|||소계||80,000|80,000|80,000|0|0|0|||||",
        "IN|07:00|102|전도연|팀|80,000|80,000|80,000|0|0|0|Y|0|비회원|80,000|48,000",
    };
    QCOMPARE(shownRows(s, fields), expected);
    // the grid shows what the query gives
    QCOMPARE(s->rgrGrid->model()->index(0, 3).data().toString(), QStringLiteral("소계"));
    // 255,000 + 233,000 + 80,000: the day total counts each visit once and does not add the '소계'
    // rows.
    QCOMPARE(s.footer(QStringLiteral("SALE_TOT_AMT")), QStringLiteral("568,000"));
    QCOMPARE(s.payFooter(QStringLiteral("현금")), QStringLiteral("155,000"));
    QCOMPARE(s.payFooter(QStringLiteral("예약금")), QStringLiteral("80,000"));
}

// Each team's '소계' first, teams by tee time and course name descending,
// visits by locker descending; the green fee, cart and rental lines summed
// over the team's rows, the largest settlement number.
void TestHAS071::subtotalsPerTeam()
{
    TestDb db;
    TestRuntime rt;
    subtotalDay(db);
    Screen s(true);
    s.search();
    const QStringList fields = {"COURSE_NAME", "COME_TIME", "LOCKER_NO", "COME_NAME", "PAY_NO", "SALE_TOT_AMT",
                                "PAY_HUBL_AMT", "SALE_AMT", "NET_AMT", "SPORTS_AMT", "CART_AMT", "CARTVAT_AMT",
                                "RENT_AMT", "RENTNET_AMT"};
    // In the first team 80,000 + 130,000 makes 210,000, and the sports amounts 11,840 + 14,800
    // make 26,640. Locker 102 has neither cart nor rental, so its cells are blank and the team's
    // sums come from locker 101. At 08:00 OUT stands before IN, as the course name descends.
    const QStringList expected = {
        "IN|07:00||소계|3|210,000|0|180,000|108,000|26,640|20,000|1,818|10,000|9,091",
        "IN|07:00|102|전도연|3|80,000|0|80,000|48,000|11,840||||",
        "IN|07:00|101|김혜수|1|130,000|0|100,000|60,000|14,800|20,000|1,818|10,000|9,091",
        "OUT|07:10||소계|1|125,000|5,000|100,000|60,000|14,800|20,000|1,818||",
        "OUT|07:10|201|송강호|1|125,000|5,000|100,000|60,000|14,800|20,000|1,818||",
        "OUT|08:00||소계|2|110,000|0|90,000|54,000|13,320|20,000|1,818||",
        "OUT|08:00|202|정우성|2|110,000|0|90,000|54,000|13,320|20,000|1,818||",
        "IN|08:00||소계|2|123,000|3,000|90,000|54,000|13,320|20,000|1,818|10,000|9,091",
        "IN|08:00|103|이정재|2|123,000|3,000|90,000|54,000|13,320|20,000|1,818|10,000|9,091",
    };
    QCOMPARE(shownRows(s, fields), expected);
    QCOMPARE(s.footer(QStringLiteral("SALE_AMT")), QStringLiteral("460,000"));
    QCOMPARE(s.footer(QStringLiteral("CART_AMT")), QStringLiteral("80,000"));
    // Two rentals of 10,000 with a VAT of 909 each. That this equals the VAT of one cart fee is
    // chance.
    QCOMPARE(s.footer(QStringLiteral("RENTVAT_AMT")), QStringLiteral("1,818"));
}

void TestHAS071::dateChecks_data()
{
    QTest::addColumn<bool>("byTeam");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    for (bool byTeam : {false, true}) {
        const char* code = byTeam ? "HAS072" : "HAS071";
        QTest::addRow("%s empty", code) << byTeam << "" << "영업일자을(를) 먼저 입력하십시오.";
        QTest::addRow("%s incomplete", code) << byTeam << "202605" << "영업일자을(를) 정확히 입력하십시오.";
        // Complete in length but not in the calendar, so it gets the text of an incomplete date;
        // the empty date has a text of its own.
        QTest::addRow("%s no such day", code) << byTeam << "20260230" << "영업일자을(를) 정확히 입력하십시오.";
    }
}

// The text, the focus back on the date, nothing queried (the rows of an
// earlier search gone neither).
void TestHAS071::dateChecks()
{
    QFETCH(bool, byTeam);
    QFETCH(QString, date);
    QFETCH(QString, message);
    TestDb db;
    TestRuntime rt;
    subtotalDay(db);
    Screen s(byTeam);
    checkDateRefused(*s.form, date, message);
    // The day totals come from a query separate from the rows, so a refused date has to leave this
    // one closed too.
    QVERIFY(!s->qryFooter.isOpen());
}

void TestHAS071::printedPages_data()
{
    QTest::addColumn<bool>("byTeam");
    QTest::addColumn<QString>("after");
    for (bool byTeam : {false, true}) {
        const char* code = byTeam ? "HAS072" : "HAS071";
        for (const char* after : {"search", "date changed", "cancel", "empty day"})
            QTest::addRow("%s %s", code, after) << byTeam << QString::fromLatin1(after);
    }
}

// Two pages of a busy day: line for line the grid, "n / total" on each, the
// searched date's condition line, the day's sums at the end; after cancel
// and on an empty day the frame only.
void TestHAS071::printedPages()
{
    QFETCH(bool, byTeam);
    QFETCH(QString, after);
    TestDb db;
    TestRuntime rt;
    codes(db);
    // ten teams of four, each its own settlement
    for (int t = 0; t < 10; ++t)
        for (int v = 0; v < 4; ++v) {
            // Forty lockers, 101 to 140, four in a row for each team.
            const QString locker = QString::number(101 + t * 4 + v);
            // Tee times ten minutes apart, six to the hour: team 0 starts at 0700, team 7 at 0810.
            // No two teams share a time, so teams and settlements form the same groups of four.
            const QString time = QStringLiteral("%1%2").arg(7 + t / 6, 2, 10, QLatin1Char('0')).arg(t % 6 * 10, 2, 10, QLatin1Char('0'));
            visit(db, kDay, locker, t % 2 ? "OC" : "IC", qPrintable(time), QStringLiteral("고객%1").arg(locker));
            settle(db, kDay, locker, t + 1, QStringLiteral("고객%1").arg(locker), 100000 + t * 1000, 20000);
            pay(db, locker, 1, QStringLiteral("110"), 120000 + t * 1000);
        }
    Screen s(byTeam);
    showActive(s.form.get());
    // No fixture row lies on the 7th, so that search succeeds and finds nothing.
    s.search(after == QLatin1String("empty day") ? QStringLiteral("20260507") : QLatin1String(kDay));
    if (after == QLatin1String("date changed"))
        s->mdtWorkDate->setValue(QStringLiteral("20260401"));
    else if (after == QLatin1String("cancel"))
        s->bbtCancel->click();
    const bool rows = after == QLatin1String("search") || after == QLatin1String("date changed");
    // Forty visits and ten '소계' rows, on either screen.
    QCOMPARE(s.rows(), rows ? 50 : 0);

    ScriptScope script;
    s->bbtPrint->click();
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    const QStringList fields = {"COURSE_NAME", "COME_TIME", "LOCKER_NO", "COME_NAME", "PAY_UNIT_NAME", "SALE_TOT_AMT",
                                "PAY_TOT_AMT", "PAY_ENTR_AMT", "PAY_CART_AMT", "PAY_RENT_AMT", "PAY_HUBL_AMT", "PAY_YN"};
    for (const PageModel* pages : {&script->prints().first(), &script->previews().first()}) {
        // A print without rows still gives one page.
        QCOMPARE(pages->pageCount(), rows ? 2 : 1);
        for (int p = 0; p < pages->pageCount(); ++p) {
            const Page& page = pages->page(p);
            QCOMPARE(page.textOf(QStringLiteral("qrlPageCurrent")), QString::number(p + 1));
            QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QString::number(pages->pageCount()));
        }
        // Rows are gathered over all pages, so one lost or repeated at the page break shows up
        // here.
        QCOMPARE(printedRows(*pages, fields), shownRows(s, fields));
        const Page& first = pages->page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlTitle")), QStringLiteral("요금정산현황"));
        // After "date changed" the line still names the 6th, the day searched, and not the date
        // typed since. Cancel leaves the line blank, while an empty day names the day that was
        // searched.
        const QString condition = after == QLatin1String("cancel") ? QString()
                                  : after == QLatin1String("empty day") ? QStringLiteral("영업일자 :  2026-05-07 목요일")
                                                                        : QStringLiteral("영업일자 :  2026-05-06 수요일");
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")).trimmed(), condition);
        const Page& last = pages->page(pages->pageCount() - 1);
        // Four visits for each t of 120,000 + t * 1,000 give 4 * (1,200,000 + 45,000) = 4,980,000.
        // An empty day prints a sum of 0, but after cancel the field is blank.
        QCOMPARE(last.textOf(QStringLiteral("qrlSumSALE_TOT_AMT")),
                 rows ? QStringLiteral("4,980,000") : after == QLatin1String("empty day") ? QStringLiteral("0") : QString());
        if (rows)
            QCOMPARE(last.textOf(QStringLiteral("qrlSumPAY_TOT_AMT")), s.footer(QStringLiteral("PAY_TOT_AMT")));
    }
}

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// after it or the test does not link.
QTEST_MAIN(TestHAS071)
#include "tst_has071.moc"
