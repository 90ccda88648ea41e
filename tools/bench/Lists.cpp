// The lists that grow with the history: the visit history searched with its
// default fields (no from-date, no name, member or locker: every visit up
// to today). Each round is one search, up to the grid showing its rows;
// "rows" is what the grid holds then, "rss_mb" how much the process grew
// from before the screen was made to after its first search.
#include "Bench.h"
#include "HAS110.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <malloc.h>

namespace bench {
namespace {

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The screen as the desk opens it, shown, searched with its button; in
// pages (as it ships) or, for comparison, whole.
void historyDefaultFields(benchmark::State& state, bool inPages)
{
    malloc_trim(0);
    const double before = residentMb();
    std::unique_ptr<TfrmHAS110> f(createForm<TfrmHAS110>());
    f->setReadsInPages(inPages);
    f->resize(1008, 670);
    f->show();
    const auto search = [&f] {
        f->bbtSearch->click();
        QApplication::processEvents();   // the grid painted with its rows
        return f->cdsQuery.recordCount();
    };
    const int rows = search();
    if (rows < 300 && !inPages)
        refuse(QStringLiteral("HAS110 with its default fields lists %1 rows").arg(rows));
    if (inPages && (rows != TfrmZZS020::kPageRows || !f->cdsQuery.canFetchMore()))
        refuse(QStringLiteral("HAS110 with its default fields holds %1 rows, not a page").arg(rows));
    const double grown = residentMb() - before;
    for (auto _ : state)
        benchmark::DoNotOptimize(search());
    state.counters["rows"] = rows;
    state.counters["rss_mb"] = grown;
    f.reset();
    malloc_trim(0);
}

void BM_HAS110DefaultFields(benchmark::State& state)
{
    historyDefaultFields(state, true);
}

void BM_HAS110DefaultFieldsWhole(benchmark::State& state)
{
    historyDefaultFields(state, false);
}

} // namespace

// The grid's first page as the desk sees it; the whole read beside it only for comparison.
const Timings registered{
    {"BM_HAS110DefaultFields", BM_HAS110DefaultFields, benchmark::kMillisecond,
     Target{.ms = 10, .rssMb = 300}, "HAS110 default fields (whole history), first rows", true},
    {"BM_HAS110DefaultFieldsWhole", BM_HAS110DefaultFieldsWhole, benchmark::kMillisecond,
     Target{}, "HAS110 default fields read whole (comparison only)"},
};

} // namespace bench
