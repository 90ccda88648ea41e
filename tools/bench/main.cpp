// Timings of the paths a desk waits on, on a fresh demo database:
//   golf-bench [--benchmark_filter=...]
// The dates a benchmark asks about are worked out before its timed loop.
#include "DataModule.h"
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
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
QTemporaryDir* g_dir = nullptr;
TfrmZZD000* g_dm = nullptr;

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
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT COUNT(*) FROM HA010MS"));
    if (count.next())
        std::fprintf(stderr, "visits in the database: %lld\n", count.value(0).toLongLong());
}

QString daysAgo(int n)
{
    return QDate::currentDate().addDays(-n).toString(QStringLiteral("yyyyMMdd"));
}

void openDemo()
{
    g_dir = new QTemporaryDir;
    const QString path = g_dir->path() + QStringLiteral("/bench.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-build"));
        db.setDatabaseName(path);
        db.open();
        resort_db::initConnection(db);
        resort_db::createSchema(db);
        resort_db::DemoOptions opt;
        opt.today = QDate::currentDate();
        resort_db::buildDemo(db, opt);
        addYearOfVisits(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-build"));
    TfrmZZD000::setConnectionHook([](QSqlDatabase& db) { resort_db::initConnection(db); });
    g_dm = new TfrmZZD000;
    g_dm->setDatabase(path, resort_db::demo::kDbUser, resort_db::demo::kDbUser);
    g_dm->ConnectDB();
    gEmpNo = resort_db::demo::kEmpNo;
    gProjectId = QStringLiteral("GOLF");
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
BENCHMARK(BM_MenuBuild)->Unit(benchmark::kMillisecond);

void BM_CodeCombo(benchmark::State& state)
{
    for (auto _ : state) {
        RgCodeCombo combo;
        FillComboFromCode(combo, QStringLiteral("B0003"));
        benchmark::DoNotOptimize(combo.count());
    }
}
BENCHMARK(BM_CodeCombo)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_CalendarYear)->Unit(benchmark::kMillisecond);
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
BENCHMARK(BM_LockerInfo)->Unit(benchmark::kMicrosecond);

void BM_LockerFreeAndNextSeq(benchmark::State& state)
{
    const QString day = daysAgo(200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(IsLockerFree(day, QStringLiteral("700")));
        benchmark::DoNotOptimize(GetNextLockerSeq(day, QStringLiteral("700")));
    }
}
BENCHMARK(BM_LockerFreeAndNextSeq)->Unit(benchmark::kMicrosecond);

void BM_DayVisitorCount(benchmark::State& state)
{
    const QString day = daysAgo(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetVisitorCount(day));
}
BENCHMARK(BM_DayVisitorCount)->Unit(benchmark::kMicrosecond);

// The smallest look-up: one row by its key.
void BM_EmpName(benchmark::State& state)
{
    const QString empNo = resort_db::demo::kEmpNo;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetEmpName(empNo));
}
BENCHMARK(BM_EmpName)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_LockerSearchDay)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_MonthOfVisits)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    openDemo();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_dm;
    delete g_dir;
    return 0;
}
