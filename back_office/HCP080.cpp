/*
 * Prints the golf record list in landscape, setting the titles on the inherited page and adding
 * the columns from kColumns.
 */
#include "HCP080.h"
#include "PlayInquiry.h"

namespace {

// 1029 pixels between the margins
const play::PrintColumn kColumns[] = {
    {"GAME_DATE", "기록일자", 85},
    {"SEQ_NO", "순번", 45},
    {"MEMBER_NAME", "내장객명", 95, Qt::AlignLeft},
    {"MEMBER_NO", "회원번호", 90},
    {"COME_NAME1", "동반자1", 85, Qt::AlignLeft},
    {"COME_NAME2", "동반자2", 85, Qt::AlignLeft},
    {"COME_NAME3", "동반자3", 85, Qt::AlignLeft},
    {"RECORD_GUBUN_NAME", "기록구분", 80},
    {"RECORD_COURSE_NAME", "발생코스", 75},
    {"RECORD_TIEM", "발생시간", 70},
    {"RECORD_REMARK", "비고", 234, Qt::AlignLeft},
};

} // namespace

TfrmHCP080::TfrmHCP080(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("골프기록현황"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("골프기록현황"));
    // The first ten columns take 795 pixels and the remark gets the other 234, together the full
    // 1029.
    play::AddPrintColumns(qrpReport, kColumns);
}

TfrmHCP080::~TfrmHCP080() = default;
