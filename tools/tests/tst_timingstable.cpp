// The timings table made from golf-bench's JSON output: medians, ratios and
// statements per engine, each verdict worked out from the run's own figures.
#include "TimingsTable.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <stdexcept>
#include <tuple>

namespace {

// These tests feed made-up benchmark runs to the table writer and compare the Markdown that comes
// back. timing() describes a row and its targets, result() gives one engine's figures for it, and
// run() packs both into the JSON of a whole run. tableOf() turns runs into the table, and
// outsideOf() cuts out the list that follows it. A row's description and its figures meet only
// through the name, so both must be given the same one. The server's name holds a slash itself, so
// the last slash of a result's name does not mark where the engine begins.
const QString kServer = QStringLiteral("pg:localhost:5432/bench");

QJsonObject timing(const QString& name, const QJsonObject& targets, const QString& action = {}, const QString& group = {})
{
    // The targets lie beside the name, action and group in one flat object. These three are
    // inserted last and would replace a target with the same key.
    QJsonObject o = targets;
    o.insert(QStringLiteral("name"), name);
    o.insert(QStringLiteral("action"), action);
    o.insert(QStringLiteral("group"), group);
    return o;
}

// One engine's run of a timing as Google Benchmark writes it; `extra` its counters.
QJsonObject result(const QString& name, const QString& engine, double time, const QString& unit,
                   const QJsonObject& extra = {})
{
    // Counters sit at the top level next to the times, as the library writes them, so a counter
    // must not use one of the keys set below.
    QJsonObject o = extra;
    o.insert(QStringLiteral("name"), name + u'/' + engine);
    o.insert(QStringLiteral("run_name"), name + u'/' + engine);
    o.insert(QStringLiteral("run_type"), QStringLiteral("iteration"));
    o.insert(QStringLiteral("real_time"), time);
    // Half the real time, so a table that read the wrong clock would show other figures: 15.35
    // instead of 30.7 for the saved team.
    o.insert(QStringLiteral("cpu_time"), time / 2);
    o.insert(QStringLiteral("time_unit"), unit);
    return o;
}

// Turns a copy of a plain result into the aggregate the library adds after repetitions. Only the
// name gets the suffix. run_name stays as it was, so BM_X/sqlite_median still carries BM_X/sqlite
// there.
QJsonObject withMedian(QJsonObject o)
{
    o.insert(QStringLiteral("name"), o.value(QStringLiteral("name")).toString() + QStringLiteral("_median"));
    o.insert(QStringLiteral("run_type"), QStringLiteral("aggregate"));
    o.insert(QStringLiteral("aggregate_name"), QStringLiteral("median"));
    return o;
}

QJsonObject run(const QJsonArray& timings, const QJsonArray& benchmarks, int years = 1)
{
    // The golf_ entries are all strings, even the number of years. The timings are a JSON text
    // inside the JSON, which the reader has to parse a second time.
    const QJsonObject context{
        {QStringLiteral("date"), QStringLiteral("2026-12-18T07:00:00+00:00")},
        {QStringLiteral("num_cpus"), 15},
        {QStringLiteral("mhz_per_cpu"), 2000},
        {QStringLiteral("load_avg"), QJsonArray{0.42, 0.5, 0.6}},
        {QStringLiteral("golf_processor"), QStringLiteral("AMD EPYC")},
        {QStringLiteral("golf_pg_version"), QStringLiteral("15.5")},
        {QStringLiteral("golf_years"), QString::number(years)},
        {QStringLiteral("golf_timings"), QString::fromUtf8(QJsonDocument(timings).toJson(QJsonDocument::Compact))},
    };
    return {{QStringLiteral("context"), context}, {QStringLiteral("benchmarks"), benchmarks}};
}

// Three targets in one row: the time, the ratio of the engines and the statement count. Each is
// judged on its own, so a single row can list up to three faults for the server.
const QJsonObject kSave{{QStringLiteral("ms"), 10}, {QStringLiteral("pgRatio"), 2.5}, {QStringLiteral("statements"), 30}};

// An empty second run means there is no five-year run, and the table then holds the year's rows
// alone.
QString tableOf(const QJsonObject& year, const QJsonObject& five = {})
{
    return bench_table::timingsMarkdown({year, five});
}

QStringList outsideOf(const QString& md)
{
    // If the heading is absent the result is an empty list, which differs from the "- none" of a
    // run with nothing over. A table that lost its list therefore fails the comparison. Skipping
    // empty parts drops the piece after the last newline.
    return md.section(QStringLiteral("Outside the targets on this machine:\n"), 1).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// The tests share no members and need no set-up, so they can run alone or in any order.
class TestTimingsTable : public QObject {
    Q_OBJECT
private slots:
    void wholeTable();
    // Qt Test pairs this with verdicts() by its name, and the two must be renamed together.
    void verdicts_data();
    void verdicts();
    void medianOfRepetitions();
    void fixedRoundsInTheName();
    void screensMakeOneLine();
    void fiveYearRowsFollow();
    void beforeBesideAfter();
    void notTheBenchsOutput();
    void notANumberIsNoFigure();
};

// The machine line, a row per timing with both engines in milliseconds, and
// the rows over their targets listed after the table.
void TestTimingsTable::wholeTable()
{
    // Each row uses another time unit, and all must come out in milliseconds: 77 us gives 0.077,
    // 28000000 ns gives 28.0 and 0.027 s gives 27.0. The round trip also feeds the machine line,
    // there in microseconds. BM_NotRun is described but has no result, so the expected text has no
    // row for it.
    const QJsonObject year = run(
        {timing(QStringLiteral("BM_RoundTrip"), {{QStringLiteral("statements"), 1}}, QStringLiteral("SELECT 1")),
         timing(QStringLiteral("BM_SaveTeamOfFour"), kSave, QStringLiteral("save a team of four")),
         timing(QStringLiteral("BM_HHS020"), {{QStringLiteral("ms"), 200}}),
         timing(QStringLiteral("BM_NotRun"), {{QStringLiteral("ms"), 10}})},
        {result(QStringLiteral("BM_RoundTrip"), QStringLiteral("sqlite"), 2, QStringLiteral("us")),
         result(QStringLiteral("BM_RoundTrip"), kServer, 77, QStringLiteral("us"), {{QStringLiteral("statements"), 1}}),
         result(QStringLiteral("BM_SaveTeamOfFour"), QStringLiteral("sqlite"), 5.81, QStringLiteral("ms")),
         result(QStringLiteral("BM_SaveTeamOfFour"), kServer, 30.7, QStringLiteral("ms"), {{QStringLiteral("statements"), 56}}),
         result(QStringLiteral("BM_HHS020"), QStringLiteral("sqlite"), 28000000, QStringLiteral("ns")),
         result(QStringLiteral("BM_HHS020"), kServer, 0.027, QStringLiteral("s"), {{QStringLiteral("statements"), 2}})});
    // The whole text is compared, with blank lines, units and rounding, so a change of wording in
    // the table has to be made here too. The ratio is PG over SQLite: 30.7 / 5.81 gives 5.28, and
    // 27.0 / 28.0 gives 0.964.
    const QString expected = QStringLiteral(
        "Measured on: AMD EPYC, 15 cores at 2000 MHz; a localhost round trip (`SELECT 1`) of 77.0 µs; PostgreSQL 15.5;"
        " load average 0.4 at the start; a year of data; run of 2026-12-18T07:00:00+00:00.\n"
        "\n"
        "| action | SQLite ms | PG ms | PG ÷ SQLite | statements on the server | target | over / within |\n"
        "|---|---|---|---|---|---|---|\n"
        "| SELECT 1 (`BM_RoundTrip`) | 0.002 | 0.077 | 38.5 | 1 | ≤ 1 statement | within |\n"
        "| save a team of four (`BM_SaveTeamOfFour`) | 5.81 | 30.7 | 5.28 | 56 | ≤ 10 ms, PG ≤ 2.5× SQLite, ≤ 30 statements"
        " | over: PG 30.7 ms > 10 ms; PG÷SQLite 5.28 > 2.5; 56 statements > 30 |\n"
        "| `BM_HHS020` | 28.0 | 27.0 | 0.964 | 2 | ≤ 200 ms | within |\n"
        "\n"
        "Outside the targets on this machine:\n"
        "- save a team of four (`BM_SaveTeamOfFour`): PG 30.7 ms > 10 ms; PG÷SQLite 5.28 > 2.5; 56 statements > 30\n");
    QCOMPARE(tableOf(year), expected);
}

void TestTimingsTable::verdicts_data()
{
    QTest::addColumn<QJsonObject>("targets");
    QTest::addColumn<double>("sqliteMs");
    QTest::addColumn<double>("pgMs");
    QTest::addColumn<QJsonObject>("pgCounters");
    // The expected text is used twice, for the row's last cell and for the list, so its wording
    // must suit both.
    QTest::addColumn<QString>("over");   // empty: within

    const QJsonObject desk{{QStringLiteral("ms"), 10}};
    const QJsonObject lookUp{{QStringLiteral("ms"), 10}, {QStringLiteral("statements"), 1}};
    // The target's key is rssMb, while the counter it is held against is rss_mb.
    const QJsonObject memory{{QStringLiteral("rssMb"), 300}};
    const QJsonObject noCounters;
    QTest::newRow("within on both") << desk << 4.0 << 9.99 << noCounters << QString();
    // A figure equal to its target passes, so the limit is broken only by a greater one.
    QTest::newRow("on the target is within") << desk << 10.0 << 10.0 << noCounters << QString();
    QTest::newRow("SQLite over") << desk << 12.0 << 3.0 << noCounters << QStringLiteral("SQLite 12.0 ms > 10 ms");
    QTest::newRow("both over") << desk << 11.0 << 12.0 << noCounters
                               << QStringLiteral("SQLite 11.0 ms > 10 ms; PG 12.0 ms > 10 ms");
    // Two limits are met exactly here: 5.0 / 2.0 is 2.5, and 30 statements are allowed.
    QTest::newRow("ratio on the target") << kSave << 2.0 << 5.0 << QJsonObject{{QStringLiteral("statements"), 30}} << QString();
    // The time of 5.2 ms and the 9 statements are within their targets, so only the ratio of 2.60
    // may be named.
    QTest::newRow("ratio over") << kSave << 2.0 << 5.2 << QJsonObject{{QStringLiteral("statements"), 9}}
                                << QStringLiteral("PG÷SQLite 2.60 > 2.5");
    QTest::newRow("one statement") << lookUp << 0.05 << 0.4 << QJsonObject{{QStringLiteral("statements"), 1.0}} << QString();
    QTest::newRow("two statements") << lookUp << 0.05 << 0.4 << QJsonObject{{QStringLiteral("statements"), 2.0}}
                                    << QStringLiteral("2 statements > 1");
    // The target of one statement stays unjudged when the run has no count. A missing counter is
    // not a fault.
    QTest::newRow("statements not counted") << lookUp << 0.05 << 0.4 << noCounters << QString();
    // The times are far above the other rows' limits, but with only a memory target they are not
    // judged.
    QTest::newRow("memory within") << memory << 900.0 << 950.0 << QJsonObject{{QStringLiteral("rss_mb"), 250.0}} << QString();
    QTest::newRow("memory over") << memory << 900.0 << 950.0 << QJsonObject{{QStringLiteral("rss_mb"), 512.0}}
                                 << QStringLiteral("PG 512 MB > 300 MB");
    // Without targets even slow times give no verdict. verdicts() checks this row in a branch of
    // its own.
    QTest::newRow("no target") << QJsonObject() << 900.0 << 950.0 << noCounters << QString();
}

// Each kind of target judged on the figures of the run.
void TestTimingsTable::verdicts()
{
    QFETCH(QJsonObject, targets);
    QFETCH(double, sqliteMs);
    QFETCH(double, pgMs);
    QFETCH(QJsonObject, pgCounters);
    QFETCH(QString, over);
    const QString name = QStringLiteral("BM_X");
    const QString md = tableOf(run({timing(name, targets)}, {result(name, QStringLiteral("sqlite"), sqliteMs, QStringLiteral("ms")),
                                                             result(name, kServer, pgMs, QStringLiteral("ms"), pgCounters)}));
    // A row that is over its target appears again in the list with the same name. The table comes
    // first, so the first match is the table row. With no match value(0) gives an empty string,
    // and the check below prints the whole text.
    const QString line = md.split(u'\n').filter(QStringLiteral("`BM_X`")).value(0);
    QVERIFY2(!line.isEmpty(), qPrintable(md));
    if (targets.isEmpty()) {   // a row for comparison only is judged by nothing
        QVERIFY2(line.endsWith(QStringLiteral("| – | – |")), qPrintable(line));
        // The list says "none" outright, so a row without targets must leave that entry in place.
        QCOMPARE(outsideOf(md), QStringList{QStringLiteral("- none")});
    } else if (over.isEmpty()) {
        QVERIFY2(line.endsWith(QStringLiteral("| within |")), qPrintable(line));
        QCOMPARE(outsideOf(md), QStringList{QStringLiteral("- none")});
    } else {
        QVERIFY2(line.endsWith(QStringLiteral("| over: ") + over + QStringLiteral(" |")), qPrintable(line));
        // Comparing the whole list also shows that the row is listed once and nothing else is.
        QCOMPARE(outsideOf(md), QStringList{QStringLiteral("- `BM_X`: ") + over});
    }
}

// With repetitions the median is the figure; without, the median of the runs kept.
void TestTimingsTable::medianOfRepetitions()
{
    const QString name = QStringLiteral("BM_X");
    const QJsonObject sqlite = result(name, QStringLiteral("sqlite"), 3.0, QStringLiteral("ms"));
    const QJsonObject pg = result(name, kServer, 9.0, QStringLiteral("ms"), {{QStringLiteral("statements"), 4}});
    // The mean is made from withMedian(), so its name still ends in _median. Only aggregate_name
    // tells it from the real median.
    QJsonObject mean = withMedian(result(name, kServer, 50.0, QStringLiteral("ms")));
    mean.insert(QStringLiteral("aggregate_name"), QStringLiteral("mean"));
    // SQLite has three plain runs in the order 1, 3, 2, so the median 2.00 needs them sorted; the
    // middle one as written is 3. The server has a plain run of 40, a mean of 50 and a median of
    // 9, and the median must win. Its own counter gives the 4 statements, and the ratio is 9 / 2 =
    // 4.50.
    const QString md = tableOf(run({timing(name, {{QStringLiteral("ms"), 10}})},
                                   {result(name, QStringLiteral("sqlite"), 1.0, QStringLiteral("ms")), sqlite,
                                    result(name, QStringLiteral("sqlite"), 2.0, QStringLiteral("ms")),
                                    result(name, kServer, 40.0, QStringLiteral("ms")), mean, withMedian(pg)}));
    QVERIFY2(md.contains(QStringLiteral("| `BM_X` | 2.00 | 9.00 | 4.50 | 4 | ≤ 10 ms | within |")), qPrintable(md));
}

// A row of a fixed number of rounds has it in its run's name, after the engine.
void TestTimingsTable::fixedRoundsInTheName()
{
    const QString name = QStringLiteral("BM_TenScreensMemory");
    // The engine now stands in the middle of the name, as in
    // BM_TenScreensMemory/sqlite/iterations:1, and the ending must not become part of it. Memory
    // is shown beside the time and rounded, 351.2 to 351 MB. Only the server is over 300 MB, as
    // SQLite used 143.
    const QString md = tableOf(
        run({timing(name, {{QStringLiteral("rssMb"), 300}})},
            {result(name, QStringLiteral("sqlite/iterations:1"), 1238, QStringLiteral("ms"), {{QStringLiteral("rss_mb"), 143.0}}),
             result(name, kServer + QStringLiteral("/iterations:1"), 1700, QStringLiteral("ms"), {{QStringLiteral("rss_mb"), 351.2}})}));
    QVERIFY2(md.contains(QStringLiteral("| `BM_TenScreensMemory` | 1238, 143 MB | 1700, 351 MB | 1.37 | – | ≤ 300 MB | over: PG 351 MB > 300 MB |")),
             qPrintable(md));
}

// Every screen opened is one line with the slowest screen's figures; each
// screen over its target is named in the list on its own.
void TestTimingsTable::screensMakeOneLine()
{
    const QString group = QStringLiteral("every screen opened");
    const QJsonObject screen{{QStringLiteral("ms"), 300}};
    QJsonArray timings;
    QJsonArray benchmarks;
    // HAS110 is over 300 ms on both engines, HXS010 on the server only, and the other two are
    // within. The slowest screen is thus not the only one at fault, and the group's verdict must
    // name both.
    const std::tuple<const char*, double, double> screens[] = {
        {"HAI010", 40, 80}, {"HAS110", 350, 420}, {"HES020", 20, 30}, {"HXS010", 10, 310}};
    for (const auto& [code, sqlite, pg] : screens) {
        const QString name = QStringLiteral("BM_Open/") + QLatin1String(code);
        timings.append(timing(name, screen, QStringLiteral("open ") + QLatin1String(code), group));
        benchmarks.append(result(name, QStringLiteral("sqlite"), sqlite, QStringLiteral("ms")));
        benchmarks.append(result(name, kServer, pg, QStringLiteral("ms"), {{QStringLiteral("statements"), 3}}));
    }
    const QString md = tableOf(run(timings, benchmarks));
    // The list names the screens without their group, so this filter finds table rows only, and a
    // second match would mean the screens were not gathered.
    const QStringList lines = md.split(u'\n').filter(group);
    QCOMPARE(lines.size(), 1);
    // The times, the ratio 420 / 350 = 1.20 and the statements all come from the slowest screen.
    // In the verdict a comma joins the faults of one screen and a semicolon parts the screens,
    // while the list below has a line for each screen and parts its faults with semicolons.
    QCOMPARE(lines.first(), QStringLiteral("| every screen opened (the slowest: open HAS110 (`BM_Open/HAS110`)) | 350 | 420 | 1.20 | 3 | ≤ 300 ms"
                                           " | over: HAS110 SQLite 350 ms > 300 ms, PG 420 ms > 300 ms; HXS010 PG 310 ms > 300 ms |"));
    QCOMPARE(outsideOf(md), (QStringList{QStringLiteral("- open HAS110 (`BM_Open/HAS110`): SQLite 350 ms > 300 ms; PG 420 ms > 300 ms"),
                                         QStringLiteral("- open HXS010 (`BM_Open/HXS010`): PG 310 ms > 300 ms")}));
}

// A five-year run's rows come after the year's, marked, and are judged alike.
void TestTimingsTable::fiveYearRowsFollow()
{
    const QString name = QStringLiteral("BM_HES020");
    // Both runs use the same description, so the target of 200 ms holds for five years of data as
    // well.
    const QJsonArray timings{timing(name, {{QStringLiteral("ms"), 200}})};
    const QJsonObject year = run(timings, {result(name, QStringLiteral("sqlite"), 150, QStringLiteral("ms")),
                                           result(name, kServer, 120, QStringLiteral("ms"))});
    const QJsonObject five = run(timings, {result(name, QStringLiteral("sqlite"), 653, QStringLiteral("ms")),
                                           result(name, kServer, 356, QStringLiteral("ms"))}, 5);
    const QString md = tableOf(year, five);
    // The leading bar keeps out the list's entry, which starts with a dash and would count as a
    // third match.
    const QStringList rows = md.split(u'\n').filter(QStringLiteral("| `BM_HES020`"));
    // This must come before the rows are indexed, since a failed comparison leaves the test here.
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[0].startsWith(QStringLiteral("| `BM_HES020` | 150 | 120 |")) && rows[0].endsWith(QStringLiteral("| within |")),
             qPrintable(rows[0]));
    QVERIFY2(rows[1].startsWith(QStringLiteral("| `BM_HES020`, five years | 653 | 356 |")), qPrintable(rows[1]));
    QCOMPARE(outsideOf(md), QStringList{QStringLiteral("- `BM_HES020`, five years: SQLite 653 ms > 200 ms; PG 356 ms > 200 ms")});
}

// An older build's run (no rows described, no statements counted) beside
// this one's, by name; a row it has not is empty there.
void TestTimingsTable::beforeBesideAfter()
{
    // The round trip has no targets, and below it gets a server result only. Its row shows how
    // missing figures are written, with a dash in each empty cell.
    const QJsonArray timings{timing(QStringLiteral("BM_SaveTeamOfFour"), kSave), timing(QStringLiteral("BM_RoundTrip"), {})};
    const QJsonObject after = run(timings, {result(QStringLiteral("BM_SaveTeamOfFour"), QStringLiteral("sqlite"), 2.0, QStringLiteral("ms")),
                                            result(QStringLiteral("BM_SaveTeamOfFour"), kServer, 4.0, QStringLiteral("ms"),
                                                   {{QStringLiteral("statements"), 22}}),
                                            result(QStringLiteral("BM_RoundTrip"), kServer, 60, QStringLiteral("us"))});
    // The context has no timings described, so the rows and targets must come from the newer run,
    // and the old figures are matched to them by name.
    QJsonObject before{{QStringLiteral("context"), QJsonObject{{QStringLiteral("num_cpus"), 15}}},
                       {QStringLiteral("benchmarks"),
                        QJsonArray{result(QStringLiteral("BM_SaveTeamOfFour"), QStringLiteral("sqlite"), 2.8, QStringLiteral("ms")),
                                   result(QStringLiteral("BM_SaveTeamOfFour"), kServer, 9.6, QStringLiteral("ms"))}}};
    const QString md = bench_table::timingsMarkdown({after, {}, before});
    QVERIFY2(md.contains(QStringLiteral("| action | SQLite before | SQLite ms | PG before | PG ms | PG ÷ SQLite | statements before |"
                                        " statements on the server | target | over / within |\n")),
             qPrintable(md));
    // The ratio and the verdict belong to the newer run: 4.0 / 2.0 is 2.00 and within. The older
    // run's 9.6 / 2.8 would be about 3.4, over the 2.5 allowed, but it is shown without being
    // judged.
    QVERIFY2(md.contains(QStringLiteral("| `BM_SaveTeamOfFour` | 2.80 | 2.00 | 9.60 | 4.00 | 2.00 | – | 22 |"
                                        " ≤ 10 ms, PG ≤ 2.5× SQLite, ≤ 30 statements | within |\n")),
             qPrintable(md));
    QVERIFY2(md.contains(QStringLiteral("| `BM_RoundTrip` | – | – | – | 0.060 | – | – | – | – | – |\n")), qPrintable(md));
}

// Another program's benchmark output has no timings described: refused, not an empty table.
void TestTimingsTable::notTheBenchsOutput()
{
    // The result itself is well formed; only the described timings are absent. An older run may
    // lack them when it stands beside a newer one, but the year's run may not.
    QJsonObject plain{{QStringLiteral("context"), QJsonObject{{QStringLiteral("num_cpus"), 4}}},
                      {QStringLiteral("benchmarks"), QJsonArray{result(QStringLiteral("BM_X"), QStringLiteral("sqlite"), 1, QStringLiteral("ms"))}}};
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tableOf(plain));
}

// The library writes NaN for the variation of counts that are all 0: read
// as no figure, the rest of the run as written.
void TestTimingsTable::notANumberIsNoFigure()
{
    const QString name = QStringLiteral("BM_Open/HAS130");
    QJsonObject year = run({timing(name, {{QStringLiteral("ms"), 300}})},
                           {result(name, QStringLiteral("sqlite"), 0.4, QStringLiteral("ms")),
                            withMedian(result(name, kServer, 0.9, QStringLiteral("ms"), {{QStringLiteral("statements"), 0}}))});
    // Qt's JSON values can't carry NaN into the text, so it is put in after writing. The
    // replacement relies on the indented form, which has a space after the colon.
    QByteArray json = QJsonDocument(year).toJson();
    json.replace("\"statements\": 0", "\"statements\": NaN");
    // Guards the replacement: if the text did not match, the test would go on with a plain 0 and
    // prove nothing about NaN.
    QVERIFY(json.contains("NaN"));
    const QString md = tableOf(bench_table::parseRun(json));
    // Only the count becomes a dash. The time beside it is kept, and the ratio is still 0.9 / 0.4
    // = 2.25.
    QVERIFY2(md.contains(QStringLiteral("| `BM_Open/HAS130` | 0.400 | 0.900 | 2.25 | – | ≤ 300 ms | within |")), qPrintable(md));
    // Leniency ends at NaN: a text that breaks off is refused with an exception, not read as an
    // empty run.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, bench_table::parseRun("{\"context\": "));
}

// No application object is made, which is enough here because the tests handle only JSON and
// strings.
QTEST_APPLESS_MAIN(TestTimingsTable)
#include "tst_timingstable.moc"
