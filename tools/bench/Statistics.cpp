// The back office's statistics searched through their own button, with the
// footer and the lower grids each search fills: a month of the generated
// year (the month of forty days ago, every day of it generated and closed
// by the sales accounting), or one member or one group over the whole
// history. Each checks its first search: enough rows, a footer with a
// figure, and where the screen has them, filled lower grids.
#include "Bench.h"
#include "HES010.h"
#include "HES020.h"
#include "HES030.h"
#include "HES040.h"
#include "HHS010.h"
#include "HHS020.h"
#include "HHS030.h"
#include "HHS040.h"
#include "HHS050.h"
#include "HHS051.h"
#include "HHS060.h"
#include "HHS070.h"
#include "HHS071.h"
#include "HHS210.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bench {
namespace {

// The month asked about, "yyyymm", and its first and last day.
QString month()
{
    return daysAgo(40).left(6);
}
QString monthFrom()
{
    return month() + QStringLiteral("01");
}
QString monthTo()
{
    return QDate::fromString(monthFrom(), QStringLiteral("yyyyMMdd"))
        .addMonths(1)
        .addDays(-1)
        .toString(QStringLiteral("yyyyMMdd"));
}

// The member who plays most often through the year, and a group with a monthly round.
const QString kRegularMember = QStringLiteral("0010010001");
const QString kMonthlyGroup = QStringLiteral("4190000001");

// Empty when some footer cell of `grid` holds a figure other than 0.
QString footerFigure(RgGrid& grid, const char* which = "the footer")
{
    const int columns = int(grid.columns().size());
    for (int c = 0; c < columns; ++c) {
        bool number = false;
        const qint64 value = grid.footerText(c).remove(u',').toLongLong(&number);
        if (number && value != 0)
            return QString();
    }
    return QStringLiteral("%1 holds no figure").arg(QString::fromLatin1(which));
}

template <class Screen>
QString footerOf(Screen& f)
{
    return footerFigure(*f.rgrGrid);
}

// The results have no footer: their totals must hold a figure.
template <class Screen>
QString totalsOf(Screen& f)
{
    for (int row = 0; row < f.cdsQuery.recordCount(); ++row)
        if (f.cdsQuery.value(row, QStringLiteral("TOT_AMT")).remove(u',').toLongLong() != 0)
            return QString();
    return QStringLiteral("no row has a total");
}

template <class Screen>
void setPeriod(Screen& f, RgMaskEdit* from, const QString& fromDate, const QString& toDate)
{
    from->setValue(fromDate);
    f.mdtWorkDateTo->setValue(toDate);
}

// The usage statistics: the period per day kind and the year to date, with its footer.
template <class Screen>
QString usageGrids(Screen& f)
{
    if (const QString wrong = footerOf(f); !wrong.isEmpty())
        return wrong;
    if (f.cdsBusinessSum.recordCount() < 2 || f.cdsYearBusinessSum.recordCount() < 2)
        return QStringLiteral("the day-kind grids list %1 and %2 rows")
            .arg(f.cdsBusinessSum.recordCount())
            .arg(f.cdsYearBusinessSum.recordCount());
    return footerFigure(*f.rgrYearBusinessSum, "the year's footer");
}

// Every member who played in the month: about 1,200.
void BM_HES010(benchmark::State& state)
{
    benchScreen<TfrmHES010>(
        state, "HES010", 500, [](TfrmHES010& f) { setPeriod(f, f.mdtWorkDateFrom, monthFrom(), monthTo()); },
        totalsOf<TfrmHES010>);
}

// One member visit by visit over the whole history, no dates: the number
// typed and the field left, which names the member.
void BM_HES020(benchmark::State& state)
{
    benchScreen<TfrmHES020>(
        state, "HES020", 100,
        [](TfrmHES020& f) {
            setPeriod(f, f.mdtWorkDateFrom, QString(), QString());
            f.edtMemberNo->setText(kRegularMember);
            f.edtExit(f.edtMemberNo);
        },
        [](TfrmHES020& f) {
            return f.wlbMemberName->text().isEmpty() ? QStringLiteral("the member has no name") : totalsOf(f);
        });
}

// Every group that played in the month.
void BM_HES030(benchmark::State& state)
{
    benchScreen<TfrmHES030>(
        state, "HES030", 3, [](TfrmHES030& f) { setPeriod(f, f.mdtWorkDateFrom, monthFrom(), monthTo()); },
        totalsOf<TfrmHES030>);
}

// One group day by day over the whole history, no dates: its monthly rounds.
void BM_HES040(benchmark::State& state)
{
    benchScreen<TfrmHES040>(
        state, "HES040", 10,
        [](TfrmHES040& f) {
            setPeriod(f, f.mdtWorkDateFrom, QString(), QString());
            f.edtEventNo->setText(kMonthlyGroup);
        },
        totalsOf<TfrmHES040>);
}

// The sports-promotion fund of the month per round, business and charge kind.
void BM_HHS010(benchmark::State& state)
{
    benchScreen<TfrmHHS010>(
        state, "HHS010", 10, [](TfrmHHS010& f) { setPeriod(f, f.mdtWorkDate, monthFrom(), monthTo()); },
        footerOf<TfrmHHS010>);
}

// The month's green fees by their five pricing items, with every tax.
void BM_HHS020(benchmark::State& state)
{
    benchScreen<TfrmHHS020>(
        state, "HHS020", 10, [](TfrmHHS020& f) { setPeriod(f, f.mdtWorkDate, monthFrom(), monthTo()); },
        footerOf<TfrmHHS020>);
}

// The month's teams per fee kind and day part, day by day.
void BM_HHS030(benchmark::State& state)
{
    benchScreen<TfrmHHS030>(
        state, "HHS030", 8, [](TfrmHHS030& f) { f.mdtWorkDate->setValue(month()); }, footerOf<TfrmHHS030>);
}

// The month's players per fee kind, day by day (all round kinds).
void BM_HHS040(benchmark::State& state)
{
    benchScreen<TfrmHHS040>(
        state, "HHS040", 5, [](TfrmHHS040& f) { f.mdtWorkDate->setValue(month()); }, footerOf<TfrmHHS040>);
}

// The month's sales per fee kind, day by day, tax included.
void BM_HHS050(benchmark::State& state)
{
    benchScreen<TfrmHHS050>(
        state, "HHS050", 5,
        [](TfrmHHS050& f) {
            f.mdtWorkDate->setValue(month());
            f.ChkInVat->setChecked(true);
        },
        footerOf<TfrmHHS050>);
}

// The month's golf outlet sales per line (the front desk's as the
// accounting closed them, the lounge, the shade houses, the shop), day by day.
void BM_HHS051(benchmark::State& state)
{
    benchScreen<TfrmHHS051>(
        state, "HHS051", 8, [](TfrmHHS051& f) { f.mdtWorkDate->setValue(month()); }, footerOf<TfrmHHS051>);
}

// Every day of the month by team make-up, sex, no-shows and cancellations,
// with the day kinds of the month and of the year to date.
void BM_HHS060(benchmark::State& state)
{
    benchScreen<TfrmHHS060>(
        state, "HHS060", 28, [](TfrmHHS060& f) { setPeriod(f, f.mdtWorkDate, monthFrom(), monthTo()); },
        usageGrids<TfrmHHS060>);
}

// The month's usage sales per day and day part, with the day kinds of the
// month and of the year to date.
void BM_HHS070(benchmark::State& state)
{
    benchScreen<TfrmHHS070>(
        state, "HHS070", 56, [](TfrmHHS070& f) { setPeriod(f, f.mdtWorkDate, monthFrom(), monthTo()); },
        usageGrids<TfrmHHS070>);
}

// The same without the lower grids.
void BM_HHS071(benchmark::State& state)
{
    benchScreen<TfrmHHS071>(
        state, "HHS071", 56, [](TfrmHHS071& f) { setPeriod(f, f.mdtWorkDate, monthFrom(), monthTo()); },
        footerOf<TfrmHHS071>);
}

// The month's green-fee lines by day kind, round, charge kind and prices
// (an editable-grid screen used read-only: a search leaves it editing, so
// each round is cancel and search; the rows are the grid's).
void BM_HHS210(benchmark::State& state)
{
    std::unique_ptr<TfrmHHS210> f(createForm<TfrmHHS210>());
    setPeriod(*f, f->mdtWorkDate, monthFrom(), monthTo());
    auto search = [&f] {
        f->bbtCancel->click();
        f->bbtSearch->click();
        return f->rgrGrid->memModel()->rowCount();
    };
    const int rows = search();
    if (rows < 10)
        refuse(QStringLiteral("HHS210 lists %1 rows, fewer than 10").arg(rows));
    for (auto _ : state)
        benchmark::DoNotOptimize(search());
    state.counters["rows"] = rows;
}

} // namespace

const std::vector<Timing>& statisticsTimings()
{
    static const std::vector<Timing> timings = {
        {"BM_HES010", BM_HES010, benchmark::kMillisecond, kStatisticsTarget, "HES010 every member's results, a month"},
        {"BM_HES020", BM_HES020, benchmark::kMillisecond, kStatisticsTarget, "HES020 one member, whole history", true},
        {"BM_HES030", BM_HES030, benchmark::kMillisecond, kStatisticsTarget, "HES030 every group's results, a month"},
        {"BM_HES040", BM_HES040, benchmark::kMillisecond, kStatisticsTarget, "HES040 one group, whole history", true},
        {"BM_HHS010", BM_HHS010, benchmark::kMillisecond, kStatisticsTarget, "HHS010 the sports-promotion fund, a month"},
        {"BM_HHS020", BM_HHS020, benchmark::kMillisecond, kStatisticsTarget, "HHS020 green fees by fee item, a month"},
        {"BM_HHS030", BM_HHS030, benchmark::kMillisecond, kStatisticsTarget, "HHS030 teams per fee kind, a month day by day"},
        {"BM_HHS040", BM_HHS040, benchmark::kMillisecond, kStatisticsTarget, "HHS040 players per fee kind, a month day by day"},
        {"BM_HHS050", BM_HHS050, benchmark::kMillisecond, kStatisticsTarget, "HHS050 sales per fee kind, a month day by day"},
        {"BM_HHS051", BM_HHS051, benchmark::kMillisecond, kStatisticsTarget, "HHS051 outlet sales per line, a month day by day"},
        {"BM_HHS060", BM_HHS060, benchmark::kMillisecond, kStatisticsTarget, "HHS060 visitors by team make-up, the month and the year to date"},
        {"BM_HHS070", BM_HHS070, benchmark::kMillisecond, kStatisticsTarget, "HHS070 usage sales, the month and the year to date"},
        {"BM_HHS071", BM_HHS071, benchmark::kMillisecond, kStatisticsTarget, "HHS071 usage sales, a month"},
        {"BM_HHS210", BM_HHS210, benchmark::kMillisecond, kStatisticsTarget, "HHS210 the fund by fee item and price, a month"},
    };
    return timings;
}

} // namespace bench
