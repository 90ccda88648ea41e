// The monthly report screens in the embedded viewer: the month field and its
// buttons, the report files and parameter strings (trailing blanks
// included), the viewer settings around the opening, the 세금포합 box that
// follows "매출별", and a month that is no month.
#include "FormSupport.h"
#include "GolfIni.h"
#include "HHS260.h"
#include "HHS270.h"
#include "Runtime.h"
#include "report/ReportViewer.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// reports() compares the whole address with this prefix plus the file name, so the host here has
// to stay the SERVER value that openScreen() writes.
const QString kServer = QStringLiteral("http://rpt.noru.local:8080/REPORT/골프관리/");

// A month screen as the desk opens it, on the report server of the tests.
template <class Screen>
std::unique_ptr<Screen> openScreen()
{
    // The server is written before the screen is created, so it is in place whenever the screen
    // reads it. A failed write gives a null pointer, which the callers turn into a test failure
    // with QVERIFY(f).
    if (!WriteGolfIni("REPORT", "SERVER", "rpt.noru.local"))
        return nullptr;
    std::unique_ptr<Screen> f(createForm<Screen>());
    // The window has to be the active one: QApplication::focusWidget(), which monthThatIsNoMonth()
    // reads, is null while no window of the application has the focus.
    showActive(f.get(), kScreenSize);
    return f;
}

// Gives either screen through the base class they share, so one test body can run for both. Every
// name other than "HHS270" opens HHS260, so a further screen in the data rows needs its own branch
// here.
std::unique_ptr<TfrmMonthReport> openByName(const QString& screen)
{
    if (screen == QLatin1String("HHS270"))
        return openScreen<TfrmHHS270>();
    return openScreen<TfrmHHS260>();
}

// The viewer's settings at the moment it opens, and how often it opened.
struct OpenWatch {
    int opened = 0;
    // -1 means that no report has opened yet. It differs from the 0 the tests expect, so a viewer
    // that never opened can't pass for one with the right setting.
    int autoAdjust = -1;
    int zoomRatio = -1;

    explicit OpenWatch(ReportViewer* v)
    {
        // The lambda runs inside the signal, so it copies the settings before the code that opened
        // the report goes on. The connection ends with the viewer and not with the watch, and it
        // holds the watch's address, so a watch must stay where it is while reports can open.
        QObject::connect(v, &ReportViewer::opened, v, [this, v] {
            ++opened;
            autoAdjust = v->autoAdjust();
            zoomRatio = v->zoomRatio();
        });
    }
};

} // namespace

// Each slot with a _data partner runs once per row of it, and init() and cleanup() run around each
// of those rows, so every row starts at the same fixed time.
class TestHHS260 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Makes 202605 the current month, which the expected values below count from: one month back
    // from an empty field is 202604, one on is 202606.
    void init() { appclock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void screens_data();
    void screens();
    void thisMonthOnFirstShowOnly();
    void monthButtons_data();
    void monthButtons();
    void reports_data();
    void reports();
    void noChoiceOpensNothing();
    void salesFitAfterOpening();
    void lockerViewerSetFirst();
    void taxBoxFollowsSales();
    void monthThatIsNoMonth_data();
    void monthThatIsNoMonth();
};

void TestHHS260::screens_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("time slots") << "HHS260";
    QTest::newRow("lockers") << "HHS270";
}

// Checks what both screens have in common through the base class, then the parts that HHS260 alone
// has.
void TestHHS260::screens()
{
    QFETCH(QString, screen);
    TestRuntime rt;
    std::unique_ptr<TfrmMonthReport> f = openByName(screen);
    QVERIFY(f);
    QCOMPARE(f->objectName(), QStringLiteral("frm") + screen);
    QCOMPARE(f->windowTitle(), QStringLiteral("frm") + screen);
    // isHidden() tells whether the widget itself was hidden, whatever its parents do, so the
    // result does not depend on the window being on screen.
    QVERIFY(f->bbtPrint->isHidden());
    QVERIFY(f->bbtPreview->isHidden());
    QVERIFY(!f->bbtSearch->isHidden());
    QCOMPARE(f->lblMonth->text(), QStringLiteral("조회 년월"));
    QCOMPARE(f->medMonth->editMask(), QStringLiteral("!9999-99;0;"));
    // Four digits, the dash and two digits make the 7 characters, as in "2026-05".
    QCOMPARE(f->medMonth->editText().size(), 7);
    QVERIFY(f->panSearch->isAncestorOf(f->medMonth));
    QVERIFY(f->panSearch->isAncestorOf(f->btnMinus));
    QVERIFY(f->panSearch->isAncestorOf(f->btnPlus));
    QVERIFY(f->panMain->isAncestorOf(f->Rdviewer401));
    QVERIFY(f->Rdviewer401->address().isEmpty());   // nothing opens on its own
    // The cast gives null for the locker screen, so the radio buttons and the tax box are checked
    // for HHS260 only.
    if (auto* s = qobject_cast<TfrmHHS260*>(f.get())) {
        QCOMPARE(s->grpGubun->title(), QStringLiteral("구분"));
        QCOMPARE(s->RB_TEAM->text(), QStringLiteral("팀별"));
        QCOMPARE(s->RB_inwon->text(), QStringLiteral("인원별"));
        QCOMPARE(s->RB_sale->text(), QStringLiteral("매출별"));
        QCOMPARE(s->ChkInVat->text(), QStringLiteral("세금포합"));
        // No button is chosen at the start, which is the state noChoiceOpensNothing() relies on
        // when it searches straight away.
        for (QRadioButton* rb : {s->RB_TEAM, s->RB_inwon, s->RB_sale})
            QVERIFY(!rb->isChecked());
        QVERIFY(s->ChkInVat->isHidden());
        QVERIFY(!s->ChkInVat->isChecked());
    }
    // F11 and Shift+F11 do nothing: the viewer prints
    ScriptScope script;
    QTest::keyClick(f.get(), Qt::Key_F11);
    QTest::keyClick(f.get(), Qt::Key_F11, Qt::ShiftModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->prints().isEmpty());
    QVERIFY(script->previews().isEmpty());
}

// Creates the form without openScreen(), because it needs to see the field before the first show,
// and no report is opened that would need a server.
void TestHHS260::thisMonthOnFirstShowOnly()
{
    TestRuntime rt;
    std::unique_ptr<TfrmHHS270> f(createForm<TfrmHHS270>());
    QVERIFY(f->medMonth->isBlank());
    f->show();
    QCOMPARE(f->Month(), QStringLiteral("202605"));
    QCOMPARE(f->medMonth->editText(), QStringLiteral("2026-05"));
    // A month other than the current one shows whether the second show fills the field again: if
    // it did, Month() would go back to 202605.
    f->medMonth->setValue(QStringLiteral("202511"));
    f->hide();   // another tab, then back
    f->show();
    QCOMPARE(f->Month(), QStringLiteral("202511"));
}

void TestHHS260::monthButtons_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("step");   // -1 previous, +1 next
    QTest::addColumn<QString>("month");
    // today is 2026-05-06
    QTest::newRow("January back: December before") << "202401" << -1 << "202312";
    QTest::newRow("December on: January after") << "202412" << 1 << "202501";
    QTest::newRow("within the year back") << "202407" << -1 << "202406";
    QTest::newRow("within the year on") << "202407" << 1 << "202408";
    QTest::newRow("empty back: from this month") << "" << -1 << "202604";
    QTest::newRow("empty on: from this month") << "" << 1 << "202606";
    // "2024" has no month part, so the step starts from 202605 and gives 202604; the typed year is
    // dropped, not completed.
    QTest::newRow("partly typed: as empty") << "2024" << -1 << "202604";
    QTest::newRow("month 13: as empty") << "202413" << 1 << "202606";
    QTest::newRow("month 00: as empty") << "202400" << -1 << "202604";
    // A step back would lead to year 0 and, in the next row, a step on to year 10000, which the
    // four year digits of the mask can't hold. The month is expected to stay as typed.
    QTest::newRow("before year 1: stays") << "000101" << -1 << "000101";
    QTest::newRow("after year 9999: stays") << "999912" << 1 << "999912";
}

void TestHHS260::monthButtons()
{
    QFETCH(QString, typed);
    QFETCH(int, step);
    QFETCH(QString, month);
    TestRuntime rt;
    for (const QString& screen : {QStringLiteral("HHS260"), QStringLiteral("HHS270")}) {
        std::unique_ptr<TfrmMonthReport> f = openByName(screen);
        QVERIFY(f);
        // Set after the screen was shown, because the first show fills in the current month; set
        // earlier, the empty rows would no longer be empty.
        f->medMonth->setValue(typed);
        ScriptScope script;
        // Only the sign of step matters: it picks the button, which is clicked once.
        QTest::mouseClick(step < 0 ? f->btnMinus : f->btnPlus, Qt::LeftButton);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(f->Month(), month);
        QVERIFY(f->Rdviewer401->address().isEmpty());   // nothing searched
    }
}

void TestHHS260::reports_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("choice");   // the radio button's name
    QTest::addColumn<bool>("vat");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("params");
    // The blanks at the end of the parameters belong to the expected value, as QCOMPARE compares
    // the strings exactly: one blank for teams and head counts, two after the tax flag of the
    // sales, none for the lockers.
    QTest::newRow("팀별") << "HHS260" << "RB_TEAM" << false << "월간시간대별팀현황.mrd" << "/rp [202603] ";
    QTest::newRow("인원별") << "HHS260" << "RB_inwon" << false << "월간시간대별인원현황.mrd" << "/rp [202603] ";
    QTest::newRow("매출별 with tax") << "HHS260" << "RB_sale" << true << "월간시간대별매출현황.mrd"
                                  << "/rp [202603] [Y]  ";
    QTest::newRow("매출별 without tax") << "HHS260" << "RB_sale" << false << "월간시간대별매출현황.mrd"
                                     << "/rp [202603] [N]  ";
    // The locker screen has no choice to make. The empty name makes reports() skip the radio
    // button and the tax box.
    QTest::newRow("lockers") << "HHS270" << "" << false << "GOLF_LOCKER2.mrd" << "/rp [202603]";
}

void TestHHS260::reports()
{
    QFETCH(QString, screen);
    QFETCH(QString, choice);
    QFETCH(bool, vat);
    QFETCH(QString, file);
    QFETCH(QString, params);
    TestRuntime rt;
    std::unique_ptr<TfrmMonthReport> f = openByName(screen);
    QVERIFY(f);
    if (!choice.isEmpty()) {
        auto* rb = f->findChild<QRadioButton*>(choice);
        QVERIFY(rb);
        // A real click also runs what the screen does on a choice. For the sales this shows the
        // tax box, which has to be visible before the next step can click it.
        QTest::mouseClick(rb, Qt::LeftButton);
        QVERIFY(rb->isChecked());
        if (vat)
            QTest::mouseClick(f->findChild<QCheckBox*>(QStringLiteral("ChkInVat")), Qt::LeftButton);
    }
    // March differs from the fixed current month, so 202603 in the parameters proves that the
    // field was read and not the clock.
    f->medMonth->setValue(QStringLiteral("202603"));
    ScriptScope script;
    // The key goes to the form and not to the search button, so this covers the shortcut; other
    // tests click the button.
    QTest::keyClick(f.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->Rdviewer401->address(), kServer + file);
    QCOMPARE(f->Rdviewer401->params(), params);
    QCOMPARE(f->ReportParams, params);
}

// With a valid month but no report chosen, the search ends silently: no message is scripted, the
// viewer gets no address and its fit setting stays at 0.
void TestHHS260::noChoiceOpensNothing()
{
    TestRuntime rt;
    std::unique_ptr<TfrmHHS260> f = openScreen<TfrmHHS260>();
    QVERIFY(f);
    OpenWatch watch(f->Rdviewer401);
    ScriptScope script;
    QTest::mouseClick(f->bbtSearch, Qt::LeftButton);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(watch.opened, 0);
    QVERIFY(f->Rdviewer401->address().isEmpty());
    QCOMPARE(f->Rdviewer401->autoAdjust(), 0);
}

void TestHHS260::salesFitAfterOpening()
{
    TestRuntime rt;
    std::unique_ptr<TfrmHHS260> f = openScreen<TfrmHHS260>();
    QVERIFY(f);
    QTest::mouseClick(f->RB_sale, Qt::LeftButton);
    OpenWatch watch(f->Rdviewer401);
    f->bbtSearch->click();
    QCOMPARE(watch.opened, 1);
    // The order is what counts here: the watch saw 0 while the report was opening, and the viewer
    // has 2 once the click has returned. Setting the fit before opening would make this value 2.
    QCOMPARE(watch.autoAdjust, 0);   // set only once the report is open
    QCOMPARE(f->Rdviewer401->autoAdjust(), 2);
    // The month is the one filled in by the first show, and the tax box that was left unticked
    // gives N.
    QCOMPARE(f->Rdviewer401->params(), QStringLiteral("/rp [202605] [N]  "));
    // a hidden search button opens nothing
    f->bbtSearch->hide();
    // The handler is called directly, so that its own check of the button is what stops the
    // search. The guard has to return false, and the count stays at 1.
    QVERIFY(!guard([&] { f->bbtSearchClick(); }));
    QCOMPARE(watch.opened, 1);
}

void TestHHS260::lockerViewerSetFirst()
{
    TestRuntime rt;
    std::unique_ptr<TfrmHHS270> f = openScreen<TfrmHHS270>();
    QVERIFY(f);
    // Both settings start at values other than the expected ones, so the 0 and the 150 seen at the
    // opening can only come from the search. Unlike the sales report, they have to be in place
    // before the report opens.
    f->Rdviewer401->setAutoAdjust(2);
    f->Rdviewer401->setZoomRatio(90);
    OpenWatch watch(f->Rdviewer401);
    f->bbtSearch->click();
    QCOMPARE(watch.opened, 1);
    QCOMPARE(watch.autoAdjust, 0);
    QCOMPARE(watch.zoomRatio, 150);
    QCOMPARE(f->Rdviewer401->params(), QStringLiteral("/rp [202605]"));
    // Enter in the month searches as well
    f->medMonth->setFocus();
    // The count goes from 1 to 2, although the month and so the parameters are the same: a
    // repeated search opens the report again.
    QTest::keyClick(f->medMonth, Qt::Key_Return);
    QCOMPARE(watch.opened, 2);
}

void TestHHS260::taxBoxFollowsSales()
{
    TestRuntime rt;
    std::unique_ptr<TfrmHHS260> f = openScreen<TfrmHHS260>();
    QVERIFY(f);
    QTest::mouseClick(f->RB_sale, Qt::LeftButton);
    QVERIFY(!f->ChkInVat->isHidden());
    QTest::mouseClick(f->ChkInVat, Qt::LeftButton);
    QVERIFY(f->ChkInVat->isChecked());
    QTest::mouseClick(f->RB_TEAM, Qt::LeftButton);
    QVERIFY(f->ChkInVat->isHidden());
    // Hiding the box leaves its tick alone, which the rest of the test builds on.
    QVERIFY(f->ChkInVat->isChecked());
    // the arrow keys choose as well
    f->RB_TEAM->setFocus();
    // Qt moves the choice along with the focus in a group of radio buttons, so the box has to
    // follow the choice however it was made, not just a mouse click.
    QTest::keyClick(f->RB_TEAM, Qt::Key_Right);
    QVERIFY(f->RB_inwon->isChecked());
    QVERIFY(f->ChkInVat->isHidden());
    QTest::keyClick(f->RB_inwon, Qt::Key_Right);
    QVERIFY(f->RB_sale->isChecked());
    QVERIFY(!f->ChkInVat->isHidden());
    QVERIFY(f->ChkInVat->isChecked());   // kept through the switch
    f->bbtSearch->click();
    // The tick made before the two switches still reaches the report as Y.
    QCOMPARE(f->Rdviewer401->params(), QStringLiteral("/rp [202605] [Y]  "));
}

void TestHHS260::monthThatIsNoMonth_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString empty = QStringLiteral("조회 년월을(를) 먼저 입력하십시오.");
    const QString wrong = QStringLiteral("조회 년월을(를) 정확히 입력하십시오.");
    // Four rows for each screen. An empty field has its own message; a partly typed month and the
    // months 13 and 00 share the other one. The screen is part of the row name to keep the names
    // distinct.
    for (const char* screen : {"HHS260", "HHS270"}) {
        const QString s = QString::fromLatin1(screen);
        QTest::addRow("%s empty", screen) << s << "" << empty;
        QTest::addRow("%s partly typed", screen) << s << "2024" << wrong;
        QTest::addRow("%s month 13", screen) << s << "202413" << wrong;
        QTest::addRow("%s month 00", screen) << s << "202400" << wrong;
    }
}

void TestHHS260::monthThatIsNoMonth()
{
    QFETCH(QString, screen);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestRuntime rt;
    std::unique_ptr<TfrmMonthReport> f = openByName(screen);
    QVERIFY(f);
    // Without a choice HHS260 opens nothing even for a good month, so one is made to leave the
    // month as the only reason for the refusal.
    if (auto* s = qobject_cast<TfrmHHS260*>(f.get()))
        QTest::mouseClick(s->RB_TEAM, Qt::LeftButton);
    f->medMonth->setValue(typed);
    // Takes the focus away from the month first; otherwise the last check would pass without the
    // screen moving it back.
    f->bbtSearch->setFocus();
    ScriptScope script;
    // Has to be scripted before the key press, because the message comes up while the key is being
    // handled.
    script->expectInfo(message);
    QTest::keyClick(f.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f->Rdviewer401->address().isEmpty());
    QVERIFY(f->ReportParams.isEmpty());
    // QCOMPARE needs both sides to have the same type, hence the cast to QWidget*.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->medMonth));
}

QTEST_MAIN(TestHHS260)
#include "tst_hhs260.moc"
