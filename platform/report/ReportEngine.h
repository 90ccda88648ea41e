#pragma once
#include "PageModel.h"
#include "ReportDefinition.h"
#include <QDateTime>
#include <functional>

// Lays the report out on pages. The first pass places page header, title and
// column header at the top of each page, one detail band per record (a new
// page when the next one would run into the page footer), then the summary;
// the second pass adds the page footers and fills in the page total, now
// that the number of pages is known. With no records a report still prints
// its frame (unless printIfEmpty is off: no pages).
//
// The definition is copied first: before-print hooks change the copy, never
// the caller's definition. Date and time labels show printTime (invalid:
// now). Needs a QGuiApplication (text is measured for auto-size labels).
PageModel prepare(const ReportDefinition& definition, const ReportDataset& data,
                  const QDateTime& printTime = QDateTime());

// A field value under a number mask ("#,##0", "#,##0.00", "0"); values that
// are no number, and an empty mask, leave the text as it is.
QString applyNumberMask(const QString& value, const QString& mask);

// The width in millimetres that a line of text takes in a font with a point
// size (the widest line of several), as the engine measures it; with a wrap
// width, the widest line the text breaks into at words within it.
double reportTextWidthMm(const QFont& font, const QString& text, double wrapWidthMm = 0);

// While it lives, every page model that prepare() makes is handed to `seen`
// as well: a check over what some code prints, whatever that code does with
// its pages. One at a time, on the GUI thread.
class PrepareWatch {
public:
    explicit PrepareWatch(std::function<void(const PageModel&)> seen);
    ~PrepareWatch();
    PrepareWatch(const PrepareWatch&) = delete;
    PrepareWatch& operator=(const PrepareWatch&) = delete;

private:
    std::function<void(const PageModel&)> m_previous;
};
