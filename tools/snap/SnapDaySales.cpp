// Pictures of the daily sales by course and tee time for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "FormSupport.h"
#include "HBP040.h"
#include "HBS040.h"
#include "Routines.h"
#include "SnapFill.h"
#include "report/ReportOutput.h"
#include "rg/RgMaskEdit.h"
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <memory>

namespace {

// The screen searched on the demo's yesterday (the closed day).
TfrmHBS040* searchedYesterday()
{
    auto* f = snapfill::shownScreen<TfrmHBS040>();
    const QDate today = QDate::fromString(TodayText(), QStringLiteral("yyyyMMdd"));
    f->mdtWorkDate->setValue(today.addDays(-1).toString(QStringLiteral("yyyyMMdd")));
    snapfill::searched(f);
    return f;
}

} // namespace

void registerSnapDaySales()
{
    FormCatalog::addWidget(QStringLiteral("HBS040"), [] { return searchedYesterday(); });
    // Yesterday's first page as HBS040 prints it: its query, its "계" line, its condition line.
    FormCatalog::addPage(QStringLiteral("TfrmHBP040"), [] {
        std::unique_ptr<TfrmHBS040> s(searchedYesterday());
        std::unique_ptr<TfrmHBP040> p(createForm<TfrmHBP040>());
        p->label(QStringLiteral("qrlCondition")).setText(s->SearchedCondition(s->lblWorkDate->text()));
        p->qryQuery.copyFrom(s->qryQuery);
        if (s->qryFooter.isOpen() && !s->qryFooter.eof())
            for (const SumLabel& sum : TfrmHBP040::Sums())
                p->label(sum.label).setText(s->qryFooter.field(sum.field));
        const PageModel pages = p->prepare();
        return pages.pageCount() > 0 ? renderPage(pages.page(0), 200) : QImage();
    });
}
