// Timings of the paths a desk waits on, on a fresh demo database with a year
// of traffic: always a new SQLite file, and besides it each PostgreSQL
// database named with --db (it must be empty, or --replace empties it):
//   golf-bench [--db pg://host[:port]/db]... [--user U] [--password-file F] [--replace] [--years N]
//              [--five-year-rows] [--keep-file]
//              [--benchmark_filter=...]
// The login is --user, else PGUSER; the password the first line of
// --password-file, else PGPASSWORD or ~/.pgpass (libpq's own), never an
// argument. Every benchmark runs once per database, named BM_x/sqlite,
// BM_x/pg:host/db. The check-in benchmarks run the screens' own SQL
// (HAI010Sql.h, HAH010Sql.h) and the procedures as the screens call them;
// each checks its answer once before its timed loop and ends the run when
// it is wrong. The dates a benchmark asks about are worked out before it.
// The inquiry benchmarks (BM_ + the screen's code) create the screen, set
// its fields as the desk would and time its search button. On a server
// with pg_stat_statements each row counts the statements it ran per round
// ("statements"); --five-year-rows runs only the rows that grow with the
// history. The JSON output's context describes each row and its targets for
// golf-bench-table.
#include "Bench.h"
#include "DataModule.h"
#include "resort_db/ProtectKey.h"
#include "DatabaseWiring.h"
#include "DbDialect.h"
#include "Demo.h"
#include "GolfLockers.h"
#include "GolfStartChecks.h"
#include "GolfLookups.h"
#include "GolfPricing.h"
#include "GolfQueries.h"
#include "FormSupport.h"
#include "GolfTypes.h"
#include "HAH010Sql.h"
#include "HAI010Sql.h"
#include "HAI020Sql.h"
#include "HAI030Sql.h"
#include "HAS050.h"
#include "HAS090.h"
#include "HAS110.h"
#include "HAS120.h"
#include "HBP030.h"
#include "HBS020.h"
#include "HBS030.h"
#include "HBS040.h"
#include "HDS060.h"
#include "HDS070.h"
#include "HDS080.h"
#include "HZF000.h"
#include "HZH120.h"
#include "HGS020.h"
#include "OutsideWriters.h"
#include "ProcedureRegistry.h"
#include "ProgramRegistry.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "SqlQuery.h"
#include "StoredProc.h"
#include "TransactionScope.h"
#include "ZZMain.h"
#include "platform/TaxSplit.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTime>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <deque>
#include <map>
#include <stdexcept>

namespace {
using namespace bench;

QTemporaryDir* g_dir = nullptr;
TfrmZZD000* g_dm = nullptr;

// One database the benchmarks run on.
struct Engine {
    QString label;      // in the benchmark names
    QString name;       // as the program takes it
    QString user;
    QString password;
};
std::deque<Engine> g_engines;   // stable addresses for the registered benchmarks
const Engine* g_current = nullptr;

// Rows of one table sent many to a statement: a server answers each
// statement, so a year of rows goes in a few thousand round trips. Rows
// that refer to another table's (`parent`) go after the parent's rows.
class BatchInsert {
public:
    BatchInsert(QSqlDatabase& db, const QString& table, const QStringList& columns, BatchInsert* parent = nullptr)
        : m_db(db), m_table(table), m_columns(columns), m_parent(parent)
    {
    }
    void add(QVariantList row)
    {
        if (row.size() != m_columns.size())
            throw std::runtime_error(qPrintable(m_table + QStringLiteral(": a row of the wrong width")));
        m_rows.append(std::move(row));
        if (m_rows.size() == kPerStatement)
            finish();
    }
    void finish()
    {
        if (m_rows.isEmpty())
            return;
        if (m_parent)
            m_parent->finish();
        QSqlQuery& q = statement(int(m_rows.size()));
        for (const QVariantList& row : std::as_const(m_rows))
            for (const QVariant& v : row)
                q.addBindValue(v);
        if (!q.exec())
            throw std::runtime_error(qPrintable(m_table + QStringLiteral(": ") + q.lastError().text()));
        m_written += m_rows.size();
        m_rows.clear();
    }
    qint64 written() const { return m_written; }

private:
    static constexpr int kPerStatement = 64;

    // The insert of `rows` rows, prepared once.
    QSqlQuery& statement(int rows)
    {
        auto it = m_statements.find(rows);
        if (it != m_statements.end())
            return it->second;
        QSqlQuery& q = m_statements.emplace(rows, QSqlQuery(m_db)).first->second;
        const QString one = u'(' + QStringList(m_columns.size(), QStringLiteral("?")).join(u',') + u')';
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                .arg(m_table, m_columns.join(QStringLiteral(", ")),
                                     QStringList(rows, one).join(QStringLiteral(", ")));
        if (!q.prepare(sql))
            throw std::runtime_error(qPrintable(m_table + QStringLiteral(": ") + q.lastError().text()));
        return q;
    }

    QSqlDatabase& m_db;
    QString m_table;
    QStringList m_columns;
    BatchInsert* m_parent;
    std::map<int, QSqlQuery> m_statements;
    QList<QVariantList> m_rows;
    qint64 m_written = 0;
};

QString hhmm(const QTime& t)
{
    return t.toString(QStringLiteral("HHmm"));
}

// Day part of a tee time, as the reservation system gives it.
QString dayPartOf(const QString& time)
{
    return time < QLatin1String("1100") ? QStringLiteral("1") : time < QLatin1String("1500") ? QStringLiteral("2")
                                                                                              : QStringLiteral("3");
}

// The lockers of one day, handed out from the front of each range: men
// "101".."352", women "001".."100", then the shared "400".."420"; never
// one that is `taken` already.
class DayLockers {
public:
    explicit DayLockers(QSet<QString> taken = {}) : m_taken(std::move(taken)) {}
    QString next(bool woman)
    {
        for (;;) {
            int& n = woman ? m_women : m_men;
            QString locker;
            if (n <= (woman ? 100 : 352))
                locker = QStringLiteral("%1").arg(n++, 3, 10, QChar(u'0'));
            else if (m_shared <= 420)
                locker = QString::number(m_shared++);
            else
                throw std::runtime_error("a day of more visits than lockers");
            if (!m_taken.contains(locker))
                return locker;
        }
    }

private:
    QSet<QString> m_taken;
    int m_men = 101;
    int m_women = 1;
    int m_shared = 400;
};

const qint64 kLevies = 12000 + 3600 + 3600 + 3000;   // excise, education, village, sports
// The tee time of today the walk-in benchmark books: left free by the demo and the year.
const QString kWalkInCourse = QStringLiteral("IC");
QString walkInTime()
{
    return resort_db::teeSheetTimes().at(40);
}
const qint64 kCartFee = 100000;

// The rows a day of front-desk traffic leaves, as the reservation system and
// the desk write them, sent in batches.
class Traffic {
public:
    explicit Traffic(QSqlDatabase& db)
        : m_db(db),
          m_tees(db, QStringLiteral("CX032MS"),
                 {QStringLiteral("USE_DATE"), QStringLiteral("COURSE_CODE"), QStringLiteral("TEE_TIME"),
                  QStringLiteral("STATUS_CODE"), QStringLiteral("BU_CODE"), QStringLiteral("I_EMP_NO"),
                  QStringLiteral("I_DATE")}),
          m_bookings(db, QStringLiteral("CA020MS"),
                     {QStringLiteral("RSV_NO"), QStringLiteral("COME_DATE"), QStringLiteral("COURSE_CODE"),
                      QStringLiteral("COME_TIME"), QStringLiteral("STATUS_CODE"), QStringLiteral("RSV_GUBUN"),
                      QStringLiteral("MEMBER_NO"), QStringLiteral("ACCEPT_NO"), QStringLiteral("GUEST_TYPE"),
                      QStringLiteral("CHARGE_GUBUN"), QStringLiteral("RATE_GUBUN"), QStringLiteral("GUEST_NAME"),
                      QStringLiteral("VIP_YN"), QStringLiteral("MOBILE_NO"), QStringLiteral("PERSON_CNT"),
                      QStringLiteral("ACCEPT_NAME"), QStringLiteral("RSV_WAY"), QStringLiteral("REMARKS"),
                      QStringLiteral("I_EMP_NO"), QStringLiteral("I_DATE")}),
          m_visits(db, QStringLiteral("HA010MS"),
                   {QStringLiteral("SALE_DATE"), QStringLiteral("LOCKER_NO"), QStringLiteral("LOCKER_SEQ"),
                    QStringLiteral("COME_COURSE"), QStringLiteral("COME_TIME"), QStringLiteral("COME_SEQ"),
                    QStringLiteral("COME_NAME"), QStringLiteral("MEMBER_NO"), QStringLiteral("EVENT_NO"),
                    QStringLiteral("RSV_NO"), QStringLiteral("VIP_YN"), QStringLiteral("RSV_GUBUN"), QStringLiteral("JIBUL_LOCKER_NO"),
                    QStringLiteral("JIBUL_LOCKER_SEQ"), QStringLiteral("CHARGE_GUBUN"), QStringLiteral("RATE_GUBUN"),
                    QStringLiteral("GUEST_TYPE"), QStringLiteral("BUSINESS_GUBUN"), QStringLiteral("DETAIL_GUBUN"),
                    QStringLiteral("ROUND_GUBUN"), QStringLiteral("DOME_GUBUN"), QStringLiteral("SEX_GUBUN"),
                    QStringLiteral("CHECKIN_TIME"), QStringLiteral("CHECKOUT_TIME"), QStringLiteral("PAY_YN"),
                    QStringLiteral("I_EMP_NO"), QStringLiteral("I_DATE")}),
          m_lines(db, QStringLiteral("HA020MS"),
                  {QStringLiteral("SALE_DATE"), QStringLiteral("LOCKER_NO"), QStringLiteral("LOCKER_SEQ"),
                   QStringLiteral("LINE_SEQ"), QStringLiteral("COME_COURSE"), QStringLiteral("COME_TIME"),
                   QStringLiteral("MENU_GUBUN"), QStringLiteral("MENU_CODE"), QStringLiteral("MENU_ITEM1"),
                   QStringLiteral("MENU_ITEM2"), QStringLiteral("MENU_ITEM3"), QStringLiteral("MENU_ITEM4"),
                   QStringLiteral("MENU_ITEM5"), QStringLiteral("PREPAY_GUBUN"), QStringLiteral("MEMBER_NO"),
                   QStringLiteral("ACCEPT_MEMBER_NO"), QStringLiteral("UNIT_AMT"), QStringLiteral("SALE_QTY"),
                   QStringLiteral("SALE_AMT"), QStringLiteral("NET_AMT"), QStringLiteral("VAT_AMT"),
                   QStringLiteral("EXCISE_AMT"), QStringLiteral("EDU_AMT"), QStringLiteral("VILLAGE_AMT"),
                   QStringLiteral("SPORTS_AMT"), QStringLiteral("TOUR_AMT"), QStringLiteral("ASSOC_AMT"),
                   QStringLiteral("I_EMP_NO"), QStringLiteral("I_DATE")},
                  &m_visits),
          m_postPay(db, QStringLiteral("HA030MS"),
                    {QStringLiteral("SALE_DATE"), QStringLiteral("UPJANG_CODE"), QStringLiteral("POS_NO"),
                     QStringLiteral("BILL_NO"), QStringLiteral("SEQ_NO"), QStringLiteral("SALE_YN"),
                     QStringLiteral("SALE_AMT"), QStringLiteral("TEMP_LOCKER_NO"), QStringLiteral("TEMP_LOCKER_SEQ"),
                     QStringLiteral("DECI_LOCKER_NO"), QStringLiteral("DECI_LOCKER_SEQ"), QStringLiteral("I_EMP_NO"),
                     QStringLiteral("I_DATE")},
                    &m_visits),
          m_settled(db, QStringLiteral("HA070MS"),
                    {QStringLiteral("SALE_DATE"), QStringLiteral("LOCKER_NO"), QStringLiteral("LOCKER_SEQ"),
                     QStringLiteral("PAY_NO"), QStringLiteral("MEMBER_NO"), QStringLiteral("COME_NAME"),
                     QStringLiteral("PAY_UNIT"), QStringLiteral("SALE_TOT_AMT"), QStringLiteral("PAY_ENTR_AMT"),
                     QStringLiteral("PAY_CART_AMT"), QStringLiteral("PAY_RENT_AMT"), QStringLiteral("PAY_HUBL_AMT"),
                     QStringLiteral("PAY_TOT_AMT"), QStringLiteral("PAY_YN"), QStringLiteral("LOUNGE_AMT"),
                     QStringLiteral("SHADE_HOUSE1T_AMT"), QStringLiteral("SHADE_HOUSE5T_AMT"),
                     QStringLiteral("SHADE_HOUSE15T_AMT"), QStringLiteral("SALE_QTY"), QStringLiteral("NET_AMT"), QStringLiteral("VAT_AMT"),
                     QStringLiteral("LOCKER_NO_PLUS"), QStringLiteral("IO_GUBUN"), QStringLiteral("COME_TIME"),
                     QStringLiteral("I_EMP_NO"), QStringLiteral("I_DATE")},
                    &m_visits),
          m_caddies(db, QStringLiteral("HA011MS"),
                    {QStringLiteral("POST_DATE"), QStringLiteral("POST_COURSE"), QStringLiteral("POST_TIME"),
                     QStringLiteral("SEQ_NO"), QStringLiteral("CADY_NO"), QStringLiteral("CADY_NAME"),
                     QStringLiteral("I_EMP_NO"), QStringLiteral("I_DATE")}),
          m_carts(db, QStringLiteral("HA012MS"),
                  {QStringLiteral("POST_DATE"), QStringLiteral("POST_COURSE"), QStringLiteral("POST_TIME"),
                   QStringLiteral("SEQ_NO"), QStringLiteral("CART_NO"), QStringLiteral("CART_NAME"),
                   QStringLiteral("I_EMP_NO"), QStringLiteral("I_DATE")}),
          m_outletSales(db, QStringLiteral("IA010MS"),
                        {QStringLiteral("SALE_DATE"), QStringLiteral("UPJANG_CODE"), QStringLiteral("POS_NO"),
                         QStringLiteral("BILL_NO"), QStringLiteral("BILL_SEQ"), QStringLiteral("SALE_YN"),
                         QStringLiteral("MENU_CODE"), QStringLiteral("UNIT_AMT"), QStringLiteral("SALE_QTY"),
                         QStringLiteral("SALE_AMT"), QStringLiteral("NET_AMT"), QStringLiteral("COOK_METHOD"),
                         QStringLiteral("I_EMP_NO"), QStringLiteral("I_DATE"), QStringLiteral("U_EMP_NO"),
                         QStringLiteral("U_DATE")}),
          m_members(db, QStringLiteral("BB010MS"),
                    {QStringLiteral("MEMBER_NO"), QStringLiteral("MEMBER_NAME"), QStringLiteral("MEMBER_GROUP_CODE"),
                     QStringLiteral("SEX_CODE"), QStringLiteral("GOLF_CODE"), QStringLiteral("GOLF_RATE_CODE"),
                     QStringLiteral("USE_DATE_TO"), QStringLiteral("I_EMP_NO"), QStringLiteral("I_DATE")}),
          m_slotState(db)
    {
        // the board's places: the caddies in service and the carts, as the demo has them; slots
        // the demo posted already keep their places
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT CADY_NO, CADY_NAME FROM HE010MS WHERE TOISA_DATE IS NULL ORDER BY CADY_NO"));
        while (q.next())
            m_caddyList.append({q.value(0).toString(), q.value(1).toString()});
        q.exec(QStringLiteral("SELECT CART_NO, CART_NAME FROM HG010MS ORDER BY CART_NO"));
        while (q.next())
            m_cartList.append({q.value(0).toString(), q.value(1).toString()});
        q.exec(QStringLiteral("SELECT DISTINCT POST_DATE || POST_COURSE || POST_TIME FROM HA011MS"
                              " UNION SELECT DISTINCT POST_DATE || POST_COURSE || POST_TIME FROM HA012MS"));
        while (q.next())
            m_postedSlots.insert(q.value(0).toString());
        q.exec(QStringLiteral("SELECT CALN_DATE FROM ZX020MS WHERE HOLIDAY_YN = 'Y'"));
        while (q.next())
            m_holidays.insert(q.value(0).toString());
        if (m_caddyList.isEmpty() || m_cartList.isEmpty())
            throw std::runtime_error("the demo has no caddies or carts");
        m_slotState.prepare(QStringLiteral("UPDATE CX032MS SET STATUS_CODE = ? WHERE USE_DATE = ? AND COURSE_CODE = ?"
                                           " AND TEE_TIME = ?"));
        resort_db::protectedValue(m_db, QStringLiteral("0"));   // throws when the demo's key is not there
    }

    QString scalar(const QString& sql, const QStringList& values = {})
    {
        QSqlQuery q(m_db);
        q.prepare(sql);
        for (const QString& v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw std::runtime_error(qPrintable(q.lastError().text()));
        return q.next() ? q.value(0).toString() : QString();
    }

    // A tee time of a sheet not prepared yet.
    void tee(const QString& date, const QString& course, const QString& time, const QString& state)
    {
        m_tees.add({date, course, time, state, dayPartOf(time), m_sys, stamp(date)});
    }
    // A tee time of a prepared sheet that a booking takes.
    void setTeeState(const QString& date, const QString& course, const QString& time, const QString& state)
    {
        for (const QString& v : {state, date, course, time})
            m_slotState.addBindValue(v);
        if (!m_slotState.exec())
            throw std::runtime_error(qPrintable(m_slotState.lastError().text()));
    }

    // The year's members as the membership system holds them: full members
    // "0010010001".. (charge kind "00") and associates "1020050001".. ("01").
    static constexpr int kFullMembers = 3000;
    static constexpr int kMembers = 3300;
    static QString memberNo(int i)
    {
        return i < kFullMembers ? QStringLiteral("00%1").arg(10010001 + i, 8, 10, QChar(u'0'))
                                : QStringLiteral("1020050%1").arg(i - kFullMembers + 1, 3, 10, QChar(u'0'));
    }
    // The groups that play a monthly round through the year; the event number
    // is also the group's account, as the banquet system keeps it.
    static constexpr int kGroups = 4;
    static QString eventNo(int group) { return QStringLiteral("41900000%1").arg(group, 2, 10, QChar(u'0')); }

    // The members and groups the year refers to, beside the demo's own.
    void registerMembersAndGroups(const QString& from, const QString& to)
    {
        QSet<QString> known, accounts;
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("SELECT MEMBER_NO FROM BB010MS"));
        while (q.next())
            known.insert(q.value(0).toString());
        q.exec(QStringLiteral("SELECT MEMBER_NO FROM AA010MS"));
        while (q.next())
            accounts.insert(q.value(0).toString());
        const QString farFuture = QDate::currentDate().addYears(20).toString(QStringLiteral("yyyyMMdd"));
        QStringList newAccounts;
        auto account = [&](const QString& no) {
            if (!accounts.contains(no.left(8))) {
                accounts.insert(no.left(8));
                newAccounts << no.left(8);
            }
        };
        for (int i = 0; i < kMembers; ++i) {
            const QString no = memberNo(i);
            account(no);
            if (known.contains(no))
                continue;
            m_members.add({no, QStringLiteral("회원%1").arg(i + 1, 4, 10, QChar(u'0')), QStringLiteral("01"),
                           i % 5 == 1 ? QStringLiteral("2") : QStringLiteral("1"),
                           i < kFullMembers ? QStringLiteral("00") : QStringLiteral("01"), QStringLiteral("00"), farFuture,
                           m_sys, stamp(from)});
        }
        const char* const names[kGroups] = {"하늬골프동호회", "미래상사 골프회", "푸른산악회", "하늬고 동문회"};
        for (int g = 1; g <= kGroups; ++g) {
            const QString no = eventNo(g);
            const QString holder = QStringLiteral("40000000%1").arg(10 + g);
            const QString name = QString::fromUtf8(names[g - 1]);
            account(no);
            m_members.add({no, name, m_null, m_null, m_null, m_null, farFuture, m_sys, stamp(from)});
            exec(QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, I_EMP_NO, I_DATE) VALUES (?, ?, ?, ?)"),
                 {holder, name, m_sys, stamp(from)});
            exec(QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, DATE_TO, MEMBER_NO, EMP_CONTRACT_NO,"
                                " CONFIRM_DATE, I_EMP_NO, I_DATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {no, name + QStringLiteral(" 월례회"), from, to, holder, QStringLiteral("S1001"), from, m_sys, stamp(from)});
        }
        for (const QString& a : std::as_const(newAccounts))
            exec(QStringLiteral("INSERT INTO AA010MS (MEMBER_NO, I_EMP_NO, I_DATE) VALUES (?, ?, ?)"), {a, m_sys, stamp(from)});
        m_members.finish();
    }

    // Who plays a slot: a member's team ("01", its first visitors members, the
    // rest companions), a group's ("03"), guests ("02") or walk-ins ("10").
    struct Team {
        QString date, course, time;
        int size = 4;
        QString rsvGubun;
        QString memberNo;        // the booking's: the first member, or the group's event number
        QStringList memberNos;   // the members among the players; empty: memberNo alone
        QString eventNo;
        QString round = QStringLiteral("A2");
        bool cart = false;
        bool paid = true;
        int seed = 0;   // varies the names, phones, sexes, rentals and outlet bills
    };

    // The team's booking: RSV_NO the date + "R" (or "W" for a walk-in) + the next three digits.
    QString book(const Team& t, const QString& state)
    {
        const bool walkIn = t.rsvGubun == QLatin1String("10");
        const QString prefix = t.date + (walkIn ? u'W' : u'R');
        int& last = m_lastNo[prefix];
        if (last == 0)   // the demo's own bookings of the day come first
            last = scalar(QStringLiteral("SELECT MAX(RSV_NO) FROM CA020MS WHERE RSV_NO BETWEEN ? AND ?"),
                          {prefix + QStringLiteral("000"), prefix + QStringLiteral("999")})
                       .mid(prefix.size())
                       .toInt();
        const QString rsvNo = prefix + QStringLiteral("%1").arg(++last, 3, 10, QChar(u'0'));
        const bool members = t.rsvGubun == QLatin1String("01");
        const bool group = !t.eventNo.isEmpty();
        const QString booker = QStringLiteral("예약자%1").arg(t.seed % 1000, 3, 10, QChar(u'0'));
        // stored protected, as the reservation system writes it
        const QString mobile = resort_db::protectedValue(
            m_db, QStringLiteral("010%1").arg((t.seed * 7919LL) % 100000000, 8, 10, QChar(u'0')));
        m_bookings.add({rsvNo, t.date, t.course, t.time, state, t.rsvGubun, orNull(t.memberNo),
                        members ? orNull(t.memberNo) : m_null,
                        members ? QStringLiteral("100") : group ? QStringLiteral("310") : QStringLiteral("200"),
                        members ? memberCharge(t.memberNo) : group ? QStringLiteral("20") : QStringLiteral("10"),
                        QStringLiteral("00"), booker, QStringLiteral("N"), mobile, qint64(t.size), booker,
                        walkIn ? m_null : QVariant(QStringLiteral("1")),
                        walkIn ? QVariant(QStringLiteral("W/I 내장")) : m_null, m_sys, stamp(t.date)});
        return rsvNo;
    }

    // The team's visits with their green-fee lines, the cart fee shared among
    // them when it took a cart, the rentals of some and the outlet bills
    // posted to the lockers of one in three; the lockers it took.
    QStringList checkIn(const Team& t, const QString& rsvNo, DayLockers& lockers)
    {
        const QString part = dayPartOf(t.time);
        const QString business = dayKind(t.date) + part;
        const QTime tee = QTime::fromString(t.time, QStringLiteral("HHmm"));
        const bool members = t.rsvGubun == QLatin1String("01");
        const bool group = !t.eventNo.isEmpty();
        const bool nine = t.round == QLatin1String("A1");
        const QStringList memberNos = !t.memberNos.isEmpty() ? t.memberNos : members ? QStringList{t.memberNo} : QStringList();
        const qint64 share = kCartFee / t.size;
        // a paid team is one settlement of its own, numbered after the demo's of the day
        if (t.paid && !m_lastPayNo.contains(t.date))
            m_lastPayNo.insert(t.date, scalar(QStringLiteral("SELECT MAX(PAY_NO) FROM HA070MS WHERE SALE_DATE = ?"),
                                              {t.date})
                                           .toLongLong());
        const qint64 payNo = t.paid ? ++m_lastPayNo[t.date] : 0;
        QStringList taken;
        post(t);
        for (int k = 0; k < t.size; ++k) {
            const bool woman = k == 1 && t.seed % 2 == 0;
            const QString locker = lockers.next(woman);
            taken << locker;
            const QString memberNo = k < memberNos.size() ? memberNos.at(k) : QString();
            // a member's companions play as "95" 회원동반, a group's players as "20" 단체
            const QString charge = !memberNo.isEmpty() ? memberCharge(memberNo)
                                   : members          ? QStringLiteral("95")
                                   : group            ? QStringLiteral("20")
                                                      : QStringLiteral("10");
            const QString guestType = !memberNo.isEmpty() ? QStringLiteral("100")
                                      : members || group ? QStringLiteral("310")
                                                         : QStringLiteral("200");
            const Visitor v{t, locker, charge, business, part, orNull(memberNo),
                            group ? QVariant(t.eventNo) : orNull(memberNo)};
            m_visits.add({t.date, locker, qint64(1), t.course, t.time, qint64(k + 1), QStringLiteral("내장객%1").arg(k + 1),
                          v.memberNo, orNull(t.eventNo), rsvNo, QStringLiteral("N"), t.rsvGubun, locker, qint64(1), charge,
                          QStringLiteral("00"), guestType, business, part, t.round, QStringLiteral("1"),
                          woman ? QStringLiteral("2") : QStringLiteral("1"), hhmm(tee.addSecs(-40 * 60 + k * 60)),
                          t.paid ? QVariant(hhmm(tee.addSecs((nine ? 2 * 3600 + 50 * 60 : 5 * 3600 + 10 * 60))))
                                 : m_null,
                          t.paid ? QStringLiteral("Y") : QStringLiteral("N"), m_sys, stamp(t.date)});
            const qint64 fee = greenFee(charge, business, nine);
            line(v, 1, QStringLiteral("21"), QStringLiteral("2001210100"), fee, kLevies);
            // the last visitor of the team takes what the division leaves
            const qint64 cart = !t.cart ? 0 : k == t.size - 1 ? kCartFee - share * (t.size - 1) : share;
            if (t.cart)
                line(v, 2, QStringLiteral("22"), QStringLiteral("2001220100"), cart, 0);
            const int n = t.seed + k;
            // one visitor in five rents clubs or shoes
            const qint64 rent = n % 5 != 2 ? 0 : n % 3 == 0 ? 50000 : 10000;
            if (rent > 0)
                line(v, 3, QStringLiteral("23"), rent == 50000 ? QStringLiteral("2001230001") : QStringLiteral("2001230002"),
                     rent, 0);
            // one visitor in three stops at the lounge after the round or at a shade house on the course
            qint64 outlet[4] = {0, 0, 0, 0};
            if (n % 3 == 0) {
                static const char* const outlets[] = {"2002", "2003", "2004", "2005"};
                static const char* const menus[] = {"2002100003", "2003100001", "2004100001", "2005100001"};
                static const int minutesAfterTee[] = {310, 15, 80, 200};
                const int place = n % 2 == 0 ? 0 : 1 + (n / 6) % 3;
                const qint64 amount = 12000 + 1000 * (n % 17);
                // now and then a past day's bill voided at the till
                const bool voided = t.paid && n % 41 == 0;
                const int bill = ++m_lastBill[t.date];
                const QString billNo = QStringLiteral("%1").arg(bill, 6, 10, QChar(u'0'));
                const QString outletCode = QString::fromLatin1(outlets[place]);
                const QString entered = t.date + hhmm(tee.addSecs(minutesAfterTee[place] * 60)) + QStringLiteral("00");
                // the point of sale "09" is the year's own: the demo's bills of today keep theirs
                m_postPay.add({t.date, outletCode, QStringLiteral("09"), billNo, QStringLiteral("1"),
                               voided ? QStringLiteral("N") : QStringLiteral("Y"), amount, locker, qint64(1), locker,
                               qint64(1), m_sys, stamp(t.date)});
                outletLine(t.date, outletCode, QStringLiteral("09"), billNo, 1, !voided, QString::fromLatin1(menus[place]),
                           amount, 1, entered);
                if (!voided)
                    outlet[place] = amount;
            }
            if (t.paid) {
                const TaxSplit split = taxSplit(fee, kLevies);
                const qint64 hubl = outlet[0] + outlet[1] + outlet[2] + outlet[3];
                const qint64 total = fee + cart + rent + hubl;
                m_settled.add({t.date, locker, qint64(1), payNo, v.memberNo, QStringLiteral("내장객%1").arg(k + 1),
                               QStringLiteral("A"), total, fee, cart, rent, hubl, total, QStringLiteral("Y"), outlet[0],
                               outlet[1], outlet[2], outlet[3], qint64(1), QString::number(split.net), split.vat, locker,
                               t.course, t.time, m_sys, stamp(t.date)});
            }
        }
        return taken;
    }

    // A past day's sales paid at the outlets' own tills, posted to no locker
    // (point of sale "08"), entered from the morning into the evening so that
    // both day parts of an outlet sale occur; "1901" is the golf hotel's counter.
    void counterSales(const QString& date, int d)
    {
        struct Till {
            const char* outlet;
            int bills, firstHour, hours;
            const char* menus[2];
            qint64 prices[2];
        };
        static const Till tills[] = {
            {"2002", 10, 6, 14, {"2002100001", "2002100003"}, {7000, 15000}},
            {"2003", 5, 7, 10, {"2003100001", "2003100002"}, {8000, 6000}},
            {"2004", 5, 7, 10, {"2004100001", "2004100001"}, {5000, 5000}},
            {"2005", 5, 8, 9, {"2005100001", "2005100001"}, {6000, 6000}},
            {"2006", 6, 6, 13, {"2006100001", "2006100002"}, {60000, 25000}},
            {"1901", 4, 6, 5, {"1901100001", "1901100001"}, {20000, 20000}},
        };
        for (const Till& till : tills)
            for (int b = 0; b < till.bills; ++b) {
                const int n = d * 7 + b * 3;
                const QString entered = date + QStringLiteral("%1%2%3")
                                                   .arg(till.firstHour + n % till.hours, 2, 10, QChar(u'0'))
                                                   .arg(n * 13 % 60, 2, 10, QChar(u'0'))
                                                   .arg(b % 60, 2, 10, QChar(u'0'));
                const QString billNo = QStringLiteral("C%1").arg(b + 1, 5, 10, QChar(u'0'));
                for (int l = 0; l <= n % 2; ++l)
                    outletLine(date, QString::fromLatin1(till.outlet), QStringLiteral("08"), billNo, l + 1, true,
                               QString::fromLatin1(till.menus[l]), till.prices[l], 1 + (n + l) % 3, entered);
            }
    }

    void finish()
    {
        for (BatchInsert* b : {&m_tees, &m_bookings, &m_visits, &m_lines, &m_postPay, &m_settled, &m_caddies, &m_carts,
                               &m_outletSales, &m_members})
            b->finish();
    }
    QString counts() const
    {
        return QStringLiteral("%1 tee times, %2 bookings, %3 visits, %4 sales lines, %5 post-pay lines, %6 settlement rows,"
                              " %7 caddie and %8 cart postings, %9 outlet sales lines, %10 members and groups")
            .arg(m_tees.written())
            .arg(m_bookings.written())
            .arg(m_visits.written())
            .arg(m_lines.written())
            .arg(m_postPay.written())
            .arg(m_settled.written())
            .arg(m_caddies.written())
            .arg(m_carts.written())
            .arg(m_outletSales.written())
            .arg(m_members.written());
    }

private:
    // One visitor as the sales lines repeat it; `account` the member's or the group's.
    struct Visitor {
        const Team& team;
        QString locker, charge, business, part;
        QVariant memberNo, account;
    };

    // The team's places filled from the board: one caddie (two for a team of
    // four in one in five) in turn, its cart when it took one.
    void post(const Team& t)
    {
        if (m_postedSlots.contains(t.date + t.course + t.time))
            return;
        const int caddies = t.size == 4 && t.seed % 5 == 0 ? 2 : 1;
        for (int i = 0; i < caddies; ++i) {
            const auto& [no, name] = m_caddyList.at(m_nextCaddy++ % m_caddyList.size());
            m_caddies.add({t.date, t.course, t.time, qint64(i + 1), no, name, m_sys, stamp(t.date)});
        }
        if (t.cart) {
            const auto& [no, name] = m_cartList.at(m_nextCart++ % m_cartList.size());
            m_carts.add({t.date, t.course, t.time, qint64(1), no, name, m_sys, stamp(t.date)});
        }
    }

    void line(const Visitor& v, qint64 seq, const QString& kind, const QString& menu, qint64 amount, qint64 levies)
    {
        const Team& t = v.team;
        const TaxSplit split = taxSplit(amount, levies);
        const bool green = levies > 0;
        m_lines.add({t.date, v.locker, qint64(1), seq, t.course, t.time, kind, menu, v.charge, QStringLiteral("00"),
                     v.business, t.round, v.part, QStringLiteral("D"), v.memberNo, v.account, amount, qint64(1), amount,
                     split.net, split.vat, green ? qint64(12000) : qint64(0), green ? qint64(3600) : qint64(0),
                     green ? qint64(3600) : qint64(0), green ? qint64(3000) : qint64(0), qint64(0), qint64(0), m_sys,
                     stamp(t.date)});
    }

    // A line of an outlet's bill as its point of sale enters it.
    void outletLine(const QString& date, const QString& outlet, const QString& pos, const QString& bill, qint64 seq,
                    bool valid, const QString& menu, qint64 price, qint64 qty, const QString& entered)
    {
        m_outletSales.add({date, outlet, pos, bill, seq, valid ? QStringLiteral("Y") : QStringLiteral("N"), menu, price,
                           qty, price * qty, taxSplit(price * qty).net, QStringLiteral("N"), m_sys, entered, m_sys,
                           entered});
    }

    // "2" on a holiday of the calendar, "1" on a weekend, "0" otherwise.
    QString dayKind(const QString& date) const
    {
        if (m_holidays.contains(date))
            return QStringLiteral("2");
        return QDate::fromString(date, QStringLiteral("yyyyMMdd")).dayOfWeek() >= 6 ? QStringLiteral("1")
                                                                                     : QStringLiteral("0");
    }
    static QString memberCharge(const QString& memberNo)
    {
        return memberNo.startsWith(QLatin1String("10")) ? QStringLiteral("01") : QStringLiteral("00");
    }
    // The tariff the year was priced with: members pay their own fee on any
    // day, nine holes cost two thirds of eighteen.
    static qint64 greenFee(const QString& charge, const QString& business, bool nine)
    {
        if (charge == QLatin1String("00"))
            return 30000;
        if (charge == QLatin1String("01"))
            return 60000;
        const qint64 fee = charge == QLatin1String("95") ? 150000 : business.startsWith(u'0') ? 180000 : 230000;
        return nine ? fee * 2 / 3 / 1000 * 1000 : fee;
    }
    void exec(const QString& sql, const QVariantList& values)
    {
        QSqlQuery q(m_db);
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw std::runtime_error(qPrintable(q.lastError().text()));
    }
    QVariant orNull(const QString& s) const { return s.isEmpty() ? m_null : QVariant(s); }
    static QString stamp(const QString& date) { return date + QStringLiteral("050000"); }

    QSqlDatabase& m_db;
    BatchInsert m_tees, m_bookings, m_visits, m_lines, m_postPay, m_settled, m_caddies, m_carts, m_outletSales, m_members;
    QList<std::pair<QString, QString>> m_caddyList, m_cartList;
    QSet<QString> m_postedSlots;
    QSet<QString> m_holidays;
    int m_nextCaddy = 0;
    int m_nextCart = 0;
    QSqlQuery m_slotState;
    QHash<QString, int> m_lastNo;
    QHash<QString, qint64> m_lastPayNo;
    QHash<QString, int> m_lastBill;
    const QString m_sys = QStringLiteral("SYS");
    const QVariant m_null;
};

// A year of front-desk traffic before today, as the desk, the reservation
// system and the outlets leave it: each day both tee sheets, about seventy
// teams of two to four on their tee times (four in five booked, the rest
// walk-ins; member teams of one to four members, their companions "95"; one
// day a week a group's monthly round), a few cancellations and a no-show,
// every visit paid with its green-fee line, the cart lines of the teams that
// took a cart, rentals and outlet bills of some, the outlets' counter sales,
// and the lines of each day up to a week ago copied by the sales accounting's
// close (about 92,000 visits). Today is a morning in progress: the demo's day, the early tee
// times checked in and unpaid, the later ones partly booked.
// Days of traffic before today: a year, or with --years N that many years
// (the same year's pattern over again, on its own dates).
int g_days = 365;

void addYearOfVisits(QSqlDatabase& db)
{
    QElapsedTimer clock;
    clock.start();
    if (!QSqlQuery(db).exec(QStringLiteral("BEGIN")))
        throw std::runtime_error("cannot begin the year of visits");
    Traffic traffic(db);
    qint64 accounted = 0;

    // the demo has prepared the last few days' sheets already
    QSet<QString> prepared;
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT DISTINCT USE_DATE FROM CX032MS"));
        while (q.next())
            prepared.insert(q.value(0).toString());
    }
    const QStringList times = resort_db::teeSheetTimes();
    const QString courses[] = {QStringLiteral("IC"), QStringLiteral("OC")};
    const QDate today = QDate::currentDate();
    traffic.registerMembersAndGroups(today.addDays(-g_days).toString(QStringLiteral("yyyyMMdd")),
                                     today.addDays(-1).toString(QStringLiteral("yyyyMMdd")));
    // the demo's played days keep their slots and lockers
    QHash<QString, QSet<QString>> demoSlots, demoLockers;
    {
        const QString since = today.addDays(-g_days).toString(QStringLiteral("yyyyMMdd"));
        const QString before = today.toString(QStringLiteral("yyyyMMdd"));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT COME_DATE, COURSE_CODE || COME_TIME FROM CA020MS WHERE COME_DATE BETWEEN ? AND ?"
                                 " AND COME_DATE < ?"));
        for (const QString& v : {since, before, before})
            q.addBindValue(v);
        q.exec();
        while (q.next())
            demoSlots[q.value(0).toString()].insert(q.value(1).toString());
        q.prepare(QStringLiteral("SELECT SALE_DATE, LOCKER_NO FROM HA010MS WHERE SALE_DATE BETWEEN ? AND ?"
                                 " AND SALE_DATE < ?"));
        for (const QString& v : {since, before, before})
            q.addBindValue(v);
        q.exec();
        while (q.next())
            demoLockers[q.value(0).toString()].insert(q.value(1).toString());
    }
    for (int d = 1; d <= g_days; ++d) {
        const QString date = today.addDays(-d).toString(QStringLiteral("yyyyMMdd"));
        DayLockers lockers(demoLockers.value(date));
        // the group of the week plays on "OC" through the late morning
        const int group = d % 7 == 2 ? 1 + (d / 7) % Traffic::kGroups : 0;
        // every third day a regular member heads the day's first member team
        bool regularPlaced = d % 3 != 0;
        bool noShowBooked = false;
        for (int c = 0; c < 2; ++c) {
            for (int t = 0; t < times.size(); ++t) {
                Traffic::Team team{date, courses[c], times.at(t)};
                if (demoSlots.value(date).contains(team.course + team.time))
                    continue;
                const bool plays = (t * 7 + d * 3 + c * 5) % 5 < 2;
                // the free slots: now and then a cancellation, once a day a no-show
                const bool cancelled = !plays && (t + d) % 11 == 0;
                const bool noShow = !plays && !cancelled && !noShowBooked && c == 1 && t >= (d % 40) + 20;
                noShowBooked = noShowBooked || noShow;
                const bool groupTeam = plays && group > 0 && c == 1 && t >= 10 && t < 30;
                const bool walkIn = plays && !groupTeam && (t + d + c) % 5 == 0;
                const QString state = noShow ? QStringLiteral("NS") : plays && !walkIn ? QStringLiteral("RV")
                                                                                        : QStringLiteral("OP");
                if (!prepared.contains(date))
                    traffic.tee(date, team.course, team.time, state);
                else if (state != QLatin1String("OP"))
                    traffic.setTeeState(date, team.course, team.time, state);
                if (!plays && !cancelled && !noShow)
                    continue;
                team.size = (t + d) % 6 == 0 ? 3 : (t * 3 + d) % 11 == 0 ? 2 : 4;
                team.rsvGubun = groupTeam ? QStringLiteral("03") : walkIn ? QStringLiteral("10")
                                                              : (t + d) % 3 == 0 ? QStringLiteral("01")
                                                                                 : QStringLiteral("02");
                if (groupTeam) {
                    team.eventNo = Traffic::eventNo(group);
                    team.memberNo = team.eventNo;
                } else if (team.rsvGubun == QLatin1String("01")) {
                    const int first = (d * 37 + t * 11 + c) % Traffic::kFullMembers;
                    const int members = 1 + (t + d / 3 + c) % team.size;
                    for (int k = 0; k < members; ++k)
                        team.memberNos << Traffic::memberNo(k == 0 ? first : (first + k * 1013) % Traffic::kMembers);
                    const QString regular = Traffic::memberNo(0);
                    if (!regularPlaced && !team.memberNos.contains(regular)) {
                        team.memberNos[0] = regular;
                        regularPlaced = true;
                    }
                    team.memberNo = team.memberNos.first();
                }
                // some late teams play nine holes
                if (dayPartOf(team.time) == QLatin1String("3") && (t + d) % 4 == 0)
                    team.round = QStringLiteral("A1");
                team.cart = (t + d) % 5 < 3;
                team.seed = d * 1000 + c * 100 + t;
                const QString rsvNo = traffic.book(team, walkIn      ? QStringLiteral("WI")
                                                         : cancelled ? QStringLiteral("RC")
                                                         : noShow    ? QStringLiteral("NS")
                                                                     : QStringLiteral("RV"));
                if (plays)
                    traffic.checkIn(team, rsvNo, lockers);
            }
        }
        traffic.counterSales(date, d);
    }

    // today: what the demo holds stays as it is
    const QString date = today.toString(QStringLiteral("yyyyMMdd"));
    QSet<QString> bookedSlots, usedLockers;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT COURSE_CODE || COME_TIME FROM CA020MS WHERE COME_DATE = ?"));
        q.addBindValue(date);
        q.exec();
        while (q.next())
            bookedSlots.insert(q.value(0).toString());
        q.exec(QStringLiteral("SELECT LOCKER_NO FROM HA200MS WHERE LOCKER_STAT <> 'V'"));
        while (q.next())
            usedLockers.insert(q.value(0).toString());
    }
    DayLockers lockers(usedLockers);
    QStringList inUse;
    for (int c = 0; c < 2; ++c) {
        for (int t = 0; t < times.size(); ++t) {
            Traffic::Team team{date, courses[c], times.at(t)};
            if (bookedSlots.contains(team.course + team.time) || (team.course == kWalkInCourse && team.time == walkInTime()))
                continue;
            const bool morning = team.time < QLatin1String("0930");
            if (morning ? t % 3 == 2 : t % 3 != 0)
                continue;
            team.size = t % 6 == 0 ? 3 : 4;
            team.rsvGubun = morning && t % 4 == 0 ? QStringLiteral("10") : t % 3 == 1 ? QStringLiteral("01")
                                                                                       : QStringLiteral("02");
            if (team.rsvGubun == QLatin1String("01"))
                team.memberNo = QStringLiteral("00%1").arg(t * 11 + c + 10010001, 8, 10, QChar(u'0'));
            team.cart = t % 5 < 3;
            team.paid = false;
            team.seed = c * 100 + t;
            const bool walkIn = team.rsvGubun == QLatin1String("10");
            const QString rsvNo = traffic.book(team, walkIn ? QStringLiteral("WI") : QStringLiteral("RV"));
            if (!walkIn)
                traffic.setTeeState(date, team.course, team.time, QStringLiteral("RV"));
            if (morning)
                inUse += traffic.checkIn(team, rsvNo, lockers);
        }
    }
    traffic.finish();
    // the sales accounting has closed the days up to a week ago: their lines
    // copied as outlet "2001" (as resort_db::accountingCloseGolfDay does a
    // day's); of a day the demo closed itself only the lines it left
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, UNIT_AMT,"
            "                     SALE_QTY, SALE_AMT, NET_AMT, I_EMP_NO, I_DATE, U_EMP_NO, U_DATE)"
            " SELECT H.SALE_DATE, '2001', '01', H.LOCKER_NO || CAST(H.LOCKER_SEQ AS TEXT) || 'D', H.LINE_SEQ, 'Y',"
            "        H.MENU_CODE, H.UNIT_AMT, H.SALE_QTY, H.SALE_AMT, H.NET_AMT, 'SYS', H.SALE_DATE || '235000', 'SYS',"
            "        H.SALE_DATE || '235000'"
            "   FROM HA020MS H"
            "  WHERE H.SALE_DATE >= ? AND H.SALE_DATE < ?"
            "    AND (H.SALE_DATE NOT IN (SELECT SALE_DATE FROM IA010MS WHERE UPJANG_CODE = '2001')"
            "         OR NOT EXISTS (SELECT 1 FROM IA010MS I WHERE I.SALE_DATE = H.SALE_DATE AND I.UPJANG_CODE = '2001'"
            "                          AND I.POS_NO = '01'"
            "                          AND I.BILL_NO = H.LOCKER_NO || CAST(H.LOCKER_SEQ AS TEXT) || 'D'"
            "                          AND I.BILL_SEQ = H.LINE_SEQ))"));
        q.addBindValue(today.addDays(-g_days).toString(QStringLiteral("yyyyMMdd")));
        q.addBindValue(today.addDays(-7).toString(QStringLiteral("yyyyMMdd")));
        if (!q.exec())
            throw std::runtime_error(qPrintable(QStringLiteral("the accounting close: ") + q.lastError().text()));
        accounted = q.numRowsAffected();
    }
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE HA200MS SET LOCKER_STAT = 'I' WHERE LOCKER_NO = ? AND LOCKER_STAT = 'V'"));
        for (const QString& l : std::as_const(inUse)) {
            q.addBindValue(l);
            if (!q.exec() || q.numRowsAffected() != 1)
                throw std::runtime_error(qPrintable(QStringLiteral("locker %1 of today: %2").arg(l, q.lastError().text())));
        }
    }
    if (!QSqlQuery(db).exec(QStringLiteral("COMMIT")))
        throw std::runtime_error("the year of visits did not commit");
    const qint64 built = clock.elapsed();
    if (db.driverName() == QLatin1String("QPSQL"))   // the planner's figures of the new rows, as autovacuum gives them
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
    std::fprintf(stderr, "%s: %d days of %s, %lld lines closed by the accounting (today: %lld lockers in use) in %.1f s\n",
                 qPrintable(db.driverName()), g_days, qPrintable(traffic.counts()), accounted, qint64(inUse.size()),
                 built / 1000.0);
}

// The board as a working morning leaves it: a few lockers out of order and
// two that other desks hold while they register a visitor.
void setBoardStates(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE HA200MS SET LOCKER_STAT = ?, U_EMP_NO = ?, U_DATE = ? WHERE LOCKER_NO = ?"));
    const QString stamp = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("071500");
    const std::pair<const char*, const char*> states[] = {{"098", "O"}, {"350", "O"}, {"351", "O"}, {"420", "O"},
                                                          {"099", "M"}, {"349", "M"}};
    for (const auto& [locker, state] : states) {
        q.addBindValue(QString::fromLatin1(state));
        q.addBindValue(resort_db::demo::kEmpNo);
        q.addBindValue(stamp);
        q.addBindValue(QString::fromLatin1(locker));
        if (!q.exec() || q.numRowsAffected() != 1)
            throw std::runtime_error(qPrintable(QStringLiteral("locker %1: %2").arg(QString::fromLatin1(locker), q.lastError().text())));
    }
}


bool fail(const QString& message)
{
    std::fprintf(stderr, "golf-bench: %s\n", qPrintable(message));
    return false;
}

// The demo resort with a year of visits on the engine's database.
bool buildFixture(const Engine& e, bool replace)
{
    const QString conn = QStringLiteral("bench-build");
    bool ok = false;
    {
        const bool pg = DbDialect::isPostgresName(e.name);
        QSqlDatabase db = QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), conn);
        QString error;
        if (pg)
            PostgresDialect().configure(db, e.name, e.user, e.password, &error);
        else
            db.setDatabaseName(e.name);
        if (error.isEmpty() && !db.open())
            error = db.lastError().databaseText().isEmpty() ? db.lastError().text() : db.lastError().databaseText();
        if (!error.isEmpty())
            return fail(e.name + QStringLiteral(": ") + error.trimmed());
        resort_db::initConnection(db);
        resort_db::DemoOptions opt;
        opt.today = QDate::currentDate();
        opt.protectKey = resort_db::newProtectKey();
        const auto written = resort_db::writeDemoDatabase(
            db, opt, replace ? resort_db::DemoTarget::Replace : resort_db::DemoTarget::EmptyOnly, &error);
        if (written == resort_db::DemoWrite::NotEmpty)
            error += QStringLiteral(" (--replace empties it first)");
        if (written != resort_db::DemoWrite::Written)
            return fail(e.name + QStringLiteral(": ") + error);
        // the file's key in the program folder, as golf-demo-db leaves it (the run's folder)
        if (!pg && !resort_db::writeProtectKeyFile(resort_db::protectKeyPath(g_dir->path(), QString()), opt.protectKey, &error))
            return fail(error);
        try {
            addYearOfVisits(db);
            setBoardStates(db);
        } catch (const std::exception& x) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return fail(e.name + QStringLiteral(": ") + QString::fromUtf8(x.what()));
        }
        db.close();
        ok = true;
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}

// Ends a failed run; the SQLite file goes with its folder.
[[noreturn]] void endRun()
{
    delete g_dir;
    g_dir = nullptr;
    std::exit(1);
}

// The data module on the engine's database; the switch happens before a
// benchmark's timed loop.
void use(const Engine& e)
{
    if (g_current == &e)
        return;
    g_dm->DisconnectDB();
    g_dm->setDatabase(e.name, e.user, e.password);
    if (!g_dm->ConnectDB()) {
        fail(QStringLiteral("cannot connect to ") + e.name);
        endRun();
    }
    g_current = &e;
}

// The statements the server runs for the bench's connections, from
// pg_stat_statements (top level only: the client's own statements, each a
// round trip; PREPARE is not among them, its EXECUTEs are). -1 where the
// extension is not loaded or on SQLite.
class ServerStatements {
public:
    explicit ServerStatements(const Engine& e) : m_conn(QStringLiteral("bench-statements-") + e.label)
    {
        if (!DbDialect::isPostgresName(e.name))
            return;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_conn);
        QString error;
        PostgresDialect().configure(db, e.name, e.user, e.password, &error);
        if (error.isEmpty() && !db.open())
            error = db.lastError().text();
        if (error.isEmpty()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SHOW server_version")) && q.next())
                m_version = q.value(0).toString();
            m_ok = q.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_stat_statements"))
                && q.exec(QStringLiteral("SELECT pg_stat_statements_reset()"));
            if (!m_ok)
                error = q.lastError().text();
        }
        if (!m_ok)
            std::fprintf(stderr, "golf-bench: %s: no statements counted (pg_stat_statements in shared_preload_libraries?): %s\n",
                         qPrintable(e.label), qPrintable(error.trimmed()));
    }
    ~ServerStatements()
    {
        QSqlDatabase::removeDatabase(m_conn);
    }
    const QString& version() const { return m_version; }
    // Empties the counts, so that no statement is pushed out of the view.
    void reset()
    {
        if (m_ok)
            QSqlQuery(QSqlDatabase::database(m_conn)).exec(QStringLiteral("SELECT pg_stat_statements_reset()"));
    }
    qint64 count()
    {
        if (!m_ok)
            return -1;
        QSqlQuery q(QSqlDatabase::database(m_conn));
        // the view's own statements (this connection's) are not the bench's
        if (!q.exec(QStringLiteral("SELECT COALESCE(SUM(calls), 0) FROM pg_stat_statements"
                                   " WHERE toplevel AND dbid = (SELECT oid FROM pg_database WHERE datname = current_database())"
                                   "   AND query NOT LIKE '%pg_stat_statements%'"))
            || !q.next())
            return -1;
        return q.value(0).toLongLong();
    }

private:
    QString m_conn;
    QString m_version;
    bool m_ok = false;
};
std::map<const Engine*, std::unique_ptr<ServerStatements>> g_statements;

// Statements per round of one benchmark on one engine. The library calls a
// benchmark several times with more rounds each time; what a call does once
// (the screen made, the first check) drops out of the difference of the
// last two calls. A benchmark called once counts its set-up in.
struct RoundCount {
    qint64 statements = 0;
    benchmark::IterationCount rounds = 0;
    double perRound = -1;
};
std::map<std::string, RoundCount> g_roundCounts;

void countStatements(benchmark::State& state, const std::string& name, qint64 statements)
{
    RoundCount& last = g_roundCounts[name];
    const benchmark::IterationCount rounds = state.iterations();
    if (rounds <= 0)
        return;
    if (last.rounds > 0 && rounds > last.rounds && statements >= last.statements)
        last.perRound = double(statements - last.statements) / double(rounds - last.rounds);
    else if (last.perRound < 0 || rounds < last.rounds)
        last.perRound = double(statements) / double(rounds);
    last.statements = statements;
    last.rounds = rounds;
    state.counters["statements"] = last.perRound;
}

// One statement with nothing to do: the round trip to the server.
void BM_RoundTrip(benchmark::State& state)
{
    QSqlQuery q(g_dm->connection());
    q.setForwardOnly(true);
    for (auto _ : state) {
        if (!q.exec(QStringLiteral("SELECT 1")) || !q.next())
            refuse(QStringLiteral("SELECT 1: ") + q.lastError().text());
        benchmark::DoNotOptimize(q.value(0).toInt());
    }
}

void BM_MenuBuild(benchmark::State& state)
{
    for (auto _ : state) {
        TfrmZZMain main;
        main.LoadSettings();
        main.BuildMenu();
        benchmark::DoNotOptimize(main.permittedPrograms().size());
    }
}

void BM_CodeCombo(benchmark::State& state)
{
    for (auto _ : state) {
        RgCodeCombo combo;
        FillComboFromCode(combo, QStringLiteral("B0003"));
        benchmark::DoNotOptimize(combo.count());
    }
}

void BM_CalendarYear(benchmark::State& state)
{
    const QString from = QDate::currentDate().toString(QStringLiteral("yyyy0101"));
    const QString to = QDate::currentDate().toString(QStringLiteral("yyyy1231"));
    for (auto _ : state) {
        SqlQuery q;
        q.setSql(QStringLiteral("SELECT CALN_DATE, HOLIDAY_YN, FN_DAY_NAME(CALN_DATE) AS YOIL FROM ZX020MS"
                                " WHERE CALN_DATE BETWEEN :F AND :T ORDER BY CALN_DATE"));
        q.setParam(QStringLiteral("F"), from);
        q.setParam(QStringLiteral("T"), to);
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
}
// What check-in and settlement ask of a locker, on a year of visits.
void BM_LockerInfo(benchmark::State& state)
{
    const QString day = daysAgo(30);
    for (auto _ : state) {
        TLockerInfo info;
        GetLockerInfo(day, QStringLiteral("150"), info);
        benchmark::DoNotOptimize(info.LockerSeq);
    }
}

void BM_LockerFreeAndNextSeq(benchmark::State& state)
{
    const QString day = daysAgo(200);
    for (auto _ : state)   // as the check-in asks both of the locker it takes
        benchmark::DoNotOptimize(GetLockerFreeAndNextSeq(day, QStringLiteral("120")).NextSeq);
}

void BM_DayVisitorCount(benchmark::State& state)
{
    const QString day = daysAgo(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetVisitorCount(day));
}

// The smallest look-up: one row by its key.
void BM_EmpName(benchmark::State& state)
{
    const QString empNo = resort_db::demo::kEmpNo;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetEmpName(empNo));
}

// The locker search of a busy day: every visit with its course name (a
// database function per row).
void BM_LockerSearchDay(benchmark::State& state)
{
    const QString day = daysAgo(30);
    for (auto _ : state) {
        SqlQuery q;
        q.setSql(LockerVisitSql() + QStringLiteral(" ORDER BY H.LOCKER_NO"));
        q.setParam(QStringLiteral("SALE_DATE"), day);
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
}

// A month of visits read whole, as a statistics screen would.
void BM_MonthOfVisits(benchmark::State& state)
{
    const QString from = daysAgo(60);
    const QString to = daysAgo(30);
    for (auto _ : state) {
        SqlQuery q;
        q.setSql(QStringLiteral("SELECT SALE_DATE, COME_COURSE, COUNT(*) AS CNT FROM HA010MS"
                                " WHERE SALE_DATE BETWEEN :F AND :T GROUP BY SALE_DATE, COME_COURSE"));
        q.setParam(QStringLiteral("F"), from);
        q.setParam(QStringLiteral("T"), to);
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
}

// ---- what a check-in desk waits on, on today's demo day ----------------------

QString todayText()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}


// Both tee sheets of a day as the check-in screen reads them; the rows and
// how many of them carry a reservation.
std::pair<int, int> readTeeSheets(const QString& date)
{
    int rows = 0, booked = 0;
    for (const QString& course : {QStringLiteral("IC"), QStringLiteral("OC")}) {
        SqlQuery q;
        q.setSql(QString::fromLatin1(hai010sql::kTeeSheetSql));
        hai010sql::bindTeeSheet(q, date, course);
        q.open();
        QueryCloser closer(q);
        rows += q.recordCount();
        for (q.first(); !q.eof(); q.next())
            booked += q.field(QStringLiteral("RSV_NO")).isEmpty() ? 0 : 1;
    }
    return {rows, booked};
}

void BM_TeeSheetsToday(benchmark::State& state)
{
    const QString today = todayText();
    const auto [rows, booked] = readTeeSheets(today);
    if (rows < 2 * resort_db::teeSheetTimes().size() - 4 || booked < 40)
        refuse(QStringLiteral("today's tee sheets read %1 rows, %2 booked").arg(rows).arg(booked));
    for (auto _ : state)
        benchmark::DoNotOptimize(readTeeSheets(today));
}

// A full day of the year: about seventy teams booked or walked in, each
// booking with its protected mobile number.
void BM_TeeSheetsBusyDay(benchmark::State& state)
{
    const QString day = daysAgo(10);
    const auto [rows, booked] = readTeeSheets(day);
    if (rows < 2 * resort_db::teeSheetTimes().size() - 4 || booked < 50)
        refuse(QStringLiteral("the tee sheets of %1 read %2 rows, %3 booked").arg(day).arg(rows).arg(booked));
    for (auto _ : state)
        benchmark::DoNotOptimize(readTeeSheets(day));
}

// The team of a tee slot and its charges, as a click on the tee sheet reads them.
std::pair<int, qint64> readTeam(const QString& date, const QString& course, const QString& time)
{
    SqlQuery team;
    team.setSql(QString::fromLatin1(hai010sql::kVisitorSql));
    team.setParam(QStringLiteral("SALE_DATE"), date);
    team.setParam(QStringLiteral("COME_COURSE"), course);
    team.setParam(QStringLiteral("COME_TIME"), time);
    team.open();
    QueryCloser teamCloser(team);
    SqlQuery charges;
    charges.setSql(QString::fromLatin1(hai010sql::kChargeSql));
    hai010sql::bindCharges(charges, date, course, time);
    charges.open();
    QueryCloser chargesCloser(charges);
    qint64 total = 0;
    for (charges.first(); !charges.eof(); charges.next())
        total += charges.field(QStringLiteral("GREEN_FEE")).toLongLong() + charges.field(QStringLiteral("CART_FEE")).toLongLong();
    return {team.recordCount() == charges.recordCount() ? team.recordCount() : -1, total};
}

// Today's team that has checked in with a cart: its green-fee and cart lines.
void BM_SlotTeamAndCharges(benchmark::State& state)
{
    const QString today = todayText();
    SqlQuery slot;
    slot.setSql(QStringLiteral("SELECT COME_COURSE, COME_TIME FROM HA020MS WHERE SALE_DATE = :D AND MENU_GUBUN = '22'"
                               " ORDER BY COME_COURSE, COME_TIME LIMIT 1"));
    slot.setParam(QStringLiteral("D"), today);
    slot.open();
    if (slot.isEmpty())
        refuse(QStringLiteral("no team of today with a cart"));
    const QString course = slot.field(QStringLiteral("COME_COURSE"));
    const QString time = slot.field(QStringLiteral("COME_TIME"));
    slot.close();
    const auto [visitors, total] = readTeam(today, course, time);
    if (visitors < 3 || total <= kCartFee)
        refuse(QStringLiteral("the team of %1 %2 read %3 visitors, %4 won").arg(course, time).arg(visitors).arg(total));
    for (auto _ : state)
        benchmark::DoNotOptimize(readTeam(today, course, time));
}

// One list of the locker board for both sexes, as the board searches it.
int readBoardList(int list, const QString& date)
{
    int rows = 0;
    for (const bool women : {false, true}) {
        SqlQuery q;
        q.setSql(hah010sql::listSql(list, women));
        if (q.hasParam(QStringLiteral("SALEDATE")))
            q.setParam(QStringLiteral("SALEDATE"), date);
        q.open();
        rows += q.recordCount();
        q.close();
    }
    return rows;
}

template <int List>
void BM_LockerBoard(benchmark::State& state)
{
    const QString today = todayText();
    if (readBoardList(List, today) == 0)
        refuse(QStringLiteral("locker board list %1 is empty").arg(List));
    for (auto _ : state)
        benchmark::DoNotOptimize(readBoardList(List, today));
}

// A visitor priced as the check-in screen prices a row (CallGolfCharge on
// its own procedure object), 18 holes at the standard rate.
TChargeInfo priceVisitor(StoredProc& p, const QString& date, const QString& memberNo, const QString& charge,
                         const QString& course, const QString& time)
{
    TChargeInfo info;
    CallGolfCharge(p, date, memberNo, charge, QStringLiteral("00"), QStringLiteral("A2"), course, time, info);
    return info;
}

// A member of the demo on a tee time of today.
void BM_PriceVisitor(benchmark::State& state)
{
    const QString today = todayText();
    const QString time = resort_db::teeSheetTimes().at(30);
    StoredProc p;
    const TChargeInfo first =
        priceVisitor(p, today, QStringLiteral("0010010001"), QStringLiteral("00"), QStringLiteral("IC"), time);
    if (!first.Msg.isEmpty() || first.GreenFee.toLongLong() <= 0)
        refuse(QStringLiteral("PR_HZI010_01 answered \"%1\", fee \"%2\"").arg(first.Msg, first.GreenFee));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            priceVisitor(p, today, QStringLiteral("0010010001"), QStringLiteral("00"), QStringLiteral("IC"), time));
}

// A walk-in team of four on a free tee time of today, saved as the check-in
// screen saves it: inside one transaction the desk's four marked lockers
// turn "M" into "I", the walk-in booking, one visit per visitor and the
// cart fee. Each iteration is rolled back, so that each does the same work.
class TeamSave {
public:
    TeamSave()
    {
        m_walkIn.setProcName(QStringLiteral("PR_CAI020_01"));
        m_visit.setProcName(QStringLiteral("PR_HAI010_01"));
        m_cart.setProcName(QStringLiteral("PR_HAI010_03"));
        for (StoredProc* p : {&m_walkIn, &m_visit, &m_cart})
            p->setFailsWholeSave(true);   // as the check-in's save calls them
        StoredProc pricing;
        m_price = priceVisitor(pricing, m_date, QString(), QStringLiteral("10"), m_course, m_time);
        if (!m_price.Msg.isEmpty())
            refuse(QStringLiteral("PR_HZI010_01 answered \"%1\"").arg(m_price.Msg));
        // the clerk has taken the four lockers on the board: this desk's marks
        for (const QString& l : m_lockers)
            if (!SetLockerStat(l, QString::fromLatin1(kLockerVacant), QString::fromLatin1(kLockerMarked), true))
                refuse(QStringLiteral("locker %1 is not vacant (%2)").arg(l, GetLockerStat(l)));
    }
    ~TeamSave()
    {
        for (const QString& l : m_lockers)
            SetLockerStat(l, QString::fromLatin1(kLockerMarked), QString::fromLatin1(kLockerVacant), true);
    }

    // One save, rolled back; with `check` the writes are counted before the rollback.
    void run(bool check)
    {
        try {
            TransactionScope tx(g_dm, QStringLiteral("golf-bench"));
            // the check-in claims its marks in one statement
            if (!SetLockerStats(m_lockers, QString::fromLatin1(kLockerMarked), QString::fromLatin1(kLockerInUse), true))
                refuse(QStringLiteral("lockers %1 were not this desk's marks").arg(m_lockers.join(u' ')));
            const QString rsvNo = walkIn();
            for (int i = 0; i < m_lockers.size(); ++i)
                visit(rsvNo, i);
            cartFee();
            if (check)
                checkWrites(rsvNo);
            tx.rollback();
        } catch (const std::exception& e) {
            refuse(QStringLiteral("the team's save failed: ") + QString::fromUtf8(e.what()));
        }
    }

    // After the rollback: nothing of the save is left, the lockers are marked again.
    void checkRolledBack()
    {
        if (count(QStringLiteral("SELECT COUNT(*) AS N FROM HA010MS WHERE SALE_DATE = :D AND COME_COURSE = :C"
                                 " AND COME_TIME = :T")) != 0)
            refuse(QStringLiteral("the rolled-back save left visits"));
        for (const QString& l : m_lockers)
            if (GetLockerStat(l) != QLatin1String(kLockerMarked))
                refuse(QStringLiteral("locker %1 is %2 after the rollback").arg(l, GetLockerStat(l)));
    }

private:
    QString walkIn()
    {
        StoredProc& p = m_walkIn;
        p.clearParams();
        p.setParam(QStringLiteral("ARSV_NO"), QString());
        p.setParam(QStringLiteral("ASTATUS_CODE"), QStringLiteral("WI"));
        p.setParam(QStringLiteral("ACHARGE_GUBUN"), QStringLiteral("10"));
        p.setParam(QStringLiteral("ARATE_GUBUN"), QStringLiteral("00"));
        p.setParam(QStringLiteral("AGUEST_TYPE"), m_price.GuestType);
        p.setParam(QStringLiteral("ACOME_DATE"), m_date);
        p.setParam(QStringLiteral("ACOME_TIME"), m_time);
        p.setParam(QStringLiteral("ACOURSE_CODE"), m_course);
        p.setParam(QStringLiteral("AGUEST_NAME"), name(0));
        p.setParam(QStringLiteral("AGUEST_TEL_NO"), QStringLiteral("0000000000"));
        p.setParam(QStringLiteral("APERSON_CNT"), QString::number(m_lockers.size()));
        p.setParam(QStringLiteral("ARSV_GUBUN"), QStringLiteral("10"));
        p.setParam(QStringLiteral("AREMARKS"), QStringLiteral("W/I 내장"));
        setAuditParams(p, true);
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
        p.exec();
        if (p.out(QStringLiteral("AMSGCODE")) != QLatin1String("0000"))
            refuse(QStringLiteral("PR_CAI020_01 answered %1 \"%2\"").arg(p.out(QStringLiteral("AMSGCODE")),
                                                                          p.out(QStringLiteral("AMSG"))));
        return p.out(QStringLiteral("ARSV_NO"));
    }

    void visit(const QString& rsvNo, int i)
    {
        StoredProc& p = m_visit;
        p.clearParams();
        // a new row as the screen sends it: the kinds the pricing gave, no pay locker of its own
        const std::pair<const char*, QString> values[] = {
            {"ASALE_DATE", m_date},
            {"ACOME_COURSE", m_course},
            {"ACOME_TIME", m_time},
            {"ARSV_NO", rsvNo},
            {"AVIP_YN", QStringLiteral("N")},
            {"ARSV_GUBUN", QStringLiteral("10")},
            {"ACOME_NAME", name(i)},
            {"ALOCKER_NO", m_lockers.at(i)},
            {"ALOCKER_SEQ", QStringLiteral("1")},
            {"ACHARGE_GUBUN", QStringLiteral("10")},
            {"ARATE_GUBUN", QStringLiteral("00")},
            {"AROUND_GUBUN", QStringLiteral("A2")},
            {"ADOME_GUBUN", QStringLiteral("1")},
            {"ASEX_GUBUN", QStringLiteral("1")},
            {"APAY_YN", QStringLiteral("N")},
            {"ACOME_SEQ", QString::number(i + 1)},
            {"AGUEST_TYPE", m_price.GuestType},
            {"ABUSINESS_GUBUN", m_price.BusinessGubun},
            {"ADETAIL_GUBUN", m_price.DetailGubun},
            {"AEDITSTATUS", QStringLiteral("2")},
        };
        for (const auto& [param, value] : values)
            p.setParam(QString::fromLatin1(param), value);
        setAuditParams(p, true);
        p.exec();
        if (!p.refusal().isEmpty())
            refuse(QStringLiteral("PR_HAI010_01 refused: ") + p.refusal());
    }

    void cartFee()
    {
        StoredProc& p = m_cart;
        p.clearParams();
        p.setParam(QStringLiteral("ASALE_DATE"), m_date);
        p.setParam(QStringLiteral("ACOME_COURSE"), m_course);
        p.setParam(QStringLiteral("ACOME_TIME"), m_time);
        p.setParam(QStringLiteral("ACART_CNT"), QStringLiteral("1"));
        p.setParam(QStringLiteral("ACART_DC"), QStringLiteral("0"));
        setAuditParams(p, true);
        p.exec();
        if (!p.out(QStringLiteral("AMSG")).isEmpty())
            refuse(QStringLiteral("PR_HAI010_03 answered \"%1\"").arg(p.out(QStringLiteral("AMSG"))));
    }

    qint64 count(const QString& sql, const QString& rsvNo = QString())
    {
        SqlQuery q;
        q.setSql(sql);
        for (const auto& [param, value] : {std::pair{QStringLiteral("D"), m_date}, std::pair{QStringLiteral("C"), m_course},
                                          std::pair{QStringLiteral("T"), m_time}, std::pair{QStringLiteral("R"), rsvNo}})
            if (q.hasParam(param))
                q.setParam(param, value);
        q.open();
        return q.field(QStringLiteral("N")).toLongLong();
    }

    void checkWrites(const QString& rsvNo)
    {
        const qint64 visits = count(QStringLiteral("SELECT COUNT(*) AS N FROM HA010MS WHERE SALE_DATE = :D"
                                                   " AND COME_COURSE = :C AND COME_TIME = :T AND RSV_NO = :R"),
                                    rsvNo);
        const qint64 green = count(QStringLiteral("SELECT COUNT(*) AS N FROM HA020MS WHERE SALE_DATE = :D"
                                                  " AND COME_COURSE = :C AND COME_TIME = :T AND MENU_GUBUN = '21'"));
        const qint64 cart = count(QStringLiteral("SELECT CAST(COALESCE(SUM(SALE_AMT), 0) AS BIGINT) AS N FROM HA020MS"
                                                 " WHERE SALE_DATE = :D AND COME_COURSE = :C AND COME_TIME = :T"
                                                 " AND MENU_GUBUN = '22'"));
        if (visits != 4 || green != 4 || cart != kCartFee)
            refuse(QStringLiteral("the save wrote %1 visits, %2 green-fee lines, %3 won of carts").arg(visits).arg(green).arg(cart));
        for (const QString& l : m_lockers)
            if (GetLockerStat(l) != QLatin1String(kLockerInUse))
                refuse(QStringLiteral("locker %1 is %2 inside the save").arg(l, GetLockerStat(l)));
    }

    static QString name(int i) { return QStringLiteral("워크인%1").arg(i + 1); }

    const QString m_date = todayText();
    const QString m_course = kWalkInCourse;
    const QString m_time = walkInTime();
    const QStringList m_lockers = {QStringLiteral("301"), QStringLiteral("302"), QStringLiteral("303"),
                                   QStringLiteral("304")};
    TChargeInfo m_price;
    StoredProc m_walkIn, m_visit, m_cart;
};

void BM_SaveTeamOfFour(benchmark::State& state)
{
    TeamSave save;
    save.run(true);
    save.checkRolledBack();
    for (auto _ : state)
        save.run(false);
    save.checkRolledBack();
}

// A visit of today to settle: unpaid, with post-pay lines (and an event
// number when the unit is the event group).
struct Visit {
    QString date, lockerNo, lockerSeq;
};
Visit visitToSettle(const QString& payUnit)
{
    SqlQuery q;
    q.setSql(QStringLiteral("SELECT V.LOCKER_NO, V.LOCKER_SEQ FROM HA010MS V"
                            " WHERE V.SALE_DATE = :D AND V.PAY_YN = 'N'"
                            "   AND (CAST(:UNIT AS TEXT) <> 'C' OR V.EVENT_NO IS NOT NULL)"
                            "   AND EXISTS (SELECT 1 FROM HA030MS P WHERE P.SALE_DATE = V.SALE_DATE"
                            "                  AND P.DECI_LOCKER_NO = V.LOCKER_NO AND P.DECI_LOCKER_SEQ = V.LOCKER_SEQ)"
                            " ORDER BY V.COME_COURSE, V.COME_TIME, V.LOCKER_NO LIMIT 1"));
    q.setParam(QStringLiteral("D"), todayText());
    q.setParam(QStringLiteral("UNIT"), payUnit);
    q.open();
    if (q.isEmpty())
        refuse(QStringLiteral("no unpaid visit of today with post-pay for pay unit ") + payUnit);
    return {todayText(), q.field(QStringLiteral("LOCKER_NO")), q.field(QStringLiteral("LOCKER_SEQ"))};
}

// What the settlement screen reads to load a pay unit: its rows with every
// amount, then the head counts. Answers the rows read.
int loadPayUnit(const Visit& v, const QString& payUnit)
{
    SqlQuery sums;
    sums.setSql(QString::fromLatin1(hai030sql::payUnitSumSql(payUnit, false)));
    hai030sql::bindPayUnitSums(sums, v.date, v.lockerNo, v.lockerSeq);
    sums.open();
    QueryCloser sumsCloser(sums);
    SqlQuery counts;
    counts.setSql(QString::fromLatin1(hai030sql::chargeCountSql(payUnit)));
    hai030sql::bindChargeCounts(counts, v.date, v.lockerNo, v.lockerSeq);
    counts.open();
    QueryCloser countsCloser(counts);
    return counts.isEmpty() ? -1 : sums.recordCount();
}

// Team, pay-locker group and event group of a visit of today.
template <char Unit>
void BM_LoadPayUnit(benchmark::State& state)
{
    const QString unit(QChar::fromLatin1(Unit));
    const Visit v = visitToSettle(unit);
    if (loadPayUnit(v, unit) < 1)
        refuse(QStringLiteral("pay unit %1 of locker %2 loads nothing").arg(unit, v.lockerNo));
    for (auto _ : state)
        benchmark::DoNotOptimize(loadPayUnit(v, unit));
}

// The settlement payment of a team of today in cash, as the payment dialog
// saves it (`TfrmHZH120::SavePayment`: the visits, the settlement rows under
// a new number, the payment and its accounting lines), rolled back each time.
void BM_SavePaymentTeam(benchmark::State& state)
{
    const QString unit = QStringLiteral("A");
    const Visit v = visitToSettle(unit);
    SqlQuery sums;
    sums.setSql(QString::fromLatin1(hai030sql::payUnitSumSql(unit, false)));
    hai030sql::bindPayUnitSums(sums, v.date, v.lockerNo, v.lockerSeq);
    sums.open();
    QList<QStringList> grid(sums.rows().begin(), sums.rows().end());
    sums.close();
    int current = -1;
    for (int i = 0; i < grid.size(); ++i)
        if (grid[i].value(TfrmHZH120::colLockerNo) == v.lockerNo)
            current = i;
    if (current < 0)
        refuse(QStringLiteral("locker %1 is not on its team's rows").arg(v.lockerNo));
    const qint64 total = grid[current].value(TfrmHZH120::colPayTotAmt).toLongLong();
    const std::unique_ptr<TfrmHZH120> d(createForm<TfrmHZH120>());
    TfrmHZH120& dlg = *d;
    dlg.SaleDate = v.date;
    dlg.LockerNo = v.lockerNo;
    dlg.LockerSeq = v.lockerSeq;
    dlg.PayUnit = unit;
    dlg.ComeName = grid[current].value(TfrmHZH120::colComeName);
    dlg.SetPayAmounts(total, 0);
    dlg.show();
    dlg.famIpgum->sbtCash->click();
    dlg.famIpgum->wneCashAmt->setValue(total);
    emit dlg.famIpgum->wneCashAmt->valueChanged(total);   // as the clerk's typing does
    if (total <= 0 || dlg.famIpgum->wnlCashAmt->value() != total)
        refuse(QStringLiteral("the cash part of locker %1 is not its total %2").arg(v.lockerNo).arg(total));
    auto save = [&](bool check) {
        QList<QStringList> rows = grid;
        TransactionScope tx(g_dm, QStringLiteral("golf-bench"));
        dlg.SavePayment(rows, current);
        if (check) {
            SqlQuery q;
            q.setSql(QStringLiteral("SELECT CAST(COALESCE(SUM(PAY_AMT), 0) AS BIGINT) AS N FROM HA050MS"
                                    " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ"));
            hai030sql::bindVisit(q, v.date, v.lockerNo, v.lockerSeq);
            q.open();
            if (q.field(QStringLiteral("N")).toLongLong() != total)
                refuse(QStringLiteral("the payment of locker %1 stored %2, not %3")
                           .arg(v.lockerNo, q.field(QStringLiteral("N")))
                           .arg(total));
        }
        tx.rollback();
    };
    try {
        save(true);
        for (auto _ : state)
            save(false);
    } catch (const std::exception& e) {
        refuse(QStringLiteral("the payment's save failed: ") + QString::fromUtf8(e.what()));
    }
}

// The stored rows of a settled team of yesterday, by its pay number.
void BM_LoadSettledRows(benchmark::State& state)
{
    SqlQuery pick;
    pick.setSql(QStringLiteral("SELECT SALE_DATE, LOCKER_NO, LOCKER_SEQ FROM HA070MS WHERE SALE_DATE = :D"
                               " ORDER BY PAY_NO, LOCKER_NO LIMIT 1"));
    pick.setParam(QStringLiteral("D"), QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd")));
    pick.open();
    if (pick.isEmpty())
        refuse(QStringLiteral("no settlement rows yesterday"));
    const Visit v{pick.field(QStringLiteral("SALE_DATE")), pick.field(QStringLiteral("LOCKER_NO")),
                  pick.field(QStringLiteral("LOCKER_SEQ"))};
    pick.close();
    auto load = [&v] {
        SqlQuery q;
        q.setSql(QString::fromLatin1(hai030sql::kSettledRowsSql));
        hai030sql::bindVisit(q, v.date, v.lockerNo, v.lockerSeq);
        q.open();
        const int rows = q.recordCount();
        q.close();
        return rows;
    };
    if (load() < 2)
        refuse(QStringLiteral("the settled team of locker %1 loads fewer than two rows").arg(v.lockerNo));
    for (auto _ : state)
        benchmark::DoNotOptimize(load());
}

// The post-pay guard that the merge, the split and the payment ask first.
template <char Unit>
void BM_PostPayGuard(benchmark::State& state)
{
    const QString unit(QChar::fromLatin1(Unit));
    const Visit v = visitToSettle(unit);
    auto guard = [&v, &unit] {
        SqlQuery q;
        q.setSql(QString::fromLatin1(hai030sql::hublCheckSql(unit)));
        hai030sql::bindHublCheck(q, v.date, v.lockerNo, v.lockerSeq);
        q.open();
        qint64 sum = 0;   // the post-pay of every visit, as the screen adds it up
        for (; !q.eof(); q.next())
            sum += q.fieldAt(2).toLongLong();
        q.close();
        return sum;
    };
    if (guard() <= 0)
        refuse(QStringLiteral("the guard of locker %1 sums no post-pay").arg(v.lockerNo));
    for (auto _ : state)
        benchmark::DoNotOptimize(guard());
}

// What the prepaid-settlement screen reads to list a group before its
// prepayment: one row per visit with its entrance, cart and rental.
template <char Unit>
void BM_LoadPrepayGroup(benchmark::State& state)
{
    const QString unit(QChar::fromLatin1(Unit));
    const Visit v = visitToSettle(unit);
    auto load = [&v, &unit] {
        SqlQuery q;
        q.setSql(QString::fromLatin1(hai020sql::payUnitSumSql(unit)));
        hai020sql::bindPayUnitSums(q, v.date, v.lockerNo, v.lockerSeq);
        q.open();
        const int rows = q.recordCount();
        q.close();
        return rows;
    };
    if (load() < 1)
        refuse(QStringLiteral("the prepaid group %1 of locker %2 lists nothing").arg(unit, v.lockerNo));
    for (auto _ : state)
        benchmark::DoNotOptimize(load());
}

// The teams of a full day of the year, one row per tee time with its places.
void BM_HAS050(benchmark::State& state)
{
    const QString day = daysAgo(10);
    benchScreen<TfrmHAS050>(state, "HAS050", 50, [&day](TfrmHAS050& f) { f.mdtWorkDate->setValue(day); });
}

// Today's unsettled visits with what each owes (the year's past days are all
// paid): the morning's teams checked in and the demo's open ones.
void BM_HAS090(benchmark::State& state)
{
    const QString day = todayText();
    benchScreen<TfrmHAS090>(state, "HAS090", 50, [&day](TfrmHAS090& f) { f.mdtWorkDate->setValue(day); });
}

// A locker's visits over every day of the year, no dates: "101", the first
// men's locker, is taken nearly every day.
void BM_HAS110(benchmark::State& state)
{
    benchScreen<TfrmHAS110>(state, "HAS110", 300, [](TfrmHAS110& f) {
        f.mdtWorkDate->setValue(QString());
        f.mdtWorkDateTo->setValue(QString());
        f.edtLockerNo->setText(QStringLiteral("101"));
    });
}

// A member family's check-ins and check-outs over the year, no dates: the
// number typed and the field left, which fills the member's name.
void BM_HAS120(benchmark::State& state)
{
    benchScreen<TfrmHAS120>(state, "HAS120", 100, [](TfrmHAS120& f) {
        f.mdtWorkDate->setValue(QString());
        f.mdtWorkDateTo->setValue(QString());
        f.edtMemberNo->setText(QStringLiteral("0010010001"));
        f.edtExit(f.edtMemberNo);
    });
}

// A business day of the year on one page: the eight grids and the totals.
void BM_HBS020(benchmark::State& state)
{
    std::unique_ptr<TfrmHBS020> f(createForm<TfrmHBS020>());
    f->mdtWorkDate->setValue(daysAgo(10));
    if (!f->LoadBusinessDay() || f->rgrCharge->memModel()->rowCount() == 0)
        refuse(QStringLiteral("HBS020 loads no day"));
    for (auto _ : state)
        benchmark::DoNotOptimize(f->LoadBusinessDay());
}

// The daily work report's figures: the day before and the year up to it
// (visitors by class, net sales per menu kind and outlet), the reservations
// and protocol guests of both days.
void BM_HBS030(benchmark::State& state)
{
    std::unique_ptr<TfrmHBS030> f(createForm<TfrmHBS030>());
    f->mdtWorkDate->setValue(daysAgo(9));
    std::unique_ptr<TfrmHBP030> report(createForm<TfrmHBP030>());
    if (!f->FillReport(*report) || report->label(QStringLiteral("qrlYearSumTot")).text().isEmpty())
        refuse(QStringLiteral("HBS030 fills no report"));
    for (auto _ : state)
        benchmark::DoNotOptimize(f->FillReport(*report));
}

// A full day's sales per course and tee time with the day's footer.
void BM_HBS040(benchmark::State& state)
{
    const QString day = daysAgo(10);
    benchScreen<TfrmHBS040>(state, "HBS040", 50, [&day](TfrmHBS040& f) { f.mdtWorkDate->setValue(day); });
}

// A full day's caddie and cart assignment per tee slot of its visits.
void BM_HDS060(benchmark::State& state)
{
    const QString day = daysAgo(10);
    benchScreen<TfrmHDS060>(state, "HDS060", 50, [&day](TfrmHDS060& f) { f.mdtWorkDate->setValue(day); });
}

// Every active caddie's turn-outs per day of a month of the year.
void BM_HDS070(benchmark::State& state)
{
    const QString month = daysAgo(40).left(6);
    benchScreen<TfrmHDS070>(state, "HDS070", 15, [&month](TfrmHDS070& f) { f.mdtWorkDate->setValue(month); });
}

// The same per month of the year of forty days ago (nearly all of it generated).
void BM_HDS080(benchmark::State& state)
{
    const QString year = daysAgo(40).left(4);
    benchScreen<TfrmHDS080>(state, "HDS080", 15, [&year](TfrmHDS080& f) { f.mdtWorkDate->setValue(year); });
}

// The carts' runs over a month.
void BM_HGS020(benchmark::State& state)
{
    const QString from = daysAgo(40), to = daysAgo(10);
    benchScreen<TfrmHGS020>(state, "HGS020", 10, [&from, &to](TfrmHGS020& f) {
        f.mdtWorkDateFrom->setValue(from);
        f.mdtWorkDateTo->setValue(to);
    });
}

const Timing kTimings[] = {
    {"BM_RoundTrip", BM_RoundTrip, benchmark::kMicrosecond, {.statements = 1}, "SELECT 1 (a round trip)"},
    {"BM_MenuBuild", BM_MenuBuild, benchmark::kMillisecond, kScreenTarget, "the main window's menu built"},
    {"BM_CodeCombo", BM_CodeCombo, benchmark::kMicrosecond, kDeskTarget, "a code combo filled"},
    {"BM_CalendarYear", BM_CalendarYear, benchmark::kMillisecond, kDeskTarget, "a year of the calendar (HGS020)"},
    {"BM_LockerInfo", BM_LockerInfo, benchmark::kMicrosecond, kLookUpTarget, "a locker's visit"},
    {"BM_LockerFreeAndNextSeq", BM_LockerFreeAndNextSeq, benchmark::kMicrosecond, kLookUpTarget, "a locker's free check and next sequence"},
    {"BM_DayVisitorCount", BM_DayVisitorCount, benchmark::kMicrosecond, kLookUpTarget, "a day's visitor count"},
    {"BM_EmpName", BM_EmpName, benchmark::kMicrosecond, kLookUpTarget, "an employee's name"},
    {"BM_LockerSearchDay", BM_LockerSearchDay, benchmark::kMillisecond, kDeskTarget, "a day's visits searched"},
    {"BM_MonthOfVisits", BM_MonthOfVisits, benchmark::kMillisecond, kDeskTarget, "a month of visits grouped"},
    {"BM_TeeSheetsToday", BM_TeeSheetsToday, benchmark::kMillisecond, kTeeSheetTarget, "today's tee sheets"},
    {"BM_TeeSheetsBusyDay", BM_TeeSheetsBusyDay, benchmark::kMillisecond, kTeeSheetTarget, "the tee sheets of a busy day"},
    {"BM_SlotTeamAndCharges", BM_SlotTeamAndCharges, benchmark::kMillisecond, kDeskTarget, "a slot's team and charges"},
    {"BM_LockerBoardVacant", BM_LockerBoard<0>, benchmark::kMillisecond, kDeskTarget, "the locker board: vacant"},
    {"BM_LockerBoardInUse", BM_LockerBoard<1>, benchmark::kMillisecond, kDeskTarget, "the locker board: in use"},
    {"BM_LockerBoardMarked", BM_LockerBoard<2>, benchmark::kMillisecond, kDeskTarget, "the locker board: being registered"},
    {"BM_LockerBoardOutOfOrder", BM_LockerBoard<3>, benchmark::kMillisecond, kDeskTarget, "the locker board: out of order"},
    {"BM_PriceVisitor", BM_PriceVisitor, benchmark::kMillisecond, {.ms = 10, .statements = 3}, "pricing a visitor (three look-ups)"},
    {"BM_SaveTeamOfFour", BM_SaveTeamOfFour, benchmark::kMillisecond, kSaveTarget, "save a team of four"},
    {"BM_LoadPayUnitTeam", BM_LoadPayUnit<'A'>, benchmark::kMillisecond, kDeskTarget, "a team's pay unit loaded"},
    {"BM_LoadPayUnitPayLocker", BM_LoadPayUnit<'B'>, benchmark::kMillisecond, kDeskTarget, "a pay-locker group loaded"},
    {"BM_LoadPayUnitEvent", BM_LoadPayUnit<'C'>, benchmark::kMillisecond, kDeskTarget, "an event group loaded"},
    {"BM_LoadSettledRows", BM_LoadSettledRows, benchmark::kMillisecond, kDeskTarget, "a settled team's stored rows"},
    {"BM_SavePaymentTeam", BM_SavePaymentTeam, benchmark::kMillisecond, kSaveTarget, "a settlement payment"},
    {"BM_PostPayGuardTeam", BM_PostPayGuard<'A'>, benchmark::kMillisecond, kDeskTarget, "the post-pay guard of a team"},
    {"BM_PostPayGuardPayLocker", BM_PostPayGuard<'B'>, benchmark::kMillisecond, kDeskTarget, "the post-pay guard of a pay-locker group"},
    {"BM_PostPayGuardEvent", BM_PostPayGuard<'C'>, benchmark::kMillisecond, kDeskTarget, "the post-pay guard of an event group"},
    {"BM_LoadPrepayGroupTeam", BM_LoadPrepayGroup<'A'>, benchmark::kMillisecond, kDeskTarget, "a team before its prepayment"},
    {"BM_LoadPrepayGroupPayLocker", BM_LoadPrepayGroup<'B'>, benchmark::kMillisecond, kDeskTarget, "a pay-locker group before its prepayment"},
    {"BM_LoadPrepayGroupEvent", BM_LoadPrepayGroup<'C'>, benchmark::kMillisecond, kDeskTarget, "an event group before its prepayment"},
    {"BM_HAS050", BM_HAS050, benchmark::kMillisecond, kDeskTarget, "HAS050 a full day's teams"},
    {"BM_HAS090", BM_HAS090, benchmark::kMillisecond, kDeskTarget, "HAS090 today's unsettled lockers"},
    {"BM_HAS110", BM_HAS110, benchmark::kMillisecond, kDeskTarget, "HAS110 a locker's visits, whole history", true},
    {"BM_HAS120", BM_HAS120, benchmark::kMillisecond, kDeskTarget, "HAS120 a member family's visits, whole history", true},
    {"BM_HBS020", BM_HBS020, benchmark::kMillisecond, kDeskTarget, "HBS020 a day's business page"},
    {"BM_HBS030", BM_HBS030, benchmark::kMillisecond, kStatisticsTarget, "HBS030 the work report, the day and the year to it"},
    {"BM_HBS040", BM_HBS040, benchmark::kMillisecond, kDeskTarget, "HBS040 a day's sales per tee time"},
    {"BM_HDS060", BM_HDS060, benchmark::kMillisecond, kDeskTarget, "HDS060 a day's caddie assignment"},
    {"BM_HDS070", BM_HDS070, benchmark::kMillisecond, kStatisticsTarget, "HDS070 caddies' turn-outs per day of a month"},
    {"BM_HDS080", BM_HDS080, benchmark::kMillisecond, kStatisticsTarget, "HDS080 caddies' turn-outs per month of a year"},
    {"BM_HGS020", BM_HGS020, benchmark::kMillisecond, kDeskTarget, "HGS020 the carts' runs over a month"},
};

int usage()
{
    std::fprintf(stderr, "usage: golf-bench [--db pg://host[:port]/db]... [--user NAME] [--password-file FILE] "
                         "[--replace] [--years N] [--five-year-rows] [--keep-file] [--benchmark_...]\n");
    return 2;
}

// The processor's name as the system gives it.
QString processorName()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly))
        for (QByteArray line = info.readLine(); !line.isEmpty(); line = info.readLine())
            if (line.startsWith("model name"))
                return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
    return QSysInfo::currentCpuArchitecture();
}

// What golf-bench-table reads besides the figures: each timing's words,
// targets and group, and the machine. In the JSON output's "context".
void describeRun(const std::vector<Timing>& timings, int years)
{
    QJsonArray rows;
    for (const Timing& t : timings) {
        QJsonObject row{{QStringLiteral("name"), QString::fromStdString(t.name)},
                        {QStringLiteral("action"), QString::fromStdString(t.action)},
                        {QStringLiteral("group"), QString::fromStdString(t.group)}};
        const std::pair<const char*, double> targets[] = {{"ms", t.target.ms},
                                                          {"pgRatio", t.target.pgRatio},
                                                          {"statements", t.target.statements},
                                                          {"rssMb", t.target.rssMb}};
        for (const auto& [key, value] : targets)
            if (value > 0)
                row.insert(QLatin1String(key), value);
        rows.append(row);
    }
    benchmark::AddCustomContext("golf_timings", QJsonDocument(rows).toJson(QJsonDocument::Compact).toStdString());
    benchmark::AddCustomContext("golf_processor", processorName().toStdString());
    benchmark::AddCustomContext("golf_system", QSysInfo::prettyProductName().toStdString());
    benchmark::AddCustomContext("golf_years", std::to_string(years));
}
} // namespace

namespace bench {

[[noreturn]] void refuse(const QString& what)
{
    std::fprintf(stderr, "golf-bench: %s on %s\n", qPrintable(what), qPrintable(g_current->label));
    endRun();
}

Timings::Timings(std::initializer_list<Timing> timings)
{
    registry().insert(registry().end(), timings.begin(), timings.end());
}

std::vector<Timing>& Timings::registry()
{
    static std::vector<Timing> timings;
    return timings;
}

QString daysAgo(int n)
{
    return QDate::currentDate().addDays(-n).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("GOLF_MESSAGE_LOG"))   // a failed connect says why on stderr, not in a box
        qputenv("GOLF_MESSAGE_LOG", "-");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);   // takes its own --benchmark_ options out

    QStringList pgNames;
    QString user;
    QString password;
    bool replace = false;
    bool keepFile = false;
    bool fiveYearRows = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        auto value = [&](const QString& option, QString* out) {
            if (arg.startsWith(option + u'='))
                *out = arg.mid(option.size() + 1);
            else if (arg == option && i + 1 < argc)
                *out = QString::fromLocal8Bit(argv[++i]);
            else
                return false;
            return true;
        };
        QString v;
        if (value(QStringLiteral("--db"), &v)) {
            if (!DbDialect::isPostgresName(v)) {
                fail(QStringLiteral("--db takes pg://host[:port]/db (the SQLite file is always there)"));
                return 2;
            }
            pgNames << v;
        } else if (value(QStringLiteral("--user"), &v)) {
            user = v;
        } else if (value(QStringLiteral("--password-file"), &v)) {
            QFile f(v);
            if (!f.open(QIODevice::ReadOnly)) {
                fail(QStringLiteral("cannot read %1: %2").arg(v, f.errorString()));
                return 1;
            }
            password = QString::fromUtf8(f.readLine()).remove(u'\r').remove(u'\n');
        } else if (value(QStringLiteral("--years"), &v)) {
            bool ok = false;
            const int years = v.toInt(&ok);
            if (!ok || years < 1 || years > 10)
                return usage();
            g_days = 365 * years;
        } else if (arg == QLatin1String("--replace")) {
            replace = true;
        } else if (arg == QLatin1String("--keep-file")) {
            keepFile = true;
        } else if (arg == QLatin1String("--five-year-rows")) {
            fiveYearRows = true;   // only the rows that grow with the history
        } else {
            return usage();
        }
    }

    g_dir = new QTemporaryDir;
    if (keepFile) {
        // the generated file stays for a look with other tools
        g_dir->setAutoRemove(false);
        std::fprintf(stderr, "golf-bench: the SQLite file is %s/bench.db\n", qPrintable(g_dir->path()));
    }
    g_engines.push_back({QStringLiteral("sqlite"), g_dir->path() + QStringLiteral("/bench.db"), resort_db::demo::kDbUser,
                         resort_db::demo::kDbUser});
    for (const QString& name : pgNames)
        g_engines.push_back({QStringLiteral("pg:") + name.mid(5), name, user, password});
    // the servers first: a database that is refused ends the run before the file is built
    for (auto e = g_engines.rbegin(); e != g_engines.rend(); ++e)
        if (!buildFixture(*e, replace)) {
            delete g_dir;
            return 1;
        }

    // the stand-in's connection set-up and procedures, as the program wires them;
    // the run's folder is the program folder (the SQLite file's key)
    gExePath = g_dir->path() + u'/';
    wireResortDatabase();
    g_dm = new TfrmZZD000;
    gEmpNo = resort_db::demo::kEmpNo;
    gLocalIP = QStringLiteral("127.0.0.1");
    gProjectId = QStringLiteral("GOLF");
    for (const Engine& e : g_engines)
        g_statements[&e] = std::make_unique<ServerStatements>(e);
    registerGolfPrograms();
    SetStartCardTerminal(false);   // a screen opened starts no terminal service
    std::vector<Timing> timings(std::begin(kTimings), std::end(kTimings));
    for (const std::vector<Timing>& more : {statisticsTimings(), screenTimings(), Timings::all()})
        timings.insert(timings.end(), more.begin(), more.end());
    if (fiveYearRows)
        std::erase_if(timings, [](const Timing& t) { return !t.fiveYears; });
    describeRun(timings, g_days / 365);
    for (const Engine& e : g_engines)   // the first server's
        if (const QString& version = g_statements.at(&e)->version(); !version.isEmpty()) {
            benchmark::AddCustomContext("golf_pg_version", version.toStdString());
            break;
        }
    for (const Timing& t : timings) {
        for (const Engine& e : g_engines) {
            const std::string name = t.name + '/' + e.label.toStdString();
            auto* b = benchmark::RegisterBenchmark(name.c_str(), [&t, &e, name](benchmark::State& state) {
                use(e);
                ServerStatements& server = *g_statements.at(&e);
                server.reset();
                const qint64 before = server.count();
                t.fn(state);
                const qint64 after = server.count();
                if (before >= 0 && after >= before)
                    countStatements(state, name, after - before);
            });
            b->Unit(t.unit);
            if (t.rounds > 0)
                b->Iterations(t.rounds);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_statements.clear();
    delete g_dm;
    delete g_dir;
    return 0;
}
