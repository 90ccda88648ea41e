/*
 * Searches a from-to period and fills up to three grids: the period's rows with totals in the
 * footer, the same values per day kind, and those values from January 1 up to the to-date. The
 * derived screen passes its SQL and columns to the constructor, and formCreate sets colours,
 * heights and footers. A search keeps its dates in m_from and m_to, lets the base read the main
 * grid, then loads totals and lower grids from those same dates. The year's figures come from one
 * combined query when there is one, otherwise from the day-kind and footer queries run again with
 * an earlier from-date.
 */
#include "UsageStats.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "ReportCall.h"
#include "rg/DatasetModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/TColor.h"
#include "ui_UsageStats.h"
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

// DISTINCT leaves one row per ITEM2 and ITEM3 pair, so several DETAIL rows sharing a pair do not
// multiply the sums joined to K.
const QString TfrmUsageStats::kDayKindsSql = QStringLiteral(
    "(SELECT DISTINCT ITEM2, ITEM3 FROM ZX010MS"
    "  WHERE HEAD = :CCH_BUSINESS_GUBUN AND TRIM(DETAIL) <> '' AND ITEM2 IS NOT NULL) K");

// The holiday test comes first: a holiday falling on a Sunday counts as '2', not '1'.
const QString TfrmUsageStats::kCalendarDayKindSql = QStringLiteral(
    "CASE WHEN C.HOLIDAY_YN = 'Y' THEN '2'"
    "     WHEN FN_DAY_NAME(C.CALN_DATE) IN ('토요일', '일요일') THEN '1' ELSE '0' END");

// The alias X inside `counted` ends with the WITH part, so Y is named X again for `sums` and `on`.
// The LEFT JOIN keeps a day kind without rows; a COUNT(*) in `sums` would count 1 for it, a count
// of an X column 0. The totals read Y without K, so they include rows that match no day kind.
// ORDER BY goes by position and puts the totals (YEAR_PART 1) last.
QString TfrmUsageStats::YearSql(const QString& counted, const QString& sums, const QString& on)
{
    // a year's rows are many: read and counted once for both grids
    return QStringLiteral("WITH Y AS MATERIALIZED (SELECT * FROM ") + counted
           + QStringLiteral(") SELECT 0 AS YEAR_PART, K.ITEM2 AS DAY_KIND, K.ITEM3 AS BUSINESS_GUBUN_NAME, ") + sums
           + QStringLiteral(" FROM ") + kDayKindsSql + QStringLiteral(" LEFT JOIN Y X ON ") + on
           + QStringLiteral(" GROUP BY K.ITEM2, K.ITEM3 UNION ALL SELECT 1, NULL, NULL, ") + sums
           + QStringLiteral(" FROM Y X ORDER BY 1, 2, 3");
}

namespace {

const char kBusinessGubunHead[] = "C0021";
const char kFooterTitle[] = "합계";
// Day kinds the lower grids show without scrolling.
constexpr int kDayKindRows = 3;

// The inquiry grids' colours (those the base gives the main grid).
void paint(RgGrid& grid)
{
    QPalette p = grid.palette();
    p.setColor(QPalette::Base, Qt::white);
    grid.setPalette(p);
    grid.setCurrentRowColors(Qt::white, fromTColor(0xFF8888));
    grid.setTitleColors(Qt::white, fromTColor(0xFF6666));
}

QList<ColumnSpec> withFooters(QList<ColumnSpec> columns)
{
    for (ColumnSpec& c : columns)
        c = c.withFooter(FooterKind::Text);
    return columns;
}

// A lower grid tall enough for its header, the day kinds and its footer.
void fitHeight(RgGrid& grid)
{
    const int footer = grid.footerVisible() ? grid.headerLevelHeight() : 0;
    grid.setFixedHeight(grid.horizontalHeader()->sizeHint().height()
                        + kDayKindRows * grid.verticalHeader()->defaultSectionSize() + footer + 2 * grid.frameWidth() + 2);
}

// Starts at column 1 because column 0 holds the title "합계".
void resetFooters(RgGrid& grid)
{
    for (int c = 1; c < grid.columns().size(); ++c)
        grid.setFooterText(c, QStringLiteral("0"));
}

} // namespace

TfrmUsageStats::TfrmUsageStats(QWidget* parent, const Queries& queries, const QList<ColumnSpec>& leading,
                               const QList<ColumnSpec>& values)
    : TfrmHZS000(parent),
      cdsBusinessSum(*new DatasetModel(this)),
      cdsYearBusinessSum(*new DatasetModel(this)),
      m_queries(queries),
      ui(std::make_unique<Ui::frmUsageStats>())
{
    ui->setupUi(this);
    // setupUi names an unnamed widget after the form; the name is cleared so that a derived screen
    // does not carry the shared form's.
    setObjectName(QString());
    lblSumTitle = ui->lblSumTitle;
    rgrBusinessSum = ui->rgrBusinessSum;
    rgrYearBusinessSum = ui->rgrYearBusinessSum;
    lblSumTitle->clear();
    for (SqlQuery* q : {&qryBusinessSum, &qryYearBusinessSum, &qryYearBusinessSumFooter})
        registerQuery(q);
    // a month, or the year to date, of a year's lines
    for (SqlQuery* q : {&qryQuery, &qryFooter, &qryBusinessSum, &qryYearBusinessSum, &qryYearBusinessSumFooter})
        q->setPlanEachRun(true);
    // Each model moves from the screen to its grid, which then deletes it; the reference member is
    // valid only as long as that grid lives.
    cdsBusinessSum.setParent(rgrBusinessSum);
    rgrBusinessSum->setModel(&cdsBusinessSum);
    cdsYearBusinessSum.setParent(rgrYearBusinessSum);
    rgrYearBusinessSum->setModel(&cdsYearBusinessSum);

    // the period's days over the day kinds
    splSplitter->setOrientation(Qt::Vertical);
    auto* box = new QVBoxLayout(panInfo);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(ui->panSums);
    panInfo->show();
    splSplitter->setStretchFactor(0, 1);
    splSplitter->setStretchFactor(1, 0);

    // Of the leading columns only the first gets a footer, the place of the title "합계"; first()
    // needs a list that is not empty.
    QList<ColumnSpec> main = leading;
    if (!main.isEmpty())
        main.first() = main.first().withFooter(FooterKind::Text);
    rgrGrid->setColumns(main + withFooters(values));
    const ColumnSpec item = play::Column("BUSINESS_GUBUN_NAME", "항목", 90);
    // No footers are added here: the period's totals already stand under the main grid.
    rgrBusinessSum->setColumns(QList<ColumnSpec>{item} + values);
    rgrYearBusinessSum->setColumns(withFooters(QList<ColumnSpec>{item} + values));
}

// Defined here, where Ui::frmUsageStats is a complete type, as the unique_ptr needs to delete it.
TfrmUsageStats::~TfrmUsageStats() = default;

void TfrmUsageStats::formCreate()
{
    TfrmHZS000::formCreate();
    lblWorkDate = findChild<QLabel*>(QStringLiteral("lblWorkDate"));
    bbtPrint->hide();
    for (RgGrid* grid : {rgrBusinessSum, rgrYearBusinessSum}) {
        paint(*grid);
        QList<ColumnSpec> columns = grid->columns();
        for (ColumnSpec& c : columns)
            c.background = fromTColor(0xFFCCCC);
        grid->setColumns(columns);
        fitHeight(*grid);
    }
    rgrGrid->setFooterText(0, QString::fromUtf8(kFooterTitle));
    rgrYearBusinessSum->setFooterText(0, QString::fromUtf8(kFooterTitle));
    resetFooters(*rgrGrid);
    resetFooters(*rgrYearBusinessSum);
}

// Call it after setSql: hasParam looks at the query's current text, and a query that does not join
// the day kinds has no :CCH_BUSINESS_GUBUN to set.
void TfrmUsageStats::BindDates(SqlQuery& query, const QString& from, const QString& to) const
{
    query.setParam(QStringLiteral("FROM_DATE"), from);
    query.setParam(QStringLiteral("TO_DATE"), to);
    if (query.hasParam(QStringLiteral("CCH_BUSINESS_GUBUN")))
        query.setParam(QStringLiteral("CCH_BUSINESS_GUBUN"), QString::fromLatin1(kBusinessGubunHead));
}

void TfrmUsageStats::bbtSearchClick()
{
    checkButton(bbtSearch);
    const QString caption = lblWorkDate ? lblWorkDate->text() : QString();
    play::CheckOpenDate(mdtWorkDate, caption);
    play::CheckOpenDate(mdtWorkDateTo, caption);
    // Kept for the loaders below, so that every grid and footer of one search covers the same
    // dates.
    m_from = play::DateOf(mdtWorkDate);
    m_to = play::DateOf(mdtWorkDateTo);
    lblSumTitle->setText(m_from.left(4) + QStringLiteral("년 누계"));
    // Closed before the new reading, so that no sums of the previous search stay under the new
    // title if the base's search throws.
    CloseDayKindSums();
    qryQuery.setSql(m_queries.rows);
    BindDates(qryQuery, m_from, m_to);
    qryFooter.setSql(m_queries.footer);
    BindDates(qryFooter, m_from, m_to);
    TfrmHZS000::bbtSearchClick();
    try {
        LoadFooter();
        if (FillsDayKindSums()) {
            LoadBusinessSum();
            LoadYearBusinessSum();
            LoadYearFooter();
        }
    } catch (...) {
        // rows without their totals are no result
        cdsQuery.close();
        CloseDayKindSums();
        throw;
    }
}

// Matches by field name, so the order of the query's fields does not matter. Column 0 is passed
// over to keep its title, and without a row the footers stay as they were.
void TfrmUsageStats::FillFooter(RgGrid& grid, SqlQuery& query)
{
    query.open();
    if (query.eof())
        return;
    for (const QString& field : query.fieldNames()) {
        const int column = grid.fieldColumn(field);
        if (column > 0)
            grid.setFooterText(column, query.field(field));
    }
}

void TfrmUsageStats::OpenInto(DatasetModel& model, SqlQuery& query)
{
    query.open();
    model.setResult(query.fieldNames(), query.rows());
    query.close();
}

void TfrmUsageStats::LoadFooter()
{
    FillFooter(*rgrGrid, qryFooter);
}

void TfrmUsageStats::LoadBusinessSum()
{
    qryBusinessSum.setSql(m_queries.dayKinds);
    BindDates(qryBusinessSum, m_from, m_to);
    OpenInto(cdsBusinessSum, qryBusinessSum);
}

// January 1 of the searched from-date's year; none for an empty from-date,
// which matches nothing.
QString TfrmUsageStats::YearFrom() const
{
    // From "20240315" comes "20240101"; a period from "20231220" to "20240110" counts from
    // "20230101". Without the check an empty date would give "0101", which as text sorts before
    // the real dates and would let rows match.
    return m_from.isEmpty() ? QString() : m_from.left(4) + QStringLiteral("0101");
}

void TfrmUsageStats::LoadYearBusinessSum()
{
    if (!m_queries.year.isEmpty()) {
        // the day kinds and the totals of one reading
        qryYearBusinessSum.setSql(m_queries.year);
        BindDates(qryYearBusinessSum, YearFrom(), m_to);
        qryYearBusinessSum.open();
        const QStringList fields = qryYearBusinessSum.fieldNames();
        // The first field, YEAR_PART, parts the rows: "1" is the totals' row, others are day
        // kinds. emplace_back runs only for a day kind, so the totals leave no blank row in the
        // grid.
        QVector<QStringList> kinds;
        QStringList totals;
        for (const QStringList& r : qryYearBusinessSum.rows())
            (r.value(0) == QLatin1String("1") ? totals : kinds.emplace_back()) = r;
        qryYearBusinessSum.close();
        cdsYearBusinessSum.setResult(fields, kinds);
        // The totals' cells stand in the order of `fields`. Without a totals' row the footers keep
        // the "0" that CloseDayKindSums gave them.
        for (int i = 0; i < fields.size(); ++i) {
            const int column = rgrYearBusinessSum->fieldColumn(fields[i]);
            if (column > 0 && !totals.isEmpty())
                rgrYearBusinessSum->setFooterText(column, totals.value(i));
        }
        return;
    }
    // The same SQL as the period's day kinds; only the from-date differs.
    qryYearBusinessSum.setSql(m_queries.dayKinds);
    BindDates(qryYearBusinessSum, YearFrom(), m_to);
    OpenInto(cdsYearBusinessSum, qryYearBusinessSum);
}

// The year's totals over every day kind, as the period's footer counts them
// (with a year query, LoadYearBusinessSum has filled them).
void TfrmUsageStats::LoadYearFooter()
{
    if (!m_queries.year.isEmpty())
        return;
    qryYearBusinessSumFooter.setSql(m_queries.footer);
    BindDates(qryYearBusinessSumFooter, YearFrom(), m_to);
    FillFooter(*rgrYearBusinessSum, qryYearBusinessSumFooter);
}

// The year footer's query is closed here because FillFooter leaves it open, while OpenInto closes
// its own. The main grid and its footer are not touched.
void TfrmUsageStats::CloseDayKindSums()
{
    cdsBusinessSum.close();
    cdsYearBusinessSum.close();
    qryYearBusinessSumFooter.close();
    resetFooters(*rgrYearBusinessSum);
}

void TfrmUsageStats::bbtCancelClick()
{
    TfrmHZS000::bbtCancelClick();
    CloseDayKindSums();
}

void TfrmUsageStats::bbtPrintClick(PrintTarget target)
{
    TfrmZZS010::bbtPrintClick(target);
    if (target != PrintTarget::Preview)
        return;
    // Takes the dates as they stand in the edits now, not m_from and m_to, so the preview can
    // cover another period than the grids show.
    const QString params = BuildReportParams({play::DateOf(mdtWorkDate), play::DateOf(mdtWorkDateTo)});
    TReportWindow* window = NewReportWindow();
    window->ReportParams = params;
    ShowReportWindow(window);
}
