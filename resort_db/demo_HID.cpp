// Demo rows for the correction screens: a pay-locker group of today (IC
// 09:30, two companions paid for by the first player's locker) checked in at
// the desk and merged at the fee settlement as a pay-locker unit, after which
// the settlement was interrupted: its settlement rows stand (the companions
// merged away, so counted paid), no payment followed, and no mark is left.
// The settlement-row correction (HID020) is what clears it.

#include "DemoTeams.h"
#include "OutsideWriters.h"

namespace resort_db::demo_detail {

namespace {

// Books one reservation, checks each player in under its number, reads back the green-fee line of
// each visit, folds the amounts onto the first player's row and stores all rows under one payment
// number. The order is fixed, because each step uses what the one before it left in the database.
// The procedures run through call, which throws on a reported message, so a refused step stops the
// rest. The first entry of the player list is the payer throughout: its locker is named at
// check-in and its row takes the merged amounts.
const QString kClerk = demo::kEmpNo2;
const QString kDeskIp = QStringLiteral("192.168.10.22");

// Runs a procedure as the desk clerk and turns its message into an exception. The hash is taken by
// value, so adding the two audit entries leaves the caller's copy alone; they replace entries of
// the same name.
void call(DemoLoader& d, const char* name, QHash<QString, QString> in)
{
    in.insert(QStringLiteral("AU_EMP_NO"), kClerk);
    in.insert(QStringLiteral("AU_IP"), kDeskIp);
    const QHash<QString, QString> out = callDemoProcedure(d, QString::fromLatin1(name), in);
    // Success is an empty AMSG. A result without that entry reads as empty too, and so passes.
    if (!out.value(QStringLiteral("AMSG")).isEmpty())
        throw SqlError(QStringLiteral("데모 %1: %2").arg(QString::fromLatin1(name), out.value(QStringLiteral("AMSG"))));
}

struct Player {
    const char* locker;
    const char* name;
    const char* sex;
};

// One row of the settlement grid of a visit that has only its green fee.
struct Row {
    // The net amount and the levies kept as text can be blank on a merged row, and net can hold a
    // comma-separated list; the numeric fields are added up in the merge.
    QString locker, name, memberNo;
    // saleTot is what the visit itself was sold and stays put in the merge; entr is what the row
    // has to pay and moves to the payer.
    qint64 saleTot = 0, entr = 0, qty = 0, vat = 0, sports = 0;
    QString net, excise, edu, village, lockerPlus;
    QString payYn = QStringLiteral("N");
};

// Builds the unmerged row of one visit from the visit and its green-fee line. It needs the
// check-in done, since the amounts are read from the database and not set here.
Row rowOf(DemoLoader& d, const QString& locker)
{
    QSqlQuery q = exec(d.db(),
                       QStringLiteral("SELECT V.COME_NAME, V.MEMBER_NO, CAST(L.SALE_AMT AS TEXT), CAST(L.SALE_QTY AS TEXT),"
                                      "       CAST(L.NET_AMT AS TEXT), CAST(L.VAT_AMT AS TEXT), CAST(L.EXCISE_AMT AS TEXT),"
                                      "       CAST(L.EDU_AMT AS TEXT), CAST(L.VILLAGE_AMT AS TEXT), CAST(L.SPORTS_AMT AS TEXT)"
                                      "  FROM HA010MS V JOIN HA020MS L ON L.SALE_DATE = V.SALE_DATE AND L.LOCKER_NO = V.LOCKER_NO"
                                      "   AND L.LOCKER_SEQ = V.LOCKER_SEQ AND L.MENU_GUBUN = '21' AND L.PREPAY_GUBUN = 'D'"
                                      " WHERE V.SALE_DATE = :D AND V.LOCKER_NO = :L AND V.LOCKER_SEQ = 1"),
                       {{QStringLiteral("D"), d.todayText()}, {QStringLiteral("L"), locker}});
    // The join is an inner one, so a visit without a matching green-fee line ends here just like a
    // missing visit.
    if (!q.next())
        throw SqlError(QStringLiteral("데모 지불락카 내장객이 없습니다: ") + locker);
    Row r;
    r.locker = locker;
    r.lockerPlus = locker;
    r.name = q.value(0).toString();
    r.memberNo = q.value(1).toString();
    // Before the merge a visit pays for exactly what it was sold.
    r.saleTot = r.entr = q.value(2).toLongLong();
    r.qty = q.value(3).toLongLong();
    r.net = q.value(4).toString();
    r.vat = q.value(5).toLongLong();
    r.excise = q.value(6).toString();
    r.edu = q.value(7).toString();
    r.village = q.value(8).toString();
    r.sports = q.value(9).toLongLong();
    return r;
}

}  // namespace

void loadCorrections(DemoLoader& d)
{
    const QString date = d.todayText();
    const QString course = QStringLiteral("IC");
    const QString time = demoTeeTime(30);
    // The payer must come first. The number of entries has to agree with personCnt in the booking
    // below, which is set by hand.
    const Player players[] = {{"171", "배지불", "1"}, {"172", "한동행", "1"}, {"076", "고동행", "2"}};

    Booking b;
    b.comeDate = date;
    b.courseCode = course;
    b.comeTime = time;
    b.rateGubun = QStringLiteral("00");
    b.rsvWay = QStringLiteral("1");
    b.personCnt = 3;
    b.rsvGubun = QStringLiteral("02");
    b.guestType = QStringLiteral("200");
    b.chargeGubun = QStringLiteral("10");
    b.guestName = QString::fromUtf8(players[0].name);
    b.acceptName = b.guestName;
    const QString rsvNo = bookReservation(d.db(), b);

    // the check-in: every locker marked by the desk, then in use; the
    // companions name the first player's visit as their payer
    d.setClock(date + QStringLiteral("090500"));
    int seq = 0;
    for (const Player& p : players) {
        const QString locker = QString::fromLatin1(p.locker);
        exec(d.db(), QStringLiteral("UPDATE HA200MS SET LOCKER_STAT = 'M' WHERE LOCKER_NO = :L"), {{QStringLiteral("L"), locker}});
        // All three name locker 171 as payer, the first player included. As he is checked in
        // first, his visit is there before the companions refer to it.
        call(d, "PR_HAI010_01",
             {{QStringLiteral("ASALE_DATE"), date},
              {QStringLiteral("ACOME_COURSE"), course},
              {QStringLiteral("ACOME_TIME"), time},
              {QStringLiteral("ARSV_NO"), rsvNo},
              {QStringLiteral("AVIP_YN"), QStringLiteral("N")},
              {QStringLiteral("ARSV_GUBUN"), QStringLiteral("02")},
              {QStringLiteral("ACOME_NAME"), QString::fromUtf8(p.name)},
              {QStringLiteral("ALOCKER_NO"), locker},
              {QStringLiteral("ALOCKER_SEQ"), QStringLiteral("1")},
              {QStringLiteral("AJIBUL_LOCKER_NO"), QString::fromLatin1(players[0].locker)},
              {QStringLiteral("AJIBUL_LOCKER_SEQ"), QStringLiteral("1")},
              {QStringLiteral("ACHARGE_GUBUN"), QStringLiteral("10")},
              {QStringLiteral("ARATE_GUBUN"), QStringLiteral("00")},
              {QStringLiteral("AROUND_GUBUN"), QStringLiteral("A2")},
              {QStringLiteral("ADOME_GUBUN"), QStringLiteral("1")},
              {QStringLiteral("ASEX_GUBUN"), QString::fromLatin1(p.sex)},
              {QStringLiteral("AGUEST_TYPE"), QStringLiteral("200")},
              {QStringLiteral("APAY_YN"), QStringLiteral("N")},
              {QStringLiteral("ACOME_SEQ"), QString::number(++seq)},
              {QStringLiteral("AEDITSTATUS"), QStringLiteral("2")}});
        // Reached only when the check-in reported no message, since call throws otherwise.
        exec(d.db(), QStringLiteral("UPDATE HA200MS SET LOCKER_STAT = 'I' WHERE LOCKER_NO = :L"), {{QStringLiteral("L"), locker}});
    }

    // the merge at 12:40 onto the payer's row, stored as the settlement screen
    // stores its grid: per row the settlement row, then the visit side
    d.setClock(date + QStringLiteral("124000"));
    QList<Row> rows;
    for (const Player& p : players)
        rows << rowOf(d, QString::fromLatin1(p.locker));
    // Collected before the merge, which blanks the companions' net amounts.
    QStringList prices, lockers;
    for (const Row& r : rows) {
        prices << r.net;
        lockers << r.locker;
    }
    Row& payer = rows[0];
    // Starts at 1 to leave out the payer. With 180000 on each row, the payer ends at 540000 to pay
    // and the companions at 0, while saleTot stays 180000 on all three, so both columns still add
    // up to 540000.
    for (int i = 1; i < rows.size(); ++i) {
        Row& r = rows[i];
        payer.entr += r.entr;
        payer.qty += r.qty;
        payer.vat += r.vat;
        payer.sports += r.sports;
        // Cleared only after being added to the payer; otherwise the same money would stand on two
        // rows.
        r.entr = r.qty = r.vat = r.sports = 0;
        r.net.clear();
        r.excise.clear();
        r.edu.clear();
        r.village.clear();
        r.payYn = QStringLiteral("Y");
    }
    // One net price per player, in the same order as the lockers, which become "171,172,076". A
    // companion's lockerPlus keeps just his own locker.
    payer.net = prices.join(u',');
    payer.lockerPlus = lockers.join(u',');
    // Read once, before any row is stored, so that the three rows share one number. On a day
    // without rows COALESCE makes it 1.
    const QString payNo = scalarText(d.db(), QStringLiteral("SELECT COALESCE(MAX(PAY_NO), 0) + 1 FROM HA070MS WHERE SALE_DATE = :D"),
                                     {{QStringLiteral("D"), date}});
    const auto n = [](qint64 v) { return QString::number(v); };
    for (const Row& r : rows) {
        // The amount to pay and its total are both entr, because these visits have nothing but the
        // green fee.
        QHash<QString, QString> row{{QStringLiteral("ASALE_DATE"), date},
                                    {QStringLiteral("ALOCKER_NO"), r.locker},
                                    {QStringLiteral("ALOCKER_SEQ"), QStringLiteral("1")},
                                    {QStringLiteral("AMEMBER_NO"), r.memberNo},
                                    {QStringLiteral("ACOME_NAME"), r.name},
                                    {QStringLiteral("APAY_UNIT"), QStringLiteral("B")},
                                    {QStringLiteral("ASALE_TOT_AMT"), n(r.saleTot)},
                                    {QStringLiteral("APAY_ENTR_AMT"), n(r.entr)},
                                    {QStringLiteral("APAY_TOT_AMT"), n(r.entr)},
                                    {QStringLiteral("APAY_YN"), r.payYn},
                                    {QStringLiteral("APAY_NO"), payNo},
                                    {QStringLiteral("ASALE_QTY"), n(r.qty)},
                                    {QStringLiteral("ANET_AMT"), r.net},
                                    {QStringLiteral("AVAT_AMT"), n(r.vat)},
                                    {QStringLiteral("AEXCISE_AMT"), r.excise},
                                    {QStringLiteral("AEDU_AMT"), r.edu},
                                    {QStringLiteral("AVILLAGE_AMT"), r.village},
                                    {QStringLiteral("ASPORTS_AMT"), n(r.sports)},
                                    {QStringLiteral("ALOCKER_NO_PLUS"), r.lockerPlus},
                                    {QStringLiteral("AGUBUN"), course},
                                    {QStringLiteral("ACOME_TIME"), time},
                                    {QStringLiteral("AEDITSTATUS"), QStringLiteral("1")}};
        // The other amounts are passed as an explicit 0. A name listed here must not also be set
        // above, as insert would overwrite its value.
        for (const char* zero : {"APREPAY_ENTR_AMT", "APREPAY_CART_AMT", "APREPAY_RENT_AMT", "APREPAY_TOT_AMT",
                                 "APAY_CART_AMT", "APAY_RENT_AMT", "APAY_HUBL_AMT", "ALOUNGE_AMT", "ASHADE_HOUSE1T_AMT",
                                 "ASHADE_HOUSE5T_AMT", "ASHADE_HOUSE15T_AMT", "AETC_AMT", "AETCSALE_FEE",
                                 "AVIRTUALENTR_FEE", "AGOLFSHOP_AMT"})
            row.insert(QString::fromLatin1(zero), QStringLiteral("0"));
        call(d, "PR_HAI030_02", row);
        // The visit side gets only the key of the visit and no amounts, so it goes after the
        // settlement row of the same locker.
        call(d, "PR_HAI030_01",
             {{QStringLiteral("ASALE_DATE"), date},
              {QStringLiteral("ALOCKER_NO"), r.locker},
              {QStringLiteral("ALOCKER_SEQ"), QStringLiteral("1")},
              {QStringLiteral("AEDITSTATUS"), QStringLiteral("1")}});
    }
    // Releases the clock set to 12:40, so that it does not carry over to later work on this
    // loader.
    d.clearClock();
}

}  // namespace resort_db::demo_detail
