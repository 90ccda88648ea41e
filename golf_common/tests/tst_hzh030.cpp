// Rentals of a visit, against the stand-in database.
#include "DataModule.h"
#include "FormSupport.h"
#include "HZH030.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "resort_db/ResortDb.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <stdexcept>

namespace {

// Used for the rows written to the database and for the dialog's SaleDate, so that the dialog
// finds the visit.
const QString kDate = QStringLiteral("20250301");

// PR_HAI010_05 of the stand-in, recording every call; the call numbered
// failAt (1-based) fails before it writes.
struct Recorder {
    // Inputs in call order, the failing call included, because it is recorded before it throws.
    QList<QHash<QString, QString>> calls;
    // 0 never fails: the list already holds at least one call when the two are compared.
    int failAt = 0;

    ProcedureDef wrap()
    {
        for (const resort_db::ProcedureDef& p : resort_db::procedures()) {
            if (p.name != QStringLiteral("PR_HAI010_05"))
                continue;
            ProcedureDef def;
            def.name = p.name;
            for (const resort_db::ProcParam& param : p.params)
                def.params.append({param.name, ProcParamDir::In});
            // The original body is copied into the closure, which therefore does not depend on the
            // loop variable. failAt is read through the pointer at each call, so a test may change
            // it after registration.
            def.body = [this, body = p.body](QSqlDatabase& db, const QHash<QString, QString>& in,
                                             QHash<QString, QString>& out) {
                calls.append(in);
                if (calls.size() == failAt)
                    throw std::runtime_error("대여메뉴가 올바르지 않습니다");
                body(db, in, out);
            };
            return def;
        }
        throw std::runtime_error("no PR_HAI010_05");
    }
};

// Clicks the middle of the row's tick cell on the viewport, the widget that receives a view's
// mouse events. The dialog must be shown first, or the cell has no usable position.
void clickTick(TfrmHZH030& f, int row)
{
    const QRect r = f.rgrGrid->visualRect(f.rgrGrid->model()->index(row, TfrmHZH030::kRentedColumn));
    QTest::mouseClick(f.rgrGrid->viewport(), Qt::LeftButton, {}, r.center());
}

// Gives one text per row in grid order, the first cell followed by "+" if rented or "-" if not,
// for example "2001230002+".
QStringList ticks(const TfrmHZH030& f)
{
    QStringList out;
    for (int r = 0; r < f.rgrGrid->memModel()->rowCount(); ++r)
        out << f.rgrGrid->memModel()->cell(r, 0) + (f.isRented(r) ? "+" : "-");
    return out;
}

} // namespace

class TestHzh030 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();
    void listsRentalMenusAndTicksRented();
    void savesExactlyTheTickedArticles_data();
    void savesExactlyTheTickedArticles();
    void prepaidRentalSurvivesTheSave();
    void failedSaveChangesNothingAndRetriesClean_data();
    void failedSaveChangesNothingAndRetriesClean();
    void closeWritesNothing();

private:
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<TestDb> m_db;
    // Its address is held by the body registered through m_proc, so it is a plain member that
    // init() assigns to in place.
    Recorder m_rec;
    std::unique_ptr<ProcedureRegistry::Override> m_proc;

    TfrmHZH030* createDialog();
    void addLine(int seq, const QString& kind, const QString& menu, const QString& prepay = "D");
    QStringList rentalLines();
};

// Qt Test calls this before each test function and again for each data row, so a save in one row
// does not reach the next.
void TestHzh030::init()
{
    m_rt = std::make_unique<TestRuntime>();
    m_db = std::make_unique<TestDb>();
    gEmpNo = QStringLiteral("G1002");
    gLocalIP = QStringLiteral("10.1.2.4");
    // Cleared before wrapping, so calls and failAt from the previous case are gone.
    m_rec = Recorder();
    m_proc = std::make_unique<ProcedureRegistry::Override>(m_rec.wrap());
    // Only the first three belong on the list: place 2001 with kind 23. The others have another
    // kind or another place. The codes are inserted out of order, so a sorted list cannot come
    // from the order of insertion.
    const char* menus[][5] = {{"2001", "2001230003", "골프백 대여", "23", "10000"},
                              {"2001", "2001230001", "골프채 대여", "23", "50000"},
                              {"2001", "2001230002", "골프화 대여", "23", "10000"},
                              {"2001", "2001210001", "카드할인", "21", "-8000"},
                              {"2001", "2001220100", "카트비", "22", "100000"},
                              {"2006", "2006230001", "다른 업장 대여", "23", "3000"}};
    for (const auto& m : menus)
        m_db->insert("JB010MS", {{"UPJANG_CODE", m[0]}, {"MENU_CODE", m[1]}, {"MENU_NAME", m[2]},
                                 {"MENU_GUBUN", m[3]}, {"UNIT_AMT", m[4]}});
    m_db->insert("HA010MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "IC"},
                             {"COME_TIME", "0712"}, {"MEMBER_NO", "M0001"}, {"CHARGE_GUBUN", "10"}, {"PAY_YN", "N"}});
    // Not a rental: the save must leave this line alone, which the count of kind 21 checks later.
    addLine(1, "21", "2001210100");
    addLine(2, "23", "2001230002");
    addLine(3, "23", "2001230002");   // the same article twice ticks one row
    addLine(4, "23", "2001239999");   // an article no longer on the list
}

void TestHzh030::cleanup()
{
    // Taken down in the reverse order of init(): the override first, then the database, then the
    // runtime.
    m_proc.reset();
    m_db.reset();
    m_rt.reset();
}

// Adds one line to the visit that init() creates. The default "D" marks a line that a save removes
// and writes anew; a line with "P" stays.
void TestHzh030::addLine(int seq, const QString& kind, const QString& menu, const QString& prepay)
{
    m_db->insert("HA020MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"},
                             {"LINE_SEQ", QString::number(seq)}, {"COME_COURSE", "IC"}, {"COME_TIME", "0712"},
                             {"MENU_GUBUN", kind}, {"MENU_CODE", menu}, {"PREPAY_GUBUN", prepay}});
}

QStringList TestHzh030::rentalLines()
{
    QSqlQuery q(m_db->dm().connection());
    // Sorted by menu, so the result can be compared with a fixed list whatever order the lines
    // were written in. Code and prepay mark are joined, as in "2001230002D".
    if (!q.exec(QStringLiteral("SELECT MENU_CODE || PREPAY_GUBUN FROM HA020MS WHERE MENU_GUBUN = '23' ORDER BY MENU_CODE")))
        throw std::runtime_error(q.lastError().text().toStdString());
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

// Fills the fields a caller must set before showing the dialog, with the same key as the visit in
// init(). The caller owns the returned dialog.
TfrmHZH030* TestHzh030::createDialog()
{
    TfrmHZH030* d = createForm<TfrmHZH030>();
    d->SaleDate = kDate;
    d->LockerNo = QStringLiteral("101");
    d->LockerSeq = QStringLiteral("1");
    d->ComeCourse = QStringLiteral("IC");
    d->ComeTime = QStringLiteral("0712");
    d->GuestType = QStringLiteral("01");
    d->MemberNo = QStringLiteral("M0001");
    d->wlbLockerNo->setText(QStringLiteral("101"));
    d->wlbComeName->setText(QStringLiteral("홍길동"));
    return d;
}

void TestHzh030::listsRentalMenusAndTicksRented()
{
    std::unique_ptr<TfrmHZH030> d(createDialog());
    showActive(d.get());
    // Three rows in code order. The two lines of 2001230002 tick one row, and the line of
    // 2001239999 has no row to tick.
    QCOMPARE(ticks(*d), (QStringList{"2001230001-", "2001230002+", "2001230003-"}));
    const QAbstractItemModel* m = d->rgrGrid->model();
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("골프채 대여"));
    QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("50,000"));
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("대여여부"));
    QCOMPARE(d->bbtOK->text(), QStringLiteral("대여(F10)"));
    QVERIFY(d->bbtSearch->isHidden());
    // read on the first show only: restored or shown again, the ticks stay as clicked
    clickTick(*d, 0);
    d->showMinimized();
    d->showNormal();
    d->hide();
    d->show();
    QCOMPARE(ticks(*d), (QStringList{"2001230001+", "2001230002+", "2001230003-"}));
}

void TestHzh030::savesExactlyTheTickedArticles_data()
{
    QTest::addColumn<bool>("tickFirst");
    QTest::addColumn<bool>("untickSecond");
    // "sent" holds the menus of the insert calls in order, "lines" the rental lines afterwards as
    // rentalLines() gives them.
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("lines");
    // Even without a click the save replaces the lines: the double 2001230002 becomes one, and
    // 2001239999, which has no row, goes.
    QTest::newRow("unchanged") << false << false << QStringList{"2001230002"} << QStringList{"2001230002D"};
    QTest::newRow("added") << true << false << QStringList{"2001230001", "2001230002"}
                           << QStringList{"2001230001D", "2001230002D"};
    QTest::newRow("changed") << true << true << QStringList{"2001230001"} << QStringList{"2001230001D"};
    // With nothing ticked only the removal is sent, and no rental line is left.
    QTest::newRow("none") << false << true << QStringList{} << QStringList{};
}

void TestHzh030::savesExactlyTheTickedArticles()
{
    QFETCH(bool, tickFirst);
    QFETCH(bool, untickSecond);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, lines);
    std::unique_ptr<TfrmHZH030> d(createDialog());
    ScriptScope script;
    // The handler plays the clerk while showModal() runs below, so the steps in it happen after
    // the outer setup and before the checks.
    script->onDialog(QStringLiteral("frmHZH030"), [&](QDialog& dlg) {
        auto& f = static_cast<TfrmHZH030&>(dlg);
        showActive(&f);
        if (tickFirst)
            clickTick(f, 0);
        // The second row is changed with the space bar, which acts on the current row, so the row
        // is selected first. Mouse and keyboard are both covered this way.
        if (untickSecond) {
            f.rgrGrid->setCurrentRow(1);
            QTest::keyClick(f.rgrGrid, Qt::Key_Space);
        }
        QTest::keyClick(&f, Qt::Key_F10);
        return f.result();
    });
    QCOMPARE(d->showModal(), int(QDialog::Accepted));
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    // One removal comes first, then one call per ticked article.
    QCOMPARE(m_rec.calls.size(), sent.size() + 1);
    // The removal names the visit but no menu, and has edit status "3".
    const QHash<QString, QString> removal = {{"ASALE_DATE", kDate}, {"ALOCKER_NO", "101"}, {"ALOCKER_SEQ", "1"},
                                             {"AMENU_CODE", ""}, {"ACOME_COURSE", "IC"}, {"ACOME_TIME", "0712"},
                                             {"AGUEST_TYPE", "01"}, {"AMEMBER_NO", "M0001"}, {"AU_EMP_NO", "G1002"},
                                             {"AU_IP", "10.1.2.4"}, {"AEDITSTATUS", "3"}};
    QCOMPARE(m_rec.calls[0], removal);
    for (int i = 0; i < sent.size(); ++i) {
        // Each insert equals the removal except for the menu and the edit status "2", so the
        // visit's key and the clerk's data are checked on each call.
        QHash<QString, QString> add = removal;
        add["AMENU_CODE"] = sent[i];
        add["AEDITSTATUS"] = "2";
        QCOMPARE(m_rec.calls[i + 1], add);
    }
    QCOMPARE(rentalLines(), lines);
    QCOMPARE(m_db->count("HA020MS", "MENU_GUBUN = '21'"), 1);
    // Without lines MAX gives NULL, so there would be nothing to compare in the "none" row.
    if (!sent.isEmpty())
        QCOMPARE(m_db->scalar("SELECT MAX(U_EMP_NO || '/' || U_IP) FROM HA020MS WHERE MENU_GUBUN = '23'"),
                 QStringLiteral("G1002/10.1.2.4"));
}

void TestHzh030::prepaidRentalSurvivesTheSave()
{
    addLine(5, "23", "2001230003", "P");
    std::unique_ptr<TfrmHZH030> d(createDialog());
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH030"), [&](QDialog& dlg) {
        auto& f = static_cast<TfrmHZH030&>(dlg);
        showActive(&f);
        // On failure QCOMPARE executes a plain return, which does not compile in a lambda that
        // returns a value. The inner lambda returns nothing, so the macro fits; a failure is
        // recorded and the handler goes on.
        [&] { QCOMPARE(ticks(f), (QStringList{"2001230001-", "2001230002+", "2001230003+"})); }();
        f.bbtOK->click();
        return f.result();
    });
    QCOMPARE(d->showModal(), int(QDialog::Accepted));
    // kept, and not charged a second time though it was ticked
    QCOMPARE(rentalLines(), (QStringList{"2001230002D", "2001230003P"}));
}

void TestHzh030::failedSaveChangesNothingAndRetriesClean_data()
{
    // The number of the call that fails: 1 is the removal, 2 and 3 are the inserts of the two
    // articles ticked in the test.
    QTest::addColumn<int>("failAt");
    QTest::newRow("the removal") << 1;
    QTest::newRow("the first article") << 2;
    QTest::newRow("the second article") << 3;
}

// Whichever call fails: one box with the normal cursor, the visit's lines
// and the ticks as they were; OK again writes each article once.
void TestHzh030::failedSaveChangesNothingAndRetriesClean()
{
    QFETCH(int, failAt);
    const QStringList before = rentalLines();
    m_rec.failAt = failAt;
    std::unique_ptr<TfrmHZH030> d(createDialog());
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH030"), [&](QDialog& dlg) {
        auto& f = static_cast<TfrmHZH030&>(dlg);
        showActive(&f);
        // Row 2 joins the already ticked row 1, so the save makes three calls and failAt 3 can be
        // reached.
        clickTick(f, 2);
        f.bbtOK->click();
        QList<ScriptedInteraction::Shown> boxes;
        for (const ScriptedInteraction::Shown& s : script->transcript())
            if (s.kind == QLatin1String("error"))
                boxes.append(s);
        [&] { QCOMPARE(boxes.size(), 1); }();
        // value(0) gives a default entry if the list is empty, so this line does not read past the
        // end when the count above has failed.
        [&] { QVERIFY2(!boxes.value(0).underWaitCursor, "the box came under the hourglass"); }();
        [&] { QVERIFY(f.isVisible()); }();
        [&] { QCOMPARE(ticks(f), (QStringList{"2001230001-", "2001230002+", "2001230003+"})); }();
        // With failAt 3 the removal and one insert have already run, so the old lines are back
        // only if the whole save was rolled back.
        [&] { QCOMPARE(rentalLines(), before); }();
        // The save stops at the failing call and sends nothing after it.
        [&] { QCOMPARE(m_rec.calls.size(), failAt); }();
        [&] { QVERIFY(!frmZZD000()->inTransaction()); }();
        [&] { QVERIFY(QGuiApplication::overrideCursor() == nullptr); }();
        // The same open dialog tries again. The list is emptied so that it holds the second
        // attempt only.
        m_rec.failAt = 0;
        m_rec.calls.clear();
        f.bbtOK->click();
        return f.result();
    });
    // Set before showModal(), because the error comes up while the handler is running.
    script->expectError(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r대여메뉴가 올바르지 않습니다"));
    QCOMPARE(d->showModal(), int(QDialog::Accepted));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QStringList sent;
    for (const auto& c : std::as_const(m_rec.calls))
        sent << c.value("AEDITSTATUS") + ":" + c.value("AMENU_CODE");
    // the retry's removal carries no menu of the failed attempt
    QCOMPARE(sent, (QStringList{"3:", "2:2001230002", "2:2001230003"}));
    QCOMPARE(rentalLines(), (QStringList{"2001230002D", "2001230003D"}));
}

void TestHzh030::closeWritesNothing()
{
    const QStringList before = rentalLines();
    std::unique_ptr<TfrmHZH030> d(createDialog());
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH030"), [&](QDialog& dlg) {
        auto& f = static_cast<TfrmHZH030&>(dlg);
        showActive(&f);
        clickTick(f, 0);
        // A tick was changed, yet leaving with F12 ends in Rejected and calls the procedure not
        // even for the removal.
        QTest::keyClick(&f, Qt::Key_F12);
        return f.result();
    });
    QCOMPARE(d->showModal(), int(QDialog::Rejected));
    QVERIFY(m_rec.calls.isEmpty());
    QCOMPARE(rentalLines(), before);
}

QTEST_MAIN(TestHzh030)
#include "tst_hzh030.moc"
