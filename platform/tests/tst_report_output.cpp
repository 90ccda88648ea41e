/*
 * Runs a small list report through the report engine and checks what comes out as PDF, printed
 * pages, raster image and preview dialog. The report tests fill sampleReport() with guests(n), let
 * prepare() lay it out into a PageModel and hand that to writePdf(), printPages() or
 * ReportPreviewDialog. Results are judged from outside: PDF bytes for page count and paper size,
 * pdftotext for the text, pixels for the drawing. The font substitutions must be installed before
 * the first layout, and the output files share one temporary folder, so every test needs file
 * names of its own.
 */
#include "report/ReportEngine.h"
#include "report/ReportOutput.h"
#include "report/ReportPreviewDialog.h"
#include "report/ReportViewer.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollArea>
#include <QFont>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Qt consults a substitution when the requested family is not installed, so a machine without
// these fonts lays out with the named replacements.
void installFonts()
{
    QFont::insertSubstitutions(QStringLiteral("굴림"), {QStringLiteral("NanumGothic")});
    QFont::insertSubstitutions(QStringLiteral("굴림체"), {QStringLiteral("NanumGothicCoding")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("DejaVu Sans")});
}

// A list in the print layouts' manner: pixels, a title box, details, "n / total".
ReportDefinition sampleReport()
{
    ReportDefinition def;
    def.setUnit(ReportUnit::Pixels96);
    def.setMargins(QMarginsF(12.4, 12.4, 12.4, 12.4));
    def.setTitle(QStringLiteral("내장현황 조회"));
    ReportBand& title = def.addBand(BandKind::Title, QStringLiteral("qrbHeader"), 70);
    // Shape and title label share one centre, x = 350: 185 + 330 / 2 and 332 + 36 / 2. Keep that
    // when moving either.
    title.addShape(QStringLiteral("qrsTitle"), 185, 1, 330, 33).setBrush(QColor(240, 202, 166));
    // Six Hangul glyphs at 14 points, nearly 19 pixels each at 96 dpi, cannot fit a box 36 pixels
    // wide, hence the auto size.
    title.addLabel(QStringLiteral("qrlTitle"), 332, 8, 36, 19, QStringLiteral("내장현황 조회"))
        .setFont(ReportFont::points(QStringLiteral("굴림"), 14))
        .setAlignment(Qt::AlignHCenter)
        .setAutoSize(true);
    // The field name has to match the one guests() puts into its dataset.
    def.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 21)
        .addLabel(QStringLiteral("qrlName"), 10, 3, 200, 15)
        .setField(QStringLiteral("NAME"));
    // The page number is right-aligned against x = 342 (257 + 85), with the slash at 347 and the
    // total at 359, so the three labels read as one "3 / 3". Tests search for that text and look
    // up qrlPageTotal by name.
    ReportBand& footer = def.addBand(BandKind::PageFooter, QStringLiteral("qrbFooter"), 50);
    footer.setFont(ReportFont::points(QStringLiteral("굴림체"), 8));
    footer.addLabel(QStringLiteral("qrlPageCurrent"), 257, 9, 85, 12)
        .setSource(ReportLabel::Source::PageNumber)
        .setAlignment(Qt::AlignRight);
    footer.addLabel(QStringLiteral("qrlPageSlash"), 347, 9, 6, 12, QStringLiteral("/"));
    footer.addLabel(QStringLiteral("qrlPageTotal"), 359, 9, 85, 12).setSource(ReportLabel::Source::PageTotal);
    return def;
}

// Names count from 1 to n, so the last name in an output tells how many rows were printed. With n
// = 0 the dataset has its field but no rows.
ReportDataset guests(int n)
{
    ReportDataset data;
    data.fields = {QStringLiteral("NAME")};
    for (int i = 0; i < n; ++i)
        data.rows.append({QStringLiteral("내장객 %1").arg(i + 1)});
    return data;
}

// A file that cannot be opened gives an empty array, which the callers see as a missing PDF header
// or a page count of 0.
QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Page objects of a PDF as Qt writes it (no object streams).
int pdfPageCount(const QByteArray& pdf)
{
    // The [^s] keeps the page tree node, "/Type /Pages", out of the count. Latin-1 turns each byte
    // into one character, so binary streams cannot upset the conversion.
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// The text of a PDF (pdftotext, installed with the build's packages), or a
// null string when the tool is missing.
QString pdfText(const QString& file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    // A tool that is there but fails gives a non-null text, so callers that skip on null still
    // fail, and print this message.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lightness is the mean of the largest and smallest channel, 0 to 255. White (255) and the
// sample's title colour (240 and 166 give 203) are therefore not ink.
bool isInk(const QColor& c)
{
    return c.lightness() < 160;
}
} // namespace

// Qt Test runs initTestCase() first and calls each _data slot to feed the test of the same name.
// The tests build their own models and can run alone.
class TestReportOutput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFonts(); }
    void pdfHoldsTheKoreanTitle();
    void failedPdfLeavesTheOldFile();
    void printToPdfPerPage_data();
    void printToPdfPerPage();
    void unknownPrinterPrintsNothing();
    void printFolderTakesEachPrintAsAFile();
    void renderPutsThingsWhereTheModelSays();
    void previewAndPrintShowTheSamePageTotal();
    void previewNavigationAndZoom();
    void previewFitsTheScreenAndTheWholeWidth_data();
    void previewFitsTheScreenAndTheWholeWidth();
    void viewerRemembersAddressAndParams();

private:
    // Removed with its contents when the test object goes away.
    QTemporaryDir m_dir;
};

void TestReportOutput::pdfHoldsTheKoreanTitle()
{
    const PageModel pages = prepare(sampleReport(), guests(3));
    const QString file = m_dir.filePath(QStringLiteral("title.pdf"));
    QString error;
    QVERIFY2(writePdf(pages, file, &error), qPrintable(error));
    const QByteArray pdf = readAll(file);
    QVERIFY(pdf.startsWith("%PDF-"));
    // A file cut short would lack this end marker; trimmed() allows for a line end after it.
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QCOMPARE(pdfPageCount(pdf), 1);

    const QString text = pdfText(file);
    // A missing tool fails this test, while the other tests skip their text checks without it.
    QVERIFY2(!text.isNull(), "pdftotext (poppler-utils) is missing: the text inside the PDF cannot be checked");
    QVERIFY2(text.contains(QStringLiteral("내장현황 조회")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("내장객 3")), qPrintable(text));
}

// An empty model and a missing folder must both be refused with a message, and the refusal must
// not touch a file already there.
void TestReportOutput::failedPdfLeavesTheOldFile()
{
    const QString file = m_dir.filePath(QStringLiteral("kept.pdf"));
    {
        // The block ends before writePdf() runs, so the destructor has closed the file and "old"
        // is on disk.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QString error;
    QVERIFY(!writePdf(PageModel(), file, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(file), QByteArray("old"));

    // Cleared so that the next check proves the second call set a message itself.
    error.clear();
    const PageModel pages = prepare(sampleReport(), guests(1));
    QVERIFY(!writePdf(pages, m_dir.filePath(QStringLiteral("no/such/folder/x.pdf")), &error));
    QVERIFY(!error.isEmpty());

    // The same file can be replaced by a good write, so it was the refusal above that kept its
    // content.
    QVERIFY(writePdf(pages, file, &error));
    QVERIFY(readAll(file).startsWith("%PDF-"));
}

void TestReportOutput::printToPdfPerPage_data()
{
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("rows");
    // 100 detail rows of 21 pixels need 2100 pixels, while A4 is about 1123 pixels high at 96 dpi,
    // so the list has to break across pages.
    QTest::newRow("A4 portrait, 3 pages") << ReportDefinition::a4() << false << 100;
    QTest::newRow("A4 landscape") << ReportDefinition::a4() << true << 40;
    // Paper sizes are in millimetres. The title shape ends at 515 pixels, about 136 mm, so the
    // layout is wider than this paper; the page must still keep the paper's size.
    QTest::newRow("locker tag") << QSizeF(78.1, 91.3) << false << 1;
}

void TestReportOutput::printToPdfPerPage()
{
    QFETCH(QSizeF, paper);
    QFETCH(bool, landscape);
    QFETCH(int, rows);
    ReportDefinition def = sampleReport();
    def.setPaperSize(paper);
    def.setOrientation(landscape ? ReportDefinition::Orientation::Landscape : ReportDefinition::Orientation::Portrait);
    const PageModel pages = prepare(def, guests(rows));

    PrintOptions opt;
    opt.toPdf = true;
    // The row name keeps the data rows from overwriting each other's output.
    opt.pdfFile = m_dir.filePath(QStringLiteral("print-%1.pdf").arg(QTest::currentDataTag()));
    QString error;
    QVERIFY2(printPages(pages, opt, &error), qPrintable(error));
    const QByteArray pdf = readAll(opt.pdfFile);
    QCOMPARE(pdfPageCount(pdf), pages.pageCount());
    // the paper size in points as the media box says
    const QRegularExpressionMatch box = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                                            .match(QString::fromLatin1(pdf));
    QVERIFY(box.hasMatch());
    // The expected size comes from the definition after the orientation is set, not from the raw
    // paper. A width of 210 mm gives 210 * 72 / 25.4 = 595.3 points; the tolerance of 1 leaves
    // room for rounding to whole points.
    const QSizeF page = def.pageSize();
    QVERIFY(qAbs(box.captured(1).toDouble() - page.width() * 72 / 25.4) < 1);
    QVERIFY(qAbs(box.captured(2).toDouble() - page.height() * 72 / 25.4) < 1);

    opt.pdfFile.clear();
    QVERIFY(!printPages(pages, opt, &error));   // to PDF without a file name
}

// Both refusals happen before any output: a printer name the system does not know, which the
// message must repeat, and a model without pages.
void TestReportOutput::unknownPrinterPrintsNothing()
{
    const PageModel pages = prepare(sampleReport(), guests(1));
    PrintOptions opt;
    opt.printerName = QStringLiteral("no-such-printer-anywhere");
    QString error;
    QVERIFY(!printPages(pages, opt, &error));
    QVERIFY(error.contains(opt.printerName));
    QVERIFY(!printPages(PageModel(), PrintOptions(), &error));
}

// With the print folder set every print, the preview's button too, is a
// PDF of its own, named after its layout, the time and a counter; two
// layouts that share a job name (the receipt slips) never overwrite each
// other, nor do two prints of one layout.
void TestReportOutput::printFolderTakesEachPrintAsAFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("prints/desk 1"));   // made when missing
    qputenv("GOLF_PRINT_TO_PDF", folder.toLocal8Bit());
    // The variable belongs to the whole process and a failed QVERIFY returns early, so the guard
    // unsets it on every way out; otherwise later tests would print into this folder.
    const auto unset = qScopeGuard([] { qunsetenv("GOLF_PRINT_TO_PDF"); });
    // The row count serves as a fingerprint: the prints below hold 1 to 5 guests in turn, which
    // ties each file to its print.
    const auto report = [](const QString& layout, const QString& job, int rows) {
        ReportDefinition def = sampleReport();
        def.setTitle(job);
        PageModel pages = prepare(def, guests(rows));
        pages.setLayoutName(layout);
        return pages;
    };
    const QString job = QStringLiteral("영수증(요금정산)");
    QString error;
    QVERIFY2(printPages(report(QStringLiteral("HAR033"), job, 1), PrintOptions(), &error), qPrintable(error));
    QVERIFY2(printPages(report(QStringLiteral("HAR032"), job, 2), PrintOptions(), &error), qPrintable(error));
    QVERIFY2(printPages(report(QStringLiteral("HAR033"), job, 3), PrintOptions(), &error), qPrintable(error));
    // Without a layout name the file is named after the job, with the space and the slash, which
    // would split the path, turned into underscores.
    QVERIFY2(printPages(report(QString(), QStringLiteral("내장 현황/일자"), 4), PrintOptions(), &error), qPrintable(error));
    ReportPreviewDialog dlg(report(QStringLiteral("HAP038"), job, 5));
    QVERIFY(dlg.printReport());

    // Names start with the time and then the counter, so sorting by name gives the print order
    // even for prints within one second.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 5);
    const QStringList layouts{"HAR033", "HAR032", "HAR033", "내장_현황_일자", "HAP038"};
    const QRegularExpression name(QStringLiteral("^(\\d{8}-\\d{6})-(\\d{4})-(.+)\\.pdf$"));
    int counter = 0;
    for (int i = 0; i < files.size(); ++i) {
        const QRegularExpressionMatch m = name.match(files[i]);
        QVERIFY2(m.hasMatch(), qPrintable(files[i]));
        QVERIFY(qAbs(QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmmss"))
                         .secsTo(QDateTime::currentDateTime())) < 600);
        QVERIFY2(m.captured(2).toInt() > counter, qPrintable(files.join(u' ')));   // the order they printed in
        counter = m.captured(2).toInt();
        QCOMPARE(m.captured(3), layouts[i]);
        const QString text = pdfText(QDir(folder).filePath(files[i]));
        // File i must hold guest i + 1 and not guest i + 2: the third file has guest 3 but no
        // guest 4. With at most five rows no number is the start of another.
        if (!text.isNull())
            QVERIFY2(text.contains(QStringLiteral("내장객 %1").arg(i + 1)) && !text.contains(QStringLiteral("내장객 %1").arg(i + 2)),
                     qPrintable(text));
    }

    // a folder that cannot be made: the print fails and says so
    QFile blocker(m_dir.filePath(QStringLiteral("a file")));
    // A plain file where the folder should be blocks its creation whatever rights the test runs
    // with.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("GOLF_PRINT_TO_PDF", blocker.fileName().toLocal8Bit());
    QVERIFY(!printPages(report(QStringLiteral("HAR033"), job, 1), PrintOptions(), &error));
    QVERIFY2(error.contains(blocker.fileName()), qPrintable(error));
}

// Builds the page by hand, without prepare(), so that positions in millimetres can be checked
// directly against pixels.
void TestReportOutput::renderPutsThingsWhereTheModelSays()
{
    Page page(QSizeF(50.8, 25.4));   // 2 x 1 inches
    PageItem box;
    box.kind = PageItem::Kind::Rect;
    box.rect = QRectF(25.4, 0, 25.4, 25.4);
    box.brush = QBrush(QColor(240, 202, 166));
    page.add(box);
    PageItem text;
    text.rect = QRectF(2, 5, 20, 15);
    text.text = QStringLiteral("내장");
    text.font = ReportFont::points(QStringLiteral("굴림"), 24).toQFont();
    page.add(text);

    for (double dpi : {96.0, 300.0}) {
        const QImage img = renderPage(page, dpi);
        QCOMPARE(img.size(), QSize(qRound(2 * dpi), qRound(dpi)));
        // The middle of the right-hand square, away from its edges, where the brush colour must
        // come out exactly.
        QCOMPARE(img.pixelColor(int(1.5 * dpi), int(0.5 * dpi)), QColor(240, 202, 166));
        // Left of the square and below the text box: 0.95 inch is about 24 mm and the box ends at
        // 20 mm, so only paper shows here.
        QCOMPARE(img.pixelColor(int(0.5 * dpi), int(0.95 * dpi)), QColor(Qt::white));
        // the Hangul glyphs leave ink inside their box
        int ink = 0;
        const int x0 = int(2 / 25.4 * dpi), x1 = int(22 / 25.4 * dpi);
        const int y0 = int(5 / 25.4 * dpi), y1 = int(20 / 25.4 * dpi);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                ink += isInk(img.pixelColor(x, y));
        // At least one pixel in 40 must be dark. At 96 dpi the box spans 76 by 57 pixels, so more
        // than 108 are needed; missing text leaves none.
        QVERIFY2(ink > (x1 - x0) * (y1 - y0) / 40, qPrintable(QString::number(ink)));
    }
}

void TestReportOutput::previewAndPrintShowTheSamePageTotal()
{
    const PageModel pages = prepare(sampleReport(), guests(100));
    QVERIFY(pages.pageCount() > 1);
    const QString total = QString::number(pages.pageCount());

    ReportPreviewDialog dlg(pages);
    QCOMPARE(dlg.objectName(), QStringLiteral("ReportPreviewDialog"));
    QCOMPARE(dlg.pageText(), QStringLiteral("1 / ") + total);
    dlg.lastPage();
    QCOMPARE(dlg.pageText(), total + QStringLiteral(" / ") + total);
    // Reads the total from the laid out page itself, so the dialog's own counter and the printed
    // footer are compared.
    QCOMPARE(dlg.pages().page(dlg.currentPage()).textOf(QStringLiteral("qrlPageTotal")), total);

    PrintOptions opt;
    opt.toPdf = true;
    opt.pdfFile = m_dir.filePath(QStringLiteral("from-preview.pdf"));
    dlg.setPrintOptions(opt);
    QSignalSpy printed(&dlg, &ReportPreviewDialog::printed);
    // click() runs the print before it returns, so the spy can be read at once. The options set
    // above send it to a PDF instead of a printer.
    dlg.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.at(0).at(0).toBool(), true);
    QCOMPARE(pdfPageCount(readAll(opt.pdfFile)), pages.pageCount());

    // a second print of the same report, straight to the printer path
    opt.pdfFile = m_dir.filePath(QStringLiteral("direct.pdf"));
    QVERIFY(printPages(pages, opt));
    QCOMPARE(pdfPageCount(readAll(opt.pdfFile)), pages.pageCount());
    const QString text = pdfText(opt.pdfFile);
    if (!text.isNull())
        QVERIFY2(text.contains(total + QStringLiteral(" / ") + total), qPrintable(text.right(200)));

    // a failed print is shown in the dialog, which stays open
    dlg.setPrintHandler([](const PageModel&, QString* error) {
        *error = QStringLiteral("프린터를 찾을 수 없습니다: X");
        return false;
    });
    QVERIFY(!dlg.printReport());
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblMessage"))->text(), QStringLiteral("프린터를 찾을 수 없습니다: X"));
    // The signal is emitted for a failed print as well, hence the second entry.
    QCOMPARE(printed.size(), 2);
}

void TestReportOutput::previewNavigationAndZoom()
{
    const PageModel pages = prepare(sampleReport(), guests(100));
    const int n = pages.pageCount();
    ReportPreviewDialog dlg(pages);
    dlg.show();
    auto button = [&](const char* name) { return dlg.findChild<QPushButton*>(QString::fromLatin1(name)); };
    QVERIFY(!button("btnFirst")->isEnabled());
    QVERIFY(!button("btnPrior")->isEnabled());
    QVERIFY(button("btnNext")->isEnabled());

    button("btnNext")->click();
    QCOMPARE(dlg.currentPage(), 1);
    QTest::keyClick(&dlg, Qt::Key_End);
    QCOMPARE(dlg.currentPage(), n - 1);
    QVERIFY(!button("btnNext")->isEnabled());
    QVERIFY(!button("btnLast")->isEnabled());
    // click() does nothing on a disabled button, while nextPage() bypasses the button, so the
    // dialog itself has to stop at the last page.
    button("btnNext")->click();   // disabled: stays
    dlg.nextPage();               // past the end: stays
    QCOMPARE(dlg.currentPage(), n - 1);
    QTest::keyClick(&dlg, Qt::Key_PageUp);
    QCOMPARE(dlg.currentPage(), n - 2);
    QTest::keyClick(&dlg, Qt::Key_Home);
    QCOMPARE(dlg.currentPage(), 0);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblPage"))->text(), QStringLiteral("1 / %1").arg(n));

    auto* view = dlg.findChild<QWidget*>(QStringLiteral("ReportPageView"));
    QVERIFY(view);
    dlg.setZoom(100);
    const int width100 = view->width();
    // 210 mm / 25.4 * 96 is about 794 pixels.
    QVERIFY(qAbs(width100 - 794) < 40);   // A4 at 96 dpi plus the grey edge
    dlg.setZoom(200);
    QVERIFY(qAbs(view->width() - 2 * 794) < 60);
    // Zero is not a percentage but selects the fitted width.
    dlg.setZoom(0);   // fit the width
    QVERIFY(view->width() <= dlg.width());

    // one page report: nothing to move to
    ReportPreviewDialog single(prepare(sampleReport(), guests(1)));
    QCOMPARE(single.pageText(), QStringLiteral("1 / 1"));
    QVERIFY(!single.findChild<QPushButton*>(QStringLiteral("btnNext"))->isEnabled());
}

void TestReportOutput::previewFitsTheScreenAndTheWholeWidth_data()
{
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("A4 portrait") << ReportDefinition::a4() << false;
    QTest::newRow("A4 landscape") << ReportDefinition::a4() << true;
    QTest::newRow("receipt roll") << QSizeF(80, 120) << false;
}

// The preview opens inside the screen's free area, its page shown across
// its whole width: at 100 % where that fits, else fitted to the width.
void TestReportOutput::previewFitsTheScreenAndTheWholeWidth()
{
    QFETCH(QSizeF, paper);
    QFETCH(bool, landscape);
    ReportDefinition def = sampleReport();
    def.setPaperSize(paper);
    def.setOrientation(landscape ? ReportDefinition::Orientation::Landscape : ReportDefinition::Orientation::Portrait);
    ReportPreviewDialog dlg(prepare(def, guests(3)));
    dlg.show();
    // The frame's size and place are known once the window is really on screen, so the geometry is
    // read after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QRect free = dlg.screen()->availableGeometry();
    QVERIFY2(free.contains(dlg.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                            .arg(dlg.frameGeometry().x())
                            .arg(dlg.frameGeometry().y())
                            .arg(dlg.frameGeometry().width())
                            .arg(dlg.frameGeometry().height())
                            .arg(free.width())
                            .arg(free.height())));
    auto* view = dlg.findChild<QWidget*>(QStringLiteral("ReportPageView"));
    auto* scroll = dlg.findChild<QScrollArea*>(QStringLiteral("scrPage"));
    QVERIFY(view && scroll);
    // Compared with the viewport, not the scroll area, because a vertical scroll bar takes its
    // width from the viewport.
    QVERIFY2(view->width() <= scroll->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(view->width()).arg(scroll->viewport()->width())));
    // a narrow page is not blown up: 100 %
    if (paper.width() < 100)
        QCOMPARE(dlg.zoom(), 100);
}

void TestReportOutput::viewerRemembersAddressAndParams()
{
    ReportViewer viewer;
    // setProperty() with an undeclared name would just store a dynamic property, so reading back
    // through the getters proves these names are real properties.
    viewer.setProperty("ZoomRatio", 120);
    viewer.setProperty("AutoAdjust", 2);
    QCOMPARE(viewer.zoomRatio(), 120);
    QCOMPARE(viewer.autoAdjust(), 2);

    QSignalSpy opened(&viewer, &ReportViewer::opened);
    const QString address = QStringLiteral("http://reports.local/golf/HAS010.mrd");
    const QString params = QStringLiteral("/rp [20240301] [20240331] [내장]");
    viewer.open(address, params);
    QCOMPARE(viewer.address(), address);
    QCOMPARE(viewer.params(), params);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("lblAddress"))->text(), address);
    QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("lblParams"))->text(), params);

    // Opening without parameters must drop the earlier ones, in the getter and in the label.
    viewer.open(address, QString());
    QCOMPARE(viewer.params(), QString());
    QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("lblParams"))->text(), QString());
}

// Provides main() with the application object that fonts and widgets need. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestReportOutput)
#include "tst_report_output.moc"
