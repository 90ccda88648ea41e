/*
 * Paints finished pages to an image, a PDF file or a printer. paint() does the drawing for all of
 * them, scaling millimetres to a target rectangle; renderPage() calls it for one page and
 * paintPages() for a whole model. printPages() picks the way out: a PDF file if asked for, else
 * the print folder if one is set, else a printer. Failures come back as false, in most cases with
 * a message for the user.
 */
#include "ReportOutput.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
// Callers may pass a null pointer if they do not want the message.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The whole sheet in device pixels, from its corner: 210 mm at 300 dpi is 2480.3 wide. The
// fraction is kept so that the scale stays exact.
QRectF deviceRect(const QSizeF& mm, double dpi)
{
    return QRectF(0, 0, mm.width() * dpi / 25.4, mm.height() * dpi / 25.4);
}

// The largest rectangle with the picture's proportions, centred in the box: a square picture in a
// box of 40 by 20 becomes 20 by 20, moved in by 10. An empty picture size gives the box itself.
QRectF fitted(const QRectF& box, const QSize& picture)
{
    if (picture.isEmpty())
        return box;
    const QSizeF s = QSizeF(picture).scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.x() + (box.width() - s.width()) / 2, box.y() + (box.height() - s.height()) / 2, s.width(),
                  s.height());
}

// One line word by word, the blanks left out. Qt's PDF text layer names
// each glyph after the first character mapped to it, and NanumGothic maps
// control characters to its blank: a drawn blank reads back as U+0001.
void drawWords(QPainter& p, const QRectF& r, Qt::Alignment align, const QString& text)
{
    // Measured for the painter's own device, so the places match the glyphs drawn there.
    const QFontMetricsF fm(p.font(), p.device());
    const double width = fm.horizontalAdvance(text);
    double x = r.left();
    if (align & Qt::AlignRight)
        x = r.right() - width;
    else if (align & Qt::AlignHCenter)
        x = r.center().x() - width / 2;
    // drawText() with a point wants the baseline, not the top, so it is worked out from the ascent
    // or descent. Top is used if no other vertical alignment is set.
    double baseline = r.top() + fm.ascent();
    if (align & Qt::AlignBottom)
        baseline = r.bottom() - fm.descent();
    else if (align & Qt::AlignVCenter)
        baseline = r.center().y() - fm.height() / 2 + fm.ascent();
    int start = 0;
    while (start < text.size()) {
        int end = text.indexOf(u' ', start);
        if (end < 0)
            end = int(text.size());
        // Each word is placed by the width of everything before it, blanks included, so it stands
        // where it would in the undivided line. Two blanks in a row give an empty word, which is
        // skipped.
        if (end > start)
            p.drawText(QPointF(x + fm.horizontalAdvance(text.left(start)), baseline), text.mid(start, end - start));
        start = end + 1;
    }
}

// Draws the pages one after another on a printer or a PDF writer.
bool paintPages(QPagedPaintDevice& device, int resolution, const PageModel& pages, QString* error)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        setError(error, QStringLiteral("출력을 시작할 수 없습니다."));
        return false;
    }
    for (int i = 0; i < pages.pageCount(); ++i) {
        const Page& page = pages.page(i);
        if (i > 0) {
            // The layout has to be set before newPage(), since it applies to the page begun next.
            // The caller sets that of the first page before painting starts.
            device.setPageLayout(pageLayoutOf(page));
            if (!device.newPage()) {
                setError(error, QStringLiteral("다음 페이지를 시작할 수 없습니다."));
                painter.end();
                return false;
            }
        }
        paint(painter, page, deviceRect(page.size(), resolution));
    }
    return painter.end();
}
} // namespace

// Draws one page scaled to the target, with the painter's state put back at the end. An empty page
// or target draws nothing. Pen, font and brush are set per item where they are used, so no item
// depends on the one before.
void paint(QPainter& p, const Page& page, const QRectF& target)
{
    const QSizeF size = page.size();
    if (size.isEmpty() || target.isEmpty())
        return;
    const double sx = target.width() / size.width();
    const double sy = target.height() / size.height();
    auto mapPoint = [&](const QPointF& pt) { return QPointF(target.x() + pt.x() * sx, target.y() + pt.y() * sy); };
    auto mapRect = [&](const QRectF& r) {
        return QRectF(target.x() + r.x() * sx, target.y() + r.y() * sy, r.width() * sx, r.height() * sy);
    };
    auto mapPen = [&](QPen pen) {
        // At least one device pixel, so thin lines do not vanish at low resolution.
        if (pen.style() != Qt::NoPen)
            pen.setWidthF(std::max(pen.widthF() * sx, 1.0));
        return pen;
    };

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem& it : page.items()) {
        switch (it.kind) {
        case PageItem::Kind::Text: {
            if (it.text.isEmpty())
                break;
            QFont f = it.font;
            // The font height in millimetres; a font set in pixels is taken at 96 to the inch. At
            // 300 dpi 10 pt is 3.53 mm or 41.7 pixels, rounded to 42. setPixelSize() does not
            // accept 0, hence the least of 1.
            const double emMm = f.pointSizeF() > 0 ? f.pointSizeF() * 25.4 / 72.0 : f.pixelSize() * 25.4 / 96.0;
            f.setPixelSize(std::max(1, int(std::lround(emMm * sy))));
            p.setFont(f);
            p.setPen(it.color);
            // drawWords() handles a single line without wrapping. Text that wraps, has several
            // lines or holds no blank goes to Qt, unclipped so that slightly wider glyphs are not
            // cut off.
            if (it.wordWrap || it.text.contains(u'\n') || !it.text.contains(u' ')) {
                int flags = int(it.alignment) | Qt::TextDontClip;
                if (it.wordWrap)
                    flags |= Qt::TextWordWrap;
                p.drawText(mapRect(it.rect), flags, it.text);
            } else {
                drawWords(p, mapRect(it.rect), it.alignment, it.text);
            }
            break;
        }
        case PageItem::Kind::Line:
            p.setPen(mapPen(it.pen));
            p.drawLine(mapPoint(it.line.p1()), mapPoint(it.line.p2()));
            break;
        case PageItem::Kind::Rect:
        case PageItem::Kind::Ellipse:
            p.setPen(mapPen(it.pen));
            p.setBrush(it.brush);
            if (it.kind == PageItem::Kind::Rect)
                p.drawRect(mapRect(it.rect));
            else
                p.drawEllipse(mapRect(it.rect));
            break;
        case PageItem::Kind::Image:
            if (!it.image.isNull()) {
                const QRectF box = mapRect(it.rect);
                p.drawImage(it.keepAspect ? fitted(box, it.image.size()) : box, it.image);
            }
            break;
        }
    }
    p.restore();
}

// Rounds the size up so that the last partial pixel is kept: 210 by 297 mm at 96 dpi gives 794 by
// 1123. The page is still scaled to the unrounded size.
QImage renderPage(const Page& page, double dpi, const QColor& sheet)
{
    const QRectF target = deviceRect(page.size(), dpi);
    QImage img(std::max(1, int(std::ceil(target.width()))), std::max(1, int(std::ceil(target.height()))),
               QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(sheet);
    QPainter p(&img);
    paint(p, page, target);
    // Painting must have ended before the image is handed out.
    p.end();
    return img;
}

// Qt wants the upright size plus an orientation: a page of 297 by 210 becomes 210 by 297,
// landscape. ExactMatch keeps unusual sizes from being replaced by a similar standard one. Margins
// are zero because item positions already include them.
QPageLayout pageLayoutOf(const Page& page)
{
    const QSizeF s = page.size();
    const bool landscape = s.width() > s.height();
    const QSizeF upright = landscape ? s.transposed() : s;
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

bool writePdf(const PageModel& pages, const QString& file, QString* error)
{
    if (pages.isEmpty()) {
        setError(error, QStringLiteral("출력할 페이지가 없습니다."));
        return false;
    }
    if (file.isEmpty()) {
        setError(error, QStringLiteral("PDF 파일 이름이 없습니다."));
        return false;
    }
    // Writes to a temporary file that takes the real name at commit(), so a failure leaves an
    // existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("PDF 파일을 쓸 수 없습니다: ") + out.errorString());
        return false;
    }
    bool ok;
    {
        // The inner block ends the writer before the file is committed.
        QPdfWriter writer(&out);
        writer.setTitle(pages.documentName());
        writer.setPageLayout(pageLayoutOf(pages.page(0)));
        ok = paintPages(writer, writer.resolution(), pages, error);
    }
    if (!ok) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        setError(error, QStringLiteral("PDF 파일을 쓸 수 없습니다: ") + out.errorString());
        return false;
    }
    return true;
}

// Empty if the variable is unset or blank; printPages() then uses a printer.
QString printFolder()
{
    return qEnvironmentVariable(kPrintFolderVariable).trimmed();
}

namespace {
// Shared by all prints of this process, so names made within one second still differ.
std::atomic<int> g_printCounter{0};

// A name a file system takes whole: no folder separators or blanks.
QString fileNamePart(QString text)
{
    for (QChar& c : text)
        if (c == u'/' || c == u'\\' || c == u':' || c.isSpace() || c.category() == QChar::Other_Control)
            c = u'_';
    return text;
}

// Every print a file of its own: a name is taken by creating its file, so
// two desks writing into one folder in the same second keep apart.
bool printToFolder(const PageModel& pages, const QString& folder, int copies, QString* error)
{
    if (!QDir().mkpath(folder)) {
        setError(error, QStringLiteral("출력 폴더를 만들 수 없습니다: ") + folder);
        return false;
    }
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        QString file;
        // A name taken by somebody else in the meantime leads to another try with the next number.
        // If opening fails and no such file exists, the folder itself is the problem and trying
        // again would not help.
        for (int attempt = 0; attempt < 100 && file.isEmpty(); ++attempt) {
            const QString candidate = newPrintFile(folder, pages, QDateTime::currentDateTime());
            QFile reserved(candidate);
            if (reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                file = candidate;
            else if (!QFileInfo::exists(candidate)) {
                setError(error, QStringLiteral("PDF 파일을 쓸 수 없습니다: ") + reserved.errorString());
                return false;
            }
        }
        if (file.isEmpty()) {
            setError(error, QStringLiteral("PDF 파일을 쓸 수 없습니다: ") + folder);
            return false;
        }
        if (!writePdf(pages, file, error)) {
            // Removes the empty file that held the name. Copies finished before stay.
            QFile::remove(file);
            return false;
        }
    }
    return true;
}
} // namespace

QString newPrintFile(const QString& folder, const PageModel& pages, const QDateTime& when)
{
    const QString what = fileNamePart(!pages.layoutName().isEmpty()     ? pages.layoutName()
                                      : !pages.documentName().isEmpty() ? pages.documentName()
                                                                        : QStringLiteral("print"));
    const QDir dir(folder);
    // Looks for a free name but does not reserve it; printToFolder() does that. The counter rises
    // with each try, so the loop moves on.
    for (;;) {
        const QString name = QStringLiteral("%1-%2-%3.pdf")
                                 .arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")))
                                 .arg(++g_printCounter, 4, 10, QChar(u'0'))
                                 .arg(what);
        if (!QFileInfo::exists(dir.filePath(name)))
            return dir.filePath(name);
    }
}

// Copies count for the folder and the printer, not for a PDF file, which is written once even if a
// print folder is set.
bool printPages(const PageModel& pages, const PrintOptions& options, QString* error)
{
    if (pages.isEmpty()) {
        setError(error, QStringLiteral("출력할 페이지가 없습니다."));
        return false;
    }
    if (options.toPdf)
        return writePdf(pages, options.pdfFile, error);
    if (const QString folder = printFolder(); !folder.isEmpty())
        return printToFolder(pages, folder, options.copies, error);

    QPrinter printer(QPrinter::HighResolution);
    if (!options.printerName.isEmpty())
        printer.setPrinterName(options.printerName);
    // Without such a printer Qt falls back to writing a PDF nobody asked for.
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid()
        || (!options.printerName.isEmpty() && printer.printerName() != options.printerName)) {
        setError(error, options.printerName.isEmpty()
                            ? QStringLiteral("기본 프린터가 없습니다.")
                            : QStringLiteral("프린터를 찾을 수 없습니다: ") + options.printerName);
        return false;
    }
    printer.setDocName(pages.documentName().isEmpty() ? QStringLiteral("report") : pages.documentName());
    printer.setCopyCount(std::max(1, options.copies));
    // Puts the origin at the corner of the paper rather than of the printable area, as the
    // positions include the margins.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(pages.page(0)));
    return paintPages(printer, printer.resolution(), pages, error);
}
