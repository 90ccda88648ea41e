#pragma once
// What the benchmark files of golf-bench share: a named timing, the end of
// a run whose answer is wrong, the dates asked about, and an inquiry
// screen's search timed through its own button.
#include "FormSupport.h"
#include <QString>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace bench {

struct Timing {
    const char* name;
    void (*fn)(benchmark::State&);
    benchmark::TimeUnit unit;
};

// Ends the run: `what` went wrong on the database in use.
[[noreturn]] void refuse(const QString& what);

// "yyyymmdd" of n days before today.
QString daysAgo(int n);

// Each round is one search; answers the rows the grid holds (a page of a
// list read in pages).
template <class Screen>
int searchOnScreen(Screen& f)
{
    f.bbtSearch->click();
    return f.cdsQuery.isOpen() ? f.cdsQuery.recordCount() : -1;
}

// An inquiry screen as the desk opens it: created, its fields set by
// `prepare`, then searched with its button. The first search, read whole,
// must list at least `fewest` rows and pass `check` (what it finds wrong,
// empty when nothing), else the run ends.
template <class Screen, class Prepare, class Check>
void benchScreen(benchmark::State& state, const char* code, int fewest, Prepare prepare, Check check)
{
    std::unique_ptr<Screen> f(createForm<Screen>());
    prepare(*f);
    searchOnScreen(*f);
    // a list read in pages is checked whole; each round times its first page
    f->cdsQuery.fetchAll();
    const int rows = f->cdsQuery.isOpen() ? f->cdsQuery.recordCount() : -1;
    if (rows < fewest)
        refuse(QStringLiteral("%1 lists %2 rows, fewer than %3").arg(QString::fromLatin1(code)).arg(rows).arg(fewest));
    if (const QString wrong = check(*f); !wrong.isEmpty())
        refuse(QString::fromLatin1(code) + QStringLiteral(": ") + wrong);
    for (auto _ : state)
        benchmark::DoNotOptimize(searchOnScreen(*f));
    state.counters["rows"] = rows;
}

template <class Screen, class Prepare>
void benchScreen(benchmark::State& state, const char* code, int fewest, Prepare prepare)
{
    benchScreen<Screen>(state, code, fewest, prepare, [](Screen&) { return QString(); });
}

// The searches of the statistics screens (Statistics.cpp).
const std::vector<Timing>& statisticsTimings();
// The lists that grow with the history (Lists.cpp).
const std::vector<Timing>& listTimings();

} // namespace bench
