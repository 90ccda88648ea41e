// Pictures of the Split forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "FormSupport.h"
#include "HZH070.h"
#include "HZH080.h"
#include "HZH140.h"
#include "SqlQuery.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"

namespace {

using namespace split;

// The latest team of three or more, the least settled first, the way the settlement screen would
// bring it: per visit the green, cart and rental lines and the outlet bills.
const QString kTeamSql = QStringLiteral(
    "SELECT SALE_DATE, COME_COURSE, COME_TIME FROM HA010MS"
    " GROUP BY SALE_DATE, COME_COURSE, COME_TIME HAVING COUNT(*) >= 3"
    " ORDER BY SALE_DATE DESC, SUM(CASE WHEN PAY_YN = 'Y' THEN 1 ELSE 0 END), COME_TIME, COME_COURSE LIMIT 1");
// Gives one row per visit of the chosen team. Three correlated sums pick the lines of MENU_GUBUN
// 21, 22 and 23 by date, locker and locker sequence; COALESCE turns a visit without such lines
// into 0 instead of NULL. teamRows() reads the columns by these aliases, so rename them in both
// places.
const QString kVisitsSql = QStringLiteral(
    "SELECT H.LOCKER_NO, H.COME_NAME, H.PAY_YN, H.COME_COURSE, H.COME_TIME,"
    " (SELECT CAST(COALESCE(SUM(L.SALE_AMT), 0) AS BIGINT) FROM HA020MS L WHERE L.SALE_DATE = H.SALE_DATE"
    "   AND L.LOCKER_NO = H.LOCKER_NO AND L.LOCKER_SEQ = H.LOCKER_SEQ AND L.MENU_GUBUN = '21') AS ENTR_AMT,"
    " (SELECT CAST(COALESCE(SUM(L.SALE_AMT), 0) AS BIGINT) FROM HA020MS L WHERE L.SALE_DATE = H.SALE_DATE"
    "   AND L.LOCKER_NO = H.LOCKER_NO AND L.LOCKER_SEQ = H.LOCKER_SEQ AND L.MENU_GUBUN = '22') AS CART_AMT,"
    " (SELECT CAST(COALESCE(SUM(L.SALE_AMT), 0) AS BIGINT) FROM HA020MS L WHERE L.SALE_DATE = H.SALE_DATE"
    "   AND L.LOCKER_NO = H.LOCKER_NO AND L.LOCKER_SEQ = H.LOCKER_SEQ AND L.MENU_GUBUN = '23') AS RENT_AMT"
    " FROM HA010MS H WHERE H.SALE_DATE = :SALE_DATE AND H.COME_COURSE = :COME_COURSE AND H.COME_TIME = :COME_TIME"
    " ORDER BY H.LOCKER_NO, H.LOCKER_SEQ");
// Grouping gives one row per outlet code, and no row when the visit has no bill with SALE_YN =
// 'Y'. The codes are sorted into grid columns by outletColumn(), not here.
const QString kOutletSql = QStringLiteral(
    "SELECT P.UPJANG_CODE, CAST(COALESCE(SUM(P.SALE_AMT), 0) AS BIGINT) AS AMT FROM HA030MS P, HA010MS H"
    " WHERE H.SALE_DATE = :SALE_DATE AND H.LOCKER_NO = :LOCKER_NO AND P.SALE_DATE = H.SALE_DATE"
    " AND P.DECI_LOCKER_NO = H.LOCKER_NO AND P.DECI_LOCKER_SEQ = H.LOCKER_SEQ AND P.SALE_YN = 'Y'"
    " GROUP BY P.UPJANG_CODE");

// Turns an outlet code into the team grid column that takes its amount. A result of -1 tells
// teamRows() to leave the bill out, so test for it before using the result as an index.
int outletColumn(const QString& upjang)
{
    if (upjang == QLatin1String("2002"))
        return tcLoungeAmt;
    if (upjang == QLatin1String("2003"))
        return tcShade1TAmt;
    if (upjang == QLatin1String("2004"))
        return tcShade5TAmt;
    if (upjang == QLatin1String("2005"))
        return tcShade15TAmt;
    if (upjang == QLatin1String("2006"))
        return tcGolfShopAmt;
    if (upjang == QLatin1String("1901") || upjang == QLatin1String("7901"))
        return -1;  // counted into the entrance amount by the settlement screen
    // A code not named above lands in the shared rest column, so a new outlet still shows up in
    // the picture's amounts.
    return tcEtcAmt;
}

QStringList sampleRow(const QString& locker, const QString& name, qint64 entr, qint64 cart, qint64 rent,
                      const QString& paid, const QString& course, const QString& time)
{
    // Cells start as "0" rather than empty, so the outlet columns hold a number that teamRows()
    // can add to, and columns not set below still read as zero.
    QStringList row(kTeamColumnCount, QStringLiteral("0"));
    row[tcLockerNo] = locker;
    row[tcComeName] = name;
    row[tcEntrAmt] = QString::number(entr);
    row[tcCartAmt] = QString::number(cart);
    row[tcRentAmt] = QString::number(rent);
    row[tcQty] = QStringLiteral("1");
    // The quantity is fixed at 1, so the unit price equals the entrance amount: 150000 gives 1 x
    // 150000.
    row[tcUnitPrice] = QString::number(entr);
    row[tcPayYn] = paid;
    row[tcGubun] = course;
    row[tcComeTime] = time;
    return row;
}

// The demo's team, else a fixed sample of four with one paid.
Rows teamRows()
{
    Rows rows;
    try {
        SqlQuery team;
        team.setSql(kTeamSql);
        team.open();
        // Without a team of three or more the query is empty, rows stays empty and the sample
        // below takes over.
        if (!team.eof()) {
            const QString date = team.field(QStringLiteral("SALE_DATE"));
            SqlQuery visits;
            visits.setSql(kVisitsSql);
            visits.setParam(QStringLiteral("SALE_DATE"), date);
            // Date, course and tee time together identify the team, the same three columns
            // kTeamSql groups by.
            visits.setParam(QStringLiteral("COME_COURSE"), team.field(QStringLiteral("COME_COURSE")));
            visits.setParam(QStringLiteral("COME_TIME"), team.field(QStringLiteral("COME_TIME")));
            visits.open();
            for (; !visits.eof(); visits.next()) {
                // The flag is reduced to Y or N: a PAY_YN other than "Y", an empty one included,
                // counts as unpaid.
                QStringList row = sampleRow(
                    visits.field(QStringLiteral("LOCKER_NO")), visits.field(QStringLiteral("COME_NAME")),
                    Amount(visits.field(QStringLiteral("ENTR_AMT"))), Amount(visits.field(QStringLiteral("CART_AMT"))),
                    Amount(visits.field(QStringLiteral("RENT_AMT"))),
                    visits.field(QStringLiteral("PAY_YN")) == QLatin1String("Y") ? QStringLiteral("Y")
                                                                                  : QStringLiteral("N"),
                    visits.field(QStringLiteral("COME_COURSE")), visits.field(QStringLiteral("COME_TIME")));
                SqlQuery outlets;
                outlets.setSql(kOutletSql);
                outlets.setParam(QStringLiteral("SALE_DATE"), date);
                outlets.setParam(QStringLiteral("LOCKER_NO"), row[tcLockerNo]);
                outlets.open();
                for (; !outlets.eof(); outlets.next()) {
                    const int c = outletColumn(outlets.field(QStringLiteral("UPJANG_CODE")));
                    // Adds instead of assigning, because several codes can share tcEtcAmt: two
                    // unlisted outlets with 5000 and 3000 take the cell from "0" to "5000" to
                    // "8000".
                    if (c >= 0)
                        row[c] = QString::number(Amount(row[c]) + Amount(outlets.field(QStringLiteral("AMT"))));
                }
                rows.append(row);
            }
        }
    } catch (const std::exception&) {
        // A query can fail after some visits were already appended. Clearing them makes the test
        // below choose the whole sample instead of showing half a team.
        rows.clear();
    }
    if (rows.isEmpty()) {
        rows = {sampleRow("101", "김하늘", 150000, 20000, 0, "N", "IC", "0732"),
                sampleRow("102", "이바다", 150000, 20000, 10000, "N", "IC", "0732"),
                sampleRow("103", "박들판", 150000, 20000, 0, "Y", "IC", "0732"),
                sampleRow("104", "최구름", 120000, 20000, 0, "N", "IC", "0739")};
        // These overwrite the "0" left by sampleRow(), so three of the four sample players show an
        // outlet amount in three different columns.
        rows[0][tcLoungeAmt] = "48000";
        rows[1][tcShade1TAmt] = "12000";
        rows[3][tcGolfShopAmt] = "35000";
    }
    return rows;
}

} // namespace

// main() makes its register calls before it connects to the database, so the queries belong inside
// the lambdas, which run when a picture is asked for.
void registerSnapSplit()
{
    FormCatalog::addWidget(QStringLiteral("TfrmHZH140"), [] {
        auto* d = createForm<TfrmHZH140>();
        MemGridModel* mem = d->rgrGrid->memModel();
        // The rows go in whole, so the grid of this dialog has to use the tc column order that
        // sampleRow() fills.
        for (const QStringList& row : teamRows())
            mem->appendRow(row, MemGridModel::RowLoaded);
        // main() only enlarges a widget to at least 400 x 200, so this size is kept for the
        // picture.
        d->resize(1000, 420);
        return d;
    });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH070"), [] {
        auto* d = createForm<TfrmHZH070>();
        MemGridModel* mem = d->rgrGrid->memModel();
        // This grid takes five cells by position, not by tc index, so their order here must follow
        // its columns.
        for (const QStringList& row : teamRows())
            mem->appendRow({row[tcLockerNo], row[tcComeName], row[tcEntrAmt], row[tcCartAmt], row[tcRentAmt]},
                           MemGridModel::RowLoaded);
        return d;
    });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH080"), [] {
        auto* d = createForm<TfrmHZH080>();
        // Needs no team rows: the dialog gets one fixed amount and looks the same on any database.
        d->CellAmount = 30000;
        return d;
    });
}
