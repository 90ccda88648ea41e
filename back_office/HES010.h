#pragma once
#include "HZS000.h"
#include "rg/ColumnSpec.h"
#include <QList>

class QLabel;
class QLineEdit;
class TfrmZZP010;

namespace Ui {
class frmHES010;
}

// What the member and group results share: the nine business kinds (day
// kind by day part) they count visits under, the fixed codes of their
// queries, and the amounts of a visit.
namespace results {

struct DayKind {
    const char* field;   // the count's column
    const char* title;
    const char* param;   // the query parameter holding the code
    const char* code;    // business kind ("C0021")
};
inline constexpr DayKind kDayKinds[] = {
    {"WEEKDAY1", "주중1", "CCD_WEEKDAY1", "01"}, {"WEEKDAY2", "주중2", "CCD_WEEKDAY2", "02"},
    {"WEEKDAY3", "주중3", "CCD_WEEKDAY3", "03"}, {"WEEKEND1", "주말1", "CCD_WEEKEND1", "11"},
    {"WEEKEND2", "주말2", "CCD_WEEKEND2", "12"}, {"WEEKEND3", "주말3", "CCD_WEEKEND3", "13"},
    {"HOLIDAY1", "휴일1", "CCD_HOLIDAY1", "21"}, {"HOLIDAY2", "휴일2", "CCD_HOLIDAY2", "22"},
    {"HOLIDAY3", "휴일3", "CCD_HOLIDAY3", "23"},
};

// Every fixed code (business kinds, menu kinds, the two outlets left out,
// the group head) the query names.
void BindFixedCodes(SqlQuery& query);

// "<column> BETWEEN" :DATE_FROM and :DATE_TO, an empty (NULL) bound open as
// '00000000' / '99999999'.
QString PeriodSql(const QString& column);

// One row per visit of the sales lines in the period that `lineCondition`
// picks: SALE_DATE, ACCOUNT_NO (`account` of the lines), LOCKER_NO,
// LOCKER_SEQ, GREEN_FEE, CART_FEE, RENT_FEE, and SALE_AMT, the visit's live
// outlet charges outside "1901"/"7901" (0 when none). The sales lines are
// summed per visit before the outlet charges join, so neither side is
// counted once per line of the other. A parenthesised subquery.
QString VisitAmountsSql(const QString& account, const QString& lineCondition);

// One row per account that has visits in the period: KEY_FIELD and
// NAME_FIELD (the account's MEMBER_NAME in BB010MS), the visits counted per
// business kind, and GREEN_FEE, CART_FEE, RENT_FEE, SALE_AMT, TOT_AMT summed
// over the account's visit amounts (empty without lines), as texts. Ordered
// by the account.
QString AccountResultsSql(const QString& keyField, const QString& nameField, const QString& visitAccount,
                          const QString& visitCondition, const QString& lineAccount, const QString& lineCondition);

// The grid's five amount columns under "내장금액" (`cartTitle` over CART_FEE).
QList<ColumnSpec> AmountColumns(const char* cartTitle = "카트금액");
// The nine counts under `group`.
QList<ColumnSpec> DayKindColumns(const char* group);

} // namespace results

// The results inquiries: "집계일자" from .. to (an empty bound open, a typed
// one that is no day refused), on two of them a member or group number, the
// grid of the query each screen gives, the print under the searched
// condition.
class TfrmResultsInquiry : public TfrmHZS000 {
    Q_OBJECT
public:
    TfrmResultsInquiry(QWidget* parent, const QString& sql);
    ~TfrmResultsInquiry() override;

    // Base creation (the to-date today); the from-date's weekday; the
    // from-date empty.
    void formCreate() override;
    // A bound typed that is no day: "집계일자을(를) 정확히 입력하십시오.",
    // focus back, nothing searched and the grid as it was. Else the codes,
    // the period and the number, then the base's search.
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // Leaving the number with a text in it names its account (the member
    // table holds the groups too); an empty one leaves the name as it was.
    void edtExit(QWidget* control) override;
    // The layout's condition line: the searched one, empty without a search.
    void FillPrint(TfrmZZP010& layout) const;

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDateFrom = nullptr;
    QLabel* wlbYoilFrom = nullptr;

protected:
    // The screen's number field: its text is the query's `param`, and the
    // condition line ends ",  " + caption + " : " + number + " / " + name.
    void SetNumberField(const QString& param, QLabel* caption, QLineEdit* edit, QLabel* name);
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString m_sql;
    QString m_condition;   // of the search the grid shows
    QString m_numberParam;
    QLabel* m_numberCaption = nullptr;
    QLineEdit* m_numberEdit = nullptr;
    QLabel* m_numberName = nullptr;
};

// "회원실적(전체)": every member who played in the period (charge kinds "00"
// and "01"), his visits per business kind and what his sales lines and
// outlet charges brought in. Prints on TfrmHEP010.
class TfrmHES010 : public TfrmResultsInquiry {
    Q_OBJECT
public:
    explicit TfrmHES010(QWidget* parent = nullptr);
    ~TfrmHES010() override;

    // The results' creation, then both dates today.
    void formCreate() override;
    void bbtPrintClick(PrintTarget target) override;

private:
    std::unique_ptr<Ui::frmHES010> ui;
};
