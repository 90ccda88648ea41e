// Game progress: the boards, the slot details, F10 and F11, the refresh timer.
#include "FormSupport.h"
#include "GolfLookups.h"
#include "Routines.h"
#include "HCI010.h"
#include "HZH130.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "rg/DatasetModel.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

using Params = QHash<QString, QString>;

// The day most of the seed data belongs to, as eight digits without separators, the form the date
// field and the tables use here. The printed sheet shows the same day as 2025-03-05.
const QString kDate = QStringLiteral("20250305");

// The stand-in's procedure under its name, recording each call; the call
// numbered failAt (1-based, counted over both) fails before it writes.
struct Recorder {
    // Procedure name and input parameters of each call, in call order. A call is appended before
    // the failure check, so the call that fails is listed too.
    QList<std::pair<QString, Params>> calls;
    // With 0 no call fails, since the count compared with it is at least 1 once a call has been
    // appended.
    int failAt = 0;

    ProcedureDef wrap(const QString& name)
    {
        ProcedureDef def = standins::procedure(name);
        // The original body is copied into the lambda before def.body is overwritten; without the
        // copy there would be nothing left to run. The lambda also keeps a pointer to this
        // Recorder, so the Recorder must stay at its address for as long as the wrapped definition
        // can be called.
        def.body = [this, body = def.body, name](QSqlDatabase& db, const Params& in, Params& out) {
            calls.append({name, in});
            // With failAt = 2 the first procedure runs its body and writes, then the second throws
            // before its own body. That leaves a half-done cancellation for the caller to roll
            // back.
            if (calls.size() == failAt)
                throw std::runtime_error("연결이 끊어졌습니다");
            body(db, in, out);
        };
        return def;
    }
};

// DDL runs unprepared.
void ddl(TestDb& db, const QString& sql)
{
    // Failure is thrown because a QtTest check would return from this helper alone and let the
    // test go on with the table unchanged.
    QSqlQuery q(db.dm().connection());
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

// Reads the stored cells, not the displayed text: a tee time comes back as 0700, while the view
// shows 07:00.
QStringList boardColumn(RgGrid* board, int column)
{
    QStringList out;
    for (int r = 0; r < board->memModel()->rowCount(); ++r)
        out.append(board->memModel()->cell(r, column));
    return out;
}

QStringList boardRow(RgGrid* board, int row)
{
    // Gives eight strings: the tee time, five player places, the caddie flag and the cart flag.
    // Callers rely on these positions: at(1) is the first player and mid(6) is the pair of flags.
    // It needs the column constants to stay consecutive and in this order.
    QStringList out;
    for (int c = TfrmHCI010::colTeeTime; c <= TfrmHCI010::colCartPostYn; ++c)
        out.append(board->memModel()->cell(row, c));
    return out;
}

// Keeps the dataset's row order, so comparing with a list checks the sorting as well as the
// content.
QStringList values(const DatasetModel& cds, const QString& field)
{
    QStringList out;
    for (int r = 0; r < cds.recordCount(); ++r)
        out.append(cds.value(r, field));
    return out;
}

void pressKey(RgGrid* board, Qt::Key key)
{
    QTest::keyClick(board, key);
}

} // namespace

// Each test gets a fresh runtime, database and pair of recorded procedures from init(). Most tests
// then let searched() build the form and press its search button, send keys or clicks, and compare
// the boards, the detail datasets, the tables and the recorded calls. Message boxes and dialogs
// are answered by a ScriptScope, whose verify() reports whether what came matches what was
// announced.
class TestHci010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void searchShowsShownTeeTimesAndPlayersByPlace();
    void slotDetailsAndReservationRemark();
    void searchRefusals_data();
    void searchRefusals();
    void searchAfterFailedPlayerLoadShowsEachTeeTimeOnce();
    void emptyDayGivesEmptyBoardsAndStillArms();
    void refreshFollowsTheDatabase();
    void timerArmedOnlyBySearch_data();
    void timerArmedOnlyBySearch();
    void failingRefreshGoesToTheStatusBar();
    void f10Refusals_data();
    void f10Refusals();
    void f10OpensDialogAndPrintsTheSheet_data();
    void f10OpensDialogAndPrintsTheSheet();
    void assignThroughTheDialog();
    void assignedButDetailsFailPrintsNothing();
    void f11CancelsInOneTransaction_data();
    void f11CancelsInOneTransaction();
    void f11RefusesUnassignedRow();
    void f11NoWritesNothing();
    void f11FailureKeepsStoredStateAndTimer_data();
    void f11FailureKeepsStoredStateAndTimer();
    void f11OnTeeTimeWithoutVisitsStillRuns();
    void cancelEmptiesBoardsAndStopsTimer();
    void hotkeysFocusTheBoards();
    void failedDetailsAreTold();
    void weekdayFollowsTheDate();

private:
    // Members are destroyed in reverse order of declaration, so the form goes before the database
    // and the runtime even if cleanup() has not run. Keep new members in an order that preserves
    // this.
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<TestDb> m_db;
    // Declared before the overrides because their bodies hold a pointer to it.
    Recorder m_rec;
    std::unique_ptr<ProcedureRegistry::Override> m_cady, m_cart;
    std::unique_ptr<TfrmHCI010> m_form;

    TestDb& db() { return *m_db; }
    void visit(const QString& course, const QString& time, int seq, const QString& name, const QString& locker,
               const QString& rsvNo = QString());
    void places(const QString& course, const QString& time, int caddies, int carts, bool assigned);
    // The reference points into m_form and is valid until m_form is reset, which the next call of
    // searched() does.
    TfrmHCI010& searched(bool autoSearch = true);
    int rowOf(RgGrid* board, const QString& time);
    void focusRow(RgGrid* board, const QString& time);
};

void TestHci010::init()
{
    m_rt = std::make_unique<TestRuntime>();
    m_db = std::make_unique<TestDb>();
    // These two globals come back as AU_EMP_NO and AU_IP in the parameters of the cancel
    // procedures, where f11CancelsInOneTransaction compares them.
    gEmpNo = QStringLiteral("G1001");
    gLocalIP = QStringLiteral("10.1.2.3");
    // Assigning in place drops the calls and the failAt of the previous test while the address of
    // m_rec stays the same, which the wrapped bodies depend on. Both procedures share this one
    // recorder, so their calls form a single sequence.
    m_rec = Recorder();
    m_cady = std::make_unique<ProcedureRegistry::Override>(m_rec.wrap(QStringLiteral("PR_HCI010_01")));
    m_cart = std::make_unique<ProcedureRegistry::Override>(m_rec.wrap(QStringLiteral("PR_HCI010_02")));

    // Of the three C0103 states, X is the one with ITEM4 = N, and the boards are expected to leave
    // its tee time out. The other rows supply the names the tests look for in the details and on
    // the sheet, such as 정회원 for charge code 00.
    for (auto [h, d, n, i4] : {std::tuple{"C0103", "A", "예약가능", "Y"}, {"C0103", "B", "예약완료", "Y"},
                               {"C0103", "X", "블럭", "N"}, {"C0101", "IC", "IN코스", ""}, {"C0101", "OC", "OUT코스", ""},
                               {"B0003", "00", "정회원", ""}, {"B0003", "10", "비회원", ""}, {"H0002", "A2", "18홀", ""},
                               {"Z0008", "M", "남", ""}, {"Z0008", "F", "여", ""}})
        db().insert("ZX010MS", {{"HEAD", h}, {"DETAIL", d}, {"DETAIL_NAME", n}, {"ITEM4", i4}});
    // The IN board should end up with 0700, 0707 and 0721, as 0714 has state X. The OUT board gets
    // a single row. 0721 receives neither visits nor places, which makes it the blank row of
    // several tests.
    for (auto [c, t, s] : {std::tuple{"IC", "0700", "B"}, {"IC", "0707", "B"}, {"IC", "0714", "X"}, {"IC", "0721", "A"},
                           {"OC", "0700", "B"}})
        db().insert("CX032MS", {{"USE_DATE", kDate}, {"COURSE_CODE", c}, {"TEE_TIME", t}, {"STATUS_CODE", s}});
    // another day's tee time is not shown
    db().insert("CX032MS", {{"USE_DATE", "20250306"}, {"COURSE_CODE", "IC"}, {"TEE_TIME", "0800"}, {"STATUS_CODE", "A"}});

    // IC 0700: three players checked in out of their order, caddies and carts assigned
    visit("IC", "0700", 3, "박셋", "103", "R1");
    visit("IC", "0700", 1, "김하나", "101", "R1");
    visit("IC", "0700", 2, "이둘", "102", "R1");
    places("IC", "0700", 3, 2, true);
    // IC 0707: a pair whose places the front desk created, nothing assigned yet
    visit("IC", "0707", 1, "최넷", "201", "R2");
    visit("IC", "0707", 2, "정다섯", "202", "R2");
    places("IC", "0707", 2, 1, false);
    // a visit on the hidden tee time does not show
    visit("IC", "0714", 1, "숨김", "301");
    // OC 0700: one player, no places
    visit("OC", "0700", 1, "한여섯", "401");
}

void TestHci010::cleanup()
{
    // Taken down in reverse order of creation: the form goes while its database and runtime still
    // exist, and the overrides go before m_rec is assigned anew by the next init().
    m_form.reset();
    m_cady.reset();
    m_cart.reset();
    m_db.reset();
    m_rt.reset();
}

void TestHci010::visit(const QString& course, const QString& time, int seq, const QString& name,
                       const QString& locker, const QString& rsvNo)
{
    // The locker number tells the visits apart and also yields the member number, so locker 101
    // gives M101. Place 2 is entered as F and the others as M, which is where the 여 in second
    // position of the slot details comes from.
    db().insert("HA010MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", course},
                            {"COME_TIME", time}, {"COME_SEQ", QString::number(seq)}, {"COME_NAME", name},
                            {"MEMBER_NO", "M" + locker}, {"RSV_NO", rsvNo}, {"CHARGE_GUBUN", "00"},
                            {"ROUND_GUBUN", "A2"}, {"SEX_GUBUN", seq == 2 ? "F" : "M"}});
}

// Creates the numbered places of one tee time, counting SEQ_NO from 1. With assigned = false the
// rows exist but their caddie and cart numbers are empty, a state the form must tell apart from
// having no rows at all.
void TestHci010::places(const QString& course, const QString& time, int caddies, int carts, bool assigned)
{
    for (int i = 1; i <= caddies; ++i)
        db().insert("HA011MS", {{"POST_DATE", kDate}, {"POST_COURSE", course}, {"POST_TIME", time},
                                {"SEQ_NO", QString::number(i)}, {"CADY_NO", assigned ? QStringLiteral("C%1").arg(i) : ""},
                                {"CADY_NAME", assigned ? QStringLiteral("캐디%1").arg(i) : ""}, {"CADY_AMT", "130000"}});
    // Cart numbers are padded to two digits, so i = 1 gives 01, while the caddie numbers above are
    // plain C1, C2 and so on.
    for (int i = 1; i <= carts; ++i)
        db().insert("HA012MS", {{"POST_DATE", kDate}, {"POST_COURSE", course}, {"POST_TIME", time},
                                {"SEQ_NO", QString::number(i)}, {"CART_NO", assigned ? QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) : ""},
                                {"CART_NAME", assigned ? QStringLiteral("%1호").arg(i) : ""}});
}

TfrmHCI010& TestHci010::searched(bool autoSearch)
{
    // Builds a new form each time, so nothing shown by an earlier search survives. The form is
    // shown and activated before the click because the search moves the keyboard focus. The check
    // box is set first, since the search reads it when deciding whether to arm the timer.
    m_form.reset(createForm<TfrmHCI010>());
    showActive(m_form.get(), kScreenSize);
    m_form->mdtWorkDate->setValue(kDate);
    m_form->chbAutoSearch->setChecked(autoSearch);
    m_form->bbtSearch->click();
    return *m_form;
}

int TestHci010::rowOf(RgGrid* board, const QString& time)
{
    return board->memModel()->findRow(QStringLiteral("TEE_TIME"), time);
}

void TestHci010::focusRow(RgGrid* board, const QString& time)
{
    // Focus comes first because it makes this board the active one; the row chosen next then
    // decides which slot the details, F10 and F11 refer to.
    board->setFocus(Qt::OtherFocusReason);
    board->setCurrentRow(rowOf(board, time));
}

void TestHci010::searchShowsShownTeeTimesAndPlayersByPlace()
{
    // Nothing is announced to this script, so verify() passes only if the search brought up no
    // message box.
    ScriptScope script;
    TfrmHCI010& f = searched();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!f.inSearchMode());
    QCOMPARE(boardColumn(f.rgrInCourse, TfrmHCI010::colTeeTime), (QStringList{"0700", "0707", "0721"}));
    QCOMPARE(boardColumn(f.rgrInCourse, TfrmHCI010::colCourseCode), (QStringList{"IC", "IC", "IC"}));
    QCOMPARE(boardColumn(f.rgrOutCourse, TfrmHCI010::colTeeTime), (QStringList{"0700"}));
    QCOMPARE(f.rgrInCourse->model()->index(0, 0).data().toString(), QStringLiteral("07:00"));
    // The players were inserted in the order 3, 1, 2, so this row shows that the place comes from
    // COME_SEQ and not from the order of insertion.
    QCOMPARE(boardRow(f.rgrInCourse, 0), (QStringList{"0700", "김하나", "이둘", "박셋", "", "", "Y", "Y"}));
    QCOMPARE(boardRow(f.rgrInCourse, 1), (QStringList{"0707", "최넷", "정다섯", "", "", "", "N", "N"}));
    // Both flags are blank here, not N, because the tee time has no visits. The OUT row below has
    // a visit but no places and shows N, so blank and N are two different states.
    QCOMPARE(boardRow(f.rgrInCourse, 2), (QStringList{"0721", "", "", "", "", "", "", ""}));
    QCOMPARE(boardRow(f.rgrOutCourse, 0), (QStringList{"0700", "한여섯", "", "", "", "", "N", "N"}));
    // the IN board has rows: it takes the focus and its first slot is shown
    QCOMPARE(QApplication::focusWidget(), f.rgrInCourse);
    QCOMPARE(f.activeBoard(), f.rgrInCourse);
    QCOMPARE(f.PostCourse + f.PostTime, QStringLiteral("IC0700"));
    QCOMPARE(f.PostDate, kDate);
}

void TestHci010::slotDetailsAndReservationRemark()
{
    db().insert("CA020MS", {{"RSV_NO", "R1"}, {"COME_DATE", kDate}, {"COURSE_CODE", "IC"}, {"COME_TIME", "0700"},
                            {"STATUS_CODE", "RR"}, {"REMARKS", "B 생일 축하"}});
    // the largest remark counts; a cancelled reservation and one no visit belongs to do not
    db().insert("CA020MS", {{"RSV_NO", "R9"}, {"COME_DATE", kDate}, {"COURSE_CODE", "IC"}, {"COME_TIME", "0700"},
                            {"STATUS_CODE", "RC"}, {"REMARKS", "Z 취소된 예약"}});
    db().insert("CA020MS", {{"RSV_NO", "R8"}, {"COME_DATE", kDate}, {"COURSE_CODE", "IC"}, {"COME_TIME", "0700"},
                            {"REMARKS", "Y 다른 예약"}});
    db().insert("CA020MS", {{"RSV_NO", "R3"}, {"COME_DATE", kDate}, {"COURSE_CODE", "IC"}, {"COME_TIME", "0700"},
                            {"REMARKS", "A 카트 2대"}});
    // These visits bring R3 and R9 into the slot. R1 and R3 then compete, and "B ..." sorts after
    // "A ...", so R1 wins. R9 would sort last of all but has status RC, and R8 has no visit
    // pointing to it.
    visit("IC", "0700", 4, "조넷", "104", "R3");
    visit("IC", "0700", 5, "오다섯", "105", "R9");
    ScriptScope script;
    TfrmHCI010& f = searched();
    QCOMPARE(values(f.cdsComeInfo, "COME_NAME"), (QStringList{"김하나", "이둘", "박셋", "조넷", "오다섯"}));
    QCOMPARE(values(f.cdsComeInfo, "LOCKER_NO"), (QStringList{"101", "102", "103", "104", "105"}));
    QCOMPARE(values(f.cdsComeInfo, "CHARGE_GUBUN_NAME"), (QStringList(5, "정회원")));
    QCOMPARE(values(f.cdsComeInfo, "SEX_GUBUN_NAME"), (QStringList{"남", "여", "남", "남", "남"}));
    QCOMPARE(values(f.cdsComeInfo, "ROUND_GUBUN_NAME").first(), QStringLiteral("18홀"));
    QCOMPARE(values(f.cdsCadyInfo, "CADY_NO"), (QStringList{"C1", "C2", "C3"}));
    QCOMPARE(values(f.cdsCartInfo, "CART_NO"), (QStringList{"01", "02"}));
    QCOMPARE(f.memRsvRemark->toPlainText(), QStringLiteral("B 생일 축하"));

    // the next slot: places without numbers are no assignment
    f.rgrInCourse->setCurrentRow(1);
    QCOMPARE(values(f.cdsComeInfo, "COME_NAME"), (QStringList{"최넷", "정다섯"}));
    QCOMPARE(f.cdsCadyInfo.recordCount(), 0);
    QCOMPARE(f.cdsCartInfo.recordCount(), 0);
    QCOMPARE(f.memRsvRemark->toPlainText(), QString());
    // the OUT board
    focusRow(f.rgrOutCourse, "0700");
    QCOMPARE(f.activeBoard(), f.rgrOutCourse);
    // The Tag property marks the active board: 1 on the one that has the slot, 0 on the other.
    // Moving between boards has to change both.
    QCOMPARE(f.rgrOutCourse->property("Tag").toInt(), 1);
    QCOMPARE(f.rgrInCourse->property("Tag").toInt(), 0);
    QCOMPARE(values(f.cdsComeInfo, "COME_NAME"), (QStringList{"한여섯"}));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHci010::searchRefusals_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "" << "" << "경기일자을(를) 먼저 입력하십시오.";
    // Eight digits, but there is no 31 February, so this reaches the second date message instead
    // of the one for an empty field.
    QTest::newRow("invalid") << "20250231" << "" << "경기일자을(를) 정확히 입력하십시오.";
    QTest::newRow("tee times") << kDate << "CX032MS"
                               << "티업시간정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요";
    // The player load also reads the cart places for the cart flag. With that table missing, the
    // tee times still load and the step after them fails.
    QTest::newRow("players") << kDate << "HA012MS" << TfrmHCI010::kPlayersFailedText;
}

void TestHci010::searchRefusals()
{
    QFETCH(QString, date);
    QFETCH(QString, broken);
    QFETCH(QString, text);
    m_form.reset(createForm<TfrmHCI010>());
    TfrmHCI010& f = *m_form;
    showActive(&f, kScreenSize);
    f.mdtWorkDate->setValue(date);
    // Renaming the table makes the form's query fail for real. It need not be undone here, as the
    // next test gets a new database.
    if (!broken.isEmpty())
        ddl(db(), "ALTER TABLE " + broken + " RENAME TO " + broken + "_GONE");
    ScriptScope script;
    script->expectInfo(text);
    f.bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // A refused search must leave the form as it was before: still in search mode, the date field
    // focused for correction, and no timer running.
    QVERIFY(f.inSearchMode());
    QCOMPARE(QApplication::focusWidget(), f.mdtWorkDate);
    QVERIFY(!f.tmeAutoSearch->isActive());
}

// A failed search leaves its tee times on the boards; the next search must
// not add them a second time.
void TestHci010::searchAfterFailedPlayerLoadShowsEachTeeTimeOnce()
{
    ddl(db(), "ALTER TABLE HA012MS RENAME TO HA012MS_GONE");
    {
        // The inner block ends the first script, with its one expected message, before the second
        // script is set up to expect none.
        ScriptScope script;
        script->expectInfo(TfrmHCI010::kPlayersFailedText);
        searched();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    ddl(db(), "ALTER TABLE HA012MS_GONE RENAME TO HA012MS");
    ScriptScope script;
    // Clicks the button of the same form. Calling searched() again would build a new form with
    // empty boards and could not show doubled rows.
    m_form->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(boardColumn(m_form->rgrInCourse, TfrmHCI010::colTeeTime), (QStringList{"0700", "0707", "0721"}));
    QCOMPARE(boardColumn(m_form->rgrOutCourse, TfrmHCI010::colTeeTime), (QStringList{"0700"}));
}

void TestHci010::emptyDayGivesEmptyBoardsAndStillArms()
{
    m_form.reset(createForm<TfrmHCI010>());
    TfrmHCI010& f = *m_form;
    showActive(&f, kScreenSize);
    // No tee times are seeded for this day. An empty result still counts as a successful search,
    // so the form leaves search mode and arms the timer, but an empty board must not take the
    // focus.
    f.mdtWorkDate->setValue(QStringLiteral("20250310"));
    ScriptScope script;
    f.bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.rgrInCourse->memModel()->rowCount(), 0);
    QCOMPARE(f.rgrOutCourse->memModel()->rowCount(), 0);
    QVERIFY(!f.inSearchMode());
    QVERIFY(QApplication::focusWidget() != f.rgrInCourse && QApplication::focusWidget() != f.rgrOutCourse);
    QVERIFY(f.tmeAutoSearch->isActive());
}

void TestHci010::refreshFollowsTheDatabase()
{
    ScriptScope script;
    TfrmHCI010& f = searched();
    // meanwhile another desk assigns a caddie to 0707, IN 0700's team moves to 0721, OUT 0700's player to place 5
    const std::unique_ptr<TfrmZZD000> other = db().openAnotherDesk();
    for (const char* sql : {"UPDATE HA011MS SET CADY_NO = 'C7' WHERE POST_TIME = '0707' AND POST_COURSE = 'IC' AND SEQ_NO = 1",
                            "UPDATE HA010MS SET COME_TIME = '0721' WHERE COME_COURSE = 'IC' AND COME_TIME = '0700'",
                            "UPDATE HA010MS SET COME_SEQ = 5 WHERE COME_COURSE = 'OC'"}) {
        QSqlQuery q(other->connection());
        QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
    }
    // Calls the handler directly, so the test does not have to wait for the default 30 seconds to
    // pass.
    f.tmeAutoSearchTimer();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The caddies and carts of 0700 are still numbered in their tables, yet both flags turn blank,
    // because the visits have moved away. The flags are shown only for a tee time with visits.
    QCOMPARE(boardRow(f.rgrInCourse, 0), (QStringList{"0700", "", "", "", "", "", "", ""}));
    // One of the two caddie places now has a number, and that is enough for Y. The cart place is
    // untouched, so its flag stays N.
    QCOMPARE(boardRow(f.rgrInCourse, 1), (QStringList{"0707", "최넷", "정다섯", "", "", "", "Y", "N"}));
    QCOMPARE(boardRow(f.rgrInCourse, 2), (QStringList{"0721", "김하나", "이둘", "박셋", "", "", "N", "N"}));
    // The fifth place is filled and the four before it stay empty: players are set by COME_SEQ and
    // do not move up.
    QCOMPARE(boardRow(f.rgrOutCourse, 0), (QStringList{"0700", "", "", "", "", "한여섯", "N", "N"}));
    QVERIFY(f.statusMsg().isEmpty());
}

void TestHci010::timerArmedOnlyBySearch_data()
{
    QTest::addColumn<bool>("autoSearch");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("interval");
    QTest::newRow("10 s") << true << 10.0 << 10000;
    // A negative value leaves the spin box alone, so this row checks its preset of 30 seconds.
    QTest::newRow("default 30 s") << true << -1.0 << 30000;
    QTest::newRow("360 s") << true << 360.0 << 360000;
    // The interval of 0 is never compared, because the timer is not expected to run in this row.
    QTest::newRow("unchecked") << false << 10.0 << 0;
}

void TestHci010::timerArmedOnlyBySearch()
{
    QFETCH(bool, autoSearch);
    QFETCH(double, seconds);
    QFETCH(int, interval);
    m_form.reset(createForm<TfrmHCI010>());
    TfrmHCI010& f = *m_form;
    QVERIFY(f.chbAutoSearch->isChecked());
    // The box is checked from the start, yet the timer must stay off until a search has succeeded.
    QVERIFY(!f.tmeAutoSearch->isActive());
    QCOMPARE(f.wneAutoSearchTime->minimum(), 10.0);
    QCOMPARE(f.wneAutoSearchTime->maximum(), 360.0);
    showActive(&f, kScreenSize);
    f.mdtWorkDate->setValue(kDate);
    f.chbAutoSearch->setChecked(autoSearch);
    if (seconds > 0)
        f.wneAutoSearchTime->setValue(seconds);
    ScriptScope script;
    f.bbtSearch->click();
    QCOMPARE(f.tmeAutoSearch->isActive(), autoSearch);
    if (autoSearch)
        QCOMPARE(f.tmeAutoSearch->interval(), interval);
    // a changed box or interval counts from the next search
    f.bbtCancel->click();
    QVERIFY(!f.tmeAutoSearch->isActive());
    // The box is flipped, so each row also covers the opposite case: the three armed rows end
    // without a timer, and the unchecked one ends with 20 seconds, that is 20000 ms.
    f.chbAutoSearch->setChecked(!autoSearch);
    f.wneAutoSearchTime->setValue(20);
    QVERIFY(!f.tmeAutoSearch->isActive());
    f.bbtSearch->click();
    QCOMPARE(f.tmeAutoSearch->isActive(), !autoSearch);
    if (!autoSearch)
        QCOMPARE(f.tmeAutoSearch->interval(), 20000);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHci010::failingRefreshGoesToTheStatusBar()
{
    ScriptScope script;   // no box may come
    TfrmHCI010& f = searched();
    ddl(db(), "ALTER TABLE HA010MS RENAME TO HA010MS_GONE");
    f.tmeAutoSearchTimer();
    QCOMPARE(f.statusMsg(), TfrmHCI010::kPlayersFailedText);
    // A failed refresh does not stop the timer, so the next tick tries again by itself.
    QVERIFY(f.tmeAutoSearch->isActive());
    QCOMPARE(boardRow(f.rgrInCourse, 0).at(1), QStringLiteral("김하나"));   // kept as shown
    // the timer's own tick, not only the handler
    f.SetStatusMsg(QString());
    // The message was cleared just before, so it can come back only through a real tick. One
    // millisecond replaces the 30 seconds, and QTRY_COMPARE runs the event loop in which the tick
    // arrives.
    f.tmeAutoSearch->setInterval(1);
    QTRY_COMPARE(f.statusMsg(), TfrmHCI010::kPlayersFailedText);
    // Stopped so that no tick comes until the table is back and the name has been changed.
    f.tmeAutoSearch->stop();
    ddl(db(), "ALTER TABLE HA010MS_GONE RENAME TO HA010MS");
    db().exec("UPDATE HA010MS SET COME_NAME = '김하나나' WHERE LOCKER_NO = '101'");
    f.tmeAutoSearch->start();
    QTRY_COMPARE(boardRow(f.rgrInCourse, 0).at(1), QStringLiteral("김하나나"));
    // The first refresh that succeeds must also remove the old failure message from the status
    // bar.
    QVERIFY(f.statusMsg().isEmpty());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHci010::f10Refusals_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("assigned") << "0700" << "이미 배치작업이 확정되었습니다";
    QTest::newRow("no places") << "0721" << "경기진행 정보가 확정되지 않았습니다. 프론트에 문의하십시요";
}

void TestHci010::f10Refusals()
{
    QFETCH(QString, time);
    QFETCH(QString, text);
    // the cart of 0700 is free again: the caddie flag alone refuses
    db().exec("UPDATE HA012MS SET CART_NO = NULL WHERE POST_TIME = '0700'");
    TfrmHCI010& f = searched();
    focusRow(f.rgrInCourse, time);
    ScriptScope script;
    script->expectInfo(text);
    pressKey(f.rgrInCourse, Qt::Key_F10);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->prints().isEmpty());
    // A refusal must not cost the user the automatic refresh.
    QVERIFY(f.tmeAutoSearch->isActive());
}

void TestHci010::f10OpensDialogAndPrintsTheSheet_data()
{
    QTest::addColumn<bool>("autoSearch");
    QTest::addColumn<bool>("ok");
    QTest::newRow("auto, ok") << true << true;
    QTest::newRow("manual, ok") << false << true;
    QTest::newRow("auto, closed") << true << false;
    QTest::newRow("manual, closed") << false << false;
}

void TestHci010::f10OpensDialogAndPrintsTheSheet()
{
    QFETCH(bool, autoSearch);
    QFETCH(bool, ok);
    TfrmHCI010& f = searched(autoSearch);
    focusRow(f.rgrInCourse, "0707");
    ScriptScope script;
    QString handed;
    // Starts as true so that the later check fails if the dialog handler never runs.
    bool timerWhileOpen = true;
    // The handler takes the place of the user: the value it returns is the dialog's result. Here
    // it writes to the database directly, so what the board and sheet show afterwards has to come
    // from the form's own handling of an accepted dialog.
    script->onDialog(QStringLiteral("frmHZH130"), [&](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH130&>(dlg);
        handed = d.PostDate + "/" + d.PostCourse + "/" + d.PostTime;
        timerWhileOpen = f.tmeAutoSearch->isActive();
        if (!ok)
            return int(QDialog::Rejected);
        // what the dialog's save writes
        db().exec("UPDATE HA011MS SET CADY_NO = 'C' || SEQ_NO, CADY_NAME = '배치' || SEQ_NO WHERE POST_TIME = '0707'");
        db().exec("UPDATE HA012MS SET CART_NO = '0' || SEQ_NO WHERE POST_TIME = '0707'");
        return int(QDialog::Accepted);
    });
    pressKey(f.rgrInCourse, Qt::Key_F10);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(handed, kDate + "/IC/0707");
    QVERIFY(!timerWhileOpen);
    // The timer comes back only if it ran before the dialog opened; a manual search must not end
    // up with one.
    QCOMPARE(f.tmeAutoSearch->isActive(), autoSearch);
    const int row = rowOf(f.rgrInCourse, "0707");
    if (!ok) {
        QVERIFY(script->prints().isEmpty());
        QCOMPARE(boardRow(f.rgrInCourse, row).mid(6), (QStringList{"N", "N"}));
        return;
    }
    QCOMPARE(boardRow(f.rgrInCourse, row).mid(6), (QStringList{"Y", "Y"}));
    QCOMPARE(values(f.cdsCadyInfo, "CADY_NO"), (QStringList{"C1", "C2"}));
    QCOMPARE(script->prints().size(), 1);
    QVERIFY(script->previews().isEmpty());
    const Page& page = script->prints().first().page(0);
    QCOMPARE(page.textOf("qrlComeDate"), QStringLiteral("2025-03-05"));
    QCOMPARE(page.textOf("qrlComeTime"), QStringLiteral("07:07"));
    QCOMPARE(page.textOf("qrlComeCourse"), QStringLiteral("IN코스"));
    // The labels on the sheet count from 0, so index 1 is the second player and stands beside the
    // caddie with SEQ_NO 2, named 배치2.
    QCOMPARE(page.textOf("qrlComeName1"), QStringLiteral("정다섯"));
    QCOMPARE(page.textOf("qrlCadyName1"), QStringLiteral("배치2"));
    QCOMPARE(page.textOf("qrlCartNo0"), QStringLiteral("01"));
}

// The dialog itself: its places saved, the sheet printed from what it stored.
void TestHci010::assignThroughTheDialog()
{
    TfrmHCI010& f = searched();
    focusRow(f.rgrInCourse, "0707");
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH130"), [&](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH130&>(dlg);
        showActive(&d);
        MemGridModel* cadies = d.rgrCadyPost->memModel();
        MemGridModel* carts = d.rgrCartPost->memModel();
        // A failing QCOMPARE executes a plain return, which does not compile in a lambda that
        // returns int. Each check therefore sits in a small void lambda of its own; after a
        // failure the outer handler still goes on.
        [&] { QCOMPARE(cadies->rowCount(), 2); }();
        [&] { QCOMPARE(carts->rowCount(), 1); }();
        for (int r = 0; r < cadies->rowCount(); ++r) {
            cadies->setCell(r, QStringLiteral("CADY_NO"), QStringLiteral("0000%1").arg(r + 1));
            cadies->setCell(r, QStringLiteral("CADY_NAME"), r == 0 ? QStringLiteral("김캐디") : QStringLiteral("이캐디"));
        }
        carts->setCell(0, QStringLiteral("CART_NO"), QStringLiteral("07"));
        carts->setCell(0, QStringLiteral("CART_NAME"), QStringLiteral("7호 카트"));
        // Saves through the dialog's own button, so the result returned next is the one the dialog
        // itself has set.
        d.bbtOK->click();
        return d.result();
    });
    pressKey(f.rgrInCourse, Qt::Key_F10);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(db().count("HA011MS", "POST_TIME = '0707' AND CADY_NO IS NOT NULL"), 2);
    QCOMPARE(boardRow(f.rgrInCourse, rowOf(f.rgrInCourse, "0707")).mid(6), (QStringList{"Y", "Y"}));
    QCOMPARE(script->prints().size(), 1);
    const Page& page = script->prints().first().page(0);
    QCOMPARE(page.textOf("qrlComeName0") + "/" + page.textOf("qrlCadyNo0") + "/" + page.textOf("qrlCadyName0") + "/"
                 + page.textOf("qrlCartNo0"),
             QStringLiteral("최넷/00001/김캐디/07"));
    QCOMPARE(page.textOf("qrlCadyName1"), QStringLiteral("이캐디"));
    // The tee time has two players but a single cart place, so the second cart label stays empty.
    QCOMPARE(page.textOf("qrlCartNo1"), QString());
    QVERIFY(f.tmeAutoSearch->isActive());
}

void TestHci010::assignedButDetailsFailPrintsNothing()
{
    TfrmHCI010& f = searched();
    focusRow(f.rgrInCourse, "0707");
    ScriptScope script;
    // The save counts as done, but the cart table disappears before the form reads the details
    // again. A sheet with missing carts must not be printed, so a message is expected instead.
    script->onDialog(QStringLiteral("frmHZH130"), [&](QDialog&) {
        db().exec("UPDATE HA011MS SET CADY_NO = 'C' || SEQ_NO WHERE POST_TIME = '0707'");
        ddl(db(), "ALTER TABLE HA012MS RENAME TO HA012MS_GONE");
        return int(QDialog::Accepted);
    });
    script->expectInfo(TfrmHCI010::kDetailsFailedText);
    pressKey(f.rgrInCourse, Qt::Key_F10);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->prints().isEmpty());
    // Both flags are Y although no cart number was written and the cart table cannot be read. They
    // follow from the accepted dialog, not from a reload.
    QCOMPARE(boardRow(f.rgrInCourse, rowOf(f.rgrInCourse, "0707")).mid(6), (QStringList{"Y", "Y"}));
}

void TestHci010::f11CancelsInOneTransaction_data()
{
    QTest::addColumn<bool>("autoSearch");
    QTest::newRow("auto") << true;
    QTest::newRow("manual") << false;
}

void TestHci010::f11CancelsInOneTransaction()
{
    QFETCH(bool, autoSearch);
    TfrmHCI010& f = searched(autoSearch);
    focusRow(f.rgrInCourse, "0700");
    ScriptScope script;
    script->expectYesNo(QStringLiteral("정말 배치취소 하시겠습니까?"), true);
    pressKey(f.rgrInCourse, Qt::Key_F11);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Exactly one call per procedure, PR_HCI010_01 before PR_HCI010_02. The failure test relies on
    // this order when it lets the second call fail.
    QCOMPARE(m_rec.calls.size(), 2);
    QCOMPARE(m_rec.calls[0].first, QStringLiteral("PR_HCI010_01"));
    QCOMPARE(m_rec.calls[1].first, QStringLiteral("PR_HCI010_02"));
    for (const auto& [proc, in] : m_rec.calls) {
        QCOMPARE(in.value("AEDITSTATUS"), QStringLiteral("2"));
        QCOMPARE(in.value("APOST_DATE") + in.value("APOST_COURSE") + in.value("APOST_TIME"), kDate + "IC0700");
        QCOMPARE(in.value("AU_EMP_NO"), QStringLiteral("G1001"));
        QCOMPARE(in.value("AU_IP"), QStringLiteral("10.1.2.3"));
        // No single place is named; the counts further down show that one call empties the numbers
        // of the whole tee time.
        QVERIFY(in.value("ASEQ_NO").isEmpty());
    }
    QVERIFY(!db().dm().inTransaction());
    // the places stay, without numbers
    QCOMPARE(db().count("HA011MS", "POST_TIME = '0700' AND POST_COURSE = 'IC'"), 3);
    QCOMPARE(db().count("HA012MS", "POST_TIME = '0700' AND POST_COURSE = 'IC'"), 2);
    QCOMPARE(db().count("HA011MS", "POST_TIME = '0700' AND CADY_NO IS NOT NULL"), 0);
    QCOMPARE(db().count("HA012MS", "POST_TIME = '0700' AND CART_NO IS NOT NULL"), 0);
    QCOMPARE(boardRow(f.rgrInCourse, 0).mid(6), (QStringList{"N", "N"}));
    QCOMPARE(f.cdsCadyInfo.recordCount(), 0);
    QCOMPARE(f.tmeAutoSearch->isActive(), autoSearch);

    // so the slot can be assigned again
    bool opened = false;
    script->onDialog(QStringLiteral("frmHZH130"), [&](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    });
    pressKey(f.rgrInCourse, Qt::Key_F10);
    QVERIFY(opened);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.tmeAutoSearch->isActive(), autoSearch);
}

void TestHci010::f11RefusesUnassignedRow()
{
    TfrmHCI010& f = searched();
    focusRow(f.rgrInCourse, "0707");
    ScriptScope script;
    // The refusal comes before the question: no yes/no box is announced, so asking first would
    // make verify() fail.
    script->expectInfo(QStringLiteral("배치작업이 이루어지지 않았습니다"));
    pressKey(f.rgrInCourse, Qt::Key_F11);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(m_rec.calls.isEmpty());
}

void TestHci010::f11NoWritesNothing()
{
    TfrmHCI010& f = searched();
    focusRow(f.rgrInCourse, "0700");
    ScriptScope script;
    script->expectYesNo(QStringLiteral("정말 배치취소 하시겠습니까?"), false);
    pressKey(f.rgrInCourse, Qt::Key_F11);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(m_rec.calls.isEmpty());
    QCOMPARE(boardRow(f.rgrInCourse, 0).mid(6), (QStringList{"Y", "Y"}));
    QVERIFY(f.tmeAutoSearch->isActive());
}

void TestHci010::f11FailureKeepsStoredStateAndTimer_data()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("autoSearch");
    QTest::newRow("first call, auto") << 1 << true;
    // The important case: the caddies have already been cleared when the cart call fails, so the
    // three numbers can be back only if the transaction was rolled back.
    QTest::newRow("second call, auto") << 2 << true;
    QTest::newRow("second call, manual") << 2 << false;
}

void TestHci010::f11FailureKeepsStoredStateAndTimer()
{
    QFETCH(int, failAt);
    QFETCH(bool, autoSearch);
    TfrmHCI010& f = searched(autoSearch);
    focusRow(f.rgrInCourse, "0700");
    m_rec.failAt = failAt;
    ScriptScope script;
    script->expectYesNo(QStringLiteral("정말 배치취소 하시겠습니까?"), true);
    // The box must carry the text of the exception thrown by the recorder, wrapped by
    // saveFailedText().
    script->expectError(saveFailedText(QStringLiteral("연결이 끊어졌습니다")));
    pressKey(f.rgrInCourse, Qt::Key_F11);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The wait cursor has to be gone before the error box opens, not just after it, or the user
    // would face the box with a busy pointer.
    QVERIFY(!script->transcript().last().underWaitCursor);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!db().dm().inTransaction());
    // Three caddies and two carts, the same numbers init() assigned to this tee time.
    QCOMPARE(db().count("HA011MS", "POST_TIME = '0700' AND CADY_NO IS NOT NULL"), 3);
    QCOMPARE(db().count("HA012MS", "POST_TIME = '0700' AND CART_NO IS NOT NULL"), 2);
    QCOMPARE(boardRow(f.rgrInCourse, 0).mid(6), (QStringList{"Y", "Y"}));
    QCOMPARE(f.tmeAutoSearch->isActive(), autoSearch);

    // the retry is not refused and goes through
    m_rec.failAt = 0;
    script->expectYesNo(QStringLiteral("정말 배치취소 하시겠습니까?"), true);
    pressKey(f.rgrInCourse, Qt::Key_F11);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(db().count("HA011MS", "POST_TIME = '0700' AND CADY_NO IS NOT NULL"), 0);
    QCOMPARE(boardRow(f.rgrInCourse, 0).mid(6), (QStringList{"N", "N"}));
}

void TestHci010::f11OnTeeTimeWithoutVisitsStillRuns()
{
    TfrmHCI010& f = searched();
    // 0721 has blank flags. F11 refuses a caddie flag of N, as on 0707, but blank is not treated
    // as N: the question is asked and both procedures run, even though there is no place to clear.
    focusRow(f.rgrInCourse, "0721");
    ScriptScope script;
    script->expectYesNo(QStringLiteral("정말 배치취소 하시겠습니까?"), true);
    pressKey(f.rgrInCourse, Qt::Key_F11);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(m_rec.calls.size(), 2);
    QCOMPARE(m_rec.calls[0].second.value("APOST_TIME"), QStringLiteral("0721"));
}

void TestHci010::cancelEmptiesBoardsAndStopsTimer()
{
    TfrmHCI010& f = searched();
    // Makes sure the details were filled, so the counts of 0 after the cancel mean something.
    QVERIFY(f.cdsComeInfo.recordCount() > 0);
    ScriptScope script;
    f.bbtCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f.inSearchMode());
    QCOMPARE(f.rgrInCourse->memModel()->rowCount(), 0);
    QCOMPARE(f.rgrOutCourse->memModel()->rowCount(), 0);
    QVERIFY(!f.tmeAutoSearch->isActive());
    QCOMPARE(f.cdsComeInfo.recordCount(), 0);
    QCOMPARE(f.cdsCadyInfo.recordCount(), 0);
    QVERIFY(f.memRsvRemark->toPlainText().isEmpty());
    // After a cancel no board is active, so there is no current slot until the next search.
    QCOMPARE(f.activeBoard(), nullptr);
    QCOMPARE(f.rgrInCourse->property("Tag").toInt(), 0);
}

void TestHci010::hotkeysFocusTheBoards()
{
    ScriptScope script;
    TfrmHCI010& f = searched();
    // Sent to the form and not to a board, since F5 and F6 must work wherever the focus is. Moving
    // to the other board also switches the current slot to a row of that board, with no row chosen
    // by the test.
    QTest::keyClick(&f, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), f.rgrOutCourse);
    QCOMPARE(f.PostCourse + f.PostTime, QStringLiteral("OC0700"));
    QCOMPARE(f.rgrOutCourse->property("Tag").toInt(), 1);
    QTest::keyClick(&f, Qt::Key_F5);
    QCOMPARE(QApplication::focusWidget(), f.rgrInCourse);
    QCOMPARE(f.PostCourse, QStringLiteral("IC"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHci010::failedDetailsAreTold()
{
    TfrmHCI010& f = searched();
    // Renamed after the search, so the search itself succeeds and the failure comes only when the
    // OUT board takes the focus and its slot details are read.
    ddl(db(), "ALTER TABLE HA011MS RENAME TO HA011MS_GONE");
    ScriptScope script;
    script->expectInfo(TfrmHCI010::kDetailsFailedText);
    f.rgrOutCourse->setFocus(Qt::OtherFocusReason);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // the other details of the slot are there
    QCOMPARE(values(f.cdsComeInfo, "COME_NAME"), (QStringList{"한여섯"}));
    QCOMPARE(f.cdsCadyInfo.recordCount(), 0);
}

void TestHci010::weekdayFollowsTheDate()
{
    m_form.reset(createForm<TfrmHCI010>());
    TfrmHCI010& f = *m_form;
    QCOMPARE(f.WorkDate, TodayText());
    QVERIFY(!f.wlbYoil->text().isEmpty());
    // The weekday and WorkDate follow the field at once; no search is needed.
    f.mdtWorkDate->setValue(kDate);
    QCOMPARE(f.WorkDate, kDate);
    QCOMPARE(f.wlbYoil->text(), GetDbDayName(kDate));
    QVERIFY(!f.wlbYoil->text().isEmpty());
    // An impossible date must empty the weekday, or the name belonging to the previous date would
    // stay beside it.
    f.mdtWorkDate->setValue(QStringLiteral("20250231"));
    QVERIFY(f.wlbYoil->text().isEmpty());
}

// Creates the application object and runs the private slots, with init() and cleanup() around each
// test and once per data row. The moc include after it is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(TestHci010)
#include "tst_hci010.moc"
