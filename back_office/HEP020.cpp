/*
 * Lays out the portrait print of one member's visits: date, weekday and the five shared amount
 * columns.
 */
#include "HEP020.h"
#include "HEP010.h"

TfrmHEP020::TfrmHEP020(QObject* parent) : TfrmHZP000(parent)
{
    qrpReport.setTitle(QStringLiteral("회원실적(개별) 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("회원실적(개별)"));
    qrpReport.label(QStringLiteral("qrlCondition")).setWidth(690);
    // 700 pixels between the margins
    std::vector<play::PrintColumn> c{{"SALE_DATE", "내장일자", 100}, {"YOIL", "요일", 80}};
    results::AmountTitles titles;
    titles.cart = "카드금액";
    // 104 is what fits: 100 + 80 + 5 x 104 = 700, the whole width between the margins.
    const auto amounts = results::AmountPrintColumns(titles, 104);
    c.insert(c.end(), amounts.begin(), amounts.end());
    play::AddPrintColumns(qrpReport, c);
}

TfrmHEP020::~TfrmHEP020() = default;
