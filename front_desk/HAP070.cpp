/*
 * Builds the prepayment print from a fixed column table through AddDayPrintColumns, with three
 * pairs of columns under group titles.
 */
#include "HAP070.h"

namespace {

// The titles "선불여부" and "금액" repeat, but element names come from the field, so the fields must
// stay unique. The pairs span 532 to 679, 679 to 826 and 826 to 973; the last column ends at 973 +
// 56 = 1029.
const DayPrintColumn kColumns[] = {
    {"COURSE_NAME", "코스", 0, 60, Qt::AlignHCenter},
    {"DSP_COME_TIME", "티업시간", 60, 63, Qt::AlignHCenter},
    {"LOCKER_NO", "락카번호", 123, 63, Qt::AlignHCenter},
    {"COME_NAME", "내장객명", 186, 96},
    {"PAY_UNIT_NAME", "정산단위", 282, 70, Qt::AlignHCenter},
    {"PREPAY_TOT_AMT", "선불총액", 352, 90, Qt::AlignRight},
    {"SALE_TOT_AMT", "매출총액", 442, 90, Qt::AlignRight},
    {"PREPAY_ENTR", "선불여부", 532, 62, Qt::AlignHCenter, "입장금액"},
    {"PREPAY_ENTR_AMT", "금액", 594, 85, Qt::AlignRight, "입장금액"},
    {"PREPAY_CART", "선불여부", 679, 62, Qt::AlignHCenter, "카트금액"},
    {"PREPAY_CART_AMT", "금액", 741, 85, Qt::AlignRight, "카트금액"},
    {"PREPAY_RENT", "선불여부", 826, 62, Qt::AlignHCenter, "대여금액"},
    {"PREPAY_RENT_AMT", "금액", 888, 85, Qt::AlignRight, "대여금액"},
    {"PAY_YN", "입금여부", 973, 56, Qt::AlignHCenter},
};

} // namespace

TfrmHAP070::TfrmHAP070(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("선불요금정산현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("선불요금정산현황"));
    AddDayPrintColumns(qrpReport, kColumns, int(std::size(kColumns)));
}

TfrmHAP070::~TfrmHAP070() = default;
