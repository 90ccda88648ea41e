/*
 * Tests the inquiry base TfrmHZS000 through a deposits screen, TfrmTSS100, and its print layout,
 * TfrmHZP100. A search checks both dates, hands them to the list query and the footer query, lets
 * the base load the grid, and then writes the count and the sum into the footers. Printing builds
 * a layout that runs the list's SQL again, so the tests can hold the grid, the pages and the
 * worksheet against each other. The layout keeps its counters and last query in static members,
 * because the object is gone when the job ends; init() resets the counters and fixes the clock at
 * 1 May 2024.
 */
#include "Errors.h"
#include "ExcelExport.h"
#include "FormSupport.h"
#include "HZP000.h"
#include "HZS000.h"
#include "GolfLookups.h"
#include "HotkeyMenu.h"
#include "Routines.h"
#include "Runtime.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Dates are eight-digit texts such as 20240501, so BETWEEN compares them in calendar order and
// includes both ends.
const char* kDepositSql =
    "SELECT DEPOSIT_DATE, RSV_NO, DEPOSIT_SEQ, DEPOSIT_AMT FROM DZ030MS"
    " WHERE DEPOSIT_DATE BETWEEN :FROM_DATE AND :TO_DATE ORDER BY DEPOSIT_DATE, RSV_NO, DEPOSIT_SEQ";
// The condition must stay the same as in kDepositSql, or the footers would count other rows than
// the grid lists. SUM over no rows gives NULL, while COUNT gives 0.
const char* kFooterSql =
    "SELECT COUNT(*) AS CNT, SUM(DEPOSIT_AMT) AS SUM_AMT FROM DZ030MS"
    " WHERE DEPOSIT_DATE BETWEEN :FROM_DATE AND :TO_DATE";

// n deposits spread over May 2024, and some outside it that a May search must not show.
void fillDeposits(TestDb& db, int n)
{
    // Deposit i gets the amount 10000 * i + 500 and the day 1 + (i - 1) % 31. So i = 3 is R0003 on
    // 3 May with 30500, and i = 32 falls on 1 May again. For n = 4 the sum is 100000 + 2000 =
    // 102000.
    for (int i = 1; i <= n; ++i)
        db.insert(QStringLiteral("DZ030MS"), {{"RSV_NO", QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'))},
                                              {"DEPOSIT_SEQ", "1"},
                                              {"DEPOSIT_DATE", QStringLiteral("202405%1").arg(1 + (i - 1) % 31, 2, 10, QLatin1Char('0'))},
                                              {"DEPOSIT_AMT", QString::number(10000 * i + 500)}});
    // The days just before and just after May, with an amount that would show up in the sum if a
    // limit were off by one.
    for (const char* date : {"20240430", "20240601"})
        db.insert(QStringLiteral("DZ030MS"), {{"RSV_NO", QStringLiteral("X") + QLatin1String(date)},
                                              {"DEPOSIT_SEQ", "1"},
                                              {"DEPOSIT_DATE", QLatin1String(date)},
                                              {"DEPOSIT_AMT", "999999"}});
}
} // namespace

// The deposits' print layout: one line per deposit, count and sum at the end.
class TfrmHZP100 : public TfrmHZP000 {
    Q_OBJECT
public:
    // alive goes up here and down in the destructor, so 0 after a job means that its layout was
    // freed, even when printing threw.
    TfrmHZP100() { ++alive; }
    ~TfrmHZP100() override { --alive; }

    void formCreate() override
    {
        TfrmHZP000::formCreate();
        // Counts the layouts that got past the base's formCreate, so a test can tell a print that
        // stopped early from one that failed later.
        ++made;
        ReportBand& columns = report().band(QStringLiteral("qrbColumnHeader"));
        columns.addLabel(QStringLiteral("qrlDateTitle"), 10, 8, 90, 14, QStringLiteral("입금일자"));
        columns.addLabel(QStringLiteral("qrlRsvNoTitle"), 110, 8, 90, 14, QStringLiteral("예약번호"));
        columns.addLabel(QStringLiteral("qrlAmtTitle"), 300, 8, 120, 14, QStringLiteral("입금액"));
        // The fields name columns of kDepositSql, and each detail line takes its texts from one
        // record.
        ReportBand& detail = report().band(QStringLiteral("qrbDetail"));
        detail.addLabel(QStringLiteral("qrlDepositDate"), 10, 3, 90, 14).setField(QStringLiteral("DEPOSIT_DATE"));
        detail.addLabel(QStringLiteral("qrlRsvNo"), 110, 3, 90, 14).setField(QStringLiteral("RSV_NO"));
        detail.addLabel(QStringLiteral("qrlSeq"), 210, 3, 40, 14).setField(QStringLiteral("DEPOSIT_SEQ"));
        // Uses the format of the grid's amount column, because the tests compare the printed
        // amounts with the grid's texts.
        detail.addLabel(QStringLiteral("qrlAmt"), 300, 3, 120, 14)
            .setField(QStringLiteral("DEPOSIT_AMT"))
            .setFormat(QStringLiteral("#,##0"))
            .setAlignment(Qt::AlignRight);
        // These two labels have no field. bbtPrintClick ties them to CNT and SUM_AMT by name, and
        // the dash stays when there is no searched footer to fill them from.
        ReportBand& summary = report().band(QStringLiteral("qrbSummary"));
        summary.addLabel(QStringLiteral("qrlSumCnt"), 110, 6, 90, 14, QStringLiteral("-"));
        summary.addLabel(QStringLiteral("qrlSumAmt"), 300, 6, 120, 14, QStringLiteral("-")).setAlignment(Qt::AlignRight);
    }

    void qrpReportBeforePrint() override
    {
        // Copies the query into static members, which can still be read after the layout has been
        // freed.
        lastSql = qryQuery.sql();
        lastParams.clear();
        for (const QString& name : qryQuery.paramNames())
            lastParams.insert(name, qryQuery.paramValue(name));
        // The flag is cleared before the throw, so one setting makes one print fail and the next
        // one runs normally.
        if (failNext) {
            failNext = false;
            throw DbError(QStringLiteral("출력 준비 실패"));
        }
    }

    static inline int alive = 0;
    static inline int made = 0;
    static inline bool failNext = false;
    static inline QString lastSql;
    static inline QHash<QString, QString> lastParams;
};

// A deposits inquiry between two dates: the grid, a count and a sum in the
// footer, the deposits layout for printing.
class TfrmTSS100 : public TfrmHZS000 {
    Q_OBJECT
public:
    // The pointers to the edits and weekday labels are local and end with the constructor, so the
    // object names are what later code has to find these widgets by. Just the two captions are
    // kept as members, since their texts are used again in messages and on the print.
    TfrmTSS100()
    {
        setWindowTitle(QStringLiteral("입금 조회"));
        auto* search = new QFrame(this);
        search->setObjectName(QStringLiteral("panSearch"));
        auto* sl = new QHBoxLayout(search);
        lblWorkDate = new QLabel(QStringLiteral("시작일자"), search);
        lblWorkDate->setObjectName(QStringLiteral("lblWorkDate"));
        auto* from = new RgMaskEdit(kDateMask, search);
        from->setObjectName(QStringLiteral("mdtWorkDate"));
        auto* yoil = new RgLabel(search);
        yoil->setObjectName(QStringLiteral("wlbYoil"));
        lblWorkDateTo = new QLabel(QStringLiteral("종료일자"), search);
        lblWorkDateTo->setObjectName(QStringLiteral("lblWorkDateTo"));
        auto* to = new RgMaskEdit(kDateMask, search);
        to->setObjectName(QStringLiteral("mdtWorkDateTo"));
        auto* yoilTo = new RgLabel(search);
        yoilTo->setObjectName(QStringLiteral("wlbYoilTo"));
        // The order in the layout runs from date to weekday for each end of the range. The casts
        // are needed because the list mixes pointer types.
        for (QWidget* w : {static_cast<QWidget*>(lblWorkDate), static_cast<QWidget*>(from), static_cast<QWidget*>(yoil),
                           static_cast<QWidget*>(lblWorkDateTo), static_cast<QWidget*>(to), static_cast<QWidget*>(yoilTo)})
            sl->addWidget(w);
        from->setFixedWidth(90);
        to->setFixedWidth(90);
        yoil->setFixedWidth(50);
        yoilTo->setFixedWidth(50);
        sl->addStretch(1);

        // Columns 0, 1 and 3 have footers whose text is set from code; nothing is added up in the
        // grid itself. This keeps the totals right when the grid holds just one page of the rows.
        rgrGrid->setColumns({ColumnSpec{"DEPOSIT_DATE", "입금일자", 90, Qt::AlignCenter}
                                 .withMask(kDateMask)
                                 .withFooter(FooterKind::Text),
                             ColumnSpec{"RSV_NO", "예약번호", 90, Qt::AlignCenter}.withFooter(FooterKind::Text),
                             {"DEPOSIT_SEQ", "순번", 50, Qt::AlignRight},
                             ColumnSpec{"DEPOSIT_AMT", "입금액", 110, Qt::AlignRight}
                                 .withFormat("#,##0")
                                 .withFooter(FooterKind::Text)});
    }

    void formCreate() override
    {
        TfrmHZS000::formCreate();
        // Set once, after the base has set itself up: a search and a cancel reset the other
        // footers but leave the first one alone.
        rgrGrid->setFooterText(0, QStringLiteral("합계"));
    }

    void bbtSearchClick() override
    {
        // A refused date ends the search here, before the queries are touched, so the rows and
        // conditions of the previous search stay valid. The first date is checked first, so with
        // both empty its message is the one shown.
        CheckDate(mdtWorkDate, lblWorkDate->text());
        CheckDate(mdtWorkDateTo, lblWorkDateTo->text());
        qryQuery.setSql(QString::fromLatin1(kDepositSql));
        qryFooter.setSql(QString::fromLatin1(kFooterSql));
        // Both queries get the same two values, which keeps the footers and the list on the same
        // range.
        for (SqlQuery* q : {&qryQuery, &qryFooter}) {
            q->setParam(QStringLiteral("FROM_DATE"), WorkDate);
            q->setParam(QStringLiteral("TO_DATE"), WorkDateTo);
        }
        // The base resets the footers and loads the list, so the texts must be set after this call
        // or they would be lost.
        TfrmHZS000::bbtSearchClick();
        qryFooter.open();
        rgrGrid->setFooterText(1, qryFooter.field(QStringLiteral("CNT")) + QStringLiteral("건"));
        const QString sum = qryFooter.field(QStringLiteral("SUM_AMT"));
        // With no deposits the sum is NULL and arrives empty; the footer then keeps the 0 from the
        // reset. The count needs no such test, as it reads 0.
        if (!sum.isEmpty())
            rgrGrid->setFooterText(3, rgFormatNumber(sum, QStringLiteral("#,##0")));
    }

    void bbtPrintClick(PrintTarget target) override
    {
        // Pairs a footer field with a summary label. CNT is given an empty format and prints
        // plainly, as 250; SUM_AMT leaves the format at its default, and its print is expected to
        // equal the grid's footer.
        const QList<SumLabel> sums = {{QStringLiteral("CNT"), QStringLiteral("qrlSumCnt"), QString()},
                                      {QStringLiteral("SUM_AMT"), QStringLiteral("qrlSumAmt")}};
        PrintInquiry<TfrmHZP100>(*this, target, printJob(sums), [this](TfrmHZP100& p) {
            p.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("입금 조회"));
            // The texts come from the search that was run, not from the edits, which may have been
            // changed since. Without a search the condition is empty and the label is left as it
            // is.
            const QString from = SearchedCondition(lblWorkDate->text());
            if (!from.isEmpty())
                p.label(QStringLiteral("qrlCondition1"))
                    .setText(from + QStringLiteral(" ~ ") + DashDate(SearchedDateTo()) + QStringLiteral(" ")
                             + GetDbDayName(SearchedDateTo()));
        });
    }

    // Covers 1 to 31 May through the button, so it takes the same way as a user's search, date
    // checks included.
    void searchMay()
    {
        mdtWorkDate->setValue(QStringLiteral("20240501"));
        mdtWorkDateTo->setValue(QStringLiteral("20240531"));
        bbtSearch->click();
    }

    // Reads the four footers from left to right. Column 2 is never given a text by this screen and
    // reads 0.
    QStringList footers()
    {
        QStringList t;
        for (int c = 0; c < 4; ++c)
            t << rgrGrid->footerText(c);
        return t;
    }

    QLabel* lblWorkDate;
    QLabel* lblWorkDateTo;
};

// The same inquiry over a list that grows with the years: read in pages.
class TfrmTSS101 : public TfrmTSS100 {
    Q_OBJECT
public:
    // Set in the constructor, so the mode is in force before a search can run.
    TfrmTSS101() { setReadsInPages(true); }
};

class TestHZS000 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Runs before every test function and every data row. The fixed day, a Wednesday, is what new
    // screens take as today; the counters are static and would otherwise carry over from the test
    // before.
    void init()
    {
        appclock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
        TfrmHZP100::alive = 0;
        TfrmHZP100::made = 0;
        TfrmHZP100::failNext = false;
    }
    // Takes the fixed time back, so that it does not outlast the test.
    void cleanup() { appclock::setFixed(QDateTime()); }

    void createdWithToday();
    void weekdayLabels_data();
    void weekdayLabels();
    void dateChecks_data();
    void dateChecks();
    void footersResetBeforeEachSearch();
    void searchMovesTheFocus_data();
    void searchMovesTheFocus();
    void cancelKey_data();
    void cancelKey();
    void printAndPreviewAgree_data();
    void printAndPreviewAgree();
    void printStopsAndFrees_data();
    void printStopsAndFrees();
    void printShowsTheSearch_data();
    void printShowsTheSearch();
    void excelKeyThroughTheBase();
    void searchShowsTheRowsAndFooters();
    void pagesKeepFootersPrintAndSheet_data();
    void pagesKeepFootersPrintAndSheet();
};

void TestHZS000::createdWithToday()
{
    TestDb db;
    TestRuntime rt;
    std::unique_ptr<TfrmTSS100> s(createForm<TfrmTSS100>());
    // Both ends of the range start at the fixed day. The variables hold the bare digits, while the
    // edit shows them with dashes.
    QCOMPARE(s->WorkDate, QStringLiteral("20240501"));
    QCOMPARE(s->WorkDateTo, QStringLiteral("20240501"));
    QCOMPARE(s->mdtWorkDate->editText(), QStringLiteral("2024-05-01"));
    QCOMPARE(s->wlbYoil->text(), QStringLiteral("수요일"));
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("수요일"));
    QCOMPARE(s->bbtCancel->text(), QStringLiteral("취소(F8)"));
    // Looked up by name in the exact spelling used here; another spelling would not find the item.
    QAction* f8 = s->popHotkey->item(QStringLiteral("popHotkeyCencel"));
    QVERIFY(f8);
    QCOMPARE(f8->text(), QStringLiteral("취소"));
    QCOMPARE(f8->shortcut(), QKeySequence(Qt::Key_F8));
    // grid colours as the screens state them ($FF8888, $FF6666, $FFCCCC)
    QCOMPARE(s->rgrGrid->currentRowBackground(), QColor(136, 136, 255));
    QCOMPARE(s->rgrGrid->currentRowForeground(), QColor(Qt::white));
    // The hex colours list blue first: $FFCCCC has FF = 255 for blue and CC = 204 for green and
    // red, which gives QColor(204, 204, 255).
    for (const ColumnSpec& c : s->rgrGrid->columns())
        QCOMPARE(c.background, QColor(204, 204, 255));
}

void TestHZS000::weekdayLabels_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("fromDay");
    QTest::addColumn<QString>("toDay");
    QTest::newRow("both valid") << "20240504" << "20240506" << false << "토요일" << "월요일";
    // An empty cell in this table means that the field is left as created, so the first label
    // keeps the Wednesday of the fixed day.
    QTest::newRow("to-date changed: its own weekday") << "" << "20240505" << false << "수요일" << "일요일";
    QTest::newRow("incomplete date clears") << "202405" << "2024053" << false << "" << "";
    QTest::newRow("no such day clears") << "20240230" << "20241301" << false << "" << "";
    // Eight blanks are not an empty string, so enter() does set them and the field is really
    // emptied, while the other date stays untouched.
    QTest::newRow("emptied clears") << "        " << "" << false << "" << "수요일";
    QTest::newRow("typed") << "20240503" << "20240502" << true << "금요일" << "목요일";
}

void TestHZS000::weekdayLabels()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, typed);
    QFETCH(QString, fromDay);
    QFETCH(QString, toDay);
    TestDb db;
    TestRuntime rt;
    std::unique_ptr<TfrmTSS100> s(createForm<TfrmTSS100>());
    // Brings a value in either from code or by keys, so both ways are shown to update the label
    // and the variable.
    auto enter = [&](RgMaskEdit* edit, const QString& value) {
        if (value.isEmpty())
            return;   // left as created
        if (!typed) {
            edit->setValue(value);
            return;
        }
        edit->setFocus();
        // The old date is deleted and the cursor put at the start, because the field is created
        // filled with today. The digits are typed without dashes; the mask supplies those.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->home(false);
        QTest::keyClicks(edit, value);
    };
    // Keyboard focus needs an active window, so the screen is shown just for the typed case.
    if (typed)
        showActive(s.get());
    enter(s->mdtWorkDate, from);
    enter(s->mdtWorkDateTo, to);
    QCOMPARE(s->wlbYoil->text(), fromDay);
    QCOMPARE(s->wlbYoilTo->text(), toDay);
    // The variables follow the edits even for an incomplete or impossible date; it is the search
    // that refuses those.
    QCOMPARE(s->WorkDate, s->mdtWorkDate->value());
    QCOMPARE(s->WorkDateTo, s->mdtWorkDateTo->value());
    if (typed) {
        // The comparison above would also pass if the keys had been lost on both sides, so the
        // typed case is checked against the digits themselves.
        QCOMPARE(s->WorkDate, from);
        QCOMPARE(s->WorkDateTo, to);
    }
}

void TestHZS000::dateChecks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");   // empty: the search runs
    QTest::addColumn<QString>("focus");
    QTest::newRow("from empty") << "" << "20240531" << "시작일자을(를) 먼저 입력하십시오." << "mdtWorkDate";
    QTest::newRow("from incomplete") << "202405" << "20240531" << "시작일자을(를) 정확히 입력하십시오." << "mdtWorkDate";
    QTest::newRow("from no such day") << "20240230" << "20240531" << "시작일자을(를) 정확히 입력하십시오." << "mdtWorkDate";
    QTest::newRow("to empty") << "20240501" << "" << "종료일자을(를) 먼저 입력하십시오." << "mdtWorkDateTo";
    QTest::newRow("to no such month") << "20240501" << "20241301" << "종료일자을(를) 정확히 입력하십시오." << "mdtWorkDateTo";
    // Just one message is expected, which shows that the second date is not looked at once the
    // first has been refused.
    QTest::newRow("both empty: the first") << "" << "" << "시작일자을(를) 먼저 입력하십시오." << "mdtWorkDate";
    QTest::newRow("both valid") << "20240501" << "20240531" << "" << "rgrGrid";
}

void TestHZS000::dateChecks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestDb db;
    TestRuntime rt;
    fillDeposits(db, 3);
    std::unique_ptr<TfrmTSS100> s(createForm<TfrmTSS100>());
    showActive(s.get());
    s->mdtWorkDate->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    // Starts on the button, so the focus found later was moved by the refusal or by the search.
    s->bbtSearch->setFocus();
    ScriptScope script;
    if (!message.isEmpty())
        script->expectInfo(message);
    QTest::keyClick(s.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(s->cdsQuery.isOpen(), message.isEmpty());   // nothing queried after a refusal
    // The three deposits lie on 1 to 3 May, within the valid range.
    QCOMPARE(s->cdsQuery.recordCount(), message.isEmpty() ? 3 : 0);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestHZS000::footersResetBeforeEachSearch()
{
    TestDb db;
    TestRuntime rt;
    fillDeposits(db, 4);
    std::unique_ptr<TfrmTSS100> s(createForm<TfrmTSS100>());
    // what the footers read and whether the footer query is still open when the new rows arrive
    QList<QStringList> atNewRows;
    QList<bool> footerOpen;
    // Runs when the list has received its rows but before the screen writes its own footers, which
    // is the moment at which the reset can be seen. Resets of a closed list, as when it is
    // emptied, are skipped.
    connect(&s->cdsQuery, &QAbstractItemModel::modelReset, s.get(), [&] {
        if (!s->cdsQuery.isOpen())
            return;
        atNewRows << s->footers();
        footerOpen << s->qryFooter.isOpen();
    });
    ScriptScope script;

    s->searchMay();
    QCOMPARE(s->footers(), (QStringList{"합계", "4건", "0", "102,000"}));
    s->searchMay();   // again: every footer but the first reset in between
    // One entry per search. The second is the telling one, since before it the footers held 4건 and
    // 102,000.
    QCOMPARE(atNewRows.size(), 2);
    QCOMPARE(atNewRows[1], (QStringList{"합계", "0", "0", "0"}));
    // The footer query of the previous search was closed before the new rows came in, so its old
    // result cannot be read by mistake.
    QCOMPARE(footerOpen[1], false);
    QCOMPARE(s->footers(), (QStringList{"합계", "4건", "0", "102,000"}));

    // nothing found: the sum the screen does not set stays at "0", not the previous one
    s->mdtWorkDate->setValue(QStringLiteral("20230101"));
    s->mdtWorkDateTo->setValue(QStringLiteral("20230131"));
    // Without the reset the sum would still read 102,000 here, because bbtSearchClick does not
    // write an empty sum.
    s->bbtSearch->click();
    QCOMPARE(s->cdsQuery.recordCount(), 0);
    QCOMPARE(s->footers(), (QStringList{"합계", "0건", "0", "0"}));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHZS000::searchMovesTheFocus_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("focus");
    // The from-date stays at 1 May as created. Up to 31 May the three deposits are found; up to 1
    // May there are none, the first being on the 10th, and the focus goes on to the button.
    QTest::newRow("rows: the grid") << "20240531" << 3 << "rgrGrid";
    QTest::newRow("none: on from the field") << "20240501" << 0 << "bbtSearch";
}

void TestHZS000::searchMovesTheFocus()
{
    QFETCH(QString, to);
    QFETCH(int, rows);
    QFETCH(QString, focus);
    TestDb db;
    TestRuntime rt;
    db.insert(QStringLiteral("DZ030MS"), {{"RSV_NO", "A1"}, {"DEPOSIT_SEQ", "1"}, {"DEPOSIT_DATE", "20240510"}, {"DEPOSIT_AMT", "1"}});
    db.insert(QStringLiteral("DZ030MS"), {{"RSV_NO", "A2"}, {"DEPOSIT_SEQ", "1"}, {"DEPOSIT_DATE", "20240520"}, {"DEPOSIT_AMT", "2"}});
    db.insert(QStringLiteral("DZ030MS"), {{"RSV_NO", "A3"}, {"DEPOSIT_SEQ", "1"}, {"DEPOSIT_DATE", "20240530"}, {"DEPOSIT_AMT", "3"}});
    std::unique_ptr<TfrmTSS100> s(createForm<TfrmTSS100>());
    showActive(s.get());
    ScriptScope script;
    s->mdtWorkDateTo->setValue(to);
    s->mdtWorkDate->setFocus();
    QTest::keyClick(s->mdtWorkDate, Qt::Key_Return);   // Enter moves on like Tab
    QCOMPARE(QApplication::focusWidget(), s->mdtWorkDateTo);
    QCOMPARE(s->mdtWorkDateTo->palette().color(QPalette::Base), QColor(255, 255, 225));   // focus colour
    QCOMPARE(s->mdtWorkDate->palette().color(QPalette::Base), QColor(Qt::white));
    // Enter in the first field has just moved the focus; no search has run yet.
    QVERIFY(!s->cdsQuery.isOpen());
    QTest::keyClick(s->mdtWorkDateTo, Qt::Key_Return);   // the last field: the search runs
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s->cdsQuery.recordCount(), rows);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHZS000::cancelKey_data()
{
    QTest::addColumn<QString>("button");   // state of bbtCancel
    QTest::addColumn<bool>("cancels");
    // The key acts for the button, so it must do nothing when the button could not be pressed.
    QTest::newRow("shown") << "shown" << true;
    QTest::newRow("hidden: nothing") << "hidden" << false;
    QTest::newRow("disabled: nothing") << "disabled" << false;
}

void TestHZS000::cancelKey()
{
    QFETCH(QString, button);
    QFETCH(bool, cancels);
    TestDb db;
    TestRuntime rt;
    fillDeposits(db, 5);
    std::unique_ptr<TfrmTSS100> s(createForm<TfrmTSS100>());
    showActive(s.get());
    s->searchMay();
    QCOMPARE(QApplication::focusWidget(), s->rgrGrid);
    // Kept to show that a key without effect leaves the footers as they were.
    const QStringList found = s->footers();
    if (button == QLatin1String("hidden"))
        s->bbtCancel->hide();
    else if (button == QLatin1String("disabled"))
        s->bbtCancel->setEnabled(false);
    ScriptScope script;
    QTest::keyClick(s->rgrGrid, Qt::Key_F8);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    if (cancels) {
        QVERIFY(!s->cdsQuery.isOpen());
        // A cancel empties the grid, closes the footer query and resets the footers, except for
        // the caption in the first.
        QCOMPARE(s->rgrGrid->model()->rowCount(), 0);
        QCOMPARE(s->footers(), (QStringList{"합계", "0", "0", "0"}));
        QVERIFY(!s->qryFooter.isOpen());
        QCOMPARE(QApplication::focusWidget(), s->mdtWorkDate);   // the first search field
    } else {
        QCOMPARE(s->cdsQuery.recordCount(), 5);
        QCOMPARE(s->footers(), found);
        QCOMPARE(QApplication::focusWidget(), s->rgrGrid);
    }
}

void TestHZS000::printAndPreviewAgree_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("keys");   // F11 / Shift+F11 instead of the buttons
    // An empty result is still printed, with title, condition and totals but no detail lines.
    QTest::newRow("none: the frame only") << 0 << false;
    QTest::newRow("a few, by keys") << 3 << true;
    QTest::newRow("three pages") << 100 << false;
}

void TestHZS000::printAndPreviewAgree()
{
    QFETCH(int, rows);
    QFETCH(bool, keys);
    TestDb db;
    TestRuntime rt;
    // With rows at 0 the table still holds the two deposits outside May, so an empty list also
    // proves the date limits.
    fillDeposits(db, rows);
    std::unique_ptr<TfrmTSS100> s(createForm<TfrmTSS100>());
    if (keys)
        showActive(s.get());
    s->searchMay();
    QCOMPARE(s->cdsQuery.recordCount(), rows);

    ScriptScope script;
    if (keys) {
        QTest::keyClick(s.get(), Qt::Key_F11);
        QTest::keyClick(s.get(), Qt::Key_F11, Qt::ShiftModifier);
    } else {
        s->bbtPrint->click();
        s->bbtPreview->click();
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    // One layout for the print and one for the preview; they are not shared.
    QCOMPARE(TfrmHZP100::made, 2);
    QCOMPARE(TfrmHZP100::alive, 0);   // each layout freed after its job

    // the layout ran the screen's own SQL with the screen's values
    QCOMPARE(TfrmHZP100::lastSql, s->qryQuery.sql());
    // FROM_DATE and TO_DATE. The size is checked too, so that a parameter missing on both sides
    // cannot pass unnoticed.
    QCOMPARE(TfrmHZP100::lastParams.size(), 2);
    for (const QString& name : s->qryQuery.paramNames())
        QCOMPARE(TfrmHZP100::lastParams.value(name), s->qryQuery.paramValue(name));

    const PageModel& printed = script->prints().first();
    const PageModel& previewed = script->previews().first();
    QCOMPARE(printed.pageCount(), previewed.pageCount());
    // The data rows use 0, 3 and 100 deposits, so just the last of them takes the branch with
    // three pages.
    QCOMPARE(printed.pageCount(), rows > 84 ? 3 : 1);
    const QString total = QString::number(printed.pageCount());
    for (const PageModel* pages : {&printed, &previewed}) {
        // Gathered over all pages, so a line lost or repeated at a page break shows up in the
        // comparison with the grid.
        QStringList rsvNos, seqs, amounts;
        for (int p = 0; p < pages->pageCount(); ++p) {
            const Page& page = pages->page(p);
            // The total stands on the first page too, so it has to be known before the pages are
            // finished.
            QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), total);
            QCOMPARE(page.textOf(QStringLiteral("qrlPageCurrent")), QString::number(p + 1));
            for (int i = 0; i < page.countOf(QStringLiteral("qrlRsvNo")); ++i) {
                rsvNos << page.textOf(QStringLiteral("qrlRsvNo"), i);
                seqs << page.textOf(QStringLiteral("qrlSeq"), i);
                amounts << page.textOf(QStringLiteral("qrlAmt"), i);
            }
        }
        // line for line what the grid shows
        QCOMPARE(rsvNos.size(), rows);
        const QAbstractItemModel* grid = s->rgrGrid->model();
        // Compares shown texts, not stored values, so the formats of grid and layout have to match
        // as well: 10500 must read 10,500 in both.
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(rsvNos[r], grid->index(r, 1).data().toString());
            QCOMPARE(seqs[r], grid->index(r, 2).data().toString());
            QCOMPARE(amounts[r], grid->index(r, 3).data().toString());
        }
        const Page& first = pages->page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlTitle")), QStringLiteral("입금 조회"));
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition1")),
                 QStringLiteral("시작일자 :  2024-05-01 수요일 ~ 2024-05-31 금요일"));
        const Page& last = pages->page(pages->pageCount() - 1);
        QCOMPARE(last.textOf(QStringLiteral("qrlSumCnt")), QString::number(rows));
        // After a search without rows the NULL sum prints as nothing, although the grid's footer
        // shows 0, and the count prints as 0. The dashes of the layout are replaced in both cases,
        // because a search was run.
        QCOMPARE(last.textOf(QStringLiteral("qrlSumAmt")), rows ? s->rgrGrid->footerText(3) : QString());
    }
}

void TestHZS000::printStopsAndFrees_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("error");   // the box shown, if any
    // The first two situations expect no message at all: the key is simply ignored.
    QTest::newRow("print button hidden") << "print hidden" << "";
    QTest::newRow("preview button disabled") << "preview disabled" << "";
    QTest::newRow("layout fails") << "fails" << "출력 준비 실패";
}

void TestHZS000::printStopsAndFrees()
{
    QFETCH(QString, situation);
    QFETCH(QString, error);
    TestDb db;
    TestRuntime rt;
    fillDeposits(db, 3);
    std::unique_ptr<TfrmTSS100> s(createForm<TfrmTSS100>());
    showActive(s.get());
    s->searchMay();
    ScriptScope script;
    if (!error.isEmpty())
        script->expectError(error);
    if (situation == QLatin1String("print hidden")) {
        s->bbtPrint->hide();
        QTest::keyClick(s.get(), Qt::Key_F11);
    } else if (situation == QLatin1String("preview disabled")) {
        s->bbtPreview->setEnabled(false);
        QTest::keyClick(s.get(), Qt::Key_F11, Qt::ShiftModifier);
    } else {
        // Set right before the click, so the error comes from this preview, after its layout has
        // been built.
        TfrmHZP100::failNext = true;
        s->bbtPreview->click();
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->prints().isEmpty());
    QVERIFY(script->previews().isEmpty());
    QCOMPARE(TfrmHZP100::made, error.isEmpty() ? 0 : 1);   // a silent stop makes no layout
    // Holds for the failing case as well: the layout is freed although an exception left the print
    // early.
    QCOMPARE(TfrmHZP100::alive, 0);
}

void TestHZS000::printShowsTheSearch_data()
{
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("condition");
    // The fields say March by the time of the preview, but the rows on the screen are those of
    // May, so the page has to say May.
    QTest::newRow("date changed after the search")
        << "date changed" << 3 << "시작일자 :  2024-05-01 수요일 ~ 2024-05-31 금요일";
    QTest::newRow("cancelled") << "cancel" << 0 << "";
    QTest::newRow("never searched") << "nothing" << 0 << "";
    QTest::newRow("a refused search keeps the last one")
        << "refused search" << 3 << "시작일자 :  2024-05-01 수요일 ~ 2024-05-31 금요일";
}

// The page lists what the grid shows under the date that was searched.
void TestHZS000::printShowsTheSearch()
{
    QFETCH(QString, after);
    QFETCH(int, rows);
    QFETCH(QString, condition);
    TestDb db;
    TestRuntime rt;
    fillDeposits(db, 3);
    std::unique_ptr<TfrmTSS100> s(createForm<TfrmTSS100>());
    showActive(s.get());
    ScriptScope script;
    if (after != QLatin1String("nothing"))
        s->searchMay();
    if (after == QLatin1String("date changed")) {
        s->mdtWorkDate->setValue(QStringLiteral("20240301"));
        s->mdtWorkDateTo->setValue(QStringLiteral("20240302"));
    } else if (after == QLatin1String("cancel")) {
        s->bbtCancel->click();
    } else if (after == QLatin1String("refused search")) {
        // Month 13 is refused before the SQL or its parameters are set, so the earlier search
        // stays in force for the print.
        s->mdtWorkDate->setValue(QStringLiteral("20241399"));
        script->expectInfo(QStringLiteral("시작일자을(를) 정확히 입력하십시오."));
        s->bbtSearch->click();
    }
    QCOMPARE(s->cdsQuery.recordCount(), rows);
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // A preview is produced in all four cases, also when nothing has been searched; it then has no
    // detail lines.
    QCOMPARE(script->previews().size(), 1);
    const Page& page = script->previews().first().page(0);
    QCOMPARE(page.countOf(QStringLiteral("qrlRsvNo")), rows);
    // trimmed() lets a condition line made of nothing but blanks count as empty.
    QCOMPARE(page.textOf(QStringLiteral("qrlCondition1")).trimmed(), condition);
    // The dash from the layout shows that no footer query was open to fill the count.
    QCOMPARE(page.textOf(QStringLiteral("qrlSumCnt")), rows ? QString::number(rows) : QStringLiteral("-"));
}

void TestHZS000::excelKeyThroughTheBase()
{
    TestDb db;
    TestRuntime rt;
    fillDeposits(db, 2);
    // The directory and the exported file are removed when the test ends.
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/deposits.xls");
    std::unique_ptr<TfrmTSS100> s(createForm<TfrmTSS100>());
    showActive(s.get());
    s->searchMay();
    ScriptScope script;
    // Two boxes in this order: the file name, then the offer to open the file, which is answered
    // No so that no other program is started.
    script->expectSaveFileName(file).expectYesNo(QStringLiteral("저장한 파일(deposits.xls)을 Excel로 불러올까요?"), false);
    QTest::keyClick(s.get(), Qt::Key_F11, Qt::ControlModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Checking both the first and the last bytes makes a file that was cut short fail; the
    // reservation number shows that the rows are in it.
    QVERIFY(bytes.startsWith(QByteArray::fromHex("0908080000001000")));
    QVERIFY(bytes.endsWith(QByteArray::fromHex("0a000000")));
    QVERIFY(bytes.contains("R0002"));
}

// What the user sees after a search: the rows of the dates asked, as the
// grid shows them, the weekdays of both dates and the footers.
void TestHZS000::searchShowsTheRowsAndFooters()
{
    TestDb db;
    TestRuntime rt;
    fillDeposits(db, 12);
    std::unique_ptr<TfrmTSS100> s(createForm<TfrmTSS100>());
    showActive(s.get(), QSize(1008, 670));
    s->searchMay();
    const QAbstractItemModel* m = s->rgrGrid->model();
    QCOMPARE(m->rowCount(), 12);   // April's and June's deposits are not shown
    // Row 2 is the third deposit: 3 May, R0003 and 10000 * 3 + 500, in the masks and formats of
    // the columns.
    QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("2024-05-03"));
    QCOMPARE(m->index(2, 1).data().toString(), QStringLiteral("R0003"));
    QCOMPARE(m->index(2, 3).data().toString(), QStringLiteral("30,500"));
    QCOMPARE(m->index(11, 3).data().toString(), QStringLiteral("120,500"));
    QCOMPARE(s->wlbYoil->text(), QStringLiteral("수요일"));
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("금요일"));
    // 10000 * 78 for the numbers 1 to 12, plus 12 * 500, makes 786,000.
    QCOMPARE(s->footers(), (QStringList{"합계", "12건", "0", "786,000"}));
    QCOMPARE(QApplication::focusWidget(), s->rgrGrid);
}

void TestHZS000::pagesKeepFootersPrintAndSheet_data()
{
    QTest::addColumn<bool>("inPages");
    QTest::newRow("read whole") << false;
    QTest::newRow("read in pages") << true;
}

// More deposits than a page: the grid holds a page or all of them, the
// footers, the print and the worksheet have every row either way.
void TestHZS000::pagesKeepFootersPrintAndSheet()
{
    QFETCH(bool, inPages);
    TestDb db;
    TestRuntime rt;
    // Two full pages and a half-filled third. The footer text below expects 250 rows, so a page
    // holds 100.
    const int rows = 2 * TfrmZZS020::kPageRows + 50;
    fillDeposits(db, rows);
    std::unique_ptr<TfrmTSS100> s(inPages ? createForm<TfrmTSS101>() : createForm<TfrmTSS100>());
    s->searchMay();
    // In pages the list holds the first 100 rows after a search and can fetch more; read whole it
    // holds 250 and there is nothing left to fetch.
    QCOMPARE(s->cdsQuery.recordCount(), inPages ? TfrmZZS020::kPageRows : rows);
    QCOMPARE(s->cdsQuery.canFetchMore(), inPages);
    // The totals come from their own query and so do not depend on how much the grid has read:
    // 10000 * 31375 + 250 * 500 = 313,875,000.
    QCOMPARE(s->footers(), (QStringList{"합계", "250건", "0", "313,875,000"}));

    // A separate query with the same SQL and parameters gives the full list without making the
    // grid fetch more. The expected order is read, not counted up, because the list is sorted by
    // date: R0001 is followed by R0032, which is also on 1 May.
    SqlQuery whole;
    whole.copyFrom(s->qryQuery);
    whole.open();
    QStringList rsvNos;
    for (const QStringList& r : whole.rows())
        rsvNos << r.at(1);
    whole.close();
    QCOMPARE(rsvNos.size(), rows);

    ScriptScope script;
    s->bbtPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    const PageModel& printed = script->prints().first();
    QStringList printedNos;
    for (int p = 0; p < printed.pageCount(); ++p)
        for (int i = 0; i < printed.page(p).countOf(QStringLiteral("qrlRsvNo")); ++i)
            printedNos << printed.page(p).textOf(QStringLiteral("qrlRsvNo"), i);
    // Compares order as well as content, so a row repeated or skipped where two pages of the list
    // meet would be found.
    QCOMPARE(printedNos, rsvNos);
    QCOMPARE(printed.page(printed.pageCount() - 1).textOf(QStringLiteral("qrlSumCnt")), QString::number(rows));

    QStringList sheetNos;
    // Index 1 is the reservation number, the same column as in the query and the grid.
    for (const QStringList& r : s->excelSheet().rows)
        sheetNos << r.at(1);
    QCOMPARE(sheetNos, rsvNos);
    // Printing and building the sheet did not pull further rows into the grid; the list is as long
    // as it was after the search.
    QCOMPARE(s->cdsQuery.recordCount(), inPages ? TfrmZZS020::kPageRows : rows);
}

// Supplies main() for this test program; the moc output is included after it because the Q_OBJECT
// classes are declared in the .cpp itself.
QTEST_MAIN(TestHZS000)
#include "tst_hzs000.moc"
