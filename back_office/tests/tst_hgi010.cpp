// The cart register: the run flag shown by name and sent by code, a saved
// cart's number closed to typing, a new cart saved and offered by the cart
// search of the assignment dialog, a taken number refused, a deletion, a
// save failing at a call or at the commit and its retry.
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HGI010.h"
#include "HZH130.h"
#include "Interaction.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "StoredProc.h"
#include "rg/DatasetModel.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "support/editor_faults.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>

namespace {

using namespace editor_faults;
using S = TfrmHGI010;

const QString kProc = QStringLiteral("PR_HGI010_01");


QStringList table(TestDb& db)
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    if (!q.exec(QStringLiteral("SELECT CART_NO, CART_NAME, RUN_YN, REMARK FROM HG010MS ORDER BY CART_NO")))
        qFatal("%s", qPrintable(q.lastError().text()));
    while (q.next())
        out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join(u'|');
    return out;
}

// What the grid shows in a cell, the code names padded to one width.
QString shownName(RgGrid* grid, int row, int column)
{
    return shown(grid, row, column).trimmed();
}

} // namespace

class TestHgi010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void createdWithTheRunFlags();
    void runFlagShownByNameSentByCode();
    void savedNumberCannotBeTyped();
    void newCartOfferedByTheCartSearch();
    void newCartWithoutNumberStopsTheSave();
    void takenNumberRefused();
    void deletedCartSentOnce();
    void failedSaveLeavesEverything_data();
    void failedSaveLeavesEverything();

private:
    EditorCase m_case;
    ProcRecorder m_rec{kProc};
    TestDb& db() { return *m_case.db; }

    std::unique_ptr<S> open();
    void newCart(S& f, const QString& no, const QString& name, const QString& runYn);
};

// Two carts, one of them in the workshop.
void TestHgi010::init()
{
    m_case.start();
    db().insert("ZX010MS", {{"HEAD", "H0027"}, {"DETAIL", "Y"}, {"DETAIL_NAME", "운행"}, {"SORT_SEQ", "1"}});
    db().insert("ZX010MS", {{"HEAD", "H0027"}, {"DETAIL", "N"}, {"DETAIL_NAME", "미운행"}, {"SORT_SEQ", "2"}});
    db().insert("HG010MS", {{"CART_NO", "01"}, {"CART_NAME", "1호 카트"}, {"RUN_YN", "Y"}});
    db().insert("HG010MS", {{"CART_NO", "07"}, {"CART_NAME", "7호 카트"}, {"RUN_YN", "N"}, {"REMARK", "배터리 점검"}});
    m_case.standIn(m_rec);
}

void TestHgi010::cleanup()
{
    m_case.cleanup();
}

std::unique_ptr<S> TestHgi010::open()
{
    std::unique_ptr<S> f = shownForm<S>();
    ScriptScope script;
    f->bbtSearch->click();
    [&] { QVERIFY2(script->verify(), qPrintable(script->problems())); }();
    return f;
}

void TestHgi010::newCart(S& f, const QString& no, const QString& name, const QString& runYn)
{
    QTest::keyClick(&f, Qt::Key_F4);
    type(f.edtCartNo, no);
    type(f.edtCartName, name);
    choose(f.cboRunYn, runYn);
}

void TestHgi010::createdWithTheRunFlags()
{
    const auto f = open();
    QCOMPARE(f->objectName(), QStringLiteral("frmHGI010"));
    QCOMPARE(f->windowTitle(), QStringLiteral("카트등록"));
    QStringList names;
    for (const QString& n : f->cboRunYn->items())
        names << n.trimmed();   // padded to one width by the code fill
    QCOMPARE(names, (QStringList{"운행", "미운행"}));
    QCOMPARE(f->cboRunYn->values(), (QStringList{"Y", "N"}));
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->column(S::colRunYn).values, (QStringList{"Y", "N"}));
    QStringList titles;
    for (int c = 0; c < mem->columnCount(); ++c)
        if (!mem->column(c).hidden())
            titles << mem->column(c).title;
    QCOMPARE(titles, (QStringList{"카트번호", "카트명", "운행여부", "비고"}));
    QCOMPARE(f->BoundColumn(f->edtCartNo), int(S::colCartNo));
    QCOMPARE(f->BoundColumn(f->edtCartName), int(S::colCartName));
    QCOMPARE(f->BoundColumn(f->cboRunYn), int(S::colRunYn));
    QCOMPARE(f->BoundColumn(f->edtRemark), int(S::colRemark));
    QCOMPARE(f->edtCartNo->maxLength(), 4);
    QCOMPARE(f->edtCartName->maxLength(), 20);
    QCOMPARE(f->edtRemark->maxLength(), 40);
}

// The grid and the combo show "운행"/"미운행"; the cells, the change log and
// the procedure get "Y"/"N".
void TestHgi010::runFlagShownByNameSentByCode()
{
    const auto f = open();
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 2);
    QCOMPARE(shownName(f->rgrGrid, 0, S::colRunYn), QStringLiteral("운행"));
    QCOMPARE(shownName(f->rgrGrid, 1, S::colRunYn), QStringLiteral("미운행"));
    QCOMPARE(mem->cell(1, S::colRunYn), QStringLiteral("N"));
    QCOMPARE(f->cboRunYn->currentText().trimmed(), QStringLiteral("운행"));
    f->sbtNext->click();
    QCOMPARE(f->cboRunYn->currentText().trimmed(), QStringLiteral("미운행"));
    QCOMPARE(f->edtRemark->text(), QStringLiteral("배터리 점검"));

    choose(f->cboRunYn, QStringLiteral("Y"));
    type(f->edtRemark, QString());
    QCOMPARE(shownName(f->rgrGrid, 1, S::colRunYn), QStringLiteral("운행"));
    f->sbtFirst->click();
    choose(f->cboRunYn, QStringLiteral("N"));
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"1", "1"}));
    QCOMPARE(m_rec.sent("ACART_NO"), (QStringList{"07", "01"}));
    QCOMPARE(m_rec.sent("ARUN_YN"), (QStringList{"Y", "N"}));
    QCOMPARE(m_rec.sent("AU_EMP_NO"), (QStringList{"G1001", "G1001"}));
    QCOMPARE(table(db()), (QStringList{"01|1호 카트|N|", "07|7호 카트|Y|"}));
    QCOMPARE(shownName(f->rgrGrid, 0, S::colRunYn), QStringLiteral("미운행"));
}

// A loaded cart's number is closed; a new row's is open until it is saved.
void TestHgi010::savedNumberCannotBeTyped()
{
    const auto f = open();
    QVERIFY(!f->edtCartNo->isEnabled());
    QVERIFY(f->edtCartName->isEnabled());
    QTest::keyClick(f.get(), Qt::Key_F4);
    QVERIFY(f->edtCartNo->isEnabled());
    QCOMPARE(f->cboRunYn->value(), QStringLiteral("Y"));   // a new cart starts as running
    type(f->edtCartNo, QStringLiteral("16"));
    f->sbtFirst->click();
    QVERIFY(!f->edtCartNo->isEnabled());
    f->sbtLast->click();
    QVERIFY(f->edtCartNo->isEnabled());
    QCOMPARE(f->edtCartNo->text(), QStringLiteral("16"));
    QCOMPARE(save(*f), QStringList{});
    f->sbtLast->click();
    QCOMPARE(f->edtCartNo->text(), QStringLiteral("16"));
    QVERIFY(!f->edtCartNo->isEnabled());
}

// Saved as typed with the flag's code, and at once among the carts the
// caddie and cart assignment offers.
void TestHgi010::newCartOfferedByTheCartSearch()
{
    const auto f = open();
    newCart(*f, QStringLiteral("16"), QStringLiteral("16호 카트"), QStringLiteral("N"));
    type(f->edtRemark, QStringLiteral("신규 도입"));
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), QStringList{"2"});
    QCOMPARE(m_rec.sent("ARUN_YN"), QStringList{"N"});
    QCOMPARE(table(db()).last(), QStringLiteral("16|16호 카트|N|신규 도입"));
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 3);

    std::unique_ptr<TfrmHZH130> d(createForm<TfrmHZH130>());
    d->edtCartNo->setText(QStringLiteral("1"));
    d->bbtCartSearch->click();
    QStringList offered;
    for (int r = 0; r < d->cdsCart.recordCount(); ++r)
        offered << d->cdsCart.value(r, QStringLiteral("CART_NO")) + u' ' + d->cdsCart.value(r, QStringLiteral("CART_NAME"));
    QCOMPARE(offered, (QStringList{"01 1호 카트", "16 16호 카트"}));
}

// A new cart with a name but no number: the key's own words, the focus on
// the number, nothing sent.
void TestHgi010::newCartWithoutNumberStopsTheSave()
{
    const auto f = open();
    newCart(*f, QString(), QStringLiteral("16호 카트"), QStringLiteral("Y"));
    QCOMPARE(save(*f), QStringList{QStringLiteral("info:카트번호을(를) 먼저 입력하십시오.")});
    QVERIFY(m_rec.calls.isEmpty());
    QCOMPARE(QApplication::focusWidget(), f->edtCartNo);
}

// A new cart under a taken number: the key's error, nothing written, the row
// left as typed with its number open.
void TestHgi010::takenNumberRefused()
{
    const QStringList before = table(db());
    const auto f = open();
    newCart(*f, QStringLiteral("07"), QStringLiteral("다른 카트"), QStringLiteral("Y"));
    QCOMPARE(save(*f), QStringList{QStringLiteral("error:") + kSaveFailed + "HG010MS (CART_NO=07) 이(가) 이미 존재합니다"});
    QCOMPARE(table(db()), before);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 3);
    QCOMPARE(f->edtCartNo->text(), QStringLiteral("07"));
    QVERIFY(f->edtCartNo->isEnabled());
}

void TestHgi010::deletedCartSentOnce()
{
    const auto f = open();
    f->sbtNext->click();
    {
        ScriptScope script;
        script->expectYesNo(kDeleteQuestion, true);
        QTest::keyClick(f.get(), Qt::Key_F9);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), QStringList{"3"});
    QCOMPARE(m_rec.sent("ACART_NO"), QStringList{"07"});
    QCOMPARE(table(db()), QStringList{"01|1호 카트|Y|"});
}

void TestHgi010::failedSaveLeavesEverything_data()
{
    addFailurePoints();
}

// One changed cart and two new ones: nothing stored, one error box after
// the rollback, the grid and the change log as typed; the retry writes each
// row once.
void TestHgi010::failedSaveLeavesEverything()
{
    QFETCH(int, failAt);
    QFETCH(bool, atCommit);
    if (atCommit) {
        const QString refused = addCommitCheck(db());
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    const QStringList before = table(db());
    const auto f = open();
    type(f->edtCartName, QStringLiteral("1호 카트(신)"));
    newCart(*f, QStringLiteral("16"), QStringLiteral("16호 카트"), QStringLiteral("Y"));
    newCart(*f, QStringLiteral("17"), QStringLiteral("17호 카트"), QStringLiteral("N"));
    f->sbtFirst->click();   // the last new row posted
    const auto rowsBefore = snapshot(*f->rgrGrid->memModel());
    const auto logBefore = snapshot(*f->ChangeLog);
    QCOMPARE(rowsBefore.size(), 4);
    QCOMPARE(logBefore.size(), 1);

    m_rec.failAt = failAt;
    if (atCommit)
        m_rec.after = orphanAtCommit();
    const FailedSave run = failedSave(*f);
    checkFailureBox(run, atCommit);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(run.openAtError, QList<bool>{false});
    QCOMPARE(m_rec.calls.size(), atCommit ? 3 : failAt);
    QCOMPARE(table(db()), before);
    checkLeftAsTyped(*f, rowsBefore, logBefore);
    if (QTest::currentTestFailed())
        return;

    m_rec.reset();
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"1", "2", "2"}));
    QCOMPARE(m_rec.sent("ACART_NO"), (QStringList{"01", "16", "17"}));
    QCOMPARE(table(db()), (QStringList{"01|1호 카트(신)|Y|", "07|7호 카트|N|배터리 점검", "16|16호 카트|Y|",
                                       "17|17호 카트|N|"}));
    QVERIFY(!f->HasUnsavedChanges());
}

QTEST_MAIN(TestHgi010)
#include "tst_hgi010.moc"
