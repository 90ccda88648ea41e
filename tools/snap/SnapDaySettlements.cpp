// Pictures of the day's settlement inquiries for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "FormSupport.h"
#include "HAP071.h"
#include "HAS071.h"
#include "HAS072.h"
#include "SnapFill.h"
#include "rg/ColumnSpec.h"
#include <QLabel>

namespace {

// The screen on the demo's today (its date at creation), searched.
template <class Screen>
Screen* searchedToday()
{
    return snapfill::searched(snapfill::shownScreen<Screen>());
}

} // namespace

void registerSnapDaySettlements()
{
    FormCatalog::addWidget(QStringLiteral("HAS071"), [] { return searchedToday<TfrmHAS071>(); });
    FormCatalog::addWidget(QStringLiteral("HAS072"), [] { return searchedToday<TfrmHAS072>(); });
    // Today's settlements as HAS071 prints them: its query, its sums, its condition line.
    FormCatalog::addPage(QStringLiteral("TfrmHAP071"), [] {
        std::unique_ptr<TfrmHAS071> s(searchedToday<TfrmHAS071>());
        std::unique_ptr<TfrmHAP071> p(createForm<TfrmHAP071>());
        p->label(QStringLiteral("qrlCondition")).setText(s->SearchedCondition(s->lblWorkDate->text()));
        p->qryQuery.copyFrom(s->qryQuery);
        if (s->qryFooter.isOpen() && !s->qryFooter.eof())
            for (const SumLabel& sum : TfrmHAP071::Sums())
                p->label(sum.label).setText(s->qryFooter.field(sum.field));
        const PageModel pages = p->prepare();
        return pages.pageCount() > 0 ? renderPage(pages.page(0), 200) : QImage();
    });
}
