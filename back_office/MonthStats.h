#pragma once
// What the monthly statistics by fee kind and by outlet line share: one row
// per fee kind (or line), the days 1 to 31 of the month in "1".."31", the
// month in "합계", the day totals in the footer row; the month "집계년월"
// checked before anything runs; the landscape print with the day totals in
// its summary; the monthly summary report of "집계출력".

#include "HZP010.h"
#include "HZS000.h"
#include "ReportCall.h"
#include "rg/ColumnSpec.h"
#include <QPair>

class QCheckBox;
class QLabel;
class RgCodeCombo;

namespace monthstats {

// "TEAM_COUNT_01" .. "TEAM_COUNT_31": a day's cell, counts and amounts alike.
QString DayField(int day);
QStringList DayFields();
inline const QString kCountTotal = QStringLiteral("TOT_CHARGE_TEAM_COUNT");
inline const QString kAmountTotal = QStringLiteral("SUM_NET_AMT");

// "<column> BETWEEN :SALE_MONTH || '01' AND :SALE_MONTH || '31'": the month's
// days read through the date key.
QString MonthRange(const QString& column);

// What a screen counts or sums: `source` is a sub-select giving per line
// its key columns (`keys`, comma-separated), SALE_DAY ("01".."31") and VAL
// (1 for a count, an amount); `names` the row's columns over S, the lines
// summed per key and day; `orderBy` the rows' order.
struct MonthQuery {
    QString names;
    QString source;
    QString keys;
    QString orderBy;
};
// One row per key: the day cells, then the total field. Amounts go out as
// display texts (FN_FMT_AMT), counts as numbers.
QString RowsSql(const MonthQuery& q, const QString& totalField, bool amounts);
// The same over every line at once: the 31 day totals and the month, 0
// where nothing was counted.
QString FooterSql(const MonthQuery& q, const QString& totalField, bool amounts);

// A row per fee kind: its name ("B0003") and code from a source's
// CHARGE_GUBUN, shown under "요금구분".
inline const QString kChargeNames = QStringLiteral(
    "FN_GET_CODE_NAME(CAST(:CCH_CHARGE_GUBUN AS TEXT), S.CHARGE_GUBUN) AS CHARGE_GUBUN_NAME, S.CHARGE_GUBUN");
inline const QString kChargeNameField = QStringLiteral("CHARGE_GUBUN_NAME");
// The grid's "요금구분" column over a row's name field.
ColumnSpec NameColumn(const QString& field);
// A sales line's amount: with tax when S_GUBUN is "T" ("세금포합"), else its supply value.
inline const QString kTaxedAmount =
    QStringLiteral(" CASE WHEN CAST(:S_GUBUN AS TEXT) = 'T' THEN SALE_AMT ELSE NET_AMT END");

} // namespace monthstats

// The landscape print of a month: the row's name, the days and "합  계";
// `daysPerLine` 31 puts a record on one line, 16 on two (days 1 to 15 above,
// 16 to 31 below, name and total beside both). The summary band repeats the
// frame with the footer's values in qrlSum01 .. qrlSum31 and qrlSumTot.
class TfrmMonthPrint : public TfrmHZP010 {
    Q_OBJECT
public:
    TfrmMonthPrint(const QString& jobTitle, const QString& title, const QString& nameField,
                   const QString& totalField, int daysPerLine, QObject* parent = nullptr);
    ~TfrmMonthPrint() override;

    // "qrlSum01" .. "qrlSum31", then "qrlSumTot".
    static QStringList SumLabels();
};

// The summary report of a month on the main report server ("/rp [yyyymm]").
class TMonthReportWindow : public TReportWindow {
    Q_OBJECT
public:
    TMonthReportWindow(const QString& reportFile, const QString& objectName, QWidget* parent = nullptr);
};

// The screens. A derived screen supplies in its .ui "lblWorkDate" and the
// month edit "mdtWorkDate" (this month at creation), optionally "ChkInVat"
// ("세금포합": S_GUBUN "T", else "N"); it gives its query, its print layout
// and its summary report.
class TfrmMonthStats : public TfrmHZS000 {
    Q_OBJECT
public:
    // nameColumns: the grid's leading columns; amounts: the cells are sums
    // of money (shown as the database formats them), else counts; query:
    // what is counted or summed.
    TfrmMonthStats(const QList<ColumnSpec>& nameColumns, bool amounts, const monthstats::MonthQuery& query,
                   QWidget* parent = nullptr);
    ~TfrmMonthStats() override;

    void adoptUi() override;
    void formCreate() override;

    // The month checked (CheckMonth), the queries set (RowsSql / FooterSql
    // with every parameter they name), the base's search, then LoadFooter.
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // The month checked, then a new summary report window shown for it.
    virtual void bbtSumPrintClick();

    // Empty: "<caption>을(를) 먼저 입력하십시오."; no month (IsValidMonth:
    // six digits, month 01 to 12): "<caption>을(를) 정확히 입력하십시오.";
    // the focus back on the month and SilentAbort. Else the month "yyyymm".
    QString CheckMonth();
    // The footer query's 32 values into the footer cells under "1".."31" and "합계".
    void LoadFooter();
    // The searched month under qrlCondition, the footer's values in the summary.
    // Nothing after cancel or before any search.
    void FillPrint(TfrmMonthPrint& layout) const;
    // The month of the search the grid shows ("yyyymm"), empty when none.
    QString SearchedMonth() const { return m_month; }

    // "합계"'s field: TOT_CHARGE_TEAM_COUNT for counts, SUM_NET_AMT for amounts.
    QString TotalField() const;

    QLabel* lblWorkDate = nullptr;
    QCheckBox* ChkInVat = nullptr;
    QPushButton* bbtSumPrint = nullptr;

protected:
    // The query texts of the search about to run; by default those of the
    // screen's query.
    virtual QString RowsSql() const;
    virtual QString FooterSql() const;
    // The parameters the queries may name, with their values for this search.
    virtual QList<QPair<QString, QString>> Params(const QString& month) const;
    // A new, not yet shown, summary report window; null when the screen has none.
    virtual TReportWindow* NewSumReport() const { return nullptr; }

    template <class Layout>
    void PrintMonth(PrintTarget target)
    {
        PrintInquiry<Layout>(*this, target, printJob(), [this](Layout& p) { FillPrint(p); });
    }

private:
    void bindParams(SqlQuery& query, const QString& month) const;

    bool m_amounts;
    monthstats::MonthQuery m_query;
    QString m_month;
};

// HHS040 and HHS050: by round kind. "홀별정산" (CheckBox1) shows "라운드구분"
// (cboRound, head "H0002", the first kind selected) and "17홀 이하 전체"
// (CheckBox2). Three query texts: qryQueryNomal (all), qryHoleAcctTot (every
// round kind but "A2"), qryHoleAcct (the kind selected); the footer follows
// the one chosen, which is copied into qryQuery before the search.
class TfrmMonthRoundStats : public TfrmMonthStats {
    Q_OBJECT
public:
    // The source of `query` holds kRoundFilter where the round kind of a line
    // (roundColumn) is filtered; roundParam names the kind in the filter.
    TfrmMonthRoundStats(const QList<ColumnSpec>& nameColumns, bool amounts, const monthstats::MonthQuery& query,
                        const QString& roundColumn, const QString& roundParam, QWidget* parent = nullptr);
    ~TfrmMonthRoundStats() override;

    void formCreate() override;
    // The round-kind controls shown while "홀별정산" is ticked.
    virtual void CheckBox1Click();

    SqlQuery qryQueryNomal;
    SqlQuery qryHoleAcctTot;
    SqlQuery qryHoleAcct;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLabel* lblRound = nullptr;
    RgCodeCombo* cboRound = nullptr;

    // Where the source of a round-kind query takes its filter.
    static inline const QString kRoundFilter = QStringLiteral("<round filter>");

protected:
    QString RowsSql() const override;
    QString FooterSql() const override;
    QList<QPair<QString, QString>> Params(const QString& month) const override;

private:
    int chosen() const;   // 0 all, 1 all but "A2", 2 the selected kind

    QString m_roundParam;
    QString m_footers[3];
};
