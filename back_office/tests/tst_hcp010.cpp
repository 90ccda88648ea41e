// The team sheet: its paper and labels, and the sheet the game-progress screen prints.
#include "FormSupport.h"
#include "HCI010.h"
#include "HCP010.h"
#include "Runtime.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "report/ReportOutput.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Held as the eight digits the tables store; the printed sheet must show the same day as
// 2025-03-05.
const QString kDate = QStringLiteral("20250305");

// Paper pixels that are not white, in a band of the picture (mm).
int inkIn(const QImage& img, double dpi, const QRectF& mm)
{
    // Pixels per millimetre, as an inch is 25.4 mm. At 150 dpi that is about 5.9, so a label from
    // 35.2 to 38.9 mm covers pixel rows 207 to 228.
    const double px = dpi / 25.4;
    int ink = 0;
    // The band's edges are cut to whole pixels and its far edge is left out. The checks against
    // the picture's size matter for a band that ends at the paper's edge, where rounding may make
    // the picture a pixel short. A pixel counts when its grey value is below 128, so pale edges of
    // smoothed glyphs add nothing.
    for (int y = int(mm.top() * px); y < int(mm.bottom() * px) && y < img.height(); ++y)
        for (int x = int(mm.left() * px); x < int(mm.right() * px) && x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data feeds the slot of the same
// name once for each row. The label tests work on a bare sheet filled by hand; the last two go
// through TfrmHCI010 and the database rows.
class TestHcp010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerProcedures({"PR_HCI010_01", "PR_HCI010_02"});
    }
    void paperAndFont();
    void labelPositions_data();
    void labelPositions();
    void rowsBeyondFourAreNoLabels();
    void printedSheetOfTheSlot();
    void printButtonNeedsCaddiePlaces();
};

void TestHcp010::paperAndFont()
{
    std::unique_ptr<TfrmHCP010> sheet(createForm<TfrmHCP010>());
    const ReportDefinition& r = sheet->report();
    QCOMPARE(r.paperSize(), QSizeF(105, 100));
    QCOMPARE(r.margins(), QMarginsF(0, 0, 0, 0));
    QCOMPARE(r.unit(), ReportUnit::Millimetres);
    QCOMPARE(r.font(), ReportFont::points(QStringLiteral("굴림"), 10));
    // The row labels are emptied before the page is prepared, so text found below would have come
    // from the sheet's own design.
    sheet->ClearRows();
    const PageModel pages = sheet->prepare();
    QCOMPARE(pages.pageCount(), 1);
    QCOMPARE(pages.page(0).size(), QSizeF(105, 100));
    // nothing of the list frame: no captions, boxes, footer or program code
    for (const PageItem& item : pages.page(0).items()) {
        // A box or a line would be an item of another kind and fail here, while labels without
        // text may stay on the page.
        QCOMPARE(item.kind, PageItem::Kind::Text);
        QVERIFY2(item.text.isEmpty(), qPrintable(item.name + ": " + item.text));
    }
}

void TestHcp010::labelPositions_data()
{
    // The order of the columns is the order in which each row streams its values. QtTest checks
    // the streamed type against the column's, which is why the sizes are written 10.0 and not 10.
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("pt");
    QTest::newRow("date") << "qrlComeDate" << 16.1 << 5.6 << 27.5 << 10.0;
    QTest::newRow("course") << "qrlComeCourse" << 16.1 << 10.6 << 27.5 << 10.0;
    QTest::newRow("time") << "qrlComeTime" << 16.1 << 16.1 << 27.5 << 10.0;
    // The tops are listed because the rows are not evenly spaced: the steps are 5.5, 5.6 and 5.8
    // mm. The member numbers are set in 9 pt instead of 10 and begin 0.3 mm lower than the rest of
    // their row.
    const double tops[] = {35.2, 40.7, 46.3, 52.1};
    const double memberTops[] = {35.5, 41.0, 46.6, 52.4};
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i);
        // The label's name serves both as the row's tag and as the name to look up. Passing the
        // size as a double parameter lets the calls below write plain 9 or 10. With six labels on
        // each of four rows and the three above, there are 27 cases.
        const auto row = [&](const char* column, double left, double top, double width, double pt) {
            const QString name = QString::fromLatin1(column) + n;
            QTest::newRow(qPrintable(name)) << name << left << top << width << pt;
        };
        row("qrlComeName", 8.2, tops[i], 14.8, 10);
        row("qrlMemberNo", 23.3, memberTops[i], 19.3, 9);
        row("qrlLockerNo", 44.5, tops[i], 9.3, 10);
        row("qrlCadyNo", 56.4, tops[i], 13.5, 10);
        row("qrlCadyName", 71.2, tops[i], 15.9, 10);
        row("qrlCartNo", 87.8, tops[i], 12.7, 10);
    }
}

void TestHcp010::labelPositions()
{
    QFETCH(QString, name);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, pt);
    std::unique_ptr<TfrmHCP010> sheet(createForm<TfrmHCP010>());
    // Each case builds a fresh sheet and sets just the label under test, so no text from another
    // case can take part.
    sheet->label(name).setText(QStringLiteral("가"));
    const PageModel pages = sheet->prepare();
    const PageItem* item = pages.page(0).find(name);
    // QVERIFY leaves the test when the label is not on the page, so the null pointer is not
    // followed below.
    QVERIFY(item);
    // on the paper itself: no margin moves it
    QCOMPARE(item->rect, QRectF(left, top, width, 3.7));
    QCOMPARE(item->font.pointSizeF(), pt);
    // The expected family also goes through a QFont, so both sides are names as QFont reports
    // them.
    QCOMPARE(item->font.family(), QFont(QStringLiteral("굴림")).family());
}

void TestHcp010::rowsBeyondFourAreNoLabels()
{
    std::unique_ptr<TfrmHCP010> sheet(createForm<TfrmHCP010>());
    QCOMPARE(TfrmHCP010::RowColumns(), (QStringList{"qrlComeName", "qrlMemberNo", "qrlLockerNo", "qrlCadyNo",
                                                    "qrlCadyName", "qrlCartNo"}));
    // Rows count from 0 to 3, which makes 4 the first one refused. The name is a good one here, so
    // the refusal is due to the row.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sheet->RowLabel(QStringLiteral("qrlComeName"), 4));
    // The reverse case: row 0 exists, but the name is not one of the row columns.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sheet->RowLabel(QStringLiteral("qrlTitle"), 0));
}

// Five players, four caddies and two carts: four names, four caddies and two
// cart numbers print, with the slot's date, course and time.
void TestHcp010::printedSheetOfTheSlot()
{
    TestRuntime rt;
    TestDb db;
    db.insert("ZX010MS", {{"HEAD", "C0103"}, {"DETAIL", "B"}, {"DETAIL_NAME", "예약완료"}, {"ITEM4", "Y"}});
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "OC"}, {"DETAIL_NAME", "OUT코스"}});
    // The slot itself. The date, course and time given here are repeated in the player, caddie and
    // cart rows below, and those three values are what ties them to it.
    db.insert("CX032MS", {{"USE_DATE", kDate}, {"COURSE_CODE", "OC"}, {"TEE_TIME", "1306"}, {"STATUS_CODE", "B"}});
    const QStringList names = {"김하나", "이둘", "박셋", "최넷", "정다섯"};
    // Player i gets locker 111 + i, sequence i + 1 and member number M00(i + 1), so the fifth is
    // locker 115, M005. Distinct values in each column let a mixed-up row or column show in the
    // comparisons.
    for (int i = 0; i < names.size(); ++i)
        db.insert("HA010MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", QString::number(111 + i)}, {"LOCKER_SEQ", "1"},
                              {"COME_COURSE", "OC"}, {"COME_TIME", "1306"}, {"COME_SEQ", QString::number(i + 1)},
                              {"COME_NAME", names[i]}, {"MEMBER_NO", QStringLiteral("M00%1").arg(i + 1)}});
    for (int i = 1; i <= 4; ++i)
        db.insert("HA011MS", {{"POST_DATE", kDate}, {"POST_COURSE", "OC"}, {"POST_TIME", "1306"},
                              {"SEQ_NO", QString::number(i)}, {"CADY_NO", QStringLiteral("00%1").arg(i)},
                              {"CADY_NAME", QStringLiteral("캐디%1").arg(i)}});
    // Two carts, numbered 11 and 12, leave the cart cells of the third and fourth rows with
    // nothing to print.
    for (int i = 1; i <= 2; ++i)
        db.insert("HA012MS", {{"POST_DATE", kDate}, {"POST_COURSE", "OC"}, {"POST_TIME", "1306"},
                              {"SEQ_NO", QString::number(i)}, {"CART_NO", QStringLiteral("1%1").arg(i)}});

    std::unique_ptr<TfrmHCI010> f(createForm<TfrmHCI010>());
    // The window has to be shown and active, or the focus check after the search would have no
    // focus to look at.
    showActive(f.get(), kScreenSize);
    f->mdtWorkDate->setValue(kDate);
    // The script must exist before the first click, since it is what collects the prints and
    // previews that the clicks cause.
    ScriptScope script;
    f->bbtSearch->click();
    // The slot is on course OC, and the search leaves the focus in that course's grid. The print
    // button is then pressed without choosing a row by hand.
    QCOMPARE(QApplication::focusWidget(), f->rgrOutCourse);
    f->bbtTeamPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    // The button prints directly, with no preview on the way.
    QVERIFY(script->previews().isEmpty());
    const PageModel& pages = script->prints().first();
    QCOMPARE(pages.pageCount(), 1);
    const Page& page = pages.page(0);
    QCOMPARE(page.size(), QSizeF(105, 100));
    QCOMPARE(page.textOf("qrlComeDate"), QStringLiteral("2025-03-05"));
    QCOMPARE(page.textOf("qrlComeCourse"), QStringLiteral("OUT코스"));
    QCOMPARE(page.textOf("qrlComeTime"), QStringLiteral("13:06"));
    QStringList printedNames, members, lockers, cadyNos, cadyNames, carts;
    // Each column is gathered over the four rows and compared as one list, so a failure names the
    // column and the place in it.
    for (int r = 0; r < 4; ++r) {
        const QString n = QString::number(r);
        printedNames << page.textOf("qrlComeName" + n);
        members << page.textOf("qrlMemberNo" + n);
        lockers << page.textOf("qrlLockerNo" + n);
        cadyNos << page.textOf("qrlCadyNo" + n);
        cadyNames << page.textOf("qrlCadyName" + n);
        carts << page.textOf("qrlCartNo" + n);
    }
    QCOMPARE(printedNames, names.mid(0, 4));
    QCOMPARE(members, (QStringList{"M001", "M002", "M003", "M004"}));
    QCOMPARE(lockers, (QStringList{"111", "112", "113", "114"}));
    QCOMPARE(cadyNos, (QStringList{"001", "002", "003", "004"}));
    QCOMPARE(cadyNames, (QStringList{"캐디1", "캐디2", "캐디3", "캐디4"}));
    // Carts fill the rows from the top in sequence order, whatever the number of players; the rest
    // stay empty instead of repeating a number.
    QCOMPARE(carts, (QStringList{"11", "12", "", ""}));
    QVERIFY(!page.contains(QStringLiteral("정다섯")));

    // as a picture: ink where the rows are, none in the last two cart cells
    const double dpi = 150;
    const QImage img = renderPage(page, dpi);
    // At 150 dpi the sheet should be about 620.1 by 590.6 pixels; one pixel either way allows for
    // rounding to whole ones.
    QVERIFY(qAbs(img.width() - 105 / 25.4 * dpi) <= 1 && qAbs(img.height() - 100 / 25.4 * dpi) <= 1);
    QVERIFY(inkIn(img, dpi, QRectF(8.2, 35.2, 14.8, 3.7)) > 0);
    QVERIFY(inkIn(img, dpi, QRectF(8.2, 52.1, 14.8, 3.7)) > 0);
    QVERIFY(inkIn(img, dpi, QRectF(87.8, 40.7, 12.7, 3.7)) > 0);
    // One band over two cells: it starts at the third row's top, 46.3, and ends at 55.8, which is
    // the fourth row's top of 52.1 plus the label height of 3.7.
    QCOMPARE(inkIn(img, dpi, QRectF(87.8, 46.3, 12.7, 9.5)), 0);
    // The lowest labels, the member numbers of the fourth row, end at 52.4 + 3.7 = 56.1 mm, so
    // from 58 mm down the paper must be blank.
    QCOMPARE(inkIn(img, dpi, QRectF(0, 58, 105, 42)), 0);   // no fifth row, no footer
}

void TestHcp010::printButtonNeedsCaddiePlaces()
{
    TestRuntime rt;
    TestDb db;
    db.insert("ZX010MS", {{"HEAD", "C0103"}, {"DETAIL", "B"}, {"DETAIL_NAME", "예약완료"}, {"ITEM4", "Y"}});
    db.insert("CX032MS", {{"USE_DATE", kDate}, {"COURSE_CODE", "IC"}, {"TEE_TIME", "0800"}, {"STATUS_CODE", "B"}});
    // A player is on the slot but no HA011MS row exists for it yet, so the first press of the
    // print button must give no sheet.
    db.insert("HA010MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "IC"},
                          {"COME_TIME", "0800"}, {"COME_SEQ", "1"}, {"COME_NAME", "김하나"}});
    std::unique_ptr<TfrmHCI010> f(createForm<TfrmHCI010>());
    showActive(f.get(), kScreenSize);
    f->mdtWorkDate->setValue(kDate);
    ScriptScope script;
    f->bbtSearch->click();
    f->bbtTeamPrint->click();
    QVERIFY(script->prints().isEmpty());
    // The slot's key and a sequence number are enough: no caddie number or name is given. The
    // screen is not searched again, so the button has to notice the new row by itself.
    db.insert("HA011MS", {{"POST_DATE", kDate}, {"POST_COURSE", "IC"}, {"POST_TIME", "0800"}, {"SEQ_NO", "1"}});
    // its caption names F4, but no key is bound to it
    QTest::keyClick(f.get(), Qt::Key_F4);
    // From here a sheet could be printed, so its absence is down to the key and not to the caddie
    // places.
    QVERIFY(script->prints().isEmpty());
    f->bbtTeamPrint->click();
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->prints().first().page(0).textOf("qrlComeName0"), QStringLiteral("김하나"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Supplies main with an application object. The class with Q_OBJECT is declared in this source
// file, so its moc output has to be included after it.
QTEST_MAIN(TestHcp010)
#include "tst_hcp010.moc"
