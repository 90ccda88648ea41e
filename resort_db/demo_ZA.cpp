// Demo rows of the ZA family: staff, the golf menus and the rights of the demo employees.

#include "DemoLoader.h"

namespace resort_db::demo_detail {

namespace {

// Writes the demo employees, the menu tree and the program rights. The menus and the rights both
// walk golfPrograms(), so a program added to that list gets its menu entry and its level rows
// without a change here, provided its second letter is known to kMenus. Employee numbers tie the
// staff rows to the rights rows; the ones not taken from the demo constants are repeated as
// literals in loadStaff and loadRights and must be kept equal by hand.
struct Staff {
    QString empNo;
    QString name;
    QString retireDate;  // yyyymmdd or empty
};

// Menus by the module letter of the program code (the second character).
struct Menu {
    const char* id;
    const char* name;
    // A set of single letters, not a word: "FG" takes programs with F as well as those with G.
    const char* letters;
};

// The order here is the display order. No letter appears in two rows; if one did, menuOf would
// give the earlier row.
const Menu kMenus[] = {
    {"A", "프론트", "A"},
    {"B", "영업마감", "B"},
    {"C", "경기·기록", "C"},
    {"D", "캐디", "D"},
    {"E", "실적", "E"},
    {"F", "코스·카트", "FG"},
    {"H", "통계", "H"},
    {"I", "수정", "I"},
    {"X", "테스트", "X"},
};

// Finds the menu by the code's second character: "HXS010" gives X and so menu "X". The comparison
// is case-sensitive.
QString menuOf(const QString& code)
{
    // A code shorter than two characters yields a null QChar, which matches no row, instead of
    // reading past the end.
    const QChar letter = code.size() > 1 ? code.at(1) : QChar();
    for (const Menu& m : kMenus) {
        if (QString::fromLatin1(m.letters).contains(letter))
            return QString::fromLatin1(m.id);
    }
    // No match gives a null string, and loadMenus still inserts the program with it as MENU_ID.
    return QString();
}

void loadStaff(DemoLoader& d)
{
    // Counted from the loader's today, so the date is always past; addMonths falls back to the
    // month's last day, as from 31 May to the end of February.
    const QString retired = d.today().addMonths(-3).toString(QStringLiteral("yyyyMMdd"));
    const Staff staff[] = {
        {demo::kEmpNo, demo::kEmpName, {}},
        {demo::kEmpNo2, demo::kEmpName2, {}},
        {QStringLiteral("G1003"), QStringLiteral("박서준"), {}},
        {QStringLiteral("G1004"), QStringLiteral("최유나"), {}},
        {QStringLiteral("G2001"), QStringLiteral("정민호"), {}},
        {QStringLiteral("G2002"), QStringLiteral("한지우"), {}},
        {QStringLiteral("G9001"), QStringLiteral("오세훈"), retired},
    };
    // a demo: every employee signs in with the same password
    const QString code = encodePassword(demo::kEmpPassword, d.options().passwordKey);
    // An employee still at work has an empty RETIRE_DATE; G9001 is the one row with a date.
    for (const Staff& s : staff)
        d.insert(QStringLiteral("ZA010MS"), {{QStringLiteral("EMP_NO"), s.empNo},
                                            {QStringLiteral("EMP_NAME"), s.name},
                                            {QStringLiteral("PASSWORD_CODE"), code},
                                            {QStringLiteral("RETIRE_DATE"), s.retireDate}});
}

void loadMenus(DemoLoader& d)
{
    int seq = 0;
    for (const Menu& m : kMenus)
        d.insert(QStringLiteral("ZA040MS"), {{QStringLiteral("PROJECT_ID"), demo::kProjectId},
                                            {QStringLiteral("MENU_ID"), QString::fromLatin1(m.id)},
                                            {QStringLiteral("MENU_NAME"), QString::fromUtf8(m.name)},
                                            {QStringLiteral("DISPLAY_SEQ"), ++seq * 10}});
    // Menus are numbered 10, 20 and so on, since ++seq is taken before the multiplication. The
    // reset lets programs start at 1; they then count through the whole list, not anew within each
    // menu.
    seq = 0;
    for (const ProgramEntry& p : golfPrograms()) {
        const QString code = QString::fromLatin1(p.code);
        d.insert(QStringLiteral("ZA050MS"), {{QStringLiteral("PROJECT_ID"), demo::kProjectId},
                                            {QStringLiteral("MENU_ID"), menuOf(code)},
                                            {QStringLiteral("PROGRAM_ID"), code},
                                            {QStringLiteral("PROGRAM_NAME"), QString::fromUtf8(p.name)},
                                            {QStringLiteral("DISPLAY_SEQ"), ++seq}});
    }
}

void level(DemoLoader& d, const QString& empNo, const QString& lvl)
{
    d.insert(QStringLiteral("ZA130MS"), {{QStringLiteral("EMP_NO"), empNo},
                                        {QStringLiteral("PROJECT_ID"), demo::kProjectId},
                                        {QStringLiteral("PROJECT_LEVEL"), lvl}});
}

void personal(DemoLoader& d, const QString& empNo, const char* program, const char* addYn)
{
    d.insert(QStringLiteral("ZA150MS"), {{QStringLiteral("EMP_NO"), empNo},
                                        {QStringLiteral("PROJECT_ID"), demo::kProjectId},
                                        {QStringLiteral("PROGRAM_ID"), QString::fromLatin1(program)},
                                        {QStringLiteral("ADD_YN"), QString::fromLatin1(addYn)}});
}

// Level "10" (managers): everything but the fee test, which is granted one by one.
// Level "20" (front desk): the front-desk programs.
void loadRights(DemoLoader& d)
{
    // A program gets one row per level that reaches it: codes beginning with "HA" get two, "10"
    // and "20", and HXS010 gets none.
    for (const ProgramEntry& p : golfPrograms()) {
        const QString code = QString::fromLatin1(p.code);
        QStringList levels;
        if (code != QLatin1String("HXS010"))
            levels << QStringLiteral("10");
        if (code.startsWith(QLatin1String("HA")))
            levels << QStringLiteral("20");
        for (const QString& lvl : levels)
            d.insert(QStringLiteral("ZA140MS"), {{QStringLiteral("PROJECT_ID"), demo::kProjectId},
                                                {QStringLiteral("PROJECT_LEVEL"), lvl},
                                                {QStringLiteral("PROGRAM_ID"), code}});
    }
    level(d, demo::kEmpNo, QStringLiteral("10"));
    personal(d, demo::kEmpNo, "HXS010", "Y");

    // The personal rows differ from what level "20" gives: HCI010 lies outside the "HA" programs
    // and is marked "Y", HAS030 lies inside them and is marked "N".
    level(d, demo::kEmpNo2, QStringLiteral("20"));
    personal(d, demo::kEmpNo2, "HCI010", "Y");
    personal(d, demo::kEmpNo2, "HAS030", "N");

    level(d, QStringLiteral("G1003"), QStringLiteral("20"));
    level(d, QStringLiteral("G1004"), QStringLiteral("20"));
    level(d, QStringLiteral("G2001"), QStringLiteral("10"));
}

}  // namespace

void loadZA(DemoLoader& d)
{
    loadStaff(d);
    loadMenus(d);
    loadRights(d);
}

}  // namespace resort_db::demo_detail
