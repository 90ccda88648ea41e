/*
 * Builds the unsettled lockers' print on the portrait base, using the lined layout that
 * TfrmHAP080's files provide, with the last two columns under a group title.
 */
#include "HAP090.h"
#include "HAP080.h"

namespace {

// 700 pixels between the margins; the last two under "미정산 금액"
const LinedPrintColumn kColumns[] = {
    {"COME_COURSE_NAME", "코스", 0, 64, Qt::AlignHCenter},
    {"COME_TIME", "티업시간", 64, 62, Qt::AlignHCenter},
    {"COME_NAME", "내장객명", 126, 92, Qt::AlignLeft},
    {"MEMBER_NO", "회원번호", 218, 88, Qt::AlignHCenter},
    {"LOCKER_NO", "락카번호", 306, 62, Qt::AlignHCenter},
    {"CHARGE_GUBUN_NAME", "요금구분", 368, 78, Qt::AlignHCenter},
    {"ROUND_GUBUN_NAME", "라운드구분", 446, 78, Qt::AlignHCenter},
    {"ENTR_AMT", "내장금액", 524, 88, Qt::AlignRight},
    {"HUBL_AMT", "후불금액", 612, 88, Qt::AlignRight},
};

} // namespace

TfrmHAP090::TfrmHAP090(QObject* parent) : TfrmHZP000(parent)
{
    qrpReport.setTitle(QStringLiteral("미정산 락카현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("미정산 락카현황"));
    // Set here because AddLinedPrintColumns does not size the band; the lower header line at 40
    // needs the room.
    qrpReport.band(QStringLiteral("qrbColumnHeader")).setHeight(42);
    // groupLeft must equal the left of ENTR_AMT, 524, since columns are grouped by position: 524
    // and 612 fall under the title, 446 does not. The group's title and line then run from 524 to
    // 700.
    AddLinedPrintColumns(qrpReport, kColumns,
                         {.width = 700,
                          .top = 2,
                          .bottom = 40,
                          .rowHeight = 21,
                          .groupName = "Unpaid",
                          .groupTitle = "미정산 금액",
                          .groupLeft = 524,
                          .groupLine = 21});
}

TfrmHAP090::~TfrmHAP090() = default;
