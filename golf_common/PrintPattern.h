#pragma once
#include "FormSupport.h"
#include "SqlQuery.h"
#include "ZZP010.h"
#include "ZZS010.h"
#include "report/ReportOutput.h"
#include <QList>
#include <functional>
#include <memory>

// How every inquiry screen prints or previews its result: the layout gets
// the screen's own SQL text and parameter values, so it reads exactly the
// rows the grid shows (read again: data changed in between prints changed).

// A sum the layout prints: a field of the screen's footer query into one of
// the layout's labels, formatted (empty format: the text as it is). A
// field the footer query lacks is an error of the screen (DbError).
struct SumLabel {
    QString field;
    QString label;
    QString format = QStringLiteral("#,##0");
};

struct PrintJob {
    const SqlQuery* query = nullptr;    // the screen's qryQuery
    const SqlQuery* footer = nullptr;   // the screen's qryFooter, read at its current row
    QList<SumLabel> sums;               // labels the layout lacks are left out
    PrintOptions options;
};

// The layout's part once its conditions are filled: the query handed over,
// the sums copied, the pages prepared, then printed or previewed.
void PrintLayoutPages(TfrmZZP010& layout, PrintTarget target, const PrintJob& job);

// A screen's print handler (bbtPrint, bbtPreview, F11, Shift+F11):
//
//   void bbtPrintClick(PrintTarget target) override
//   {
//       PrintInquiry<TfrmHAP010>(*this, target, printJob({{"SUM_AMT", "qrlSumAmt"}}), [&](TfrmHAP010& p) {
//           p.label("qrlCondition1").setText(DateConditionText(lblWorkDate->text(), WorkDate, wlbYoil->text()));
//       });
//   }
//
// Silent when the clicked button is hidden or disabled; the layout is made
// for this one print and freed in every case.
template <class Layout>
void PrintInquiry(TfrmZZS010& screen, PrintTarget target, const PrintJob& job,
                  const std::function<void(Layout&)>& fill = {})
{
    screen.TfrmZZS010::bbtPrintClick(target);
    const std::unique_ptr<Layout> layout(createForm<Layout>());
    if (fill)
        fill(*layout);
    PrintLayoutPages(*layout, target, job);
}

// A date condition line: caption + " " + ": " + " " + the dashed date + " " + weekday.
QString DateConditionText(const QString& caption, const QString& date, const QString& weekday);
