#pragma once
#include "TestDb.h"
#include "ZZMain.h"

// Menus and rights of one employee under the test program's project id:
// menu "M1" with P01..P03, menu "M2" with P04 only, menu "M3" hidden (seq 0).
// Level "10" has P01, P02, P04; the employee adds P03 and removes P04.
// The site name "하늬CC" is kept under the database login (GOLF on a file).
inline void fillMenuFixture(TestDb& db, const QString& empNo)
{
    const QString p = TfrmZZMain::projectId();
    db.insert(QStringLiteral("ZX010MS"), {{"HEAD", "Z9999"}, {"DETAIL", db.user().toUpper()}, {"DETAIL_NAME", "하늬CC"}});
    // the golf point of sale: the golf main window does not start without its terminal id
    db.insert(QStringLiteral("JA010DT"), {{"UPJANG_CODE", "2001"}, {"POS_NO", "01"}, {"CARD_TID", "DEMO0001"},
                                          {"RECEIPT_REMARK1", "하늬CC"}});
    db.insert(QStringLiteral("ZA040MS"), {{"PROJECT_ID", p}, {"MENU_ID", "M1"}, {"MENU_NAME", "프론트"}, {"DISPLAY_SEQ", "1"}});
    db.insert(QStringLiteral("ZA040MS"), {{"PROJECT_ID", p}, {"MENU_ID", "M2"}, {"MENU_NAME", "통계"}, {"DISPLAY_SEQ", "2"}});
    db.insert(QStringLiteral("ZA040MS"), {{"PROJECT_ID", p}, {"MENU_ID", "M3"}, {"MENU_NAME", "숨김"}, {"DISPLAY_SEQ", "0"}});
    int seq = 0;
    for (const auto& [menu, code] : {std::pair{"M1", "P01"}, {"M1", "P02"}, {"M1", "P03"}, {"M2", "P04"}, {"M3", "P05"}})
        db.insert(QStringLiteral("ZA050MS"), {{"PROJECT_ID", p}, {"MENU_ID", menu}, {"PROGRAM_ID", code},
                                              {"PROGRAM_NAME", QStringLiteral("프로그램 ") + code},
                                              {"DISPLAY_SEQ", QString::number(++seq)}});
    db.insert(QStringLiteral("ZA130MS"), {{"EMP_NO", empNo}, {"PROJECT_ID", p}, {"PROJECT_LEVEL", "10"}});
    for (const char* code : {"P01", "P02", "P04", "P05"})
        db.insert(QStringLiteral("ZA140MS"), {{"PROJECT_ID", p}, {"PROJECT_LEVEL", "10"}, {"PROGRAM_ID", code}});
    db.insert(QStringLiteral("ZA150MS"), {{"EMP_NO", empNo}, {"PROJECT_ID", p}, {"PROGRAM_ID", "P03"}, {"ADD_YN", "Y"}});
    db.insert(QStringLiteral("ZA150MS"), {{"EMP_NO", empNo}, {"PROJECT_ID", p}, {"PROGRAM_ID", "P04"}, {"ADD_YN", "N"}});
}
