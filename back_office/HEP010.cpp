/*
 * Builds the column lists that the member and group result prints share, and the print of all
 * members on top of them. The counts follow kDayKinds and the amounts a fixed order of five
 * fields; AddAccountColumns sets both to the right of the account's own columns.
 */
#include "HEP010.h"
#include "HES010.h"

namespace results {

std::vector<play::PrintColumn> AmountPrintColumns(const AmountTitles& titles, double width)
{
    return {{"GREEN_FEE", "Green Fee", width, Qt::AlignRight, titles.group},
            {"CART_FEE", titles.cart, width, Qt::AlignRight, titles.group},
            {"RENT_FEE", titles.rent, width, Qt::AlignRight, titles.group},
            {"SALE_AMT", "업장후불금액", width, Qt::AlignRight, titles.group},
            {"TOT_AMT", titles.total, width, Qt::AlignRight, titles.group}};
}

std::vector<play::PrintColumn> DayKindPrintColumns(const char* group, double width)
{
    std::vector<play::PrintColumn> c;
    // Field and title come from the table that also names the counts in the query, so a kind added
    // there reaches both.
    for (const DayKind& k : kDayKinds)
        c.push_back({k.field, k.title, width, Qt::AlignRight, group});
    return c;
}

void AddAccountColumns(ReportDefinition& report, std::vector<play::PrintColumn> account, const char* countsGroup,
                       double countWidth, const AmountTitles& amounts, double amountWidth)
{
    const auto counts = DayKindPrintColumns(countsGroup, countWidth);
    const auto sums = AmountPrintColumns(amounts, amountWidth);
    // `account` is this function's own copy, so appending to it leaves the caller's list alone.
    account.insert(account.end(), counts.begin(), counts.end());
    account.insert(account.end(), sums.begin(), sums.end());
    play::AddPrintColumns(report, account);
}

} // namespace results

// The widths fill the line exactly: 88 + 87 for the member, 9 x 46 for the counts and 5 x 88 for
// the amounts make 1029. Widening one column means narrowing another.
TfrmHEP010::TfrmHEP010(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("회원실적(전체) 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("회원실적(전체)"));
    // 1029 pixels between the margins
    results::AddAccountColumns(qrpReport,
                               {{"MEMBER_NO", "회원번호", 88, Qt::AlignHCenter, "회원"},
                                {"MEMBER_NAME", "회원명", 87, Qt::AlignLeft, "회원"}},
                               "내장", 46, {}, 88);
}

TfrmHEP010::~TfrmHEP010() = default;
