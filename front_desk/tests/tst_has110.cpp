// Past visits: a locker alone over all days, newest first, with the team's
// four places; the member, name and date limits; the name field filling the
// member number or opening the member search once; the date texts; print
// and preview printing nothing. A long history read a page at a time as
// the grid scrolls, the worksheet with every row.
#include "HAS110.h"
#include "ExcelExport.h"
#include "SqlQuery.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HZH010.h"
#include "Runtime.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Date, course and time together make a team, and seq is the visitor's place in it: seq 2 puts the
// name in COMPANION2 of each row of that team. LOCKER_SEQ is fixed at 1, so a test should use a
// date and locker pair once. Without a member argument MEMBER_NO is stored as an empty string, not
// as null.
void visit(TestDb& db, const char* date, const char* locker, const char* course, const char* time, int seq,
           const char* name, const char* member = "")
{
    db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", course},
                          {"COME_TIME", time}, {"COME_SEQ", QString::number(seq)}, {"COME_NAME", name},
                          {"MEMBER_NO", member}, {"PAY_YN", "N"}});
}

// The end date lies years after the fixed test day of 2026-05-06, so a member added here counts as
// active when the name field looks it up.
void member(TestDb& db, const char* no, const char* name)
{
    db.insert("BB010MS", {{"MEMBER_NO", no}, {"MEMBER_NAME", name}, {"USE_DATE_TO", "20301231"}});
}

// Locker 101 on three days: today in a full team, a past day in a team of
// two, a day of the year before alone; another team at the same time on
// the other course; two active members of one name.
void fixture(TestDb& db)
{
    // The same day that init() fixes the clock to. The expected to-date and the newest rows rest
    // on both, so change them together.
    db.setSetting("TODAY", "20260506");
    // The names behind the course codes: a visit stored with IC shows as IN in the expected rows,
    // and one with OC as OUT.
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "IC"}, {"DETAIL_NAME", "IN"}});
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "OC"}, {"DETAIL_NAME", "OUT"}});
    member(db, "0010010001", "김민준");
    member(db, "0010010003", "김하준");
    member(db, "0010030001", "이서준");
    member(db, "0010040001", "이서준");
    visit(db, "20260506", "101", "IC", "0714", 1, "김민준", "0010010001");
    visit(db, "20260506", "102", "IC", "0714", 2, "김하준", "0010010003");
    visit(db, "20260506", "103", "IC", "0714", 3, "박지호");
    visit(db, "20260506", "104", "IC", "0714", 4, "최유진");
    // Shares date, time and place 1 with locker 101 and differs only in course. If the team were
    // matched without the course, two visitors would compete for COMPANION1.
    visit(db, "20260506", "201", "OC", "0714", 1, "한지민");
    visit(db, "20260506", "105", "IC", "0622", 1, "정우성");
    visit(db, "20260420", "101", "OC", "0930", 1, "이서준", "0010030001");
    visit(db, "20260420", "106", "OC", "0930", 2, "오세훈");
    visit(db, "20250101", "101", "IC", "1100", 1, "김민준", "0010010001");
}

// date course time locker name member | places 1-4 ("-" for none)
QStringList gridRows(const TfrmHAS110& f)
{
    // An empty list is the answer both for a dataset that is not open and for a search that found
    // no rows.
    QStringList rows;
    if (!f.cdsQuery.isOpen())
        return rows;
    for (int r = 0; r < f.cdsQuery.recordCount(); ++r) {
        // Reads by field name, so these texts do not depend on the column order of the statement,
        // unlike heldRows(). An empty value becomes a dash, which keeps the number of words in a
        // row constant.
        auto v = [&](const char* field) {
            const QString s = f.cdsQuery.value(r, QString::fromLatin1(field));
            return s.isEmpty() ? QStringLiteral("-") : s;
        };
        rows << QStringList{v("DSP_SALE_DATE"), v("COME_COURSE_NAME"), v("DSP_COME_TIME"), v("LOCKER_NO"),
                            v("COME_NAME"), v("MEMBER_NO"), u"|"_qs, v("COMPANION1"), v("COMPANION2"),
                            v("COMPANION3"), v("COMPANION4")}
                    .join(u' ');
    }
    return rows;
}

// The three visits of locker 101 as gridRows() writes them. The visitor stands among the four
// places too, so the visit made alone has its own name in place 1 and dashes in the other three.
const QString kToday = QStringLiteral("2026-05-06 IN 07:14 101 김민준 0010010001 | 김민준 김하준 박지호 최유진");
const QString kPast = QStringLiteral("2026-04-20 OUT 09:30 101 이서준 0010030001 | 이서준 오세훈 - -");
const QString kLastYear = QStringLiteral("2025-01-01 IN 11:00 101 김민준 0010010001 | 김민준 - - -");

// `days` business days back from today, each with a team of two at 07:00
// (lockers 501 and 502): more rows than a page holds.
void history(TestDb& db, int days)
{
    // Day 0 is 2026-05-06 itself; 130 days reach back to 2025-12-28. That is still newer than the
    // fixture's visit of 2025-01-01, which therefore stays the last row. The 07:00 slot is not
    // used by the fixture, so these teams do not mix with its teams.
    for (int d = 0; d < days; ++d) {
        // The byte array is kept in a variable because visit() takes a plain pointer, which must
        // stay valid through both calls.
        const QByteArray date = QDate(2026, 5, 6).addDays(-d).toString(u"yyyyMMdd"_qs).toLatin1();
        visit(db, date.constData(), "501", "IC", "0700", 1, "김민준", "0010010001");
        visit(db, date.constData(), "502", "IC", "0700", 2, "박지호");
    }
}

// Every row of the screen's search, read whole by its own text.
QVector<QStringList> wholeResult(const TfrmHAS110& f)
{
    // A query of its own, so reading to the end does not move or fill the dataset behind the grid.
    // It needs a search to have run first, since the form's query has no text until then. The rows
    // are taken for the return value before the closer shuts the query.
    SqlQuery q;
    q.copyFrom(f.qryQuery);
    q.open();
    QueryCloser closer(q);
    return q.rows();
}

// Only the rows loaded so far, by position. Comparing them with wholeResult() checks the order of
// columns as well as of rows.
QVector<QStringList> heldRows(const TfrmHAS110& f)
{
    QVector<QStringList> rows;
    for (int r = 0; r < f.cdsQuery.recordCount(); ++r)
        rows << f.cdsQuery.record(r);
    return rows;
}

// The search with its default fields: no from-date, no locker, to today.
std::unique_ptr<TfrmHAS110> searchedWhole()
{
    // The runtime, the database and its rows must exist before this is called, because the form
    // reads them when it is created and searched. The form is shown and active so that the caller
    // can send it keys. The caller owns it.
    std::unique_ptr<TfrmHAS110> f(createForm<TfrmHAS110>());
    showActive(f.get(), kScreenSize);
    f->bbtSearch->click();
    return f;
}

// Presses `key` on the grid until it holds more rows (at most `presses` times).
int pressUntilMore(RgGrid* grid, const DatasetModel& rows, Qt::Key key, Qt::KeyboardModifiers modifiers,
                   int presses)
{
    // The count is taken once on entry, so a call ends at the first growth and loads one further
    // page at most per successful press. If the presses run out, the old count comes back and the
    // caller's comparison fails instead of looping forever.
    const int before = rows.recordCount();
    for (int i = 0; i < presses && rows.recordCount() == before; ++i)
        QTest::keyClick(grid, key, modifiers);
    return rows.recordCount();
}

// The statement before the team's places were looked up per row: joined and grouped.
const char kJoinedHistorySql[] =
    "SELECT H.COME_NAME, H.MEMBER_NO,"
    "       SUBSTR(H.SALE_DATE, 1, 4) || '-' || SUBSTR(H.SALE_DATE, 5, 2) || '-' || SUBSTR(H.SALE_DATE, 7, 2)"
    "         AS DSP_SALE_DATE,"
    "       (SELECT NULLIF(ZN.DETAIL_NAME, '') FROM ZX010MS ZN WHERE ZN.HEAD = CAST(:CCH_COURSE_CODE AS TEXT)"
    "           AND TRIM(ZN.DETAIL) = TRIM(H.COME_COURSE) ORDER BY ZN.SORT_SEQ NULLS FIRST, ZN.DETAIL LIMIT 1)"
    "         AS COME_COURSE_NAME,"
    "       SUBSTR(COALESCE(H.COME_TIME, ''), 1, 2) || ':' || SUBSTR(COALESCE(H.COME_TIME, ''), 3, 2) AS DSP_COME_TIME,"
    "       H.LOCKER_NO,"
    "       MAX(CASE WHEN T.COME_SEQ = 1 THEN T.COME_NAME END) AS COMPANION1,"
    "       MAX(CASE WHEN T.COME_SEQ = 2 THEN T.COME_NAME END) AS COMPANION2,"
    "       MAX(CASE WHEN T.COME_SEQ = 3 THEN T.COME_NAME END) AS COMPANION3,"
    "       MAX(CASE WHEN T.COME_SEQ = 4 THEN T.COME_NAME END) AS COMPANION4"
    "  FROM HA010MS H"
    "  LEFT JOIN HA010MS T ON T.SALE_DATE = H.SALE_DATE AND T.COME_COURSE = H.COME_COURSE"
    "                     AND T.COME_TIME = H.COME_TIME"
    " WHERE H.SALE_DATE BETWEEN COALESCE(CAST(:COME_DATE_FROM AS TEXT), '00000000')"
    "                       AND COALESCE(CAST(:COME_DATE_TO AS TEXT), '99999999')"
    " GROUP BY H.SALE_DATE, H.LOCKER_NO, H.LOCKER_SEQ, H.COME_NAME, H.MEMBER_NO, H.COME_COURSE, H.COME_TIME"
    " ORDER BY H.SALE_DATE DESC, H.COME_TIME, H.COME_COURSE, H.LOCKER_NO, H.LOCKER_SEQ";

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row that one adds. A new data-driven test needs both, declared as private slots.
class TestHAS110 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Runs before each test function and each data row, so the default to-date is the same
    // whenever the tests are run.
    void init() { appclock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void createdWithoutFromDate();
    void search_data();
    void search();
    void nameLeft_data();
    void nameLeft();
    void nameSearchCancelled();
    void chosenInSearch_data();
    void chosenInSearch();
    void dateRefused_data();
    void dateRefused();
    void printsNothing();
    void pagesAsScrolled_data();
    void pagesAsScrolled();
    void visitBetweenPages();
    void worksheetHasEveryRow();
    void placesAsJoined();
};

void TestHAS110::createdWithoutFromDate()
{
    // The form is declared after the runtime and the database, and so is destroyed before them.
    // Keep this order in new tests.
    TestRuntime rt;
    TestDb db;
    fixture(db);
    std::unique_ptr<TfrmHAS110> f(createForm<TfrmHAS110>());
    QVERIFY(f->mdtWorkDate->isBlank());
    QCOMPARE(f->mdtWorkDateTo->value(), QStringLiteral("20260506"));
    QVERIFY(f->wlbYoil->text().isEmpty());
    QVERIFY(!f->wlbYoilTo->text().isEmpty());
    // Month 13 is no date, so the weekday text that stood there for the default day has to
    // disappear rather than stay from the last valid value.
    f->mdtWorkDateTo->setValue(QStringLiteral("20261340"));
    QVERIFY(f->wlbYoilTo->text().isEmpty());
}

void TestHAS110::search_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("memberNo");
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QStringList>("rows");
    // Empty text in both date columns also clears the to-date the form starts with, so this row
    // searches without either limit.
    QTest::newRow("locker alone, all days") << "" << "" << "" << "" << "101" << QStringList{kToday, kPast, kLastYear};
    QTest::newRow("locker up to a date") << "" << "20260430" << "" << "" << "101" << QStringList{kPast, kLastYear};
    QTest::newRow("locker from a date") << "20260101" << "" << "" << "" << "101" << QStringList{kToday, kPast};
    // The same day as from and to still finds that day's visit: both limits are inclusive. The
    // member's visit of 2026-05-06 falls outside.
    QTest::newRow("member in a range") << "20250101" << "20250101" << "" << "0010010001" << ""
                                       << QStringList{kLastYear};
    QTest::newRow("member all days") << "" << "" << "" << "0010010001" << "" << QStringList{kToday, kLastYear};
    // The name belongs to member 0010010003, not to the number given. Both limits apply together,
    // so no row is left.
    QTest::newRow("name and member disagree") << "" << "" << "김하준" << "0010010001" << "" << QStringList{};
    // A name finds the visits of that visitor, not of the whole team. Lockers 101, 103 and 104
    // have the same name among their places but do not appear.
    QTest::newRow("a companion's own row")
        << "" << "" << "김하준" << "" << ""
        << QStringList{u"2026-05-06 IN 07:14 102 김하준 0010010003 | 김민준 김하준 박지호 최유진"_qs};
    // Within a day the order is time, course, locker: 06:22 comes first though its locker is 105,
    // then 07:14 on IN with lockers 101 to 104, then the same time on OUT.
    QTest::newRow("day, by tee time")
        << "20260506" << "20260506" << "" << "" << ""
        << QStringList{u"2026-05-06 IN 06:22 105 정우성 - | 정우성 - - -"_qs, kToday,
                       u"2026-05-06 IN 07:14 102 김하준 0010010003 | 김민준 김하준 박지호 최유진"_qs,
                       u"2026-05-06 IN 07:14 103 박지호 - | 김민준 김하준 박지호 최유진"_qs,
                       u"2026-05-06 IN 07:14 104 최유진 - | 김민준 김하준 박지호 최유진"_qs,
                       u"2026-05-06 OUT 07:14 201 한지민 - | 한지민 - - -"_qs};
}

void TestHAS110::search()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, name);
    QFETCH(QString, memberNo);
    QFETCH(QString, locker);
    QFETCH(QStringList, rows);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHAS110> f(createForm<TfrmHAS110>());
    // The fields are filled after the form is created, since creating it sets the to-date, which
    // an empty value here must replace.
    f->mdtWorkDate->setValue(from);
    f->mdtWorkDateTo->setValue(to);
    f->edtComeName->setText(name);
    f->edtMemberNo->setText(memberNo);
    f->edtLockerNo->setText(locker);
    f->bbtSearch->click();
    QCOMPARE(gridRows(*f), rows);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHAS110::nameLeft_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("searchOpens");
    QTest::addColumn<QString>("memberNo");
    // The three outcomes of leaving the name field: one active member gives its number, none
    // leaves the number empty, several open the search. A visitor without a member record counts
    // as none.
    QTest::newRow("one active member") << "김하준" << false << "0010010003";
    QTest::newRow("no member") << "박지호" << false << "";
    // Expects the second of the two members, so simply taking the first match would fail.
    QTest::newRow("two active members") << "이서준" << true << "0010040001";
}

void TestHAS110::nameLeft()
{
    QFETCH(QString, name);
    QFETCH(bool, searchOpens);
    QFETCH(QString, memberNo);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    // The answer is set up before the key press, because the dialog opens and closes while that
    // press is being handled.
    if (searchOpens)
        script->onDialog("frmHZH010", [&](QDialog& dlg) {
            auto& d = dynamic_cast<TfrmHZH010&>(dlg);
            // QCOMPARE leaves its function with a bare return on failure, which a lambda returning
            // a dialog result cannot have. The inner lambda takes that return, and the dialog is
            // still answered and closed after a failed comparison.
            [&] { QCOMPARE(d.edtMemberName->text(), name); }();
            d.bbtSearch->click();
            // Selects by member number instead of by position, so the test does not depend on how
            // the search sorts its rows.
            for (int r = 0; r < d.cdsQuery.recordCount(); ++r)
                if (d.cdsQuery.value(r, QStringLiteral("MEMBER_NO")) == memberNo)
                    d.rgrGrid->setCurrentRow(r);
            d.bbtOK->click();
            return d.result();
        });
    std::unique_ptr<TfrmHAS110> f(createForm<TfrmHAS110>());
    showActive(f.get(), kScreenSize);
    f->edtMemberNo->setText(QStringLiteral("9999999999"));   // a number typed before is replaced
    f->edtComeName->setFocus();
    f->edtComeName->setText(name);
    // Tab makes the field lose focus, which is what starts the lookup; setting the text alone is
    // not enough for this test.
    QTest::keyClick(f->edtComeName, Qt::Key_Tab);
    QCOMPARE(f->edtMemberNo->text(), memberNo);
    QCOMPARE(f->edtComeName->text(), name);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->edtMemberNo));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHAS110::nameSearchCancelled()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    script->onDialog("frmHZH010", [](QDialog& dlg) {
        dynamic_cast<TfrmHZH010&>(dlg).bbtClose->click();
        return dlg.result();
    });
    std::unique_ptr<TfrmHAS110> f(createForm<TfrmHAS110>());
    showActive(f.get(), kScreenSize);
    f->edtComeName->setFocus();
    // A part of a name that several fixture members share, so there would be something to choose.
    // Closing the search must leave the typed text, the empty number and the focus as they were.
    f->edtComeName->setText(QStringLiteral("김"));
    QTest::keyClick(f->edtComeName, Qt::Key_F1);
    QCOMPARE(f->edtMemberNo->text(), QString());
    QCOMPARE(f->edtComeName->text(), QStringLiteral("김"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->edtComeName));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The member search opened from the name field (F1 or its button): the
// chosen member's name, or a bearer membership's real name, and the number;
// the search's own move to the member field asks nothing again.
void TestHAS110::chosenInSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("memberNo");
    QTest::addColumn<QString>("realName");
    QTest::addColumn<QString>("name");
    // This row takes the first member of the shared name, while nameLeft_data() takes the second.
    QTest::newRow("two of one name, F1") << "이서준" << true << "0010030001" << "" << "이서준";
    QTest::newRow("part of a name, button") << "김" << false << "0010010003" << "" << "김하준";
    // Here the name that comes back is neither the typed text nor the stored member name, but the
    // real name entered in the search dialog.
    QTest::newRow("bearer membership") << "하늬" << false << "1020040001" << "홍길동" << "홍길동";
}

void TestHAS110::chosenInSearch()
{
    QFETCH(QString, typed);
    QFETCH(bool, byKey);
    QFETCH(QString, memberNo);
    QFETCH(QString, realName);
    QFETCH(QString, name);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    // Added only for this test, so the fixture's members stay the same for the others. The typed
    // text is just the beginning of its stored name.
    db.insert("BB010MS", {{"MEMBER_NO", "1020040001"}, {"MEMBER_NAME", "하늬상사"}, {"BUYING_CODE", "C"},
                          {"HAVE_NAME_CHECK", "U"}, {"USE_DATE_TO", "20301231"}});
    ScriptScope script;
    script->onDialog("frmHZH010", [&](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH010&>(dlg);
        [&] { QCOMPARE(d.edtMemberName->text(), typed); }();
        // Filled before the search and the choice; it is empty for the two ordinary members, whose
        // stored name is then expected back.
        d.edtBuyingRealName->setText(realName);
        d.bbtSearch->click();
        for (int r = 0; r < d.cdsQuery.recordCount(); ++r)
            if (d.cdsQuery.value(r, QStringLiteral("MEMBER_NO")) == memberNo)
                d.rgrGrid->setCurrentRow(r);
        d.bbtOK->click();
        return d.result();
    });
    std::unique_ptr<TfrmHAS110> f(createForm<TfrmHAS110>());
    showActive(f.get(), kScreenSize);
    f->edtComeName->setFocus();
    f->edtComeName->setText(typed);
    if (byKey)
        QTest::keyClick(f->edtComeName, Qt::Key_F1);
    else
        f->sbtComeName->click();
    QCOMPARE(f->edtComeName->text(), name);
    QCOMPARE(f->edtMemberNo->text(), memberNo);
    // After a choice the focus is on the number, whereas a cancelled search leaves it on the name.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->edtMemberNo));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHAS110::dateRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("focusFrom");
    // The refused values have eight digits and the right shape but are not calendar days: 20261301
    // has month 13 and 20260230 is the 30th of February. With both wrong, one message is expected
    // and the from field gets the focus.
    QTest::newRow("from not a date") << "20261301" << "20260506" << true;
    QTest::newRow("to not a date") << "" << "20260230" << false;
    QTest::newRow("both wrong: from first") << "20260230" << "20261301" << true;
}

void TestHAS110::dateRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, focusFrom);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    script->expectInfo(QStringLiteral("내장일자을(를) 정확히 입력하십시오."));
    std::unique_ptr<TfrmHAS110> f(createForm<TfrmHAS110>());
    showActive(f.get(), kScreenSize);
    f->edtLockerNo->setText(QStringLiteral("101"));
    f->mdtWorkDate->setValue(from);
    f->mdtWorkDateTo->setValue(to);
    // The focus starts on a third field, so finding it on a date field afterwards shows that the
    // refusal moved it there.
    f->edtLockerNo->setFocus();
    f->bbtSearch->click();
    // The refusal comes before any statement is built: the dataset stays closed and the query has
    // no text, although the locker limit was valid.
    QVERIFY(!f->cdsQuery.isOpen());
    QVERIFY(f->qryQuery.sql().isEmpty());
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget*>(focusFrom ? f->mdtWorkDate : f->mdtWorkDateTo));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHAS110::printsNothing()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHAS110> f(createForm<TfrmHAS110>());
    f->edtLockerNo->setText(QStringLiteral("101"));
    f->bbtSearch->click();
    // There are three rows to print, so the empty lists below are not just the result of an empty
    // search.
    QCOMPARE(f->cdsQuery.recordCount(), 3);
    f->bbtPrint->click();
    f->bbtPreview->click();
    QVERIFY(script->prints().isEmpty());
    QVERIFY(script->previews().isEmpty());
    QCOMPARE(f->cdsQuery.recordCount(), 3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The default fields over a long history: the first page at once, the next
// when the grid is scrolled to its end, the whole result in the end, in the
// order of the whole statement.
void TestHAS110::pagesAsScrolled_data()
{
    // Key and modifiers are carried as plain ints and cast back to their Qt types in the test.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");
    // The last column is the most presses allowed for one further page. One Ctrl+End reaches the
    // last held row at once, while Down moves a single row, so its 150 must stay above the page
    // size.
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << 1;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 50;
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 150;
}

void TestHAS110::pagesAsScrolled()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    history(db, 130);
    ScriptScope script;
    std::unique_ptr<TfrmHAS110> f = searchedWhole();
    const QVector<QStringList> whole = wholeResult(*f);
    // Nine fixture visits and two for each of the 130 days: 269 rows.
    QCOMPARE(whole.size(), 9 + 2 * 130);
    QCOMPARE(f->cdsQuery.recordCount(), TfrmZZS020::kPageRows);
    QVERIFY(f->cdsQuery.canFetchMore());
    QCOMPARE(heldRows(*f), whole.mid(0, TfrmZZS020::kPageRows));
    f->rgrGrid->setFocus();
    const auto k = Qt::Key(key);
    const auto m = Qt::KeyboardModifiers(modifiers);
    // The second page must be full and the third must finish the result. With 269 rows that holds
    // for a page size from 90 to 134: at 134 two pages give 268, at 90 three give 270. Outside
    // that range the number of days has to change too.
    QCOMPARE(pressUntilMore(f->rgrGrid, f->cdsQuery, k, m, presses), 2 * TfrmZZS020::kPageRows);
    QCOMPARE(pressUntilMore(f->rgrGrid, f->cdsQuery, k, m, presses), int(whole.size()));
    QVERIFY(!f->cdsQuery.canFetchMore());
    QCOMPARE(heldRows(*f), whole);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// A desk checks a visitor in while the history is open: the next page reads
// the rows again, so none shows twice and none is left out.
void TestHAS110::visitBetweenPages()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    history(db, 130);
    ScriptScope script;
    std::unique_ptr<TfrmHAS110> f = searchedWhole();
    QCOMPARE(f->cdsQuery.recordCount(), TfrmZZS020::kPageRows);
    // At 06:00 on the newest day this visit sorts before all others and moves each of them down by
    // one. Reading on from the old row count would then show the last row of the first page twice
    // and miss the new one.
    visit(db, "20260506", "301", "IC", "0600", 1, "윤서연");
    f->cdsQuery.fetchMore();
    QCOMPARE(f->cdsQuery.recordCount(), 2 * TfrmZZS020::kPageRows);
    // Going to the last row loads whatever is still unread, so the held rows can be compared with
    // the full result.
    f->cdsQuery.last();
    const QVector<QStringList> whole = wholeResult(*f);
    // The same 269 rows as in pagesAsScrolled() and the new visit. The full result is read after
    // the insert, so it contains that visit too.
    QCOMPARE(whole.size(), 10 + 2 * 130);
    QCOMPARE(heldRows(*f), whole);
    // Column 5 of the statement is LOCKER_NO. The current row is thus the true last one, not the
    // end of an earlier page.
    QCOMPARE(f->cdsQuery.field(u"LOCKER_NO"_qs), whole.last().at(5));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The worksheet takes every row of the search, not the pages the grid
// holds, and the grid keeps holding only those.
void TestHAS110::worksheetHasEveryRow()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    history(db, 130);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"HAS110.xls"_qs);
    ScriptScope script;
    // The file name is asked first, then whether to open the file; the answer is no, so nothing is
    // opened. The question has to carry the same path as the chosen name.
    script->expectSaveFileName(path).expectYesNo(ExcelOpenQuestion(path), false);
    std::unique_ptr<TfrmHAS110> f = searchedWhole();
    const QVector<QStringList> whole = wholeResult(*f);
    const ExcelSheet sheet = f->excelSheet();
    QCOMPARE(sheet.rows.size(), whole.size());
    QCOMPARE(QVector<QStringList>(sheet.rows.begin(), sheet.rows.end()), whole);
    f->bbtExcel->click();
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The file is compared byte for byte with the same sheet encoded in memory, so it depends on
    // what excelSheet() gave before the click.
    QCOMPARE(written.readAll(), ExcelWorksheet(sheet));
    // Making the sheet must not load the remaining pages into the grid's dataset.
    QCOMPARE(f->cdsQuery.recordCount(), TfrmZZS020::kPageRows);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The places of each team as the joined and grouped statement gave them.
void TestHAS110::placesAsJoined()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    history(db, 3);
    // Place 3 with nobody in places 1 and 2: the name must appear in COMPANION3 and not move up.
    // The team of lockers 501 and 502 on that day must not receive it.
    visit(db, "20260505", "401", "OC", "0700", 3, "서지우");   // same time, the other course
    db.insert("HA010MS", {{"SALE_DATE", "20260504"}, {"LOCKER_NO", "402"}, {"LOCKER_SEQ", "2"},
                          {"COME_NAME", "강다은"}, {"PAY_YN", "N"}});   // no tee slot
    ScriptScope script;
    std::unique_ptr<TfrmHAS110> f = searchedWhole();
    // The reference statement joins each visit to its team and folds the team into one row with
    // MAX for each place. Its left join keeps a visit that matches no team. It limits by date
    // only, so it can be compared only with a search whose name, member and locker fields are
    // empty.
    SqlQuery joined;
    joined.setSql(QString::fromLatin1(kJoinedHistorySql));
    // The values are taken from the form's own query, so both statements work with the same dates
    // and course code.
    for (const QString& name : joined.paramNames())
        joined.setParam(name, f->qryQuery.paramValue(name));
    joined.open();
    // Nine fixture visits, two on each of three days, and the two added above: 17 rows. Checking
    // the count first shows that the visit without a slot is not lost in the reference itself.
    QCOMPARE(joined.recordCount(), 9 + 2 * 3 + 2);
    QCOMPARE(wholeResult(*f), joined.rows());
    joined.close();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestHAS110)
#include "tst_has110.moc"
