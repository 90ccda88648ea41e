/*
 * Fills a database with the demo resort and holds the table of program codes. writeDemoDatabase()
 * is the whole path: it lists what the database holds, refuses or clears it, creates the schema
 * and calls buildDemo(). buildDemo() settles one protect key, gives it to the connection and runs
 * the family loaders in a single transaction, all through one DemoLoader that adds audit columns
 * and reuses prepared statements. Helpers report trouble by throwing; the public functions turn
 * that into a failure value and an optional error text.
 */
#include "Demo.h"
#include "DemoLoader.h"
#include "ProtectKey.h"
#include "ResortDb.h"
#include "SqlUtil.h"

#include <QRegularExpression>
#include <QTime>

namespace resort_db {

const QList<ProgramEntry>& golfPrograms()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Look entries up by code: captions repeat, as for HHS070 and HHS071.
    static const QList<ProgramEntry> programs = {
        {"HAI010", "내장객 등록"},
        {"HAI020", "선불정산"},
        {"HAI030", "요금정산"},
        {"HAS030", "요금정산조회 및 에러수정"},
        {"HAI040", "락카후불 등록"},
        {"HAS050", "내장현황 조회"},
        {"HAS060", "단체내장객 현황 조회"},
        {"HAS070", "선불정산현황"},
        {"HAS071", "요금정산현황"},
        {"HAS072", "요금정산현황 팀별조회"},
        {"HAS080", "물품대여현황 조회"},
        {"HAS090", "미정산 락카현황 조회"},
        {"HAS100", "예약지 현황 조회"},
        {"HAS110", "과거 내장 현황"},
        {"HAS120", "회원별 CHECK_IN_OUT현황"},
        {"HAS130", "골프 예약팀별 예상매출현황"},
        {"HBI010", "일일영업 마감작업"},
        {"HBS020", "일일영업현황 조회"},
        {"HBS030", "일일업무보고서 출력"},
        {"HBS040", "일일 매출현황 조회"},
        {"HCI010", "경기진행 등록"},
        {"HCI020", "스코어카드 등록"},
        {"HCI030", "골프기록 등록"},
        {"HCI040", "대회기록 등록"},
        {"HCI050", "회원특기사항 등록"},
        {"HCI060", "골프사고기록 등록"},
        {"HCS070", "스코어 카드현황 조회"},
        {"HCS080", "골프 기록현황 조회"},
        {"HCS090", "대회 기록현황 조회"},
        {"HCS100", "회원 특기사항 조회"},
        {"HCS110", "일자별 회원특기사항 조회"},
        {"HCS120", "골프사고 기록현황 조회"},
        {"HDI010", "캐디신상 등록"},
        {"HDI020", "캐디근태 등록"},
        {"HDI030", "캐디PENALTY 등록"},
        {"HDS040", "캐디 신상현황 조회"},
        {"HDS050", "캐디 퇴사현황 조회"},
        {"HDS060", "캐디 배치현황 조회"},
        {"HDS070", "캐디 출역현황(월별) 조회"},
        {"HDS080", "캐디 출역현황(년별) 조회"},
        {"HDS090", "캐디 PENALTY현황 조회"},
        {"HES010", "회원실적(전체)"},
        {"HES020", "회원실적(개별)"},
        {"HES030", "단체실적(전체)"},
        {"HES040", "단체실적(개별)"},
        {"HFI010", "코스제원등록"},
        {"HGI010", "카트등록"},
        {"HGS020", "카트 운행이력 조회"},
        {"HHS010", "체육진흥기금별 현황"},
        {"HHS020", "항목별 내장객 현황"},
        {"HHS030", "요금구분별현황"},
        {"HHS040", "요금구분별이용현황"},
        {"HHS050", "요금구분별 매출현황"},
        {"HHS051", "영업메뉴구분별 매출현황"},
        {"HHS060", "이용객 현황"},
        {"HHS070", "이용매출 현황"},
        {"HHS071", "이용매출 현황"},
        // the next six screens have no caption of their own; these are the menu names
        {"HHS210", "체육진흥기금 집계"},
        {"HHS260", "월별 시간대별 현황"},
        {"HHS270", "월별 락카 현황"},
        {"HID010", "정산중 표시 수정"},
        {"HID020", "지불락카 정산 수정"},
        {"HID030", "락카 팀원 수정"},
        {"HXS010", "요금모듈테스트"},
    };
    return programs;
}

namespace demo_detail {

namespace {

void checkIdentifier(const QString& name)
{
    // table and column names come from this code, never from data; still, refuse anything odd
    static const QRegularExpression re(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
    // Names are pasted into the SQL text because placeholders can stand only for values. "HA010MS"
    // passes; "ha010ms", "1A" or an empty name throws.
    if (!re.match(name).hasMatch())
        throw SqlError(QStringLiteral("잘못된 이름입니다: %1").arg(name));
}

}  // namespace

DemoLoader::DemoLoader(QSqlDatabase& db, const DemoOptions& opt)
    : m_db(db), m_opt(opt)
{
    // m_opt is the loader's own copy, so the values filled in here are what options() and today()
    // return, while the caller's options stay as they were.
    if (!m_opt.today.isValid())
        m_opt.today = QDate::currentDate();
    // Within buildDemo() the key is already set. A key made here would be unknown to the database
    // side, which gets its key through useProtectKey().
    if (m_opt.protectKey.isEmpty())
        m_opt.protectKey = newProtectKey();
    // Taken once, so rows without their own I_DATE or U_DATE share one 14-digit stamp. The day is
    // the demo's today, the time the host's.
    m_stamp = todayText() + QTime::currentTime().toString(QStringLiteral("HHmmss"));
}

void DemoLoader::insert(const QString& table, const QVariantMap& values)
{
    QVariantMap row = values;
    static const QString auditEmp = QStringLiteral("SYS");
    static const QString auditIp = QStringLiteral("127.0.0.1");
    // Tests for the column, not its value: a column the caller gave, even an empty one, is left
    // alone.
    for (const char* col : {"I_EMP_NO", "U_EMP_NO"})
        if (!row.contains(QLatin1String(col)))
            row.insert(QLatin1String(col), auditEmp);
    for (const char* col : {"I_IP", "U_IP"})
        if (!row.contains(QLatin1String(col)))
            row.insert(QLatin1String(col), auditIp);
    for (const char* col : {"I_DATE", "U_DATE"})
        if (!row.contains(QLatin1String(col)))
            row.insert(QLatin1String(col), m_stamp);

    checkIdentifier(table);
    // QVariantMap keeps its keys sorted, so the same columns give the same list in whatever order
    // the caller filled them.
    const QStringList cols = row.keys();
    for (const QString& c : cols)
        checkIdentifier(c);
    // Checked names contain neither '|' nor ',', so two different column sets cannot share a key.
    // Columns A and B of table T give "T|A,B".
    const QString key = table + u'|' + cols.join(u',');
    // The first use of a key creates an empty pointer, which the test below turns into a prepared
    // statement. Do not add to the hash while `st` is in use: that can move its entries.
    auto& st = m_statements[key];
    if (!st) {
        QStringList marks;
        // Each placeholder is named after its column, so `row` can be bound as it is.
        for (const QString& c : cols)
            marks << u':' + c;
        st = std::make_shared<SqlStatement>(
            m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    }
    st->exec(row);
}

QSqlQuery& DemoLoader::run(const QString& sql, const QVariantMap& params)
{
    // The exact text is the key, so changing values belong in `params`; written into the text,
    // each would leave another statement in the cache.
    auto& st = m_queries[sql];
    if (!st)
        st = std::make_shared<SqlStatement>(m_db, sql);
    return st->exec(params);
}

void DemoLoader::setClock(const QString& stamp)
{
    // The clock is the single row 'NOW': a second call overwrites the first. ON CONFLICT needs
    // SETTING_KEY to be unique.
    run(QStringLiteral("INSERT INTO ZX090MS (SETTING_KEY, SETTING_VALUE) VALUES ('NOW', :V)"
                       " ON CONFLICT (SETTING_KEY) DO UPDATE SET SETTING_VALUE = excluded.SETTING_VALUE"),
        {{QStringLiteral("V"), stamp}});
}

void DemoLoader::clearClock()
{
    // Harmless when no clock is set: the DELETE then matches no row.
    run(QStringLiteral("DELETE FROM ZX090MS WHERE SETTING_KEY = 'NOW'"), {});
}

}  // namespace demo_detail

bool buildDemo(QSqlDatabase& db, const DemoOptions& opt, QString* error)
{
    try {
        // The key is settled before anything uses it. Left empty, the loader would make its own,
        // and rows from the loader and from the procedures would be protected with different keys.
        DemoOptions withKey = opt;
        if (withKey.protectKey.isEmpty())
            withKey.protectKey = newProtectKey();
        // the procedures the demo runs protect with it on the database side
        useProtectKey(db, withKey.protectKey);
        inTransaction(db, [&] {
            // the loader's statements end before the commit
            demo_detail::DemoLoader loader(db, withKey);
            // The order matters, since later families build on earlier rows: loadHD, for one,
            // needs the played days and today's desk. Put a new loader after those it draws on,
            // and before loadHC if it writes to days that one closes.
            demo_detail::loadZX(loader);
            recordProtectKeyCheck(db);   // with the data from the start: any later opener can tell its key
            demo_detail::loadZA(loader);
            demo_detail::loadBB(loader);
            demo_detail::loadDZ(loader);
            demo_detail::loadDA(loader);
            demo_detail::loadJA(loader);
            demo_detail::loadFA(loader);
            demo_detail::loadCA(loader);
            demo_detail::loadHZ(loader);
            demo_detail::loadHA(loader);
            demo_detail::loadIA(loader);
            demo_detail::loadPay(loader);
            demo_detail::loadHE(loader);
            demo_detail::loadHF(loader);
            demo_detail::loadHG(loader);
            demo_detail::loadPlayedWeeks(loader);
            demo_detail::loadPlayedDays(loader);
            demo_detail::loadGameProgress(loader);
            demo_detail::loadDeskDay(loader);
            demo_detail::loadHD(loader);
            demo_detail::loadPenalties(loader);
            demo_detail::loadPostings(loader);
            demo_detail::loadCorrections(loader);
            demo_detail::loadHC(loader);   // closes the played days
        });
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

namespace {

bool isPostgres(const QSqlDatabase& db)
{
    // QPSQL is Qt's PostgreSQL driver; the callers here treat every other driver as SQLite.
    return db.driverName() == QLatin1String("QPSQL");
}

// Drops the schema "public" with everything in it (and the key schema) and makes it again as a
// new database has it (owned by the database's owner, usable by everyone).
void replacePublicSchema(QSqlDatabase& db)
{
    // existingObjects() lists the current schema, while the DROP below names "public". If they
    // differ, the schema dropped would not be the one inspected.
    const QString current = scalarText(db, QStringLiteral("SELECT current_schema()"));
    if (current != QLatin1String("public"))
        throw SqlError(QStringLiteral("현재 스키마가 public이 아닙니다: ") + current);
    // pg_database_owner came with PostgreSQL 14; before it the schema is the caller's.
    const bool ownerRole =
        !scalarText(db, QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname = 'pg_database_owner'")).isEmpty();
    // PostgreSQL can roll back schema changes, so drop and re-creation succeed or fail together.
    // SET LOCAL ends with this transaction, leaving the connection's message level unchanged.
    inTransaction(db, [&] {
        // not one notice per dropped object
        execPlain(db, QStringLiteral("SET LOCAL client_min_messages = warning"));
        execPlain(db, QStringLiteral("DROP SCHEMA public CASCADE"));
        execPlain(db, QStringLiteral("DROP SCHEMA IF EXISTS golf_key CASCADE"));   // the old key goes with its data
        execPlain(db, ownerRole ? QStringLiteral("CREATE SCHEMA public AUTHORIZATION pg_database_owner")
                                : QStringLiteral("CREATE SCHEMA public"));
        // A newly created schema is open to its owner only; USAGE lets other roles reach objects
        // in it but not create any.
        execPlain(db, QStringLiteral("GRANT USAGE ON SCHEMA public TO PUBLIC"));
    });
}

}  // namespace

bool existingObjects(QSqlDatabase& db, QStringList* names, QString* error)
{
    // The relkind letters cover tables, partitioned tables, views, materialized views, sequences
    // and foreign tables; indexes are left out. UNION drops duplicates, so an overloaded function
    // is listed once. The SQLite branch skips the engine's own sqlite_ tables.
    const QString sql =
        isPostgres(db)
            ? QStringLiteral("SELECT CAST(c.relname AS TEXT) FROM pg_class c"
                             " JOIN pg_namespace n ON n.oid = c.relnamespace"
                             " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f')"
                             " UNION SELECT CAST(p.proname AS TEXT) FROM pg_proc p"
                             " JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = current_schema()")
            : QStringLiteral("SELECT name FROM sqlite_master"
                             " WHERE type IN ('table', 'view', 'trigger') AND name NOT LIKE 'sqlite%'");
    QStringList found;
    try {
        QSqlQuery q = exec(db, sql);
        while (q.next())
            found << q.value(0).toString().toUpper();   // PostgreSQL folds names to lower case
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    found.sort();
    // Set only on success; after a failure the caller's list is unchanged.
    if (names)
        *names = found;
    return true;
}

DemoWrite writeDemoDatabase(QSqlDatabase& db, const DemoOptions& opt, DemoTarget target, QString* error)
{
    QStringList found;
    if (!existingObjects(db, &found, error))
        return DemoWrite::Failed;
    if (!found.isEmpty()) {
        // Replace has an effect on PostgreSQL only: an SQLite file that holds anything is refused
        // with either target.
        if (target != DemoTarget::Replace || !isPostgres(db)) {
            if (error) {
                // The message names at most five objects: with 7 found it gives the count 7, five
                // names and an ellipsis; with 5 it gives all of them and no ellipsis.
                const QStringList first = found.mid(0, 5);
                *error = QStringLiteral("데이터베이스가 비어 있지 않습니다 (테이블·뷰·함수 %1개: %2%3)")
                             .arg(found.size())
                             .arg(first.join(QStringLiteral(", ")), found.size() > first.size() ? QStringLiteral(", …")
                                                                                                : QString());
            }
            return DemoWrite::NotEmpty;
        }
        try {
            // Ends its own transaction before the schema is built, so a failure further down does
            // not bring the old contents back.
            replacePublicSchema(db);
        } catch (const std::exception& e) {
            if (error)
                *error = QString::fromUtf8(e.what());
            return DemoWrite::Failed;
        }
    }
    // buildDemo() runs only after createSchema() succeeds, and whichever fails fills *error.
    if (!createSchema(db, error) || !buildDemo(db, opt, error))
        return DemoWrite::Failed;
    return DemoWrite::Written;
}

}  // namespace resort_db
