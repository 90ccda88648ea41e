// The screens as the desk opens them: every program code of the program
// table opened on a tab of the main window (as a menu item does), and the
// memory of the process with ten of the desk's screens open, each searched
// with the fields it opens with.
#include "Bench.h"
#include "H0Main.h"
#include "ProgramRegistry.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bench {
namespace {

// The process's resident memory, MB (0 where /proc is not there). What the
// bench freed (the generated years, the benchmarks before) goes back
// to the system first, so that what stays is what the program holds.
double residentMb()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The main window as the program starts it; none when its start checks
// refuse (that row's error).
std::unique_ptr<TfrmH0Main> mainWindow(benchmark::State& state)
{
    try {
        return std::unique_ptr<TfrmH0Main>(createForm<TfrmH0Main>());
    } catch (...) {
        state.SkipWithError("the main window does not start");
        return nullptr;
    }
}

// The deferred deletes of a closed tab, so that the next round starts clean.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A screen that does not open is that row's error; the other rows still run.
bool open(benchmark::State& state, TfrmH0Main& main, const QString& code)
{
    const int before = main.tabCount();
    main.OpenProgram(code, code);
    QCoreApplication::processEvents();
    if (main.tabCount() == before + 1 && main.activeScreen())
        return true;
    state.SkipWithError(qPrintable(code + QStringLiteral(" opens no screen")));
    return false;
}

void openScreen(benchmark::State& state, const QString& code)
{
    const auto main = mainWindow(state);
    if (!main || !open(state, *main, code))   // the first opening fills what the later ones share, as on the desk
        return;
    main->CloseActiveTab();
    settle();
    for (auto _ : state) {
        if (!open(state, *main, code))
            break;
        state.PauseTiming();
        main->CloseActiveTab();
        settle();
        state.ResumeTiming();
    }
}

// The desk's screens of a working day, the lists that grow with the years among them.
const char* const kTenScreens[] = {"HAI010", "HAI020", "HAI030", "HAS050", "HAS090",
                                   "HAS110", "HAS120", "HBS020", "HES020", "HHS060"};

void BM_TenScreensMemory(benchmark::State& state)
{
    double before = 0;
    double with = 0;
    for (auto _ : state) {
        state.PauseTiming();
        before = residentMb();
        auto main = mainWindow(state);
        if (!main)
            return;
        state.ResumeTiming();
        for (const char* code : kTenScreens) {
            if (!open(state, *main, QString::fromLatin1(code)))
                return;
            auto* search = main->activeScreen()->findChild<QAbstractButton*>(QStringLiteral("bbtSearch"));
            if (search && search->isVisibleTo(main->activeScreen()) && search->isEnabled())
                search->click();
            QCoreApplication::processEvents();
        }
        state.PauseTiming();
        with = std::max(with, residentMb());
        main.reset();
        settle();
        state.ResumeTiming();
    }
    state.counters["rss_mb"] = with;
    state.counters["rss_before_mb"] = before;
}

} // namespace

std::vector<Timing> screenTimings()
{
    QStringList codes = ProgramRegistry::codes();
    std::sort(codes.begin(), codes.end());
    std::vector<Timing> timings;
    for (const QString& code : codes)
        timings.push_back({"BM_Open/" + code.toStdString(),
                           [code](benchmark::State& state) { openScreen(state, code); }, benchmark::kMillisecond,
                           kScreenTarget, "open " + code.toStdString(), false, 0,
                           "every screen opened through the program table"});
    timings.push_back({"BM_TenScreensMemory", BM_TenScreensMemory, benchmark::kMillisecond, {.rssMb = 300},
                       "ten screens open, each searched as it opens (memory of the process)", true, 1});
    return timings;
}

} // namespace bench
