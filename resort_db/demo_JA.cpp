// Demo rows of the outlet family: outlets, points of sale, their translation to the
// sales system's codes, and the menus of the golf front and two outlets.

#include "DemoLoader.h"

namespace resort_db::demo_detail {

namespace {

// Fills four tables with the golf front, its outlets and their price lists, through
// DemoLoader::insert. Each loader keeps its rows in a local constant array and makes one insert
// per element, so a new row needs no other change. The tables are tied by the outlet code alone,
// and nothing here checks that a code used by a till or menu is in the outlet list. The three
// loaders sit in an unnamed namespace because demo_ZA.cpp defines a loadMenus(DemoLoader&) in the
// same enclosing namespace, and the two would clash at link time.
void loadOutlets(DemoLoader& d)
{
    const std::pair<const char*, const char*> outlets[] = {
        {"2001", "골프프론트"},
        {"2002", "골프라운지"},
        {"2003", "그늘집1T"},
        {"2004", "그늘집5T"},
        {"2005", "그늘집15T"},
        {"2006", "골프샵"},
        {"1901", "하늬호텔(골프)"},
        {"7901", "입장료"},
        {"3016", "가온한식당"},
        {"1001", "하늬호텔"},
        {"1002", "하늬콘도"},
    };
    // The codes are plain ASCII, so fromLatin1 is enough; the Korean names need fromUtf8, since
    // Latin-1 would turn each of their bytes into a character of its own.
    for (const auto& [code, name] : outlets)
        d.insert(QStringLiteral("JA010MS"), {{QStringLiteral("UPJANG_CODE"), QString::fromLatin1(code)},
                                            {QStringLiteral("UPJANG_NAME"), QString::fromUtf8(name)}});
}

void loadPointsOfSale(DemoLoader& d)
{
    struct Pos {
        const char* outlet;
        const char* pos;
        const char* tid;
        const char* remark;
    };
    // without "2001"/"01" and its terminal id the golf program does not start
    const QByteArray frontTid = demo::kCardTid.toUtf8();
    // The rows hold bare pointers, so frontTid must stay a named local that outlives the loop
    // below; constData() of a temporary would dangle as soon as the array was built.
    const Pos points[] = {
        {"2001", "01", frontTid.constData(), "박정우  (주)하늬 골프앤리조트 사업자 123-45-67890"},
        {"2002", "01", "DEMO0002", "하늬 골프앤리조트 골프라운지"},
        {"2006", "01", "DEMO0006", "하늬 골프앤리조트 골프샵"},
        {"3016", "01", "DEMO0016", "가온한식당"},
    };
    for (const Pos& p : points)
        d.insert(QStringLiteral("JA010DT"), {{QStringLiteral("UPJANG_CODE"), QString::fromLatin1(p.outlet)},
                                            {QStringLiteral("POS_NO"), QString::fromLatin1(p.pos)},
                                            {QStringLiteral("CARD_TID"), QString::fromUtf8(p.tid)},
                                            {QStringLiteral("RECEIPT_REMARK1"), QString::fromUtf8(p.remark)}});

    // every outlet that posts to lockers; the golf shop's bills are kept under the
    // sales system's retail code, but for those of its till by the course
    const char* const translations[][4] = {
        {"2002", "01", "2002", "01"},
        {"2003", "01", "2003", "01"},
        {"2004", "01", "2004", "01"},
        {"2005", "01", "2005", "01"},
        {"2006", "01", "6006", "11"},
        {"2006", "02", "2006", "02"},
        {"1901", "01", "1901", "01"},
        {"7901", "01", "7901", "01"},
        {"3016", "01", "3016", "01"},
    };
    // Columns 0 and 1 are the outlet's own code and till, 2 and 3 what they become: 2006/01 turns
    // into 6006/11, while the other rows map to themselves and are still written out.
    for (const auto& t : translations)
        d.insert(QStringLiteral("JA020MS"), {{QStringLiteral("UPJANG_CODE"), QString::fromLatin1(t[0])},
                                            {QStringLiteral("POS_NO"), QString::fromLatin1(t[1])},
                                            {QStringLiteral("MULTI_UPJANG_CODE"), QString::fromLatin1(t[2])},
                                            {QStringLiteral("MULTI_POS_NO"), QString::fromLatin1(t[3])}});
}

void loadMenus(DemoLoader& d)
{
    struct MenuRow {
        const char* outlet;
        const char* code;
        const char* name;
        const char* kind;
        // Signed, because the discount line carries a negative price.
        qint64 amount;
    };
    // Each menu code begins with its outlet's code, and for 2001 the next two digits repeat the
    // kind: 2001230002 is outlet 2001, kind 23. The kinds are the details of head J0001 in
    // demo_ZX.cpp. demo_days.cpp names several of these codes and repeats the prices in its bills,
    // such as 2002100003 at 15000, so change both together.
    const MenuRow menus[] = {
        {"2001", "2001210100", "그린피", "21", 180000},
        // the card discount is a "21" line, so the rentals dialog (kind "23") never offers it
        {"2001", "2001210001", "카드할인", "21", -8000},
        {"2001", "2001220100", "카트비", "22", 100000},
        {"2001", "2001230001", "골프채 대여", "23", 50000},
        {"2001", "2001230002", "골프화 대여", "23", 10000},
        {"2001", "2001230003", "골프백 대여", "23", 10000},
        {"2001", "2001230004", "우산 대여", "23", 5000},
        {"2001", "2001230005", "장갑", "23", 15000},
        {"2002", "2002100001", "아메리카노", "20", 7000},
        {"2002", "2002100002", "생맥주", "20", 9000},
        {"2002", "2002100003", "해장국", "20", 15000},
        {"2006", "2006100001", "골프공(12개)", "20", 60000},
        {"2006", "2006100002", "골프장갑", "20", 25000},
        {"2003", "2003100001", "막걸리", "20", 8000},
        {"2003", "2003100002", "어묵", "20", 6000},
        {"2004", "2004100001", "식혜", "20", 5000},
        {"2005", "2005100001", "컵라면", "20", 6000},
        {"1901", "1901100001", "골프텔 조식", "20", 20000},
        {"7901", "7901100001", "입장료", "20", 10000},
    };
    for (const MenuRow& m : menus)
        d.insert(QStringLiteral("JB010MS"), {{QStringLiteral("UPJANG_CODE"), QString::fromLatin1(m.outlet)},
                                            {QStringLiteral("MENU_CODE"), QString::fromLatin1(m.code)},
                                            {QStringLiteral("MENU_NAME"), QString::fromUtf8(m.name)},
                                            {QStringLiteral("MENU_GUBUN"), QString::fromLatin1(m.kind)},
                                            {QStringLiteral("UNIT_AMT"), m.amount}});
}

}  // namespace

void loadJA(DemoLoader& d)
{
    loadOutlets(d);
    loadPointsOfSale(d);
    loadMenus(d);
}

}  // namespace resort_db::demo_detail
