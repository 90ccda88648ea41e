/*
 * Checks print layouts from form creation through prepare() to the finished pages and their
 * pixels. makeLayout picks a layout by its code; the tests then read its report definition in
 * pixels, the items of the prepared pages in millimetres, or the image that renderPage draws. The
 * query tests fill a TestDb table, copy the screen's query into the layout and compare the printed
 * lines with the rows. The clock is fixed before each test, because the footer prints the date and
 * time, and is released afterwards.
 */
#include "FormSupport.h"
#include "HZP010.h"
#include "Runtime.h"
#include "report/ReportOutput.h"
#include "support/TestDb.h"
#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

namespace {
// Millimetres per layout pixel: 25.4 mm to the inch at 96 pixels, about 0.2646. Layout coordinates
// times kPx give page coordinates.
constexpr double kPx = 25.4 / 96;
// Page margin in mm. The tests expect the same value on all four sides.
constexpr double kMargin = 12.4;
// insertCode and screenQuery must use the same HEAD, or the query finds none of the inserted rows.
const QString kHead = QStringLiteral("P0001");
} // namespace

// A golf layout as a screen's print layout builds it: column titles, one
// line per record, a count in the summary filled before printing.
class TfrmHZP900 : public TfrmHZP000 {
    Q_OBJECT
public:
    using TfrmHZP000::TfrmHZP000;
    // Lets a test demand that one prepare() runs the hook exactly once.
    int beforePrintCalls = 0;

    void formCreate() override
    {
        // The bands filled below belong to the base layout, so its own setup runs before any label
        // is added to them.
        TfrmHZP000::formCreate();
        ReportBand& columns = report().band(QStringLiteral("qrbColumnHeader"));
        columns.addLabel(QStringLiteral("qrlDetailTitle"), 10, 8, 80, 14, QStringLiteral("코드"));
        columns.addLabel(QStringLiteral("qrlNameTitle"), 100, 8, 200, 14, QStringLiteral("코드명"));
        ReportBand& detail = report().band(QStringLiteral("qrbDetail"));
        detail.addLabel(QStringLiteral("qrlDetail"), 10, 3, 80, 14).setField(QStringLiteral("DETAIL"));
        // The field is written in lower case while the query selects DETAIL_NAME, so the printed
        // rows also show that field names match in either case.
        detail.addLabel(QStringLiteral("qrlDetailName"), 100, 3, 200, 14).setField(QStringLiteral("detail_name"));
        report().band(QStringLiteral("qrbSummary")).addLabel(QStringLiteral("qrlSumCount"), 10, 6, 200, 14);
    }

    // Reads rowCount(), so the dataset has to be open by the time this hook runs. With 3 records
    // the summary line becomes "건수 : 3".
    void qrpReportBeforePrint() override
    {
        ++beforePrintCalls;
        label(QStringLiteral("qrlSumCount")).setText(QStringLiteral("건수 : %1").arg(dataset().rowCount()));
    }
};

namespace {
// The caller owns the form through the base class pointer. A code that is not compared here gives
// a TfrmHZP900, which is how the "derived" case gets its layout.
std::unique_ptr<TfrmZZP010> makeLayout(const QString& code)
{
    if (code == QLatin1String("ZZP010"))
        return std::unique_ptr<TfrmZZP010>(createForm<TfrmZZP010>());
    if (code == QLatin1String("HZP000"))
        return std::unique_ptr<TfrmZZP010>(createForm<TfrmHZP000>());
    if (code == QLatin1String("HZP010"))
        return std::unique_ptr<TfrmZZP010>(createForm<TfrmHZP010>());
    return std::unique_ptr<TfrmZZP010>(createForm<TfrmHZP900>());
}

// Top of the page footer band, in mm.
double footerTop(const Page& page)
{
    // The footer is 50 pixels high and rests on the bottom margin. On a portrait page that is 297
    // - 12.4 - 13.23 = 271.37 mm from the top.
    return page.size().height() - kMargin - 50 * kPx;
}

QString code(int i)
{
    // Pads to three digits, so 7 becomes "007". Text order then equals number order up to 999,
    // which both ORDER BY DETAIL and the DELETE with DETAIL < :D rely on.
    return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
}

void insertCode(TestDb& db, int i)
{
    db.insert(QStringLiteral("ZX010MS"), {{QStringLiteral("HEAD"), kHead},
                                          {QStringLiteral("DETAIL"), code(i)},
                                          {QStringLiteral("DETAIL_NAME"), QStringLiteral("코드명 %1").arg(i)}});
}

// What the inquiry screen holds when it prints: its own query.
void screenQuery(SqlQuery& q)
{
    // The order matters: the row test expects the n-th printed line to carry code(n).
    q.setSql(QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD ORDER BY DETAIL"));
    q.setParam(QStringLiteral("HEAD"), kHead);
}
} // namespace

class TestPrintLayout : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first layout is made, because text widths and font families depend on
    // the substitutions.
    void initTestCase() { installFontSubstitutions(); }
    void init() { appclock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0))); }
    // An invalid QDateTime releases the fixed clock.
    void cleanup() { appclock::setFixed(QDateTime()); }
    void layoutsByName_data();
    void layoutsByName();
    void onePageFooter_data();
    void onePageFooter();
    void positions_data();
    void positions();
    void companyNameInsideFrame_data();
    void companyNameInsideFrame();
    void queryRowsPrintOneLineEach_data();
    void queryRowsPrintOneLineEach();
    void sampleLayoutPicture();
    void companyNameDrawnInsideFrame_data();
    void companyNameDrawnInsideFrame();
};

void TestPrintLayout::layoutsByName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<int>("bandWidth");
    QTest::addColumn<int>("headerHeight");
    QTest::addColumn<int>("detailHeight");   // -1: no detail band
    QTest::newRow("ZZP010") << "ZZP010" << QSizeF(210, 297) << 700 << 70 << -1;
    QTest::newRow("HZP000") << "HZP000" << QSizeF(210, 297) << 700 << 110 << 21;
    QTest::newRow("HZP010") << "HZP010" << QSizeF(297, 210) << 1029 << 110 << 19;
    QTest::newRow("derived") << "HZP900" << QSizeF(210, 297) << 700 << 110 << 21;
}

void TestPrintLayout::layoutsByName()
{
    QFETCH(QString, code);
    QFETCH(QSizeF, page);
    QFETCH(int, bandWidth);
    QFETCH(int, headerHeight);
    QFETCH(int, detailHeight);

    const auto layout = makeLayout(code);
    // TfrmHZP900 sets neither its object name nor its program ID itself. Both must still carry its
    // own code and not that of the layout it derives from.
    QCOMPARE(layout->objectName(), QStringLiteral("frm") + code);
    QCOMPARE(layout->label(QStringLiteral("qrlProgramID")).text(), code);
    const ReportDefinition& def = layout->report();
    QCOMPARE(def.pageSize(), page);
    QCOMPARE(def.unit(), ReportUnit::Pixels96);
    // The width between the margins is not a whole number of pixels: (210 - 24.8) / kPx is 699.97
    // and (297 - 24.8) / kPx is 1028.79, hence 700 and 1029 after rounding.
    QCOMPARE(qRound(def.bandWidth()), bandWidth);
    QCOMPARE(def.font(), ReportFont::pixels(QStringLiteral("굴림"), 13));
    // Without this flag a layout with no records would give no page, and onePageFooter expects one
    // from layouts that were given no data.
    QVERIFY(def.printIfEmpty());
    QCOMPARE(def.band(QStringLiteral("qrbHeader")).height(), double(headerHeight));
    QCOMPARE(def.band(QStringLiteral("qrbHeader")).kind(), BandKind::Title);
    QCOMPARE(def.band(QStringLiteral("qrbFooter")).kind(), BandKind::PageFooter);
    QCOMPARE(def.band(QStringLiteral("qrbFooter")).height(), 50.0);
    const ReportBand* detail = def.bandOf(BandKind::Detail);
    // bandOf() gives null where the layout has no detail band, and -1 stands for that in the
    // table.
    QCOMPARE(detail ? int(detail->height()) : -1, detailHeight);
    if (detail) {
        QCOMPARE(detail->name(), QStringLiteral("qrbDetail"));
        QCOMPARE(def.band(QStringLiteral("qrbColumnHeader")).height(), 30.0);
        QCOMPARE(def.band(QStringLiteral("qrbSummary")).height(), 27.0);
        // Unused condition lines hold a single blank, not an empty text.
        for (const char* name : {"qrlCondition1", "qrlCondition2", "qrlCondition"})
            QCOMPARE(def.label(QString::fromLatin1(name)).text(), QStringLiteral(" "));
    }
    QCOMPARE(def.shape(QStringLiteral("qrsTitle")).brushColor(), QColor(240, 202, 166));
    QVERIFY(!def.element(QStringLiteral("qriLogo")).isVisible());
}

void TestPrintLayout::onePageFooter_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("company");
    for (const char* code : {"ZZP010", "HZP000", "HZP010"})
        QTest::newRow(code) << QString::fromLatin1(code) << "노루달모산리조트";
}

void TestPrintLayout::onePageFooter()
{
    QFETCH(QString, code);
    QFETCH(QString, company);
    const auto layout = makeLayout(code);
    layout->label(QStringLiteral("qrlTitle")).setText(QStringLiteral("내장현황 조회"));
    // The title is set before prepare(), because the document name is expected to follow it.
    const PageModel pages = layout->prepare();
    QCOMPARE(pages.pageCount(), 1);
    QCOMPARE(pages.documentName(), QStringLiteral("내장현황 조회"));
    const Page& page = pages.page(0);
    QCOMPARE(page.size(), layout->report().pageSize());

    // The labels of this line start 8 or 9 pixels into the band, so 11 cuts through them. The
    // program ID at 33 and the English name at 28 lie below and stay out of the text.
    const double row = footerTop(page) + 11 * kPx;   // the page labels' line
    QCOMPARE(page.lineAt(row), QStringLiteral("Date : 2024-05-01 09:30:00 1 / 1 ") + company);
    QCOMPARE(page.textOf(QStringLiteral("qrlPageCurrent")), QStringLiteral("1"));
    QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QStringLiteral("1"));
    QCOMPARE(page.textOf(QStringLiteral("qrlProgramID")), code);
    QVERIFY(page.contains(QStringLiteral("NORU DALMOSAN RESORT")));
    QVERIFY(page.contains(QStringLiteral("내장현황 조회")));
    QVERIFY(!page.find(QStringLiteral("qriLogo")));   // disabled: not printed
    QCOMPARE(page.find(QStringLiteral("qrlCompanyEng"))->font.family(), QStringLiteral("Arial"));
    QCOMPARE(page.find(QStringLiteral("qrlPageTotal"))->font.family(), QStringLiteral("굴림체"));
    QCOMPARE(page.find(QStringLiteral("qrlPageTotal"))->font.pointSizeF(), 8.0);

    // the title stays centred over its box whatever its length
    const QRectF box = page.find(QStringLiteral("qrsTitle"))->rect;
    const QRectF title = page.find(QStringLiteral("qrlTitle"))->rect;
    // Two pixels, about 0.53 mm, allow for rounding. The width check below keeps a collapsed title
    // from passing, since that would be centred too.
    QVERIFY(qAbs(title.center().x() - box.center().x()) < 2 * kPx);
    QVERIFY(title.width() > 60 * kPx);
}

void TestPrintLayout::positions_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("element");
    QTest::addColumn<double>("left");   // pixels from the band's left
    QTest::addColumn<double>("top");    // pixels from the band's top
    QTest::addColumn<bool>("inFooter");

    QTest::newRow("title box") << "ZZP010" << "qrsTitle" << 185.0 << 1.0 << false;
    // The shadow lies 4 pixels right of and below its box, here 185 to 189 and 1 to 5, and in
    // landscape 347 to 351.
    QTest::newRow("title shadow") << "ZZP010" << "qrsTitleShadow" << 189.0 << 5.0 << false;
    QTest::newRow("condition") << "ZZP010" << "qrlCondition" << 10.0 << 50.0 << false;
    QTest::newRow("date label") << "ZZP010" << "qrlDateLabel" << 4.0 << 9.0 << true;
    QTest::newRow("date") << "ZZP010" << "qrlDate" << 46.0 << 9.0 << true;
    QTest::newRow("page slash") << "ZZP010" << "qrlPageSlash" << 347.0 << 9.0 << true;
    QTest::newRow("page total") << "ZZP010" << "qrlPageTotal" << 359.0 << 9.0 << true;
    QTest::newRow("program id") << "ZZP010" << "qrlProgramID" << 4.0 << 33.0 << true;
    QTest::newRow("company") << "ZZP010" << "qrlCompany" << 570.0 << 8.0 << true;
    QTest::newRow("company eng") << "ZZP010" << "qrlCompanyEng" << 563.0 << 28.0 << true;
    QTest::newRow("golf condition 1") << "HZP000" << "qrlCondition1" << 10.0 << 59.0 << false;
    QTest::newRow("golf condition 2") << "HZP000" << "qrlCondition2" << 10.0 << 75.0 << false;
    QTest::newRow("golf condition") << "HZP000" << "qrlCondition" << 10.0 << 91.0 << false;
    QTest::newRow("golf company") << "HZP000" << "qrlCompany" << 621.0 << 8.0 << true;
    QTest::newRow("landscape title box") << "HZP010" << "qrsTitle" << 347.0 << 1.0 << false;
    QTest::newRow("landscape shadow") << "HZP010" << "qrsTitleShadow" << 351.0 << 5.0 << false;
    QTest::newRow("landscape page no") << "HZP010" << "qrlPageCurrent" << 421.0 << 9.0 << true;
    // Slash and total both move 164 pixels right of their portrait places, 347 to 511 and 359 to
    // 523. That is about half of the 329 pixels by which the landscape band is wider.
    QTest::newRow("landscape slash") << "HZP010" << "qrlPageSlash" << 511.0 << 9.0 << true;
    QTest::newRow("landscape total") << "HZP010" << "qrlPageTotal" << 523.0 << 9.0 << true;
    QTest::newRow("landscape company") << "HZP010" << "qrlCompany" << 954.0 << 8.0 << true;
}

void TestPrintLayout::positions()
{
    QFETCH(QString, code);
    QFETCH(QString, element);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(bool, inFooter);
    const auto layout = makeLayout(code);
    // Takes a copy, because the PageModel returned by prepare() is a temporary and is gone after
    // this statement.
    const Page page = layout->prepare().page(0);
    const PageItem* item = page.find(element);
    QVERIFY(item);
    // Elements outside the footer are in the header band, which starts at the top margin. The
    // title box at 185 pixels is thus expected 12.4 + 48.95 = 61.35 mm from the left edge.
    const double bandTop = inFooter ? footerTop(page) : kMargin;
    QCOMPARE(item->rect.left(), kMargin + left * kPx);
    QCOMPARE(item->rect.top(), bandTop + top * kPx);
}

void TestPrintLayout::companyNameInsideFrame_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("designLeft");   // pixels from the band's left, made for Arial
    QTest::addColumn<QString>("family");      // empty: the layout's own "Arial"
    QTest::addColumn<double>("points");
    const std::pair<const char*, double> layouts[] = {{"ZZP010", 563}, {"HZP000", 622}, {"HZP010", 955}};
    for (const auto& [code, left] : layouts) {
        const QString c = QString::fromLatin1(code);
        QTest::addRow("%s, its own font", code) << c << left << QString() << 7.0;
        // Wider stand-ins than DejaVu Sans, as another machine may map "Arial".
        QTest::addRow("%s, serif stand-in", code) << c << left << QStringLiteral("WideStandIn") << 7.0;
        // Larger type makes the name too wide for its designed place; the 72 point case goes
        // further and exceeds the whole frame.
        QTest::addRow("%s, larger", code) << c << left << QStringLiteral("WideStandIn") << 11.0;
        QTest::addRow("%s, wider than the frame", code) << c << left << QStringLiteral("WideStandIn") << 72.0;
    }
}

void TestPrintLayout::companyNameInsideFrame()
{
    QFETCH(QString, code);
    QFETCH(double, designLeft);
    QFETCH(QString, family);
    QFETCH(double, points);
    // Registered before the layout measures any text. The made-up family then resolves to DejaVu
    // Serif, or to DejaVu Sans where that is not installed.
    QFont::insertSubstitutions(QStringLiteral("WideStandIn"), {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans")});
    const auto layout = makeLayout(code);
    // The definition still holds the designed position before prepare(). A different left edge on
    // the page therefore comes from preparing it.
    QCOMPARE(layout->report().element(QStringLiteral("qrlCompanyEng")).left(), designLeft);
    if (!family.isEmpty())
        layout->label(QStringLiteral("qrlCompanyEng")).setFont(ReportFont::points(family, points));
    const Page page = layout->prepare().page(0);
    const PageItem* name = page.find(QStringLiteral("qrlCompanyEng"));
    QVERIFY(name);
    QCOMPARE(name->text, QStringLiteral("NORU DALMOSAN RESORT"));

    // The painted text's own width on a 600-dpi device, not only its box.
    const double frameRight = page.size().width() - kMargin;
    QFont f = name->font;
    // Points to pixels at 600 dpi: 7 points become 58.33, rounded to 58. The measured advance is
    // turned back into mm by 25.4 / 600.
    f.setPixelSize(qRound(f.pointSizeF() * 600 / 72));
    const double inkWidth = QFontMetricsF(f).horizontalAdvance(name->text) * 25.4 / 600;
    // Right-aligned text ends at the right edge of its box whatever width a device gives it.
    // Otherwise the end follows from the left edge plus the measured width.
    const double textRight = (name->alignment & Qt::AlignRight) ? name->rect.right() : name->rect.left() + inkWidth;
    QCOMPARE(name->rect.top(), footerTop(page) + 28 * kPx);
    // The box edge gets only a tolerance for floating point. The text edge below gets 0.05 mm,
    // because its width was measured with a font rounded to whole pixels.
    QVERIFY2(name->rect.right() <= frameRight + 1e-6, qPrintable(QString::number(name->rect.right())));
    QVERIFY2(textRight <= frameRight + 0.05, qPrintable(QString::number(textRight)));
    // The font may shrink but must not grow. Together with the check of the left margin this
    // forces the 72 point name to be made smaller, as moving it left alone cannot fit it between
    // both edges.
    QVERIFY(name->font.pointSizeF() <= points);
    QVERIFY(name->rect.left() >= kMargin - 1e-6);
    // Where it fits, it stays where the layout put it; moved, it ends at the
    // edge on every device.
    if (kMargin + designLeft * kPx + inkWidth < frameRight)
        QCOMPARE(name->rect.left(), kMargin + designLeft * kPx);
    else
        QVERIFY(name->alignment & Qt::AlignRight);
}

void TestPrintLayout::queryRowsPrintOneLineEach_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("none: the frame only") << 0;
    QTest::newRow("a few") << 3;
    QTest::newRow("two pages and more") << 100;
}

void TestPrintLayout::queryRowsPrintOneLineEach()
{
    QFETCH(int, rows);
    TestDb db;
    for (int i = 1; i <= rows; ++i)
        insertCode(db, i);
    // A row under another HEAD must neither be counted nor printed. In the case without rows it
    // also keeps the table from being empty.
    db.insert(QStringLiteral("ZX010MS"), {{QStringLiteral("HEAD"), QStringLiteral("OTHER")},
                                          {QStringLiteral("DETAIL"), QStringLiteral("X")}});

    SqlQuery screen(&db.dm());
    screenQuery(screen);
    std::unique_ptr<TfrmHZP900> layout(createForm<TfrmHZP900>());
    // The layout gets its own copy of the SQL and its parameter. This has to precede prepare(),
    // which reads the rows.
    layout->qryQuery.copyFrom(screen);
    const PageModel pages = layout->prepare();

    QCOMPARE(layout->beforePrintCalls, 1);
    QCOMPARE(layout->dataset().rowCount(), rows);
    // A detail line is 21 pixels high and a portrait page has about 1029 pixels between its
    // margins, which is less than 50 lines even without other bands. More than 60 rows therefore
    // need a second page.
    QVERIFY(pages.pageCount() >= (rows > 60 ? 2 : 1));
    const QString total = QString::number(pages.pageCount());
    // Counts across pages, so the codes must run on from one page to the next without a gap or a
    // repeat.
    int printed = 0;
    for (int p = 0; p < pages.pageCount(); ++p) {
        const Page& page = pages.page(p);
        QCOMPARE(page.countOf(QStringLiteral("qrlDetailTitle")), 1);   // column titles on every page
        // The title band prints on the first page only, unlike the column titles.
        QCOMPARE(page.countOf(QStringLiteral("qrlTitle")), p == 0 ? 1 : 0);
        for (int i = 0; i < page.countOf(QStringLiteral("qrlDetail")); ++i) {
            ++printed;
            QCOMPARE(page.textOf(QStringLiteral("qrlDetail"), i), code(printed));
            QCOMPARE(page.textOf(QStringLiteral("qrlDetailName"), i), QStringLiteral("코드명 %1").arg(printed));
        }
        // The first page must already show the final page total, not the number of pages reached
        // so far.
        QCOMPARE(page.lineAt(footerTop(page) + 11 * kPx),
                 QStringLiteral("Date : 2024-05-01 09:30:00 %1 / %2 노루달모산리조트").arg(p + 1).arg(total));
    }
    QCOMPARE(printed, rows);
    QVERIFY(pages.page(pages.pageCount() - 1).contains(QStringLiteral("건수 : %1").arg(rows)));

    // the layout reads the data again when it prepares again
    insertCode(db, rows + 1);
    // Leaves just the new row: after 3 rows, "001" to "003" are below "004" and go. Records kept
    // from the first run would show up as a wrong row count.
    db.exec(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = :H AND DETAIL < :D"),
            {{QStringLiteral("H"), kHead}, {QStringLiteral("D"), code(rows + 1)}});
    const PageModel again = layout->prepare();
    QCOMPARE(layout->dataset().rowCount(), 1);
    QCOMPARE(again.pageCount(), 1);
    QVERIFY(again.page(0).contains(QStringLiteral("코드명 %1").arg(rows + 1)));
}

void TestPrintLayout::sampleLayoutPicture()
{
    TestDb db;
    const QStringList names = {QStringLiteral("회원 그린피"), QStringLiteral("비회원 그린피"), QStringLiteral("카트비"),
                               QStringLiteral("캐디피"), QStringLiteral("락카 사용료")};
    for (int i = 0; i < names.size(); ++i)
        db.insert(QStringLiteral("ZX010MS"), {{QStringLiteral("HEAD"), kHead},
                                              {QStringLiteral("DETAIL"), code(i + 1)},
                                              {QStringLiteral("DETAIL_NAME"), names.at(i)}});
    SqlQuery screen(&db.dm());
    screenQuery(screen);
    std::unique_ptr<TfrmHZP900> layout(createForm<TfrmHZP900>());
    layout->label(QStringLiteral("qrlTitle")).setText(QStringLiteral("내장현황 조회"));
    layout->label(QStringLiteral("qrlCondition1")).setText(QStringLiteral("영업일자 : 2024-05-01 (수)"));
    layout->label(QStringLiteral("qrlCondition")).setText(QStringLiteral("구분 : 전체"));
    // Copied after the labels are set, but the order between them does not matter as long as both
    // come before prepare().
    layout->qryQuery.copyFrom(screen);
    const PageModel pages = layout->prepare();

    const QImage img = renderPage(pages.page(0), 96);

    const double m = kMargin / kPx;   // margin in pixels
    // At 96 dpi one image pixel is one layout pixel. The margin is 46.87 pixels, so at(190, 30)
    // reads image pixel (236, 76).
    auto at = [&](double x, double y) { return img.pixelColor(int(m + x), int(m + y)); };
    QCOMPARE(at(190, 30), QColor(240, 202, 166));   // title box, left of the title
    QCOMPARE(at(517, 20), QColor(128, 128, 128));   // shadow right of the box
    int ink = 0;
    // Looks at 100 by 20 pixels in the middle of the title box. The box colour has a lightness of
    // 203, so only the dark strokes of the text count, and more than 5 percent of the area must be
    // dark.
    for (int y = 8; y < 28; ++y)
        for (int x = 300; x < 400; ++x)
            ink += at(x, y).lightness() < 120;
    QVERIFY2(ink > 100, qPrintable(QString::number(ink)));   // the Hangul title was drawn
}

void TestPrintLayout::companyNameDrawnInsideFrame_data()
{
    QTest::addColumn<QString>("code");
    for (const char* code : {"ZZP010", "HZP000", "HZP010"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestPrintLayout::companyNameDrawnInsideFrame()
{
    QFETCH(QString, code);
    const auto layout = makeLayout(code);
    const Page page = layout->prepare().page(0);
    constexpr int dpi = 300;
    const QImage img = renderPage(page, dpi);
    const double px = dpi / 25.4;   // image pixels per mm
    // The resort name's line, 28 to 38 pixels into the footer band.
    const int top = int((footerTop(page) + 27 * kPx) * px);
    const int bottom = int((footerTop(page) + 40 * kPx) * px);
    // Rounded up, so that a pixel cut by the frame's edge still counts as inside.
    const int frameRight = int(std::ceil((page.size().width() - kMargin) * px));
    // Counts dark pixels from x0 up to but not including x1. The limit of 160 also takes in the
    // grey edges of smoothed letters.
    auto inkIn = [&](int x0, int x1) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = x0; x < x1; ++x)
                ink += img.pixelColor(x, y).lightness() < 160;
        return ink;
    };
    // Nothing may be drawn from just right of the frame to the edge of the image. One more pixel
    // is left out for smoothing at the border.
    QCOMPARE(inkIn(frameRight + 1, img.width()), 0);
    // ...and the name is there, its last letters too ("RESORT" ends within
    // a few millimetres of where its box ends).
    const PageItem* name = page.find(QStringLiteral("qrlCompanyEng"));
    QVERIFY(name);
    const int end = int(name->rect.right() * px);
    // Searches the last 2 mm of the box, 23 pixels at 300 dpi. Without this, a name that was not
    // drawn at all would pass the check above.
    QVERIFY(inkIn(end - int(2 * px), end + 1) > 20);
}

QTEST_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
