/*
 * Prints the scorecard list in portrait: the base class supplies the page, and this class sets the
 * titles and adds the columns from kColumns.
 */
#include "HCP070.h"
#include "PlayInquiry.h"

namespace {

// 700 pixels between the margins
const play::PrintColumn kColumns[] = {
    {"GAME_DATE", "내장일자", 80},
    {"MEMBER_NO", "회원번호", 85},
    {"MEMBER_NAME", "회원명", 105, Qt::AlignLeft},
    {"IN_COURSE_GUBUN_NAME", "코스", 75, Qt::AlignHCenter, "IN COURSE"},
    {"IN_HOLE_TOT", "TOT", 50, Qt::AlignHCenter, "IN COURSE"},
    {"OUT_COURSE_GUBUN_NAME", "코스", 75, Qt::AlignHCenter, "OUT COURSE"},
    {"OUT_HOLE_TOT", "TOT", 50, Qt::AlignHCenter, "OUT COURSE"},
    {"TOT_SUM", "TOT", 60},
    {"HANDY", "핸디", 60},
    {"NET", "NET", 60},
};

} // namespace

TfrmHCP070::TfrmHCP070(QObject* parent) : TfrmHZP000(parent)
{
    qrpReport.setTitle(QStringLiteral("스코어카드현황"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("스코어카드현황"));
    // the three conditions on one line
    qrpReport.label(QStringLiteral("qrlCondition")).setWidth(690);
    // The widths add up to exactly 700. Widening one column means narrowing another; the IN and
    // OUT pairs take 125 each (75 + 50).
    play::AddPrintColumns(qrpReport, kColumns);
}

TfrmHCP070::~TfrmHCP070() = default;
