/*
 * Carries an inquiry screen's query and footer sums into a print layout, prepares the pages and
 * sends them to the printer or the preview. The query has to be copied first, because preparing
 * the pages runs it again.
 */
#include "PrintPattern.h"
#include "Interaction.h"
#include "Routines.h"
#include "rg/ColumnSpec.h"

void PrintLayoutPages(TfrmZZP010& layout, PrintTarget target, const PrintJob& job)
{
    // Without a query the layout keeps its own one untouched.
    if (job.query)
        layout.qryQuery.copyFrom(*job.query);

    const SqlQuery* footer = job.footer;
    if (footer && footer->isOpen() && !footer->eof()) {
        for (const SumLabel& sum : job.sums) {
            ReportElement* e = layout.report().findElement(sum.label);
            // The kind is tested because the cast below is valid for labels only.
            if (!e || e->kind() != ReportElement::Kind::Label)
                continue;
            const QString value = footer->field(sum.field);
            static_cast<ReportLabel*>(e)->setText(sum.format.isEmpty() ? value : rgFormatNumber(value, sum.format));
        }
    }

    // prepare() reopens the layout's query and puts the page total into
    // every page footer.
    const PageModel pages = layout.prepare();
    if (target == PrintTarget::Printer)
        interaction().print(pages, job.options);
    else
        interaction().preview(pages);
}

QString DateConditionText(const QString& caption, const QString& date, const QString& weekday)
{
    return caption + QStringLiteral(" ") + QStringLiteral(": ") + QStringLiteral(" ") + DashDate(date)
           + QStringLiteral(" ") + weekday;
}
