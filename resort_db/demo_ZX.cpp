// Demo rows of the ZX family: common codes, calendar, the stand-in's settings.

#include "DemoLoader.h"

#include <map>
#include <vector>

namespace resort_db::demo_detail {

namespace {

struct CodeRow {
    const char* head;
    const char* detail;
    const char* name;
    std::vector<std::pair<int, const char*>> items;  // ITEMn -> value
};

// Rows of one head are listed in combo order; SORT_SEQ is the position within the head.
const std::vector<CodeRow>& codeRows()
{
    static const std::vector<CodeRow> rows = {
        // member group
        {"B0001", "01", "개인회원", {}},
        {"B0001", "02", "법인회원", {}},
        {"B0001", "03", "가족회원", {}},
        {"B0001", "04", "명예회원", {}},
        // charge kind
        {"B0003", "00", "정회원", {}},
        {"B0003", "01", "부회원", {}},
        {"B0003", "02", "준회원", {}},
        {"B0003", "03", "주중회원", {}},
        {"B0003", "04", "위임장", {}},
        {"B0003", "05", "준회원", {}},
        {"B0003", "10", "비회원", {}},
        {"B0003", "20", "단체", {}},
        {"B0003", "21", "단체(주중)", {}},
        {"B0003", "22", "패키지", {}},
        {"B0003", "30", "숙박패키지", {}},
        {"B0003", "40", "의전", {}},
        {"B0003", "41", "의전(임원)", {}},
        {"B0003", "42", "의전(만찬)", {}},
        {"B0003", "43", "의전(VIP만찬)", {}},
        {"B0003", "88", "조조할인", {}},
        {"B0003", "94", "연부킹", {}},
        {"B0003", "95", "회원동반", {}},
        // discount kind
        {"B0021", "00", "해당없음", {}},
        {"B0021", "01", "경로할인", {}},
        {"B0021", "02", "지역주민할인", {}},
        {"B0021", "03", "군경할인", {}},
        // VIP flag
        {"C0010", "Y", "VIP", {}},
        {"C0010", "N", "일반", {}},
        // business kind = day kind + day part
        {"C0021", "01", "주중1", {{2, "0"}, {3, "주중"}}},
        {"C0021", "02", "주중2", {{2, "0"}, {3, "주중"}}},
        {"C0021", "03", "주중3", {{2, "0"}, {3, "주중"}}},
        {"C0021", "11", "주말1", {{2, "1"}, {3, "주말"}}},
        {"C0021", "12", "주말2", {{2, "1"}, {3, "주말"}}},
        {"C0021", "13", "주말3", {{2, "1"}, {3, "주말"}}},
        {"C0021", "21", "휴일1", {{2, "2"}, {3, "휴일"}}},
        {"C0021", "22", "휴일2", {{2, "2"}, {3, "휴일"}}},
        {"C0021", "23", "휴일3", {{2, "2"}, {3, "휴일"}}},
        {"C0021", "0", "주중", {{2, "0"}, {3, "주중"}}},
        {"C0021", "1", "주말", {{2, "1"}, {3, "주말"}}},
        {"C0021", "2", "휴일", {{2, "2"}, {3, "휴일"}}},
        // course: the names must begin with "I" and "O"
        {"C0101", "IC", "IN", {}},
        {"C0101", "OC", "OUT", {}},
        // day part
        {"C0102", "1", "1부", {}},
        {"C0102", "2", "2부", {}},
        {"C0102", "3", "3부", {}},
        // tee-time and reservation state: ITEM4 tee time shown, ITEM7 reservation live
        {"C0103", "OP", "예약가능", {{4, "Y"}, {7, "N"}}},
        {"C0103", "RV", "예약", {{4, "Y"}, {7, "Y"}}},
        {"C0103", "WI", "워크인", {{4, "Y"}, {7, "Y"}}},
        {"C0103", "RC", "예약취소", {{4, "N"}, {7, "N"}}},
        {"C0103", "NS", "노쇼", {{4, "N"}, {7, "N"}}},
        {"C0103", "BK", "예약불가", {{4, "N"}, {7, "N"}}},
        // round kind
        {"H0002", "A2", "18홀", {}},
        {"H0002", "A1", "9홀", {}},
        // domestic / foreign
        {"H0003", "1", "내국인", {}},
        {"H0003", "2", "외국인", {}},
        // pay unit: the settlement screens use the position
        {"H0004", "A", "팀", {}},
        {"H0004", "B", "지불락카", {}},
        {"H0004", "C", "단체", {}},
        // golf record kind
        {"H0005", "01", "홀인원", {}},
        {"H0005", "02", "알바트로스", {}},
        {"H0005", "03", "이글", {}},
        // score method
        {"H0006", "P1", "신페리오", {}},
        {"H0006", "P2", "스트로크", {}},
        // caddie employment
        {"H0009", "C", "재직", {}},
        {"H0009", "H", "퇴사", {}},
        // caddie rank
        {"H0010", "01", "선임", {}},
        {"H0010", "02", "일반", {}},
        {"H0010", "03", "수습", {}},
        // caddie profile codes
        {"H0011", "01", "양친", {}},
        {"H0011", "02", "편부", {}},
        {"H0011", "03", "편모", {}},
        {"H0011", "04", "없음", {}},
        {"H0012", "01", "회사원", {}},
        {"H0012", "02", "자영업", {}},
        {"H0012", "03", "농업", {}},
        {"H0012", "04", "기타", {}},
        {"H0014", "01", "동계근무", {}},
        {"H0014", "02", "동계휴무", {}},
        {"H0020", "004", "국민은행", {}},
        {"H0020", "011", "농협은행", {}},
        {"H0020", "020", "우리은행", {}},
        {"H0020", "088", "신한은행", {}},
        {"H0021", "01", "서울", {}},
        {"H0021", "02", "경기", {}},
        {"H0021", "03", "강원", {}},
        {"H0021", "04", "충청", {}},
        {"H0021", "05", "경상", {}},
        {"H0021", "06", "전라", {}},
        {"H0021", "07", "제주", {}},
        {"H0024", "01", "기숙사", {}},
        {"H0024", "02", "자택", {}},
        {"H0026", "01", "미혼", {}},
        {"H0026", "02", "기혼", {}},
        {"Z0003", "1", "양력", {}},
        {"Z0003", "2", "음력", {}},
        // attendance kind: the first is the roster default
        {"H0013", "01", "출근", {}},
        {"H0013", "02", "휴무", {}},
        {"H0013", "03", "결근", {}},
        {"H0013", "04", "병가", {}},
        {"H0013", "05", "조퇴", {}},
        // member notes: character, speed, rounding
        {"H0015", "01", "온화함", {}},
        {"H0015", "02", "급함", {}},
        {"H0015", "03", "까다로움", {}},
        {"H0016", "01", "빠름", {}},
        {"H0016", "02", "보통", {}},
        {"H0016", "03", "느림", {}},
        {"H0017", "01", "매너좋음", {}},
        {"H0017", "02", "보통", {}},
        {"H0017", "03", "주의요망", {}},
        // post-pay line save kind
        {"H0018", "1", "POS전송", {}},
        {"H0018", "2", "수기입력", {}},
        // caddie penalty kind, ITEM1 = penalty value
        {"H0022", "01", "지각", {{1, "1"}}},
        {"H0022", "02", "무단결근", {{1, "3"}}},
        {"H0022", "03", "고객불만", {{1, "2"}}},
        {"H0022", "04", "복장불량", {{1, "1"}}},
        // level scale
        {"H0025", "1", "상", {}},
        {"H0025", "2", "중", {}},
        {"H0025", "3", "하", {}},
        // cart running
        {"H0027", "Y", "운행", {}},
        {"H0027", "N", "미운행", {}},
        // menu kind
        {"J0001", "20", "골프기타", {}},
        {"J0001", "21", "그린피", {}},
        {"J0001", "22", "카트비", {}},
        {"J0001", "23", "대여료", {}},
        // vouchers: ITEM1 in use, ITEM2 own, ITEM6 issue amount, ITEM7 main number
        {"K0006", "101", "하늬 그린피상품권", {{1, "Y"}, {2, "Y"}, {6, "200000"}, {7, "101"}}},
        {"K0006", "102", "하늬 카트상품권", {{1, "Y"}, {2, "Y"}, {6, "100000"}, {7, "101"}}},
        {"K0006", "109", "하늬 구권", {{1, "N"}, {2, "Y"}, {6, "50000"}, {7, "101"}}},
        {"K0006", "201", "제휴 골프상품권", {{1, "Y"}, {2, "N"}, {6, "100000"}, {7, "201"}}},
        {"K0006", "301", "백화점상품권", {{1, "Y"}, {2, "N"}, {6, "50000"}, {7, "301"}}},
        // guest type
        {"Z0006", "100", "회원", {}},
        {"Z0006", "200", "비회원", {}},
        {"Z0006", "310", "회원동반", {}},
        // sex: the locker board picks the women's range by the name "여"
        {"Z0008", "1", "남", {{1, "Y"}}},
        {"Z0008", "2", "여", {{1, "Y"}}},
        // pay code
        {"Z0016", "110", "현금", {}},
        {"Z0016", "120", "신용카드", {}},
        {"Z0016", "125", "이지체크", {}},
        {"Z0016", "130", "객실후불", {}},
        {"Z0016", "150", "단체후불", {}},
        {"Z0016", "160", "상품권", {}},
        {"Z0016", "170", "외상", {}},
        {"Z0016", "180", "락카후불", {}},
        {"Z0016", "210", "예약금", {}},
        {"Z0016", "440", "예약금사용", {}},
        // cash-receipt kind: the dialog takes the second as default
        {"Z0017", "N", "사업자", {{2, "지출증빙"}}},
        {"Z0017", "Y", "개인", {{2, "소득공제"}}},
        // card company, ITEM2 merchant number
        {"Z0021", "01", "비씨카드", {{2, "701234561"}}},
        {"Z0021", "02", "KB국민카드", {{2, "702345672"}}},
        {"Z0021", "03", "신한카드", {{2, "703456783"}}},
        {"Z0021", "04", "삼성카드", {{2, "704567894"}}},
        {"Z0021", "05", "현대카드", {{2, "705678905"}}},
        {"Z0021", "06", "롯데카드", {{2, "706789016"}}},
        {"Z0021", "07", "하나카드", {{2, "707890127"}}},
        // card issuer
        {"Z0022", "01", "비씨", {}},
        {"Z0022", "02", "KB국민", {}},
        {"Z0022", "03", "신한", {}},
        {"Z0022", "04", "삼성", {}},
        {"Z0022", "05", "현대", {}},
        {"Z0022", "06", "롯데", {}},
        {"Z0022", "07", "하나", {}},
        {"Z0022", "08", "NH농협", {}},
        // card-number prefix: ITEM1 prefix, ITEM2 company, ITEM3 issuer, ITEM4 length.
        // Two- and four-character prefixes overlap; "6" rows are EasyCheck numbers.
        {"Z0023", "0001", "비씨", {{1, "94"}, {2, "01"}, {3, "01"}, {4, "16"}}},
        {"Z0023", "0002", "비씨(NH농협)", {{1, "9490"}, {2, "01"}, {3, "08"}, {4, "16"}}},
        {"Z0023", "0003", "KB국민", {{1, "45"}, {2, "02"}, {3, "02"}, {4, "16"}}},
        {"Z0023", "0004", "신한", {{1, "4518"}, {2, "03"}, {3, "03"}, {4, "16"}}},
        {"Z0023", "0005", "삼성", {{1, "37"}, {2, "04"}, {3, "04"}, {4, "15"}}},
        {"Z0023", "0006", "현대", {{1, "3762"}, {2, "05"}, {3, "05"}, {4, "15"}}},
        {"Z0023", "0007", "현대", {{1, "53"}, {2, "05"}, {3, "05"}, {4, "16"}}},
        {"Z0023", "0008", "롯데", {{1, "54"}, {2, "06"}, {3, "06"}, {4, "16"}}},
        {"Z0023", "0009", "하나", {{1, "4214"}, {2, "07"}, {3, "07"}, {4, "16"}}},
        {"Z0023", "0010", "이지체크(비씨)", {{1, "94"}, {2, "01"}, {3, "01"}, {4, "6"}}},
        {"Z0023", "0011", "이지체크(NH농협)", {{1, "9490"}, {2, "01"}, {3, "08"}, {4, "6"}}},
    };
    return rows;
}

// Lunar holidays (설날 and 추석 with the days either side, 부처님오신날) for the years the
// demo is likely built in; other years get the fixed-date holidays only.
struct LunarYear {
    int year;
    const char* seollal;  // MMdd of the day itself
    const char* buddha;
    const char* chuseok;
};

const LunarYear kLunar[] = {
    {2024, "0210", "0515", "0917"},
    {2025, "0129", "0505", "1006"},
    {2026, "0217", "0524", "0925"},
    {2027, "0207", "0513", "0915"},
    {2028, "0127", "0502", "1003"},
    {2029, "0213", "0520", "0922"},
    {2030, "0203", "0509", "0912"},
};

std::map<QString, QStringList> holidaysOf(int year)
{
    std::map<QString, QStringList> days;
    const auto add = [&](const QDate& d, const char* name) {
        if (d.isValid())
            days[d.toString(QStringLiteral("yyyyMMdd"))] << QString::fromUtf8(name);
    };
    const auto md = [year](const char* mmdd) {
        return QDate::fromString(QString::number(year) + QLatin1String(mmdd), QStringLiteral("yyyyMMdd"));
    };
    add(md("0101"), "신정");
    add(md("0301"), "삼일절");
    add(md("0505"), "어린이날");
    add(md("0606"), "현충일");
    add(md("0815"), "광복절");
    add(md("1003"), "개천절");
    add(md("1009"), "한글날");
    add(md("1225"), "기독탄신일");
    for (const LunarYear& l : kLunar) {
        if (l.year != year)
            continue;
        const QDate seollal = md(l.seollal);
        add(seollal.addDays(-1), "설날");
        add(seollal, "설날");
        add(seollal.addDays(1), "설날");
        add(md(l.buddha), "부처님오신날");
        const QDate chuseok = md(l.chuseok);
        add(chuseok.addDays(-1), "추석");
        add(chuseok, "추석");
        add(chuseok.addDays(1), "추석");
    }
    return days;
}

void loadCodes(DemoLoader& d)
{
    d.insert(QStringLiteral("ZX010MS"), {{QStringLiteral("HEAD"), QStringLiteral("Z9999")},
                                        {QStringLiteral("DETAIL"), demo::kDbUser.toUpper()},
                                        {QStringLiteral("DETAIL_NAME"), demo::kSiteName},
                                        {QStringLiteral("SORT_SEQ"), 1}});
    QHash<QString, int> seq;
    for (const CodeRow& r : codeRows()) {
        QVariantMap row{{QStringLiteral("HEAD"), QString::fromUtf8(r.head)},
                        {QStringLiteral("DETAIL"), QString::fromUtf8(r.detail)},
                        {QStringLiteral("DETAIL_NAME"), QString::fromUtf8(r.name)},
                        {QStringLiteral("SORT_SEQ"), ++seq[QString::fromUtf8(r.head)]}};
        // every row binds all fifteen items so that one prepared statement serves the table
        for (int i = 1; i <= 15; ++i)
            row.insert(QStringLiteral("ITEM%1").arg(i), QString());
        for (const auto& [n, value] : r.items)
            row.insert(QStringLiteral("ITEM%1").arg(n), QString::fromUtf8(value));
        d.insert(QStringLiteral("ZX010MS"), row);
    }
}

void loadCalendar(DemoLoader& d)
{
    const int year = d.today().year();
    for (int y = year - 1; y <= year + 1; ++y) {
        const auto holidays = holidaysOf(y);
        for (QDate day(y, 1, 1); day.year() == y; day = day.addDays(1)) {
            const QString key = day.toString(QStringLiteral("yyyyMMdd"));
            const auto it = holidays.find(key);
            const bool holiday = it != holidays.end();
            QStringList names = holiday ? it->second : QStringList();
            names.removeDuplicates();
            d.insert(QStringLiteral("ZX020MS"),
                     {{QStringLiteral("CALN_DATE"), key},
                      {QStringLiteral("HOLIDAY_YN"), holiday ? QStringLiteral("Y") : QStringLiteral("N")},
                      {QStringLiteral("HOLIDAY_NAME"), names.join(QStringLiteral(", "))}});
        }
    }
}

void loadSettings(DemoLoader& d)
{
    // TODAY and NOW stay unset: the demo runs on the host clock. The protection
    // key is never a setting here: it lives apart (ProtectKey.h).
    const std::pair<const char*, QString> settings[] = {
        {"CART_FEE", QStringLiteral("100000")},
        {"DEFAULT_CHARGE_GUBUN", QStringLiteral("10")},
        {"DEFAULT_RATE_GUBUN", QStringLiteral("00")},
        {"DEFAULT_ROUND_GUBUN", QStringLiteral("A2")},
    };
    for (const auto& [key, value] : settings)
        d.insert(QStringLiteral("ZX090MS"),
                 {{QStringLiteral("SETTING_KEY"), QString::fromUtf8(key)}, {QStringLiteral("SETTING_VALUE"), value}});
}

}  // namespace

void loadZX(DemoLoader& d)
{
    loadCodes(d);
    loadCalendar(d);
    loadSettings(d);
}

}  // namespace resort_db::demo_detail
