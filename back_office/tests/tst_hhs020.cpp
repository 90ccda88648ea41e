// Green fees by fee item with taxes: one row per charge, discount, business,
// round and detail kind with its visitors, sales, supply value and taxes;
// the footer the period's totals; an empty date an open end, a typed date
// that is no day refused.
#include "FormSupport.h"
#include "HHS020.h"
#include "Runtime.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "support/green_fee_lines.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

using feelines::Kinds;
using feelines::Levies;

// The day most tests search for; kToday is the date of the fixed clock in init(), so a default
// taken from the clock differs from a date set by search().
const QString kDay = QStringLiteral("20240108");
const QString kToday = QStringLiteral("20240110");

// The order matters: these names followed by kNumberFields are both the expected column order of
// the grid and the order in which Screen::row() joins its texts.
const QStringList kNameFields = {"CHARGE_GUBUN_NAME", "RATE_GUBUN_NAME", "BUSINESS_GUBUN_NAME", "ROUND_GUBUN_NAME",
                                 "DETAIL_GUBUN_NAME"};
// COME_COUNT must stay first, since the tests read the visitor total as the first part of
// footers().
const QStringList kNumberFields = {"COME_COUNT", "SALE_AMT", "NET_AMT", "VAT_AMT",
                                   "EXCISE_AMT", "EDU_AMT",  "VILLAGE_AMT", "SPORTS_AMT"};

// Sports fund first, then excise, then the two equal taxes: 22,200 per visitor, taken off the fee
// before VAT is split out.
const Levies kLevies{3000, 12000, 3600, 3600};

// A visitor's green fee of 150,000 with the levies above, on the kinds.
void visitor(TestDb& db, const QString& date, const QString& locker, const Kinds& k = {}, qint64 amount = 150000)
{
    // The visit and its line share date and locker, which tie the fee to the visitor; "21" marks
    // the green fee line, whereas equalItemsOneRow() adds a cart fee as "22".
    feelines::visit(db, date, locker);
    feelines::line(db, date, locker, 1, "21", amount, k, kLevies);
}

// Owns one form for the length of a test and reads results as the formatted texts, so that whole
// rows compare as single strings.
struct Screen {
    std::unique_ptr<TfrmHHS020> form{createForm<TfrmHHS020>()};

    TfrmHHS020* operator->() const { return form.get(); }
    void search(const QString& from = kDay, const QString& to = kDay)
    {
        form->mdtWorkDate->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->bbtSearch->click();
    }
    // A query that is not open counts as no rows, so the loops over rows() never read from a
    // closed dataset.
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QString row(int r) const
    {
        QStringList out;
        for (const QString& f : kNameFields + kNumberFields)
            out << form->cdsQuery.value(r, f);
        return out.join(u'|');
    }
    QString footers() const
    {
        QStringList out;
        for (const QString& f : kNumberFields)
            out << form->rgrGrid->footerText(form->rgrGrid->fieldColumn(f));
        return out.join(u'|');
    }
};

// The formatted texts of a row added up, column by column.
QString columnSums(const Screen& s)
{
    // The cells are texts such as "300,000": the commas are removed, the numbers added, and the
    // sum formatted again with English grouping to compare letter for letter with the footer.
    QStringList out;
    for (const QString& f : kNumberFields) {
        qint64 sum = 0;
        for (int r = 0; r < s.rows(); ++r)
            sum += QString(s->cdsQuery.value(r, f)).remove(u',').toLongLong();
        out << QLocale(QLocale::English).toString(sum);
    }
    return out.join(u'|');
}

} // namespace

class TestHhs020 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Runs before each test function and data row, ahead of the form's creation, because the form
    // fills its date edits from this clock.
    void init() { appclock::setFixed(QDateTime(QDate(2024, 1, 10), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndColumns();
    void equalItemsOneRow();
    void footerIsTheRowsSums();
    void openEnds_data();
    void openEnds();
    void dateChecks_data();
    void dateChecks();
    void printRunsOnlyTheChecks();
};

void TestHhs020::captionsAndColumns()
{
    // The database and runtime are declared before the form, so they are destroyed after it.
    TestDb db;
    TestRuntime rt;
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("항목별 내장객 현황"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHHS020"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("기준일자"));
    QCOMPARE(s->mdtWorkDate->value(), kToday);
    QCOMPARE(s->mdtWorkDateTo->value(), kToday);
    QStringList titles;
    QStringList fields;
    for (const ColumnSpec& c : s->rgrGrid->columns()) {
        titles << c.title;
        fields << c.field;
        QCOMPARE(c.blankRepeats(), c.field == QLatin1String("CHARGE_GUBUN_NAME"));
        if (kNumberFields.contains(c.field)) {
            // The mask drops the vertical flags, leaving only the horizontal alignment to compare.
            QCOMPARE(c.alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            QCOMPARE(c.footer, FooterKind::Text);
        }
    }
    QCOMPARE(titles, (QStringList{"요금구분", "할인구분", "영업구분", "라운드구분", "세부구분", "내장객수", "매출금액",
                                  "공급가", "부가세", "특소세", "교육세", "농특세", "체육기금"}));
    QCOMPARE(fields, kNameFields + kNumberFields);
    QCOMPARE(s->rgrGrid->footerText(0), QStringLiteral("Sum"));
}

// Two visitors of the same five items: one row with count 2; another
// discount kind a row of its own; the charge kind shown once for its rows.
void TestHhs020::equalItemsOneRow()
{
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    visitor(db, kDay, "101");
    visitor(db, kDay, "102");
    visitor(db, kDay, "103", Kinds{"00", "01"});
    // Net is cut to whole won and VAT takes the rest: 120,000 - 22,200 = 97,800, over 1.1 gives
    // 88,909, leaving 8,891.
    visitor(db, kDay, "104", Kinds{"10", "00", "02", "A1", "2"}, 120000);
    visitor(db, "20240109", "101");   // after the period
    feelines::line(db, kDay, "101", 1, "22", 25000);   // a cart fee is no visitor
    Screen s;
    s.search();
    // The split is made per line and then added: 2 x 116,181 = 232,362, where splitting the joint
    // 255,600 would give 232,363.
    QStringList rows;
    for (int r = 0; r < s.rows(); ++r)
        rows << s.row(r);
    // a line: 150,000 - 22,200 levies = 127,800 taxable, VAT 11,619, net 116,181
    QCOMPARE(rows, (QStringList{
                       "정회원|해당없음|주중1부|18홀|1부|2|300,000|232,362|23,238|24,000|7,200|7,200|6,000",
                       "정회원|경로|주중1부|18홀|1부|1|150,000|116,181|11,619|12,000|3,600|3,600|3,000",
                       "비회원|해당없음|주중2부|9홀|2부|1|120,000|88,909|8,891|12,000|3,600|3,600|3,000",
                   }));
    // Read through the grid's model, since the dataset still holds the charge name that the grid
    // blanks in the second row.
    QStringList charges;
    for (int r = 0; r < s.rows(); ++r)
        charges << s->rgrGrid->model()->index(r, 0).data().toString() + QLatin1Char('/')
                       + s->rgrGrid->model()->index(r, 1).data().toString();
    QCOMPARE(charges, (QStringList{"정회원/해당없음", "/경로", "비회원/해당없음"}));
}

void TestHhs020::footerIsTheRowsSums()
{
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    int locker = 101;
    // The first two visitors share their kinds but pay 201,000 and 202,000, so six visitors make
    // five rows: the amount does not split a group.
    for (const Kinds& k : {Kinds{}, Kinds{}, Kinds{"00", "01"}, Kinds{"10", "00", "11"}, Kinds{"10", "00", "11", "A1"},
                           Kinds{"10", "01", "02", "A2", "2"}}) {
        visitor(db, kDay, QString::number(locker), k, 100000 + locker * 1000);
        ++locker;
    }
    Screen s;
    s.search();
    QCOMPARE(s.rows(), 5);
    QCOMPARE(s.footers(), columnSums(s));
    // Pins the visitor total to a known figure, which the comparison of two computed texts alone
    // would not do.
    QVERIFY(s.footers().startsWith(QLatin1String("6|")));
}

void TestHhs020::openEnds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("count");
    // The counts refer to visits in 1999, 2024 and 2099; an end that is set includes its own day,
    // so the last row finds one.
    QTest::newRow("both empty: the whole history") << "" << "" << "3";
    QTest::newRow("from empty") << "" << "20240101" << "2";
    QTest::newRow("to empty") << "20240101" << "" << "2";
    QTest::newRow("both set") << "20240101" << "20240101" << "1";
}

void TestHhs020::openEnds()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, count);
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    visitor(db, "19991231", "101");
    visitor(db, "20240101", "101");
    visitor(db, "20991231", "101");
    Screen s;
    // Nothing is allowed in this script, so an empty date must pass without a message box.
    ScriptScope script;
    s.search(from, to);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The date is no grouping key: visits a century apart with equal kinds share a row.
    QCOMPARE(s.rows(), 1);
    QCOMPARE(s->cdsQuery.value(0, QStringLiteral("COME_COUNT")), count);
    QCOMPARE(s.footers().section(u'|', 0, 0), count);
}

void TestHhs020::dateChecks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("fromRefused");
    // 2023 is no leap year, so the date has all its digits and still names no day.
    QTest::newRow("from no such day") << "20230229" << "" << true;
    QTest::newRow("from incomplete") << "2024" << kDay << true;
    // Month 00 is refused; the empty from date is valid as an open end, so the check goes on to
    // the second edit.
    QTest::newRow("to no such day") << "" << "20240001" << false;
}

void TestHhs020::dateChecks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, fromRefused);
    feelines::checkDateRefused<TfrmHHS020>(from, to, fromRefused);
}

void TestHhs020::printRunsOnlyTheChecks()
{
    feelines::checkPrintShowsNothing<TfrmHHS020>();
}

QTEST_MAIN(TestHhs020)
#include "tst_hhs020.moc"
