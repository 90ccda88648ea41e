/*
 * Lays out the landscape print of one group's days: date, weekday, head count and the five shared
 * amounts.
 */
#include "HEP040.h"
#include "HEP010.h"

TfrmHEP040::TfrmHEP040(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("단체실적(개별)"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("단체실적(개별)"));
    // 1029 pixels between the margins
    std::vector<play::PrintColumn> c{
        {"SALE_DATE", "내장일자", 130}, {"YOIL", "요일", 100}, {"COME_COUNT", "내 장 인 원", 99, Qt::AlignRight}};
    // The titles go in the order group, cart, rent, total. The widths fill the line: 130 + 100 +
    // 99 + 5 x 140 = 1029.
    const auto amounts =
        results::AmountPrintColumns({"내     장     금     액", "카 트 금 액", "대 여 금 액", "합    계"}, 140);
    c.insert(c.end(), amounts.begin(), amounts.end());
    play::AddPrintColumns(qrpReport, c);
}

TfrmHEP040::~TfrmHEP040() = default;
