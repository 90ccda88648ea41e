// The locker tag: its texts, its paper and that it goes to the printer at once.
#include "FormSupport.h"
#include "HAH012.h"
#include "report/ReportOutput.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include <QFontMetricsF>
#include <QImage>
#include <QTest>
#include <memory>

namespace {
// Slack in mm for comparing layout coordinates held as doubles, so that an item lying exactly on a
// margin is not refused for a rounding error.
constexpr double kEps = 0.01;

// The width of a page item's text in mm, in the font the page names.
double textWidthMm(const PageItem& item)
{
    // Nothing is drawn on this one-pixel image. It only lends the metrics a known resolution: 72 /
    // 0.0254 is about 2834.6, so 2835 dots a metre, and one unit of advance is one point whatever
    // the screen.
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(72 / 0.0254));   // one pixel a point
    device.setDotsPerMeterY(qRound(72 / 0.0254));
    const QFontMetricsF fm(item.font, &device);
    // Points to mm: an advance of 144 points is two inches, which gives 50.8.
    return fm.horizontalAdvance(item.text) * 25.4 / 72;
}
} // namespace

// Both kinds of test call PrintLockerTag under a ScriptScope that records print jobs and previews.
// Those that expect a tag go through printOne() and examine the returned Page, and the
// empty-locker test looks at the recorded jobs itself.
class TestHah012 : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first init(), so the substitutions are in place before any tag is laid
    // out or measured.
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();
    void tagTexts_data();
    void tagTexts();
    void emptyLockerPrintsNothing_data();
    void emptyLockerPrintsNothing();
    void tagPaperAndLayout();

private:
    // Declared before m_db, so that even without cleanup() the database would be destroyed first
    // and the runtime after it.
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<TestDb> m_db;
    // The one tag PrintLockerTag printed.
    Page printOne(const QString& name, const QString& locker, bool inCourse = true,
                  const QString& comeTime = QStringLiteral("0712"));
};

void TestHah012::init()
{
    // The order matters: the runtime comes up before the database, and cleanup() takes them down
    // the other way round.
    m_rt = std::make_unique<TestRuntime>();
    m_db = std::make_unique<TestDb>();
    // DIVIDE_CODE is the letter the tag prints before the number: locker 001 with A comes out as
    // A001. A locker that tagTexts() expects with a letter needs its row here.
    const char* lockers[][2] = {{"001", "A"}, {"100", "B"}, {"101", "C"}, {"352", "H"}, {"400", "X"}};
    for (const auto& l : lockers)
        m_db->insert("HA200MS", {{"LOCKER_NO", l[0]}, {"LOCKER_STAT", "V"}, {"DIVIDE_CODE", l[1]}});
    m_db->insert("HA200MS", {{"LOCKER_NO", "250"}, {"LOCKER_STAT", "V"}});   // no letter group
}

void TestHah012::cleanup()
{
    m_db.reset();
    m_rt.reset();
}

Page TestHah012::printOne(const QString& name, const QString& locker, bool inCourse, const QString& comeTime)
{
    // Opened before the call, because the print job is recorded while PrintLockerTag runs.
    ScriptScope script;
    PrintLockerTag(QStringLiteral("20250301"), name, locker, inCourse, comeTime);
    // The check macros leave the function they stand in with a bare return, which a function
    // returning a Page cannot have. Inside the lambda a failure is still recorded, but only the
    // lambda ends and printOne() carries on.
    [&] {
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(script->previews().size(), 0);   // never a preview
        QCOMPARE(script->prints().size(), 1);
        QCOMPARE(script->prints()[0].pageCount(), 1);
    }();
    // Reached after a failed check too, so a missing job or a job without pages gives an empty
    // Page instead of an index out of range.
    return script->prints().isEmpty() || script->prints()[0].pageCount() == 0 ? Page() : script->prints()[0].page(0);
}

// Lockers 100 and 101 lie on either side of the border between women's and men's, and 001 and 352
// are the outer ends used here. The values of a row must follow the order and types of the
// columns.
void TestHah012::tagTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("locker");
    QTest::addColumn<bool>("inCourse");
    QTest::addColumn<QString>("comeTime");
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("lockerText");

    QTest::newRow("first women's") << "김하나" << "001" << true << "0712" << "IN 코스" << "07:12 티오프" << "여 A001";
    QTest::newRow("100 is a women's") << "이도윤" << "100" << true << "0712" << "IN 코스" << "07:12 티오프" << "여 B100";
    QTest::newRow("101 is a men's") << "박서준" << "101" << false << "1348" << "OUT 코스" << "13:48 티오프"
                                    << "남 C101";
    QTest::newRow("last men's") << "최민호" << "352" << false << "0600" << "OUT 코스" << "06:00 티오프" << "남 H352";
    QTest::newRow("no letter group") << "정우성" << "250" << true << "0936" << "IN 코스" << "09:36 티오프" << "남 250";
    // The blanks must be gone both for finding the letter and for the printed text, so the result
    // equals that of a plain 101.
    QTest::newRow("blanks around") << "박서준" << " 101 " << true << "0712" << "IN 코스" << "07:12 티오프" << "남 C101";
}

void TestHah012::tagTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, locker);
    QFETCH(bool, inCourse);
    QFETCH(QString, comeTime);
    QFETCH(QString, course);
    QFETCH(QString, time);
    QFETCH(QString, lockerText);

    const Page page = printOne(name, locker, inCourse, comeTime);
    // The day is fixed in printOne() as 20250301; the tag puts the dashes in.
    QCOMPARE(page.textOf(QStringLiteral("qrlComeDate")), QStringLiteral("2025-03-01"));
    QCOMPARE(page.textOf(QStringLiteral("qrlComeName")), name + QStringLiteral(" 님"));
    QCOMPARE(page.textOf(QStringLiteral("qrlComeCourse")), course);
    QCOMPARE(page.textOf(QStringLiteral("qrlComeTime")), time);
    QCOMPARE(page.textOf(QStringLiteral("qrlLockerNo")), lockerText);
}

void TestHah012::emptyLockerPrintsNothing_data()
{
    QTest::addColumn<QString>("locker");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
}

// An empty locker and one of blanks only are treated alike: no print, no preview and, by the last
// check, nothing that upsets the script.
void TestHah012::emptyLockerPrintsNothing()
{
    QFETCH(QString, locker);
    ScriptScope script;
    PrintLockerTag(QStringLiteral("20250301"), QStringLiteral("김하나"), locker, true, QStringLiteral("0712"));
    QVERIFY(script->prints().isEmpty());
    QVERIFY(script->previews().isEmpty());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHah012::tagPaperAndLayout()
{
    const Page page = printOne(QStringLiteral("홍길동"), QStringLiteral("352"), false, QStringLiteral("1348"));
    QCOMPARE(page.size(), QSizeF(78.1, 91.3));

    // name and date on top, then course and time, the locker, the lock's note, the logo
    const QStringList order = {"qrlComeName", "qrlComeCourse", "qrlLockerCaption", "qrlLockerNo", "qrsDash1",
                               "qrlLockNote", "qrsDash2", "qrlValuables", "qriTagLogo"};
    // Carries the top of the previous item. An item may start level with the one before it but not
    // above it, so the list order is the order down the paper.
    double top = 0;
    for (const QString& name : order) {
        const PageItem* item = page.find(name);
        QVERIFY2(item, qPrintable(name));
        // A line is placed by its two end points and not by rect, so its box is built from them.
        const QRectF box = item->kind == PageItem::Kind::Line ? QRectF(item->line.p1(), item->line.p2()) : item->rect;
        QVERIFY2(box.top() >= top, qPrintable(name));
        top = box.top();
        // everything on the paper, inside the top and right margins of 1 mm
        QVERIFY2(box.top() >= 1 - kEps && box.bottom() <= 91.3 + kEps, qPrintable(name));
        // 77.1 is the width of 78.1 less the 1 mm right margin. On the left an item only has to
        // stay on the paper.
        QVERIFY2(box.left() >= -kEps && box.right() <= 77.1 + kEps, qPrintable(name));
    }
    // The date may start up to 5 mm higher or lower than the name, while the time has to be level
    // with the course.
    QVERIFY(qAbs(page.find(QStringLiteral("qrlComeDate"))->rect.top() - page.find(QStringLiteral("qrlComeName"))->rect.top()) < 5);
    QVERIFY(qAbs(page.find(QStringLiteral("qrlComeTime"))->rect.top() - page.find(QStringLiteral("qrlComeCourse"))->rect.top()) < kEps);

    QCOMPARE(page.textOf(QStringLiteral("qrlLockerCaption")), QStringLiteral("LOCKER No."));
    QCOMPARE(page.textOf(QStringLiteral("qrlLockNote")), QStringLiteral("*CLOSE / OPEN : 비밀번호 4자리 입력"));
    QCOMPARE(page.textOf(QStringLiteral("qrlValuables")), QStringLiteral("귀중품은 프론트에 맡겨주세요"));
    for (const char* dash : {"qrsDash1", "qrsDash2"})
        QCOMPARE(page.find(QString::fromLatin1(dash))->pen.style(), Qt::DashLine);
    const PageItem* logo = page.find(QStringLiteral("qriTagLogo"));
    QVERIFY(logo->kind == PageItem::Kind::Image && !logo->image.isNull());

    // fonts
    for (const char* big : {"qrlComeName", "qrlComeCourse", "qrlComeTime"}) {
        const QFont f = page.find(QString::fromLatin1(big))->font;
        QCOMPARE(f.family(), QStringLiteral("굴림"));
        QCOMPARE(f.pointSizeF(), 16.0);
        QVERIFY(f.bold());
    }
    const PageItem* date = page.find(QStringLiteral("qrlComeDate"));
    QCOMPARE(date->font.pointSizeF(), 9.0);
    // Tests the one flag, since the alignment may carry a vertical flag as well.
    QVERIFY(date->alignment & Qt::AlignRight);
    const PageItem* locker = page.find(QStringLiteral("qrlLockerNo"));
    QCOMPARE(locker->font.family(), QStringLiteral("HY견고딕"));
    QCOMPARE(locker->font.pointSizeF(), 43.0);
    QVERIFY(locker->alignment & Qt::AlignHCenter);
    // the big texts fit the tag in the fonts that stand in here
    for (const char* name : {"qrlLockerNo", "qrlLockNote", "qrlValuables", "qrlComeTime"}) {
        const PageItem* item = page.find(QString::fromLatin1(name));
        QVERIFY2(textWidthMm(*item) <= item->rect.width() + kEps, qPrintable(name + QStringLiteral(": ")
                                                                           + QString::number(textWidthMm(*item))));
    }

    // nothing of the list frame
    for (const char* gone : {"qrlTitle", "qrsTitle", "qrlCondition", "qrlProgramID", "qrlCompanyEng", "qrlPageTotal"})
        QVERIFY2(!page.find(QString::fromLatin1(gone)), gone);

    // it draws
    const QImage picture = renderPage(page, 96);
    // At 96 dots an inch the tag is about 295.2 by 345.1 pixels; one pixel either way allows for
    // rounding to whole pixels.
    QVERIFY(qAbs(picture.width() - 78.1 / 25.4 * 96) <= 1 && qAbs(picture.height() - 91.3 / 25.4 * 96) <= 1);
}

QTEST_MAIN(TestHah012)
#include "tst_hah012.moc"
