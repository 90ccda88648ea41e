#pragma once
// The README's timings table from golf-bench's JSON output
// (--benchmark_out_format=json): the machine it ran on, a row per timing
// with both engines' medians, their ratio, the server's statements per
// round and the target, and the rows over their targets. Every verdict is
// worked out from the figures of that one run.
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace bench_table {

// One run's output; `fiveYears`, when not empty, a --years 5 --five-year-rows
// run whose rows follow the year's, marked as such; `before`, when not
// empty, an older build's golf-bench run on the same machine in the same
// session, shown beside the year's rows it has (by name).
struct Runs {
    QJsonObject year;
    QJsonObject fiveYears = {};
    QJsonObject before = {};
};

// golf-bench's JSON file read: the library writes NaN (a coefficient of
// variation of counts that do not vary from 0), which JSON has not; such a
// figure is read as null. Throws std::runtime_error on what is no JSON object.
QJsonObject parseRun(const QByteArray& json);

// The markdown: the machine line, the table, then the list of the rows
// outside their targets. Throws std::runtime_error on output golf-bench
// does not write (no timings described in its context).
QString timingsMarkdown(const Runs& runs);

} // namespace bench_table
