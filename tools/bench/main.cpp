// Timings of the paths a desk waits on, on a fresh demo database with a year
// of visits: always a new SQLite file, and besides it each PostgreSQL
// database named with --db (it must be empty, or --replace empties it):
//   golf-bench [--db pg://host[:port]/db]... [--user U] [--password-file F] [--replace]
//              [--benchmark_filter=...]
// Every benchmark runs once per database, named BM_x/sqlite, BM_x/pg:host/db.
// The dates a benchmark asks about are worked out before its timed loop.
#include "DataModule.h"
#include "DbDialect.h"
#include "Demo.h"
#include "GolfLookups.h"
#include "GolfQueries.h"
#include "GolfTypes.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "SqlQuery.h"
#include "ZZMain.h"
#include "rg/RgCodeCombo.h"
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <deque>

namespace {
QTemporaryDir* g_dir = nullptr;
TfrmZZD000* g_dm = nullptr;

// One database the benchmarks run on.
struct Engine {
    QString label;      // in the benchmark names
    QString name;       // as the program takes it
    QString user;
    QString password;
};
std::deque<Engine> g_engines;   // stable addresses for the registered benchmarks
const Engine* g_current = nullptr;

// A year of front-desk traffic besides the demo's own: 275 visits a day on
// lockers 500..774 (about 100,000 visits).
void addYearOfVisits(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("BEGIN"));
    q.prepare(QStringLiteral("INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, PAY_YN)"
                             " VALUES (?, ?, 1, ?, ?, 'Y')"));
    const QDate today = QDate::currentDate();
    for (int d = 1; d <= 365; ++d) {
        const QString date = today.addDays(-d).toString(QStringLiteral("yyyyMMdd"));
        for (int i = 0; i < 275; ++i) {
            q.addBindValue(date);
            q.addBindValue(QString::number(500 + i));
            q.addBindValue(i % 2 ? QStringLiteral("IC") : QStringLiteral("OC"));
            q.addBindValue(QStringLiteral("%1%2").arg(6 + i / 28, 2, 10, QChar(u'0')).arg((i % 28) * 2, 2, 10, QChar(u'0')));
            q.exec();
        }
    }
    QSqlQuery(db).exec(QStringLiteral("COMMIT"));
    if (db.driverName() == QLatin1String("QPSQL"))   // the planner's figures of the new rows
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT COUNT(*) FROM HA010MS"));
    if (count.next())
        std::fprintf(stderr, "visits in the database: %lld\n", count.value(0).toLongLong());
}

QString daysAgo(int n)
{
    return QDate::currentDate().addDays(-n).toString(QStringLiteral("yyyyMMdd"));
}

bool fail(const QString& message)
{
    std::fprintf(stderr, "golf-bench: %s\n", qPrintable(message));
    return false;
}

// The demo resort with a year of visits on the engine's database.
bool buildFixture(const Engine& e, bool replace)
{
    const QString conn = QStringLiteral("bench-build");
    bool ok = false;
    {
        const bool pg = DbDialect::isPostgresName(e.name);
        QSqlDatabase db = QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), conn);
        QString error;
        if (pg)
            PostgresDialect().configure(db, e.name, e.user, e.password, &error);
        else
            db.setDatabaseName(e.name);
        if (error.isEmpty() && !db.open())
            error = db.lastError().databaseText().isEmpty() ? db.lastError().text() : db.lastError().databaseText();
        if (!error.isEmpty())
            return fail(e.name + QStringLiteral(": ") + error.trimmed());
        resort_db::initConnection(db);
        resort_db::DemoOptions opt;
        opt.today = QDate::currentDate();
        const auto written = resort_db::writeDemoDatabase(
            db, opt, replace ? resort_db::DemoTarget::Replace : resort_db::DemoTarget::EmptyOnly, &error);
        if (written == resort_db::DemoWrite::NotEmpty)
            error += QStringLiteral(" (--replace empties it first)");
        if (written != resort_db::DemoWrite::Written)
            return fail(e.name + QStringLiteral(": ") + error);
        addYearOfVisits(db);
        db.close();
        ok = true;
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}

// The data module on the engine's database; the switch happens before a
// benchmark's timed loop.
void use(const Engine& e)
{
    if (g_current == &e)
        return;
    g_dm->DisconnectDB();
    g_dm->setDatabase(e.name, e.user, e.password);
    if (!g_dm->ConnectDB()) {
        fail(QStringLiteral("cannot connect to ") + e.name);
        std::exit(1);
    }
    g_current = &e;
}

void BM_MenuBuild(benchmark::State& state)
{
    for (auto _ : state) {
        TfrmZZMain main;
        main.LoadSettings();
        main.BuildMenu();
        benchmark::DoNotOptimize(main.permittedPrograms().size());
    }
}

void BM_CodeCombo(benchmark::State& state)
{
    for (auto _ : state) {
        RgCodeCombo combo;
        FillComboFromCode(combo, QStringLiteral("B0003"));
        benchmark::DoNotOptimize(combo.count());
    }
}

void BM_CalendarYear(benchmark::State& state)
{
    const QString from = QDate::currentDate().toString(QStringLiteral("yyyy0101"));
    const QString to = QDate::currentDate().toString(QStringLiteral("yyyy1231"));
    for (auto _ : state) {
        SqlQuery q;
        q.setSql(QStringLiteral("SELECT CALN_DATE, HOLIDAY_YN, FN_DAY_NAME(CALN_DATE) AS YOIL FROM ZX020MS"
                                " WHERE CALN_DATE BETWEEN :F AND :T ORDER BY CALN_DATE"));
        q.setParam(QStringLiteral("F"), from);
        q.setParam(QStringLiteral("T"), to);
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
}
// What check-in and settlement ask of a locker, on a year of visits.
void BM_LockerInfo(benchmark::State& state)
{
    const QString day = daysAgo(30);
    for (auto _ : state) {
        TLockerInfo info;
        GetLockerInfo(day, QStringLiteral("650"), info);
        benchmark::DoNotOptimize(info.LockerSeq);
    }
}

void BM_LockerFreeAndNextSeq(benchmark::State& state)
{
    const QString day = daysAgo(200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(IsLockerFree(day, QStringLiteral("700")));
        benchmark::DoNotOptimize(GetNextLockerSeq(day, QStringLiteral("700")));
    }
}

void BM_DayVisitorCount(benchmark::State& state)
{
    const QString day = daysAgo(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetVisitorCount(day));
}

// The smallest look-up: one row by its key.
void BM_EmpName(benchmark::State& state)
{
    const QString empNo = resort_db::demo::kEmpNo;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetEmpName(empNo));
}

// The locker search of a busy day: every visit with its course name (a
// database function per row).
void BM_LockerSearchDay(benchmark::State& state)
{
    const QString day = daysAgo(30);
    for (auto _ : state) {
        SqlQuery q;
        q.setSql(LockerVisitSql() + QStringLiteral(" ORDER BY H.LOCKER_NO"));
        q.setParam(QStringLiteral("SALE_DATE"), day);
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
}

// A month of visits read whole, as a statistics screen would.
void BM_MonthOfVisits(benchmark::State& state)
{
    const QString from = daysAgo(60);
    const QString to = daysAgo(30);
    for (auto _ : state) {
        SqlQuery q;
        q.setSql(QStringLiteral("SELECT SALE_DATE, COME_COURSE, COUNT(*) AS CNT FROM HA010MS"
                                " WHERE SALE_DATE BETWEEN :F AND :T GROUP BY SALE_DATE, COME_COURSE"));
        q.setParam(QStringLiteral("F"), from);
        q.setParam(QStringLiteral("T"), to);
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
}

struct Timing {
    const char* name;
    void (*fn)(benchmark::State&);
    benchmark::TimeUnit unit;
};
const Timing kTimings[] = {
    {"BM_MenuBuild", BM_MenuBuild, benchmark::kMillisecond},
    {"BM_CodeCombo", BM_CodeCombo, benchmark::kMicrosecond},
    {"BM_CalendarYear", BM_CalendarYear, benchmark::kMillisecond},
    {"BM_LockerInfo", BM_LockerInfo, benchmark::kMicrosecond},
    {"BM_LockerFreeAndNextSeq", BM_LockerFreeAndNextSeq, benchmark::kMicrosecond},
    {"BM_DayVisitorCount", BM_DayVisitorCount, benchmark::kMicrosecond},
    {"BM_EmpName", BM_EmpName, benchmark::kMicrosecond},
    {"BM_LockerSearchDay", BM_LockerSearchDay, benchmark::kMillisecond},
    {"BM_MonthOfVisits", BM_MonthOfVisits, benchmark::kMillisecond},
};

int usage()
{
    std::fprintf(stderr, "usage: golf-bench [--db pg://host[:port]/db]... [--user NAME] [--password-file FILE] "
                         "[--replace] [--benchmark_...]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("GOLF_MESSAGE_LOG"))   // a failed connect says why on stderr, not in a box
        qputenv("GOLF_MESSAGE_LOG", "-");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);   // takes its own --benchmark_ options out

    QStringList pgNames;
    QString user;
    QString password;
    bool replace = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        auto value = [&](const QString& option, QString* out) {
            if (arg.startsWith(option + u'='))
                *out = arg.mid(option.size() + 1);
            else if (arg == option && i + 1 < argc)
                *out = QString::fromLocal8Bit(argv[++i]);
            else
                return false;
            return true;
        };
        QString v;
        if (value(QStringLiteral("--db"), &v)) {
            if (!DbDialect::isPostgresName(v)) {
                fail(QStringLiteral("--db takes pg://host[:port]/db (the SQLite file is always there)"));
                return 2;
            }
            pgNames << v;
        } else if (value(QStringLiteral("--user"), &v)) {
            user = v;
        } else if (value(QStringLiteral("--password-file"), &v)) {
            QFile f(v);
            if (!f.open(QIODevice::ReadOnly)) {
                fail(QStringLiteral("cannot read %1: %2").arg(v, f.errorString()));
                return 1;
            }
            password = QString::fromUtf8(f.readLine()).remove(u'\r').remove(u'\n');
        } else if (arg == QLatin1String("--replace")) {
            replace = true;
        } else {
            return usage();
        }
    }

    g_dir = new QTemporaryDir;
    g_engines.push_back({QStringLiteral("sqlite"), g_dir->path() + QStringLiteral("/bench.db"), resort_db::demo::kDbUser,
                         resort_db::demo::kDbUser});
    for (const QString& name : pgNames)
        g_engines.push_back({QStringLiteral("pg:") + name.mid(5), name, user, password});
    // the servers first: a database that is refused ends the run before the file is built
    for (auto e = g_engines.rbegin(); e != g_engines.rend(); ++e)
        if (!buildFixture(*e, replace))
            return 1;

    TfrmZZD000::setConnectionHook([](QSqlDatabase& db) { resort_db::initConnection(db); });
    g_dm = new TfrmZZD000;
    gEmpNo = resort_db::demo::kEmpNo;
    gProjectId = QStringLiteral("GOLF");
    for (const Timing& t : kTimings) {
        for (const Engine& e : g_engines) {
            const QByteArray name = QByteArray(t.name) + '/' + e.label.toUtf8();
            benchmark::RegisterBenchmark(name.constData(), [&t, &e](benchmark::State& state) {
                use(e);
                t.fn(state);
            })->Unit(t.unit);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_dm;
    delete g_dir;
    return 0;
}
