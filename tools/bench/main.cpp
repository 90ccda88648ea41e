// Timings of the paths a desk waits on, on a fresh demo database:
//   golf-bench [--benchmark_filter=...]
#include "DataModule.h"
#include "Demo.h"
#include "GolfLookups.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "SqlQuery.h"
#include "ZZMain.h"
#include "rg/RgCodeCombo.h"
#include <QApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
QTemporaryDir* g_dir = nullptr;
TfrmZZD000* g_dm = nullptr;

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
    for (auto _ : state) {
        SqlQuery q;
        q.setSql(QStringLiteral("SELECT CALN_DATE, HOLIDAY_YN, FN_DAY_NAME(CALN_DATE) AS YOIL FROM ZX020MS"
                                " WHERE CALN_DATE BETWEEN :F AND :T ORDER BY CALN_DATE"));
        q.setParam(QStringLiteral("F"), QDate::currentDate().toString(QStringLiteral("yyyy0101")));
        q.setParam(QStringLiteral("T"), QDate::currentDate().toString(QStringLiteral("yyyy1231")));
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
}
BENCHMARK(BM_CalendarYear)->Unit(benchmark::kMillisecond);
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
