#pragma once
// What the benchmark files of golf-bench share: a named timing, the end of
// a run whose answer is wrong, the dates asked about, and an inquiry
// screen's search timed through its own button.
#include "FormSupport.h"
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// What a timing must reach, judged on the figures of one run on one
// machine (golf-bench-table). A zero is no target of that kind.
struct Target {
    double ms = 0;          // the median on each engine, at most
    double pgRatio = 0;     // PostgreSQL ÷ SQLite, at most
    double statements = 0;  // statements the server runs per round, at most
    double rssMb = 0;       // the "rss_mb" counter on each engine, at most
};

// The house targets.
inline constexpr Target kDeskTarget{.ms = 10};         // a desk's search, save or price look-up
inline constexpr Target kStatisticsTarget{.ms = 200};  // statistics and reports over months or years
inline constexpr Target kScreenTarget{.ms = 300};      // a screen opened
inline constexpr Target kLookUpTarget{.ms = 10, .statements = 1};
inline constexpr Target kSaveTarget{.ms = 10, .pgRatio = 2.5, .statements = 30};
inline constexpr Target kTeeSheetTarget{.ms = 10, .pgRatio = 2};

struct Timing {
    std::string name;
    std::function<void(benchmark::State&)> fn;
    benchmark::TimeUnit unit;
    Target target = {};
    std::string action = {};   // the table's words for it; empty: the name
    bool fiveYears = false;    // a row of --five-year-rows too (grows with the history)
    int rounds = 0;            // a fixed number of rounds, 0: as many as the library picks
    std::string group = {};    // rows of one group make one table row (the slowest)
};

// A benchmark file's timings, registered by a static object of the file:
//     const bench::Timings registered{{"BM_X", BM_X, benchmark::kMillisecond, bench::kDeskTarget, "what it does"}};
// They run after main.cpp's and the statistics, file by file.
class Timings {
public:
    Timings(std::initializer_list<Timing> timings);
    static const std::vector<Timing>& all() { return registry(); }

private:
    static std::vector<Timing>& registry();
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
// Every screen of the program table opened, and ten open at once (Screens.cpp).
std::vector<Timing> screenTimings();

} // namespace bench
