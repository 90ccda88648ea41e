// The report-server call: addresses, the parameter string and its refusal,
// the viewer window, and the reservation check that prints through it.
#include "Errors.h"
#include "FormSupport.h"
#include "GolfIni.h"
#include "HZH040.h"
#include "HZR040.h"
#include "ReportCall.h"
#include "report/ReportViewer.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <optional>

namespace {

// Deletes report windows a test left behind, whether it passed or returned early on a failed
// check. cleanup() calls this after every test function and data row, so reservationPrint can
// insist on finding exactly one window.
void closeReportWindows()
{
    for (TReportWindow* w : topLevelsOf<TReportWindow>())
        delete w;
}

// Inserts one CA020MS row. The fixed codes and employee numbers match rows that seedReservations
// adds, so reservationNotFound can check the looked-up names: charge 00 gives 정회원, VIP Y gives
// VIP, G1001 gives 김하늘 and G1002 gives 이솔.
void reservation(TestDb& db, const QString& rsvNo, const QString& date, const QString& course, const QString& time,
                 const QString& name, const QString& status)
{
    db.insert("CA020MS", {{"RSV_NO", rsvNo},       {"COME_DATE", date},    {"COURSE_CODE", course},
                          {"COME_TIME", time},     {"STATUS_CODE", status}, {"GUEST_NAME", name},
                          {"MEMBER_NO", "0010010001"}, {"CHARGE_GUBUN", "00"}, {"RATE_GUBUN", "00"},
                          {"VIP_YN", "Y"},         {"PERSON_CNT", "4"},    {"I_EMP_NO", "G1001"},
                          {"U_EMP_NO", "G1002"}});
}

void seedReservations(TestDb& db)
{
    // ITEM7 separates live reservations from dead ones: the searches below expect RV and WI rows,
    // marked Y, and leave out RC and NS, marked N.
    for (auto [d, n, i7] : {std::tuple{"RV", "예약", "Y"}, {"WI", "워크인", "Y"}, {"RC", "예약취소", "N"},
                            {"NS", "노쇼", "N"}})
        db.insert("ZX010MS", {{"HEAD", "C0103"}, {"DETAIL", d}, {"DETAIL_NAME", n}, {"ITEM7", i7}});
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "IC"}, {"DETAIL_NAME", "IN"}});
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "OC"}, {"DETAIL_NAME", "OUT"}});
    db.insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "00"}, {"DETAIL_NAME", "정회원"}});
    db.insert("ZX010MS", {{"HEAD", "B0021"}, {"DETAIL", "00"}, {"DETAIL_NAME", "해당없음"}});
    db.insert("ZX010MS", {{"HEAD", "C0010"}, {"DETAIL", "Y"}, {"DETAIL_NAME", "VIP"}});
    db.insert("ZA010MS", {{"EMP_NO", "G1001"}, {"EMP_NAME", "김하늘"}});
    db.insert("ZA010MS", {{"EMP_NO", "G1002"}, {"EMP_NAME", "이솔"}});
    // R0002 and R0003 share a day, so a sort on the date alone would not settle their order; the
    // expected lists put R0003 at 0800 ahead of R0002 at 0730.
    reservation(db, "R0001", "20250301", "IC", "0700", "김민준", "RV");
    reservation(db, "R0002", "20250305", "OC", "0730", "김민준", "WI");
    reservation(db, "R0003", "20250305", "IC", "0800", "박김준", "RV");
    reservation(db, "R0004", "20250310", "IC", "0700", "김민준", "RC");   // cancelled
    reservation(db, "R0005", "20250312", "IC", "0700", "김민준", "NS");   // no-show
    reservation(db, "R0006", "20250220", "IC", "0900", "이도윤", "RV");
}

}  // namespace

// Slots that read settings or tables create their own TestRuntime and TestDb, so one slot's
// reservations do not reach the next. Report windows are top-level and outlive the slot that
// opened them, which is why cleanup() has to remove them.
class TestReportCall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void cleanup() { closeReportWindows(); }
    void address_data();
    void address();
    void params_data();
    void params();
    void bracketRefused();
    void viewerWindowOpensTheReport();
    void reservationSearch_data();
    void reservationSearch();
    void reservationNotFound();
    void reservationPrint_data();
    void reservationPrint();
    void reservationPrintRefusesBrackets();
    void openerShowsTheDialog();
};

// The server travels through the table as an int, a type QtTest columns already know, and
// address() casts it back to ReportServer.
void TestReportCall::address_data()
{
    QTest::addColumn<QStringList>("ini");   // key=value of [REPORT]
    QTest::addColumn<int>("server");
    QTest::addColumn<QString>("address");
    // One set of settings serves three rows: Main takes SERVER with PORT, MainDefaultPort takes
    // SERVER and leaves the port out, and Second takes SERVER2, also without a port.
    const QStringList both = {"SERVER=rpt.hanui.local", "PORT=8080", "SERVER2=stat.hanui.local"};
    QTest::newRow("main at its report port") << both << int(ReportServer::Main)
                                             << "http://rpt.hanui.local:8080/REPORT/골프관리/a.mrd";
    QTest::newRow("main at the default port") << both << int(ReportServer::MainDefaultPort)
                                              << "http://rpt.hanui.local/REPORT/골프관리/a.mrd";
    QTest::newRow("second server") << both << int(ReportServer::Second)
                                   << "http://stat.hanui.local/REPORT/골프관리/a.mrd";
    QTest::newRow("other port") << QStringList{"SERVER=10.1.1.5", "PORT=9090"} << int(ReportServer::Main)
                                << "http://10.1.1.5:9090/REPORT/골프관리/a.mrd";
    // With SERVER2 absent the main host steps in, but the address still carries no port, as for a
    // real second server.
    QTest::newRow("no second server: the main one") << QStringList{"SERVER=10.1.1.5"} << int(ReportServer::Second)
                                                    << "http://10.1.1.5/REPORT/골프관리/a.mrd";
    // With an empty section both defaults show: host localhost and port 8080.
    QTest::newRow("nothing configured") << QStringList{} << int(ReportServer::Main)
                                        << "http://localhost:8080/REPORT/골프관리/a.mrd";
}

void TestReportCall::address()
{
    QFETCH(QStringList, ini);
    QFETCH(int, server);
    QFETCH(QString, address);
    TestRuntime rt;
    // Splits at the first equals sign: section 0 is the key and everything from section 1 on is
    // the value, so "PORT=8080" writes 8080 under PORT.
    for (const QString& kv : ini)
        QVERIFY(WriteGolfIni("REPORT", kv.section('=', 0, 0), kv.section('=', 1)));
    QCOMPARE(ReportAddress("a.mrd", ReportServer(server)), address);
}

// Each value gets its own pair of brackets after /rp, with one blank before each pair. An empty
// value still yields [], so the values after it keep their position, and an empty list leaves /rp
// without a trailing blank.
void TestReportCall::params_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("params");
    QTest::newRow("one value") << QStringList{"20250301"} << "/rp [20250301]";
    QTest::newRow("date and name") << QStringList{"20250301", "김하늘"} << "/rp [20250301] [김하늘]";
    QTest::newRow("empty values stay") << QStringList{"%%", "", ""} << "/rp [%%] [] []";
    QTest::newRow("blanks inside kept") << QStringList{"% 김 %"} << "/rp [% 김 %]";
    QTest::newRow("no values") << QStringList{} << "/rp";
}

void TestReportCall::params()
{
    QFETCH(QStringList, values);
    QFETCH(QString, params);
    // A refusal comes back as an empty optional; value_or turns it into a readable mismatch
    // instead of reading a value that is not there.
    QCOMPARE(TryReportParams(values).value_or("refused"), params);
}

// Checks both ways of building the string: TryReportParams reports a refusal through an empty
// optional, while BuildReportParams shows the message and throws SilentAbort.
void TestReportCall::bracketRefused()
{
    // A pair, a lone closing and a lone opening bracket are tried separately, because a check for
    // just one of the two characters would let one of the lone cases through.
    for (const QString& bad : {QStringLiteral("김[1]"), QStringLiteral("]"), QStringLiteral("[")}) {
        QVERIFY(!TryReportParams({"20250301", bad}).has_value());
        // A new script per value, so each refusal has to show its own message.
        ScriptScope script;
        script->expectInfo(kReportParamRefusal);
        bool silent = false;
        try {
            BuildReportParams({"20250301", bad});
        } catch (const SilentAbort&) {
            silent = true;
        }
        QVERIFY(silent);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
}

void TestReportCall::viewerWindowOpensTheReport()
{
    TestRuntime rt;
    QVERIFY(WriteGolfIni("REPORT", "SERVER", "rpt.hanui.local"));
    // Held by a plain pointer because the window deletes itself on close; a unique_ptr would
    // delete it a second time. If a check fails earlier, cleanup() removes it.
    auto* w = new TfrmHZR040();
    QCOMPARE(w->objectName(), QStringLiteral("frmHZR040"));
    QCOMPARE(w->windowTitle(), QStringLiteral("frmHZR040"));
    QCOMPARE(w->Rdviewer401->objectName(), QStringLiteral("Rdviewer401"));
    QVERIFY(w->Rdviewer401->address().isEmpty());   // nothing opens before the window shows
    // The parameters must be set before the window is shown, since showing it is what hands
    // address and parameters to the viewer.
    w->ReportParams = "/rp [%김%] [20250301] []";
    ShowReportWindow(w);
    // No PORT was written, so the address falls back to 8080.
    QCOMPARE(w->Rdviewer401->address(), QStringLiteral("http://rpt.hanui.local:8080/REPORT/골프관리/예약자확인.mrd"));
    QCOMPARE(w->Rdviewer401->params(), QStringLiteral("/rp [%김%] [20250301] []"));
    QCOMPARE(w->Rdviewer401->zoomRatio(), 90);
    QCOMPARE(w->Rdviewer401->autoAdjust(), 0);
    // opened once: restored or shown again, the viewer keeps what the user set
    w->Rdviewer401->setZoomRatio(120);
    // Both ways of coming back on screen are tried. Opening the report again would put the zoom
    // back to 90, so a surviving 120 proves that it was opened once.
    w->showMinimized();
    w->showNormal();
    w->hide();
    w->show();
    QCOMPARE(w->Rdviewer401->zoomRatio(), 120);
    // and it frees itself when closed
    QPointer<TfrmHZR040> alive(w);
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    w->close();
    // Qt defers the deletion of a window closed with WA_DeleteOnClose, so the check has to keep
    // the event loop running until the QPointer turns null.
    QTRY_VERIFY(alive.isNull());
}

void TestReportCall::reservationSearch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rsvNos");
    QTest::newRow("no dates: every live one of the name, newest first")
        << "김" << "" << "" << QStringList{"R0003", "R0002", "R0001"};
    // R0002 alone remains: R0001 lies a day before the limit, R0003 belongs to 박김준, whose name
    // does not contain 김민준, and R0004 and R0005 are not live.
    QTest::newRow("only from") << "김민준" << "20250302" << "" << QStringList{"R0002"};
    // The end date itself counts, so R0001 on 20250301 is found along with the older R0006.
    QTest::newRow("only to") << "" << "" << "20250301" << QStringList{"R0001", "R0006"};
    // R0001 sits on the first day and R0002 and R0003 on the last, so treating either limit as
    // exclusive would lose rows.
    QTest::newRow("both dates included") << "" << "20250301" << "20250305"
                                         << QStringList{"R0003", "R0002", "R0001"};
}

void TestReportCall::reservationSearch()
{
    QFETCH(QString, name);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rsvNos);
    TestRuntime rt;
    TestDb db;
    seedReservations(db);
    std::unique_ptr<TfrmHZH040> d(createForm<TfrmHZH040>());
    QCOMPARE(d->windowTitle(), QStringLiteral("예약확인"));
    d->edtRsvName->setText(name);
    d->mdtRsvDateFrom->setValue(from);
    d->mdtRsvDateTo->setValue(to);
    ScriptScope script;
    d->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QStringList got;
    for (int r = 0; r < d->cdsQuery.recordCount(); ++r)
        got << d->cdsQuery.value(r, "RSV_NO");
    // Compared without sorting, so this checks the newest-first order as well as the rows found.
    QCOMPARE(got, rsvNos);
}

void TestReportCall::reservationNotFound()
{
    TestRuntime rt;
    TestDb db;
    seedReservations(db);
    std::unique_ptr<TfrmHZH040> d(createForm<TfrmHZH040>());
    // QApplication::focusWidget() reports focus within the active window, so the dialog must be
    // shown and active before the focus check below.
    showActive(d.get());
    d->edtRsvName->setText("없는사람");
    ScriptScope script;
    script->expectInfo("조회할 내용이 없습니다.");
    d->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(QApplication::focusWidget(), d->edtRsvName);
    // the grid's row shows the formatted values
    d->edtRsvName->setText("박김준");
    d->bbtSearch->click();
    QCOMPARE(d->cdsQuery.recordCount(), 1);
    auto cell = [&](const char* f) { return d->cdsQuery.value(0, QString::fromLatin1(f)); };
    // The dataset itself delivers display text: 20250305 becomes 2025-03-05 and 0800 becomes
    // 08:00.
    QCOMPARE(cell("COME_DATE"), QStringLiteral("2025-03-05"));
    QCOMPARE(cell("COURSE_CODE_NAME"), QStringLiteral("IN"));
    QCOMPARE(cell("COME_TIME"), QStringLiteral("08:00"));
    QCOMPARE(cell("CHARGE_GUBUN_NAME"), QStringLiteral("정회원"));
    QCOMPARE(cell("VIP_YN_NAME"), QStringLiteral("VIP"));
    // No deposit rows are seeded, and the amount still reads 0 rather than blank.
    QCOMPARE(cell("RSV_AMT"), QStringLiteral("0"));
    QCOMPARE(cell("I_EMP_NAME"), QStringLiteral("김하늘"));
    QCOMPARE(cell("U_EMP_NAME"), QStringLiteral("이솔"));
}

void TestReportCall::reservationPrint_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("params");
    // The name is wrapped in percent signs even when empty, while the dates go in as plain digits
    // or stay empty.
    QTest::newRow("empty name: the two percent signs") << "" << "" << "" << "/rp [%%] [] []";
    QTest::newRow("name and dates") << "김민준" << "20250301" << "20250331" << "/rp [%김민준%] [20250301] [20250331]";
    QTest::newRow("only from") << "이" << "20250301" << "" << "/rp [%이%] [20250301] []";
}

// No reservations are seeded: printing takes its parameters from the three input fields and not
// from found rows.
void TestReportCall::reservationPrint()
{
    QFETCH(QString, name);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, params);
    TestRuntime rt;
    QVERIFY(WriteGolfIni("REPORT", "SERVER", "rpt"));
    TestDb db;
    std::unique_ptr<TfrmHZH040> d(createForm<TfrmHZH040>());
    QCOMPARE(d->sbtviewprint->text(), QStringLiteral("예약확인 출력"));
    d->edtRsvName->setText(name);
    d->mdtRsvDateFrom->setValue(from);
    d->mdtRsvDateTo->setValue(to);
    d->sbtviewprint->click();   // no search needed first
    const QList<TReportWindow*> windows = topLevelsOf<TReportWindow>();
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows[0]->isVisible());
    QCOMPARE(windows[0]->objectName(), QStringLiteral("frmHZR040"));
    QCOMPARE(windows[0]->Rdviewer401->address(), QStringLiteral("http://rpt:8080/REPORT/골프관리/예약자확인.mrd"));
    QCOMPARE(windows[0]->Rdviewer401->params(), params);
    // Without a parent the window is not destroyed along with the dialog, so the report can stay
    // open after the reservation check is gone.
    QCOMPARE(windows[0]->parent(), nullptr);
}

void TestReportCall::reservationPrintRefusesBrackets()
{
    TestRuntime rt;
    TestDb db;
    std::unique_ptr<TfrmHZH040> d(createForm<TfrmHZH040>());
    // Put into the string as it stands, this name would give "/rp [%김] [20990101%] [] []": four
    // values instead of three, with the dates pushed out of place. That is why brackets are
    // refused.
    d->edtRsvName->setText("김] [20990101");
    ScriptScope script;
    script->expectInfo(kReportParamRefusal);
    d->sbtviewprint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The refusal has to come before any window is created, not merely before it is shown.
    QVERIFY(topLevelsOf<TReportWindow>().isEmpty());
}

void TestReportCall::openerShowsTheDialog()
{
    TestRuntime rt;
    TestDb db;
    ScriptScope script;
    // Set inside the handler, so the test fails if ShowReservationCheck() returns without having
    // opened the dialog.
    bool shown = false;
    script->onDialog("frmHZH040", [&](QDialog& dlg) {
        shown = true;
        // The cast relies on the object name frmHZH040 belonging to a TfrmHZH040, since the
        // handler receives a plain QDialog.
        auto& d = static_cast<TfrmHZH040&>(dlg);
        return d.cdsQuery.isOpen() ? -1 : QDialog::Accepted;   // it does not search on its own
    });
    ShowReservationCheck();
    QVERIFY(shown);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

QTEST_MAIN(TestReportCall)
#include "tst_reportcall.moc"
