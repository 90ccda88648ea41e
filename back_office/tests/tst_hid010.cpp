// The marks correction: a unit loaded at the fee settlement shows its marks
// (who, when, from where); deleted and saved, the date alone is sent, every
// mark of the date goes, and another desk can load the unit; a date without
// marks says so.
#include "DataModule.h"
#include "Demo.h"
#include "FormSupport.h"
#include "HID010.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "StoredProc.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "support/editor_faults.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

using namespace editor_faults;
using S = TfrmHID010;

const QString kToday = QStringLiteral("20260506");
// the members' team of the demo (IC 07:03), not settled yet
const QStringList kUnit{QStringLiteral("045"), QStringLiteral("101"), QStringLiteral("102")};

struct Recorder : ProcRecorder {
    Recorder() : ProcRecorder(QStringLiteral("PR_HID010_01")) {}
};

// The settlement's marks of a unit, as its search leaves them: one
// transaction, one call per row; the answers of the calls.
QStringList markUnit(TfrmZZD000& dm, const QString& emp, const QString& ip)
{
    QStringList held;
    dm.startTransaction(QStringLiteral("marks"));
    for (const QString& locker : kUnit) {
        StoredProc p(&dm);
        p.setProcName(QStringLiteral("PR_HAI030_06"));
        p.setParam(QStringLiteral("ASALE_DATE"), kToday);
        p.setParam(QStringLiteral("ALOCKER_NO"), locker);
        p.setParam(QStringLiteral("ALOCKER_SEQ"), QStringLiteral("1"));
        p.setParam(QStringLiteral("AU_EMP_NO"), emp);
        p.setParam(QStringLiteral("AU_IP"), ip);
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
        p.exec();
        held << p.out(QStringLiteral("AHOLD_YN"));
    }
    dm.commit();
    return held;
}

} // namespace

class TestHid010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void unitMarksShownDeletedAndLoadedAgain();
    void noMarksSaysSo();

private:
    EditorCase m_case;
    Recorder m_rec;
    TestDb& db() { return *m_case.db; }

    std::unique_ptr<S> searched(const QString& date);
};

void TestHid010::init()
{
    m_case.start();
    standins::registerProcedures({QStringLiteral("PR_HAI030_06")});
    m_case.standIn(m_rec);
    resort_db::DemoOptions options;
    options.today = QDate(2026, 5, 6);
    QSqlDatabase conn = db().dm().connection();
    QString error;
    QVERIFY2(resort_db::buildDemo(conn, options, &error), qPrintable(error));
}

void TestHid010::cleanup()
{
    m_case.cleanup();
}

std::unique_ptr<S> TestHid010::searched(const QString& date)
{
    std::unique_ptr<S> f = shownForm<S>();
    f->mdtWorkDate->setValue(date);
    ScriptScope script;
    f->bbtSearch->click();
    [&] { QVERIFY2(script->verify(), qPrintable(script->problems())); }();
    return f;
}

// The desk lost its connection with the unit loaded: the marks stay and
// refuse the unit everywhere until the office deletes them.
void TestHid010::unitMarksShownDeletedAndLoadedAgain()
{
    db().setSetting(QStringLiteral("NOW"), QStringLiteral("20260506133015"));
    QCOMPARE(markUnit(db().dm(), QStringLiteral("G1001"), QStringLiteral("10.1.2.3")), (QStringList{"Y", "Y", "Y"}));
    const auto other = db().openAnotherDesk();
    QCOMPARE(markUnit(*other, QStringLiteral("G2002"), QStringLiteral("10.1.9.9")), (QStringList{"N", "N", "N"}));

    const auto f = searched(kToday);
    QCOMPARE(f->windowTitle(), QStringLiteral("frmHID010"));
    const MemGridModel* m = f->rgrGrid->memModel();
    QStringList shown;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c <= S::colIp; ++c)
            cells << m->column(c).displayText(m->cell(r, c));
        shown << cells.join(u'|');
    }
    QCOMPARE(shown, (QStringList{"2026-05-06|045|1|G1001|2026-05-06 13:30:15|10.1.2.3",
                                 "2026-05-06|101|1|G1001|2026-05-06 13:30:15|10.1.2.3",
                                 "2026-05-06|102|1|G1001|2026-05-06 13:30:15|10.1.2.3"}));
    QCOMPARE(m->column(S::colDate).title, QStringLiteral("입력일자시간"));

    {
        ScriptScope script;   // every row, no question
        f->bbtDelete->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(m->rowCount(), 0);
    {
        ScriptScope script;
        script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
        f->bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // each row sends its date alone, with the signed-on clerk
    QCOMPARE(m_rec.calls.size(), 3);
    for (const Params& c : std::as_const(m_rec.calls)) {
        QCOMPARE(c.value("ASALE_DATE"), kToday);
        QCOMPARE(c.value("ALOCKER_NO"), QString());
        QCOMPARE(c.value("ALOCKER_SEQ"), QString());
        QCOMPARE(c.value("AU_EMP_NO"), QStringLiteral("G1001"));
        QCOMPARE(c.value("AU_IP"), QStringLiteral("10.1.2.3"));
        QCOMPARE(c.value("AEDITSTATUS"), QStringLiteral("3"));
    }
    QCOMPARE(db().count("HA090MS"), 0);
    // the second desk now loads the unit
    QCOMPARE(markUnit(*other, QStringLiteral("G2002"), QStringLiteral("10.1.9.9")), (QStringList{"Y", "Y", "Y"}));
}

void TestHid010::noMarksSaysSo()
{
    const auto f = searched(kToday);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QCOMPARE(f->statusMsg(), QStringLiteral("조회할 내용이 없습니다."));
}

QTEST_MAIN(TestHid010)
#include "tst_hid010.moc"
