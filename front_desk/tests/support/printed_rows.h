#pragma once
// The detail rows of an inquiry's print as the tests compare them with the
// grid's.
#include "report/PageModel.h"
#include <QStringList>

// Page after page, the labels "qrd" + field of each detail row, cells joined
// by "|"; the rows counted by the first field's label.
inline QStringList printedRows(const PageModel& pages, const QStringList& fields)
{
    QStringList rows;
    for (const Page& page : pages.pages()) {
        const int n = page.countOf(QStringLiteral("qrd") + fields.first());
        for (int i = 0; i < n; ++i) {
            QStringList cells;
            for (const QString& f : fields)
                cells << page.textOf(QStringLiteral("qrd") + f, i);
            rows << cells.join(u'|');
        }
    }
    return rows;
}
