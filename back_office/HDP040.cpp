/*
 * Lays out the printed caddie profile list. One table gives the field, heading and width of each
 * column, and both the report's columns and the list of field names are made from it, so the two
 * cannot drift apart. TfrmHDP050 prints the same columns under its own title.
 */
#include "HDP040.h"
#include "PlayInquiry.h"

namespace caddy {

namespace {

// 1029 pixels between the margins
const play::PrintColumn kColumns[] = {
    {"CADY_NO", "캐디번호", 58},
    {"CADY_NAME", "캐디명", 64, Qt::AlignLeft},
    {"CADY_GUBUN_NAME", "캐디구분", 58},
    {"TEAM", "조", 36},
    {"ID_NO", "주민번호", 118},
    {"TEL_NO", "전화번호", 98},
    {"MOBILE_NO", "핸드폰번호", 98},
    {"JAEJIK_GUBUN_NAME", "제직여부", 58},
    {"GISUK_GUBUN_NAME", "기숙사", 52},
    {"GISUK_HOSIL", "호실", 40},
    {"SKILL_GD_NAME", "숙련도", 48},
    {"IPSA_DATE", "입사일자", 84},
    {"TOISA_DATE", "퇴사일자", 84},
    {"TEUKGI", "특기", 133, Qt::AlignLeft},
};

} // namespace

void AddProfilePrintColumns(ReportDefinition& report)
{
    play::AddPrintColumns(report, kColumns);
}

// Reads the table the print is built from, so a column added there turns up here too.
QStringList ProfilePrintFields()
{
    QStringList out;
    for (const play::PrintColumn& c : kColumns)
        out << QString::fromLatin1(c.field);
    return out;
}

} // namespace caddy

TfrmHDP040::TfrmHDP040(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("캐디 신상현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("캐디신상현황"));
    caddy::AddProfilePrintColumns(qrpReport);
}

TfrmHDP040::~TfrmHDP040() = default;
