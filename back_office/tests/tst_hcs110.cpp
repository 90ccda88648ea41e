// A member's visit notes by date: the member chosen in the member search
// (a number typed without it is refused, any change of it forgets the
// name), the visit-date bounds open when empty and refused when no day,
// the notes by visit date; the print under the member's name and the dates
// of the search; cancel.
#include "Errors.h"
#include "FormSupport.h"
#include "HCP110.h"
#include "HCS110.h"
#include "HZH010.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The number is plain ASCII and is compared through QLatin1String. The name is Korean in UTF-8 and
// is compared through fromUtf8, since Latin-1 would turn each of its bytes into a character of its
// own.
const char kMember[] = "0010010001";
const char kName[] = "김민준";

// A scorecard through the editor's procedure: its remark is the day's note.
void card(const QString& date, const QString& member, const QString& name, const QString& remark)
{
    // PR_HCI020_01 is registered by initTestCase(), so a card can be written only once that has
    // run. The visits come in through this procedure, while the members and the caddie's day are
    // inserted straight into their tables.
    StoredProc p;
    p.setProcName(QStringLiteral("PR_HCI020_01"));
    p.setParam(QStringLiteral("AGAME_DATE"), date);
    p.setParam(QStringLiteral("AMEMBER_NO"), member);
    p.setParam(QStringLiteral("AMEMBER_NAME"), name);
    p.setParam(QStringLiteral("AIN_COURSE_GUBUN"), QStringLiteral("IC"));
    p.setParam(QStringLiteral("AOUT_COURSE_GUBUN"), QStringLiteral("OC"));
    p.setParam(QStringLiteral("ASCORE_REMARK"), remark);
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
    setAuditParams(p, true);
    // The database's text goes to the test log before the error travels on. Swallowing it would
    // leave a visit missing and make a later row comparison fail for a reason nobody could see.
    try {
        p.exec();
    } catch (const DbError& e) {
        qWarning("%s", qPrintable(e.text()));
        throw;
    }
}

// The member's visits in no order of dates, one with its caddie; another
// member's note on one of the days.
void fixture(TestDb& db)
{
    // The same day as the fixed clock of init(), so the setting and the clock never disagree about
    // today.
    db.setSetting("TODAY", "20240410");
    db.insert("BB010MS", {{"MEMBER_NO", kMember}, {"MEMBER_NAME", kName}, {"USE_DATE_TO", "20301231"}});
    db.insert("BB010MS", {{"MEMBER_NO", "0010010002"}, {"MEMBER_NAME", "김서연"}, {"USE_DATE_TO", "20301231"}});
    // Written as March, January, February, December: neither rising nor falling, so a list in date
    // order cannot come from the order of insertion. The January card has an empty remark and must
    // still appear as a visit.
    card("20240315", kMember, kName, "퍼팅 라인을 자주 묻는다");
    card("20240102", kMember, kName, "");
    card("20240229", kMember, kName, "카트 도로 이용 선호");
    card("20231230", kMember, kName, "연말 마지막 라운드");
    // Shares 15 March with the chosen member. A query that forgot the member number would give two
    // rows for the search of that one day instead of one.
    card("20240315", "0010010002", "김서연", "다른 회원");
    // This row and the HA011MS row below agree on the date, the course IC and the time 0730. The
    // expected rows show the caddie's name beside 29 February and an empty caddie on the other
    // days.
    db.insert("HA010MS", {{"SALE_DATE", "20240229"}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "IC"},
                          {"COME_TIME", "0730"}, {"COME_NAME", kName}, {"MEMBER_NO", kMember}, {"PAY_YN", "Y"}});
    db.insert("HA011MS", {{"POST_DATE", "20240229"}, {"POST_COURSE", "IC"}, {"POST_TIME", "0730"}, {"SEQ_NO", "1"},
                          {"CADY_NO", "C001"}, {"CADY_NAME", "박캐디"}});
}

// The member search answered with the member of that number.
void chooseInSearch(ScriptedInteraction& script, const QString& memberNo, QString* filter = nullptr)
{
    // This only registers the answer; it runs later, when the dialog opens. Hence memberNo is
    // captured by value, and a filter passed in must outlive the dialog. A dialog of another class
    // makes the reference cast throw std::bad_cast.
    script.onDialog("frmHZH010", [memberNo, filter](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH010&>(dlg);
        // Read before the next step clears the field, or the text handed over by the form would be
        // lost.
        if (filter)
            *filter = d.edtMemberName->text();
        // The field may hold what was typed in the form. Emptied, it no longer narrows the search
        // by name, and the row is then picked by its number.
        d.edtMemberName->setText(QString());
        d.bbtSearch->click();
        // When no row has the number, the current row stays where it was and OK is still pressed.
        // The callers therefore compare the number and name that arrive in the form.
        for (int r = 0; r < d.cdsQuery.recordCount(); ++r)
            if (d.cdsQuery.value(r, QStringLiteral("MEMBER_NO")) == memberNo)
                d.rgrGrid->setCurrentRow(r);
        d.bbtOK->click();
        return d.result();
    });
}

// Owns the form and drives it as a user would. The tests create it after TestDb and TestRuntime,
// so it is destroyed before them. The arrow reaches the form's own members, the dot the helpers
// here.
struct Screen {
    std::unique_ptr<TfrmHCS110> form{createForm<TfrmHCS110>()};

    // The form is shown and made active at once, because the tests compare
    // QApplication::focusWidget(), which needs an active window.
    Screen() { showActive(form.get(), kScreenSize); }
    TfrmHCS110* operator->() const { return form.get(); }
    // The member chosen through the search button.
    void choose(const QString& memberNo = QLatin1String(kMember))
    {
        // The answer has to be in place before the click, since the search dialog opens inside
        // click() and is answered there.
        ScriptScope script;
        chooseInSearch(*script, memberNo);
        form->sbtMemberNo->click();
        // A failed check returns from choose() alone. The calling test runs on with the failure
        // already recorded.
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // Expects no message, so it suits bounds that are accepted. The tests of refused input fill
    // the fields themselves and script the message first.
    void search(const QString& from, const QString& to)
    {
        form->mdtWorkDate->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->bbtSearch->click();
    }
    // date | caddie | note, as the grid shows them
    QStringList rows() const
    {
        // Read from the grid's model rather than from the query, so dates come as displayed:
        // 20240102 with no caddie and no remark gives "2024-01-02||". A closed query gives an
        // empty list, the same as a search without visits, so callers who care check isOpen() too.
        QStringList out;
        const QAbstractItemModel* m = form->rgrGrid->model();
        for (int r = 0; form->cdsQuery.isOpen() && r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
};

} // namespace

// Qt Test runs the private slots in the order declared and feeds each test from the slot of the
// same name ending in _data. initTestCase() runs once, init() and cleanup() around every data row.
class TestHCS110 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        // Once for the whole run, although each test opens a TestDb of its own afterwards.
        standins::registerProcedures({"PR_HCI020_01"});
    }
    // The date field opens with today's date, so a running clock would make captionsAndColumns()
    // pass on one day only.
    void init() { appclock::setFixed(QDateTime(QDate(2024, 4, 10), QTime(10, 0))); }
    // Runs after a failed test as well, so a fixed time does not outlive the test that needed it.
    // A default QDateTime is an invalid one.
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndColumns();
    void notesOfTheMember_data();
    void notesOfTheMember();
    void memberRefused_data();
    void memberRefused();
    void searchGetsTheTypedText();
    void dateChecks_data();
    void dateChecks();
    void printedPages_data();
    void printedPages();
    void cancelClosesTheNotes();
};

void TestHCS110::captionsAndColumns()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("일자별 회원특기사항 조회"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHCS110"));
    QCOMPARE(s->lblMemberNo->text(), QStringLiteral("회원번호"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("내장일자"));
    // The lower bound opens on the fixed today, not empty. Tests that want an open bound must
    // therefore clear it, as search() does with an empty text.
    QCOMPARE(s->mdtWorkDate->value(), QStringLiteral("20240410"));
    QStringList titles;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << c.title;
    QCOMPARE(titles, (QStringList{"내장일자", "배치캐디", "특기사항"}));

    // The report form is made on its own, without a search, as its title and page orientation do
    // not depend on rows.
    std::unique_ptr<TfrmHCP110> p(createForm<TfrmHCP110>());
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("일자별 회원특기사항"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Portrait);
}

// The expected rows are written the way Screen::rows() joins them. Both bounds belong to the
// range: "to" 20240229 keeps the February visit, and 20240315 on both sides keeps March.
void TestHCS110::notesOfTheMember_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");
    const QString mar = QStringLiteral("2024-03-15||퍼팅 라인을 자주 묻는다");
    const QString feb = QStringLiteral("2024-02-29|박캐디|카트 도로 이용 선호");
    const QString jan = QStringLiteral("2024-01-02||");
    const QString dec = QStringLiteral("2023-12-30||연말 마지막 라운드");
    QTest::newRow("both open") << "" << "" << QStringList{dec, jan, feb, mar};
    QTest::newRow("from open") << "" << "20240229" << QStringList{dec, jan, feb};
    QTest::newRow("to open") << "20240101" << "" << QStringList{jan, feb, mar};
    QTest::newRow("one day") << "20240315" << "20240315" << QStringList{mar};
    // A range without visits is a valid search: the query opens with no rows.
    QTest::newRow("no visit") << "20240401" << "20240410" << QStringList{};
}

// The chosen member's notes only, by visit date, each day's caddie beside it.
void TestHCS110::notesOfTheMember()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    s.choose();
    QCOMPARE(s->edtMemberNo->text(), QLatin1String(kMember));
    QCOMPARE(s->wlbMemberName->text(), QString::fromUtf8(kName));
    s.search(from, to);
    // Needed beside the row comparison, because rows() gives an empty list for a closed query too
    // and the "no visit" case would pass without any search.
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s.rows(), rows);
}

// "how" selects the key strokes in memberRefused(). Two messages are told apart: one when the
// number is empty, another when a number stands there without a chosen member behind it.
void TestHCS110::memberRefused_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "empty" << "회원번호을(를) 먼저 입력하십시오.";
    QTest::newRow("typed without the search") << "typed" << "회원번호을(를) 정확히 입력하십시오.";
    QTest::newRow("chosen, then its last digit erased") << "changed" << "회원번호을(를) 정확히 입력하십시오.";
    // The final text equals the chosen number and is refused all the same. What counts is that the
    // text was changed after the choice, not whether the digits match.
    QTest::newRow("chosen, then typed again alike") << "retyped" << "회원번호을(를) 정확히 입력하십시오.";
    QTest::newRow("chosen, then emptied") << "emptied" << "회원번호을(를) 먼저 입력하십시오.";
}

// The text, the focus on the member number, nothing queried.
void TestHCS110::memberRefused()
{
    QFETCH(QString, how);
    QFETCH(QString, message);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    // The other three cases start from a chosen member, so they prove that an edit takes the
    // choice back.
    if (how != QLatin1String("empty") && how != QLatin1String("typed"))
        s.choose();
    s->edtMemberNo->setFocus();
    if (how == QLatin1String("typed")) {
        QTest::keyClicks(s->edtMemberNo, QLatin1String(kMember));
    } else if (how == QLatin1String("changed")) {
        // The cursor goes to the end without selecting, so Backspace takes one digit: "0010010001"
        // becomes "001001000".
        s->edtMemberNo->end(false);
        QTest::keyClick(s->edtMemberNo, Qt::Key_Backspace);
    } else if (how == QLatin1String("retyped")) {
        // With everything selected the first typed digit replaces the whole number, so the text
        // passes through "0" on its way back to the same ten digits.
        s->edtMemberNo->selectAll();
        QTest::keyClicks(s->edtMemberNo, QLatin1String(kMember));
    } else if (how == QLatin1String("emptied")) {
        s->edtMemberNo->selectAll();
        QTest::keyClick(s->edtMemberNo, Qt::Key_Delete);
    }
    // Checked before the search, so it is the edit itself that must have cleared the name.
    QCOMPARE(s->wlbMemberName->text(), QString());
    ScriptScope script;
    // Set before F3, because the message appears while the key is being handled.
    script->expectInfo(message);
    // The focus is moved away first. Otherwise it would still be on the number at the end, whether
    // or not the refusal had put it there.
    s->bbtSearch->setFocus();
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->cdsQuery.isOpen());
    QCOMPARE(QApplication::focusWidget(), s->edtMemberNo);
}

// F1 in the number opens the member search with the typed text as its name
// filter; a closed search keeps the text and names no one.
void TestHCS110::searchGetsTheTypedText()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    s->edtMemberNo->setFocus();
    // Part of a name, not a number: the field doubles as the filter of the member search.
    s->edtMemberNo->setText(QStringLiteral("김서"));
    // Declared outside the block, so it is still there when the dialog's answer writes to it and
    // after the script has gone.
    QString filter;
    {
        ScriptScope script;
        chooseInSearch(*script, QStringLiteral("0010010002"), &filter);
        QTest::keyClick(s->edtMemberNo, Qt::Key_F1);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(filter, QStringLiteral("김서"));
    QCOMPARE(s->edtMemberNo->text(), QStringLiteral("0010010002"));
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("김서연"));

    s->edtMemberNo->setFocus();
    // A member is chosen at this point. Replacing the text must drop the name, and closing the
    // search must not bring it back.
    s->edtMemberNo->setText(QStringLiteral("김"));
    {
        ScriptScope script;
        script->onDialog("frmHZH010", [](QDialog& dlg) {
            dynamic_cast<TfrmHZH010&>(dlg).bbtClose->click();
            return dlg.result();
        });
        QTest::keyClick(s->edtMemberNo, Qt::Key_F1);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(s->edtMemberNo->text(), QStringLiteral("김"));
    QCOMPARE(s->wlbMemberName->text(), QString());
    QCOMPARE(QApplication::focusWidget(), s->edtMemberNo);
}

// Each bound has its own message, and onFrom tells which field gets the focus. A bound must be a
// full calendar day: "2024" has no month or day, and February 2024 ends on the 29th. With both
// wrong, only the lower one is reported.
void TestHCS110::dateChecks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("onFrom");
    QTest::newRow("from month 13") << "20241301" << "20241231" << "내장일자을(를) 먼저 입력하십시오." << true;
    QTest::newRow("from incomplete") << "2024" << "" << "내장일자을(를) 먼저 입력하십시오." << true;
    QTest::newRow("to February 30") << "20240101" << "20240230" << "내장일자을(를) 정확히 입력하십시오." << false;
    QTest::newRow("both, from first") << "20240230" << "20241301" << "내장일자을(를) 먼저 입력하십시오." << true;
}

void TestHCS110::dateChecks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(bool, onFrom);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    // Without a chosen member the search would stop at the member's message and never reach the
    // dates.
    s.choose();
    s->mdtWorkDate->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    ScriptScope script;
    script->expectInfo(message);
    s->bbtSearch->setFocus();
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->cdsQuery.isOpen());
    QCOMPARE(QApplication::focusWidget(), onFrom ? s->mdtWorkDate : s->mdtWorkDateTo);
}

// The year 2023 holds 52 weekly visits and the fixture's 30 December, 53 rows. Open bounds add the
// three of 2024, 56 rows. A range without visits still prints one page, with its dates but no
// rows.
void TestHCS110::printedPages_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("dates");
    QTest::newRow("a year") << "20230101" << "20231231" << 2 << 53
                            << "내장일자 :  2023-01-01 일요일 ~ 2023-12-31 일요일";
    QTest::newRow("open bounds") << "" << "" << 2 << 56 << "내장일자 :    ~  ";
    QTest::newRow("no visit") << "20250101" << "20250131" << 1 << 0
                              << "내장일자 :  2025-01-01 수요일 ~ 2025-01-31 금요일";
}

// A visit a week over 2023 (beside the fixture's): the same rows on paper as in the grid, one page
// total in print and preview, the searched dates and the member's name in
// the condition lines, whatever was typed after the search.
void TestHCS110::printedPages()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, pages);
    QFETCH(int, rows);
    QFETCH(QString, dates);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    // Mondays from 2 January to 25 December 2023 (51 steps of 7 days), so none falls on the
    // fixture's 30 December.
    QDate d(2023, 1, 2);
    for (int i = 0; i < 52; ++i, d = d.addDays(7))
        card(d.toString(QStringLiteral("yyyyMMdd")), kMember, kName, QStringLiteral("%1번째 라운드 메모").arg(i + 1));
    Screen s;
    s.choose();
    s.search(from, to);
    // Both fields now differ from what was searched, and the new number has no name behind it. The
    // paper must still show the searched dates and the first member.
    s->mdtWorkDate->setValue(QStringLiteral("20240101"));   // typed after the search
    s->edtMemberNo->setText(QStringLiteral("0010010002"));

    ScriptScope script;
    // F11 and Shift+F11 together must leave one print and one preview in the script, which
    // collects the pages.
    QTest::keyClick(s.form.get(), Qt::Key_F11);
    QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ShiftModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    const QStringList shown = s.rows();
    for (const PageModel& printed : {script->prints().first(), script->previews().first()}) {
        QCOMPARE(printed.pageCount(), pages);
        QStringList lines;
        for (int p = 0; p < printed.pageCount(); ++p) {
            const Page& page = printed.page(p);
            QCOMPARE(page.textOf(QStringLiteral("qrlPageCurrent")), QString::number(p + 1));
            QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QString::number(pages));
            // The date field occurs once per visit on a page, so its count is the number of rows
            // there, and index i picks the same row in each field. The lines match rows() only
            // while Fields() keeps the order of the grid's columns.
            for (int i = 0; i < page.countOf(QStringLiteral("qrdCOME_DATE")); ++i) {
                QStringList cells;
                for (const QString& f : TfrmHCP110::Fields())
                    cells << page.textOf(QStringLiteral("qrd") + f, i);
                lines << cells.join(u'|');
            }
        }
        QCOMPARE(lines, shown);
        const Page& first = printed.page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlTitle")), QStringLiteral("일자별 회원특기사항"));
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")), dates);
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition2")),
                 QStringLiteral("회원번호") + " " + ": " + " " + QString::fromUtf8(kName));
        QCOMPARE(first.textOf(QStringLiteral("qrhREMARK")), QStringLiteral("특기사항"));
    }
    // Paper and grid were compared only with each other so far. The fixed count catches a visit
    // missing from both.
    QCOMPARE(shown.size(), rows);
}

// Cancel empties the grid; print and preview then give nothing; the next
// search reads again.
void TestHCS110::cancelClosesTheNotes()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    s.choose();
    s.search(QString(), QString());
    QCOMPARE(s.rows().size(), 4);
    QTest::keyClick(s.form.get(), Qt::Key_F8);
    QVERIFY(!s->cdsQuery.isOpen());
    // Asked of the model directly, since rows() gives an empty list for a closed query whatever
    // the grid still shows.
    QCOMPARE(s->rgrGrid->model()->rowCount(), 0);
    QCOMPARE(QApplication::focusWidget(), s->edtMemberNo);
    {
        // No message is expected here: printing without an open query must stay silent.
        ScriptScope script;
        s->bbtPrint->click();
        s->bbtPreview->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QVERIFY(script->prints().isEmpty());
        QVERIFY(script->previews().isEmpty());
    }
    // The member is not chosen again, so this also shows that cancel keeps the choice. From 1
    // January the December visit drops out and three of the four remain.
    s.search(QStringLiteral("20240101"), QString());
    QCOMPARE(s.rows().size(), 3);
}

// Supplies main() with a QApplication. The test class is declared in this source file, so its moc
// output has to be included below it.
QTEST_MAIN(TestHCS110)
#include "tst_hcs110.moc"
