// Demo rows of the play records, written through the stand-in's procedures as
// the record screens save them, after the days they tell of were played
// (demo_HA.cpp, demo_days.cpp): scorecards of the members who played on
// those days (one kept with OC as its IN nine, most on slots whose caddie the
// board assigned), today's hole-in-one of the birthday team and an eagle of
// yesterday, accidents of two days, the past tournaments with their players,
// the coming one without, and note cards of a father and his son.

#include "DemoTeams.h"

namespace resort_db::demo_detail {

namespace {

const QString kIp = QStringLiteral("192.168.10.41");   // the back office

// Adds the employee and the address that the record procedures here are called with. The map is
// taken by value, so the caller's own copy stays as it was and can be used again.
void call(DemoLoader& d, const char* name, QHash<QString, QString> in)
{
    in.insert(QStringLiteral("AU_EMP_NO"), demo::kEmpNo);
    in.insert(QStringLiteral("AU_IP"), kIp);
    callDemoProcedure(d, QString::fromLatin1(name), in);
}

// Day relative to today, negative for the past, as yyyyMMdd. The same text serves as a date
// parameter and, with six digits of time appended, as the value for setClock.
QString dayText(DemoLoader& d, int offset)
{
    return d.today().addDays(offset).toString(QStringLiteral("yyyyMMdd"));
}

// Reads the name from the member's account so that a scorecard can't disagree with it. BB010MS
// must be filled before this family is loaded.
QString memberName(DemoLoader& d, const QString& memberNo)
{
    return scalarText(d.db(), QStringLiteral("SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = :M"),
                      {{QStringLiteral("M"), memberNo}});
}

// Reads the name from the caddie's master row, since the records are given caddies by name and not
// by number. HE010MS must be filled first.
QString caddyName(DemoLoader& d, const char* cadyNo)
{
    return scalarText(d.db(), QStringLiteral("SELECT CADY_NAME FROM HE010MS WHERE CADY_NO = :N"),
                      {{QStringLiteral("N"), QString::fromLatin1(cadyNo)}});
}

// Nine holes' strokes as the parameters "<prefix>1".."<prefix>9".
void putHoles(QHash<QString, QString>& in, const char* prefix, const int (&strokes)[9])
{
    // Holes count from 1 and the array from 0, so strokes[2] under "AIN_HOLE_" becomes AIN_HOLE_3.
    // The parameter is a reference to exactly nine ints, so an array of another length does not
    // compile.
    for (int i = 0; i < 9; ++i)
        in.insert(QString::fromLatin1(prefix) + QString::number(i + 1), QString::number(strokes[i]));
}

// The parameters of a record screen's row: "A" + column name for each pair.
QHash<QString, QString> row(std::initializer_list<std::pair<const char*, const char*>> values)
{
    // MEMBER_NO becomes AMEMBER_NO, for example. Column names are ASCII, values may be Korean and
    // are read as UTF-8. A column given twice keeps its last value, and one left out is not passed
    // at all.
    QHash<QString, QString> in;
    for (const auto& [col, value] : values)
        in.insert(u'A' + QString::fromLatin1(col), QString::fromUtf8(value));
    return in;
}

// Saves each card on the day of its round, with the clock set to 13:30 of that day.
void loadScorecards(DemoLoader& d)
{
    // course pars: IC 4 5 3 4 4 3 4 5 4, OC 4 4 3 5 4 4 3 4 5 (36 each)
    struct Card {
        // Days from today, zero or negative here: both the game date and the clock come from it.
        int offset;
        const char* memberNo;
        // The course played as the IN nine, which need not be IC. The strokes in the array below
        // follow that course's holes, so swapping the courses means swapping the arrays too.
        const char* inCourse;
        int in[9];
        const char* outCourse;
        int out[9];
        const char* remark;
    };
    // The strokes have to bear out the remarks and the other records. The second card adds up to
    // 50 + 49 = 99, which fits its remark about breaking 100. On the fourth card the 3 on the
    // second hole of IC, a par 5, is the eagle that loadGolfRecords registers for the same day.
    const Card cards[] = {
        // three days back: the son and daughter of 0010010001 with caddie 00001
        {-3, "0010010003", "IC", {5, 5, 3, 4, 5, 4, 4, 6, 5}, "OC", {4, 5, 3, 6, 4, 4, 4, 5, 5}, "드라이버 교체 후 첫 라운드"},
        {-3, "0010010004", "IC", {6, 7, 4, 5, 6, 4, 5, 7, 6}, "OC", {5, 6, 4, 7, 5, 6, 4, 5, 7}, "첫 100타 돌파"},
        // the day before yesterday: the son again, his card kept with OC as the IN nine
        {-2, "0010010003", "OC", {4, 4, 3, 5, 5, 4, 3, 4, 6}, "IC", {5, 5, 3, 4, 4, 4, 5, 5, 4}, "개인 최저타 타이, 퍼팅 호조"},
        // yesterday: the member couple with caddie 00005
        {-1, "0010010001", "IC", {4, 3, 4, 4, 5, 3, 4, 6, 4}, "OC", {4, 5, 3, 5, 4, 5, 4, 4, 6}, "2번홀 이글 (골프기록 등록)"},
        {-1, "0010010002", "IC", {6, 6, 4, 5, 5, 4, 5, 7, 5}, "OC", {5, 5, 4, 6, 5, 5, 4, 5, 6}, ""},
        // today: the first members' team, on a slot without caddie places
        {0, "0010070001", "IC", {5, 6, 3, 5, 4, 4, 5, 6, 5}, "OC", {4, 5, 4, 6, 5, 4, 3, 5, 6}, "회원권 만료일 라운드, 갱신 안내함"},
    };
    for (const Card& c : cards) {
        const QString date = dayText(d, c.offset);
        // The clock is moved before the save, so that the card is entered on the day it was played
        // and not on the day the demo data is loaded.
        d.setClock(date + QStringLiteral("133000"));
        const QString memberNo = QString::fromLatin1(c.memberNo);
        // Only the member number is kept in the table above; the name is looked up by it. The two
        // nines are added afterwards as nine parameters each.
        QHash<QString, QString> in{{QStringLiteral("AGAME_DATE"), date},
                                   {QStringLiteral("AMEMBER_NO"), memberNo},
                                   {QStringLiteral("AMEMBER_NAME"), memberName(d, memberNo)},
                                   {QStringLiteral("AIN_COURSE_GUBUN"), QString::fromLatin1(c.inCourse)},
                                   {QStringLiteral("AOUT_COURSE_GUBUN"), QString::fromLatin1(c.outCourse)},
                                   {QStringLiteral("ASCORE_REMARK"), QString::fromUtf8(c.remark)},
                                   {QStringLiteral("AEDITSTATUS"), QStringLiteral("1")}};
        putHoles(in, "AIN_HOLE_", c.in);
        putHoles(in, "AOUT_HOLE_", c.out);
        call(d, "PR_HCI020_01", in);
    }
}

// Saves two records. The fixed texts go through row(), while the dates and caddie names are
// inserted afterwards because they depend on today and on the database.
void loadGolfRecords(DemoLoader& d)
{
    // yesterday: the member's eagle on IC 2, his caddie of the day 00005
    d.setClock(dayText(d, -1) + QStringLiteral("134000"));
    // Course, hole and player must match yesterday's scorecard: hole 2 of IC, par 5, played in 3.
    // RECORD_GUBUN is 03 for this eagle and 01 for the hole-in-one below.
    QHash<QString, QString> eagle =
        row({{"MEMBER_NAME", "김민준"}, {"MEMBER_NO", "0010010001"}, {"RECORD_GUBUN", "03"}, {"RECORD_COURSE", "IC"},
             {"RECORD_HOLE", "2"}, {"RECORD_TIME", "0725"}, {"RECORD_ROAD", "185"}, {"RECORD_WEATHER", "흐림, 바람 없음"},
             {"ID_NO", "7203151234567"}, {"TEL_NO", "031-234-5678"}, {"ZIP_CODE", "135080"},
             {"ADDR1", "서울특별시 강남구 역삼동"}, {"ADDR2", "역삼래미안 104동 1203호"}, {"COME_NAME1", "김서연"},
             {"COME_NAME2", "차동반"}, {"USE_BALL", "스릭슨 Z-STAR"}, {"USE_CLUB", "3번 우드"},
             {"RECORD_DETAIL", "이글 기념볼 액자"}, {"ISSUE_YN", "N"}, {"RECORD_REMARK", "세컨샷 185m 투온 후 8m 퍼트 성공"}});
    eagle.insert(QStringLiteral("AGAME_DATE"), dayText(d, -1));
    // One caddie is given here, so ACADY_NAME2 is not passed; the hole-in-one below fills both.
    eagle.insert(QStringLiteral("ACADY_NAME1"), caddyName(d, "00005"));
    eagle.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    call(d, "PR_HCI030_01", eagle);

    // today: a hole-in-one on IC 3 in the birthday round of the 06:56 team,
    // witnessed by its three companions and its two caddies (00003, 00006)
    d.setClock(d.todayText() + QStringLiteral("104500"));
    // Hole 3 of IC is a par 3, as a hole-in-one would suggest, and 07:38 fits a team that went off
    // at 06:56. No MEMBER_NO is given, so the call goes out without AMEMBER_NO and the player is
    // known by name only. The clock stands at 10:45, after the shot was played.
    QHash<QString, QString> holeInOne =
        row({{"MEMBER_NAME", "한배정"}, {"RECORD_GUBUN", "01"}, {"RECORD_COURSE", "IC"}, {"RECORD_HOLE", "3"},
             {"RECORD_TIME", "0738"}, {"RECORD_ROAD", "151"}, {"RECORD_WEATHER", "맑음, 남서풍 약함"},
             {"ID_NO", "7604121234567"}, {"TEL_NO", "010-3345-7788"}, {"ZIP_CODE", "463010"},
             {"ADDR1", "경기도 성남시 분당구 정자동"}, {"ADDR2", "상록마을 우성아파트 305동 1102호"},
             {"COME_NAME1", "문배정"}, {"COME_NAME2", "양배정"}, {"COME_NAME3", "탁배정"},
             {"USE_BALL", "타이틀리스트 Pro V1"}, {"USE_CLUB", "7번 아이언"},
             {"RECORD_DETAIL", "홀인원 기념패, 기념식수 및 클럽하우스 축하 만찬"}, {"ISSUE_YN", "Y"},
             {"RECORD_REMARK", "생일 라운드 중 기록, 동반자 3인 확인"}});
    holeInOne.insert(QStringLiteral("AGAME_DATE"), d.todayText());
    holeInOne.insert(QStringLiteral("ACADY_NAME1"), caddyName(d, "00003"));
    holeInOne.insert(QStringLiteral("ACADY_NAME2"), caddyName(d, "00006"));
    holeInOne.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    call(d, "PR_HCI030_01", holeInOne);
}

// Saves three accidents of two days. The loop adds to each what depends on the day or on the
// caddie's master row.
void loadAccidents(DemoLoader& d)
{
    // The offset and the caddie number are not sent as they are: they become ATROB_DATE and
    // ACADY_NAME in the loop. The map holds the fixed texts only.
    struct Accident {
        int offset;
        const char* cadyNo;
        QHash<QString, QString> in;
    };
    // The first accident ties in with other rows: its player has a scorecard for the same day, and
    // his note card in loadMemberNotes warns of the hooked tee shot. Change them together. The bee
    // sting has no one at fault, so its OFFENSE parameters are left out.
    const QList<Accident> accidents = {
        // three days back, the IC team of 06:42 with caddie 00001: the son's hooked tee shot
        {-3, "00001",
         row({{"TROB_NAME", "타구사고 (티샷 볼에 맞음)"}, {"TROB_TIME", "0752"}, {"TROB_COURSE", "IC"}, {"TROB_HOLE", "5"},
              {"TROB_PLACE", "5번홀 티잉그라운드 전방 좌측 카트도로"}, {"LOSS_NAME", "배동반"}, {"LOSS_JOB", "회사원"},
              {"LOSS_TEL_NO", "010-2231-4587"}, {"LOSS_ID_NO", "8103151052417"}, {"LOSS_ZIP_CODE", "138240"},
              {"LOSS_ADDR1", "서울특별시 송파구 잠실동"}, {"LOSS_ADDR2", "리센츠아파트 212동 804호"},
              {"OFFENSE_NAME", "김하준"}, {"OFFENSE_JOB", "대학생"}, {"OFFENSE_TEL_NO", "010-9876-1234"},
              {"OFFENSE_ID_NO", "0503153456789"}, {"OFFENSE_ZIP_CODE", "135080"},
              {"OFFENSE_ADDR1", "서울특별시 강남구 역삼동"}, {"OFFENSE_ADDR2", "역삼래미안 104동 1203호"},
              {"TROB_REMARK", "티샷이 훅 되어 앞서 카트로 이동하던 동반자의 좌측 어깨에 맞음"},
              {"TROB_INJURY", "좌측 어깨 타박상"}, {"TROB_AFTER", "응급처치 후 라운드 중단, 인근 정형외과 이송 및 보험 접수"},
              {"COME_NAME1", "김지우"}})},
        // yesterday's evening team on OC with caddie 00012: a shanked second shot
        {-1, "00012",
         row({{"TROB_NAME", "타구사고 (세컨샷 볼에 맞음)"}, {"TROB_TIME", "1622"}, {"TROB_COURSE", "OC"}, {"TROB_HOLE", "4"},
              {"TROB_PLACE", "4번홀 페어웨이 우측 러프"}, {"LOSS_NAME", "하석양"}, {"LOSS_JOB", "자영업"},
              {"LOSS_TEL_NO", "010-4412-9035"}, {"LOSS_ID_NO", "7909202345612"}, {"LOSS_ZIP_CODE", "156090"},
              {"LOSS_ADDR1", "서울특별시 동작구 사당동"}, {"LOSS_ADDR2", "극동아파트 3동 507호"},
              {"OFFENSE_NAME", "추석양"}, {"OFFENSE_JOB", "회사원"}, {"OFFENSE_TEL_NO", "010-7789-2210"},
              {"OFFENSE_ID_NO", "7712011234518"}, {"OFFENSE_ZIP_CODE", "431070"},
              {"OFFENSE_ADDR1", "경기도 안양시 동안구 평촌동"}, {"OFFENSE_ADDR2", "꿈마을 현대아파트 802동 1501호"},
              {"TROB_REMARK", "세컨샷이 생크로 우측 러프에서 대기하던 동반자의 종아리에 맞음"},
              {"TROB_INJURY", "오른쪽 종아리 타박상"}, {"TROB_AFTER", "얼음찜질 후 라운드 계속, 귀가 후 이상 시 연락 요청"},
              {"COME_NAME1", "천석양"}, {"COME_NAME2", "최석양"}})},
        // yesterday's midday team on IC with caddie 00009: a bee sting, nobody to blame
        {-1, "00009",
         row({{"TROB_NAME", "벌 쏘임"}, {"TROB_TIME", "1229"}, {"TROB_COURSE", "IC"}, {"TROB_HOLE", "6"},
              {"TROB_PLACE", "6번홀 그린 뒤 화단"}, {"LOSS_NAME", "여준회"}, {"LOSS_JOB", "교사"},
              {"LOSS_TEL_NO", "010-5521-3370"}, {"LOSS_ID_NO", "8507222345671"}, {"LOSS_ZIP_CODE", "442190"},
              {"LOSS_ADDR1", "경기도 수원시 팔달구 우만동"}, {"LOSS_ADDR2", "월드메르디앙 101동 302호"},
              {"TROB_REMARK", "볼을 찾던 중 화단의 말벌에 왼쪽 손등을 쏘임"}, {"TROB_INJURY", "왼쪽 손등 부종"},
              {"TROB_AFTER", "의무실 냉찜질 및 항히스타민제 복용, 화단 벌집 제거 요청"}, {"COME_NAME1", "엄주중"},
              {"COME_NAME2", "Tanaka Ken"}})},
    };
    // Taken by value because the list is const and the map still has to be completed.
    for (Accident a : accidents) {
        const QString date = dayText(d, a.offset);
        // 18:00 lies after the latest accident, which happened at 16:22, so none is recorded
        // before it took place.
        d.setClock(date + QStringLiteral("180000"));
        a.in.insert(QStringLiteral("ATROB_DATE"), date);
        a.in.insert(QStringLiteral("ACADY_NAME"), caddyName(d, a.cadyNo));
        a.in.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
        call(d, "PR_HCI060_01", a.in);
    }
}

// Saves each tournament's head first and then its players, who are tied to it by game name and
// date.
void loadTournaments(DemoLoader& d)
{
    struct Player {
        const char* name;
        // Strokes on the course the game names as its IN nine, which is OC in the second
        // tournament.
        int in[9];
        int out[9];
    };
    struct Game {
        const char* name;
        // Negative for a past tournament, positive for a coming one; the sign also decides how the
        // clock is set below.
        int daysFromToday;
        const char* inCourse;
        const char* outCourse;
        QList<Player> players;   // in order of their rank
    };
    // IN and OUT as the head's courses: IC 4 5 3 4 4 3 4 5 4, OC 4 4 3 5 4 4 3 4 5
    const QList<Game> games = {
        {"하늬배 회원친선 골프대회", -45, "IC", "OC",
         {{"김민준", {4, 5, 3, 4, 4, 3, 5, 5, 4}, {4, 4, 3, 5, 4, 5, 3, 4, 5}},
          {"윤서준", {4, 5, 3, 5, 4, 3, 4, 6, 4}, {5, 4, 3, 5, 4, 4, 4, 5, 5}},
          {"이도윤", {5, 5, 4, 4, 5, 3, 4, 5, 5}, {4, 5, 3, 6, 4, 4, 3, 5, 6}},
          {"김하준", {5, 6, 3, 4, 5, 4, 4, 5, 5}, {4, 5, 4, 5, 5, 4, 4, 5, 6}},
          {"박지호", {5, 6, 4, 5, 5, 4, 5, 6, 4}, {5, 5, 3, 6, 4, 5, 4, 5, 6}},
          {"김서연", {6, 6, 4, 5, 5, 4, 5, 7, 5}, {5, 5, 4, 6, 5, 5, 4, 5, 7}}}},
        {"하늬배 시니어 챔피언십", -10, "OC", "IC",
         {{"박지호", {4, 4, 3, 5, 4, 5, 3, 4, 5}, {4, 5, 3, 4, 5, 3, 4, 5, 4}},
          {"김민준", {4, 5, 3, 5, 4, 4, 3, 5, 5}, {4, 5, 4, 4, 4, 3, 5, 5, 4}},
          {"최병철", {5, 4, 4, 5, 4, 4, 4, 5, 5}, {5, 5, 3, 5, 4, 4, 4, 6, 4}},
          {"이상훈", {5, 5, 3, 6, 5, 4, 4, 4, 6}, {4, 6, 4, 5, 5, 3, 5, 6, 5}},
          {"정만수", {5, 5, 4, 6, 5, 5, 4, 5, 6}, {5, 6, 3, 5, 5, 4, 5, 6, 5}}}},
        {"봄맞이 부부 골프대회", 20, "IC", "OC", {}},
    };
    for (const Game& g : games) {
        const QString date = dayText(d, g.daysFromToday);
        // A past tournament is entered at 17:00 of its own day. The coming one, 20 days ahead, is
        // entered today, since its head is written before it is played.
        d.setClock((g.daysFromToday < 0 ? date : d.todayText()) + QStringLiteral("170000"));
        // Kept const and copied for the head call and for each player, so the name and date that
        // join them can't drift apart.
        const QHash<QString, QString> head{{QStringLiteral("AGAME_NAME"), QString::fromUtf8(g.name)},
                                           {QStringLiteral("AGAME_DATE"), date}};
        QHash<QString, QString> h = head;
        h.insert(QStringLiteral("AIN_COURSE_GUBUN"), QString::fromLatin1(g.inCourse));
        h.insert(QStringLiteral("AOUT_COURSE_GUBUN"), QString::fromLatin1(g.outCourse));
        call(d, "PR_HCI040_01", h);
        // The coming tournament has an empty list, so only its head is written.
        for (const Player& p : g.players) {
            QHash<QString, QString> in = head;
            in.insert(QStringLiteral("APLAY_NAME"), QString::fromUtf8(p.name));
            putHoles(in, "AIN_HOLE_", p.in);
            putHoles(in, "AOUT_HOLE_", p.out);
            in.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
            call(d, "PR_HCI040_02", in);
        }
    }
}

// Saves both note cards at 15:00 of yesterday.
void loadMemberNotes(DemoLoader& d)
{
    d.setClock(dayText(d, -1) + QStringLiteral("150000"));
    // The remarks refer to rows written earlier: the first card names the win in the first
    // tournament, the second the accident of three days back. ACADY_SERV_GUBUN carries free text
    // in several lines here, parted by \r\n, while other GUBUN fields on the card hold short
    // codes.
    QList<QHash<QString, QString>> cards = {
        row({{"MEMBER_NO", "0010010001"}, {"MEMBER_NAME", "김민준"}, {"CAR_NO", "12가 3456"}, {"EVENT_NAME", "하늬 목요회"},
             {"DRIVER_1", "테일러메이드 Qi10"}, {"IRON_1", "미즈노 JPX923"}, {"IRON_2", "타이틀리스트 T200"},
             {"PUTTER_1", "스카티카메론 뉴포트2"}, {"DRIVER_ROAD_1", "220"}, {"DRIVER_ROAD_2", "240"},
             {"IRON_ROAD", "7번 150m"}, {"APPROACH_ROAD", "50m"}, {"USE_WEDGE", "52도, 56도"},
             {"USE_CADYBAG", "검정 타이틀리스트"}, {"USE_BALL", "스릭슨 Z-STAR"}, {"CHARACTER_GUBUN", "01"},
             {"SPEED_GUBUN", "01"}, {"ROUNDING_GUBUN", "01"}, {"CALL_CADYNAME", "언니"}, {"CADY_CARE_GUBUN", "1"},
             {"LANG_USE_GUBUN", "1"},
             {"ROUNDING_ATMO", "가족 라운드가 많음\r\n동반자를 배려하고 대화를 즐김"},
             {"CADY_SERV_GUBUN", "남은 거리 안내를 자세히 원함\r\n그린 라이는 본인이 직접 봄\r\n카트 승차 이동 선호"},
             {"MEMBER_REMARK", "하늬배 회원친선 골프대회 우승\r\n생일 3월 15일\r\n라운드 중 시원한 보리차 선호"}}),
        row({{"MEMBER_NO", "0010010003"}, {"MEMBER_NAME", "김하준"}, {"CAR_NO", "34나 7890"}, {"DRIVER_1", "핑 G430 MAX"},
             {"DRIVER_2", "핑 G425 LST"}, {"IRON_1", "핑 i230"}, {"PUTTER_1", "오디세이 투볼"},
             {"DRIVER_ROAD_1", "250"}, {"DRIVER_ROAD_2", "270"}, {"IRON_ROAD", "7번 160m"}, {"APPROACH_ROAD", "40m"},
             {"USE_WEDGE", "50도, 58도"}, {"USE_CADYBAG", "흰색 핑"}, {"USE_BALL", "타이틀리스트 Pro V1x"},
             {"CHARACTER_GUBUN", "02"}, {"SPEED_GUBUN", "01"}, {"ROUNDING_GUBUN", "03"}, {"CALL_CADYNAME", "캐디님"},
             {"CADY_CARE_GUBUN", "2"}, {"LANG_USE_GUBUN", "2"},
             {"ROUNDING_ATMO", "아버지(김민준 회원), 누나와 동반 라운드\r\n샷 후 빠른 이동을 원함"},
             {"CADY_SERV_GUBUN", "클럽은 미리 두 개씩 건네기\r\n스코어는 본인이 확인 후 기록"},
             {"MEMBER_REMARK", "대학 골프부 소속, 장타\r\n티샷 훅 주의 - 타구사고 기록 있음\r\n앞 팀과 간격 충분히 확보할 것"}}),
    };
    // A reference, so the status is added to the card in the list itself; that is why the list is
    // not const.
    for (QHash<QString, QString>& c : cards) {
        c.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
        call(d, "PR_HCI050_01", c);
    }
}

}  // namespace

// The loaders jump between days, from tournaments 45 days back to today, so each sets the clock
// before it saves and does not rely on where the one before left it. Members and caddies must be
// loaded already, because their names are looked up.
void loadHD(DemoLoader& d)
{
    loadScorecards(d);
    loadGolfRecords(d);
    loadAccidents(d);
    loadTournaments(d);
    loadMemberNotes(d);
    // The last loader leaves the clock at yesterday 15:00; without this, whatever is loaded next
    // would still run at that time.
    d.clearClock();
}

}  // namespace resort_db::demo_detail
