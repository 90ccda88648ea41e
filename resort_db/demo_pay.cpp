// Demo rows of the desk's money: the first team of the morning settled as
// the settlement screen and its payment leave it (the team merged onto the
// member's row, paid by card and cash with a cash receipt), a late-morning
// pair checked in afterwards on one of that team's lockers, one of the
// pair's green fees prepaid in cash, and the corporate member's team prepaid
// as a group through the stand-in's procedures.

#include "DemoTeams.h"
#include "ResortDb.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace resort_db::demo_detail {

namespace {

// Goes into I_EMP_NO and U_EMP_NO of the rows inserted directly and is passed as AU_EMP_NO to the
// procedures, so both ways of writing name the same clerk.
const QString kClerk = demo::kEmpNo2;
// The counterpart of kClerk for I_IP and U_IP, and for the procedures' AU_IP. Change it here only,
// so that direct inserts and procedure calls keep agreeing.
const QString kDeskIp = QStringLiteral("192.168.10.21");

// The six audit columns of a row the desk wrote at `hhmmss` today.
QVariantMap audited(const DemoLoader& d, const char* hhmmss, QVariantMap row)
{
    // The date text and the time are joined without a separator, so `hhmmss` must be six digits:
    // "104205" stands for 10:42:05. One stamp serves both I_DATE and U_DATE, as a freshly written
    // row has not been changed since.
    const QString stamp = d.todayText() + QString::fromLatin1(hhmmss);
    // QVariantMap::insert replaces an existing key, so the audit values win over anything the
    // caller put under the same names. The map came in by value, so the caller's own copy stays as
    // it was.
    row.insert(QStringLiteral("I_EMP_NO"), kClerk);
    row.insert(QStringLiteral("U_EMP_NO"), kClerk);
    row.insert(QStringLiteral("I_IP"), kDeskIp);
    row.insert(QStringLiteral("U_IP"), kDeskIp);
    row.insert(QStringLiteral("I_DATE"), stamp);
    row.insert(QStringLiteral("U_DATE"), stamp);
    return row;
}

// Runs a statement that yields one number for one visit. The three values are bound by name, so
// `sql` is expected to use :D, :L and :S. An empty `date` means today, and text that is no whole
// number comes back as 0, because toLongLong() returns 0 when it cannot convert.
qint64 sum(DemoLoader& d, const QString& sql, const QString& locker, qint64 seq, const QString& date = QString())
{
    return scalarText(d.db(), sql,
                      QVariantMap{{QStringLiteral("D"), date.isEmpty() ? d.todayText() : date},
                                  {QStringLiteral("L"), locker},
                                  {QStringLiteral("S"), seq}})
        .toLongLong();
}

// One row of the settlement grid, computed as the pay-unit loading computes
// it from the visit's sales lines and its valid post-pay lines.
struct GridRow {
    QString locker;
    // A locker can be handed out more than once a day, so a visit is identified by date, locker
    // and this number together. loadPay() relies on it when it gives locker 106 to a second
    // visitor.
    qint64 seq = 1;
    QString name, memberNo, course, time;
    // What was already prepaid, and saleTot, the whole of the visit. These stay on their own row
    // when a team is merged, since carried() does not list them.
    qint64 saleTot = 0, prepayEntr = 0, prepayCart = 0, prepayRent = 0, prepayTot = 0;
    // The amounts still open at settlement. gridRow() keeps tot = entr + cart + rent + hubl, and
    // the merge keeps that true because it moves the parts and the total alike.
    qint64 entr = 0, cart = 0, rent = 0, hubl = 0, tot = 0;
    // The outlets' bills, one field per UPJANG_CODE bucket, with `etc` taking the codes that have
    // no bucket of their own. They add up to hubl.
    qint64 lounge = 0, shade1 = 0, shade5 = 0, shade15 = 0, etc = 0, golfShop = 0;
    // etcSale and virtualEntr are already inside entr or prepayEntr. They are kept apart so that
    // the receipt can show them on lines of their own; adding them to tot again would count them
    // twice.
    qint64 qty = 0, vat = 0, sports = 0, etcSale = 0, virtualEntr = 0;
    // Text and not numbers, because the merge turns net and lockerPlus into comma-separated lists
    // on the paying row and empties net, excise, edu and village on the others. An empty text
    // therefore differs from a "0".
    QString net, excise, edu, village, lockerPlus;
    // A row starts unpaid. mergeOnto() sets "Y" on the rows it empties, while the row that pays
    // gets its "Y" from the caller.
    QString payYn = QStringLiteral("N");
};

// `date` empty: today.
GridRow gridRow(DemoLoader& d, const QString& locker, qint64 seq, const QString& date = QString())
{
    // Both statements below and the visit lookup use this one day, so a team of an earlier date
    // gets the sales and bills of that date and not today's.
    const QString day = date.isEmpty() ? d.todayText() : date;
    GridRow r;
    r.locker = locker;
    r.seq = seq;
    r.lockerPlus = locker;
    // run() hands back a reference to a query, not a query of our own, so the four values are
    // copied into r before the next statement is run.
    QSqlQuery& v = d.run(QStringLiteral("SELECT COME_NAME, MEMBER_NO, COME_COURSE, COME_TIME FROM HA010MS"
                                      " WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S"),
                       QVariantMap{{QStringLiteral("D"), day}, {QStringLiteral("L"), locker}, {QStringLiteral("S"), seq}});
    // A missing visit stops the load here. The two sums further down would not notice it, as they
    // give zeros for a locker that has no lines.
    if (!v.next())
        throw SqlError(QStringLiteral("데모 내장객이 없습니다: ") + locker);
    r.name = v.value(0).toString();
    r.memberNo = v.value(1).toString();
    r.course = v.value(2).toString();
    r.time = v.value(3).toString();

    // the visit's sales lines and its valid post-pay lines, each summed once
    QSqlQuery& lines = d.run(
        QStringLiteral(
            "SELECT COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '21' AND PREPAY_GUBUN = 'P' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '21' AND PREPAY_GUBUN = 'D' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '22' AND PREPAY_GUBUN = 'P' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '23' AND PREPAY_GUBUN = 'P' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '22' AND PREPAY_GUBUN = 'D' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN IN ('23', '20') AND PREPAY_GUBUN = 'D' THEN SALE_AMT END) AS BIGINT), 0),"
            // the receipt's figures: the deferred green fees'
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '21' AND PREPAY_GUBUN = 'D' THEN SALE_QTY END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '21' AND PREPAY_GUBUN = 'D' THEN NET_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '21' AND PREPAY_GUBUN = 'D' THEN VAT_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '21' AND PREPAY_GUBUN = 'D' THEN EXCISE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '21' AND PREPAY_GUBUN = 'D' THEN EDU_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '21' AND PREPAY_GUBUN = 'D' THEN VILLAGE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN MENU_GUBUN = '21' AND PREPAY_GUBUN = 'D' THEN SPORTS_AMT END) AS BIGINT), 0)"
            " FROM HA020MS WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S"),
        QVariantMap{{QStringLiteral("D"), day}, {QStringLiteral("L"), locker}, {QStringLiteral("S"), seq}});
    // An aggregate without GROUP BY returns one row even when no line matches, and COALESCE turns
    // its NULL sums into 0. A visit without sales therefore passes with zeros, and having no row
    // at all means that the read itself failed.
    if (!lines.next())
        throw SqlError(QStringLiteral("데모 내장객의 매출을 읽지 못했습니다: ") + locker);
    // Reads a column by its position, so the indexes below must follow the order of the select
    // list. A column added in the middle of the statement shifts all the later ones.
    const auto amount = [](const QSqlQuery& q, int i) { return q.value(i).toLongLong(); };
    // The same menu group '21' is split by PREPAY_GUBUN: 'P' lines count as prepaid, 'D' lines as
    // deferred to the settlement. Turning a line from 'D' to 'P' is thus enough to move its amount
    // from the open side to the prepaid side at the next read.
    const qint64 prepaidFee = amount(lines, 0);
    const qint64 deferredFee = amount(lines, 1);
    r.prepayCart = amount(lines, 2);
    r.prepayRent = amount(lines, 3);
    r.cart = amount(lines, 4);
    // The deferred rental takes menu groups '23' and '20' together, while the prepaid one above
    // takes only '23'.
    r.rent = amount(lines, 5);
    // The quantity and the tax figures from here on cover only the deferred green fee lines. A
    // visit whose green fee is prepaid has 0 in all of them, even though its sales lines are still
    // there.
    r.qty = amount(lines, 6);
    r.net = QString::number(amount(lines, 7));
    r.vat = amount(lines, 8);
    r.excise = QString::number(amount(lines, 9));
    r.edu = QString::number(amount(lines, 10));
    r.village = QString::number(amount(lines, 11));
    r.sports = amount(lines, 12);

    // Bills are looked up by DECI_LOCKER_NO and DECI_LOCKER_SEQ, and those whose SALE_YN is not
    // 'Y' are left out. The last column excludes exactly the seven codes that have a column of
    // their own; a new bucket must be added to that list too, or its bills would be counted twice.
    QSqlQuery& postPay = d.run(
        QStringLiteral(
            "SELECT COALESCE(CAST(SUM(CASE WHEN UPJANG_CODE = '1901' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN UPJANG_CODE = '7901' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN UPJANG_CODE = '2002' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN UPJANG_CODE = '2003' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN UPJANG_CODE = '2004' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN UPJANG_CODE = '2005' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN UPJANG_CODE = '2006' THEN SALE_AMT END) AS BIGINT), 0),"
            " COALESCE(CAST(SUM(CASE WHEN UPJANG_CODE NOT IN ('1901', '7901', '2002', '2003', '2004', '2005', '2006')"
            " THEN SALE_AMT END) AS BIGINT), 0)"
            " FROM HA030MS WHERE SALE_DATE = :D AND DECI_LOCKER_NO = :L AND DECI_LOCKER_SEQ = :S AND SALE_YN = 'Y'"),
        QVariantMap{{QStringLiteral("D"), day}, {QStringLiteral("L"), locker}, {QStringLiteral("S"), seq}});
    if (!postPay.next())
        throw SqlError(QStringLiteral("데모 내장객의 후불을 읽지 못했습니다: ") + locker);
    r.etcSale = amount(postPay, 0);
    r.virtualEntr = amount(postPay, 1);
    r.lounge = amount(postPay, 2);
    r.shade1 = amount(postPay, 3);
    r.shade5 = amount(postPay, 4);
    r.shade15 = amount(postPay, 5);
    r.golfShop = amount(postPay, 6);
    r.etc = amount(postPay, 7);

    // the golf hotel's and the entrance counters' bills count into the entrance
    r.prepayEntr = prepaidFee != 0 ? prepaidFee + r.etcSale + r.virtualEntr : 0;
    // Both outlet amounts follow the green fee to its side. With a deferred fee of 100000, etcSale
    // 20000 and virtualEntr 3000, entr becomes 123000 and prepayEntr stays 0. Once the fee's line
    // is turned to 'P', the same 123000 appears in prepayEntr and entr is 0.
    r.entr = deferredFee != 0 ? deferredFee + r.etcSale + r.virtualEntr : 0;
    // Adds the buckets that are not part of the entrance. etcSale and virtualEntr are left out on
    // purpose, since they were counted into entr or prepayEntr just above.
    r.hubl = r.lounge + r.shade1 + r.shade5 + r.shade15 + r.etc + r.golfShop;
    r.prepayTot = r.prepayEntr + r.prepayCart + r.prepayRent;
    r.tot = r.entr + r.cart + r.rent + r.hubl;
    // The whole of the visit, prepaid and open. The merge later moves only the open part, so on
    // the paying row saleTot still speaks of that one visit while tot speaks of the team.
    r.saleTot = r.prepayTot + r.tot;
    return r;
}

// The 16 amounts the merge carries onto the current row.
QList<qint64*> carried(GridRow& r)
{
    // Hands out pointers into r, so the caller can read and overwrite the fields by index; they
    // must not outlive the row. mergeOnto() matches the entries by position across rows, so the
    // order may change but the length must remain 16, the size of its totals.
    return {&r.entr,   &r.cart,   &r.rent,    &r.hubl, &r.tot, &r.qty,    &r.lounge,      &r.shade1,
            &r.shade5, &r.shade15, &r.etc, &r.vat,  &r.sports, &r.etcSale, &r.virtualEntr, &r.golfShop};
}

// The merge: the open amounts of every row move onto the current row, whose
// unit prices and lockers list the rows joined; the others are left paid with nothing.
void mergeOnto(QList<GridRow>& rows, int current)
{
    // Needs two passes: the sums must be complete before a row is overwritten, or a row emptied
    // early would be missing from the total. Entrances of 123000, 100000 and 100000 end as 323000
    // on the current row and 0 on the other two. An empty list passes through unchanged.
    QList<qint64> totals(16, 0);
    QStringList prices, lockers;
    for (GridRow& r : rows) {
        const QList<qint64*> amounts = carried(r);
        for (int i = 0; i < amounts.size(); ++i)
            totals[i] += *amounts.at(i);
        // Taken before the second pass clears net on the rows that do not pay. Prices and lockers
        // are collected in the same row order, so the n-th price belongs to the n-th locker.
        prices << r.net;
        lockers << r.locker;
    }
    for (int i = 0; i < rows.size(); ++i) {
        GridRow& r = rows[i];
        // Rebuilt for each row, because the pointers refer to the fields of that row alone.
        const QList<qint64*> amounts = carried(r);
        for (int k = 0; k < amounts.size(); ++k)
            *amounts.at(k) = i == current ? totals.at(k) : 0;
        if (i == current) {
            // A team of three then shows something like "90000,80000,80000" as its unit prices.
            // The row's excise, edu and village stay those of its own visit, as they are neither
            // summed nor joined.
            r.net = prices.join(u',');
            r.lockerPlus = lockers.join(u',');
        } else {
            r.net.clear();
            r.excise.clear();
            r.edu.clear();
            r.village.clear();
            // These rows have nothing left to pay, so they count as paid at once. The current
            // row's payYn is not touched here; the caller sets it when the money is taken.
            r.payYn = QStringLiteral("Y");
        }
    }
}

// Writes one visit's settlement row. It expects rows that have been through mergeOnto() and have
// their final payYn. The rows of one team get the same `payNo`, which is what ties them to one
// settlement.
void insertSettlementRow(DemoLoader& d, const GridRow& r, qint64 payNo, const char* hhmmss)
{
    // SALE_DATE is today's in any case, so this path suits only rows that were read for today.
    // Teams of other dates go through settleTeamAtDesk(), which passes its date on.
    d.insert(QStringLiteral("HA070MS"),
             audited(d, hhmmss,
                     {{QStringLiteral("SALE_DATE"), d.todayText()},
                      {QStringLiteral("LOCKER_NO"), r.locker},
                      {QStringLiteral("LOCKER_SEQ"), r.seq},
                      {QStringLiteral("PAY_NO"), payNo},
                      {QStringLiteral("MEMBER_NO"), r.memberNo},
                      {QStringLiteral("COME_NAME"), r.name},
                      {QStringLiteral("PAY_UNIT"), QStringLiteral("A")},
                      {QStringLiteral("SALE_TOT_AMT"), r.saleTot},
                      {QStringLiteral("PREPAY_ENTR_AMT"), r.prepayEntr},
                      {QStringLiteral("PREPAY_CART_AMT"), r.prepayCart},
                      {QStringLiteral("PREPAY_RENT_AMT"), r.prepayRent},
                      {QStringLiteral("PREPAY_TOT_AMT"), r.prepayTot},
                      {QStringLiteral("PAY_ENTR_AMT"), r.entr},
                      {QStringLiteral("PAY_CART_AMT"), r.cart},
                      {QStringLiteral("PAY_RENT_AMT"), r.rent},
                      {QStringLiteral("PAY_HUBL_AMT"), r.hubl},
                      {QStringLiteral("PAY_TOT_AMT"), r.tot},
                      {QStringLiteral("PAY_YN"), r.payYn},
                      {QStringLiteral("LOUNGE_AMT"), r.lounge},
                      {QStringLiteral("SHADE_HOUSE1T_AMT"), r.shade1},
                      {QStringLiteral("SHADE_HOUSE5T_AMT"), r.shade5},
                      {QStringLiteral("SHADE_HOUSE15T_AMT"), r.shade15},
                      {QStringLiteral("ETC_AMT"), r.etc},
                      {QStringLiteral("SALE_QTY"), r.qty},
                      {QStringLiteral("NET_AMT"), r.net},
                      {QStringLiteral("VAT_AMT"), r.vat},
                      {QStringLiteral("EXCISE_AMT"), r.excise},
                      {QStringLiteral("EDU_AMT"), r.edu},
                      {QStringLiteral("VILLAGE_AMT"), r.village},
                      {QStringLiteral("SPORTS_AMT"), r.sports},
                      {QStringLiteral("ETCSALE_FEE"), r.etcSale},
                      {QStringLiteral("VIRTUALENTR_FEE"), r.virtualEntr},
                      {QStringLiteral("LOCKER_NO_PLUS"), r.lockerPlus},
                      {QStringLiteral("GOLF_SHOP"), r.golfShop},
                      {QStringLiteral("IO_GUBUN"), r.course},
                      {QStringLiteral("COME_TIME"), r.time}}));
}

// The signature the pad sent with the card approval: a pen stroke on white, as a bitmap.
QByteArray signaturePicture()
{
    // Painted in 32-bit colour, since the smoothed pen needs grey tones, and reduced to black and
    // white only when it is written out.
    QImage image(240, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in a block of its own: its destructor ends the painting, so the image
        // is no longer being painted on when it is converted below.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath stroke(QPointF(22, 52));
        stroke.cubicTo(38, 12, 58, 70, 76, 34);
        stroke.cubicTo(90, 12, 106, 62, 128, 40);
        stroke.cubicTo(146, 24, 160, 58, 184, 30);
        stroke.lineTo(214, 48);
        p.drawPath(stroke);
        p.drawLine(QPointF(96, 62), QPointF(150, 58));
    }
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so the array is complete once the writer returns,
    // and `bytes` has to be declared before the buffer that points at it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    // One bit per pixel keeps the stored picture small: 240 pixels take 30 bytes, which a BMP pads
    // to 32, so 80 rows make 2560 bytes plus the header and the two colours. A failed write throws
    // and does not store an empty signature.
    if (!writer.write(image.convertToFormat(QImage::Format_Mono)))
        throw SqlError(QStringLiteral("서명 그림을 만들지 못했습니다: ") + writer.errorString());
    return bytes;
}

// The first team of the morning (IC 06:14): merged onto the member's row and
// paid at 10:42 by card and cash, the cash with a receipt for the customer's
// phone; its visits paid and checked out, its receipt lines written.
void settleFirstTeam(DemoLoader& d)
{
    // Inserts its rows directly and does not go through the procedures, so each step can carry its
    // own time: card approval 10:41:10, signature 10:41:11, cash receipt 10:41:40, settlement
    // 10:42:05. The visits are read first, then merged, and only then written.
    const QString date = d.todayText();
    const QString time = demoTeeTime(2);
    QList<std::pair<QString, qint64>> visits;
    {
        // Sorted by locker number here, because the row that pays is picked as the first of the
        // list. A different sort order would put the team's money on another player.
        QSqlQuery q = exec(d.db(),
                           QStringLiteral("SELECT LOCKER_NO, LOCKER_SEQ FROM HA010MS WHERE SALE_DATE = :D"
                                          " AND COME_COURSE = 'IC' AND COME_TIME = :T ORDER BY COME_TIME, LOCKER_NO"),
                           {{QStringLiteral("D"), date}, {QStringLiteral("T"), time}});
        while (q.next())
            visits.append({q.value(0).toString(), q.value(1).toLongLong()});
    }
    // read whole first: PostgreSQL sends a forward-only result row by row, and a
    // statement in between ends it
    QList<GridRow> rows;
    for (const auto& [locker, seq] : visits)
        rows << gridRow(d, locker, seq);
    // Must come before rows[current] is used below, since index 0 does not exist in an empty list.
    if (rows.isEmpty())
        throw SqlError(QStringLiteral("데모 첫 팀이 없습니다"));
    const int current = 0;   // the member's locker, first by locker number
    mergeOnto(rows, current);
    // Set after the merge, which marks only the other rows. From here on the entire team counts as
    // paid.
    rows[current].payYn = QStringLiteral("Y");
    const qint64 payNo = 1;   // the first settlement of the day
    // Each visit keeps a settlement row, also those whose amounts moved away. They all share payNo
    // 1.
    for (const GridRow& r : rows)
        insertSettlementRow(d, r, payNo, "104205");
    // A reference into rows, so the list must not grow or shrink from here on. Its tot is now the
    // open amount of the whole team.
    const GridRow& payer = rows.at(current);
    // Picks the visits by course and time, the same condition as the query above, so the whole
    // team is checked out at once and not just the payer. 1042 is the hour and minute of the
    // settlement stamp 104205.
    exec(d.db(),
         QStringLiteral("UPDATE HA010MS SET PAY_YN = 'Y', CHECKOUT_TIME = '1042', U_EMP_NO = :E, U_IP = :IP,"
                        " U_DATE = :U WHERE SALE_DATE = :D AND COME_COURSE = 'IC' AND COME_TIME = :T"),
         {{QStringLiteral("E"), kClerk},
          {QStringLiteral("IP"), kDeskIp},
          {QStringLiteral("U"), date + QStringLiteral("104205")},
          {QStringLiteral("D"), date},
          {QStringLiteral("T"), time}});

    // the odd part in cash, the round rest on the card
    qint64 cash = payer.tot % 100000;
    // A total of 534000 gives 34000 in cash and 500000 on the card. A round 500000 would leave no
    // cash, so 50000 is taken and 450000 goes on the card. qMin keeps the cash from going above
    // the total, so the card amount cannot turn negative.
    if (cash == 0)
        cash = qMin<qint64>(50000, payer.tot);
    const qint64 card = payer.tot - cash;
    // Bill numbers are built from locker and visit number. For locker 106 and visit 1 the card's
    // bill is "1061D", while the cash receipt below uses "1061" without a letter. Prepayments end
    // in 'P', so the two kinds of bill of one visit do not collide.
    const QString billD = payer.locker + QString::number(payer.seq) + u'D';
    const QString billCash = payer.locker + QString::number(payer.seq);
    // The approval and the cash receipt store their CARD_NO through protectText() with this key.
    // The signature row stores the card number already masked with asterisks and does without the
    // key.
    const QString key = d.options().protectKey;

    // what the card terminal answered, recorded at once with the signature
    const QString cardNo = QStringLiteral("4579-72**-****-7890");
    const QString agreeNo = QStringLiteral("30012345");
    // SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO and PAY_SEQ are repeated in the signature row, which
    // is how the picture finds its approval. SALE_AMT is the card's share only, not the team's
    // total.
    d.insert(QStringLiteral("IA030MS"),
             audited(d, "104110",
                     {{QStringLiteral("SALE_DATE"), date},
                      {QStringLiteral("UPJANG_CODE"), QStringLiteral("2001")},
                      {QStringLiteral("POS_NO"), QStringLiteral("01")},
                      {QStringLiteral("BILL_NO"), billD},
                      {QStringLiteral("PAY_SEQ"), qint64(1)},
                      {QStringLiteral("SALE_YN"), QStringLiteral("Y")},
                      {QStringLiteral("AGREE_YN"), QStringLiteral("Y")},
                      {QStringLiteral("SALE_AMT"), card},
                      {QStringLiteral("CARD_NO"), protectText(cardNo, key)},
                      {QStringLiteral("HALBU_MONTH"), qint64(0)},
                      {QStringLiteral("AGREE_NO"), agreeNo},
                      {QStringLiteral("CARD_COMPANY_CODE"), QStringLiteral("03")},
                      {QStringLiteral("CARD_COMPANY_NAME"), QStringLiteral("신한카드")},
                      {QStringLiteral("ISSUE_COMPANY_CODE"), QStringLiteral("03")},
                      {QStringLiteral("ISSUE_COMPANY_NAME"), QStringLiteral("신한")},
                      {QStringLiteral("CARD_JOIN_NO"), QStringLiteral("703456783")},
                      {QStringLiteral("AGREE_DATE"), date},
                      {QStringLiteral("NORMAL_AGREE_YN"), QStringLiteral("Y")}}));
    // Carries the same bill and PAY_SEQ 1 as the approval before it. The amount is stored as text
    // in this table, unlike in IA030MS.
    d.insert(QStringLiteral("IA030DT"),
             audited(d, "104111",
                     {{QStringLiteral("SALE_DATE"), date},
                      {QStringLiteral("UPJANG_CODE"), QStringLiteral("2001")},
                      {QStringLiteral("POS_NO"), QStringLiteral("01")},
                      {QStringLiteral("BILL_NO"), billD},
                      {QStringLiteral("SALE_YN"), QStringLiteral("Y")},
                      {QStringLiteral("PAY_SEQ"), qint64(1)},
                      {QStringLiteral("SALE_AMT"), QString::number(card)},
                      {QStringLiteral("CARD_NO"), cardNo},
                      {QStringLiteral("AGREE_NO"), agreeNo},
                      {QStringLiteral("SIGN_IMAGE"), signaturePicture()}}));
    // the cash receipt, issued for the tax office's number of a receipt without an identity
    d.insert(QStringLiteral("IA035MS"),
             audited(d, "104140",
                     {{QStringLiteral("SALE_DATE"), date},
                      {QStringLiteral("UPJANG_CODE"), QStringLiteral("2001")},
                      {QStringLiteral("POS_NO"), QStringLiteral("01")},
                      {QStringLiteral("BILL_NO"), billCash},
                      {QStringLiteral("PAY_SEQ"), qint64(1)},
                      {QStringLiteral("SALE_YN"), QStringLiteral("Y")},
                      {QStringLiteral("AGREE_YN"), QStringLiteral("Y")},
                      {QStringLiteral("INDIVIDUAL_YN"), QStringLiteral("Y")},
                      {QStringLiteral("CARD_NO"), protectText(QStringLiteral("0100001234"), key)},
                      {QStringLiteral("AGREE_AMT"), cash},
                      {QStringLiteral("AGREE_NO"), QStringLiteral("912345678")},
                      {QStringLiteral("AGREE_DATE"), date}}));

    // the payment rows in the order the payment writes them: cash, then the card
    const struct {
        // Numbers the payments. It becomes PAY_SEQ in HA050MS but LINE_SEQ in IA020MS.
        qint64 seq;
        const char* code;
        // The two amounts add up to payer.tot, because the card was computed as the total less the
        // cash.
        qint64 amount;
    } payments[] = {{1, "110", cash}, {2, "120", card}};
    // Each payment is written twice, once for the visit and once for the bill. In IA020MS the
    // PAY_SEQ is 1 for both rows: there it does not number the payment but points to the cash
    // receipt or the approval, each of which was stored with PAY_SEQ 1.
    for (const auto& p : payments) {
        d.insert(QStringLiteral("HA050MS"),
                 audited(d, "104205",
                         {{QStringLiteral("SALE_DATE"), date},
                          {QStringLiteral("LOCKER_NO"), payer.locker},
                          {QStringLiteral("LOCKER_SEQ"), payer.seq},
                          {QStringLiteral("PAY_SEQ"), p.seq},
                          {QStringLiteral("PAY_CODE"), QString::fromLatin1(p.code)},
                          {QStringLiteral("PAY_AMT"), p.amount},
                          {QStringLiteral("MEMBER_NO"), payer.memberNo},
                          {QStringLiteral("MEMBER_NAME"), payer.name}}));
        // linked to the cash receipt and to the card approval of the bill
        d.insert(QStringLiteral("IA020MS"),
                 audited(d, "104205",
                         {{QStringLiteral("SALE_DATE"), date},
                          {QStringLiteral("UPJANG_CODE"), QStringLiteral("2001")},
                          {QStringLiteral("POS_NO"), QStringLiteral("01")},
                          {QStringLiteral("BILL_NO"), billD},
                          {QStringLiteral("LINE_SEQ"), p.seq},
                          {QStringLiteral("PAY_CODE"), QString::fromLatin1(p.code)},
                          {QStringLiteral("SALE_AMT"), p.amount},
                          {QStringLiteral("PAY_SEQ"), qint64(1)}}));
    }

    // the receipt lines of the paying visit; they add up to its total
    const qint64 entrance = payer.entr;
    const struct {
        const char* div;
        const char* item;
        qint64 qty;
        qint64 amount;
    } lines[] = {
        {"1", "그린피", payer.qty, entrance > 0 ? entrance - payer.etcSale - payer.virtualEntr : 0},
        {"2", "카트피", 0, payer.cart},
        {"3", "대여료", 0, payer.rent},
        {"4", "골프라운지", 0, payer.lounge},
        {"5", "그늘집1T", 0, payer.shade1},
        {"6", "그늘집5T", 0, payer.shade5},
        {"7", "그늘집15T", 0, payer.shade15},
        {"8", "기타", 0, payer.etc},
        {"9", "골프용품점", 0, payer.golfShop},
        {"A", "기타매출", 0, entrance > 0 ? payer.etcSale : 0},
        {"B", "입국료", 0, entrance > 0 ? payer.virtualEntr : 0},
    };
    // All the lines are written, also those with amount 0. LOCKER_NO_PLUS gets only the payer's
    // own locker here, not the joined list of the settlement row. The item names are Korean
    // literals and need fromUtf8(), while the one-character codes are plain Latin-1.
    for (const auto& l : lines)
        d.insert(QStringLiteral("HA101MS"),
                 audited(d, "104205",
                         {{QStringLiteral("SALE_DATE"), date},
                          {QStringLiteral("LOCKER_NO_PLUS"), payer.locker},
                          {QStringLiteral("LOCKER_SEQ"), payer.seq},
                          {QStringLiteral("ITEM_DIV"), QString::fromLatin1(l.div)},
                          {QStringLiteral("ITEM_GUBUN"), QString::fromUtf8(l.item)},
                          {QStringLiteral("TOTAL_QTY"), l.qty},
                          {QStringLiteral("TOTAL_AMT"), l.amount}}));
}

// A visit's green fee prepaid in cash at the desk right after its check-in:
// the prepaid time, its "21" line turned prepaid, the prepayment row of the
// visit (its own pay-locker unit) and the cash payment of bill L+S+"P".
void prepayGreenFee(DemoLoader& d, const QString& locker, qint64 seq, qint64 payNo, const char* hhmmss)
{
    // The order of the steps matters: the sales lines are turned to prepaid first, and the amounts
    // are read back afterwards. The rows written below then hold what the changed lines say, with
    // no sum worked out separately.
    const QString date = d.todayText();
    // The key of the visit, shared by the three updates. It holds just the names those statements
    // have in common; the first one adds :T on a copy, so the other two are not given a value they
    // do not use.
    const QVariantMap visit{{QStringLiteral("D"), date}, {QStringLiteral("L"), locker}, {QStringLiteral("S"), seq}};
    exec(d.db(),
         QStringLiteral("UPDATE HA010MS SET PREPAY_TIME = :T WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S"),
         [&] {
             QVariantMap p = visit;
             p.insert(QStringLiteral("T"), QString::fromLatin1(hhmmss).left(4));
             return p;
         }());
    // Turns all '21' lines of the visit, and leaves cart and rental lines as they are, so those
    // stay open for the settlement.
    exec(d.db(),
         QStringLiteral("UPDATE HA020MS SET PREPAY_GUBUN = 'P' WHERE SALE_DATE = :D AND LOCKER_NO = :L"
                        " AND LOCKER_SEQ = :S AND MENU_GUBUN = '21'"),
         visit);
    // the prepaid entrance takes the golf outlets' lines there now (as PR_HAI020_01 does)
    exec(d.db(),
         QStringLiteral("UPDATE HA030MS SET PREPAY_YN = 'Y' WHERE SALE_DATE = :D AND DECI_LOCKER_NO = :L"
                        " AND DECI_LOCKER_SEQ = :S AND UPJANG_CODE IN ('1901', '7901') AND SALE_YN = 'Y'"),
         visit);
    // Only now does gridRow() find the green fee as prepaid. Read before the updates, prepayEntr
    // would be 0 and the rows below would record a payment of nothing.
    const GridRow r = gridRow(d, locker, seq);
    // The flags say that the entrance was prepaid and cart and rental were not. PAY_UNIT is "B"
    // for a visit that pays for itself, whereas the team payments here write "A".
    d.insert(QStringLiteral("HA060MS"),
             audited(d, hhmmss,
                     {{QStringLiteral("SALE_DATE"), date},
                      {QStringLiteral("LOCKER_NO"), locker},
                      {QStringLiteral("LOCKER_SEQ"), seq},
                      {QStringLiteral("PAY_NO"), payNo},
                      {QStringLiteral("COME_NAME"), r.name},
                      {QStringLiteral("MEMBER_NO"), r.memberNo},
                      {QStringLiteral("PAY_UNIT"), QStringLiteral("B")},
                      {QStringLiteral("SALE_TOT_AMT"), r.saleTot},
                      {QStringLiteral("PREPAY_TOT_AMT"), r.prepayTot},
                      {QStringLiteral("PREPAY_ENTR_AMT"), r.prepayEntr},
                      {QStringLiteral("PREPAY_CART_AMT"), r.prepayCart},
                      {QStringLiteral("PREPAY_RENT_AMT"), r.prepayRent},
                      {QStringLiteral("PREPAY_ENTR"), QStringLiteral("Y")},
                      {QStringLiteral("PREPAY_CART"), QStringLiteral("N")},
                      {QStringLiteral("PREPAY_RENT"), QStringLiteral("N")},
                      {QStringLiteral("PAY_YN"), QStringLiteral("Y")}}));
    // The whole prepayment is a single cash payment, so PAY_SEQ is 1 and the amount equals the
    // PREPAY_TOT_AMT of the row before.
    d.insert(QStringLiteral("HA040MS"),
             audited(d, hhmmss,
                     {{QStringLiteral("SALE_DATE"), date},
                      {QStringLiteral("LOCKER_NO"), locker},
                      {QStringLiteral("LOCKER_SEQ"), seq},
                      {QStringLiteral("PAY_SEQ"), qint64(1)},
                      {QStringLiteral("PAY_CODE"), QStringLiteral("110")},
                      {QStringLiteral("PAY_AMT"), r.prepayTot},
                      {QStringLiteral("MEMBER_NO"), r.memberNo},
                      {QStringLiteral("MEMBER_NAME"), r.name}}));
    // The same amount once more under the bill number: locker 107 and visit 1 give "1071P". Being
    // cash without a receipt, it has no approval row to point to, so no PAY_SEQ is set.
    d.insert(QStringLiteral("IA020MS"),
             audited(d, hhmmss,
                     {{QStringLiteral("SALE_DATE"), date},
                      {QStringLiteral("UPJANG_CODE"), QStringLiteral("2001")},
                      {QStringLiteral("POS_NO"), QStringLiteral("01")},
                      {QStringLiteral("BILL_NO"), locker + QString::number(seq) + u'P'},
                      {QStringLiteral("LINE_SEQ"), qint64(1)},
                      {QStringLiteral("PAY_CODE"), QStringLiteral("110")},
                      {QStringLiteral("SALE_AMT"), r.prepayTot}}));
}

// A stand-in procedure called as the desk calls it, inside the demo's transaction.
QHash<QString, QString> callProcedure(DemoLoader& d, const QString& name, const QHash<QString, QString>& in)
{
    // The list is built on the first call and kept for the rest of the run, as the load calls
    // procedures many times over.
    static const QList<ProcedureDef> all = procedures();
    for (const ProcedureDef& p : all) {
        if (p.name != name)
            continue;
        // Checks the names before the body runs, so a misspelled parameter stops the load with
        // both names in the message. The check goes one way only: a declared parameter that the
        // caller leaves out is not reported here.
        for (auto it = in.begin(); it != in.end(); ++it) {
            bool declared = false;
            for (const ProcParam& param : p.params)
                declared = declared || param.name == it.key();
            if (!declared)
                throw SqlError(QStringLiteral("데모: %1 파라미터가 없습니다: %2").arg(name, it.key()));
        }
        QHash<QString, QString> out;
        // Runs on the loader's own connection, so the procedure sees the rows the load has written
        // so far, and its changes belong to the same transaction. What it hands back, such as
        // APAYSEQ, arrives in `out`.
        p.body(d.db(), in, out);
        return out;
    }
    // Reached when no definition has that name; the comparison is exact, including upper and lower
    // case.
    throw SqlError(QStringLiteral("데모: 프로시저가 없습니다: ") + name);
}

// The corporate member's team (IC 08:48) prepaid at 08:25 as the prepaid
// screen and its payment dialog leave it: unit team, entrance and cart, the
// amounts merged onto the member's row, paid there with a card (approved at
// the terminal first, with its signature), an EasyCheck and the rest in cash.
void prepayCorporateTeam(DemoLoader& d)
{
    const QString date = d.todayText();
    const QString time = demoTeeTime(24);
    // the procedures take the database clock for the prepaid time and the audit
    d.setClock(date + QStringLiteral("082530"));

    // A reduced grid row with just what the prepayment needs. The visit number is kept as text,
    // since it goes only into the bill number and the procedure parameters.
    struct Row {
        QString locker, seq, name, memberNo;
        qint64 saleTot = 0, entr = 0, cart = 0;
        QString payYn = QStringLiteral("N");
    };
    QList<std::pair<QString, qint64>> visits;
    {
        // Check-in order decides here who pays, as the member was checked in first;
        // settleFirstTeam() sorts by locker number for the same purpose.
        QSqlQuery q = exec(d.db(),
                           QStringLiteral("SELECT LOCKER_NO, LOCKER_SEQ FROM HA010MS WHERE SALE_DATE = :D"
                                          " AND COME_COURSE = 'IC' AND COME_TIME = :T ORDER BY COME_SEQ"),
                           {{QStringLiteral("D"), date}, {QStringLiteral("T"), time}});
        while (q.next())
            visits.append({q.value(0).toString(), q.value(1).toLongLong()});
    }
    if (visits.isEmpty())
        throw SqlError(QStringLiteral("데모 법인회원 팀이 없습니다"));
    // the prepaid screen's sums: entrance (with the golf hotel's and entrance bills), cart, rental
    QList<Row> rows;
    for (const auto& [locker, seq] : visits) {
        // Read before the lines are marked prepaid, so the amounts are still on the open side, in
        // entr and cart. After the marking they would have moved to prepayEntr and prepayCart.
        const GridRow g = gridRow(d, locker, seq);
        Row r{locker, QString::number(seq), g.name, g.memberNo};
        r.entr = g.entr;
        r.cart = g.cart;
        // The visit's total takes its '23' rental lines whatever their PREPAY_GUBUN, although the
        // rental is not prepaid in this step. The outlets' bills in hubl stay out of it.
        r.saleTot = g.entr + g.cart + sum(d,
                                          QStringLiteral("SELECT COALESCE(CAST(SUM(SALE_AMT) AS BIGINT), 0) FROM HA020MS"
                                                         " WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S"
                                                         " AND MENU_GUBUN = '23'"),
                                          locker, seq);
        rows << r;
    }
    // merged onto the member's row: the others keep nothing to pay and count as paid
    for (int i = 1; i < rows.size(); ++i) {
        // Only the amounts to be paid move to the first row. Each row keeps its own saleTot, so
        // the visits' totals are not mixed with who pays for them.
        rows[0].entr += rows[i].entr;
        rows[0].cart += rows[i].cart;
        rows[i].entr = rows[i].cart = 0;
        rows[i].payYn = QStringLiteral("Y");
    }
    // Refers into rows, whose size no longer changes. Setting payYn here also changes the row that
    // is passed to PR_HAI020_02 below.
    Row& payer = rows[0];
    payer.payYn = QStringLiteral("Y");
    const qint64 total = payer.entr + payer.cart;
    const qint64 easyCheck = 100000;
    // Example: a total of 834000 less the 100000 leaves 734000, so 34000 is cash and 700000 goes
    // on the card. With a total of 600000 the remainder is 0, so 50000 is taken in cash and the
    // card gets 450000.
    qint64 cash = (total - easyCheck) % 100000;
    if (cash == 0)
        cash = 50000;
    const qint64 cardAmt = total - easyCheck - cash;
    // Catches the totals that cannot be split three ways. For 150000 the cash is 50000 and the
    // card would get 0; for 100000 it would get -50000. Since nothing has been written yet, the
    // refusal leaves no half-finished prepayment.
    if (cardAmt <= 0)
        throw SqlError(QStringLiteral("데모 선불 금액이 너무 적습니다"));

    // payer.seq is text already, so this joins three pieces of text: locker "106" and visit "1"
    // would give "1061P".
    const QString bill = payer.locker + payer.seq + u'P';
    const QHash<QString, QString> audit{{QStringLiteral("AU_EMP_NO"), kClerk}, {QStringLiteral("AU_IP"), kDeskIp}};
    // Takes its map by value, so a braced list can be passed in directly and a named one such as
    // cardRow is left without the audit keys.
    const auto with = [&](QHash<QString, QString> p) {
        for (auto it = audit.begin(); it != audit.end(); ++it)
            p.insert(it.key(), it.value());
        return p;
    };

    // the card as the terminal answered it, recorded at once with the pad's signature
    const QString cardNo = QStringLiteral("9410-61**-****-2468");
    const QString agreeNo = QStringLiteral("30012377");
    // The part shared by the two card-like payments. The approval and the EasyCheck each start
    // from a copy and add their own amount, numbers and names.
    const QHash<QString, QString> cardRow{{QStringLiteral("ASALE_DATE"), date},
                                          {QStringLiteral("AUPJANG_CODE"), QStringLiteral("2001")},
                                          {QStringLiteral("APOS_NO"), QStringLiteral("01")},
                                          {QStringLiteral("ABILL_NO"), bill},
                                          {QStringLiteral("ASALE_YN"), QStringLiteral("Y")},
                                          {QStringLiteral("AAGREE_YN"), QStringLiteral("Y")},
                                          {QStringLiteral("AHALBU_MONTH"), QStringLiteral("0")},
                                          {QStringLiteral("AAGREE_DATE"), date},
                                          {QStringLiteral("AEDITSTATUS"), QStringLiteral("1")}};
    QHash<QString, QString> approval = with(cardRow);
    approval.insert(QStringLiteral("ASALE_AMT"), QString::number(cardAmt));
    approval.insert(QStringLiteral("ACARD_NO"), cardNo);
    approval.insert(QStringLiteral("AAGREE_NO"), agreeNo);
    approval.insert(QStringLiteral("ACARD_COMPANY_CODE"), QStringLiteral("04"));
    approval.insert(QStringLiteral("ACARD_COMPANY_NAME"), QStringLiteral("KB국민카드"));
    approval.insert(QStringLiteral("AISSUE_COMPANY_CODE"), QStringLiteral("04"));
    approval.insert(QStringLiteral("AISSUE_COMPANY_NAME"), QStringLiteral("국민"));
    approval.insert(QStringLiteral("ACARD_JOIN_NO"), QStringLiteral("00461230"));
    approval.insert(QStringLiteral("ANORMAL_AGREE_YN"), QStringLiteral("Y"));
    // The procedure assigns the approval's number within the bill and returns it. It has to be
    // called before the signature is stored, as the signature row needs this number as its
    // PAY_SEQ.
    const QString paySeq = callProcedure(d, QStringLiteral("PR_HZI010_03"), approval).value(QStringLiteral("APAYSEQ"));
    // Inserted directly, with its own audit time of 08:24:50, because the fixed clock of 08:25:30
    // only reaches what the procedures write.
    d.insert(QStringLiteral("IA030DT"),
             audited(d, "082450",
                     {{QStringLiteral("SALE_DATE"), date},
                      {QStringLiteral("UPJANG_CODE"), QStringLiteral("2001")},
                      {QStringLiteral("POS_NO"), QStringLiteral("01")},
                      {QStringLiteral("BILL_NO"), bill},
                      {QStringLiteral("SALE_YN"), QStringLiteral("Y")},
                      {QStringLiteral("PAY_SEQ"), paySeq.toLongLong()},
                      {QStringLiteral("SALE_AMT"), QString::number(cardAmt)},
                      {QStringLiteral("CARD_NO"), cardNo},
                      {QStringLiteral("AGREE_NO"), agreeNo},
                      {QStringLiteral("SIGN_IMAGE"), signaturePicture()}}));

    // the dialog's save, in its order
    const qint64 payNo = 1;   // the day's first prepayment
    // Marks the visits first, with entrance and cart as "Y" and rental as "N". The amounts passed
    // in the next loop come from `rows` and were read earlier, so this marking does not alter
    // them.
    for (const Row& r : rows)
        callProcedure(d, QStringLiteral("PR_HAI020_01"),
                      with({{QStringLiteral("ASALE_DATE"), date},
                            {QStringLiteral("ALOCKER_NO"), r.locker},
                            {QStringLiteral("ALOCKER_SEQ"), r.seq},
                            {QStringLiteral("APREPAY_ENTR_YN"), QStringLiteral("Y")},
                            {QStringLiteral("APREPAY_CART_YN"), QStringLiteral("Y")},
                            {QStringLiteral("APREPAY_RENT_YN"), QStringLiteral("N")},
                            {QStringLiteral("AEDITSTATUS"), QStringLiteral("1")}}));
    // One prepayment row per visit, all under payNo 1. The first carries the team's entrance and
    // cart, the others 0 for both, while ASALE_TOT_AMT remains each visit's own total.
    for (const Row& r : rows)
        callProcedure(d, QStringLiteral("PR_HAI020_02"),
                      with({{QStringLiteral("ASALE_DATE"), date},
                            {QStringLiteral("ALOCKER_NO"), r.locker},
                            {QStringLiteral("ALOCKER_SEQ"), r.seq},
                            {QStringLiteral("AMEMBER_NO"), r.memberNo},
                            {QStringLiteral("ACOME_NAME"), r.name},
                            {QStringLiteral("APAY_UNIT"), QStringLiteral("A")},
                            {QStringLiteral("ASALE_TOT_AMT"), QString::number(r.saleTot)},
                            {QStringLiteral("APREPAY_TOT_AMT"), QString::number(r.entr + r.cart)},
                            {QStringLiteral("APREPAY_ENTR"), QStringLiteral("Y")},
                            {QStringLiteral("APREPAY_ENTR_AMT"), QString::number(r.entr)},
                            {QStringLiteral("APREPAY_CART"), QStringLiteral("Y")},
                            {QStringLiteral("APREPAY_CART_AMT"), QString::number(r.cart)},
                            {QStringLiteral("APREPAY_RENT"), QStringLiteral("N")},
                            {QStringLiteral("APREPAY_RENT_AMT"), QStringLiteral("0")},
                            {QStringLiteral("APAY_YN"), r.payYn},
                            {QStringLiteral("APAY_NO"), QString::number(payNo)},
                            {QStringLiteral("AEDITSTATUS"), QStringLiteral("1")}}));
    // Card and EasyCheck share code "120", and only the remark tells them apart. The three amounts
    // add up to `total`, because the card amount was computed as what the other two leave over.
    const struct {
        const char* code;
        qint64 amount;
        const char* remarks;
    } payments[] = {{"110", cash, ""}, {"120", cardAmt, ""}, {"120", easyCheck, "이지체크"}};
    // All three payments go to the payer's visit. The other visits get no payment of their own, as
    // their share is already 0.
    for (const auto& p : payments)
        callProcedure(d, QStringLiteral("PR_HAI020_03"),
                      with({{QStringLiteral("ASALE_DATE"), date},
                            {QStringLiteral("ALOCKER_NO"), payer.locker},
                            {QStringLiteral("ALOCKER_SEQ"), payer.seq},
                            {QStringLiteral("APAY_CODE"), QString::fromLatin1(p.code)},
                            {QStringLiteral("APAY_AMT"), QString::number(p.amount)},
                            {QStringLiteral("AMEMBER_NO"), payer.memberNo},
                            {QStringLiteral("AMEMBER_NAME"), payer.name},
                            {QStringLiteral("AREMARKS"), QString::fromUtf8(p.remarks)},
                            {QStringLiteral("AEDITSTATUS"), QStringLiteral("1")}}));
    // the EasyCheck as typed at the desk: the card's number and valid-thru, no track
    QHash<QString, QString> easy = with(cardRow);
    easy.insert(QStringLiteral("ASALE_AMT"), QString::number(easyCheck));
    easy.insert(QStringLiteral("ACARD_NO"), QStringLiteral("9430031234567788"));
    easy.insert(QStringLiteral("AVALID_THRU"), QStringLiteral("2912"));
    easy.insert(QStringLiteral("AAGREE_NO"), QStringLiteral("81234567"));
    easy.insert(QStringLiteral("ACARD_COMPANY_NAME"), QStringLiteral("비씨카드"));
    easy.insert(QStringLiteral("ANORMAL_AGREE_YN"), QStringLiteral("N"));
    // Recorded with PR_HZI010_04, after the payments, and it gets no signature row. The ordinary
    // card went through PR_HZI010_03 before the save.
    callProcedure(d, QStringLiteral("PR_HZI010_04"), easy);

    // Ends the fixed time, so that the steps of the load after this one do not also run at
    // 08:25:30 in the morning.
    d.clearClock();
}

// Both conditions are needed: the code alone would also match an ordinary card, and the remark
// must match exactly. The sort order, the approval and the last step of a payment all depend on
// this test.
bool isEasyCheck(const DemoPayment& p)
{
    return p.code == QLatin1String("120") && p.remarks == QStringLiteral("이지체크");
}

// An EasyCheck's row on the desk's bill as typed at the desk (number and
// valid-thru, no track), approved on `date`.
QHash<QString, QString> easyCheckRow(const QString& bill, qint64 amount, const QString& cardNo, const QString& validThru,
                                     const QString& agreeNo, const QString& date)
{
    // Leaves out the sale date, the audit values and AEDITSTATUS. The callers pass the result
    // through their with(), which adds them, so the map is not complete on its own.
    return {{QStringLiteral("AUPJANG_CODE"), QStringLiteral("2001")},
            {QStringLiteral("APOS_NO"), QStringLiteral("01")},
            {QStringLiteral("ABILL_NO"), bill},
            {QStringLiteral("ASALE_YN"), QStringLiteral("Y")},
            {QStringLiteral("AAGREE_YN"), QStringLiteral("Y")},
            {QStringLiteral("ASALE_AMT"), QString::number(amount)},
            {QStringLiteral("ACARD_NO"), cardNo},
            {QStringLiteral("AVALID_THRU"), validThru},
            {QStringLiteral("AHALBU_MONTH"), QStringLiteral("0")},
            {QStringLiteral("AAGREE_NO"), agreeNo},
            {QStringLiteral("ACARD_COMPANY_NAME"), QStringLiteral("비씨카드")},
            {QStringLiteral("AAGREE_DATE"), date},
            {QStringLiteral("ANORMAL_AGREE_YN"), QStringLiteral("N")}};
}

// The grid rows of the team of a slot, in check-in order; `what` names the
// demo step in the refusal when the slot has no visits.
QList<GridRow> teamRows(DemoLoader& d, const QString& date, const QString& course, const QString& time,
                        const QString& what)
{
    QList<std::pair<QString, qint64>> visits;
    {
        // The list of visits is read to its end before gridRow() runs its own statements, as an
        // open result may not survive another statement. COME_SEQ puts the player who checked in
        // first at index 0, which both callers treat as the payer.
        QSqlQuery& q = d.run(QStringLiteral("SELECT LOCKER_NO, LOCKER_SEQ FROM HA010MS WHERE SALE_DATE = :D"
                                            " AND COME_COURSE = :C AND COME_TIME = :T ORDER BY COME_SEQ"),
                             {{QStringLiteral("D"), date}, {QStringLiteral("C"), course}, {QStringLiteral("T"), time}});
        while (q.next())
            visits.append({q.value(0).toString(), q.value(1).toLongLong()});
    }
    // Never returns an empty list, so the callers can use row 0 without a check of their own.
    if (visits.isEmpty())
        throw SqlError(QStringLiteral("데모 %1할 팀이 없습니다: %2 %3 %4").arg(what, date, course, time));
    QList<GridRow> rows;
    // Hands the date on. Left out, gridRow() would look for these lockers among today's visits.
    for (const auto& [locker, seq] : visits)
        rows << gridRow(d, locker, seq, date);
    return rows;
}

}  // namespace

// Opens the procedure call of this unit to the other demo steps, with the same checks: an unknown
// procedure or an undeclared parameter throws.
QHash<QString, QString> callDemoProcedure(DemoLoader& d, const QString& name, const QHash<QString, QString>& in)
{
    return callProcedure(d, name, in);
}

// Settles a team of a given date through the procedures. `payments` may cover less than the team's
// total, in which case the difference is added as cash; more than the total is refused. `payNo`
// numbers the settlement and also feeds the made-up card and approval numbers.
void settleTeamAtDesk(DemoLoader& d, const QString& date, const QString& course, const QString& time, qint64 payNo,
                      const QList<DemoPayment>& payments)
{
    QList<GridRow> rows = teamRows(d, date, course, time, QStringLiteral("정산"));
    mergeOnto(rows, 0);
    rows[0].payYn = QStringLiteral("Y");
    const GridRow& payer = rows.at(0);
    // What the listed payments leave open. With a total of 500000 and a card payment of 300000,
    // 200000 remain and are taken in cash further down.
    qint64 rest = payer.tot;
    for (const DemoPayment& p : payments)
        rest -= p.amount;
    // Comes before the first procedure call, so a refused settlement has only read and written
    // nothing.
    if (rest < 0)
        throw SqlError(QStringLiteral("데모 입금액이 정산액보다 많습니다: %1").arg(date));

    const QHash<QString, QString> audit{{QStringLiteral("AU_EMP_NO"), kClerk}, {QStringLiteral("AU_IP"), kDeskIp}};
    // Adds what the calls below have in common. A key the caller already set is replaced, as
    // QHash::insert overwrites.
    const auto with = [&](QHash<QString, QString> p) {
        for (auto it = audit.begin(); it != audit.end(); ++it)
            p.insert(it.key(), it.value());
        p.insert(QStringLiteral("ASALE_DATE"), date);
        p.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
        return p;
    };
    const auto n = [](qint64 v) { return QString::number(v); };
    // the payment save's order: visits, settlement rows, payments, receipt lines
    for (const GridRow& r : rows)
        callProcedure(d, QStringLiteral("PR_HAI030_01"),
                      with({{QStringLiteral("ALOCKER_NO"), r.locker}, {QStringLiteral("ALOCKER_SEQ"), n(r.seq)}}));
    // One settlement row per visit, as in insertSettlementRow(). The rows that do not pay go in
    // with zero amounts, empty tax texts and "Y", and the first with the joined prices and
    // lockers.
    for (const GridRow& r : rows)
        callProcedure(d, QStringLiteral("PR_HAI030_02"),
                      with({{QStringLiteral("ALOCKER_NO"), r.locker},
                            {QStringLiteral("ALOCKER_SEQ"), n(r.seq)},
                            {QStringLiteral("AMEMBER_NO"), r.memberNo},
                            {QStringLiteral("ACOME_NAME"), r.name},
                            {QStringLiteral("APAY_UNIT"), QStringLiteral("A")},
                            {QStringLiteral("ASALE_TOT_AMT"), n(r.saleTot)},
                            {QStringLiteral("APREPAY_ENTR_AMT"), n(r.prepayEntr)},
                            {QStringLiteral("APREPAY_CART_AMT"), n(r.prepayCart)},
                            {QStringLiteral("APREPAY_RENT_AMT"), n(r.prepayRent)},
                            {QStringLiteral("APREPAY_TOT_AMT"), n(r.prepayTot)},
                            {QStringLiteral("APAY_ENTR_AMT"), n(r.entr)},
                            {QStringLiteral("APAY_CART_AMT"), n(r.cart)},
                            {QStringLiteral("APAY_RENT_AMT"), n(r.rent)},
                            {QStringLiteral("APAY_HUBL_AMT"), n(r.hubl)},
                            {QStringLiteral("APAY_TOT_AMT"), n(r.tot)},
                            {QStringLiteral("APAY_YN"), r.payYn},
                            {QStringLiteral("APAY_NO"), n(payNo)},
                            {QStringLiteral("ALOUNGE_AMT"), n(r.lounge)},
                            {QStringLiteral("ASHADE_HOUSE1T_AMT"), n(r.shade1)},
                            {QStringLiteral("ASHADE_HOUSE5T_AMT"), n(r.shade5)},
                            {QStringLiteral("ASHADE_HOUSE15T_AMT"), n(r.shade15)},
                            {QStringLiteral("AETC_AMT"), n(r.etc)},
                            {QStringLiteral("ASALE_QTY"), n(r.qty)},
                            {QStringLiteral("ANET_AMT"), r.net},
                            {QStringLiteral("AVAT_AMT"), n(r.vat)},
                            {QStringLiteral("AEXCISE_AMT"), r.excise},
                            {QStringLiteral("AEDU_AMT"), r.edu},
                            {QStringLiteral("AVILLAGE_AMT"), r.village},
                            {QStringLiteral("ASPORTS_AMT"), n(r.sports)},
                            {QStringLiteral("AETCSALE_FEE"), n(r.etcSale)},
                            {QStringLiteral("AVIRTUALENTR_FEE"), n(r.virtualEntr)},
                            {QStringLiteral("AGOLFSHOP_AMT"), n(r.golfShop)},
                            {QStringLiteral("ALOCKER_NO_PLUS"), r.lockerPlus},
                            {QStringLiteral("AGUBUN"), r.course},
                            {QStringLiteral("ACOME_TIME"), r.time}}));
    // A copy, because the cash may have to be added and the order changed while the caller's list
    // is const.
    QList<DemoPayment> all = payments;
    if (rest > 0)
        all.append({QStringLiteral("110"), rest, QString()});   // the rest in cash
    // the payment rows in the order the payment save writes them
    const auto rank = [](const DemoPayment& p) {
        // The position in this list is the rank. The EasyCheck has code "120" but is looked up by
        // its remark, so it comes directly after the ordinary cards.
        static const QStringList order{QStringLiteral("440"), QStringLiteral("110"), QStringLiteral("120"),
                                       QStringLiteral("이지체크"), QStringLiteral("130"), QStringLiteral("150"),
                                       QStringLiteral("170"), QStringLiteral("160")};
        const qsizetype at = order.indexOf(isEasyCheck(p) ? QStringLiteral("이지체크") : p.code);
        // A code that is not listed gets rank 8, one behind the last entry, and so sorts to the
        // end. Without this, indexOf()'s -1 would put it first.
        return at < 0 ? order.size() : at;
    };
    // Stable, so two payments of the same kind, such as two cards, stay in the order the caller
    // gave them. The approvals below are numbered in that order.
    std::stable_sort(all.begin(), all.end(), [&](const DemoPayment& a, const DemoPayment& b) { return rank(a) < rank(b); });
    const QString bill = payer.locker + n(payer.seq) + u'D';
    // a card was approved at the terminal before the save, with the pad's signature
    int cards = 0;
    // Only ordinary cards get an approval and a signature here. An EasyCheck shares their code, so
    // it has to be skipped explicitly and follows at the end.
    for (const DemoPayment& p : all) {
        if (p.code != QLatin1String("120") || isEasyCheck(p))
            continue;
        // The last four digits make the cards differ: for payNo 3 the first card ends in 4230 and
        // the second in 4231. With more than ten cards in one settlement the digits would run into
        // those of the next payNo.
        const QString cardNo = QStringLiteral("5327-15**-****-%1").arg(4200 + int(payNo) * 10 + cards, 4, 10, QLatin1Char('0'));
        // Raises the counter for the next card, so it must stay after cardNo, which uses the old
        // value. For payNo 3 the first card gives 301, padded to "0301", and so the approval
        // number "30020301".
        const QString agreeNo = QStringLiteral("3002%1").arg(int(payNo) * 100 + ++cards, 4, 10, QLatin1Char('0'));
        const QString paySeq = callProcedure(d, QStringLiteral("PR_HZI010_03"),
                                             with({{QStringLiteral("AUPJANG_CODE"), QStringLiteral("2001")},
                                                   {QStringLiteral("APOS_NO"), QStringLiteral("01")},
                                                   {QStringLiteral("ABILL_NO"), bill},
                                                   {QStringLiteral("ASALE_YN"), QStringLiteral("Y")},
                                                   {QStringLiteral("AAGREE_YN"), QStringLiteral("Y")},
                                                   {QStringLiteral("ASALE_AMT"), n(p.amount)},
                                                   {QStringLiteral("ACARD_NO"), cardNo},
                                                   {QStringLiteral("AHALBU_MONTH"), QStringLiteral("0")},
                                                   {QStringLiteral("AAGREE_NO"), agreeNo},
                                                   {QStringLiteral("ACARD_COMPANY_CODE"), QStringLiteral("06")},
                                                   {QStringLiteral("ACARD_COMPANY_NAME"), QStringLiteral("삼성카드")},
                                                   {QStringLiteral("AISSUE_COMPANY_CODE"), QStringLiteral("06")},
                                                   {QStringLiteral("AISSUE_COMPANY_NAME"), QStringLiteral("삼성")},
                                                   {QStringLiteral("ACARD_JOIN_NO"), QStringLiteral("00982211")},
                                                   {QStringLiteral("AAGREE_DATE"), date},
                                                   {QStringLiteral("ANORMAL_AGREE_YN"), QStringLiteral("Y")}}))
                                    .value(QStringLiteral("APAYSEQ"));
        // PAY_SEQ is the number the approval has just been given, and the bill is the same, so
        // each of several cards keeps its own signature.
        d.insert(QStringLiteral("IA030DT"), {{QStringLiteral("SALE_DATE"), date},
                                            {QStringLiteral("UPJANG_CODE"), QStringLiteral("2001")},
                                            {QStringLiteral("POS_NO"), QStringLiteral("01")},
                                            {QStringLiteral("BILL_NO"), bill},
                                            {QStringLiteral("SALE_YN"), QStringLiteral("Y")},
                                            {QStringLiteral("PAY_SEQ"), paySeq.toLongLong()},
                                            {QStringLiteral("SALE_AMT"), n(p.amount)},
                                            {QStringLiteral("CARD_NO"), cardNo},
                                            {QStringLiteral("AGREE_NO"), agreeNo},
                                            {QStringLiteral("SIGN_IMAGE"), signaturePicture()}});
    }
    // Runs over the sorted list with the added cash, so the amounts sum to payer.tot. Ordinary
    // cards appear here as payments in addition to their approvals above.
    for (const DemoPayment& p : all)
        callProcedure(d, QStringLiteral("PR_HAI030_03"),
                      with({{QStringLiteral("ALOCKER_NO"), payer.locker},
                            {QStringLiteral("ALOCKER_SEQ"), n(payer.seq)},
                            {QStringLiteral("APAY_CODE"), p.code},
                            {QStringLiteral("APAY_AMT"), n(p.amount)},
                            {QStringLiteral("AMEMBER_NO"), payer.memberNo},
                            {QStringLiteral("AMEMBER_NAME"), payer.name},
                            {QStringLiteral("AREMARKS"), p.remarks}}));
    // Built from the payer's merged row, so the numeric amounts are the team's, while excise, edu
    // and village are those of the payer's own visit.
    QHash<QString, QString> receipt = with({{QStringLiteral("ALOCKER_NO"), payer.locker},
                                            {QStringLiteral("ALOCKER_SEQ"), n(payer.seq)},
                                            {QStringLiteral("ASALE_QTY"), n(payer.qty)},
                                            {QStringLiteral("AEXCISE_AMT"), payer.excise},
                                            {QStringLiteral("AEDU_AMT"), payer.edu},
                                            {QStringLiteral("AVILLAGE_AMT"), payer.village},
                                            {QStringLiteral("ASPORTS_AMT"), n(payer.sports)},
                                            {QStringLiteral("ACART_AMT"), n(payer.cart)},
                                            {QStringLiteral("AVAT_AMT"), n(payer.vat)},
                                            {QStringLiteral("AETCSALE_FEE"), n(payer.etcSale)},
                                            {QStringLiteral("AVIRTUALENTR_FEE"), n(payer.virtualEntr)},
                                            {QStringLiteral("AGOLF_LOUNGE_AMT"), n(payer.lounge)},
                                            {QStringLiteral("ASHADE_HOUSE1T_AMT"), n(payer.shade1)},
                                            {QStringLiteral("ASHADE_HOUSE5T_AMT"), n(payer.shade5)},
                                            {QStringLiteral("ASHADE_HOUSE15T_AMT"), n(payer.shade15)},
                                            {QStringLiteral("AGOLFETC_AMT"), n(payer.etc)}});
    // with() added this key to the map. It has to go before the call, since callProcedure() throws
    // on a parameter that the procedure does not declare.
    receipt.remove(QStringLiteral("AEDITSTATUS"));   // the receipt lines have no status
    callProcedure(d, QStringLiteral("PR_HAI030_05"), receipt);
    // The approval number is "8" and payNo padded to seven digits, so payNo 3 gives "80000003". It
    // depends on payNo alone: two such payments in one settlement would get the same number.
    for (const DemoPayment& p : all)
        if (isEasyCheck(p))
            callProcedure(d, QStringLiteral("PR_HZI010_04"),
                          with(easyCheckRow(bill, p.amount, QStringLiteral("9430035555123456"), QStringLiteral("2812"),
                                            QStringLiteral("8%1").arg(payNo, 7, 10, QLatin1Char('0')), date)));
}

// Prepays the entrance of a whole team, leaving cart and rental open. The amounts are read before
// PR_HAI020_01 marks the visits, because a marked green fee no longer shows in entr. As in
// settleTeamAtDesk(), missing money is filled up in cash and too much is refused.
void prepayTeamAtDesk(DemoLoader& d, const QString& date, const QString& course, const QString& time, qint64 payNo,
                      const QList<DemoPayment>& payments)
{
    // the prepaid screen's sums before the mark: the entrance of each visit
    const QList<GridRow> rows = teamRows(d, date, course, time, QStringLiteral("선불"));
    QList<qint64> entr;
    for (const GridRow& r : rows)
        entr << r.entr;
    qint64 total = 0;
    for (qint64 v : entr)
        total += v;
    qint64 rest = total;
    for (const DemoPayment& p : payments)
        rest -= p.amount;
    // Checked before the visits are marked, so that a wrong payment list leaves no visit prepaid
    // without its money.
    if (rest < 0)
        throw SqlError(QStringLiteral("데모 선불 입금액이 선불액보다 많습니다: %1").arg(date));

    const auto with = [&](QHash<QString, QString> p) {
        p.insert(QStringLiteral("AU_EMP_NO"), kClerk);
        p.insert(QStringLiteral("AU_IP"), kDeskIp);
        p.insert(QStringLiteral("ASALE_DATE"), date);
        p.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
        return p;
    };
    const auto n = [](qint64 v) { return QString::number(v); };
    // Only the entrance is flagged "Y". prepayCorporateTeam() also sets the flag for the cart, so
    // its amounts include the cart and these do not.
    for (const GridRow& r : rows)
        callProcedure(d, QStringLiteral("PR_HAI020_01"),
                      with({{QStringLiteral("ALOCKER_NO"), r.locker},
                            {QStringLiteral("ALOCKER_SEQ"), n(r.seq)},
                            {QStringLiteral("APREPAY_ENTR_YN"), QStringLiteral("Y")},
                            {QStringLiteral("APREPAY_CART_YN"), QStringLiteral("N")},
                            {QStringLiteral("APREPAY_RENT_YN"), QStringLiteral("N")}}));
    // merged onto the first player's row: the others keep nothing to pay and count as paid
    for (int i = 0; i < rows.size(); ++i) {
        // Here the rows stay as they were read, and the merge is done while passing the values:
        // entrances of 123000, 100000 and 100000 are sent as 323000, 0 and 0. APAY_YN is "Y" on
        // the first row too, as the payments cover the total.
        const GridRow& r = rows.at(i);
        const qint64 share = i == 0 ? total : 0;
        callProcedure(d, QStringLiteral("PR_HAI020_02"),
                      with({{QStringLiteral("ALOCKER_NO"), r.locker},
                            {QStringLiteral("ALOCKER_SEQ"), n(r.seq)},
                            {QStringLiteral("AMEMBER_NO"), r.memberNo},
                            {QStringLiteral("ACOME_NAME"), r.name},
                            {QStringLiteral("APAY_UNIT"), QStringLiteral("A")},
                            {QStringLiteral("ASALE_TOT_AMT"), n(r.saleTot)},
                            {QStringLiteral("APREPAY_TOT_AMT"), n(share)},
                            {QStringLiteral("APREPAY_ENTR"), QStringLiteral("Y")},
                            {QStringLiteral("APREPAY_ENTR_AMT"), n(share)},
                            {QStringLiteral("APREPAY_CART"), QStringLiteral("N")},
                            {QStringLiteral("APREPAY_CART_AMT"), QStringLiteral("0")},
                            {QStringLiteral("APREPAY_RENT"), QStringLiteral("N")},
                            {QStringLiteral("APREPAY_RENT_AMT"), QStringLiteral("0")},
                            {QStringLiteral("APAY_YN"), QStringLiteral("Y")},
                            {QStringLiteral("APAY_NO"), n(payNo)}}));
    }
    // Cash is put in front only when something is left over, and the caller's payments follow in
    // the order given. There is no sorting by kind as in the settlement, so the caller's order
    // counts.
    QList<DemoPayment> all;
    if (rest > 0)
        all.append({QStringLiteral("110"), rest, QString()});   // cash first, as the dialog saves
    all += payments;
    const GridRow& payer = rows.at(0);
    // 'P' marks the prepayment's bill, so it stays apart from the 'D' bill of a later settlement
    // of the same visit.
    const QString bill = payer.locker + n(payer.seq) + u'P';
    for (const DemoPayment& p : all)
        callProcedure(d, QStringLiteral("PR_HAI020_03"),
                      with({{QStringLiteral("ALOCKER_NO"), payer.locker},
                            {QStringLiteral("ALOCKER_SEQ"), n(payer.seq)},
                            {QStringLiteral("APAY_CODE"), p.code},
                            {QStringLiteral("APAY_AMT"), n(p.amount)},
                            {QStringLiteral("AMEMBER_NO"), payer.memberNo},
                            {QStringLiteral("AMEMBER_NAME"), payer.name},
                            {QStringLiteral("AREMARKS"), p.remarks}}));
    // Starts the approval number with "7" where the settlement uses "8", so a prepayment and a
    // settlement with the same payNo do not share one. For payNo 3 it is "70000003".
    for (const DemoPayment& p : all)
        if (isEasyCheck(p))
            callProcedure(d, QStringLiteral("PR_HZI010_04"),
                          with(easyCheckRow(bill, p.amount, QStringLiteral("9430037777012345"), QStringLiteral("2906"),
                                            QStringLiteral("7%1").arg(payNo, 7, 10, QLatin1Char('0')), date)));
}

// Runs the morning in order: the first team is settled and checked out at 10:42 before its locker
// is handed out again at 10:50. The visits of the two teams must already be in the database, as
// both steps throw when they find none.
void loadPay(DemoLoader& d)
{
    settleFirstTeam(d);
    prepayCorporateTeam(d);

    // the late-morning pair (IC 11:15): one takes the first team's locker 106
    // again as its second visit of the day, the other prepays the green fee
    DemoVisitor again;
    again.locker = QStringLiteral("106");
    // The locker's first visit of the day has number 1, so the second needs 2. Sales, bills and
    // payments are looked up by locker and number together, which keeps the new guest apart from
    // the earlier, settled visit.
    again.lockerSeq = 2;
    again.name = QStringLiteral("남궁민");
    again.chargeGubun = QStringLiteral("10");
    again.guestType = QStringLiteral("200");
    again.sex = QStringLiteral("1");
    again.checkinTime = QStringLiteral("1050");
    // Copied from the first visitor, so charge group, guest type and sex are the same. The locker
    // changes, and with it the visit number goes back to 1.
    DemoVisitor prepaid = again;
    prepaid.locker = QStringLiteral("107");
    prepaid.lockerSeq = 1;
    prepaid.name = QStringLiteral("최선불");
    prepaid.checkinTime = QStringLiteral("1051");
    // Has to come before the prepayment, which updates this visit's lines and then reads them
    // back; without the check-in gridRow() would throw.
    checkInTeam(d, DemoTeam{QStringLiteral("IC"), 45, 0, 0, 1, {again, prepaid}});
    // Number 2, since the corporate team's prepayment took 1 today; settlements are numbered
    // separately. The time, 10:52:30, lies just after the check-in at 10:51.
    prepayGreenFee(d, prepaid.locker, prepaid.lockerSeq, 2, "105230");
}

}  // namespace resort_db::demo_detail
