// Two desks adding a golf record to one date, the second desk a process of
// its own: whether it saves between this screen's search and save or while
// this screen's save is still open, the records get 1 and 2, each once.
#include "DataModule.h"
#include "FormSupport.h"
#include "HCI030.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/DeskProcess.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "support/editor_faults.h"
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

namespace {

using editor_faults::deskProgram;
using editor_faults::otherDeskWaits;
using editor_faults::Params;

// storedRecords spells this date out again inside its SQL, so the two have to be changed together.
const QString kDate = QStringLiteral("20250305");
const QString kProc = QStringLiteral("PR_HCI030_01");

// Each character is sent straight to the edit as a key press and release carrying its text under
// Key_unknown, so Hangul, which has no Latin key code, takes the same key event path as a digit.
// The old content is selected first and the first character replaces it.
void type(QLineEdit* e, const QString& text)
{
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &release);
    }
}

// Gives each record as number|name|ID, the ID read through FN_ZA010MS_04. A record without an ID
// ends in a bare bar, as "2|두번째|" does. A failed query aborts the run, so it can't pass for an
// empty table.
QStringList storedRecords(TestDb& db)
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    if (!q.exec(QStringLiteral("SELECT SEQ_NO, MEMBER_NAME, FN_ZA010MS_04(ID_NO) FROM HD020MS"
                               " WHERE GAME_DATE = '20250305' ORDER BY SEQ_NO")))
        qFatal("%s", qPrintable(q.lastError().text()));
    while (q.next())
        out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    return out;
}

} // namespace

class TestHci030Desks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void oneRecordEachFromTwoDesks_data();
    void oneRecordEachFromTwoDesks();
};

void TestHci030Desks::oneRecordEachFromTwoDesks_data()
{
    QTest::addColumn<bool>("whileSaving");
    QTest::newRow("between search and save") << false;
    QTest::newRow("while the save is open") << true;
}

void TestHci030Desks::oneRecordEachFromTwoDesks()
{
    QFETCH(bool, whileSaving);
    TestRuntime rt;
    gEmpNo = QStringLiteral("G1001");
    gLocalIP = QStringLiteral("10.1.2.3");
    TestDb db;
    db.setSetting("PROTECT_KEY", "golf-test-key");
    db.insert("ZX010MS", {{"HEAD", "H0005"}, {"DETAIL", "01"}, {"DETAIL_NAME", "홀인원"}, {"SORT_SEQ", "1"}});
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "1"}, {"DETAIL_NAME", "IN"}, {"SORT_SEQ", "1"}});

    DeskProcess other(deskProgram(), db, "B");
    // The procedure body below holds waited, calls and other by reference, so they are declared
    // before the override that keeps that body and outlive it.
    bool waited = false;
    int calls = 0;
    ProcedureDef proc = standins::procedure(kProc);
    // The capture copies the former body before proc.body is replaced; calling proc.body from
    // inside would make the wrapper call itself.
    proc.body = [&, body = proc.body](QSqlDatabase& d, const Params& in, Params& out) {
        ++calls;
        body(d, in, out);
        // The record is already written here, but this screen's save has not ended. The other desk
        // is started now and checked for waiting; its result is fetched after the click on save
        // returns.
        if (whileSaving) {
            other.send(QStringLiteral("golf-record"), {kDate, QStringLiteral("두번째")});
            waited = otherDeskWaits(d, other);
        }
    };
    ProcedureRegistry::Override save(proc);

    std::unique_ptr<TfrmHCI030> f(createForm<TfrmHCI030>());
    showActive(f.get(), kScreenSize);
    f->mdtWorkDate->setValue(kDate);
    {
        ScriptScope script;
        f->bbtSearch->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // No record is stored for the date yet, so the one row is the empty one to type on.
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 1);
    type(f->edtComeName, QStringLiteral("첫번째"));
    type(f->mdtIdNo, QStringLiteral("9001011234567"));

    // The other desk finishes completely here and takes 1. This screen searched before that, so
    // its own record has to come out as 2 although its grid knows nothing of the other one.
    if (!whileSaving) {
        other.send(QStringLiteral("golf-record"), {kDate, QStringLiteral("두번째")});
        const DeskProcess::Result r = other.result();
        QVERIFY2(r.saved, qPrintable(r.text));
        QCOMPARE(r.text, QStringLiteral("1"));
    }
    {
        ScriptScope script;
        script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
        f->bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // One typed row means one call, with no second attempt after meeting the other desk. It also
    // means the other desk was started once at most.
    QCOMPARE(calls, 1);
    if (whileSaving) {
        QVERIFY(waited);
        const DeskProcess::Result r = other.result();
        QVERIFY2(r.saved, qPrintable(r.text));
        // This desk wrote first and holds 1, so the desk that waited gets 2.
        QCOMPARE(r.text, QStringLiteral("2"));
        QCOMPARE(storedRecords(db), (QStringList{"1|첫번째|9001011234567", "2|두번째|"}));
    } else {
        QCOMPARE(storedRecords(db), (QStringList{"1|두번째|", "2|첫번째|9001011234567"}));
    }
    if (whileSaving) {
        // the other desk's record came after this desk's reload: searched again
        ScriptScope script;
        // Cancel leaves the loaded state so that the search can run again. The other case needs no
        // second search: there the other desk's record was stored before this save and its reload.
        f->bbtCancel->click();
        f->bbtSearch->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // both desks' records, each once
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 2);
    QCOMPARE(mem->cell(0, TfrmHCI030::colSeqNo), QStringLiteral("1"));
    QCOMPARE(mem->cell(1, TfrmHCI030::colSeqNo), QStringLiteral("2"));
    QVERIFY(!f->HasUnsavedChanges());
}

QTEST_MAIN(TestHci030Desks)
#include "tst_hci030_desks.moc"
