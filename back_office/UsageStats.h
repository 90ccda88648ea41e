#pragma once
#include "HZS000.h"
#include "rg/ColumnSpec.h"

class DatasetModel;
class RgGrid;
class TReportWindow;

namespace Ui {
class frmUsageStats;
}

// What the usage statistics (HHS060, HHS070, HHS071) share: "기준일자"
// from .. to (a typed non-date refused, an empty one matching nothing), the
// period's rows with their totals in the footer, and below them the same
// values per day kind of "C0021" for the period (rgrBusinessSum) and for the
// year up to the to-date (rgrYearBusinessSum, with its own footer) under
// lblSumTitle "yyyy년 누계". Preview opens the period's report in a new
// report window per press; nothing is printed here.
//
// Every query takes :FROM_DATE and :TO_DATE ("yyyymmdd"); the day-kind
// queries also :CCH_BUSINESS_GUBUN. The year queries run with January 1 of
// the from-date's year as :FROM_DATE.
class TfrmUsageStats : public TfrmHZS000 {
    Q_OBJECT
public:
    ~TfrmUsageStats() override;

    void formCreate() override;
    void bbtSearchClick() override;
    // The base's cancel, then the lower grids closed and the year footer "0".
    void bbtCancelClick() override;
    // Preview: the report of the typed dates, "/rp [from] [to]".
    void bbtPrintClick(PrintTarget target) override;

    // The per-day-kind grids and their queries.
    void LoadBusinessSum();
    void LoadYearBusinessSum();
    void LoadYearFooter();

    QLabel* lblWorkDate = nullptr;
    QLabel* lblSumTitle = nullptr;
    RgGrid* rgrBusinessSum = nullptr;
    RgGrid* rgrYearBusinessSum = nullptr;
    DatasetModel& cdsBusinessSum;
    DatasetModel& cdsYearBusinessSum;
    SqlQuery qryBusinessSum;
    SqlQuery qryYearBusinessSum;
    SqlQuery qryYearBusinessSumFooter;

    // The distinct day kinds (ITEM2, ITEM3) of "C0021" in ITEM2 order, as a
    // table K for the day-kind queries to join.
    static const QString kDayKindsSql;
    // The day kind of the calendar row C (ZX020MS): "2" a holiday, "1" a
    // Saturday or Sunday, "0" otherwise.
    static const QString kCalendarDayKindSql;

    struct Queries {
        QString rows;       // the grid of the period, ordered
        QString footer;     // one row: the period's totals, by field
        QString dayKinds;   // one row per day kind: BUSINESS_GUBUN_NAME and the values
        // The year to date in one reading of its rows (YearSql): the day
        // kinds' rows, then the totals' row. Empty: dayKinds and footer.
        QString year;
    };

    const Queries& queries() const { return m_queries; }

    // The year's query of Queries::year over the rows `counted` ("(...) X",
    // read once): per day kind of K joined `on` (YEAR_PART 0, in the order
    // of dayKinds) and the totals (YEAR_PART 1), each with `sums` over X.
    static QString YearSql(const QString& counted, const QString& sums, const QString& on);

protected:
    // `leading`: the main grid's columns before the values (date, weekday, ...);
    // `values`: the counted or summed columns, in the footers and in the
    // lower grids after "항목".
    TfrmUsageStats(QWidget* parent, const Queries& queries, const QList<ColumnSpec>& leading,
                   const QList<ColumnSpec>& values);

    // False: the search fills only the period's grid and footer.
    virtual bool FillsDayKindSums() const { return true; }
    // A new report window for the preview, without owner.
    virtual TReportWindow* NewReportWindow() const = 0;

private:
    void BindDates(SqlQuery& query, const QString& from, const QString& to) const;
    QString YearFrom() const;
    void LoadFooter();
    void CloseDayKindSums();
    static void FillFooter(RgGrid& grid, SqlQuery& query);
    static void OpenInto(DatasetModel& model, SqlQuery& query);

    const Queries m_queries;
    QString m_from;   // of the search the grids show
    QString m_to;
    std::unique_ptr<Ui::frmUsageStats> ui;
};
