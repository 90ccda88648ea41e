// The scorecard inquiry: date and member ranges open where empty (member
// numbers compared as texts), the date refusals, the two score methods
// differing only in handicap and net, an unknown method refused by the
// database, the member searches, and the print of the grid's rows under the
// searched conditions.
#include "Errors.h"
#include "FormSupport.h"
#include "HCP070.h"
#include "HCS070.h"
#include "HZH010.h"
#include "Runtime.h"
#include "StoredProc.h"
#include "SaveProtocol.h"
#include "front_desk/tests/support/printed_rows.h"
#include "rg/RgCodeCombo.h"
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

// The TODAY setting, which the from-date takes when the screen is first shown. It is a Friday, as
// the weekday check expects.
const char kToday[] = "20240315";

// Two courses of par 36; score methods P1, P2 and one the screen has no text for.
void codes(TestDb& db)
{
    db.setSetting("TODAY", kToday);
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "IC"}, {"DETAIL_NAME", "IN"}});
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "OC"}, {"DETAIL_NAME", "OUT"}});
    db.insert("ZX010MS", {{"HEAD", "H0006"}, {"DETAIL", "P1"}, {"DETAIL_NAME", "신페리오"}, {"SORT_SEQ", "1"}});
    db.insert("ZX010MS", {{"HEAD", "H0006"}, {"DETAIL", "P2"}, {"DETAIL_NAME", "스트로크"}, {"SORT_SEQ", "2"}});
    db.insert("ZX010MS", {{"HEAD", "H0006"}, {"DETAIL", "P3"}, {"DETAIL_NAME", "캘러웨이"}, {"SORT_SEQ", "3"}});
    // Nine holes of par 4 on each course give 36 a course and 72 for a card that plays both, the
    // par that the handicap figures are worked from.
    for (const char* course : {"IC", "OC"})
        for (int hole = 1; hole <= 9; ++hole)
            db.insert("HF010MS", {{"COURSE_GUBUN", course}, {"HOLE", QString::number(hole)}, {"PAR", "4"}});
}

// A card through the scorecard procedure: `in` and `out` strokes on every hole.
void card(TestDb& db, const QString& date, const QString& member, const QString& name, int in, int out,
          const char* inCourse = "IC", const char* outCourse = "OC")
{
    // Going through the procedure instead of inserting rows means a card is stored the way the
    // procedure stores it. Course codes are parameters so that a card can start on OC and finish
    // on IC.
    StoredProc p(&db.dm());
    p.setProcName(QStringLiteral("PR_HCI020_01"));
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
    p.setParam(QStringLiteral("AGAME_DATE"), date);
    p.setParam(QStringLiteral("AMEMBER_NO"), member);
    p.setParam(QStringLiteral("AMEMBER_NAME"), name);
    p.setParam(QStringLiteral("AIN_COURSE_GUBUN"), QLatin1String(inCourse));
    p.setParam(QStringLiteral("AOUT_COURSE_GUBUN"), QLatin1String(outCourse));
    // The remainder goes to the first holes, one stroke each. 45 gives 5 on every hole; 47 is 5
    // with 2 left over, so holes 1 and 2 get 6 and the other seven 5, which adds up to 47 again.
    for (int hole = 1; hole <= 9; ++hole) {
        // the nine's strokes spread over its holes
        p.setParam(QStringLiteral("AIN_HOLE_%1").arg(hole), QString::number(in / 9 + (hole <= in % 9 ? 1 : 0)));
        p.setParam(QStringLiteral("AOUT_HOLE_%1").arg(hole), QString::number(out / 9 + (hole <= out % 9 ? 1 : 0)));
    }
    setAuditParams(p, true);
    p.exec();
    // A refusal ends this helper but not the test that called it: QVERIFY2 returns from the
    // function it stands in. The failure is still recorded against the running test.
    QVERIFY2(p.refusal().isEmpty(), qPrintable(p.refusal()));
}

// Members whose numbers sort differently as texts and as numbers.
void cards(TestDb& db)
{
    // The codes come with the cards, so a test calls either this or codes(), not both.
    codes(db);
    card(db, "20240105", "0000000001", "가회원", 45, 47);
    card(db, "20240110", "0010010001", "김민준", 40, 42);
    // This card has its courses the other way round, and it shares its date with the card before
    // it, so the order within one day can be checked.
    card(db, "20240110", "1000000000", "다회원", 50, 49, "OC", "IC");
    card(db, "20240220", "0010010001", "김민준", 38, 37);
    card(db, "20240229", "0999999999", "라회원", 44, 44);
}

// The order here fixes the order of the cells in shown() and in printedRows(), so lists made from
// the screen and from the paper can be compared directly.
const QStringList kFields = {"GAME_DATE",   "MEMBER_NO",           "MEMBER_NAME", "IN_COURSE_GUBUN_NAME",
                             "IN_HOLE_TOT", "OUT_COURSE_GUBUN_NAME", "OUT_HOLE_TOT", "TOT_SUM",
                             "HANDY",       "NET"};

// Owns the form and wraps the steps that the tests repeat. The arrow reaches the form's own
// controls, while the dot calls the helpers here.
struct Screen {
    std::unique_ptr<TfrmHCS070> form{createForm<TfrmHCS070>()};

    TfrmHCS070* operator->() const { return form.get(); }
    // Each call writes all five conditions before it presses the button, so nothing is left over
    // from an earlier search. Arguments left out mean open member bounds and method P1.
    void search(const QString& from, const QString& to, const QString& memberFrom = {}, const QString& memberTo = {},
                const QString& method = QStringLiteral("P1"))
    {
        form->mdtWorkDateFrom->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->edtMemberNoFrom->setText(memberFrom);
        form->edtMemberNo->setText(memberTo);
        form->cboScoreMethod->setValue(method);
        form->bbtSearch->click();
    }
    // A closed query counts as 0 rows, the same as a search that found nothing. Tests that must
    // tell the two apart also look at isOpen().
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QString cell(int row, const QString& field) const { return form->cdsQuery.value(row, field); }
    // One text for each row with its cells joined by a bar, as in 2024-01-10|0010010001. A closed
    // query gives an empty list.
    QStringList shown(const QStringList& fields = kFields) const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r) {
            QStringList cells;
            for (const QString& f : fields)
                cells << cell(r, f);
            out << cells.join(u'|');
        }
        return out;
    }
};

} // namespace

class TestHCS070 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        // The one procedure registered is the one that card() calls; it has to be known before the
        // first test stores a card.
        standins::registerProcedures({"PR_HCI020_01"});
    }
    // Runs before every test and every data row, setting the clock to the same day as the TODAY
    // setting, so the two sources of the date agree.
    void init() { appclock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0))); }
    // Runs after every test and data row, also a failed one, and replaces the fixed time with a
    // null one so that it does not outlast the test.
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndStart();
    void ranges_data();
    void ranges();
    void dateRefusals_data();
    void dateRefusals();
    void scoreMethodsDifferInHandicapAndNet();
    void unknownScoreMethod();
    void memberSearch_data();
    void memberSearch();
    void printedPages_data();
    void printedPages();
};

void TestHCS070::captionsAndStart()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("스코어 카드현황 조회"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHCS070"));
    QCOMPARE(s->lblScoreMethod->text(), QStringLiteral("스코어 산정방식"));
    // A column under a group heading is written as group/title, which lets one text check the
    // titles, their order and their grouping.
    QStringList titles;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << (c.group.isEmpty() ? c.title : c.group + QLatin1Char('/') + c.title);
    QCOMPARE(titles.join(u','), QStringLiteral("내장일자,회원번호,회원명,IN COURSE/코스,IN COURSE/TOT,"
                                               "OUT COURSE/코스,OUT COURSE/TOT,TOT,핸디,NET"));
    // The values come in the order of SORT_SEQ, and the first of them is already chosen before any
    // search.
    QCOMPARE(s->cboScoreMethod->values(), (QStringList{"P1", "P2", "P3"}));
    QCOMPARE(s->cboScoreMethod->value(), QStringLiteral("P1"));
    // the from-date once shown, the to-date from creation, each with its own weekday
    QCOMPARE(s->mdtWorkDateFrom->value().trimmed(), QString());
    // Set before the form is shown, to see that showing it fills the from-date but leaves this
    // date and its weekday as they are.
    s->mdtWorkDateTo->setValue(QStringLiteral("20240317"));
    showActive(s.form.get());
    QCOMPARE(s->mdtWorkDateFrom->value(), QLatin1String(kToday));
    QCOMPARE(s->wlbYoilFrom->text(), QStringLiteral("금요일"));
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("일요일"));
    // Six digits are not a whole date, so this weekday goes blank; the one beside the to-date must
    // not follow it.
    s->mdtWorkDateFrom->setValue(QStringLiteral("202403"));
    QCOMPARE(s->wlbYoilFrom->text(), QString());
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("일요일"));

    std::unique_ptr<TfrmHCP070> p(createForm<TfrmHCP070>());
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("스코어카드현황"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Portrait);
}

void TestHCS070::ranges_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("memberFrom");
    QTest::addColumn<QString>("memberTo");
    QTest::addColumn<QStringList>("cards");   // date member, in order
    // Ordered by date and then by member number, as the two cards of January 10 show. The cases
    // below take parts of this list, so the order is checked along with the choice of cards.
    const QStringList all = {"2024-01-05 0000000001", "2024-01-10 0010010001", "2024-01-10 1000000000",
                             "2024-02-20 0010010001", "2024-02-29 0999999999"};
    QTest::newRow("all open") << "" << "" << "" << "" << all;
    QTest::newRow("from only") << "20240110" << "" << "" << "" << all.mid(1);
    QTest::newRow("to only, inclusive") << "" << "20240110" << "" << "" << all.mid(0, 3);
    QTest::newRow("one day") << "20240110" << "20240110" << "" << "" << all.mid(1, 2);
    // The bound itself is included: 0999999999 stays in and 1000000000, the next number up, drops
    // out.
    QTest::newRow("upper member as text") << "" << "" << "" << "0999999999"
                                          << QStringList{all[0], all[1], all[3], all[4]};
    QTest::newRow("lower member as text") << "" << "" << "0010010001" << "" << all.mid(1);
    // Neither bound is a member on file. Each lies one inside an existing number, so 0000000001
    // and 0999999999 are both left out and the two cards of 0010010001 remain.
    QTest::newRow("both members") << "" << "" << "0000000002" << "0999999998"
                                  << QStringList{all[1], all[3]};
    // The member alone would give two cards and the dates alone two; together they leave the one
    // of February 20.
    QTest::newRow("dates and members") << "20240201" << "20240229" << "0010010001" << "0010010001"
                                       << QStringList{all[3]};
    QTest::newRow("nothing in range") << "20240301" << "20240331" << "" << "" << QStringList{};
}

void TestHCS070::ranges()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, memberFrom);
    QFETCH(QString, memberTo);
    // This local list hides the helper of the same name, which is why the call below is written
    // with a leading ::.
    QFETCH(QStringList, cards);
    TestDb db;
    TestRuntime rt;
    ::cards(db);
    Screen s;
    ScriptScope script;
    s.search(from, to, memberFrom, memberTo);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // A search without results must still open the query. The list comparison alone would not show
    // the difference, since a closed query also gives an empty list.
    QVERIFY(s->cdsQuery.isOpen());
    // The bars become spaces so that each row reads like the expected texts, a date and a member
    // number.
    QCOMPARE(s.shown({"GAME_DATE", "MEMBER_NO"}).join(u',').replace(u'|', u' '), cards.join(u','));
}

void TestHCS070::dateRefusals_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("onFrom");   // the focus back on the from-date, else the to-date
    QTest::newRow("from month 13") << "20241301" << "20241231" << "내장일자을(를) 먼저 입력하십시오." << true;
    QTest::newRow("from incomplete") << "202401" << "" << "내장일자을(를) 먼저 입력하십시오." << true;
    // Both dates are wrong here, and the single message is the from-date's: it is checked first
    // and the search stops there.
    QTest::newRow("from first") << "20241301" << "20240230" << "내장일자을(를) 먼저 입력하십시오." << true;
    QTest::newRow("to February 30") << "20240101" << "20240230" << "내장일자을(를) 정확히 입력하십시오." << false;
    // An empty from-date is accepted as an open bound, so the check goes on to the to-date, where
    // seven digits are refused.
    QTest::newRow("to open from bad") << "" << "2024023" << "내장일자을(를) 정확히 입력하십시오." << false;
}

// The text, the focus back on the date, nothing queried.
void TestHCS070::dateRefusals()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(bool, onFrom);
    TestDb db;
    TestRuntime rt;
    ::cards(db);
    Screen s;
    // Shown before the dates are set, because the first showing writes today into the from-date
    // and would overwrite the case's value.
    showActive(s.form.get());
    s->mdtWorkDateFrom->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    // The focus starts on neither date, so finding it on one afterwards proves that the refusal
    // moved it.
    s->bbtSearch->setFocus();
    ScriptScope script;
    // The expected message has to be announced before the key is pressed, as the screen raises it
    // while handling the key.
    script->expectInfo(message);
    // F3 takes the same path as the search button, so this also covers the key.
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The query was never opened in this test, so it is still closed when the refusal comes before
    // the database is asked.
    QVERIFY(!s->cdsQuery.isOpen());
    QCOMPARE(QApplication::focusWidget(), onFrom ? s->mdtWorkDateFrom : s->mdtWorkDateTo);
}

// Par 72: 92 strokes are 20 over, P1 takes 8/10 of them (16), P2 all 20; at
// or under par both take nothing.
void TestHCS070::scoreMethodsDifferInHandicapAndNet()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    card(db, "20240110", "0010010001", "김민준", 45, 47);
    // One stroke under par, 36 + 35 = 71: the handicap stops at 0 instead of going negative, and
    // net equals the total.
    card(db, "20240110", "0010010002", "이서준", 36, 35);
    // 83 strokes are 11 over. P1 takes 8/10 of that, 8.8, and drops the fraction: 8, net 75. P2
    // takes all 11, net 72. The courses are swapped as well, so OUT must appear under the first
    // nine and IN under the second.
    card(db, "20240111", "0010010001", "김민준", 41, 42, "OC", "IC");
    Screen s;
    s.search("", "");
    const QStringList p1 = s.shown();
    s.search("", "", "", "", "P2");
    const QStringList p2 = s.shown();
    QCOMPARE(p1, (QStringList{"2024-01-10|0010010001|김민준|IN|45|OUT|47|92|16|76",
                              "2024-01-10|0010010002|이서준|IN|36|OUT|35|71|0|71",
                              "2024-01-11|0010010001|김민준|OUT|41|IN|42|83|8|75"}));
    // Under P2 a card over par always comes back to 72, as net is the total less everything over
    // par: 92 - 20 and 83 - 11.
    QCOMPARE(p2, (QStringList{"2024-01-10|0010010001|김민준|IN|45|OUT|47|92|20|72",
                              "2024-01-10|0010010002|이서준|IN|36|OUT|35|71|0|71",
                              "2024-01-11|0010010001|김민준|OUT|41|IN|42|83|11|72"}));
}

// A code with no text of its own: the data layer's error (on both engines the
// same words), no rows, the screen still searching after it.
void TestHCS070::unknownScoreMethod()
{
    TestDb db;
    TestRuntime rt;
    ::cards(db);
    Screen s;
    showActive(s.form.get());
    // A good search first, so that the failing one has five rows to lose; otherwise a closed query
    // afterwards would prove little.
    s.search("", "");
    QCOMPARE(s.rows(), 5);
    {
        // The block ends this script before the next one starts, so the leave to show an error
        // does not reach the last search.
        ScriptScope script;
        // Allowing an error only keeps it from counting as a problem. That it came, and came once,
        // is checked by the count below, which also guards the call to first().
        script->allow(QStringLiteral("error"));
        s.search("", "", "", "", "P3");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(script->texts(QStringLiteral("error")).size(), 1);
        QVERIFY(script->texts(QStringLiteral("error")).first().contains(QStringLiteral("실행할 SQL 문장이 없습니다.")));
        QVERIFY(!s->cdsQuery.isOpen());
        // Printing is not blocked after the failure. It gives a report with no rows and an empty
        // condition line, so neither the rows nor the conditions of the earlier search linger.
        s->bbtPrint->click();
        QCOMPARE(script->prints().size(), 1);
        QCOMPARE(printedRows(script->prints().first(), kFields), QStringList());
        QCOMPARE(script->prints().first().page(0).textOf(QStringLiteral("qrlCondition")), QString());
    }
    // No error is allowed in this script, so the search with P2 has to pass without one.
    ScriptScope script;
    s.search("", "", "", "", "P2");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(s.rows(), 5);
}

void TestHCS070::memberSearch_data()
{
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("filter");     // what the clerk types into the dialog
    QTest::addColumn<QString>("realName");   // a bearer membership's holder
    QTest::addColumn<QString>("memberNo");
    QTest::addColumn<QString>("name");
    QTest::newRow("lower") << false << "김민준" << "" << "0010010001" << "김민준";
    QTest::newRow("upper") << true << "김민준" << "" << "0010010001" << "김민준";
    // The filter finds the company 하늬상사, but the name expected beside the number is the holder
    // typed into the dialog, not the member name on file.
    QTest::newRow("upper, bearer") << true << "하늬" << "홍길동" << "1020040001" << "홍길동";
}

// The dialog opens with no filter; OK: the bound's number and name (the
// holder's of a bearer membership); cancel: nothing changes, the focus on
// the lower member number.
void TestHCS070::memberSearch()
{
    QFETCH(bool, upper);
    QFETCH(QString, filter);
    QFETCH(QString, realName);
    QFETCH(QString, memberNo);
    QFETCH(QString, name);
    TestDb db;
    TestRuntime rt;
    codes(db);
    db.insert("BB010MS", {{"MEMBER_NO", "0010010001"}, {"MEMBER_NAME", "김민준"}, {"USE_DATE_TO", "20301231"}});
    // BUYING_CODE and HAVE_NAME_CHECK are set on this member and not on the first, which makes it
    // the bearer membership of the third case.
    db.insert("BB010MS", {{"MEMBER_NO", "1020040001"}, {"MEMBER_NAME", "하늬상사"}, {"BUYING_CODE", "C"},
                          {"HAVE_NAME_CHECK", "U"}, {"USE_DATE_TO", "20301231"}});
    Screen s;
    showActive(s.form.get());
    // The same steps serve both bounds; the flag picks the edit, name label and button. The label
    // of the other bound is kept at hand to check that it stays empty.
    QLineEdit* edit = upper ? s->edtMemberNo : s->edtMemberNoFrom;
    QLabel* label = upper ? s->lblMemberName : s->lblMemberNameFrom;
    QLabel* other = upper ? s->lblMemberNameFrom : s->lblMemberName;
    QToolButton* button = upper ? s->sbtMemberNo : s->sbtMemberNoFrom;
    {
        ScriptScope script;
        // The handler is set up before the button is pressed, since the dialog is answered while
        // click() is still running. The captured references stay valid because the locals outlive
        // the script.
        script->onDialog("frmHZH010", [&](QDialog& dlg) {
            auto& d = dynamic_cast<TfrmHZH010&>(dlg);
            // QCOMPARE returns without a value when it fails, which the handler, having a result
            // to return, could not compile. The inner lambda returns nothing and gives the macro a
            // place to do so; the handler itself carries on afterwards.
            [&] { QCOMPARE(d.edtMemberName->text(), QString()); }();
            d.edtMemberName->setText(filter);
            d.edtBuyingRealName->setText(realName);
            d.bbtSearch->click();
            // The row is found by its member number, so the test does not depend on the order in
            // which the dialog lists its hits.
            for (int r = 0; r < d.cdsQuery.recordCount(); ++r)
                if (d.cdsQuery.value(r, QStringLiteral("MEMBER_NO")) == memberNo)
                    d.rgrGrid->setCurrentRow(r);
            d.bbtOK->click();
            return d.result();
        });
        button->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(edit->text(), memberNo);
    QCOMPARE(label->text(), name);
    QCOMPARE(other->text(), QString());

    // Placed on the upper number so that the cancel has to move it. In the upper cases this also
    // shows that the focus goes to the lower number even though the upper button was pressed.
    s->edtMemberNo->setFocus();
    ScriptScope script;
    script->onDialog("frmHZH010", [](QDialog& dlg) {
        dynamic_cast<TfrmHZH010&>(dlg).bbtClose->click();
        return dlg.result();
    });
    button->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The number and name chosen in the first round are still there, so cancelling neither clears
    // nor replaces them.
    QCOMPARE(edit->text(), memberNo);
    QCOMPARE(label->text(), name);
    // The cast gives both sides of the comparison the type QWidget*, which is what focusWidget()
    // returns.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->edtMemberNoFrom));
}

void TestHCS070::printedPages_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("memberFrom");
    QTest::addColumn<QString>("memberTo");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("condition");
    // 70 of the 72 cards lie within both ranges; the two stored last each fall outside one of
    // them. The condition text stops before the method's name, which the test adds from the combo.
    QTest::newRow("P1, all bounds")
        << "P1" << "20240101" << "20240331" << "0000000001" << "0999999999" << 70
        << "내장일자 :  2024-01-01 월요일 ~ 2024-03-31 일요일,  회원번호 :  0000000001 ~ 0999999999,  스코어 산정방식 :  ";
    // With every bound open the two outsiders count as well, making 72, and the condition line
    // keeps its headings with nothing between them but blanks and the tilde.
    QTest::newRow("P2, open bounds")
        << "P2" << "" << "" << "" << "" << 72
        << "내장일자 :    ~  ,  회원번호 :   ~ ,  스코어 산정방식 :  ";
}

// The rows the grid shows, page after page, "n / total" alike in print and
// preview; the condition line of the search (fields changed after it do not
// change it) ending in the method's name as the combo shows it.
void TestHCS070::printedPages()
{
    QFETCH(QString, method);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, memberFrom);
    QFETCH(QString, memberTo);
    QFETCH(int, rows);
    QFETCH(QString, condition);
    TestDb db;
    TestRuntime rt;
    codes(db);
    // The days run through February 1 to 28: m = 1 is the 2nd, 28 the 1st and 70 the 15th. Padding
    // to five digits gives ten-digit member numbers, 0010000001 to 0010000070. The strokes vary
    // from 36 to 44 and from 37 to 43, so neighbouring rows differ.
    for (int m = 1; m <= 70; ++m)
        card(db, QStringLiteral("202402%1").arg(m % 28 + 1, 2, 10, QLatin1Char('0')),
             QStringLiteral("00100%1").arg(m, 5, 10, QLatin1Char('0')), QStringLiteral("회원%1").arg(m), 36 + m % 9,
             37 + m % 7);
    // outside the bounded search
    card(db, "20240401", "0010000001", "날짜밖", 40, 40);
    // This card is within the dates but above the upper member bound. The one before it is the
    // reverse: a member in range, with a date after the end of March.
    card(db, "20240220", "1000000001", "번호밖", 40, 40);
    Screen s;
    showActive(s.form.get());
    s.search(from, to, memberFrom, memberTo, method);
    QCOMPARE(s.rows(), rows);
    // Read before the combo is changed below. It is compared trimmed on the next line, but the
    // condition line is expected to hold it exactly as the combo gives it.
    const QString methodText = s->cboScoreMethod->currentText();
    QCOMPARE(methodText.trimmed(), method == QLatin1String("P1") ? QStringLiteral("신페리오") : QStringLiteral("스트로크"));
    // Date, member and method are changed without a new search. If the print read them from the
    // fields, the condition line would differ, and P3 could not be searched at all.
    s->mdtWorkDateFrom->setValue(QStringLiteral("20230101"));
    s->edtMemberNo->setText(QStringLiteral("1"));
    s->cboScoreMethod->setValue(QStringLiteral("P3"));

    ScriptScope script;
    // The print is started by its key and the preview by its button, and each must give one report
    // from the same search.
    QTest::keyClick(s.form.get(), Qt::Key_F11);
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    const PageModel& printed = script->prints().first();
    const PageModel& previewed = script->previews().first();
    QCOMPARE(printed.pageCount(), 2);
    QCOMPARE(previewed.pageCount(), printed.pageCount());
    for (const PageModel* pages : {&printed, &previewed}) {
        // The rows of all the pages put together must match the grid, so none may be lost or
        // repeated at the page break.
        QCOMPARE(printedRows(*pages, kFields), s.shown());
        for (int p = 0; p < pages->pageCount(); ++p) {
            // Pages are counted from 0 in the model and from 1 on the paper.
            QCOMPARE(pages->page(p).textOf(QStringLiteral("qrlPageCurrent")), QString::number(p + 1));
            QCOMPARE(pages->page(p).textOf(QStringLiteral("qrlPageTotal")), QStringLiteral("2"));
        }
        const Page& first = pages->page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlTitle")), QStringLiteral("스코어카드현황"));
        // The line holds the dates and members of the search and ends in its method, not P3, which
        // the combo shows by now.
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")), condition + methodText);
        QCOMPARE(first.textOf(QStringLiteral("qrhGroup1")), QStringLiteral("IN COURSE"));
        QCOMPARE(first.textOf(QStringLiteral("qrhGroup2")), QStringLiteral("OUT COURSE"));
        QCOMPARE(first.textOf(QStringLiteral("qrhHANDY")), QStringLiteral("핸디"));
    }
}

// QtTest's main with an application object, needed for the widgets; the moc output follows because
// the class is declared in this source file.
QTEST_MAIN(TestHCS070)
#include "tst_hcs070.moc"
