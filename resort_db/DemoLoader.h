#pragma once

// Internal: what the demo families (demo_XX.cpp) share.

#include "Demo.h"
#include "ResortDb.h"
#include "SqlUtil.h"

#include <QHash>
#include <QVariantMap>

#include <memory>

namespace resort_db::demo_detail {

class DemoLoader {
public:
    DemoLoader(QSqlDatabase& db, const DemoOptions& opt);

    QSqlDatabase& db() { return m_db; }
    const DemoOptions& options() const { return m_opt; }  // today and protectKey resolved
    QDate today() const { return m_opt.today; }
    QString todayText() const { return m_opt.today.toString(QStringLiteral("yyyyMMdd")); }

    // One row; the audit columns are added unless given. Statements are prepared once
    // per column set. Empty texts go in as NULL.
    void insert(const QString& table, const QVariantMap& values);

    // A statement the demo runs again and again, prepared once per build. Its
    // result lasts until the same statement runs again.
    QSqlQuery& run(const QString& sql, const QVariantMap& params);

    // The database clock the procedures take their times and audit from
    // ("yyyymmddhhmmss"); cleared, they take the host's again.
    void setClock(const QString& stamp);
    void clearClock();

private:
    QSqlDatabase& m_db;
    DemoOptions m_opt;
    QString m_stamp;
    QHash<QString, std::shared_ptr<SqlStatement>> m_statements;   // the inserts, by table and columns
    QHash<QString, std::shared_ptr<SqlStatement>> m_queries;      // run(), by text
};

// One loader per table family, called by buildDemo in this order.
void loadZX(DemoLoader& d);  // codes, calendar, settings
void loadZA(DemoLoader& d);  // employees, menus, rights
void loadBB(DemoLoader& d);  // membership accounts, members
void loadDZ(DemoLoader& d);  // hotel buildings
void loadJA(DemoLoader& d);  // outlets, points of sale, menus
void loadFA(DemoLoader& d);  // sales staff, groups, events
void loadCA(DemoLoader& d);  // tee sheets, reservations, deposits
void loadHZ(DemoLoader& d);  // green-fee tariff
void loadDA(DemoLoader& d);  // hotel stays and their transfers
void loadHA(DemoLoader& d);  // lockers, today's visits, their lines and places
void loadIA(DemoLoader& d);  // outlet bills posted to today's lockers
void loadPay(DemoLoader& d); // a settled team, a prepaid team, a later team on one of its lockers, a prepaid green fee
void loadHC(DemoLoader& d);  // the past week closed (after the played days), one day reopened, one closed for good
void loadHE(DemoLoader& d);  // caddies and today's attendance
void loadHF(DemoLoader& d);  // course holes
void loadHD(DemoLoader& d);  // play records: scorecards, golf records, accidents, tournaments, member notes (after the played days and today's desk)
void loadHG(DemoLoader& d);  // carts
void loadPlayedWeeks(DemoLoader& d);  // demo_weeks.cpp: last month and this one up to the past week played, paid, closed for good
void loadPlayedDays(DemoLoader& d);   // demo_days.cpp: three past days played, settled and paid
void loadGameProgress(DemoLoader& d); // demo_days.cpp: today's team with its caddies and cart assigned
void loadPenalties(DemoLoader& d);    // demo_HE030.cpp: caddie penalties of this and last month
void loadPostings(DemoLoader& d);     // demo_posts.cpp: caddie and cart postings of past days
QList<QDate> demoPostingDays(const QDate& today);   // the days loadPostings writes (no visits)
void loadCorrections(DemoLoader& d);  // demo_HID.cpp: today's interrupted pay-locker group
void loadDeskDay(DemoLoader& d);      // demo_days.cpp: today's deposit team settled, a "999" post-pay line put on its visit

}  // namespace resort_db::demo_detail
