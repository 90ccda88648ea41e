/*
 * Turns a JSON benchmark run into a Markdown table that sets SQLite and PostgreSQL times against
 * the targets carried in the run's own context. parseRun makes the text parseable, and
 * timingsMarkdown drives the rest: described reads the targets, rowsOf attaches figures to them by
 * name, and linesOf judges each row and folds groups into single lines. A row list should pass
 * through linesOf once, because judge appends to each row's verdicts. The lines point into the row
 * lists, which must stay alive and unresized until the text is built.
 */
#include "TimingsTable.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace bench_table {
namespace {

// What golf-bench says of one timing (its "golf_timings" context).
struct Described {
    QString name, action, group;
    // A 0, which is also what a missing JSON field reads as, means no target of that kind.
    double ms = 0, pgRatio = 0, statements = 0, rssMb = 0;
};

// One timing's figures on one engine.
struct Figures {
    // When set with samples empty, it came from a median entry and plain runs no longer change it;
    // with samples filled, it is their running median.
    std::optional<double> ms;
    std::optional<double> statements;
    std::optional<double> rssMb;
    QString error;
    QList<double> samples;   // the rounds' times when the run kept no median
};

struct Row {
    Described what;
    Figures sqlite, pg;
    QStringList over;   // why it is outside its target; empty: within
    // An error counts as measured, so a failing timing stays in the table instead of being dropped
    // by rowsOf.
    bool measured() const { return sqlite.ms || pg.ms || !sqlite.error.isEmpty() || !pg.error.isEmpty(); }
    // Empty unless both engines have a time and SQLite's is above 0, which also rules out a
    // division by zero.
    std::optional<double> ratio() const
    {
        if (sqlite.ms && pg.ms && *sqlite.ms > 0)
            return *pg.ms / *sqlite.ms;
        return std::nullopt;
    }
    double slowest() const { return std::max(sqlite.ms.value_or(0), pg.ms.value_or(0)); }
};

// A unit not listed, such as "ms" itself, passes through unchanged; 2500000 ns becomes 2.5.
double toMs(double value, const QString& unit)
{
    if (unit == QLatin1String("ns"))
        return value / 1e6;
    if (unit == QLatin1String("us"))
        return value / 1e3;
    if (unit == QLatin1String("s"))
        return value * 1e3;
    return value;
}

// Three significant figures, at most two decimals: 0.058, 1.64, 30.7, 408.
QString figure(double v)
{
    // log10(0) is minus infinity, which has no valid conversion to int below.
    if (v == 0)
        return QStringLiteral("0");
    // 30.7 has exponent 1 and gets 2 - 1 = 1 decimal, 408 gets none; 0.058 has exponent -2, asks
    // for 4 and is held to 3.
    const int digits = std::clamp(2 - int(std::floor(std::log10(std::fabs(v)))), 0, 3);
    return QString::number(v, 'f', digits);
}

// A target as it was set: 10, 2.5, 300.
QString plain(double v)
{
    return QString::number(v, 'g', 6);
}

// Within 0.05 of a whole number the fraction is dropped: 3.04 gives 3, while 2.5 stays 2.5.
QString count(double v)
{
    const double whole = std::round(v);
    return std::fabs(v - whole) < 0.05 ? QString::number(qint64(whole)) : QString::number(v, 'f', 1);
}

QList<Described> described(const QJsonObject& run)
{
    // The descriptions are JSON stored as a string inside the JSON, so they need a second parse. A
    // missing context yields an empty string, which is no array and ends in the exception below.
    const QJsonDocument doc =
        QJsonDocument::fromJson(run.value(QStringLiteral("context")).toObject().value(QStringLiteral("golf_timings")).toString().toUtf8());
    if (!doc.isArray())
        throw std::runtime_error("not golf-bench's output: its context describes no timings");
    QList<Described> list;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        list.append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("action")).toString(),
                     o.value(QStringLiteral("group")).toString(), o.value(QStringLiteral("ms")).toDouble(),
                     o.value(QStringLiteral("pgRatio")).toDouble(), o.value(QStringLiteral("statements")).toDouble(),
                     o.value(QStringLiteral("rssMb")).toDouble()});
    }
    return list;
}

// The figures of every "timing/engine" run: the median where the run has
// repetitions, else the median of its runs.
QList<Row> rowsOf(const QJsonObject& run, const QList<Described>& what)
{
    QMap<QString, int> byName;
    QList<Row> rows;
    QString firstServer;
    for (const Described& d : what) {
        // A name described twice keeps only its later index here, so the earlier row receives no
        // figures and is dropped at the end.
        byName.insert(d.name, int(rows.size()));
        rows.append({d, {}, {}, {}});
    }
    for (const QJsonValue& v : run.value(QStringLiteral("benchmarks")).toArray()) {
        const QJsonObject b = v.toObject();
        QString runName = b.value(QStringLiteral("run_name")).toString(b.value(QStringLiteral("name")).toString());
        // what the library adds of a row's own settings: "BM_x/sqlite/iterations:1"
        static const QRegularExpression settings(QStringLiteral("(/(iterations|repeats|min_time|min_warmup_time|real_time|manual_time):[^/]*)+$"));
        // With the settings left on, the engine would read "sqlite/iterations:1" and fail the
        // exact comparison below.
        runName.remove(settings);
        // "BM_x/sqlite", "BM_x/pg:host:port/db": the engine follows the timing's own name
        Row* row = nullptr;
        QString engine;
        // The longest matching name wins. With both "BM_x" and "BM_x/big" described,
        // "BM_x/big/sqlite" matches each, and the shorter one would leave "big/sqlite" as the
        // engine. The pointer into rows stays valid because the list no longer grows in this loop.
        for (auto it = byName.constBegin(); it != byName.constEnd(); ++it)
            if (runName.startsWith(it.key() + u'/') && (!row || it.key().size() > row->what.name.size())) {
                row = &rows[it.value()];
                engine = runName.mid(it.key().size() + 1);
            }
        if (!row || (engine != QLatin1String("sqlite") && !engine.startsWith(QLatin1String("pg:"))))
            continue;
        if (engine != QLatin1String("sqlite")) {   // the first server of the run
            // A row has room for one PG server, so entries of any other server are skipped for all
            // timings, errors included.
            if (firstServer.isEmpty())
                firstServer = engine;
            else if (engine != firstServer)
                continue;
        }
        Figures& f = engine == QLatin1String("sqlite") ? row->sqlite : row->pg;
        if (b.value(QStringLiteral("error_occurred")).toBool()) {
            f.error = b.value(QStringLiteral("error_message")).toString();
            continue;
        }
        const bool aggregate = b.value(QStringLiteral("run_type")).toString() == QLatin1String("aggregate");
        // Other aggregates, such as a mean or a deviation, would otherwise be taken for times.
        if (aggregate && b.value(QStringLiteral("aggregate_name")).toString() != QLatin1String("median"))
            continue;
        const double ms = toMs(b.value(QStringLiteral("real_time")).toDouble(), b.value(QStringLiteral("time_unit")).toString());
        if (aggregate) {
            f.ms = ms;
            // A set time beside empty samples marks the median as taken, so plain runs are ignored
            // after it and replaced when they came before it.
            f.samples.clear();
        } else if (!f.ms || !f.samples.isEmpty()) {
            // The median is worked out again after each run: times of 3, 1 and 2 give 3, then (1 +
            // 3) / 2 = 2, then 2.
            f.samples.append(ms);
            QList<double> sorted = f.samples;
            std::sort(sorted.begin(), sorted.end());
            const qsizetype n = sorted.size();
            f.ms = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        } else {
            continue;   // a median is there already
        }
        // isDouble passes over a missing counter and the null that parseRun puts in place of nan.
        // Only the time is a median over plain runs; for the counters the last run's number
        // stands.
        if (const QJsonValue n = b.value(QStringLiteral("statements")); n.isDouble())
            f.statements = n.toDouble();
        if (const QJsonValue mb = b.value(QStringLiteral("rss_mb")); mb.isDouble())
            f.rssMb = mb.toDouble();
    }
    rows.removeIf([](const Row& r) { return !r.measured(); });
    return rows;
}

// Appends one reason per missed target, and one for an error even where no target is set. A figure
// equal to its target is within; a missing figure is not judged.
void judge(Row& r)
{
    const Described& t = r.what;
    for (const auto& [label, f] : {std::pair{QStringLiteral("SQLite"), &r.sqlite}, std::pair{QStringLiteral("PG"), &r.pg}}) {
        if (!f->error.isEmpty())
            r.over << QStringLiteral("fails on %1: %2").arg(label, f->error);
        if (t.ms > 0 && f->ms && *f->ms > t.ms)
            r.over << QStringLiteral("%1 %2 ms > %3 ms").arg(label, figure(*f->ms), plain(t.ms));
        if (t.rssMb > 0 && f->rssMb && *f->rssMb > t.rssMb)
            r.over << QStringLiteral("%1 %2 MB > %3 MB").arg(label, figure(*f->rssMb), plain(t.rssMb));
    }
    if (t.pgRatio > 0 && r.ratio() && *r.ratio() > t.pgRatio)
        r.over << QStringLiteral("PG÷SQLite %1 > %2").arg(figure(*r.ratio()), plain(t.pgRatio));
    // The margin matches the rounding in count: 3.04 against a target of 3 prints as 3 and passes,
    // 3.1 does not.
    if (t.statements > 0 && r.pg.statements && *r.pg.statements > t.statements + 0.05)
        r.over << QStringLiteral("%1 statements > %2").arg(count(*r.pg.statements), count(t.statements));
}

// The dash for no target is also what timingsMarkdown compares with to choose its verdict, so the
// two must change together.
QString targetText(const Described& t)
{
    QStringList parts;
    if (t.ms > 0)
        parts << QStringLiteral("≤ %1 ms").arg(plain(t.ms));
    if (t.pgRatio > 0)
        parts << QStringLiteral("PG ≤ %1× SQLite").arg(plain(t.pgRatio));
    if (t.statements > 0)
        parts << (t.statements == 1 ? QStringLiteral("≤ 1 statement") : QStringLiteral("≤ %1 statements").arg(count(t.statements)));
    if (t.rssMb > 0)
        parts << QStringLiteral("≤ %1 MB").arg(plain(t.rssMb));
    return parts.isEmpty() ? QStringLiteral("–") : parts.join(QStringLiteral(", "));
}

QString label(const Described& t)
{
    return t.action.isEmpty() ? QStringLiteral("`%1`").arg(t.name) : QStringLiteral("%1 (`%2`)").arg(t.action, t.name);
}

// A failure outranks a time, even if other runs of the same timing gave one.
QString cell(const Figures& f)
{
    if (!f.error.isEmpty())
        return QStringLiteral("fails");
    if (!f.ms)
        return QStringLiteral("–");
    QString text = figure(*f.ms);
    if (f.rssMb)
        text += QStringLiteral(", %1 MB").arg(figure(*f.rssMb));
    return text;
}

struct Line {
    QString action;
    const Row* figures;   // the row whose figures the line shows
    QString target;
    QStringList over;
    bool fiveYears = false;
};

// The table's lines: a group's rows make one line with its slowest row's
// figures, over its target when any of them is; each row over its target
// goes to `outside` on its own.
QList<Line> linesOf(QList<Row>& rows, const QString& suffix, QStringList& outside)
{
    const bool fiveYears = !suffix.isEmpty();
    QList<Line> lines;
    // Holds indexes, not pointers, because appending to lines can move its elements.
    QMap<QString, qsizetype> groupLine;
    for (Row& r : rows) {
        judge(r);
        if (!r.over.isEmpty())
            outside << QStringLiteral("%1%2: %3").arg(label(r.what), suffix, r.over.join(QStringLiteral("; ")));
        if (r.what.group.isEmpty()) {
            lines.append({label(r.what) + suffix, &r, targetText(r.what), r.over, fiveYears});
            continue;
        }
        auto it = groupLine.find(r.what.group);
        if (it == groupLine.end()) {
            groupLine.insert(r.what.group, lines.size());
            // The target shown for a group is that of its first row, though each row is judged by
            // its own.
            lines.append({{}, &r, targetText(r.what), {}, fiveYears});
            it = groupLine.find(r.what.group);
        }
        Line& line = lines[*it];
        // Rows compare by the larger of their two engines' times, and the earlier row stays on a
        // tie.
        if (r.slowest() > line.figures->slowest())
            line.figures = &r;
        // Only the last part of the name is shown: "BM_x/big" gives "big".
        if (!r.over.isEmpty())
            line.over << QStringLiteral("%1 %2").arg(r.what.name.section(u'/', -1), r.over.join(QStringLiteral(", ")));
        // Written again for each row, since the slowest may just have changed.
        line.action = QStringLiteral("%1%2 (the slowest: %3)").arg(r.what.group, suffix, label(line.figures->what));
    }
    return lines;
}

QString machineLine(const QJsonObject& run, const QList<Row>& rows)
{
    const QJsonObject c = run.value(QStringLiteral("context")).toObject();
    QStringList parts;
    parts << QStringLiteral("%1, %2 cores at %3 MHz")
                 .arg(c.value(QStringLiteral("golf_processor")).toString(QStringLiteral("(processor not named)")))
                 .arg(c.value(QStringLiteral("num_cpus")).toInt())
                 .arg(c.value(QStringLiteral("mhz_per_cpu")).toInt());
    if (const QString system = c.value(QStringLiteral("golf_system")).toString(); !system.isEmpty())
        parts << system;
    // Times are kept in ms, hence the factor: 0.058 ms prints as 58.0 µs.
    for (const Row& r : rows)
        if (r.what.name == QLatin1String("BM_RoundTrip") && r.pg.ms)
            parts << QStringLiteral("a localhost round trip (`SELECT 1`) of %1 µs").arg(figure(*r.pg.ms * 1000));
    if (const QString pg = c.value(QStringLiteral("golf_pg_version")).toString(); !pg.isEmpty())
        parts << QStringLiteral("PostgreSQL %1").arg(pg);
    const QJsonArray load = c.value(QStringLiteral("load_avg")).toArray();
    if (!load.isEmpty())
        parts << QStringLiteral("load average %1 at the start").arg(QString::number(load.first().toDouble(), 'f', 1));
    // The context holds the number as a string; a missing or unreadable one becomes 0 and reads as
    // a year.
    const int years = c.value(QStringLiteral("golf_years")).toString().toInt();
    parts << (years > 1 ? QStringLiteral("%1 years of data").arg(years) : QStringLiteral("a year of data"));
    if (const QString date = c.value(QStringLiteral("date")).toString(); !date.isEmpty())
        parts << QStringLiteral("run of %1").arg(date);
    return QStringLiteral("Measured on: ") + parts.join(QStringLiteral("; ")) + u'.';
}

} // namespace

QJsonObject parseRun(const QByteArray& json)
{
    QByteArray text = json;
    // JSON has no nan or infinity, and one of them would make the whole parse fail. The colon and
    // spaces are captured to be put back, so `"x": -inf` becomes `"x": null`.
    static const QRegularExpression notNumbers(QStringLiteral(R"((:\s*)-?(nan|NaN|inf|Infinity)\b)"));
    text = QString::fromUtf8(text).replace(notNumbers, QStringLiteral("\\1null")).toUtf8();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (!doc.isObject())
        throw std::runtime_error(qPrintable(error.errorString()));
    return doc.object();
}

QString timingsMarkdown(const Runs& runs)
{
    // The variable hides the function of the same name from here on, hence the qualified calls.
    const QList<Described> described = bench_table::described(runs.year);
    QList<Row> year = rowsOf(runs.year, described);
    QList<Row> five = runs.fiveYears.isEmpty() ? QList<Row>() : rowsOf(runs.fiveYears, bench_table::described(runs.fiveYears));
    // an older build's run, its rows by the names of this one's
    QMap<QString, Row> before;
    if (!runs.before.isEmpty())
        for (const Row& r : rowsOf(runs.before, described))
            before.insert(r.what.name, r);
    QStringList outside;
    QList<Line> lines = linesOf(year, QString(), outside);
    lines.append(linesOf(five, QStringLiteral(", five years"), outside));

    QString md = machineLine(runs.year, year) + QStringLiteral("\n\n");
    const bool withBefore = !runs.before.isEmpty();
    md += withBefore ? QStringLiteral("| action | SQLite before | SQLite ms | PG before | PG ms | PG ÷ SQLite | statements before |"
                                      " statements on the server | target | over / within |\n"
                                      "|---|---|---|---|---|---|---|---|---|---|\n")
                     : QStringLiteral("| action | SQLite ms | PG ms | PG ÷ SQLite | statements on the server | target | over / within |\n"
                                      "|---|---|---|---|---|---|---|\n");
    auto statements = [](const Figures& f) { return f.statements ? count(*f.statements) : QStringLiteral("–"); };
    for (const Line& l : lines) {
        const Row& r = *l.figures;
        const QString ratio = r.ratio() ? figure(*r.ratio()) : QStringLiteral("–");
        // Misses come first, so a failing timing without a target still reads as over.
        const QString verdict = !l.over.isEmpty()        ? QStringLiteral("over: ") + l.over.join(QStringLiteral("; "))
                                : l.target == u"–" ? QStringLiteral("–")
                                                   : QStringLiteral("within");
        if (withBefore) {
            // the five-year rows are this build's only
            const auto b = l.fiveYears ? before.constEnd() : before.constFind(r.what.name);
            // A row with no figures makes its cells print as dashes.
            const Row none{};
            const Row& was = b == before.constEnd() ? none : *b;
            // The first call fills %1 to %9 together and leaves %10 for the verdict.
            md += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 |\n")
                      .arg(l.action, cell(was.sqlite), cell(r.sqlite), cell(was.pg), cell(r.pg), ratio, statements(was.pg),
                           statements(r.pg), l.target)
                      .arg(verdict);
        } else {
            md += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 |\n")
                      .arg(l.action, cell(r.sqlite), cell(r.pg), ratio, statements(r.pg), l.target, verdict);
        }
    }
    md += QStringLiteral("\nOutside the targets on this machine:\n");
    if (outside.isEmpty())
        md += QStringLiteral("- none\n");
    for (const QString& o : std::as_const(outside))
        md += QStringLiteral("- ") + o + u'\n';
    return md;
}

} // namespace bench_table
