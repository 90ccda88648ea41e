/*
 * Lays out the penalty print from one table of fields, headings and widths. The constructor makes
 * the report's columns from it and Fields() reads the names back from it, so both agree in content
 * and order.
 */
#include "HDP090.h"
#include "PlayInquiry.h"

namespace {

// 1029 pixels between the margins
const play::PrintColumn kColumns[] = {
    {"CADY_NO", "캐디번호", 80},
    {"CADY_NAME", "캐디명", 100, Qt::AlignLeft},
    {"WORK_DATE", "등록일자", 95},
    {"SEQ_NO", "순번", 50},
    {"PENALTY_GUBUN", "PENALTY코드", 95},
    {"PENALTY_GUBUN_CODE_NAME", "PENALTY명", 150, Qt::AlignLeft},
    {"PENALTY_CODE_NAME", "PENALTY", 75},
    {"REMARK", "비고", 384, Qt::AlignLeft},
};

} // namespace

TfrmHDP090::TfrmHDP090(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("캐디 PENALTY현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("캐디 PENALTY현황"));
    play::AddPrintColumns(qrpReport, kColumns);
}

TfrmHDP090::~TfrmHDP090() = default;

// Static, so the names can be had without building a report.
QStringList TfrmHDP090::Fields()
{
    QStringList out;
    for (const play::PrintColumn& c : kColumns)
        out << QString::fromLatin1(c.field);
    return out;
}
