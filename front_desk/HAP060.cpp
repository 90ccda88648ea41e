/*
 * Builds the group visitors' print by setting the report's titles and passing a fixed column table
 * to AddDayPrintColumns, which creates the header and detail elements.
 */
#include "HAP060.h"

namespace {

// Each left is the previous left plus its width, up to 926 + 103 = 1029, so a changed width shifts
// the columns after it. No entry has a group, which gives a single title line.
const DayPrintColumn kColumns[] = {
    {"EVENT_NO", "단체번호", 0, 90, Qt::AlignHCenter},
    {"EVENT_NAME", "단체명", 90, 150},
    {"COURSE_NAME", "코스", 240, 60, Qt::AlignHCenter},
    {"DSP_COME_TIME", "티업시간", 300, 63, Qt::AlignHCenter},
    {"COME_NAME", "내장객명", 363, 100},
    {"MEMBER_NO", "회원번호", 463, 90, Qt::AlignHCenter},
    {"LOCKER_NO", "락카번호", 553, 63, Qt::AlignHCenter},
    {"CHARGE_NAME", "요금구분", 616, 110, Qt::AlignHCenter},
    {"ROUND_NAME", "라운드구분", 726, 110, Qt::AlignHCenter},
    {"SEX_NAME", "성별", 836, 90, Qt::AlignHCenter},
    {"DOME_NAME", "내외구분", 926, 103, Qt::AlignHCenter},
};

} // namespace

TfrmHAP060::TfrmHAP060(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("단체내장객 현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("단체내장객현황"));
    AddDayPrintColumns(qrpReport, kColumns, int(std::size(kColumns)));
}

TfrmHAP060::~TfrmHAP060() = default;
