// Demo rows of whole days at the desk, written through the stand-in's
// procedures in the order the screens call them, so that they agree with
// what the screens write: two past days whose teams played, were settled and
// paid (the day's sales equal its deposits), and today's team whose caddies
// and cart the game-progress board has assigned.

#include "DemoTeams.h"
#include "OutsideWriters.h"

namespace resort_db::demo_detail {

namespace {

const QString kClerk = demo::kEmpNo2;
const QString kDeskIp = QStringLiteral("192.168.10.21");
const QString kBoardIp = QStringLiteral("192.168.10.31");

QHash<QString, QString> call(DemoLoader& d, const char* name, QHash<QString, QString> in, const QString& ip = kDeskIp)
{
    in.insert(QStringLiteral("AU_EMP_NO"), kClerk);
    in.insert(QStringLiteral("AU_IP"), ip);
    const QHash<QString, QString> out = callDemoProcedure(d, QString::fromLatin1(name), in);
    for (const char* refusal : {"AMSG", "AERR_MSG", "AERROR_MSG"})
        if (!out.value(QString::fromLatin1(refusal)).isEmpty())
            throw SqlError(QStringLiteral("데모 %1: %2").arg(QString::fromLatin1(name), out.value(QString::fromLatin1(refusal))));
    return out;
}

}  // namespace

QString bookDeskTeam(DemoLoader& d, const QString& date, const DeskTeam& t)
{
    const DeskPlayer& booker = t.players.first();
    Booking b;
    b.comeDate = date;
    b.courseCode = t.course;
    b.comeTime = demoTeeTime(t.timeIndex);
    b.rateGubun = QStringLiteral("00");
    b.rsvWay = QStringLiteral("1");
    b.personCnt = int(t.players.size());
    b.guestName = booker.name;
    b.acceptName = b.guestName;
    b.guestType = booker.guestType;
    b.chargeGubun = booker.charge;
    if (!t.eventNo.isEmpty()) {
        b.rsvGubun = QStringLiteral("03");   // the event's number stands where a member's would
        b.memberNo = t.eventNo;
        return bookReservation(d.db(), b);
    }
    b.memberNo = booker.memberNo;
    b.acceptNo = b.memberNo;
    b.rsvGubun = b.memberNo.isEmpty() ? QStringLiteral("02") : QStringLiteral("01");
    return bookReservation(d.db(), b);
}

void checkInAtDesk(DemoLoader& d, const QString& date, const DeskTeam& t, const QString& rsvNo, bool today)
{
    const QString time = demoTeeTime(t.timeIndex);
    const QString rsvGubun = !t.eventNo.isEmpty()                  ? QStringLiteral("03")
                             : t.players.first().memberNo.isEmpty() ? QStringLiteral("02")
                                                                    : QStringLiteral("01");
    int seq = 0;
    for (const DeskPlayer& p : t.players) {
        QSqlQuery& stat = d.run(QStringLiteral("SELECT LOCKER_STAT FROM HA200MS WHERE LOCKER_NO = :L"),
                                {{QStringLiteral("L"), p.locker}});
        const QString shown = stat.next() ? stat.value(0).toString() : QString();
        d.run(QStringLiteral("UPDATE HA200MS SET LOCKER_STAT = :S WHERE LOCKER_NO = :L"),
              {{QStringLiteral("S"), QStringLiteral("M")}, {QStringLiteral("L"), p.locker}});
        QHash<QString, QString> visitor{{QStringLiteral("ASALE_DATE"), date},
                                        {QStringLiteral("ACOME_COURSE"), t.course},
                                        {QStringLiteral("ACOME_TIME"), time},
                                        {QStringLiteral("ARSV_NO"), rsvNo},
                                        {QStringLiteral("AVIP_YN"), QStringLiteral("N")},
                                        {QStringLiteral("ARSV_GUBUN"), rsvGubun},
                                        {QStringLiteral("ACOME_NAME"), p.name},
                                        {QStringLiteral("AMEMBER_NO"), p.memberNo},
                                        {QStringLiteral("ALOCKER_NO"), p.locker},
                                        {QStringLiteral("ALOCKER_SEQ"), QStringLiteral("1")},
                                        {QStringLiteral("AJIBUL_LOCKER_NO"), p.locker},
                                        {QStringLiteral("AJIBUL_LOCKER_SEQ"), QStringLiteral("1")},
                                        {QStringLiteral("ACHARGE_GUBUN"), p.charge},
                                        {QStringLiteral("ARATE_GUBUN"), p.rate},
                                        {QStringLiteral("AROUND_GUBUN"), t.round},
                                        {QStringLiteral("ADOME_GUBUN"), p.dome},
                                        {QStringLiteral("ASEX_GUBUN"), p.sex},
                                        {QStringLiteral("AGUEST_TYPE"), p.guestType},
                                        {QStringLiteral("APAY_YN"), QStringLiteral("N")},
                                        {QStringLiteral("ACOME_SEQ"), QString::number(++seq)},
                                        {QStringLiteral("AEDITSTATUS"), QStringLiteral("2")}};
        if (!t.eventNo.isEmpty())
            visitor.insert(QStringLiteral("AEVENT_NO"), t.eventNo);
        call(d, "PR_HAI010_01", visitor);
        d.run(QStringLiteral("UPDATE HA200MS SET LOCKER_STAT = :S WHERE LOCKER_NO = :L"),
              {{QStringLiteral("S"), today ? QStringLiteral("I") : shown}, {QStringLiteral("L"), p.locker}});
    }
    if (t.carts > 0)
        call(d, "PR_HAI010_03",
             {{QStringLiteral("ASALE_DATE"), date},
              {QStringLiteral("ACOME_COURSE"), t.course},
              {QStringLiteral("ACOME_TIME"), time},
              {QStringLiteral("ACART_CNT"), QString::number(t.carts)},
              {QStringLiteral("ACART_DC"), QStringLiteral("0")}});
    if (!t.rental.isEmpty())
        call(d, "PR_HAI010_05",
             {{QStringLiteral("ASALE_DATE"), date},
              {QStringLiteral("ALOCKER_NO"), t.players.first().locker},
              {QStringLiteral("ALOCKER_SEQ"), QStringLiteral("1")},
              {QStringLiteral("AMENU_CODE"), t.rental},
              {QStringLiteral("ACOME_COURSE"), t.course},
              {QStringLiteral("ACOME_TIME"), time},
              {QStringLiteral("AEDITSTATUS"), QStringLiteral("2")}});
}

namespace {

// The desk confirms the game information (the places), then the board's
// assignment dialog fills each place, all places of a kind in one save.
void confirmAndAssign(DemoLoader& d, const QString& date, const DeskTeam& t)
{
    const QString time = demoTeeTime(t.timeIndex);
    const QHash<QString, QString> slot{
        {QStringLiteral("APOST_DATE"), date}, {QStringLiteral("APOST_COURSE"), t.course}, {QStringLiteral("APOST_TIME"), time}};
    QHash<QString, QString> confirm = slot;
    confirm.insert(QStringLiteral("APOST_CADY_CNT"), QString::number(t.caddies.size()));
    confirm.insert(QStringLiteral("APOST_CART_CNT"), QString::number(t.cartNos.size()));
    confirm.insert(QStringLiteral("APOST_STATUS"), QStringLiteral("2"));
    call(d, "PR_HAI010_04", confirm);
    for (int i = 0; i < t.caddies.size(); ++i) {
        QHash<QString, QString> place = slot;
        place.insert(QStringLiteral("ASEQ_NO"), QString::number(i + 1));
        place.insert(QStringLiteral("ACADY_NO"), t.caddies.at(i));
        place.insert(QStringLiteral("ACADY_NAME"),
                     scalarText(d.db(), QStringLiteral("SELECT CADY_NAME FROM HE010MS WHERE CADY_NO = :N"),
                                {{QStringLiteral("N"), t.caddies.at(i)}}));
        place.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
        call(d, "PR_HCI010_01", place, kBoardIp);
    }
    for (int i = 0; i < t.cartNos.size(); ++i) {
        QHash<QString, QString> place = slot;
        place.insert(QStringLiteral("ASEQ_NO"), QString::number(i + 1));
        place.insert(QStringLiteral("ACART_NO"), t.cartNos.at(i));
        place.insert(QStringLiteral("ACART_NAME"),
                     scalarText(d.db(), QStringLiteral("SELECT CART_NAME FROM HG010MS WHERE CART_NO = :N"),
                                {{QStringLiteral("N"), t.cartNos.at(i)}}));
        place.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
        call(d, "PR_HCI010_02", place, kBoardIp);
    }
}

// One past day: two teams checked in, confirmed and assigned, one player's
// lounge bill posted, both teams settled and paid.
void playDay(DemoLoader& d, int offset, const QList<DeskTeam>& teams, const QList<QList<DemoPayment>>& payments)
{
    const QString date = d.today().addDays(offset).toString(QStringLiteral("yyyyMMdd"));
    for (int i = 0; i < teams.size(); ++i) {
        const DeskTeam& t = teams.at(i);
        d.setClock(date + QStringLiteral("06%100").arg(10 + i * 15));
        const QString rsvNo = bookDeskTeam(d, date, t);
        checkInAtDesk(d, date, t, rsvNo, false);
        confirmAndAssign(d, date, t);
    }
    postOutletBill(d.db(), date, QStringLiteral("2002"), QStringLiteral("01"), QStringLiteral("0001"),
                   {{QStringLiteral("2002100003"), 15000, 2}, {QStringLiteral("2002100001"), 7000}},
                   teams.first().players.first().locker, date + QStringLiteral("064500"));
    for (int i = 0; i < teams.size(); ++i) {
        d.setClock(date + QStringLiteral("12%100").arg(10 + i * 20));
        settleTeamAtDesk(d, date, teams.at(i).course, demoTeeTime(teams.at(i).timeIndex), i + 1, payments.at(i));
    }
}

// Yesterday, a full day: six teams on both courses in all three day parts,
// with every member class, protocol guests and foreigners; carts on some
// teams only; the outlets' bills of the golf hotel, the entrance counter, the
// lounge (one voided at the till) and the three shade houses on its visits;
// one team prepaid (cash and an EasyCheck); the others settled in cash, by
// EasyCheck and on credit ("170"), once with the resort's own prepaid card.
// A no-show is booked too. The closing (demo_HC.cpp) closes the day after.
void playYesterday(DemoLoader& d)
{
    const QString date = d.today().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    const QList<DeskTeam> teams = {
        // part 1: the member family's round, the members on the lockers they take today too
        {s("IC"), 9,
         {{"101", "김민준", "0010010001", "00", "100", "1"},
          {"045", "김서연", "0010010002", "00", "100", "2"},
          {"126", "차동반", "", "10", "200", "1"}},
         1, {s("00005")}, {s("07")}, s("2001230002")},
        {s("OC"), 12,
         {{"151", "고부회", "", "01", "100", "1"},
          {"152", "권준회", "", "02", "100", "1"},
          {"071", "나위임", "", "04", "100", "2"},
          {"153", "Smith John", "", "10", "200", "1", "2"}},
         2, {s("00008")}, {s("08"), s("09")}, QString()},
        // part 2: members of the week and the protocol guests of the board
        {s("IC"), 44,
         {{"154", "엄주중", "1020030001", "03", "100", "1"},
          {"072", "여준회", "", "05", "100", "2"},
          {"155", "Tanaka Ken", "", "10", "200", "1", "2"}},
         0, {s("00009")}, {}, QString()},
        {s("OC"), 46,
         {{"156", "유의전", "", "41", "200", "1"},
          {"157", "윤의전", "", "41", "200", "1"},
          {"158", "이의전", "", "40", "200", "1"}},
         1, {s("00010")}, {s("10")}, QString()},
        // part 3: the evening's guests
        {s("IC"), 80,
         {{"159", "장저녁", "", "10", "200", "1"},
          {"073", "정저녁", "", "10", "200", "2"},
          {"160", "조저녁", "", "02", "100", "1"}},
         0, {s("00011")}, {}, s("2001230003")},
        {s("OC"), 82,
         {{"161", "천석양", "", "10", "200", "1"},
          {"162", "최석양", "", "10", "200", "1"},
          {"163", "추석양", "", "10", "200", "1"},
          {"074", "하석양", "", "10", "200", "2"}},
         2, {s("00012"), s("00013")}, {s("11"), s("12")}, QString()},
    };
    // the reservation system's bookings of the day, the no-show's among them
    QStringList rsvNos;
    for (const DeskTeam& t : teams)
        rsvNos << bookDeskTeam(d, date, t);
    Booking noShow;
    noShow.comeDate = date;
    noShow.courseCode = s("IC");
    noShow.comeTime = demoTeeTime(5);
    noShow.statusCode = s("NS");
    noShow.rsvGubun = s("02");
    noShow.guestType = s("200");
    noShow.chargeGubun = s("10");
    noShow.rateGubun = s("00");
    noShow.rsvWay = s("1");
    noShow.personCnt = 4;
    noShow.guestName = QStringLiteral("변노쇼");
    noShow.acceptName = noShow.guestName;
    bookReservation(d.db(), noShow);

    const char* const checkins[] = {"0610", "0640", "1030", "1045", "1450", "1500"};
    for (int i = 0; i < teams.size(); ++i) {
        d.setClock(date + QString::fromLatin1(checkins[i]) + QStringLiteral("00"));
        checkInAtDesk(d, date, teams.at(i), rsvNos.at(i), false);
        confirmAndAssign(d, date, teams.at(i));
    }
    // the protocol guests' entrance prepaid at the desk before the round
    d.setClock(date + QStringLiteral("105000"));
    prepayTeamAtDesk(d, date, s("OC"), demoTeeTime(46), 1, {{s("120"), 100000, QStringLiteral("이지체크")}});

    // the outlets' bills on the day's visits
    const struct {
        const char* outlet;
        const char* bill;
        const char* locker;
        const char* enteredAt;
        QList<OutletLine> lines;
    } bills[] = {
        {"2002", "0001", "101", "064500", {{s("2002100003"), 15000, 2}, {s("2002100001"), 7000}}},
        {"1901", "0001", "126", "065000", {{s("1901100001"), 20000}}},
        {"2002", "0002", "151", "071000", {{s("2002100002"), 9000, 2, 0, 0, true}}},
        {"2003", "0001", "154", "132000", {{s("2003100001"), 8000}, {s("2003100002"), 6000}}},
        {"2004", "0001", "156", "133500", {{s("2004100001"), 5000, 3}}},
        {"7901", "0001", "161", "145500", {{s("7901100001"), 10000, 4}}},
        {"2005", "0001", "162", "173000", {{s("2005100001"), 6000, 2, 0, 0, false, true}}},
        {"2002", "0003", "159", "190500", {{s("2002100003"), 15000}, {s("2002100002"), 9000, 2}}},
    };
    for (const auto& b : bills)
        postOutletBill(d.db(), date, s(b.outlet), s("01"), s(b.bill), b.lines, s(b.locker),
                       date + s(b.enteredAt));

    const QString own = demo::kPrepaidPrefix + QStringLiteral("0000123456");
    const struct {
        const char* at;
        QList<DemoPayment> payments;
    } settlements[] = {
        {"121000", {}},
        {"124000", {{s("120"), 200000, QStringLiteral("이지체크")}}},
        {"161000", {{s("170"), 100000, own}}},
        {"163000", {}},
        {"194000", {{s("120"), 100000, QStringLiteral("이지체크")}}},
        {"201000", {{s("170"), 200000, own}, {s("170"), 150000, s("1234567890123456")}}},
    };
    for (int i = 0; i < teams.size(); ++i) {
        d.setClock(date + s(settlements[i].at));
        settleTeamAtDesk(d, date, teams.at(i).course, demoTeeTime(teams.at(i).timeIndex), i + 1,
                         settlements[i].payments);
    }
}

}  // namespace

void loadPlayedDays(DemoLoader& d)
{
    const auto team = [](const char* course, int timeIndex, QList<DeskPlayer> players, int carts, QStringList caddies,
                         QStringList cartNos, const char* rental) {
        return DeskTeam{QString::fromLatin1(course), timeIndex, players, carts, caddies, cartNos, QString::fromLatin1(rental)};
    };
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    // three days back: closed, and closed for good by the accounting system
    playDay(d, -3,
            {team("IC", 6,
                  {{"121", "김하준", "0010010003", "00", "100", "1"},
                   {"122", "배동반", "", "10", "200", "1"},
                   {"061", "김지우", "0010010004", "00", "100", "2"}},
                  1, {s("00001")}, {s("01")}, "2001230001"),
             team("OC", 10,
                  {{"141", "노일반", "", "10", "200", "1"},
                   {"142", "도일반", "", "10", "200", "1"},
                   {"143", "류일반", "", "10", "200", "1"},
                   {"144", "모일반", "", "10", "200", "1"}},
                  2, {s("00002")}, {s("02"), s("03")}, "")},
            {{}, {}});
    // the day before yesterday: paid partly by EasyCheck; closed and reopened
    playDay(d, -2,
            {team("IC", 6,
                  {{"124", "김하준", "0010010003", "00", "100", "1"},
                   {"125", "서동반", "", "10", "200", "1"},
                   {"063", "김지우", "0010010004", "00", "100", "2"}},
                  1, {s("00003")}, {s("04")}, "2001230002"),
             team("OC", 10,
                  {{"145", "구일반", "", "10", "200", "1"},
                   {"146", "남일반", "", "10", "200", "1"},
                   {"147", "방일반", "", "10", "200", "1"},
                   {"148", "선일반", "", "10", "200", "1"}},
                  2, {s("00004")}, {s("05"), s("06")}, "")},
            {{{QStringLiteral("120"), 100000, QStringLiteral("이지체크")}}, {}});
    playYesterday(d);
    d.clearClock();
}

void loadGameProgress(DemoLoader& d)
{
    // the team before the members' slot (IC 06:56): checked in, its game
    // information confirmed, two caddies and a cart assigned on the board,
    // and a reservation remark for the course
    const QString date = d.todayText();
    const DeskTeam t{QStringLiteral("IC"),
                 8,
                 {{"130", "한배정", "", "10", "200", "1"},
                  {"131", "문배정", "", "10", "200", "1"},
                  {"062", "양배정", "", "10", "200", "2"},
                  {"132", "탁배정", "", "10", "200", "1"}},
                 1,
                 {QStringLiteral("00003"), QStringLiteral("00006")},
                 {QStringLiteral("03")},
                 QStringLiteral("2001230002")};   // golf shoes, not yet settled
    d.setClock(date + QStringLiteral("064500"));
    const QString rsvNo = bookDeskTeam(d, date, t);
    checkInAtDesk(d, date, t, rsvNo, true);
    call(d, "PR_HAI010_07",
         {{QStringLiteral("ARSV_NO"), rsvNo}, {QStringLiteral("AREMARKS"), QStringLiteral("생일 라운드 - 2번홀 단체사진 요청\r\n카트 1대 동반 이동")}});
    d.setClock(date + QStringLiteral("070200"));
    confirmAndAssign(d, date, t);
    d.clearClock();
}

void loadDeskDay(DemoLoader& d)
{
    const QString date = d.todayText();
    // a team of four booked with a deposit, checked in with a rental and settled
    // before noon with the deposit used, a card, an EasyCheck and cash
    const DeskTeam t{QStringLiteral("OC"),
                 5,
                 {{"211", "장예약", "", "10", "200", "1"},
                  {"212", "황동행", "", "10", "200", "1"},
                  {"213", "임동행", "", "10", "200", "2"},
                  {"214", "전동행", "", "10", "200", "1"}},
                 2,
                 {},
                 {},
                 QStringLiteral("2001230001")};
    d.setClock(date + QStringLiteral("055500"));
    const QString rsvNo = bookDeskTeam(d, date, t);
    const qint64 deposit = 200000;
    takeDeposit(d.db(), rsvNo, deposit, d.today().addDays(-6).toString(QStringLiteral("yyyyMMdd")));
    d.setClock(date + QStringLiteral("061500"));
    checkInAtDesk(d, date, t, rsvNo, true);
    d.setClock(date + QStringLiteral("113000"));
    settleTeamAtDesk(d, date, t.course, demoTeeTime(t.timeIndex), 2,
                     {{QStringLiteral("440"), deposit, QString()},
                      {QStringLiteral("120"), 300000, QString()},
                      {QStringLiteral("120"), 100000, QStringLiteral("이지체크")}});

    // the desk puts the lounge's "999" line on the event player who signed for it;
    // the golf hotel's one waits for its guest
    d.setClock(date + QStringLiteral("101800"));
    call(d, "PR_HAI040_01",
         {{QStringLiteral("ASALE_DATE"), date},
          {QStringLiteral("AUPJANG_CODE"), QStringLiteral("2002")},
          {QStringLiteral("AUPJANG_NAME"), QStringLiteral("골프라운지")},
          {QStringLiteral("APOS_NO"), QStringLiteral("01")},
          {QStringLiteral("ABILL_NO"), QStringLiteral("0004")},
          {QStringLiteral("ASEQ_NO"), QStringLiteral("0001")},
          {QStringLiteral("ASALE_YN"), QStringLiteral("Y")},
          {QStringLiteral("ASALE_AMT"),
           scalarText(d.db(), QStringLiteral("SELECT SALE_AMT FROM HA030MS WHERE SALE_DATE = :D AND UPJANG_CODE = '2002'"
                                             " AND POS_NO = '01' AND BILL_NO = '0004' AND SEQ_NO = '0001'"),
                      {{QStringLiteral("D"), date}})},
          {QStringLiteral("ASAVE_GUBUN"), QStringLiteral("1")},
          {QStringLiteral("ATEMP_LOCKER_NO"), QStringLiteral("999")},
          {QStringLiteral("ADECI_LOCKER_NO"), QStringLiteral("202")},
          {QStringLiteral("AEDITSTATUS"), QStringLiteral("1")}});
    d.clearClock();
}

}  // namespace resort_db::demo_detail
