#pragma once
#include "PageModel.h"
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPageLayout>
#include <QString>

class QPainter;

// Where a print goes. printerName empty: the system's default printer.
// toPdf: the pages go to pdfFile instead. Without toPdf, the print folder
// (printFolder()) takes the place of every printer.
struct PrintOptions {
    QString printerName;
    int copies = 1;
    bool toPdf = false;
    QString pdfFile;
};

// Paints a page scaled into target (device coordinates of the painter);
// printer, PDF, preview and pictures all draw through this.
void paint(QPainter& painter, const Page& page, const QRectF& target);

// The page as a picture at the given resolution, on a white sheet.
QImage renderPage(const Page& page, double dpi = 96, const QColor& sheet = Qt::white);

// Paper size and orientation of a page, no margins (pages are painted whole).
QPageLayout pageLayoutOf(const Page& page);

// Writes every page into a PDF. The file is replaced only once it is
// complete; on failure it is left as it was and error tells why.
bool writePdf(const PageModel& pages, const QString& file, QString* error = nullptr);

// The folder that takes every print as a PDF file of its own instead of a
// printer (a machine without one, a look at what would print): the
// environment's GOLF_PRINT_TO_PDF; empty: the printers.
inline constexpr char kPrintFolderVariable[] = "GOLF_PRINT_TO_PDF";
QString printFolder();

// A file name in folder no file has yet: "yyyyMMdd-HHmmss-NNNN-" + the
// layout name (else the document name, else "print") + ".pdf", the counter
// rising with every print of the process, so the names sort in print order.
QString newPrintFile(const QString& folder, const PageModel& pages, const QDateTime& when);

// Prints on the named or default printer, writes the PDF of toPdf, or a new
// file in the print folder when there is one. No printer dialog. False with
// error when nothing was printed.
bool printPages(const PageModel& pages, const PrintOptions& options, QString* error = nullptr);
