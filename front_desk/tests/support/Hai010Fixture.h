#pragma once
// The rows a check-in test needs: codes, one day's tee sheet on both
// courses with a few bookings, members, lockers, the tariff; and helpers
// that drive the check-in screen the way a clerk does.
#include "support/StandIns.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLockers.h"
#include "HAH010.h"
#include "HAI010.h"
#include "ProcedureRegistry.h"
#include "resort_db/ResortDb.h"
#include "Routines.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace hai010 {

// The stand-in's procedure of that name, as the registry takes it.
inline ProcedureDef standIn(const QString& name)
{
    return standins::procedure(name);
}


// Every procedure the check-in screen calls, from the stand-in.
inline void registerStandIns()
{
    for (const char* name : {"PR_HAI010_01", "PR_HZI010_01", "PR_CAI020_01", "PR_HAI010_03", "PR_HAI010_04",
                             "PR_HAI010_05", "PR_HAI010_06", "PR_HAI010_07", "PR_HAH011_01"})
        ProcedureRegistry::add(standIn(QString::fromLatin1(name)));
}

// A stand-in procedure that records its calls; the call numbered failAt
// (1-based, counted over its life) fails before it writes.
struct Recorder {
    QString name;
    QList<QHash<QString, QString>> calls;
    int failAt = 0;
    QString failText = QStringLiteral("연결이 끊어졌습니다");
    QString refusal;   // answered in AMSG instead of running, when set
    std::function<void(QSqlDatabase&)> after;   // runs after the call, inside it

    // The screen keeps the procedure it was created with: wrap before creating it.

    ProcedureDef wrap()
    {
        ProcedureDef def = standIn(name);
        def.body = [this, body = def.body](QSqlDatabase& db, const QHash<QString, QString>& in,
                                           QHash<QString, QString>& out) {
            calls.append(in);
            if (calls.size() == failAt)
                throw DbError(failText);
            if (!refusal.isEmpty()) {
                out.insert(QStringLiteral("AMSG"), refusal);
                return;
            }
            body(db, in, out);
            if (after)
                after(db);
        };
        return def;
    }
};

inline const QString kDay = QStringLiteral("20260506");   // a Wednesday
inline const QString kSaveQuestion = QStringLiteral("저장 하시겠습니까?");
inline const QString kWalkInQuestion = QStringLiteral("W/I으로 등록하시겠습니까?");
inline const QString kCancelQuestion = QStringLiteral("변경된 자료가 있습니다.\r정말 취소하시겠습니까?");

inline void addCode(TestDb& db, const QString& head, const QString& detail, const QString& name, int sort,
                    const QString& item1 = {}, const QString& item4 = {}, const QString& item7 = {})
{
    db.insert("ZX010MS", {{"HEAD", head}, {"DETAIL", detail}, {"DETAIL_NAME", name}, {"SORT_SEQ", QString::number(sort)},
                          {"ITEM1", item1}, {"ITEM4", item4}, {"ITEM7", item7}});
}

inline void addTeeTime(TestDb& db, const QString& course, const QString& time, const QString& status = "OP",
                       const QString& day = kDay)
{
    db.insert("CX032MS", {{"USE_DATE", day}, {"COURSE_CODE", course}, {"TEE_TIME", time}, {"STATUS_CODE", status},
                          {"BU_CODE", time < QLatin1String("1200") ? "1" : "2"}});
}

struct Booking {
    QString rsvNo, course, time, name, memberNo, charge = QStringLiteral("10"), status = QStringLiteral("RV"),
        gubun = QStringLiteral("01"), vip = QStringLiteral("N"), persons = QStringLiteral("4");
};

inline void addBooking(TestDb& db, const Booking& b)
{
    db.insert("CA020MS", {{"RSV_NO", b.rsvNo}, {"COME_DATE", kDay}, {"COURSE_CODE", b.course}, {"COME_TIME", b.time},
                          {"STATUS_CODE", b.status}, {"RSV_GUBUN", b.gubun}, {"MEMBER_NO", b.memberNo},
                          {"CHARGE_GUBUN", b.charge}, {"RATE_GUBUN", "00"}, {"GUEST_NAME", b.name},
                          {"VIP_YN", b.vip}, {"PERSON_CNT", b.persons}, {"ACCEPT_NAME", b.name},
                          {"ACCEPT_TEL_NO", "0311234567"}, {"REMARKS", "창가 자리"}});
}

inline void addMember(TestDb& db, const QString& no, const QString& name, const QString& charge)
{
    db.insert("BB010MS", {{"MEMBER_NO", no}, {"MEMBER_NAME", name}, {"MAIN_MEMBER_NO", no}, {"MEMBER_GROUP_CODE", "01"},
                          {"GOLF_CODE", charge}, {"GOLF_RATE_CODE", "00"}, {"USE_DATE_TO", "99991231"}});
}

inline void addLocker(TestDb& db, const QString& no, const QString& stat = "V")
{
    db.insert("HA200MS", {{"LOCKER_NO", no}, {"LOCKER_STAT", stat}, {"DIVIDE_CODE", "K"}, {"DISPLAY_SEQ", no}});
}

// The day: IN course 0700 (a cancelled booking only), 0707 (a member's
// booking), 0714 (a non-member), 0721 (not bookable); OUT course 0700
// (free), 0707 (booked twice), 0714 (a group event).
inline void fill(TestDb& db)
{
    addCode(db, "B0003", "00", "정회원", 1);
    addCode(db, "B0003", "01", "부회원", 2);
    addCode(db, "B0003", "04", "위임장", 3);
    addCode(db, "B0003", "10", "비회원", 4);
    addCode(db, "B0003", "20", "단체", 5);
    addCode(db, "B0003", "88", "조조할인", 6);
    addCode(db, "B0003", "95", "회원동반", 7);
    addCode(db, "B0021", "00", "해당없음", 1);
    addCode(db, "C0010", "Y", "VIP", 1);
    addCode(db, "C0010", "N", "일반", 2);
    addCode(db, "C0021", "01", "주중1", 1);
    addCode(db, "C0021", "02", "주중2", 2);
    addCode(db, "C0102", "1", "1부", 1);
    addCode(db, "C0102", "2", "2부", 2);
    addCode(db, "C0103", "OP", "예약가능", 1, {}, "Y", "N");
    addCode(db, "C0103", "RV", "예약", 2, {}, "Y", "Y");
    addCode(db, "C0103", "WI", "워크인", 3, {}, "Y", "Y");
    addCode(db, "C0103", "RC", "예약취소", 4, {}, "N", "N");
    addCode(db, "C0103", "BK", "예약불가", 5, {}, "N", "N");
    addCode(db, "H0002", "A1", "9홀", 1);
    addCode(db, "H0002", "A2", "18홀", 2);
    addCode(db, "H0003", "1", "내국인", 1);
    addCode(db, "H0003", "2", "외국인", 2);
    addCode(db, "Z0006", "100", "회원", 1);
    addCode(db, "Z0006", "200", "비회원", 2);
    addCode(db, "Z0006", "310", "단체", 3);
    addCode(db, "Z0008", "1", "남", 1, "Y");
    addCode(db, "Z0008", "2", "여", 2, "Y");
    addCode(db, "Z0008", "9", "미상", 3, "N");

    db.setSetting("DEFAULT_CHARGE_GUBUN", "10");
    db.setSetting("DEFAULT_RATE_GUBUN", "00");
    db.setSetting("DEFAULT_ROUND_GUBUN", "A2");
    db.setSetting("CART_FEE", "100000");
    int seq = 0;
    for (const char* charge : {"00", "01", "04", "10", "20", "88", "95"})
        db.insert("HZ010MS", {{"TARIFF_SEQ", QString::number(++seq)}, {"CHARGE_GUBUN", charge},
                              {"GREEN_FEE", QString::number(100000 + seq * 10000)}});

    for (const char* t : {"0700", "0707", "0714"})
        addTeeTime(db, "IC", t);
    addTeeTime(db, "IC", "0721", "BK");
    for (const char* t : {"0700", "0707", "0714"})
        addTeeTime(db, "OC", t);

    addMember(db, "0010010001", "김민준", "00");
    addMember(db, "0010020002", "이서연", "01");
    db.insert("AA010MS", {{"MEMBER_NO", "00100100"}, {"SALEINLOT_CNT", "1차"}});
    addBooking(db, {"R0001", "IC", "0700", "최취소", "", "10", "RC"});
    addBooking(db, {"R0002", "IC", "0707", "김민준", "0010010001", "00"});
    addBooking(db, {"R0003", "IC", "0714", "홍길동", "", "10", "RV", "02"});
    addBooking(db, {"R0004", "OC", "0707", "박첫째", "", "10"});
    addBooking(db, {"R0005", "OC", "0707", "박둘째", "", "10"});

    for (int n = 101; n <= 112; ++n)
        addLocker(db, QString::number(n));
    for (const char* n : {"001", "002", "003", "099", "100", "400"})
        addLocker(db, n);
}

// A desk clerk's session on the day.
struct Clerk {
    std::unique_ptr<TestRuntime> rt;
    std::unique_ptr<TestDb> db;

    Clerk()
    {
        rt = std::make_unique<TestRuntime>();
        appclock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(9, 0)));
        db = std::make_unique<TestDb>();
        gEmpNo = QStringLiteral("G1002");
        gLocalIP = QStringLiteral("10.1.2.4");
        gAuditIpOverride.clear();
        fill(*db);
    }
    ~Clerk()
    {
        db.reset();
        rt.reset();
        appclock::setFixed(QDateTime());
        gAuditIpOverride.clear();
    }

    QString lockerStat(const QString& no) { return db->scalar("SELECT LOCKER_STAT FROM HA200MS WHERE LOCKER_NO = :N", {{"N", no}}); }
    void setLockerStat(const QString& no, const QString& stat)
    {
        db->exec("UPDATE HA200MS SET LOCKER_STAT = :S WHERE LOCKER_NO = :N", {{"S", stat}, {"N", no}});
    }
};

// A desk screen created, shown active at the desk's size, its work date set.
template <class Form>
Form* showOnDay(const char* what, const QString& day)
{
    Form* f = createForm<Form>();
    f->resize(kScreenSize);
    f->show();
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("%s not active", what);
    f->mdtWorkDate->setValue(day);
    return f;
}

// The screen, shown and searched on the day (the IN sheet gets the focus).
inline TfrmHAI010* openScreen()
{
    TfrmHAI010* f = showOnDay<TfrmHAI010>("check-in screen", kDay);
    f->bbtSearch->click();
    return f;
}

inline int teeRow(TfrmHAI010& f, const QString& course, const QString& time, int nth = 0)
{
    const MemGridModel* mem = f.courseGrid(course)->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        if (mem->cell(r, TfrmHAI010::teeTime) == time && nth-- == 0)
            return r;
    return -1;
}

// Clicks a tee time as a clerk does (entering the sheet, then the row).
inline void chooseSlot(TfrmHAI010& f, const QString& course, const QString& time, int nth = 0)
{
    RgGrid* grid = f.courseGrid(course);
    const int row = teeRow(f, course, time, nth);
    QVERIFY2(row >= 0, qPrintable(course + time));
    grid->setFocus(Qt::MouseFocusReason);
    const QRect r = grid->visualRect(grid->model()->index(row, TfrmHAI010::teeRsvName));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(grid->currentRow(), row);
}

// The board as a clerk uses it: the locker is taken through the board's own step.
inline void onBoardTake(ScriptedInteraction& script, const QString& locker)
{
    script.onScreen(QStringLiteral("frmHAH010"), [locker](TfrmZZI000& s) {
        auto& board = static_cast<TfrmHAH010&>(s);
        if (!TakeLockerForCheckIn(locker, board.CurrentLockerNo, board.BoardDate))
            return int(QDialog::Rejected);
        board.ChosenLockerNo = locker;
        return int(QDialog::Accepted);
    });
}

inline void typeInto(QLineEdit* e, const QString& text)
{
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(e, Qt::Key_Backspace);
        return;
    }
    // typed one character at a time (Hangul too, which keyClicks cannot send)
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &release);
    }
}

// Leaves the focused field forward (its leave handling runs).
inline void tabOut()
{
    QWidget* w = QApplication::focusWidget();
    if (w)
        QTest::keyClick(w, Qt::Key_Tab);
}

// One visitor typed into the current row: name (no active member of that
// name), sex (the board takes `locker`), pay locker left empty (himself).
inline void enterVisitor(TfrmHAI010& f, ScriptedInteraction& script, const QString& name, const QString& locker)
{
    typeInto(f.edtComeName, name);
    tabOut();                      // -> member number
    tabOut();                      // priced -> sex
    onBoardTake(script, locker);
    QTest::keyClick(f.cboSex, Qt::Key_Tab);   // the board -> pay locker
    tabOut();                      // himself -> round
}

} // namespace hai010
