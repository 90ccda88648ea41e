#pragma once
#include "PageModel.h"
#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QString>

class QPainter;

// Where a print goes. printerName empty: the system's default printer.
// toPdf: the pages go to pdfFile instead (a developer setting uses this to
// keep printer output as files).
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

// Prints on the named or default printer, or writes the PDF of toPdf.
// No printer dialog. False with error when nothing was printed.
bool printPages(const PageModel& pages, const PrintOptions& options, QString* error = nullptr);
