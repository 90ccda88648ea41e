// The tournament inquiry: its three refusals in order, the rows of one
// tournament by number under the two score methods, an unknown method
// refused by the database, the tournament search filling name and date and
// searching once, a changed name emptying the date, and the print.
#include "Errors.h"
#include "FormSupport.h"
#include "HCP090.h"
#include "HCS090.h"
#include "HZH170.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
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

const char kToday[] = "20240315";
const char kCup[] = "하늬배";
const char kCupDate[] = "20240310";   // a Sunday

void codes(TestDb& db)
{
    db.setSetting("TODAY", kToday);
    db.insert("ZX010MS", {{"HEAD", "H0006"}, {"DETAIL", "P1"}, {"DETAIL_NAME", "신페리오"}, {"SORT_SEQ", "1"}});
    db.insert("ZX010MS", {{"HEAD", "H0006"}, {"DETAIL", "P2"}, {"DETAIL_NAME", "스트로크"}, {"SORT_SEQ", "2"}});
    db.insert("ZX010MS", {{"HEAD", "H0006"}, {"DETAIL", "P3"}, {"DETAIL_NAME", "캘러웨이"}, {"SORT_SEQ", "3"}});
    for (const char* course : {"IC", "OC"})
        for (int hole = 1; hole <= 9; ++hole)
            db.insert("HF010MS", {{"COURSE_GUBUN", course}, {"HOLE", QString::number(hole)}, {"PAR", "4"}});
}

void run(StoredProc& p)
{
    setAuditParams(p, true);
    p.exec();
    QVERIFY2(p.refusal().isEmpty(), qPrintable(p.refusal()));
}

void tournament(TestDb& db, const QString& name, const QString& date)
{
    StoredProc p(&db.dm());
    p.setProcName(QStringLiteral("PR_HCI040_01"));
    p.setParam(QStringLiteral("AGAME_NAME"), name);
    p.setParam(QStringLiteral("AGAME_DATE"), date);
    p.setParam(QStringLiteral("AIN_COURSE_GUBUN"), QStringLiteral("IC"));
    p.setParam(QStringLiteral("AOUT_COURSE_GUBUN"), QStringLiteral("OC"));
    run(p);
}

// A new row of the tournament, numbered by the procedure: the strokes of
// each hole, IN then OUT.
void player(TestDb& db, const QString& name, const QString& date, const QString& player, const QList<int>& holes)
{
    StoredProc p(&db.dm());
    p.setProcName(QStringLiteral("PR_HCI040_02"));
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    p.setParam(QStringLiteral("AGAME_NAME"), name);
    p.setParam(QStringLiteral("AGAME_DATE"), date);
    p.setParam(QStringLiteral("APLAY_NAME"), player);
    for (int i = 0; i < 18; ++i)
        p.setParam(QStringLiteral("A%1_HOLE_%2").arg(QLatin1String(i < 9 ? "IN" : "OUT")).arg(i % 9 + 1), QString::number(holes.value(i)));
    run(p);
}

QList<int> strokes(int base, int extra)
{
    QList<int> h(18, base);
    for (int i = 0; i < extra; ++i)
        ++h[i % 18];
    return h;
}

// The cup with three players (par 72: 90, 72 and 81 strokes), the same name
// on another day and another cup on the day.
void cup(TestDb& db)
{
    codes(db);
    tournament(db, kCup, kCupDate);
    player(db, kCup, kCupDate, "가선수", strokes(5, 0));
    player(db, kCup, kCupDate, "나선수", strokes(4, 0));
    player(db, kCup, kCupDate, "다선수", strokes(4, 9));
    tournament(db, kCup, "20230312");
    player(db, kCup, "20230312", "작년선수", strokes(4, 1));
    tournament(db, "봄맞이 대회", kCupDate);
    player(db, "봄맞이 대회", kCupDate, "봄선수", strokes(4, 2));
}

QStringList fields()
{
    QStringList f{"SEQ_NO", "PLAY_NAME"};
    for (const char* side : {"IN", "OUT"}) {
        for (int hole = 1; hole <= 9; ++hole)
            f << QStringLiteral("%1_HOLE_%2").arg(QLatin1String(side)).arg(hole);
        f << QLatin1String(side) + QStringLiteral("_HOLE_TOT");
    }
    return f << "HOLE_TOT" << "HANDY" << "NET";
}

// Counts the searches the screen runs.
class CountedHCS090 : public TfrmHCS090 {
public:
    void bbtSearchClick() override
    {
        ++searches;
        TfrmHCS090::bbtSearchClick();
    }
    int searches = 0;
};

struct Screen {
    std::unique_ptr<CountedHCS090> form{createForm<CountedHCS090>()};

    CountedHCS090* operator->() const { return form.get(); }
    void search(const QString& name, const QString& date, const QString& method = QStringLiteral("P1"))
    {
        form->edtGameName->setText(name);
        form->mdtWorkDate->setValue(date);
        form->cboScoreMethod->setValue(method);
        form->bbtSearch->click();
    }
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QStringList shown(const QStringList& f = fields()) const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r) {
            QStringList cells;
            for (const QString& field : f)
                cells << form->cdsQuery.value(r, field);
            out << cells.join(u'|');
        }
        return out;
    }
};

// The tournament search answered with the row of `date` among those of its name.
std::function<int(QDialog&)> pickTournament(const QString& typed, const QString& date)
{
    return [typed, date](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH170&>(dlg);
        [&] { QCOMPARE(d.edtGameName->text(), typed); }();
        d.bbtSearch->click();
        for (int r = 0; r < d.cdsQuery.recordCount(); ++r)
            if (d.cdsQuery.value(r, QStringLiteral("GAME_DATE")) == date)
                d.rgrGrid->setCurrentRow(r);
        d.bbtOK->click();
        return d.result();
    };
}

} // namespace

class TestHCS090 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerProcedures({"PR_HCI040_01", "PR_HCI040_02"});
    }
    void init() { appclock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndStart();
    void refusals_data();
    void refusals();
    void scoreMethods();
    void unknownScoreMethod();
    void tournamentSearch_data();
    void tournamentSearch();
    void tournamentSearchCancelled();
    void changedNameEmptiesTheDate();
    void printedPages();
};

void TestHCS090::captionsAndStart()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    showActive(s.form.get());
    QCOMPARE(s->windowTitle(), QStringLiteral("대회 기록현황 조회"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHCS090"));
    QCOMPARE(s->lblGameName->text(), QStringLiteral("대회명"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("대회일자"));
    QVERIFY(s->mdtWorkDate->isBlank());
    QCOMPARE(s->cboScoreMethod->value(), QStringLiteral("P1"));
    QStringList titles;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << (c.group.isEmpty() ? c.title : c.group + QLatin1Char('/') + c.title);
    QCOMPARE(titles.size(), 25);
    QCOMPARE(titles.mid(0, 3).join(u','), QStringLiteral("순위,참가자,IN COURSE/1홀"));
    QCOMPARE(titles.mid(10, 3).join(u','), QStringLiteral("IN COURSE/9홀,IN COURSE/TOT,OUT COURSE/1홀"));
    QCOMPARE(titles.mid(21).join(u','), QStringLiteral("OUT COURSE/TOT,TOT,핸디,NET"));

    std::unique_ptr<TfrmHCP090> p(createForm<TfrmHCP090>());
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("대회기록현황"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
}

void TestHCS090::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("onName");
    QTest::newRow("no name, no date") << "" << "" << "대회명을(를) 먼저 입력하십시오." << true;
    QTest::newRow("no name, bad date") << "" << "20240230" << "대회명을(를) 먼저 입력하십시오." << true;
    QTest::newRow("no date") << kCup << "" << "대회일자을(를) 먼저 입력하십시오." << false;
    QTest::newRow("February 30") << kCup << "20240230" << "대회일자을(를) 정확히 입력하십시오." << false;
    QTest::newRow("incomplete date") << kCup << "202403" << "대회일자을(를) 정확히 입력하십시오." << false;
}

// The text, the focus back on the field, nothing queried.
void TestHCS090::refusals()
{
    QFETCH(QString, name);
    QFETCH(QString, date);
    QFETCH(QString, message);
    QFETCH(bool, onName);
    TestDb db;
    TestRuntime rt;
    cup(db);
    Screen s;
    showActive(s.form.get());
    s->edtGameName->setText(name);
    s->mdtWorkDate->setValue(date);
    s->bbtSearch->setFocus();
    ScriptScope script;
    script->expectInfo(message);
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->cdsQuery.isOpen());
    QCOMPARE(QApplication::focusWidget(), onName ? static_cast<QWidget*>(s->edtGameName) : s->mdtWorkDate);
}

// Only the named tournament of that day, by number; P1 takes 8/10 of the
// strokes over par 72, P2 all of them.
void TestHCS090::scoreMethods()
{
    TestDb db;
    TestRuntime rt;
    cup(db);
    Screen s;
    s.search(kCup, kCupDate);
    const QStringList p1 = s.shown();
    s.search(kCup, kCupDate, "P2");
    const QStringList p2 = s.shown();
    const QString rest = QStringLiteral("|5|5|5|5|5|5|5|5|5|45|5|5|5|5|5|5|5|5|5|45|90|");
    QCOMPARE(p1, (QStringList{"1|가선수" + rest + "14|76",
                              "2|나선수|4|4|4|4|4|4|4|4|4|36|4|4|4|4|4|4|4|4|4|36|72|0|72",
                              "3|다선수|5|5|5|5|5|5|5|5|5|45|4|4|4|4|4|4|4|4|4|36|81|7|74"}));
    QCOMPARE(p2, (QStringList{"1|가선수" + rest + "18|72",
                              "2|나선수|4|4|4|4|4|4|4|4|4|36|4|4|4|4|4|4|4|4|4|36|72|0|72",
                              "3|다선수|5|5|5|5|5|5|5|5|5|45|4|4|4|4|4|4|4|4|4|36|81|9|72"}));
}

void TestHCS090::unknownScoreMethod()
{
    TestDb db;
    TestRuntime rt;
    cup(db);
    Screen s;
    showActive(s.form.get());
    {
        ScriptScope script;
        script->allow(QStringLiteral("error"));
        s.search(kCup, kCupDate, "P3");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(script->texts(QStringLiteral("error")).size(), 1);
        QVERIFY(!s->cdsQuery.isOpen());
    }
    ScriptScope script;
    s.search(kCup, kCupDate, "P1");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(s.rows(), 3);
}

void TestHCS090::tournamentSearch_data()
{
    QTest::addColumn<bool>("byKey");   // F1 in the name, else the button
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("rows");
    QTest::newRow("F1, this year") << true << kCupDate << 3;
    QTest::newRow("button, last year") << false << "20230312" << 1;
}

// OK fills name and date and searches once, with what was typed as the filter.
void TestHCS090::tournamentSearch()
{
    QFETCH(bool, byKey);
    QFETCH(QString, date);
    QFETCH(int, rows);
    TestDb db;
    TestRuntime rt;
    cup(db);
    Screen s;
    showActive(s.form.get());
    s->edtGameName->setFocus();
    s->edtGameName->insert(QStringLiteral("하늬"));   // typed
    ScriptScope script;
    script->onDialog("frmHZH170", pickTournament(QStringLiteral("하늬"), date));
    if (byKey)
        QTest::keyClick(s->edtGameName, Qt::Key_F1);
    else
        s->sbtGameName->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(s->edtGameName->text(), QString::fromUtf8(kCup));
    QCOMPARE(s->mdtWorkDate->value(), date);
    QCOMPARE(s->searches, 1);
    QCOMPARE(s.rows(), rows);
}

void TestHCS090::tournamentSearchCancelled()
{
    TestDb db;
    TestRuntime rt;
    cup(db);
    Screen s;
    showActive(s.form.get());
    s->edtGameName->setText(QStringLiteral("하늬"));
    ScriptScope script;
    script->onDialog("frmHZH170", [](QDialog& dlg) {
        dynamic_cast<TfrmHZH170&>(dlg).bbtClose->click();
        return dlg.result();
    });
    s->sbtGameName->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(s->edtGameName->text(), QStringLiteral("하늬"));
    QCOMPARE(s->searches, 0);
    QVERIFY(!s->cdsQuery.isOpen());
}

// Typing in the name, by key or by paste, empties the date and its weekday.
void TestHCS090::changedNameEmptiesTheDate()
{
    TestDb db;
    TestRuntime rt;
    cup(db);
    Screen s;
    showActive(s.form.get());
    s->edtGameName->setText(QString::fromUtf8(kCup));
    s->mdtWorkDate->setValue(QLatin1String(kCupDate));
    QCOMPARE(s->wlbYoil->text(), QStringLiteral("일요일"));
    s->edtGameName->setFocus();
    QTest::keyClick(s->edtGameName, Qt::Key_Backspace);
    QVERIFY(s->mdtWorkDate->isBlank());
    QCOMPARE(s->wlbYoil->text(), QString());
    ScriptScope script;
    script->expectInfo(QStringLiteral("대회일자을(를) 먼저 입력하십시오."));
    s->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The grid's rows on one page in print and preview alike, the tournament on
// the second condition line and its date on the condition line, as searched.
void TestHCS090::printedPages()
{
    TestDb db;
    TestRuntime rt;
    cup(db);
    for (int i = 0; i < 30; ++i)
        player(db, kCup, kCupDate, QStringLiteral("선수%1").arg(i), strokes(4, i));
    Screen s;
    showActive(s.form.get());
    s.search(kCup, kCupDate, "P2");
    QCOMPARE(s.rows(), 33);
    s->edtGameName->setText(QStringLiteral("봄맞이 대회"));
    ScriptScope script;
    s->bbtPrint->click();
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    const int pages = script->prints().first().pageCount();
    QCOMPARE(pages, 2);
    QCOMPARE(script->previews().first().pageCount(), pages);
    for (const PageModel* model : {&script->prints().first(), &script->previews().first()}) {
        QCOMPARE(printedRows(*model, fields()), s.shown());
        QCOMPARE(model->page(1).textOf(QStringLiteral("qrlPageTotal")), QStringLiteral("2"));
        const Page& first = model->page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlTitle")), QStringLiteral("대회기록현황"));
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition2")), QStringLiteral("대회명 :  하늬배"));
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")), QStringLiteral("대회일자 :  2024-03-10 일요일"));
        QCOMPARE(first.textOf(QStringLiteral("qrhGroup1")), QStringLiteral("IN COURSE"));
        QCOMPARE(first.textOf(QStringLiteral("qrhGroup2")), QStringLiteral("OUT COURSE"));
        QCOMPARE(first.textOf(QStringLiteral("qrhOUT_HOLE_9")), QStringLiteral("9홀"));
    }
}

QTEST_MAIN(TestHCS090)
#include "tst_hcs090.moc"
