// Caddie and cart assignment of a tee slot, against the stand-in database.
#include "FormSupport.h"
#include "HZH130.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "resort_db/ResortDb.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <stdexcept>

namespace {

// Works the caddie and cart assignment dialog against a test database and checks what it shows,
// what it sends and what ends up in the tables. init fills the master tables and puts recording
// wrappers in place of the two save procedures; addPlaces then adds the places of one tee slot,
// and createDialog points a dialog at that slot. The tests mostly run the dialog modally, with a
// handler registered before showModal that plays the user from inside. Recorder keeps the calls in
// order and can make one of them fail, so a test can compare the calls with the rows.
const QString kDate = QStringLiteral("20250301");

// One procedure call as it arrived: the name tells a caddie save from a cart save, and the inputs
// are kept as strings.
struct Call {
    QString proc;
    QHash<QString, QString> in;
};

// The stand-in's procedure under its own name, recording every call; the
// call numbered failAt (1-based) fails before it writes.
struct Recorder {
    QList<Call> calls;
    // 0 means no failure: the count is compared after the call is added, so it is at least 1 by
    // then.
    int failAt = 0;

    // Builds a definition with the same name and parameter names, whose body records the call and
    // then runs the original body. The closure keeps a pointer to this Recorder, so the Recorder
    // must outlive the definition and must not move. An unknown name throws instead of giving an
    // empty definition.
    ProcedureDef wrap(const QString& name)
    {
        for (const resort_db::ProcedureDef& p : resort_db::procedures()) {
            if (p.name != name)
                continue;
            ProcedureDef def;
            def.name = p.name;
            for (const resort_db::ProcParam& param : p.params)
                def.params.append({param.name, ProcParamDir::In});
            // The original body is copied into the closure, because p ends with the loop while the
            // definition lives on.
            def.body = [this, body = p.body, name](QSqlDatabase& db, const QHash<QString, QString>& in,
                                                   QHash<QString, QString>& out) {
                // Recorded before the failure check, so a failing call counts too: with failAt 2
                // the list holds two calls, and only the first reached the original body.
                calls.append({name, in});
                if (calls.size() == failAt)
                    throw std::runtime_error("연결이 끊어졌습니다");
                body(db, in, out);
            };
            return def;
        }
        throw std::runtime_error("no such procedure");
    }
};

// Picks the error boxes out of the transcript, so that a test can look at how a box was shown and
// not only at its text.
QList<ScriptedInteraction::Shown> errorBoxes(const ScriptedInteraction& script)
{
    QList<ScriptedInteraction::Shown> out;
    for (const ScriptedInteraction::Shown& s : script.transcript())
        if (s.kind == QLatin1String("error"))
            out.append(s);
    return out;
}

// Gives the stored value, not the displayed one: 130000 where the view shows 130,000.
QString cell(RgGrid* g, int row, const QString& field)
{
    return g->memModel()->cell(row, field);
}

// The first column of every row, in the query's order.
QStringList column(TestDb& db, const QString& sql)
{
    QSqlQuery q(db.dm().connection());
    // A statement that fails throws with the database's message, so it cannot pass for a query
    // without rows.
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

} // namespace

class TestHzh130 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();
    void assignSaveAndReadBack();
    void refusesUnassignedPlaces_data();
    void refusesUnassignedPlaces();
    void slotWithoutCartPlacesSavesCaddies();
    void failedLoadKeepsOkDisabled_data();
    void failedLoadKeepsOkDisabled();
    void failedSaveRollsBackAndStaysOpen_data();
    void failedSaveRollsBackAndStaysOpen();
    void focusedPostingGridMarksItsPlace();
    void reshownKeepsTypedPlaces();

private:
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<TestRuntime> m_rt;
    // The wrapped bodies point at this member. init resets it by assignment, which keeps its
    // address.
    Recorder m_rec;
    std::unique_ptr<ProcedureRegistry::Override> m_caddies, m_carts;

    TfrmHZH130* createDialog();
    void addPlaces(int caddies, int carts, const QString& cadyNo = QString(), const QString& cartNo = QString());
    int runDialog(const std::function<int(TfrmHZH130&)>& fn);
};

// QTest runs this before each test function and again for each data row, so neither rows nor
// recorded calls carry over from one case to the next.
void TestHzh130::init()
{
    m_rt = std::make_unique<TestRuntime>();
    m_db = std::make_unique<TestDb>();
    // These two globals come back later as AU_EMP_NO and AU_IP in the calls, and as U_EMP_NO and
    // U_IP in the saved row.
    gEmpNo = QStringLiteral("G1001");
    gLocalIP = QStringLiteral("10.1.2.3");
    m_rec = Recorder();
    m_caddies = std::make_unique<ProcedureRegistry::Override>(m_rec.wrap(QStringLiteral("PR_HCI010_01")));
    m_carts = std::make_unique<ProcedureRegistry::Override>(m_rec.wrap(QStringLiteral("PR_HCI010_02")));
    m_db->insert("ZX010MS", {{"HEAD", "H0010"}, {"DETAIL", "01"}, {"DETAIL_NAME", "선임"}});
    m_db->insert("ZX010MS", {{"HEAD", "H0010"}, {"DETAIL", "02"}, {"DETAIL_NAME", "일반"}});
    // The numbers go in out of order and 00003 has a different JAEJIK_GUBUN, so the search test
    // can see both the sorting and the filter.
    const char* caddies[][4] = {{"00002", "이보람", "C", "02"}, {"00001", "김하나", "C", "01"},
                                {"00003", "박은퇴", "H", "01"}, {"00012", "최다인", "C", "02"}};
    for (const auto& c : caddies)
        m_db->insert("HE010MS", {{"CADY_NO", c[0]}, {"CADY_NAME", c[1]}, {"JAEJIK_GUBUN", c[2]}, {"CADY_GUBUN", c[3]},
                                 {"RIDER", "7"}, {"TEAM", "2"}});
    // Numbers are padded to two digits, 01 to 12, so a search for 1 finds 01, 10, 11 and 12. Cart
    // 07 is the one that does not run.
    for (int i = 1; i <= 12; ++i)
        m_db->insert("HG010MS", {{"CART_NO", QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))},
                                 {"CART_NAME", QStringLiteral("%1호 카트").arg(i)},
                                 {"RUN_YN", i == 7 ? "N" : "Y"}});
}

// The overrides go first, while the recorder and the database still exist; the runtime, made first
// in init, goes last.
void TestHzh130::cleanup()
{
    m_caddies.reset();
    m_carts.reset();
    m_db.reset();
    m_rt.reset();
}

// Adds places numbered from 1 to the slot that createDialog selects. Only place 1 takes the given
// number: addPlaces(2, 1, "00001", "01") leaves the second caddie place open, and the default
// arguments leave all of them open. The names are fixed, so pass 00001 and 01 if number and name
// should agree with the master rows.
void TestHzh130::addPlaces(int caddies, int carts, const QString& cadyNo, const QString& cartNo)
{
    for (int i = 1; i <= caddies; ++i)
        m_db->insert("HA011MS", {{"POST_DATE", kDate}, {"POST_COURSE", "IC"}, {"POST_TIME", "0712"},
                                 {"SEQ_NO", QString::number(i)}, {"CADY_NO", i == 1 ? cadyNo : QString()},
                                 {"CADY_NAME", i == 1 && !cadyNo.isEmpty() ? "김하나" : ""}, {"CADY_AMT", "130000"}});
    for (int i = 1; i <= carts; ++i)
        m_db->insert("HA012MS", {{"POST_DATE", kDate}, {"POST_COURSE", "IC"}, {"POST_TIME", "0712"},
                                 {"SEQ_NO", QString::number(i)}, {"CART_NO", i == 1 ? cartNo : QString()},
                                 {"CART_NAME", i == 1 && !cartNo.isEmpty() ? "1호 카트" : ""}});
    // another slot of the day is not shown
    m_db->insert("HA011MS", {{"POST_DATE", kDate}, {"POST_COURSE", "OC"}, {"POST_TIME", "0712"}, {"SEQ_NO", "1"}});
}

// The caller owns the dialog. The slot must be set before the first show, because that is when the
// places are read; a test may still change PostTime before then.
TfrmHZH130* TestHzh130::createDialog()
{
    TfrmHZH130* d = createForm<TfrmHZH130>();
    d->PostDate = kDate;
    d->PostCourse = QStringLiteral("IC");
    d->PostTime = QStringLiteral("0712");
    return d;
}

// Runs a fresh dialog modally with fn as the user and returns what showModal gives. The script is
// local to this call, so a test that expects message boxes sets up its own script instead.
int TestHzh130::runDialog(const std::function<int(TfrmHZH130&)>& fn)
{
    std::unique_ptr<TfrmHZH130> d(createDialog());
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH130"), [&](QDialog& dlg) { return fn(static_cast<TfrmHZH130&>(dlg)); });
    const int result = d->showModal();
    return result;
}

void TestHzh130::assignSaveAndReadBack()
{
    addPlaces(2, 1);
    std::unique_ptr<TfrmHZH130> d(createDialog());
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH130"), [&](QDialog& dlg) {
        auto& f = static_cast<TfrmHZH130&>(dlg);
        showActive(&f);
        // QCOMPARE and QVERIFY leave with a bare return on failure, which does not compile in a
        // handler that returns int. The small lambda takes that return: the failure is recorded
        // and the handler goes on to close the dialog.
        [&] { QCOMPARE(f.rgrCadyPost->memModel()->rowCount(), 2); }();
        [&] { QCOMPARE(cell(f.rgrCadyPost, 1, "CADY_AMT"), QStringLiteral("130000")); }();
        // The same amount as the view formats it, with a thousands separator.
        [&] { QCOMPARE(f.rgrCadyPost->model()->index(1, 3).data().toString(), QStringLiteral("130,000")); }();
        [&] { QCOMPARE(f.rgrCartPost->memModel()->rowCount(), 1); }();
        [&] { QVERIFY(f.bbtOK->isEnabled()); }();
        [&] { QCOMPARE(QApplication::focusWidget(), f.rgrCadyPost); }();

        // Enter in the places moves to the search; the retired caddie is never offered
        QTest::keyClick(f.rgrCadyPost, Qt::Key_Return);
        [&] { QCOMPARE(QApplication::focusWidget(), f.edtCadyNo); }();
        QTest::keyClick(f.edtCadyNo, Qt::Key_Return);
        [&] { QCOMPARE(QApplication::focusWidget(), f.edtCadyName); }();
        QTest::keyClick(f.edtCadyName, Qt::Key_Return);
        [&] { QCOMPARE(QApplication::focusWidget(), f.rgrCady); }();
        QStringList offered;
        // The search with both fields empty lists the caddies by number, each with the grade name
        // that its CADY_GUBUN has in ZX010MS: 01 is 선임, 02 is 일반.
        for (int r = 0; r < f.cdsCady.recordCount(); ++r)
            offered << f.cdsCady.value(r, "CADY_NO") + " " + f.cdsCady.value(r, "CADY_GUBUN_NAME");
        [&] { QCOMPARE(offered, (QStringList{"00001 선임", "00002 일반", "00012 일반"})); }();

        // the same caddie for both places is allowed
        f.rgrCady->setCurrentRow(0);
        // Enter on a search row puts that caddie into the current place and sends the focus back
        // to the places.
        QTest::keyClick(f.rgrCady, Qt::Key_Return);
        [&] { QCOMPARE(QApplication::focusWidget(), f.rgrCadyPost); }();
        // Enter fills the current place, so the second one is selected first. The search grid
        // still stands on row 0, which gives 00001 twice.
        f.rgrCadyPost->setCurrentRow(1);
        f.rgrCady->setFocus();
        QTest::keyClick(f.rgrCady, Qt::Key_Return);

        // cart search by part of the number
        f.edtCartNo->setText("1");
        f.bbtCartSearch->click();
        QStringList carts;
        for (int r = 0; r < f.cdsCart.recordCount(); ++r)
            carts << f.cdsCart.value(r, "CART_NO");
        [&] { QCOMPARE(carts, (QStringList{"01", "10", "11", "12"})); }();
        // Rows count from 0, so row 2 of 01, 10, 11, 12 is cart 11.
        f.rgrCart->setCurrentRow(2);
        QTest::keyClick(f.rgrCart, Qt::Key_Return);
        [&] { QCOMPARE(cell(f.rgrCartPost, 0, "CART_NO"), QStringLiteral("11")); }();
        QTest::keyClick(&f, Qt::Key_F10);
        return f.result();
    });
    QCOMPARE(d->showModal(), int(QDialog::Accepted));
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    // Both places hold the same caddie, and the amount, which was not edited, is saved back
    // unchanged.
    QCOMPARE(column(*m_db, "SELECT SEQ_NO || ':' || CADY_NO || ':' || CADY_NAME || ':' || CADY_AMT FROM HA011MS"
                           " WHERE POST_COURSE = 'IC' ORDER BY SEQ_NO"),
             (QStringList{"1:00001:김하나:130000", "2:00001:김하나:130000"}));
    QCOMPARE(m_db->scalar("SELECT CART_NO || ':' || CART_NAME || ':' || U_EMP_NO || ':' || U_IP FROM HA012MS"),
             QStringLiteral("11:11호 카트:G1001:10.1.2.3"));
    // One call for each place, caddies before carts: indexes 0 and 1 are the caddie places and
    // index 2 is the cart.
    QCOMPARE(m_rec.calls.size(), 3);
    QCOMPARE(m_rec.calls[1].proc, QStringLiteral("PR_HCI010_01"));
    const QHash<QString, QString> second = {{"APOST_DATE", kDate}, {"APOST_COURSE", "IC"}, {"APOST_TIME", "0712"},
                                            {"ASEQ_NO", "2"}, {"ACADY_NO", "00001"}, {"ACADY_NAME", "김하나"},
                                            {"ACADY_AMT", "130000"}, {"AU_EMP_NO", "G1001"}, {"AU_IP", "10.1.2.3"},
                                            {"AEDITSTATUS", "1"}};
    // The whole hash is compared, so a parameter too many or too few fails as well as a wrong
    // value.
    QCOMPARE(m_rec.calls[1].in, second);
    QCOMPARE(m_rec.calls[2].proc, QStringLiteral("PR_HCI010_02"));
    QCOMPARE(m_rec.calls[2].in.value("ACART_NO"), QStringLiteral("11"));

    // cleared by the game-progress cancellation, the places stay and can be assigned again
    StoredProc clear;
    clear.setProcName("PR_HCI010_01");
    clear.setParam("APOST_DATE", kDate);
    clear.setParam("APOST_COURSE", "IC");
    clear.setParam("APOST_TIME", "0712");
    clear.setParam("AEDITSTATUS", "2");
    clear.exec();
    QCOMPARE(m_db->count("HA011MS", "POST_COURSE = 'IC' AND CADY_NO IS NULL"), 2);
    // A new dialog reads the slot afresh. A plain show is enough for that, as no user action
    // follows.
    std::unique_ptr<TfrmHZH130> again(createDialog());
    again->show();
    QCOMPARE(again->rgrCadyPost->memModel()->rowCount(), 2);
    QCOMPARE(cell(again->rgrCadyPost, 0, "CADY_NO"), QString());
}

void TestHzh130::refusesUnassignedPlaces_data()
{
    QTest::addColumn<QString>("cadyNo");
    QTest::addColumn<QString>("cartNo");
    QTest::addColumn<QString>("text");
    // The cart is missing too, but only the caddie text is expected, so the check must stop at the
    // first kind that fails.
    QTest::newRow("both missing: caddies first") << "" << "" << "배치되지 않은 캐디가 존재합니다";
    QTest::newRow("second caddie missing") << "00001" << "01" << "배치되지 않은 캐디가 존재합니다";
}

void TestHzh130::refusesUnassignedPlaces()
{
    QFETCH(QString, cadyNo);
    QFETCH(QString, cartNo);
    QFETCH(QString, text);
    addPlaces(2, 1, cadyNo, cartNo);
    std::unique_ptr<TfrmHZH130> d(createDialog());
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH130"), [&](QDialog& dlg) {
        auto& f = static_cast<TfrmHZH130&>(dlg);
        showActive(&f);
        QTest::keyClick(&f, Qt::Key_F10);
        // A refused OK leaves the dialog visible. Had it closed, the result would be 10 or 11,
        // which cannot be taken for Rejected (0), so even a close without saving fails the test.
        return f.isVisible() ? int(QDialog::Rejected) : f.result() + 10;
    });
    script->expectInfo(text);
    QCOMPARE(d->showModal(), int(QDialog::Rejected));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The refusal has to come before the first procedure call, not through a rollback.
    QVERIFY(m_rec.calls.isEmpty());
}

void TestHzh130::slotWithoutCartPlacesSavesCaddies()
{
    // The slot has one assigned caddie and no cart rows at all; having no cart places is not the
    // same as having an empty one.
    addPlaces(1, 0, "00001");
    // a cart place left empty is refused once caddies are done
    m_db->insert("HA012MS", {{"POST_DATE", kDate}, {"POST_COURSE", "IC"}, {"POST_TIME", "0800"}, {"SEQ_NO", "1"}});
    const int result = runDialog([](TfrmHZH130& f) {
        showActive(&f);
        f.bbtOK->click();
        return f.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_rec.calls.size(), 1);
    QCOMPARE(m_rec.calls[0].proc, QStringLiteral("PR_HCI010_01"));

    // Drops the call of the first save, so that the last check speaks for the second dialog alone.
    m_rec.calls.clear();
    std::unique_ptr<TfrmHZH130> d(createDialog());
    // This slot has one empty cart place and no caddie places, so the caddie check has nothing to
    // refuse and the cart text is the one shown.
    d->PostTime = QStringLiteral("0800");
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH130"), [](QDialog& dlg) {
        auto& f = static_cast<TfrmHZH130&>(dlg);
        f.show();
        f.bbtOK->click();
        return int(QDialog::Rejected);
    });
    script->expectInfo("배치되지 않은 카트가 존재합니다");
    d->showModal();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(m_rec.calls.isEmpty());
}

void TestHzh130::failedLoadKeepsOkDisabled_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<int>("caddieRows");
    QTest::addColumn<int>("cartRows");
    // The broken table leaves its own grid empty while the other one still loads its single row,
    // so one failure does not stop the second read.
    QTest::newRow("caddie places") << "HA011MS" << 0 << 1;
    QTest::newRow("cart places") << "HA012MS" << 1 << 0;
}

void TestHzh130::failedLoadKeepsOkDisabled()
{
    QFETCH(QString, broken);
    QFETCH(int, caddieRows);
    QFETCH(int, cartRows);
    // Both places are assigned, so the check for open places would let OK through; only the
    // disabled button can stop the save here.
    addPlaces(1, 1, "00001", "01");
    // no statement to prepare; renamed, as a view of the play records reads the caddie places
    QVERIFY(QSqlQuery(m_db->dm().connection()).exec("ALTER TABLE " + broken + " RENAME TO " + broken + "_GONE"));
    std::unique_ptr<TfrmHZH130> d(createDialog());
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH130"), [&](QDialog& dlg) {
        auto& f = static_cast<TfrmHZH130&>(dlg);
        showActive(&f);
        [&] { QCOMPARE(f.rgrCadyPost->memModel()->rowCount(), caddieRows); }();
        [&] { QCOMPARE(f.rgrCartPost->memModel()->rowCount(), cartRows); }();
        [&] { QVERIFY(!f.bbtOK->isEnabled()); }();
        QTest::keyClick(&f, Qt::Key_F10);   // the hot key is as dead as the button
        f.bbtOK->click();
        // If F10 or the click had closed the dialog, this would answer Accepted and fail the
        // comparison after showModal.
        return f.isVisible() ? int(QDialog::Rejected) : int(QDialog::Accepted);
    });
    script->expectInfo("기본배치정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요");
    QCOMPARE(d->showModal(), int(QDialog::Rejected));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(m_rec.calls.isEmpty());
}

void TestHzh130::failedSaveRollsBackAndStaysOpen_data()
{
    // Counts calls in save order. The later the failure, the more has to be undone: at 3, both
    // caddies have already been written.
    QTest::addColumn<int>("failAt");
    QTest::newRow("first caddie") << 1;
    QTest::newRow("second caddie") << 2;
    QTest::newRow("the cart") << 3;
}

// Whichever call fails: one box with the normal cursor, nothing written, the
// places as typed; OK again writes each place once.
void TestHzh130::failedSaveRollsBackAndStaysOpen()
{
    QFETCH(int, failAt);
    addPlaces(2, 1, "", "");
    // Set after init, which has just replaced the recorder with one that does not fail.
    m_rec.failAt = failAt;
    std::unique_ptr<TfrmHZH130> d(createDialog());
    ScriptScope script;
    // The text thrown by the recorder must arrive at the end of the box; the line breaks are
    // carriage returns.
    const QString box = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r연결이 끊어졌습니다");
    script->onDialog(QStringLiteral("frmHZH130"), [&](QDialog& dlg) {
        auto& f = static_cast<TfrmHZH130&>(dlg);
        showActive(&f);
        f.bbtCadySearch->click();
        // The unfiltered list starts with 00001 and 00002, so place 0 gets the first and place 1
        // the second.
        for (int place : {0, 1}) {
            f.rgrCadyPost->setCurrentRow(place);
            f.rgrCady->setCurrentRow(place);
            f.rgrCady->setFocus();
            QTest::keyClick(f.rgrCady, Qt::Key_Return);
        }
        f.bbtCartSearch->click();
        // Row 2 of the full cart list is cart 03.
        f.rgrCart->setCurrentRow(2);
        QTest::keyClick(f.rgrCart, Qt::Key_Return);
        f.bbtOK->click();
        [&] { QVERIFY(f.isVisible()); }();
        // Read while the dialog is still open and before the second OK, so it holds only the boxes
        // of the failed attempt.
        const QList<ScriptedInteraction::Shown> boxes = errorBoxes(*script);
        [&] { QCOMPARE(boxes.size(), 1); }();
        [&] { QVERIFY2(!boxes.value(0).underWaitCursor, "the box came under the hourglass"); }();
        [&] { QCOMPARE(cell(f.rgrCadyPost, 0, "CADY_NO"), QStringLiteral("00001")); }();
        [&] { QCOMPARE(cell(f.rgrCadyPost, 1, "CADY_NAME"), QStringLiteral("이보람")); }();
        [&] { QCOMPARE(cell(f.rgrCartPost, 0, "CART_NO"), QStringLiteral("03")); }();
        // The transaction must be over by now; an open one would still hold the writes made before
        // the failure.
        [&] { QVERIFY(!frmZZD000()->inTransaction()); }();
        [&] { QVERIFY(QGuiApplication::overrideCursor() == nullptr); }();
        // Saving stops at the failing call: with failAt 1, the second caddie and the cart are
        // never sent.
        [&] { QCOMPARE(m_rec.calls.size(), failAt); }();
        [&] { QCOMPARE(m_db->count("HA011MS", "CADY_NO IS NOT NULL"), 0); }();
        [&] { QCOMPARE(m_db->count("HA012MS", "CART_NO IS NOT NULL"), 0); }();
        // The failure is switched off and the list emptied, so the calls compared at the end are
        // those of the second OK alone.
        m_rec.failAt = 0;
        m_rec.calls.clear();
        f.bbtOK->click();
        return f.result();
    });
    script->expectError(box);
    QCOMPARE(d->showModal(), int(QDialog::Accepted));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QStringList sent;
    for (const Call& c : std::as_const(m_rec.calls))
        sent << c.in.value("ASEQ_NO") + ":" + c.in.value(c.proc == "PR_HCI010_01" ? "ACADY_NO" : "ACART_NO");
    QCOMPARE(sent, (QStringList{"1:00001", "2:00002", "1:03"}));
    QCOMPARE(column(*m_db, "SELECT SEQ_NO || ':' || CADY_NO FROM HA011MS WHERE POST_COURSE = 'IC' ORDER BY SEQ_NO"),
             (QStringList{"1:00001", "2:00002"}));
    QCOMPARE(m_db->scalar("SELECT CART_NO FROM HA012MS"), QStringLiteral("03"));
}

// F6 goes to the cart places and F5 back to the caddie places. The highlight follows the active
// grid, so only one place at a time looks like the target of an assignment.
void TestHzh130::focusedPostingGridMarksItsPlace()
{
    addPlaces(1, 1);
    const int result = runDialog([](TfrmHZH130& f) {
        showActive(&f);
        [&] { QCOMPARE(f.activePostGrid(), f.rgrCadyPost); }();
        QTest::keyClick(&f, Qt::Key_F6);
        [&] { QCOMPARE(f.activePostGrid(), f.rgrCartPost); }();
        [&] { QVERIFY(f.rgrCartPost->highlightCurrentRow()); }();
        [&] { QVERIFY(!f.rgrCadyPost->highlightCurrentRow()); }();
        [&] { QCOMPARE(f.rgrCartPost->currentRowBackground(), QColor(232, 206, 159)); }();
        [&] { QCOMPARE(f.rgrCartPost->currentRowForeground(), QColor(43, 33, 214)); }();
        QTest::keyClick(&f, Qt::Key_F5);
        [&] { QCOMPARE(f.activePostGrid(), f.rgrCadyPost); }();
        // Nothing is saved in this test; the handler just ends the modal run.
        return int(QDialog::Rejected);
    });
    QCOMPARE(result, int(QDialog::Rejected));
}

// The places are read on the first show only: minimised and restored, or
// hidden and shown again, the dialog keeps what was typed.
void TestHzh130::reshownKeepsTypedPlaces()
{
    addPlaces(2, 1);
    const int result = runDialog([this](TfrmHZH130& f) {
        showActive(&f);
        f.bbtCadySearch->click();
        // Row 1 of the search list is 00002; it goes into place 0, which is still the current one.
        f.rgrCady->setCurrentRow(1);
        QTest::keyClick(f.rgrCady, Qt::Key_Return);
        [&] { QCOMPARE(cell(f.rgrCadyPost, 0, "CADY_NO"), QStringLiteral("00002")); }();
        // Moves off row 0, so that a reload which resets the selection would show up in the
        // currentRow check below.
        f.rgrCadyPost->setCurrentRow(1);
        // someone else's assignment meanwhile is not read over the typed place
        m_db->exec("UPDATE HA011MS SET CADY_NO = '00012' WHERE POST_COURSE = 'IC'");
        // Minimise and restore is one way to be shown again, hide and show the other; the typed
        // place is checked after each.
        f.showMinimized();
        f.showNormal();
        [&] { QCOMPARE(cell(f.rgrCadyPost, 0, "CADY_NO"), QStringLiteral("00002")); }();
        f.hide();
        f.show();
        [&] { QCOMPARE(cell(f.rgrCadyPost, 0, "CADY_NO"), QStringLiteral("00002")); }();
        // The table now has 00012 here, so an empty cell proves that the place was not read again.
        [&] { QCOMPARE(cell(f.rgrCadyPost, 1, "CADY_NO"), QString()); }();
        [&] { QCOMPARE(f.rgrCadyPost->currentRow(), 1); }();
        // Still two rows: showing again must not append the places a second time.
        [&] { QCOMPARE(f.rgrCadyPost->memModel()->rowCount(), 2); }();
        [&] { QVERIFY(f.bbtOK->isEnabled()); }();
        return int(QDialog::Rejected);
    });
    QCOMPARE(result, int(QDialog::Rejected));
}

QTEST_MAIN(TestHzh130)
#include "tst_hzh130.moc"
