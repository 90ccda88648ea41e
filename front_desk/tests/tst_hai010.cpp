// Check-in: the search and the tee sheets, choosing a tee time, the visitor
// rows with their pricing, remapping, pay lockers and row checks, and the
// locker marks a desk holds while it edits.
#include "DataModule.h"
#include "Errors.h"
#include "GolfLockers.h"
#include "ProcedureRegistry.h"
#include "support/Hai010Fixture.h"
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace hai010;

class TestHai010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerStandIns();
    }
    void init() { m_clerk = std::make_unique<Clerk>(); }
    void cleanup() { m_clerk.reset(); }

    void searchRefusals_data();
    void searchRefusals();
    void teeSheetsOfTheDay();
    void choosingATeeTimeShowsItsReservation();
    void enterFillsTheVisitorFromTheReservation();

private:
    std::unique_ptr<Clerk> m_clerk;
    TestDb& db() { return *m_clerk->db; }
};

void TestHai010::searchRefusals_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "" << "영업일자을(를) 먼저 입력하십시오.";
    QTest::newRow("month 13") << "20261306" << "영업일자을(를) 정확히 입력하십시오.";
    QTest::newRow("half a date") << "202605" << "영업일자을(를) 정확히 입력하십시오.";
    QTest::newRow("no tee sheet") << "20260507" << "선택하신 영업일자에 예약준비 작업이 되어있지 않습니다";
}

// Refused before any grid is touched; the date keeps the focus.
void TestHai010::searchRefusals()
{
    QFETCH(QString, date);
    QFETCH(QString, text);
    std::unique_ptr<TfrmHAI010> f(createForm<TfrmHAI010>());
    showActive(f.get(), kScreenSize);
    ScriptScope script;
    script->expectInfo(text);
    f->mdtWorkDate->setValue(date);
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f->inSearchMode());
    QCOMPARE(f->rgrInCourse->memModel()->rowCount(), 0);
    QCOMPARE(f->rgrOutCourse->memModel()->rowCount(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->mdtWorkDate));
}

void TestHai010::teeSheetsOfTheDay()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    const auto times = [&](RgGrid* g) {
        QStringList out;
        for (int r = 0; r < g->memModel()->rowCount(); ++r)
            out << g->memModel()->cell(r, TfrmHAI010::teeTime) + u'/' + g->memModel()->cell(r, TfrmHAI010::teeRsvName);
        return out;
    };
    // no cancelled booking, no closed tee time; a time booked twice shows twice
    QCOMPARE(times(f->rgrInCourse), (QStringList{"0700/", "0707/김민준", "0714/홍길동"}));
    QCOMPARE(times(f->rgrOutCourse), (QStringList{"0700/", "0707/박첫째", "0707/박둘째", "0714/"}));
    const MemGridModel* in = f->rgrInCourse->memModel();
    QCOMPARE(in->cell(1, TfrmHAI010::teeChargeName), QStringLiteral("정회원"));
    QCOMPARE(in->cell(1, TfrmHAI010::teeSaleinlotCnt), QStringLiteral("1차"));
    QCOMPARE(in->cell(1, TfrmHAI010::teeCourseCode), QStringLiteral("IC"));
    QCOMPARE(in->cell(1, TfrmHAI010::teeGuestTelNo), QString());
    QCOMPARE(in->cell(1, TfrmHAI010::teeVisited).trimmed(), QString());
    QVERIFY(!f->inSearchMode());
    // the IN sheet has the focus and is the active course
    QCOMPARE(f->activeCourseGrid(), f->rgrInCourse);
    QVERIFY(!f->edtLockerNo->isEnabled());
}

void TestHai010::choosingATeeTimeShowsItsReservation()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    QCOMPARE(f->RsvInfo.SaleDate, kDay);
    QCOMPARE(f->RsvInfo.CourseCode, QStringLiteral("IC"));
    QCOMPARE(f->RsvInfo.ComeTime, QStringLiteral("0707"));
    QCOMPARE(f->RsvInfo.RsvNo, QStringLiteral("R0002"));
    QCOMPARE(f->RsvInfo.MemberNo, QStringLiteral("0010010001"));
    QCOMPARE(f->RsvInfo.ChargeGubun, QStringLiteral("00"));
    QCOMPARE(f->wlbRsvNo->text(), QStringLiteral("R0002"));
    QCOMPARE(f->wlbRsvCnt->text(), QStringLiteral("4"));
    QCOMPARE(f->memRsvRemark->toPlainText(), QStringLiteral("창가 자리"));
    const MemGridModel* rows = f->rgrGrid->memModel();
    QCOMPARE(rows->rowCount(), 1);
    QVERIFY(f->IsNewRow(0));
    QCOMPARE(rows->cell(0, TfrmHAI010::colComeSeq), QStringLiteral("1"));

    chooseSlot(*f, "OC", "0707", 1);
    QCOMPARE(f->activeCourseGrid(), f->rgrOutCourse);
    QCOMPARE(f->RsvInfo.RsvNo, QStringLiteral("R0005"));
    QCOMPARE(f->RsvInfo.RsvName, QStringLiteral("박둘째"));
}

void TestHai010::enterFillsTheVisitorFromTheReservation()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    QTest::keyClick(f->rgrInCourse, Qt::Key_Return);
    QCOMPARE(f->edtComeName->text(), QStringLiteral("김민준"));
    QCOMPARE(f->edtMemberNo->text(), QStringLiteral("0010010001"));
    QCOMPARE(f->edtChargeCode->text(), QStringLiteral("00"));
    QCOMPARE(f->wlbChargeCodeName->text(), QStringLiteral("정회원"));
    QCOMPARE(f->edtBusinessCode->text(), QStringLiteral("01"));
    QCOMPARE(f->edtDetailCode->text(), QStringLiteral("1"));
    QCOMPARE(f->cboRound->value(), QStringLiteral("A2"));
    QCOMPARE(f->wnePostCart->value(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->edtComeName));
    const MemGridModel* rows = f->rgrGrid->memModel();
    QCOMPARE(rows->cell(0, TfrmHAI010::colComeName), QStringLiteral("김민준"));
    QCOMPARE(rows->cell(0, TfrmHAI010::colChargeGubun), QStringLiteral("00"));
    QVERIFY(!f->IsBlankRow(0));
}

QTEST_MAIN(TestHai010)
#include "tst_hai010.moc"
