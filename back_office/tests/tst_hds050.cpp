// The retired-caddie inquiry: status "H" and a retirement date in the range
// (an empty bound open), both dates today at the start, the refusal of a
// date typed but no day, the weekday labels, the profile columns with the
// identity masked on screen, paper and worksheet, and the print under the
// searched range.
#include "FormSupport.h"
#include "HDP040.h"
#include "HDP050.h"
#include "HDS050.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "front_desk/tests/support/printed_rows.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Shared by codes() and caddie(): the setting and the stored columns must use one key for the form
// to read them.
const char kKey[] = "hds050-test-key";

// Holds just the codes that caddie() stores, 02, C, H, 02 and 2. A caddie with another code needs
// its name added here.
void codes(TestDb& db)
{
    db.setSetting("TODAY", "20240515");
    db.setSetting("PROTECT_KEY", kKey);
    db.insert("ZX010MS", {{"HEAD", "H0010"}, {"DETAIL", "02"}, {"DETAIL_NAME", "일반"}});
    db.insert("ZX010MS", {{"HEAD", "H0009"}, {"DETAIL", "C"}, {"DETAIL_NAME", "재직"}});
    db.insert("ZX010MS", {{"HEAD", "H0009"}, {"DETAIL", "H"}, {"DETAIL_NAME", "퇴사"}});
    db.insert("ZX010MS", {{"HEAD", "H0024"}, {"DETAIL", "02"}, {"DETAIL_NAME", "자택"}});
    db.insert("ZX010MS", {{"HEAD", "H0025"}, {"DETAIL", "2"}, {"DETAIL_NAME", "중"}});
}

// Status and retirement date are separate arguments, so a row can have a date and still be in
// service. The search must be shown to test both.
void caddie(TestDb& db, const QString& no, const QString& status, const QString& retired)
{
    const QString key = QLatin1String(kKey);
    db.insert("HE010MS", {{"CADY_NO", no},
                          {"CADY_NAME", QStringLiteral("캐디") + no},
                          {"CADY_GUBUN", "02"},
                          {"TEAM", "1조"},
                          {"ID_NO", resort_db::protectText(QStringLiteral("9001012345678"), key)},
                          {"MOBILE_NO", resort_db::protectText(QStringLiteral("010-1234-9876"), key)},
                          {"JAEJIK_GUBUN", status},
                          {"GISUK_GUBUN", "02"},
                          {"SKILL_GD", "2"},
                          {"IPSA_DATE", "20200115"},
                          {"TOISA_DATE", retired}});
}

// Retired around May 2024, one back in service with her date kept, one
// never retired.
void caddies(TestDb& db)
{
    // Stores the codes as well, so a test calls either this or codes(), not both.
    codes(db);
    // The dates sit on and just outside the edges of May: 30 April and 1 June out, 1 and 31 May
    // in. 00003 has a date inside May but status "C", so only the status keeps it out.
    caddie(db, "00001", "H", "20240430");
    caddie(db, "00002", "H", "20240501");
    caddie(db, "00003", "C", "20240510");
    caddie(db, "00004", "H", "20240531");
    caddie(db, "00005", "H", "20240601");
    caddie(db, "00006", "C", "");
}

// Owns the form; being declared after the database and the runtime in each test, it is destroyed
// before them.
struct Screen {
    std::unique_ptr<TfrmHDS050> form{createForm<TfrmHDS050>()};

    Screen() { showActive(form.get(), kScreenSize); }
    TfrmHDS050* operator->() const { return form.get(); }
    // Takes the dates as eight digits without separators, or empty for an open bound. Both are
    // required here because the form starts with today in each, which would otherwise narrow the
    // search unnoticed.
    void search(const QString& from, const QString& to)
    {
        form->mdtWorkDateFrom->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->bbtSearch->click();
    }
    // Gives 0 for a closed query as well as for an empty result; only isOpen() tells them apart.
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QStringList shown(const QStringList& fields) const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r) {
            QStringList cells;
            for (const QString& f : fields)
                cells << form->cdsQuery.value(r, f);
            out << cells.join(u'|');
        }
        return out;
    }
};

} // namespace

class TestHDS050 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Sets the same day as the TODAY setting in codes(), the day opensWithToday() expects in both
    // date fields. Change them together.
    void init() { appclock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void opensWithToday();
    void weekdayLabels();
    void ranges_data();
    void ranges();
    void dateChecks_data();
    void dateChecks();
    void printedPages();
    void worksheetMasked();
};

void TestHDS050::opensWithToday()
{
    TestDb db;
    TestRuntime rt;
    caddies(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("캐디 퇴사현황 조회"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHDS050"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("퇴사일자"));
    QCOMPARE(s->mdtWorkDateFrom->value(), QStringLiteral("20240515"));
    QCOMPARE(s->mdtWorkDateTo->value(), QStringLiteral("20240515"));
    // 15 May 2024 is a Wednesday.
    QCOMPARE(s->wlbYoilFrom->text(), QStringLiteral("수요일"));
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("수요일"));
    QStringList titles;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << c.title;
    QCOMPARE(titles, (QStringList{"캐디번호", "캐디명", "캐디구분", "조", "주민번호", "전화번호", "핸드폰번호",
                                  "재직여부", "기숙사", "호실", "숙련도", "입사일자", "퇴사일자", "특기"}));

    // the layout is the profile print's under its own titles
    std::unique_ptr<TfrmHDP050> p(createForm<TfrmHDP050>());
    // Both print forms are created so that their headings can be compared label by label. A
    // heading changed in one of them alone fails here.
    std::unique_ptr<TfrmHDP040> profile(createForm<TfrmHDP040>());
    QCOMPARE(p->report().title(), QStringLiteral("캐디 퇴사현황 조회"));
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("캐디퇴사현황"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
    for (const QString& f : caddy::ProfilePrintFields())
        QCOMPARE(p->label(QStringLiteral("qrh") + f).text(), profile->label(QStringLiteral("qrh") + f).text());
}

// Each label its own date's weekday; a date not complete clears it.
void TestHDS050::weekdayLabels()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    s->mdtWorkDateTo->setValue(QStringLiteral("20240531"));
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("금요일"));
    // Changing the end date leaves the start label at the weekday of 15 May, the date set when the
    // form opened.
    QCOMPARE(s->wlbYoilFrom->text(), QStringLiteral("수요일"));
    s->mdtWorkDateFrom->setValue(QStringLiteral("20240501"));
    // 1 May 2024 is a Wednesday like 15 May, so this text is the same as before the change.
    QCOMPARE(s->wlbYoilFrom->text(), QStringLiteral("수요일"));
    // Six digits are a year and a month only. The start label is cleared while the end label keeps
    // its Friday.
    s->mdtWorkDateFrom->setValue(QStringLiteral("202405"));
    QCOMPARE(s->wlbYoilFrom->text(), QString());
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("금요일"));
    s->mdtWorkDateTo->setValue(QString());
    QCOMPARE(s->wlbYoilTo->text(), QString());
}

void TestHDS050::ranges_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("numbers");
    // Both bounds are inclusive: 00002 retired on the first day of the range and 00004 on the
    // last.
    QTest::newRow("May") << "20240501" << "20240531" << QStringList{"00002", "00004"};
    // Nobody retired on 15 May, so the range the form opens with gives an opened query without
    // rows.
    QTest::newRow("today") << "20240515" << "20240515" << QStringList{};
    QTest::newRow("from open") << "" << "20240501" << QStringList{"00001", "00002"};
    QTest::newRow("to open") << "20240531" << "" << QStringList{"00004", "00005"};
    // With no date limit left, 00003 and 00006 are excluded by their status alone.
    QTest::newRow("both open") << "" << "" << QStringList{"00001", "00002", "00004", "00005"};
}

// Status "C" is never listed, whatever its date.
void TestHDS050::ranges()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, numbers);
    TestDb db;
    TestRuntime rt;
    caddies(db);
    Screen s;
    s.search(from, to);
    // Without this the row "today" would also pass if the search had been refused and nothing
    // loaded.
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s.shown({"CADY_NO"}), numbers);
}

// Each row has one wrong date, and onFrom says which field must get the focus. An empty partner is
// an open bound and must not be reported itself.
void TestHDS050::dateChecks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("onFrom");
    QTest::newRow("from month 13") << "20241301" << "20240531" << true;
    QTest::newRow("from incomplete") << "202405" << "" << true;
    // Eight digits are not enough: 2024 is a leap year, but February still ends on the 29th.
    QTest::newRow("to February 30") << "20240201" << "20240230" << false;
    QTest::newRow("to incomplete") << "" << "2024053" << false;
}

// The text, the focus on that date, nothing loaded.
void TestHDS050::dateChecks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, onFrom);
    TestDb db;
    TestRuntime rt;
    caddies(db);
    Screen s;
    s->mdtWorkDateFrom->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    ScriptScope script;
    script->expectInfo(QStringLiteral("퇴사일자을(를) 정확히 입력하십시오."));
    // The focus is put on the button first, so finding it on a date field afterwards proves that
    // the refusal moved it there.
    s->bbtSearch->setFocus();
    // F3 goes to the form itself and must run the same checks as the search button.
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->cdsQuery.isOpen());
    QCOMPARE(QApplication::focusWidget(), onFrom ? s->mdtWorkDateFrom : s->mdtWorkDateTo);
}

// The grid's rows on paper under the searched range, whatever is typed
// afterwards; the same page total in print and preview.
void TestHDS050::printedPages()
{
    TestDb db;
    TestRuntime rt;
    caddies(db);
    Screen s;
    s.search(QStringLiteral("20240501"), QStringLiteral("20240531"));
    QCOMPARE(s.rows(), 2);
    // Typed after the search. If the print read the field, the condition line would end in
    // 2024-06-01 with its Saturday instead of 2024-05-31.
    s->mdtWorkDateTo->setValue(QStringLiteral("20240601"));

    ScriptScope script;
    s->bbtPrint->click();
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    const QStringList fields = caddy::ProfilePrintFields();
    for (const PageModel& printed : {script->prints().first(), script->previews().first()}) {
        QCOMPARE(printed.pageCount(), 1);
        // Compares paper with the query cell by cell, so the masking and dashed dates of the
        // screen must reach the print unchanged.
        QCOMPARE(printedRows(printed, fields), s.shown(fields));
        const Page& first = printed.page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlPageTotal")), QStringLiteral("1"));
        QCOMPARE(first.textOf(QStringLiteral("qrlTitle")), QStringLiteral("캐디퇴사현황"));
        // Each bound is printed with dashes and followed by its own weekday.
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")),
                 QStringLiteral("퇴사일자 :  2024-05-01 수요일 ~ 2024-05-31 금요일"));
        QCOMPARE(first.textOf(QStringLiteral("qrdID_NO")), QStringLiteral("900101-2******"));
        // The first row is 00002, retired on the first day of the range.
        QCOMPARE(first.textOf(QStringLiteral("qrdTOISA_DATE")), QStringLiteral("2024-05-01"));
        QCOMPARE(first.textOf(QStringLiteral("qrdJAEJIK_GUBUN_NAME")), QStringLiteral("퇴사"));
    }
}

void TestHDS050::worksheetMasked()
{
    TestDb db;
    TestRuntime rt;
    caddies(db);
    Screen s;
    // Both bounds are passed empty to replace today's date, which would list nobody. The four
    // caddies with status "H" remain.
    s.search(QString(), QString());
    QCOMPARE(s.rows(), 4);
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/retired.xls");
    ScriptScope script;
    // The save dialog is answered with the path and the Excel question with no, so the test leaves
    // only the file to read.
    script->expectSaveFileName(file).expectYesNo(QStringLiteral("저장한 파일(retired.xls)을 Excel로 불러올까요?"), false);
    QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ControlModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // One masked number for each of the four rows; an exact count also catches a row left out or
    // written twice.
    QCOMPARE(bytes.count("900101-2******"), 4);
    QVERIFY(bytes.contains("010-1234-9876"));
    // The digits from the seventh on, which would be found whether the number was written with a
    // hyphen or without.
    QVERIFY(!bytes.contains("2345678"));
}

QTEST_MAIN(TestHDS050)
#include "tst_hds050.moc"
