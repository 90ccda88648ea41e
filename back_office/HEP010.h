#pragma once
#include "HZP010.h"
#include "PlayInquiry.h"
#include <vector>

// The columns the results' prints share.
namespace results {

// The titles the prints write for the five amounts (some spaced out).
struct AmountTitles {
    const char* group = "내장금액";
    const char* cart = "카트금액";
    const char* rent = "대여금액";
    const char* total = "합계";
};
// "Green Fee", cart, rentals, "업장후불금액" and total, right-aligned under
// their group, each `width` wide.
std::vector<play::PrintColumn> AmountPrintColumns(const AmountTitles& titles, double width);
// The nine business-kind counts, right-aligned under `group`.
std::vector<play::PrintColumn> DayKindPrintColumns(const char* group, double width);
// The print of every account: its columns, then the nine counts and the
// five amounts, side by side.
void AddAccountColumns(ReportDefinition& report, std::vector<play::PrintColumn> account, const char* countsGroup,
                       double countWidth, const AmountTitles& amounts, double amountWidth);

} // namespace results

// "회원실적(전체)" (landscape): the members of TfrmHES010, their visits per
// business kind and their amounts, one line a member; no totals.
// The screen fills qrlCondition and hands over its query.
class TfrmHEP010 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHEP010(QObject* parent = nullptr);
    ~TfrmHEP010() override;
};
