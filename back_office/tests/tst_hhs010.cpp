// The sports-promotion fund statistics: the base sales of each group of
// green-fee lines (its cart lines less the base per line), the visitors and
// the fund, the footer; the date checks; an empty date finds nothing. The
// aggregation by fee kind with every tax, its fund per person rounded alike
// on both engines, and its preview of the report (TfrmHHR210).
#include "FormSupport.h"
#include "GolfIni.h"
#include "HHR210.h"
#include "HHS010.h"
#include "HHS210.h"
#include "Runtime.h"
#include "report/ReportViewer.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "support/green_fee_lines.h"
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

using feelines::Kinds;
using feelines::visitor;

const QString kDay = QStringLiteral("20240108");
const QString kToday = QStringLiteral("20240110");

const QStringList kFundFields = {"ROUND_GUBUN_NAME", "BUSINESS_GUBUN_NAME", "CHARGE_GUBUN_NAME", "SALE_AMT",
                                 "SPORTS_AMT",       "COME_COUNT",          "SUM_SPORTS_AMT"};

struct Fund {
    std::unique_ptr<TfrmHHS010> form{createForm<TfrmHHS010>()};

    TfrmHHS010* operator->() const { return form.get(); }
    void search(const QString& from = kDay, const QString& to = kDay)
    {
        form->mdtWorkDate->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->bbtSearch->click();
    }
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QStringList row(int r) const
    {
        QStringList out;
        for (const QString& f : kFundFields)
            out << form->cdsQuery.value(r, f);
        return out;
    }
    // What the grid shows in its first three columns.
    QString shownKeys(int r) const
    {
        QStringList out;
        for (int c = 0; c < 3; ++c)
            out << form->rgrGrid->model()->index(r, c).data().toString();
        return out.join(u'|');
    }
    QString footer(const char* field) const
    {
        return form->rgrGrid->footerText(form->rgrGrid->fieldColumn(QLatin1String(field)));
    }
};

} // namespace

class TestHhs010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init() { appclock::setFixed(QDateTime(QDate(2024, 1, 10), QTime(10, 0))); }
    void cleanup()
    {
        appclock::setFixed(QDateTime());
        for (TReportWindow* w : topLevelsOf<TReportWindow>())
            delete w;
    }

    void fundCaptionsAndColumns();
    void baseSales_data();
    void baseSales();
    void groupsShownByTheirKeys();
    void failingFooterClosesTheResult();
    void emptyDateFindsNothing_data();
    void emptyDateFindsNothing();
    void dateChecks_data();
    void dateChecks();
    void printRunsOnlyTheChecks();

    void aggregationColumns();
    void cartFeesSplitRows();
    void totalsInShownOrder();
    void fundPerPerson_data();
    void fundPerPerson();
    void aggregationChecksNoDates();
    void previewOpensTheReport();
};

void TestHhs010::fundCaptionsAndColumns()
{
    TestDb db;
    TestRuntime rt;
    Fund s;
    QCOMPARE(s->windowTitle(), QStringLiteral("체육진흥기금별 현황"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHHS010"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("기준일자"));
    QCOMPARE(s->mdtWorkDate->value(), kToday);
    QCOMPARE(s->mdtWorkDateTo->value(), kToday);
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("수요일"));
    QStringList titles;
    QStringList fields;
    for (const ColumnSpec& c : s->rgrGrid->columns()) {
        titles << c.title;
        fields << c.field;
        QCOMPARE(c.blankRepeats(), titles.size() <= 3);
    }
    QCOMPARE(titles, (QStringList{"라운드구분", "영업구분", "요금구분", "기준매출", "체육기금", "내장인원",
                                  "체육기금(합계)"}));
    QCOMPARE(fields, kFundFields);
    QCOMPARE(s->rgrGrid->footerText(0), QStringLiteral("SUM"));
    QCOMPARE(TfrmHHS010::kCartFeeBase, 20000);
}

void TestHhs010::baseSales_data()
{
    QTest::addColumn<qint64>("cart1");   // 0: no cart line
    QTest::addColumn<qint64>("cart2");
    QTest::addColumn<QString>("saleAmt");
    // (200,000 - 6,000) + (25,000 + 25,000 - 2 x 20,000)
    QTest::newRow("each visit with a cart line") << qint64(25000) << qint64(25000) << "204,000";
    QTest::newRow("one visit without") << qint64(25000) << qint64(0) << "199,000";
    QTest::newRow("no cart line") << qint64(0) << qint64(0) << "194,000";
    QTest::newRow("a cart fee under the base") << qint64(15000) << qint64(0) << "189,000";
}

// Two visitors of equal kinds and fund: one row, the base sales by the rule,
// two visitors and their fund; the footer the period's visitors and fund.
void TestHhs010::baseSales()
{
    QFETCH(qint64, cart1);
    QFETCH(qint64, cart2);
    QFETCH(QString, saleAmt);
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    visitor(db, kDay, "101", 100000, 3000, cart1);
    visitor(db, kDay, "102", 100000, 3000, cart2);
    visitor(db, "20240109", "101", 100000, 3000, 25000);   // after the period
    Fund s;
    s.search();
    QCOMPARE(s.rows(), 1);
    QCOMPARE(s.row(0), (QStringList{"18홀", "주중1부", "정회원", saleAmt, "3,000", "2", "6,000"}));
    QCOMPARE(s.footer("COME_COUNT"), QStringLiteral("2"));
    QCOMPARE(s.footer("SUM_SPORTS_AMT"), QStringLiteral("6,000"));
    QCOMPARE(s->rgrGrid->footerText(0), QStringLiteral("SUM"));
}

// One row per round, business and charge kind and fund, by their codes; a
// cart line counts in its visit's group only; a key equal to the row above
// shows blank until a column before it changes.
void TestHhs010::groupsShownByTheirKeys()
{
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    visitor(db, kDay, "101", 100000, 3000, 25000);
    visitor(db, kDay, "102", 90000, 2000, 25000);
    visitor(db, kDay, "103", 80000, 2000, 0, Kinds{"10"});
    visitor(db, kDay, "104", 60000, 2000, 0, Kinds{"00", "00", "01", "A1"});
    visitor(db, kDay, "105", 70000, 2000, 0, Kinds{"00", "00", "11", "A1"});
    Fund s;
    s.search(kDay, kToday);
    QStringList shown;
    for (int r = 0; r < s.rows(); ++r)
        shown << s.row(r).join(u'|');
    QCOMPARE(shown, (QStringList{
                        "9홀|주중1부|정회원|58,000|2,000|1|2,000",
                        "9홀|주말1부|정회원|68,000|2,000|1|2,000",
                        "18홀|주중1부|정회원|93,000|2,000|1|2,000",
                        "18홀|주중1부|정회원|102,000|3,000|1|3,000",
                        "18홀|주중1부|비회원|78,000|2,000|1|2,000",
                    }));
    QStringList keys;
    for (int r = 0; r < s.rows(); ++r)
        keys << s.shownKeys(r);
    QCOMPARE(keys, (QStringList{"9홀|주중1부|정회원", "|주말1부|정회원", "18홀|주중1부|정회원", "||", "||비회원"}));
    QCOMPARE(s.footer("COME_COUNT"), QStringLiteral("5"));
    QCOMPARE(s.footer("SUM_SPORTS_AMT"), QStringLiteral("11,000"));
}

// Rows without their totals are no answer: the error shown, the grid empty.
void TestHhs010::failingFooterClosesTheResult()
{
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    visitor(db, kDay, "101", 100000, 3000, 25000);
    Fund s;
    s->qryFooter.setSql(QStringLiteral("SELECT NO_SUCH_COLUMN AS COME_COUNT FROM HA020MS WHERE MENU_GUBUN = :MENU_GUBUN"
                                       "   AND SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE"));
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    s.search();
    QCOMPARE(script->transcript().size(), 1);
    QVERIFY(!s->cdsQuery.isOpen());
    QCOMPARE(s.footer("COME_COUNT"), QStringLiteral("0"));
}

void TestHhs010::emptyDateFindsNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("to date empty") << kDay << "";
    QTest::newRow("from date empty") << "" << kDay;
}

void TestHhs010::emptyDateFindsNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    visitor(db, kDay, "101", 100000, 3000, 25000);
    Fund s;
    ScriptScope script;
    s.search(from, to);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s.rows(), 0);
    QCOMPARE(s.footer("COME_COUNT"), QStringLiteral("0"));
    QCOMPARE(s.footer("SUM_SPORTS_AMT"), QStringLiteral("0"));
}

void TestHhs010::dateChecks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("fromRefused");
    QTest::newRow("from no such day") << "20240230" << kDay << true;
    QTest::newRow("from incomplete") << "202401" << kDay << true;
    QTest::newRow("to no such day") << kDay << "20241301" << false;
    QTest::newRow("to incomplete") << "" << "2024" << false;
}

// "기준일자을(를) 정확히 입력하십시오.", the focus back on that edit, nothing queried.
void TestHhs010::dateChecks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, fromRefused);
    feelines::checkDateRefused<TfrmHHS010>(from, to, fromRefused);
}

// No layout: print, preview and their keys show and print nothing.
void TestHhs010::printRunsOnlyTheChecks()
{
    feelines::checkPrintShowsNothing<TfrmHHS010>();
}

// ---- the aggregation by fee kind -------------------------------------------

namespace {

const QStringList kAggregationFields = {
    "BUSINESS_GUBUN_NAME", "ROUND_GUBUN_NAME", "CHARGE_GUBUN_NAME", "SALE_AMT",  "CART_FEE",
    "SPORTS_DAGA",         "COME_COUNT",       "GREENFEE_AMT",      "CART_FEE_AMT", "NET_AMT",
    "VAT_AMT",             "TOT_SPORTS_AMT",   "EXCISE_AMT",        "EDU_AMT",   "VILLAGE_AMT"};

struct Aggregation {
    std::unique_ptr<TfrmHHS210> form{createForm<TfrmHHS210>()};

    TfrmHHS210* operator->() const { return form.get(); }
    void search(const QString& from = kDay, const QString& to = kDay)
    {
        form->mdtWorkDate->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->bbtSearch->click();
    }
    int rows() const { return form->rgrGrid->memModel()->rowCount(); }
    // The row as the grid shows it, column by column.
    QStringList shown(int r) const
    {
        QStringList out;
        for (int c = 0; c < kAggregationFields.size(); ++c)
            out << form->rgrGrid->model()->index(r, c).data().toString();
        return out;
    }
    QString cell(int r, const char* field) const
    {
        return form->rgrGrid->memModel()->cell(r, form->rgrGrid->fieldColumn(QLatin1String(field)));
    }
};

} // namespace

void TestHhs010::aggregationColumns()
{
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    Aggregation s;
    QCOMPARE(s->windowTitle(), QStringLiteral("frmHHS210"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHHS210"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("기준일자"));
    QCOMPARE(s->mdtWorkDate->value(), kToday);
    QCOMPARE(s->mdtWorkDateTo->value(), kToday);
    QCOMPARE(s->wlbYoil->text(), QStringLiteral("수요일"));
    s->mdtWorkDateTo->setValue(QStringLiteral("20240113"));
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("토요일"));
    QCOMPARE(s->wlbYoil->text(), QStringLiteral("수요일"));
    s->mdtWorkDateTo->setValue(QStringLiteral("202401"));
    QVERIFY(s->wlbYoilTo->text().isEmpty());

    QVERIFY(s->bbtSave->isHidden());
    QVERIFY(s->bbtAdd->isHidden());
    QVERIFY(s->bbtDelete->isHidden());
    QVERIFY(!s->bbtPreview->isHidden());
    QCOMPARE(s->bbtPreview->text(), QStringLiteral("미리보기"));
    QCOMPARE(s->bbtPreview->parentWidget(), s->panButtons);

    QStringList heads;
    for (const ColumnSpec& c : s->rgrGrid->columns()) {
        heads << c.group + QLatin1Char('/') + c.title;
        QVERIFY(c.readOnly());
    }
    QCOMPARE(heads, (QStringList{"일구분/일구분", "라운드/라운드", "요금구분/요금구분", "기준단가/그린피",
                                 "기준단가/카트피", "기준단가/체육기금", "기준단가/인원", "합계/그린피", "합계/카트피",
                                 "합계/공급가", "합계/부가세", "합계/체육기금", "합계/특소세", "합계/교육세",
                                 "합계/농특세"}));
    // the query fills the grid by position: its fields stand in the columns' order
    s.search();
    QStringList columnFields;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        if (!c.hidden())
            columnFields << c.field;
    QCOMPARE(columnFields, kAggregationFields);
    QCOMPARE(s->fieldNames(s->rgrGrid), kAggregationFields);
}

// Two visits of one charge kind and green fee with different cart fees: two
// rows, the cart fee of each its own; a visit without a cart line shows 0.
void TestHhs010::cartFeesSplitRows()
{
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    visitor(db, kDay, "101", 100000, 3000, 25000);
    visitor(db, kDay, "102", 100000, 3000, 30000);
    visitor(db, kDay, "103", 100000, 3000, 25000);
    visitor(db, kDay, "104", 100000, 3000);
    Aggregation s;
    s.search();
    QCOMPARE(s.rows(), 3);
    QStringList rows;
    for (int r = 0; r < s.rows(); ++r)
        rows << s.shown(r).mid(0, 9).join(u'|');
    QCOMPARE(rows, (QStringList{"주중|18홀|정회원|100,000|0|3,000|1|100,000|0",
                                "주중|18홀|정회원|100,000|25,000|3,000|2|200,000|50,000",
                                "주중|18홀|정회원|100,000|30,000|3,000|1|100,000|30,000"}));
}

// The "합계" columns read 그린피, 카트피, 공급가, 부가세, 체육기금, 특소세,
// 교육세, 농특세; the day kind is named by the business kind's first character.
void TestHhs010::totalsInShownOrder()
{
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    const feelines::Levies levies{3000, 12000, 3600, 3600};
    for (const char* locker : {"101", "102"}) {
        feelines::visit(db, kDay, locker);
        feelines::line(db, kDay, locker, 1, "21", 150000, Kinds{"10", "00", "11"}, levies);
        feelines::line(db, kDay, locker, 1, "22", 22000, Kinds{"10", "00", "11"});
    }
    Aggregation s;
    s.search();
    QCOMPARE(s.rows(), 1);
    // a line: 150,000 - 22,200 levies = 127,800 taxable, VAT 11,619, net 116,181
    QCOMPARE(s.shown(0), (QStringList{"주말", "18홀", "비회원", "150,000", "22,000", "3,000", "2", "300,000", "44,000",
                                      "232,362", "23,238", "6,000", "24,000", "7,200", "7,200"}));
}

void TestHhs010::fundPerPerson_data()
{
    QTest::addColumn<QList<qint64>>("funds");
    QTest::addColumn<QString>("perPerson");
    QTest::newRow("10,000 over 3") << QList<qint64>{3333, 3333, 3334} << "3,333";
    QTest::newRow("3,001 over 2, half up") << QList<qint64>{1500, 1501} << "1,501";
    QTest::newRow("2,999 over 2, half up") << QList<qint64>{1499, 1500} << "1,500";
    QTest::newRow("20,000 over 3, up") << QList<qint64>{6666, 6667, 6667} << "6,667";
    QTest::newRow("one line") << QList<qint64>{3000} << "3,000";
    QTest::newRow("no fund") << QList<qint64>{0, 0} << "0";
}

// The group's fund over its lines in whole won, half up, the same on both engines.
void TestHhs010::fundPerPerson()
{
    QFETCH(QList<qint64>, funds);
    QFETCH(QString, perPerson);
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    int locker = 101;
    for (qint64 fund : funds)
        visitor(db, kDay, QString::number(locker++), 100000, fund, 25000);
    Aggregation s;
    s.search();
    QCOMPARE(s.rows(), 1);
    QCOMPARE(s.shown(0).at(kAggregationFields.indexOf("SPORTS_DAGA")), perPerson);
    QCOMPARE(s.cell(0, "COME_COUNT"), QString::number(funds.size()));
}

// Whatever the dates hold, no box: an empty or unfinished date finds nothing.
void TestHhs010::aggregationChecksNoDates()
{
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    visitor(db, kDay, "101", 100000, 3000, 25000);
    const std::pair<QString, QString> dates[] = {
        {QString(), kDay}, {kDay, QString()}, {QStringLiteral("2024"), QString()}};
    for (const auto& [from, to] : dates) {
        Aggregation s;
        ScriptScope script;
        s.search(from, to);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(s.rows(), 0);
        QCOMPARE(s->statusMsg(), QStringLiteral("조회할 내용이 없습니다."));
    }
}

// Each press a new window on the main server's report port, the two dates
// as the fields hold them; before any search, after one, after cancel.
void TestHhs010::previewOpensTheReport()
{
    TestDb db;
    TestRuntime rt;
    feelines::codes(db);
    visitor(db, kDay, "101", 100000, 3000, 25000);
    QVERIFY(WriteGolfIni("REPORT", "SERVER", "rpt.noru.local"));
    QVERIFY(WriteGolfIni("REPORT", "SERVER2", "rpt2.noru.local"));   // not this report's
    Aggregation s;
    showActive(s.form.get());
    s->mdtWorkDate->setValue(QStringLiteral("20240101"));
    s->mdtWorkDateTo->setValue(QStringLiteral("20240131"));
    ScriptScope script;
    QVERIFY(s->bbtPreview->isEnabled());   // no search needed
    s->bbtPreview->click();
    QList<TReportWindow*> windows = topLevelsOf<TReportWindow>();
    QCOMPARE(windows.size(), 1);
    auto* w = qobject_cast<TfrmHHR210*>(windows.first());
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("frmHHR210"));
    QCOMPARE(w->parent(), nullptr);
    QVERIFY(w->isVisible());
    QCOMPARE(w->ReportParams, QStringLiteral("/rp [20240101] [20240131]"));
    QCOMPARE(w->Rdviewer401->address(),
             QStringLiteral("http://rpt.noru.local:8080/REPORT/골프관리/체육기금요금구분별집계.mrd"));
    QCOMPARE(w->Rdviewer401->params(), QStringLiteral("/rp [20240101] [20240131]"));
    QCOMPARE(w->Rdviewer401->autoAdjust(), 0);
    QCOMPARE(w->Rdviewer401->zoomRatio(), 90);

    s->bbtPreview->click();
    QCOMPARE(topLevelsOf<TReportWindow>().size(), 2);

    s->mdtWorkDate->setValue(kDay);
    s->mdtWorkDateTo->setValue(kDay);
    s->bbtSearch->click();
    QCOMPARE(s.rows(), 1);
    QVERIFY(s->bbtPreview->isEnabled());
    TfrmHHR210* afterSearch = s->bbtPreviewClick();
    QCOMPARE(afterSearch->Rdviewer401->params(), QStringLiteral("/rp [20240108] [20240108]"));

    s->bbtCancel->click();
    s->mdtWorkDateTo->clear();
    QVERIFY(s->bbtPreview->isEnabled());
    TfrmHHR210* afterCancel = s->bbtPreviewClick();
    QCOMPARE(afterCancel->ReportParams, QStringLiteral("/rp [20240108] []"));
    QCOMPARE(topLevelsOf<TReportWindow>().size(), 4);
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    QPointer<TReportWindow> alive(w);
    w->close();
    QTRY_VERIFY(alive.isNull());
}

QTEST_MAIN(TestHhs010)
#include "tst_hhs010.moc"
