// The golf-record inquiry: the date range open where empty, the refusals, the
// order by date and number, the names of kind and course, the time "hh:mm",
// and the print of the grid's rows under the searched range.
#include "Errors.h"
#include "FormSupport.h"
#include "HCP080.h"
#include "HCS080.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "front_desk/tests/support/printed_rows.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

const char kToday[] = "20240315";

void codes(TestDb& db)
{
    db.setSetting("TODAY", kToday);
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "IC"}, {"DETAIL_NAME", "IN"}});
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "OC"}, {"DETAIL_NAME", "OUT"}});
    db.insert("ZX010MS", {{"HEAD", "H0005"}, {"DETAIL", "01"}, {"DETAIL_NAME", "홀인원"}});
    db.insert("ZX010MS", {{"HEAD", "H0005"}, {"DETAIL", "03"}, {"DETAIL_NAME", "이글"}});
}

struct Record {
    const char* date;
    const char* name;
    const char* kind;
    const char* course;
    const char* time;
    const char* remark = "";
};

// A new record of its date through the golf-record procedure, numbered there.
void record(TestDb& db, const Record& r)
{
    StoredProc p(&db.dm());
    p.setProcName(QStringLiteral("PR_HCI030_01"));
    const std::pair<const char*, QString> values[] = {
        {"AEDITSTATUS", "2"},
        {"AGAME_DATE", QLatin1String(r.date)},
        {"AMEMBER_NAME", QString::fromUtf8(r.name)},
        {"AMEMBER_NO", "0010010001"},
        {"ARECORD_GUBUN", QLatin1String(r.kind)},
        {"ARECORD_COURSE", QLatin1String(r.course)},
        {"ARECORD_HOLE", "7"},
        {"ARECORD_TIME", QLatin1String(r.time)},
        {"ACOME_NAME1", QString::fromUtf8(r.name) + QStringLiteral("동반1")},
        {"ACOME_NAME2", QString::fromUtf8(r.name) + QStringLiteral("동반2")},
        {"ACOME_NAME3", QString()},
        {"ARECORD_REMARK", QString::fromUtf8(r.remark)},
        {"AISSUE_YN", "N"},
    };
    for (const auto& [name, value] : values)
        p.setParam(QLatin1String(name), value);
    setAuditParams(p, true);
    p.exec();
    QVERIFY2(p.refusal().isEmpty(), qPrintable(p.refusal()));
}

const QStringList kFields = {"GAME_DATE",  "SEQ_NO",     "MEMBER_NAME",       "MEMBER_NO",
                             "COME_NAME1", "COME_NAME2", "COME_NAME3",        "RECORD_GUBUN_NAME",
                             "RECORD_COURSE_NAME",       "RECORD_TIEM",       "RECORD_REMARK"};

struct Screen {
    std::unique_ptr<TfrmHCS080> form{createForm<TfrmHCS080>()};

    TfrmHCS080* operator->() const { return form.get(); }
    void search(const QString& from, const QString& to)
    {
        form->mdtWorkDateFrom->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->bbtSearch->click();
    }
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QStringList shown(const QStringList& fields = kFields) const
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

// Written out of order: numbers per date, dates mixed.
void records(TestDb& db)
{
    codes(db);
    record(db, {"20240210", "나기록", "03", "OC", "1405", "버디 후 이글"});
    record(db, {"20240105", "가기록", "01", "IC", "0935"});
    record(db, {"20240210", "다기록", "01", "IC", ""});
    record(db, {"20240229", "라기록", "03", "IC", "0700"});
}

} // namespace

class TestHCS080 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerProcedures({"PR_HCI030_01"});
    }
    void init() { appclock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndStart();
    void ranges_data();
    void ranges();
    void recordCells();
    void dateRefusals_data();
    void dateRefusals();
    void printedPages_data();
    void printedPages();
};

void TestHCS080::captionsAndStart()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("골프 기록현황 조회"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("기록일자"));
    QStringList titles;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << c.title;
    QCOMPARE(titles.join(u','),
             QStringLiteral("기록일자,순번,내장객명,회원번호,동반자1,동반자2,동반자3,기록구분,발생코스,발생시간,비고"));
    showActive(s.form.get());
    QCOMPARE(s->mdtWorkDateFrom->value(), QLatin1String(kToday));
    QCOMPARE(s->wlbYoilFrom->text(), QStringLiteral("금요일"));

    std::unique_ptr<TfrmHCP080> p(createForm<TfrmHCP080>());
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("골프기록현황"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
}

void TestHCS080::ranges_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("records");   // date number name, in order
    const QStringList all = {"2024-01-05 1 가기록", "2024-02-10 1 나기록", "2024-02-10 2 다기록",
                             "2024-02-29 1 라기록"};
    QTest::newRow("all open") << "" << "" << all;
    QTest::newRow("from only") << "20240210" << "" << all.mid(1);
    QTest::newRow("to only, inclusive") << "" << "20240210" << all.mid(0, 3);
    QTest::newRow("one day") << "20240210" << "20240210" << all.mid(1, 2);
    QTest::newRow("nothing in range") << "20240301" << "" << QStringList{};
}

void TestHCS080::ranges()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, records);
    TestDb db;
    TestRuntime rt;
    ::records(db);
    Screen s;
    ScriptScope script;
    s.search(from, to);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s.shown({"GAME_DATE", "SEQ_NO", "MEMBER_NAME"}).join(u',').replace(u'|', u' '), records.join(u','));
}

// Kind and course by their names, the companions, "hh:mm", no time none.
void TestHCS080::recordCells()
{
    TestDb db;
    TestRuntime rt;
    ::records(db);
    Screen s;
    s.search("20240210", "20240210");
    QCOMPARE(s.shown(), (QStringList{"2024-02-10|1|나기록|0010010001|나기록동반1|나기록동반2||이글|OUT|14:05|버디 후 이글",
                                     "2024-02-10|2|다기록|0010010001|다기록동반1|다기록동반2||홀인원|IN||"}));
    // the grid shows what the query gives
    QCOMPARE(s->rgrGrid->model()->index(0, s->rgrGrid->fieldColumn(QStringLiteral("RECORD_TIEM"))).data().toString(),
             QStringLiteral("14:05"));
}

void TestHCS080::dateRefusals_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("onFrom");
    QTest::newRow("from month 13") << "20241301" << "" << "기록일자을(를) 먼저 입력하십시오." << true;
    QTest::newRow("to February 30") << "20240201" << "20240230" << "기록일자을(를) 정확히 입력하십시오." << false;
}

void TestHCS080::dateRefusals()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(bool, onFrom);
    TestDb db;
    TestRuntime rt;
    ::records(db);
    Screen s;
    showActive(s.form.get());
    s->mdtWorkDateFrom->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    s->bbtSearch->setFocus();
    ScriptScope script;
    script->expectInfo(message);
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->cdsQuery.isOpen());
    QCOMPARE(QApplication::focusWidget(), onFrom ? s->mdtWorkDateFrom : s->mdtWorkDateTo);
}

void TestHCS080::printedPages_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("condition");
    QTest::newRow("a month") << "20240101" << "20240131" << 2 << "기록일자 :  2024-01-01 월요일 ~ 2024-01-31 수요일";
    QTest::newRow("open") << "" << "" << 2 << "기록일자 :    ~  ";
    QTest::newRow("empty month") << "20240301" << "20240331" << 1 << "기록일자 :  2024-03-01 금요일 ~ 2024-03-31 일요일";
}

// The grid's rows with their times, "n / total" alike in print and preview,
// the searched range in the condition line.
void TestHCS080::printedPages()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, pages);
    QFETCH(QString, condition);
    TestDb db;
    TestRuntime rt;
    codes(db);
    for (int i = 0; i < 40; ++i) {
        const QByteArray date = QStringLiteral("202401%1").arg(i % 20 + 1, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray time = QStringLiteral("%1%2").arg(7 + i % 10, 2, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray name = QStringLiteral("기록%1").arg(i).toUtf8();
        record(db, {date.constData(), name.constData(), i % 2 ? "01" : "03", i % 3 ? "IC" : "OC", time.constData()});
    }
    Screen s;
    showActive(s.form.get());
    s.search(from, to);
    s->mdtWorkDateTo->setValue(QStringLiteral("20991231"));
    ScriptScope script;
    QTest::keyClick(s.form.get(), Qt::Key_F11);
    QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ShiftModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    const PageModel& printed = script->prints().first();
    QCOMPARE(printed.pageCount(), pages);
    QCOMPARE(script->previews().first().pageCount(), pages);
    for (const PageModel* model : {&printed, &script->previews().first()}) {
        QCOMPARE(printedRows(*model, kFields), s.shown());
        QCOMPARE(model->page(model->pageCount() - 1).textOf(QStringLiteral("qrlPageTotal")), QString::number(pages));
        const Page& first = model->page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")), condition);
        QCOMPARE(first.textOf(QStringLiteral("qrhRECORD_TIEM")), QStringLiteral("발생시간"));
    }
    if (s.rows() > 0)
        QVERIFY(printedRows(printed, {"RECORD_TIEM"}).first().contains(u':'));
}

QTEST_MAIN(TestHCS080)
#include "tst_hcs080.moc"
