// The member-notes inquiry: one member's card beside the member's visits,
// the caddie's name from the caddie register, the search refusals, a second
// member replacing the first, and the print: the card label by label, the
// visits line for line, one page count in print and preview.
#include "Errors.h"
#include "FormSupport.h"
#include "HCP100.h"
#include "HCS100.h"
#include "HZH010.h"
#include "Runtime.h"
#include "StoredProc.h"
#include "rg/RgGrid.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "front_desk/tests/support/printed_rows.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const char kMemberA[] = "0010010001";
const char kMemberB[] = "0010010002";

void fixture(TestDb& db)
{
    db.setSetting("TODAY", "20260506");
    const std::tuple<const char*, const char*, const char*> codes[] = {
        {"H0015", "01", "온화함"}, {"H0015", "02", "급함"},     {"H0016", "01", "빠름"},
        {"H0016", "02", "보통"},   {"H0017", "01", "매너좋음"}, {"H0017", "03", "주의요망"},
        {"H0025", "1", "상"},      {"H0025", "2", "중"},       {"H0025", "3", "하"},
        {"C0101", "IC", "IN"},     {"C0101", "OC", "OUT"},
    };
    for (const auto& [head, code, name] : codes)
        db.insert("ZX010MS", {{"HEAD", head}, {"DETAIL", code}, {"DETAIL_NAME", name}});
    db.insert("BB010MS", {{"MEMBER_NO", kMemberA}, {"MEMBER_NAME", "김민준"}, {"USE_DATE_TO", "20301231"}});
    db.insert("BB010MS", {{"MEMBER_NO", kMemberB}, {"MEMBER_NAME", "이서연"}, {"USE_DATE_TO", "20301231"}});
    db.insert("HE010MS", {{"CADY_NO", "C01"}, {"CADY_NAME", "박도우미"}});
    db.insert("HE010MS", {{"CADY_NO", "C02"}, {"CADY_NAME", "최도우미"}});
}

void callProc(TestDb& db, const QString& name, const QList<std::pair<QString, QString>>& values)
{
    StoredProc p(&db.dm());
    p.setProcName(name);
    for (const auto& [param, value] : values)
        p.setParam(param, value);
    p.exec();
}

// Member A's card: every field, codes 02/02/03/2/3, three memo lines.
void cardA(TestDb& db)
{
    callProc(db, QStringLiteral("PR_HCI050_01"),
             {{"AMEMBER_NO", kMemberA},        {"AMEMBER_NAME", "김민준"},     {"ACAR_NO", "12가3456"},
              {"AEVENT_NAME", "수요회"},        {"ADRIVER_1", "타이틀리스트"}, {"ADRIVER_2", "캘러웨이"},
              {"ADRIVER_3", "핑"},             {"AIRON_1", "미즈노"},        {"AIRON_2", "혼마"},
              {"AIRON_3", "스릭슨"},           {"APUTTER_1", "오디세이"},     {"APUTTER_2", "스카티"},
              {"APUTTER_3", "타이틀리스트P"},   {"ADRIVER_ROAD_1", "230"},    {"ADRIVER_ROAD_2", "250"},
              {"AIRON_ROAD", "150m"},          {"AAPPROACH_ROAD", "80m"},    {"AUSE_WEDGE", "52도"},
              {"AUSE_CADYBAG", "검정 가죽"},    {"AUSE_BALL", "프로V1"},       {"ACHARACTER_GUBUN", "02"},
              {"ASPEED_GUBUN", "02"},          {"AROUNDING_GUBUN", "03"},    {"ACALL_CADYNAME", "사장님"},
              {"ACADY_CARE_GUBUN", "2"},       {"ALANG_USE_GUBUN", "3"},
              {"AROUNDING_ATMO", "조용한 편\r\n농담을 즐김\r\n빠른 진행"},
              {"ACADY_SERV_GUBUN", "거리 안내를 좋아함"},
              {"AMEMBER_REMARK", "왼손잡이\r\n아침 티 선호"},   {"AEDITSTATUS", "1"}});
}

void cardB(TestDb& db)
{
    callProc(db, QStringLiteral("PR_HCI050_01"),
             {{"AMEMBER_NO", kMemberB}, {"AMEMBER_NAME", "이서연"}, {"ACAR_NO", "56다7890"},
              {"ACHARACTER_GUBUN", "01"}, {"ASPEED_GUBUN", "01"}, {"AROUNDING_GUBUN", "01"},
              {"ACADY_CARE_GUBUN", "1"}, {"ALANG_USE_GUBUN", "1"}, {"AMEMBER_REMARK", "B의 특기"},
              {"AEDITSTATUS", "1"}});
}

// A visit of the member with its scorecard (nine holes of `in` strokes on
// IN, of `out` on OUT) and, when given, the caddie number of the slot.
void visit(TestDb& db, const char* member, const QString& date, const QString& locker, const char* caddy, int in,
           int out, const QString& remark)
{
    db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "IC"},
                          {"COME_TIME", "0730"}, {"MEMBER_NO", member}, {"COME_NAME", "손님"}});
    if (caddy)
        db.insert("HA011MS", {{"POST_DATE", date}, {"POST_COURSE", "IC"}, {"POST_TIME", "0730"}, {"SEQ_NO", "1"},
                              {"CADY_NO", caddy}, {"CADY_NAME", "배치명"}});
    QList<std::pair<QString, QString>> values{{"AGAME_DATE", date},        {"AMEMBER_NO", member},
                                              {"AIN_COURSE_GUBUN", "IC"},  {"AOUT_COURSE_GUBUN", "OC"},
                                              {"ASCORE_REMARK", remark},   {"AEDITSTATUS", "1"}};
    for (int h = 1; h <= 9; ++h) {
        values.append({QStringLiteral("AIN_HOLE_%1").arg(h), QString::number(in)});
        values.append({QStringLiteral("AOUT_HOLE_%1").arg(h), QString::number(out)});
    }
    callProc(db, QStringLiteral("PR_HCI020_01"), values);
}

struct Screen {
    std::unique_ptr<TfrmHCS100> form{createForm<TfrmHCS100>()};

    Screen() { showActive(form.get(), kScreenSize); }
    TfrmHCS100* operator->() const { return form.get(); }
    // Typed, left (the name shown), F3.
    void search(const QString& member)
    {
        form->edtMemberNo->setFocus();
        form->edtMemberNo->setText(member);
        QTest::keyClick(form->edtMemberNo, Qt::Key_Tab);
        QTest::keyClick(form.get(), Qt::Key_F3);
    }
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QStringList gridRows() const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r) {
            QStringList cells;
            for (const QString& f : TfrmHCP100::VisitFields())
                cells << form->cdsQuery.value(r, f);
            out << cells.join(u'|');
        }
        return out;
    }
};

// The card's value labels as TfrmHCS100 prints A's card.
const QStringList kPrintedA = {
    "0010010001", "김민준", "12가3456", "수요회", "타이틀리스트", "캘러웨이", "핑", "미즈노", "혼마", "스릭슨",
    "오디세이", "스카티", "타이틀리스트P", "230", "150m", "80m", "52도", "검정 가죽", "프로V1", "급함", "보통",
    "주의요망", "사장님", "중", "하", "조용한 편\n농담을 즐김\n빠른 진행", "거리 안내를 좋아함", "왼손잡이\n아침 티 선호",
};

QStringList printedCard(const PageModel& pages)
{
    QStringList out;
    for (const QString& label : TfrmHCP100::CardLabels())
        out << pages.page(0).textOf(label);
    return out;
}

} // namespace

class TestHCS100 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerProcedures({"PR_HCI050_01", "PR_HCI020_01"});
    }

    void captions();
    void cardAndVisits();
    void secondMemberReplacesFirst();
    void refused_data();
    void refused();
    void cardLoadFault();
    void memberSearch();
    void typedAndEnter();
    void printedPages_data();
    void printedPages();
    void nothingPrintedWithoutSearch();
};

void TestHCS100::captions()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("회원 특기사항 조회"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHCS100"));
    QStringList titles;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << (c.group.isEmpty() ? c.title : c.group + QLatin1Char('/') + c.title);
    QCOMPARE(titles.join(u','), QStringLiteral("내장일자,IN COURSE/코스,IN COURSE/타수,OUT COURSE/코스,OUT COURSE/타수,"
                                               "TOT,도우미명,오늘의 특기사항"));
    QStringList screenCaptions;
    for (const char* name : {"lblCarNo", "lblEventName", "lblClub", "lblClubDriver", "lblClubIron", "lblClubPutter",
                             "lblRoad", "lblDriverRoad", "lblIronRoad", "lblApproachRoad", "lblUseWedge",
                             "lblUseCadyBag", "lblUseBall", "lblCharacterGubun", "lblSpeedGubun", "lblRoundingGubun",
                             "lblCallCadyName", "lblCadyCareGubun", "lblLangUseGubun", "lblRoundingAtmo",
                             "lblMemberRemark", "lblCadyServGubun"})
        screenCaptions << s->findChild<QLabel*>(QLatin1String(name))->text();
    QCOMPARE(screenCaptions.join(u','),
             QStringLiteral("차량번호,단체명,클럽종류,드라이버,아 이 언,퍼    티,비거리,드라이버,아 이 언,어프러치,사용웨지,"
                            "캐디백,애용볼,고객성격,진행속도,라운딩성격,캐디호칭,캐디배려수준,언어구사수준,라운딩분위기,"
                            "회원특기,캐디서비스반응"));
    QVERIFY(s->panInfo->isVisible());
    QVERIFY(s->edtCarNo->isReadOnly());
    QVERIFY(s->memMemberRemark->isReadOnly());

    std::unique_ptr<TfrmHCP100> p(createForm<TfrmHCP100>());
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Portrait);
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("회원특기사항"));
    const PageModel empty = p->prepare();
    QCOMPARE(empty.pageCount(), 1);
    const Page& page = empty.page(0);
    for (const char* caption : {"회원번호", "성  명", "차량번호", "단 체 명", "클  럽  종  류", "드라이버", "아 이 언",
                                "퍼    티", "버  거  리", "어프로처", "매너 및 성격(특기사항)", "사용웨지", "캐 디 백",
                                "애 용 볼", "고객성격", "진행속도", "라운딩성격", "캐디호칭", "캐디배려수준",
                                "언어구사수준", "라운딩분위기", "캐디서비스반응", "회원특기", "내장일자", "IN COURSE",
                                "OUT COURSE", "코스", "타수", "TOT", "도우미명", "오늘의 특기사항"})
        QVERIFY2(page.contains(QString::fromUtf8(caption)), caption);
    QCOMPARE(page.textOf(QStringLiteral("qrlProgramID")), QStringLiteral("HCP100"));
}

// The card with its code names and memo lines; the visits by date, the
// caddie named by the register, an unknown caddie number listed without a
// name, a visit without a caddie likewise.
void TestHCS100::cardAndVisits()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    cardA(db);
    visit(db, kMemberA, "20260420", "101", "C01", 4, 5, "버디 2개");
    visit(db, kMemberA, "20260301", "102", "C99", 5, 5, "");
    visit(db, kMemberA, "20260505", "103", nullptr, 4, 4, "비 옴");
    visit(db, kMemberB, "20260421", "104", "C02", 5, 6, "B의 날");
    Screen s;
    ScriptScope script;
    s.search(QLatin1String(kMemberA));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("김민준"));
    QCOMPARE(s.gridRows(), (QStringList{"2026-03-01|IN|45|OUT|45|90||", "2026-04-20|IN|36|OUT|45|81|박도우미|버디 2개",
                                        "2026-05-05|IN|36|OUT|36|72||비 옴"}));
    QCOMPARE(s->edtCarNo->text(), QStringLiteral("12가3456"));
    QCOMPARE(s->edtDriverRoad1->text(), QStringLiteral("230"));
    QCOMPARE(s->edtDriverRoad2->text(), QStringLiteral("250"));
    QCOMPARE(s->edtCharacterGubun->text(), QStringLiteral("급함"));
    QCOMPARE(s->edtSpeedGubun->text(), QStringLiteral("보통"));
    QCOMPARE(s->edtRoundingGubun->text(), QStringLiteral("주의요망"));
    QCOMPARE(s->edtCadyCareGubun->text(), QStringLiteral("중"));
    QCOMPARE(s->edtLangUseGubun->text(), QStringLiteral("하"));
    QCOMPARE(s->memRoundingAtmo->blockCount(), 3);
    QCOMPARE(s->memRoundingAtmo->toPlainText(), QStringLiteral("조용한 편\n농담을 즐김\n빠른 진행"));
    QCOMPARE(s->memMemberRemark->toPlainText(), QStringLiteral("왼손잡이\n아침 티 선호"));
}

// A, then B (a card, no visits): B's card, an empty grid, a print with B's
// card over an empty list.
void TestHCS100::secondMemberReplacesFirst()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    cardA(db);
    cardB(db);
    visit(db, kMemberA, "20260420", "101", "C01", 4, 5, "A의 날");
    Screen s;
    ScriptScope script;
    s.search(QLatin1String(kMemberA));
    QCOMPARE(s.rows(), 1);
    s.search(QLatin1String(kMemberB));
    QCOMPARE(s.rows(), 0);
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s->edtCarNo->text(), QStringLiteral("56다7890"));
    QVERIFY(s->edtEventName->text().isEmpty());
    QVERIFY(s->edtDriver1->text().isEmpty());
    QVERIFY(s->memRoundingAtmo->toPlainText().isEmpty());
    QCOMPARE(s->memMemberRemark->toPlainText(), QStringLiteral("B의 특기"));
    QCOMPARE(s->edtCharacterGubun->text(), QStringLiteral("온화함"));

    s->bbtPrint->click();
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    for (const PageModel* pages : {&script->prints().first(), &script->previews().first()}) {
        QCOMPARE(pages->pageCount(), 1);
        QCOMPARE(printedRows(*pages, TfrmHCP100::VisitFields()), QStringList());
        const QStringList card = printedCard(*pages);
        QCOMPARE(card.mid(0, 4), (QStringList{kMemberB, "이서연", "56다7890", ""}));
        QCOMPARE(card.at(TfrmHCP100::CardLabels().indexOf("qrlCharaterGubun")), QStringLiteral("온화함"));
        QCOMPARE(card.last(), QStringLiteral("B의 특기"));
        QVERIFY(!pages->page(0).contains(QStringLiteral("A의 날")));
        QVERIFY(!pages->page(0).contains(QStringLiteral("12가3456")));
        QCOMPARE(pages->page(0).textOf(QStringLiteral("qrlPageTotal")), QStringLiteral("1"));
    }
}

void TestHCS100::refused_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "" << "회원번호을(를) 먼저 입력하십시오.";
    QTest::newRow("unknown") << "0099999999" << "회원번호을(를) 정확히 입력하십시오.";
    QTest::newRow("cancelled member") << "0010010003" << "회원번호을(를) 정확히 입력하십시오.";
}

// The text, the focus back on the number, nothing read.
void TestHCS100::refused()
{
    QFETCH(QString, member);
    QFETCH(QString, text);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    db.insert("BB010MS", {{"MEMBER_NO", "0010010003"}, {"MEMBER_NAME", "박해지"}, {"USE_DATE_TO", "20301231"},
                          {"CANCEL_DATE", "20250101"}});
    cardA(db);
    Screen s;
    ScriptScope script;
    script->expectInfo(text);
    s.search(member);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->cdsQuery.isOpen());
    QVERIFY(!s->HasCard());
    QVERIFY(s->edtCarNo->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->edtMemberNo));
}

// A card that cannot be read: the box and nothing else.
void TestHCS100::cardLoadFault()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    visit(db, kMemberA, "20260420", "101", "C01", 4, 5, "");
    Screen s;
    ScriptScope script;
    script->expectInfo(QStringLiteral("회원특기정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요"));
    db.exec("ALTER TABLE HD040MS RENAME TO HD040MS_GONE");
    s.search(QLatin1String(kMemberA));
    db.exec("ALTER TABLE HD040MS_GONE RENAME TO HD040MS");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->cdsQuery.isOpen());
}

// F1 opens the search with the typed text; OK gives number and name but
// does not search; Enter then searches.
void TestHCS100::memberSearch()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    cardB(db);
    Screen s;
    ScriptScope script;
    QString filter;
    script->onDialog(QStringLiteral("frmHZH010"), [&](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH010&>(dlg);
        filter = d.edtMemberName->text();
        d.edtMemberName->setText(QStringLiteral("이서연"));
        d.bbtSearch->click();
        for (int r = 0; r < d.cdsQuery.recordCount(); ++r)
            if (d.cdsQuery.value(r, QStringLiteral("MEMBER_NO")) == QLatin1String(kMemberB))
                d.rgrGrid->setCurrentRow(r);
        d.bbtOK->click();
        return d.result();
    });
    s->edtMemberNo->setFocus();
    s->edtMemberNo->setText(QStringLiteral("이서"));
    QTest::keyClick(s->edtMemberNo, Qt::Key_F1);
    QCOMPARE(filter, QStringLiteral("이서"));
    QCOMPARE(s->edtMemberNo->text(), QLatin1String(kMemberB));
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("이서연"));
    QVERIFY(!s->cdsQuery.isOpen());
    QTest::keyClick(s->edtMemberNo, Qt::Key_Return);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s->edtCarNo->text(), QStringLiteral("56다7890"));
}

// A typed number and Enter: the number left (its name shown), then searched.
void TestHCS100::typedAndEnter()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    cardA(db);
    Screen s;
    ScriptScope script;
    s->edtMemberNo->setFocus();
    QTest::keyClicks(s->edtMemberNo, QLatin1String(kMemberA));
    QTest::keyClick(s->edtMemberNo, Qt::Key_Return);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("김민준"));
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s->edtCarNo->text(), QStringLiteral("12가3456"));
}

void TestHCS100::printedPages_data()
{
    QTest::addColumn<int>("visits");
    QTest::addColumn<bool>("keys");   // F11 and Shift+F11, else the buttons
    for (int visits : {3, 60})
        for (bool keys : {false, true})
            QTest::addRow("%d visits, %s", visits, keys ? "keys" : "buttons") << visits << keys;
}

// The card label by label on the first page, the visits line for line as
// the grid shows them, "n / total" alike in print and preview; a remark of
// two lines on its one line.
void TestHCS100::printedPages()
{
    QFETCH(int, visits);
    QFETCH(bool, keys);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    cardA(db);
    const QDate first(2025, 1, 1);
    for (int v = 0; v < visits; ++v)
        visit(db, kMemberA, first.addDays(v * 3).toString(QStringLiteral("yyyyMMdd")), QString::number(101 + v),
              v % 3 == 0 ? "C01" : v % 3 == 1 ? "C77" : "C02", 4 + v % 2, 5, v == 1 ? QStringLiteral("첫 줄\r\n둘째 줄")
                                                                                   : QStringLiteral("특기 %1").arg(v));
    Screen s;
    ScriptScope script;
    s.search(QLatin1String(kMemberA));
    QCOMPARE(s.rows(), visits);
    if (keys) {
        QTest::keyClick(s.form.get(), Qt::Key_F11);
        QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ShiftModifier);
    } else {
        s->bbtPrint->click();
        s->bbtPreview->click();
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    const PageModel& printed = script->prints().first();
    const PageModel& previewed = script->previews().first();
    QVERIFY(printed.pageCount() >= (visits > 30 ? 2 : 1));
    QCOMPARE(previewed.pageCount(), printed.pageCount());
    QStringList shown = s.gridRows();
    shown.replaceInStrings(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const PageModel* pages : {&printed, &previewed}) {
        for (int p = 0; p < pages->pageCount(); ++p) {
            QCOMPARE(pages->page(p).textOf(QStringLiteral("qrlPageCurrent")), QString::number(p + 1));
            QCOMPARE(pages->page(p).textOf(QStringLiteral("qrlPageTotal")), QString::number(printed.pageCount()));
        }
        QCOMPARE(printedRows(*pages, TfrmHCP100::VisitFields()), shown);
        QCOMPARE(printedCard(*pages), kPrintedA);
        QCOMPARE(pages->page(0).textOf(QStringLiteral("qrlTitle")), QStringLiteral("회원특기사항"));
    }
    QVERIFY(shown.contains(QStringLiteral("2025-01-04|IN|45|OUT|45|90||첫 줄 둘째 줄")));
    QVERIFY(shown.first().contains(QStringLiteral("|박도우미|")));
}

// Before the first search and after cancel nothing prints; cancel empties the card.
void TestHCS100::nothingPrintedWithoutSearch()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    cardA(db);
    Screen s;
    ScriptScope script;
    s->bbtPrint->click();
    s.search(QLatin1String(kMemberA));
    QCOMPARE(s->edtCarNo->text(), QStringLiteral("12가3456"));
    QTest::keyClick(s.form.get(), Qt::Key_F8);
    QVERIFY(!s->cdsQuery.isOpen());
    QVERIFY(!s->HasCard());
    QVERIFY(s->edtCarNo->text().isEmpty());
    QVERIFY(s->memRoundingAtmo->toPlainText().isEmpty());
    QTest::keyClick(s.form.get(), Qt::Key_F11);
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 0);
    QCOMPARE(script->previews().size(), 0);
}

QTEST_MAIN(TestHCS100)
#include "tst_hcs100.moc"
