#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// Run-time values set once at start and read everywhere; empty until set.
inline QString gAppTitle = QStringLiteral("골프 관리");
inline QStringList gLaunchArgs;      // the launch arguments, program name excluded
inline QString gExePath;             // program folder, ends in "/"
inline QString gLocalIP;
inline QString gEmpNo;
inline QString gEmpName;
inline QString gSiteName;
inline QString gBizCode, gBizName;
inline QString gTeamCode, gTeamName;
inline QString gUpjangCode, gUpjangName;
inline QString gRfidTag;
inline QString gAuditIpOverride;
// Project id of the menus; empty: the program file's name in upper case.
inline QString gProjectId;

// The workstation clock behind TodayText; tests fix it.
namespace appclock {
QDateTime now();
void setFixed(const QDateTime& t);   // invalid QDateTime: back to the real clock
}

// Name of the program file without folder and extension ("golf").
QString programBaseName();
