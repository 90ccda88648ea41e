/*
 * Lays out small reports with prepare() and checks the resulting pages in millimetres from the
 * paper's top left corner. Most tests start from listReport(), change a band or label, feed it
 * rows from names() and look the printed items up by label name. They cover page breaks, page
 * totals, boxes that grow, move or shrink their text, hooks that run before a band prints, number
 * masks and the naming rules. Expected positions follow from the round sizes in listReport(), so
 * changing a height or margin there shifts the numbers in many tests.
 */
#include "report/ReportEngine.h"
#include "report/ReportOutput.h"
#include <QFont>
#include <QTest>
#include <algorithm>
#include <stdexcept>

namespace {
// Qt falls back to these substitutes where the named family is not installed. Several tests
// compare measured text widths, so this has to run before the first prepare() call.
void installFonts()
{
    QFont::insertSubstitutions(QStringLiteral("굴림"), {QStringLiteral("NanumGothic")});
    QFont::insertSubstitutions(QStringLiteral("돋움"), {QStringLiteral("NanumGothic")});
    QFont::insertSubstitutions(QStringLiteral("굴림체"), {QStringLiteral("NanumGothicCoding")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("DejaVu Sans")});
}

// Round millimetres: 100 mm paper, 10 mm margins, so the body is 80 mm and
// the footer takes its last 10. Page 1: title 20 + column header 10, room
// for 4 details; later pages: column header 10, room for 6.
ReportDefinition listReport()
{
    ReportDefinition def;
    def.setPaperSize(QSizeF(120, 100));
    def.setMargins(QMarginsF(10, 10, 10, 10));
    def.setUnit(ReportUnit::Millimetres);
    def.setFont(ReportFont::points(QStringLiteral("굴림"), 9));
    def.addBand(BandKind::Title, QStringLiteral("qrbTitle"), 20).addLabel(QStringLiteral("qrlTitle"), 0, 2, 60, 6,
                                                                       QStringLiteral("내장현황 조회"));
    def.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumns"), 10)
        .addLabel(QStringLiteral("qrlNameTitle"), 0, 1, 30, 5, QStringLiteral("성명"));
    // The label asks for "name" while names() supplies "NAME": fields are found without regard to
    // case.
    def.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 10)
        .addLabel(QStringLiteral("qrlName"), 0, 1, 30, 5)
        .setField(QStringLiteral("name"));
    def.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 10)
        .addLabel(QStringLiteral("qrlSum"), 0, 1, 30, 5, QStringLiteral("합계"));
    // The three footer labels share one top and height, so lineAt() reads them from left to right
    // as a single line such as "1 / 5". The current page number is right aligned so that it stays
    // next to the slash.
    ReportBand& footer = def.addBand(BandKind::PageFooter, QStringLiteral("qrbFooter"), 10);
    footer.addLabel(QStringLiteral("qrlPageCurrent"), 40, 2, 10, 5)
        .setSource(ReportLabel::Source::PageNumber)
        .setAlignment(Qt::AlignRight);
    footer.addLabel(QStringLiteral("qrlPageSlash"), 51, 2, 3, 5, QStringLiteral("/"));
    footer.addLabel(QStringLiteral("qrlPageTotal"), 55, 2, 10, 5).setSource(ReportLabel::Source::PageTotal);
    return def;
}

// Rows count from 1: names(2) gives 고객1 with 1000 and 고객2 with 2000. The running number lets a
// test notice a lost, repeated or misplaced record.
ReportDataset names(int n)
{
    ReportDataset data;
    data.fields = {QStringLiteral("NAME"), QStringLiteral("AMOUNT")};
    for (int i = 0; i < n; ++i)
        data.rows.append({QStringLiteral("고객%1").arg(i + 1), QString::number((i + 1) * 1000)});
    return data;
}

// This comes to 83 mm, inside the footer labels, which span 82 to 87 mm.
constexpr double kFooterTextY = 100 - 10 - 10 + 3;   // footer top + 3 mm
} // namespace

class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFonts(); }
    void pageBreaks_data();
    void pageBreaks();
    void detailsFollowEachOther();
    void pixelsAreNinetySixPerInch();
    void emptyDatasetPrintsTheFrame();
    void pageTotalOnEveryPage();
    void pageTotalAboveTheDetailsToo();
    void titleOnFirstPageOnly_data();
    void titleOnFirstPageOnly();
    void footerOnLastPageOnly();
    void pageSizes_data();
    void pageSizes();
    void autoSize_data();
    void autoSize();
    void keepInFrame_data();
    void keepInFrame();
    void textFitsItsBox_data();
    void textFitsItsBox();
    void smallestSizeCutsTheRest_data();
    void smallestSizeCutsTheRest();
    void beforePrintChangesLabelsPerRecord();
    void numberMask_data();
    void numberMask();
    void systemValuesUsePrintTime();
    void namesAreUniqueAndTyped();
};

void TestReportLayout::pageBreaks_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("detailsPerPage");

    // Without records there is still one page, holding no detail lines.
    QTest::newRow("no records") << 0 << QList<int>{0};
    QTest::newRow("summary fits") << 3 << QList<int>{3};
    // Page 1 has 40 mm between the column header and the footer. Three details and the 10 mm
    // summary fill it exactly; a fourth detail takes the summary's place and pushes it to page 2.
    QTest::newRow("page full, summary moves on") << 4 << QList<int>{4, 0};
    QTest::newRow("second page") << 5 << QList<int>{4, 1};
    // Later pages have 60 mm: five details and the summary fit. The tenth record in the next row
    // uses up that last place, so the summary needs a third page.
    QTest::newRow("second page full but summary") << 9 << QList<int>{4, 5};
    QTest::newRow("summary alone on page 3") << 10 << QList<int>{4, 6, 0};
    QTest::newRow("many") << 23 << QList<int>{4, 6, 6, 6, 1};
}

void TestReportLayout::pageBreaks()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, detailsPerPage);

    const PageModel pages = prepare(listReport(), names(rows));
    QCOMPARE(pages.pageCount(), detailsPerPage.size());
    // Counts on across the pages, so the names must continue in order from one page to the next;
    // at the end it must equal the number of rows.
    int seen = 0;
    for (int p = 0; p < pages.pageCount(); ++p) {
        const Page& page = pages.page(p);
        QCOMPARE(page.countOf(QStringLiteral("qrlName")), detailsPerPage.at(p));
        for (int i = 0; i < detailsPerPage.at(p); ++i)
            QCOMPARE(page.textOf(QStringLiteral("qrlName"), i), QStringLiteral("고객%1").arg(++seen));
        QCOMPARE(page.countOf(QStringLiteral("qrlNameTitle")), 1);   // column header on every page
        // The summary prints once, on the last page, even when no detail is left for that page.
        QCOMPARE(page.countOf(QStringLiteral("qrlSum")), p == pages.pageCount() - 1 ? 1 : 0);
        QCOMPARE(page.countOf(QStringLiteral("qrlPageCurrent")), 1);
    }
    QCOMPARE(seen, rows);
}

void TestReportLayout::detailsFollowEachOther()
{
    const PageModel pages = prepare(listReport(), names(8));
    // page 1: margin 10 + title 20 + column header 10 = 40, label 1 mm down
    const Page& first = pages.page(0);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(first.find(QStringLiteral("qrlName"), i)->rect, QRectF(10, 41 + 10 * i, 30, 5));
    // page 2: no title; summary right after the last detail
    const Page& second = pages.page(1);
    // Margin 10 plus column header 10 plus the label's own 1 mm.
    QCOMPARE(second.find(QStringLiteral("qrlName"), 0)->rect.top(), 21.0);
    // Records 5 to 8 take 20 to 60 mm, so the summary band starts at 60 and its label sits at 61.
    QCOMPARE(second.find(QStringLiteral("qrlSum"))->rect.top(), 21.0 + 4 * 10);
    // footer at the bottom of the body, not after the last band
    QCOMPARE(second.find(QStringLiteral("qrlPageTotal"))->rect.top(), 82.0);
}

void TestReportLayout::pixelsAreNinetySixPerInch()
{
    ReportDefinition def;
    def.setUnit(ReportUnit::Pixels96);
    // Margins stay in millimetres whatever the unit; only band and element sizes are read as
    // pixels, at 96 to the inch.
    def.setMargins(QMarginsF(12.4, 12.4, 12.4, 12.4));
    def.addBand(BandKind::Title, QStringLiteral("qrbHeader"), 70).addShape(QStringLiteral("qrsBox"), 185, 1, 330, 33);
    def.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 21)
        .addLabel(QStringLiteral("qrlField"), 96, 0, 96, 14)
        .setField(QStringLiteral("NAME"));
    const PageModel pages = prepare(def, names(3));
    const double px = 25.4 / 96;
    const Page& page = pages.page(0);
    const QRectF box = page.find(QStringLiteral("qrsBox"))->rect;
    QCOMPARE(box.left(), 12.4 + 185 * px);
    QCOMPARE(box.top(), 12.4 + 1 * px);
    QCOMPARE(box.width(), 330 * px);
    for (int i = 0; i < 3; ++i) {
        const QRectF r = page.find(QStringLiteral("qrlField"), i)->rect;
        // 96 pixels are one inch, so the label starts 25.4 mm right of the margin.
        QCOMPARE(r.left(), 12.4 + 25.4);
        // The bands follow each other in pixels as well: the third detail starts at 70 + 2 * 21 =
        // 112 pixels below the margin.
        QCOMPARE(r.top(), 12.4 + (70 + 21 * i) * px);
    }
    // No paper size is set, so this rests on a default width of 210 mm: 210 - 24.8 = 185.2 mm, or
    // 699.97 pixels, hence the rounding.
    QCOMPARE(qRound(def.bandWidth()), 700);
}

void TestReportLayout::emptyDatasetPrintsTheFrame()
{
    // The dataset has a field but no rows. Title, column header, summary and footer still print,
    // and the page counts itself as 1 of 1.
    const PageModel pages = prepare(listReport(), ReportDataset{{QStringLiteral("NAME")}, {}});
    QCOMPARE(pages.pageCount(), 1);
    const Page& page = pages.page(0);
    QVERIFY(page.contains(QStringLiteral("내장현황 조회")));
    QVERIFY(page.contains(QStringLiteral("성명")));
    QVERIFY(page.contains(QStringLiteral("합계")));
    QCOMPARE(page.countOf(QStringLiteral("qrlName")), 0);
    QCOMPARE(page.lineAt(kFooterTextY), QStringLiteral("1 / 1"));

    ReportDefinition quiet = listReport();
    // With this switched off an empty dataset gives no pages at all, so page(0) must not be asked
    // for; a single record is enough to bring the page back.
    quiet.setPrintIfEmpty(false);
    QCOMPARE(prepare(quiet, ReportDataset()).pageCount(), 0);
    QCOMPARE(prepare(quiet, names(1)).pageCount(), 1);
}

void TestReportLayout::pageTotalOnEveryPage()
{
    const PageModel pages = prepare(listReport(), names(23));
    QCOMPARE(pages.pageCount(), 5);
    for (int p = 0; p < 5; ++p) {
        QCOMPARE(pages.page(p).textOf(QStringLiteral("qrlPageCurrent")), QString::number(p + 1));
        QCOMPARE(pages.page(p).textOf(QStringLiteral("qrlPageTotal")), QStringLiteral("5"));
        QCOMPARE(pages.page(p).lineAt(kFooterTextY), QStringLiteral("%1 / 5").arg(p + 1));
    }
}

void TestReportLayout::pageTotalAboveTheDetailsToo()
{
    // A total printed before the last page exists is filled in afterwards,
    // its auto-size box measured on the final text.
    ReportDefinition def = listReport();
    // The box is only 1 mm wide and right aligned, so the total has to grow it to the left from
    // its right edge at 10 + 80 + 1 = 91 mm.
    def.band(QStringLiteral("qrbColumns"))
        .addLabel(QStringLiteral("qrlHeadTotal"), 80, 1, 1, 5)
        .setSource(ReportLabel::Source::PageTotal)
        .setAlignment(Qt::AlignRight)
        .setAutoSize(true);
    // Page 1 takes 4 records and the other 116 need 20 more pages of up to 6, which makes 21
    // pages. The total thus has two digits, while the early pages are laid out long before it is
    // known.
    const PageModel pages = prepare(def, names(120));
    QVERIFY(pages.pageCount() >= 10);
    const QString total = QString::number(pages.pageCount());
    for (const Page& page : pages.pages()) {
        const PageItem* item = page.find(QStringLiteral("qrlHeadTotal"));
        QVERIFY(item);
        QCOMPARE(item->text, total);
        QCOMPARE(item->rect.right(), 10.0 + 81);   // right edge kept
        QVERIFY(item->rect.width() > 1);            // two digits are wider than the 1 mm box
    }
}

void TestReportLayout::titleOnFirstPageOnly_data()
{
    QTest::addColumn<bool>("firstOnly");
    QTest::addColumn<QList<int>>("detailsPerPage");
    QTest::newRow("title band as made") << true << QList<int>{4, 6, 0};
    // With the title repeated, later pages have the same 40 mm as page 1, so ten records split 4,
    // 4, 2 and the summary still fits below the last two.
    QTest::newRow("title on every page") << false << QList<int>{4, 4, 2};
}

void TestReportLayout::titleOnFirstPageOnly()
{
    QFETCH(bool, firstOnly);
    QFETCH(QList<int>, detailsPerPage);
    ReportDefinition def = listReport();
    QVERIFY(def.band(QStringLiteral("qrbTitle")).firstPageOnly());   // a title band starts so
    // Changes the room on later pages as well as what is printed there, which is why the expected
    // split differs between the two rows.
    def.band(QStringLiteral("qrbTitle")).setFirstPageOnly(firstOnly);
    const PageModel pages = prepare(def, names(10));
    QCOMPARE(pages.pageCount(), detailsPerPage.size());
    for (int p = 0; p < pages.pageCount(); ++p) {
        QCOMPARE(pages.page(p).countOf(QStringLiteral("qrlTitle")), (p == 0 || !firstOnly) ? 1 : 0);
        QCOMPARE(pages.page(p).countOf(QStringLiteral("qrlName")), detailsPerPage.at(p));
    }
}

void TestReportLayout::footerOnLastPageOnly()
{
    ReportDefinition def = listReport();
    // Only the printing is held back. The band's 10 mm stay reserved on pages 1 and 2, so the page
    // breaks do not depend on which page turns out to be the last.
    def.band(QStringLiteral("qrbFooter")).setLastPageOnly(true);
    const PageModel pages = prepare(def, names(10));
    QCOMPARE(pages.pageCount(), 3);
    QCOMPARE(pages.page(0).countOf(QStringLiteral("qrlPageTotal")), 0);
    QCOMPARE(pages.page(1).countOf(QStringLiteral("qrlPageTotal")), 0);
    QCOMPARE(pages.page(2).lineAt(kFooterTextY), QStringLiteral("3 / 3"));
    // the room stays kept on every page
    QCOMPARE(pages.page(0).countOf(QStringLiteral("qrlName")), 4);
    QCOMPARE(pages.page(1).countOf(QStringLiteral("qrlName")), 6);
}

void TestReportLayout::pageSizes_data()
{
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<int>("pageSizeId");
    QTest::newRow("A4 portrait") << ReportDefinition::a4() << false << QSizeF(210, 297) << int(QPageSize::A4);
    // The paper is given upright and the orientation swaps its sides, so the size handed to the
    // printer is still named A4.
    QTest::newRow("A4 landscape") << ReportDefinition::a4() << true << QSizeF(297, 210) << int(QPageSize::A4);
    // Fits no standard size, so the layout must carry it as a custom one.
    QTest::newRow("locker tag") << QSizeF(78.1, 91.3) << false << QSizeF(78.1, 91.3) << int(QPageSize::Custom);
}

void TestReportLayout::pageSizes()
{
    QFETCH(QSizeF, paper);
    QFETCH(bool, landscape);
    QFETCH(QSizeF, page);
    QFETCH(int, pageSizeId);
    ReportDefinition def;
    def.setPaperSize(paper);
    def.setMargins(QMarginsF(2, 2, 2, 2));
    def.setOrientation(landscape ? ReportDefinition::Orientation::Landscape : ReportDefinition::Orientation::Portrait);
    def.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 8)
        .addLabel(QStringLiteral("qrlName"), 0, 0, 40, 5)
        .setField(QStringLiteral("NAME"));
    const PageModel pages = prepare(def, names(30));
    for (const Page& p : pages.pages())
        QCOMPARE(p.size(), page);
    // Only 8 mm detail bands are used, and the two 2 mm margins are taken off. The locker tag
    // holds int(87.3 / 8) = 10 per page, so 30 records need 3 pages; A4 landscape holds 25 and
    // needs 2; A4 portrait holds 36 and needs 1.
    const int perPage = int((page.height() - 4) / 8);
    // Integer division rounded up, so a partly filled last page counts.
    QCOMPARE(pages.pageCount(), (30 + perPage - 1) / perPage);

    // what the printer and the PDF writer are told
    const QPageLayout layout = pageLayoutOf(pages.page(0));
    QCOMPARE(layout.orientation(), landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QCOMPARE(int(layout.pageSize().id()), pageSizeId);
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    // Compared with a small tolerance, because the page layout may not return the millimetres to
    // the last digit.
    QVERIFY(qAbs(full.width() - page.width()) < 0.05);
    QVERIFY(qAbs(full.height() - page.height()) < 0.05);
}

void TestReportLayout::autoSize_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("autoSize");
    QTest::newRow("left anchored") << int(Qt::AlignLeft) << true;
    QTest::newRow("right anchored") << int(Qt::AlignRight) << true;
    QTest::newRow("centre anchored") << int(Qt::AlignHCenter) << true;
    QTest::newRow("fixed box") << int(Qt::AlignLeft) << false;
}

void TestReportLayout::autoSize()
{
    QFETCH(int, alignment);
    QFETCH(bool, autoSize);
    // Builds a whole report for one text and returns the printed box. The box is returned by
    // value, since the page model it comes from is a temporary.
    auto boxFor = [&](const QString& text) {
        ReportDefinition def;
        def.setMargins(QMarginsF(10, 10, 10, 10));
        def.addBand(BandKind::Title, QStringLiteral("qrbTitle"), 20)
            .addLabel(QStringLiteral("qrlTitle"), 50, 0, 20, 8, text)
            .setFont(ReportFont::points(QStringLiteral("굴림"), 14))
            .setAlignment(Qt::Alignment(alignment))
            .setAutoSize(autoSize);
        return prepare(def, ReportDataset()).page(0).find(QStringLiteral("qrlTitle"))->rect;
    };
    const QRectF shortBox = boxFor(QStringLiteral("제목"));
    const QRectF longBox = boxFor(QStringLiteral("내장현황 조회 (일자별 합계)"));
    if (!autoSize) {
        // Left is margin 10 plus 50, top is the margin alone. Without auto-size the box is the
        // same for both texts.
        QCOMPARE(shortBox, QRectF(60, 10, 20, 8));
        QCOMPARE(longBox, shortBox);
        return;
    }
    QVERIFY2(longBox.width() > 3 * shortBox.width(), qPrintable(QStringLiteral("%1 vs %2").arg(longBox.width()).arg(shortBox.width())));
    // Auto-size also shrinks: the short text must end up narrower than the 20 mm the label was
    // made with.
    QVERIFY(shortBox.width() > 5 && shortBox.width() < 20);   // 14 pt, two syllables
    QCOMPARE(longBox.top(), 10.0);
    // The box made at 60 to 80 mm fixes the anchor: its left edge 60, its right edge 80 or its
    // centre 70 stays put, and the text's width is laid out from there.
    if (alignment == Qt::AlignLeft) {
        QCOMPARE(longBox.left(), 60.0);
        QCOMPARE(shortBox.left(), 60.0);
    } else if (alignment == Qt::AlignRight) {
        QCOMPARE(longBox.right(), 80.0);
        QCOMPARE(shortBox.right(), 80.0);
    } else {
        QCOMPARE(longBox.center().x(), 70.0);
        QCOMPARE(shortBox.center().x(), 70.0);
    }
}

void TestReportLayout::keepInFrame_data()
{
    QTest::addColumn<double>("left");     // mm from the band's left; the band is 190 mm wide
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("expect");  // stays, ends at edge, smaller, past edge
    QTest::newRow("fits: stays where put") << 100.0 << true << 7.0 << true << "stays";
    QTest::newRow("would pass the edge: moves left") << 170.0 << true << 7.0 << true << "ends at edge";
    QTest::newRow("larger font: moves further") << 170.0 << true << 14.0 << true << "ends at edge";
    // The 20 mm box would cover 185 to 205 mm of a 190 mm band, so it moves 15 mm to the left and
    // ends at the band's edge.
    QTest::newRow("fixed box past the edge: moves") << 185.0 << false << 7.0 << true << "ends at edge";
    // At 90 points the text is wider than the whole band, so moving left cannot be enough and the
    // font has to shrink as well.
    QTest::newRow("wider than the band: smaller") << 170.0 << true << 90.0 << true << "smaller";
    QTest::newRow("not asked: runs past") << 170.0 << true << 7.0 << false << "past edge";
}

void TestReportLayout::keepInFrame()
{
    QFETCH(double, left);
    QFETCH(bool, autoSize);
    QFETCH(double, points);
    QFETCH(bool, keep);
    QFETCH(QString, expect);
    ReportDefinition def;
    def.setPaperSize(ReportDefinition::a4());
    def.setMargins(QMarginsF(10, 10, 10, 10));
    // On A4 with 10 mm margins the band runs from 10 to 200 mm across the paper; those are the two
    // edges checked below.
    def.addBand(BandKind::PageFooter, QStringLiteral("qrbFooter"), 20)
        .addLabel(QStringLiteral("qrlName"), left, 2, 20, 5, QStringLiteral("NORU DALMOSAN RESORT"))
        .setFont(ReportFont::points(QStringLiteral("Arial"), points))
        .setAutoSize(autoSize)
        .setKeepInFrame(keep);
    const PageModel model = prepare(def, ReportDataset());
    const PageItem* it = model.page(0).find(QStringLiteral("qrlName"));
    QVERIFY(it);
    const QRectF r = it->rect;
    // The footer starts at 297 - 10 - 20 = 267 mm and the label 2 mm below that. Keeping a label
    // in the frame moves it sideways only.
    QCOMPARE(r.top(), 297 - 10 - 20 + 2.0);
    if (expect == u"stays") {
        QCOMPARE(r.left(), 10 + left);
        QVERIFY(r.right() < 200);
        QCOMPARE(it->alignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    } else if (expect == u"past edge") {
        QCOMPARE(r.left(), 10 + left);
        QVERIFY(r.right() > 200);
    } else {
        QCOMPARE(r.right(), 200.0);
        QVERIFY(r.left() >= 10);
        QVERIFY(r.left() < 10 + left);
        // Anchored at the edge, so the painted text ends there too.
        QCOMPARE(it->alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // A fixed box is moved, not narrowed.
        if (!autoSize)
            QCOMPARE(r.width(), 20.0);
        if (expect == u"smaller") {
            QVERIFY(it->font.pointSizeF() < points);
            QVERIFY(r.left() < 12);   // the whole band, give or take rounding
        } else if (autoSize) {
            // Moving left was enough here, so the font keeps the size it was given.
            QCOMPARE(it->font.pointSizeF(), points);
        } else {
            // the fixed box's text is set smaller to fit it
            QVERIFY(reportTextWidthMm(it->font, it->text) <= r.width());
        }
    }
}

void TestReportLayout::textFitsItsBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");   // mm
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("smaller");
    QTest::newRow("fits") << "홍길동" << 30.0 << false << false << false;
    QTest::newRow("wider than its box") << "TANAKA KENICHIRO" << 15.0 << false << false << true;
    // The first line would fit easily; the size is set by the widest line.
    QTest::newRow("two lines, the wider one counts") << "가\nTANAKA KENICHIRO" << 15.0 << false << false << true;
    QTest::newRow("auto-size takes its width") << "TANAKA KENICHIRO" << 15.0 << true << false << false;
    // Wrapped at 25 mm the two words go on separate lines, and each fits at full size.
    QTest::newRow("word wrap breaks the line") << "TANAKA KENICHIRO" << 25.0 << false << true << false;
    // Wrapping breaks between words only, so a single long word still forces a smaller font.
    QTest::newRow("a word longer than a wrapped box") << "TANAKA KENICHIRO" << 15.0 << false << true << true;
}

// A fixed box's text never runs out of it: it is set smaller to fit.
void TestReportLayout::textFitsItsBox()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(bool, autoSize);
    QFETCH(bool, wordWrap);
    QFETCH(bool, smaller);
    ReportDefinition def = listReport();
    def.band(QStringLiteral("qrbTitle"))
        .addLabel(QStringLiteral("qrlCell"), 0, 10, width, 5, text)
        .setFont(ReportFont::points(QStringLiteral("굴림"), 10))
        .setAutoSize(autoSize)
        .setWordWrap(wordWrap);
    const PageModel model = prepare(def, names(0));
    const PageItem* it = model.page(0).find(QStringLiteral("qrlCell"));
    QVERIFY(it);
    QCOMPARE(it->text, text);
    QCOMPARE(it->font.pointSizeF() < 10, smaller);
    // Zero measures the lines as they stand; with word wrap the text must be measured at the box's
    // width, or it would count as one long line.
    const double wrap = wordWrap ? it->rect.width() : 0;
    QVERIFY(reportTextWidthMm(it->font, it->text, wrap) <= it->rect.width());
    if (smaller)
        QVERIFY(reportTextWidthMm(it->font, it->text, wrap) > it->rect.width() * 0.9);   // not smaller than needed
}

void TestReportLayout::smallestSizeCutsTheRest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");     // mm
    QTest::addColumn<double>("minimum");   // points
    QTest::addColumn<QString>("expect");   // whole, smaller, cut, mark
    QTest::newRow("fits: whole at its size") << "홍길동" << 30.0 << 7.0 << "whole";
    QTest::newRow("a little wider: smaller, whole") << "TANAKA KENICHIRO" << 26.0 << 7.0 << "smaller";
    QTest::newRow("far wider: cut at the smallest size") << "하늬산악회 총무 강단체 외 세 명" << 20.0 << 7.0 << "cut";
    // At 1.2 mm no letter fits beside the ellipsis, so the ellipsis stands alone. Staying inside
    // the box then wins over the smallest size.
    QTest::newRow("no room even for a letter: the ellipsis alone, smaller") << "하늬산악회" << 1.2 << 7.0 << "mark";
    // The minimum of 12 lies above the label's own 10 points. It must not enlarge the font: the
    // text stays at 10 and is cut there.
    QTest::newRow("a font already smaller is kept: cut") << "하늬산악회 총무 강단체 외 세 명" << 20.0 << 12.0 << "cut";
    // A minimum of 0 means no lower limit, so the same long text is kept whole in a smaller font.
    QTest::newRow("no limit: smaller, whole") << "하늬산악회 총무 강단체 외 세 명" << 20.0 << 0.0 << "smaller";
}

// A label with a smallest size is set smaller to fit its box only down to
// that size; the rest of its text is cut with "…", never left past the box.
void TestReportLayout::smallestSizeCutsTheRest()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(double, minimum);
    QFETCH(QString, expect);
    ReportDefinition def = listReport();
    def.band(QStringLiteral("qrbTitle"))
        .addLabel(QStringLiteral("qrlCell"), 0, 10, width, 5, text)
        .setFont(ReportFont::points(QStringLiteral("굴림"), 10))
        .setMinimumFontSize(minimum);
    const PageModel model = prepare(def, names(0));
    const PageItem* it = model.page(0).find(QStringLiteral("qrlCell"));
    QVERIFY(it);
    // Holds for all outcomes: whether shrunk, cut or left alone, the text stays inside the box,
    // and the box keeps its width.
    QVERIFY(reportTextWidthMm(it->font, it->text) <= it->rect.width());
    QCOMPARE(it->rect.width(), width);
    if (expect == u"whole") {
        QCOMPARE(it->text, text);
        QCOMPARE(it->font.pointSizeF(), 10.0);
    } else if (expect == u"smaller") {
        QCOMPARE(it->text, text);
        QVERIFY(it->font.pointSizeF() < 10);
        QVERIFY(it->font.pointSizeF() >= minimum);
    } else if (expect == u"mark") {
        QCOMPARE(it->text, QString(QChar(0x2026)));
    } else {
        // Text is cut only once the font has reached its floor: 7 points for a minimum of 7, but
        // 10 for a minimum of 12.
        QCOMPARE(it->font.pointSizeF(), std::min(10.0, minimum));
        QVERIFY2(it->text.endsWith(QChar(0x2026)), qPrintable(it->text));
        const QString kept = it->text.chopped(1);
        // What remains is the start of the text, with no blank left before the ellipsis.
        QVERIFY2(text.startsWith(kept) && !kept.endsWith(u' '), qPrintable(it->text));
        // as much as fits: one more character would not
        const QString more = text.left(kept.size() + 1).trimmed() + QChar(0x2026);
        QVERIFY2(reportTextWidthMm(it->font, more) > it->rect.width() * 0.96 || more.size() <= it->text.size(),
                 qPrintable(it->text));
    }
}

void TestReportLayout::beforePrintChangesLabelsPerRecord()
{
    ReportDefinition def = listReport();
    ReportBand& detail = def.band(QStringLiteral("qrbDetail"));
    detail.addLabel(QStringLiteral("qrlMark"), 40, 1, 20, 5, QStringLiteral("원래"));
    const ReportDataset data{{QStringLiteral("NAME"), QStringLiteral("KIND")},
                             {{QStringLiteral("김"), QStringLiteral("A")},
                              {QStringLiteral("이"), QStringLiteral("SKIP")},
                              {QStringLiteral("박"), QStringLiteral("R")},
                              {QStringLiteral("최"), QStringLiteral("A")}}};
    QList<int> seen;
    // Called once per record, in order, with the record's index rather than its printed line.
    // Returning false leaves the band out.
    detail.setBeforePrint([&](ReportBand& band, int row) {
        seen.append(row);
        const QString kind = data.value(row, QStringLiteral("kind"));
        if (kind == QLatin1String("SKIP"))
            return false;
        // Text and visibility are set for each record that prints, so none depends on what an
        // earlier record left in the label.
        band.label(QStringLiteral("qrlMark")).setText(kind == QLatin1String("R") ? QStringLiteral("환불") : QString());
        band.element(QStringLiteral("qrlMark")).setVisible(kind == QLatin1String("R"));
        return true;
    });
    int footers = 0;
    // The footer's hook has no use for the row. It runs once here, because everything fits on one
    // page.
    def.band(QStringLiteral("qrbFooter")).setBeforePrint([&](ReportBand& band, int) {
        band.label(QStringLiteral("qrlPageSlash")).setText(QStringLiteral("of"));
        ++footers;
        return true;
    });

    const PageModel pages = prepare(def, data);
    QCOMPARE(seen, (QList<int>{0, 1, 2, 3}));
    QCOMPARE(footers, 1);
    const Page& page = pages.page(0);
    // The skipped record takes no room either: three details and the summary fill the 40 mm of
    // page 1, while a gap for the fourth would have pushed the summary to a second page.
    QCOMPARE(page.countOf(QStringLiteral("qrlName")), 3);
    // 박 is the third record but the second line printed, as 이 was skipped.
    QCOMPARE(page.textOf(QStringLiteral("qrlName"), 1), QStringLiteral("박"));
    QCOMPARE(page.countOf(QStringLiteral("qrlMark")), 1);
    QCOMPARE(page.textOf(QStringLiteral("qrlMark")), QStringLiteral("환불"));
    // the mark sits on the refunded record's line
    QCOMPARE(page.find(QStringLiteral("qrlMark"))->rect.top(), page.find(QStringLiteral("qrlName"), 1)->rect.top());
    QCOMPARE(page.lineAt(kFooterTextY), QStringLiteral("1 of 1"));
    // the hooks changed the engine's copy only
    QCOMPARE(def.label(QStringLiteral("qrlMark")).text(), QStringLiteral("원래"));
    QCOMPARE(def.label(QStringLiteral("qrlPageSlash")).text(), QStringLiteral("/"));
    QVERIFY(def.element(QStringLiteral("qrlMark")).isVisible());
}

void TestReportLayout::numberMask_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no mask") << "1234567" << "" << "1234567";
    QTest::newRow("thousands") << "1234567" << "#,##0" << "1,234,567";
    // Above 2147483647, the largest signed 32-bit number, so the value must not pass through a
    // plain int.
    QTest::newRow("past 2^31") << "3000000000" << "#,##0" << "3,000,000,000";
    // The mask's two decimals are filled up with a zero, and the sign stays in front of the
    // grouped digits.
    QTest::newRow("negative") << "-1234.5" << "#,##0.00" << "-1,234.50";
    QTest::newRow("small") << "7" << "#,##0" << "7";
    QTest::newRow("zero") << "0" << "#,##0" << "0";
    // Rounding comes before grouping: 999.6 becomes 1000, which then needs its separator.
    QTest::newRow("rounds") << "999.6" << "#,##0" << "1,000";
    QTest::newRow("no grouping") << "1234" << "0" << "1234";
    // Text that is not a number passes through unchanged, so a masked column can also hold a
    // caption.
    QTest::newRow("not a number") << "합계" << "#,##0" << "합계";
    // An empty value stays blank instead of turning into 0.
    QTest::newRow("empty") << "" << "#,##0" << "";
}

void TestReportLayout::numberMask()
{
    QFETCH(QString, value);
    QFETCH(QString, mask);
    QFETCH(QString, shown);
    QCOMPARE(applyNumberMask(value, mask), shown);
}

void TestReportLayout::systemValuesUsePrintTime()
{
    ReportDefinition def = listReport();
    ReportBand& footer = def.band(QStringLiteral("qrbFooter"));
    // Without a format the date and time print as year, month, day and 24-hour time, as checked
    // below.
    footer.addLabel(QStringLiteral("qrlDate"), 0, 2, 30, 5).setSource(ReportLabel::Source::DateTime);
    footer.addLabel(QStringLiteral("qrlDay"), 70, 2, 20, 5)
        .setSource(ReportLabel::Source::Date)
        .setFormat(QStringLiteral("yyyy.MM.dd"));
    def.band(QStringLiteral("qrbDetail")).addLabel(QStringLiteral("qrlAmount"), 60, 1, 20, 5)
        .setField(QStringLiteral("Amount"))
        .setFormat(QStringLiteral("#,##0"))
        .setAlignment(Qt::AlignRight);
    // A fixed print time passed to prepare() keeps the expected texts independent of the clock.
    const QDateTime at(QDate(2024, 3, 9), QTime(14, 5, 7));
    const Page page = prepare(def, names(2), at).page(0);
    QCOMPARE(page.textOf(QStringLiteral("qrlDate")), QStringLiteral("2024-03-09 14:05:07"));
    QCOMPARE(page.textOf(QStringLiteral("qrlDay")), QStringLiteral("2024.03.09"));
    QCOMPARE(page.textOf(QStringLiteral("qrlAmount"), 1), QStringLiteral("2,000"));
    // Only the horizontal alignment was set; the printed item carries the top alignment as well.
    QCOMPARE(page.find(QStringLiteral("qrlAmount"))->alignment, Qt::AlignRight | Qt::AlignTop);
}

void TestReportLayout::namesAreUniqueAndTyped()
{
    ReportDefinition def = listReport();
    ReportBand& detail = def.band(QStringLiteral("qrbDetail"));
    // Names are unique across the whole report, not just within a band: the title's label blocks
    // the name here, and in the next check a band's name blocks a shape.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, detail.addLabel(QStringLiteral("qrlTitle"), 0, 0, 1, 1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, detail.addShape(QStringLiteral("qrbFooter"), 0, 0, 1, 1));
    // The name is new, so it is the second detail band itself that is refused.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, def.addBand(BandKind::Detail, QStringLiteral("qrbMore"), 5));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, def.label(QStringLiteral("qrlMissing")));
    detail.addShape(QStringLiteral("qrsBox"), 0, 0, 1, 1);
    // The element exists but is a shape, so asking for it as a label throws just as a missing name
    // does.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, def.label(QStringLiteral("qrsBox")));
    // The reference taken before the refused calls still points to the report's own band.
    QCOMPARE(def.shape(QStringLiteral("qrsBox")).band(), &detail);

    // copies are deep: elements belong to the copy's own bands
    ReportDefinition copy = def;
    copy.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("바뀜"));
    QCOMPARE(def.label(QStringLiteral("qrlTitle")).text(), QStringLiteral("내장현황 조회"));
    // Elements and bands point back to their owner. After a copy those pointers must lead to the
    // copy; otherwise a change made through them would reach the original report.
    QCOMPARE(copy.element(QStringLiteral("qrsBox")).band(), copy.findBand(QStringLiteral("qrbDetail")));
    QCOMPARE(copy.band(QStringLiteral("qrbDetail")).report(), &copy);
}

// Measuring text needs a GUI application object, which this macro creates before the tests run.
QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
