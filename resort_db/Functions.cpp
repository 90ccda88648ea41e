// The FN_ database functions on SQLite: C callbacks registered on the driver's
// sqlite3 handle. The ones that read a table query through the calling connection
// (sqlite3_context_db_handle) and never write.

#include "ProtectKey.h"
#include "SqlUtil.h"
#include "ResortDb.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cmath>
#include <iterator>
#include <limits>

namespace resort_db {

namespace {

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString textOf(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Empty answers are NULL: the resort's database has no empty texts.
void resultTextOrNull(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty())
        sqlite3_result_null(ctx);
    else
        resultText(ctx, s);
}

void resultSqliteError(sqlite3_context* ctx, const char* fn, sqlite3* h)
{
    const QByteArray msg = QByteArray(fn) + ": " + sqlite3_errmsg(h);
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

// The table look-ups of the functions, each prepared once per connection.
enum Query { SettingQuery, PasswordCodeQuery, CodeNameQuery, DepositQuery, QueryCount };

const char* const kQuerySql[QueryCount] = {
    "SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = ?1",
    "SELECT PASSWORD_CODE FROM ZA010MS WHERE EMP_NO = ?1",
    // the trimmed DETAIL has an index of its own (IX_ZX010MS_TRIM_DETAIL)
    "SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = ?1 AND TRIM(DETAIL) = TRIM(?2) ORDER BY SORT_SEQ, DETAIL LIMIT 1",
    "SELECT COALESCE(SUM(DEPOSIT_AMT), 0) FROM DZ030MS WHERE RSV_NO = ?1 AND (CANCEL_YN IS NULL OR CANCEL_YN <> 'Y')",
};

// The kept statements of one connection: the user data of its functions.
// A statement is prepared on first use (a table not there yet is tried
// again next time) and finalized when the connection closes, from the close
// trace, which runs before sqlite3_close checks for unfinalized statements
// (one left would make the close fail). Freed when the last function
// registered with it goes (the connection closed, or registered again).
struct Statements {
    sqlite3_stmt* kept[QueryCount] = {};
    int functions = 0;
    QString protectKey;   // the connection's key, from the key file; never a table's

    void finalizeAll()
    {
        for (sqlite3_stmt*& st : kept) {
            sqlite3_finalize(st);
            st = nullptr;
        }
    }
};

void releaseFunction(void* p)
{
    auto* statements = static_cast<Statements*>(p);
    if (--statements->functions == 0) {
        statements->finalizeAll();
        delete statements;
    }
}

int onTrace(unsigned type, void* p, void*, void*)
{
    if (type == SQLITE_TRACE_CLOSE)
        static_cast<Statements*>(p)->finalizeAll();
    return 0;
}

// One-row look-up with text arguments on the calling connection's kept
// statement. Returns SQLITE_ROW (value set), SQLITE_DONE (no row) or an
// error code.
int lookup(sqlite3_context* ctx, Query query, std::initializer_list<QByteArray> args, QString* textOut,
           sqlite3_int64* intOut)
{
    sqlite3* h = sqlite3_context_db_handle(ctx);
    auto* statements = static_cast<Statements*>(sqlite3_user_data(ctx));
    sqlite3_stmt* own = nullptr;
    sqlite3_stmt*& st = statements && !(statements->kept[query] && sqlite3_stmt_busy(statements->kept[query]))
                            ? statements->kept[query]
                            : own;   // in use further up: a statement for this call only
    if (!st) {
        const int rc = sqlite3_prepare_v3(h, kQuerySql[query], -1, &st == &own ? 0 : SQLITE_PREPARE_PERSISTENT,
                                          &st, nullptr);
        if (rc != SQLITE_OK) {
            st = nullptr;
            return rc;
        }
    }
    int i = 1;
    for (const QByteArray& a : args)
        sqlite3_bind_text(st, i++, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
            if (textOut)
                textOut->clear();
            if (intOut)
                *intOut = 0;
        } else {
            if (textOut) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                *textOut = QString::fromUtf8(p, sqlite3_column_bytes(st, 0));
            }
            if (intOut)
                *intOut = sqlite3_column_int64(st, 0);
        }
    }
    sqlite3_reset(st);   // no read cursor stays open
    sqlite3_clear_bindings(st);
    if (own)
        sqlite3_finalize(own);
    return rc;
}

// A setting of ZX090MS; false when unset, empty, or the table is not there yet
// (the clock functions then fall back to the host clock).
bool readSetting(sqlite3_context* ctx, const char* key, QString* value)
{
    const int rc = lookup(ctx, SettingQuery, {QByteArray(key)}, value, nullptr);
    return rc == SQLITE_ROW && !value->isEmpty();
}

void fnToday(sqlite3_context* ctx, int, sqlite3_value**)
{
    QString today;
    if (!readSetting(ctx, "TODAY", &today))
        today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    resultText(ctx, today);
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QDateTime clock = QDateTime::currentDateTime();
    QString now;
    if (!readSetting(ctx, "NOW", &now)) {
        QString today;
        if (readSetting(ctx, "TODAY", &today))
            now = today + clock.toString(QStringLiteral("HHmmss"));
        else
            now = clock.toString(QStringLiteral("yyyyMMddHHmmss"));
    }
    resultText(ctx, now);
}

void fnDayName(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultTextOrNull(ctx, dayName(textOf(argv[0])));
}

void fnFmtAmt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        resultText(ctx, formatAmount(sqlite3_value_int64(v)));
        return;
    case SQLITE_FLOAT: {
        const double d = std::round(sqlite3_value_double(v));
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18) {
            sqlite3_result_null(ctx);
            return;
        }
        resultText(ctx, formatAmount(qint64(d)));
        return;
    }
    case SQLITE_TEXT: {
        // parameters arrive as text: "1234", "-1,000", " 12 "
        QString s = textOf(v).trimmed();
        s.remove(u',');
        bool ok = false;
        qint64 n = s.toLongLong(&ok);
        if (!ok) {
            const double d = s.toDouble(&ok);
            if (!ok || !std::isfinite(d) || std::fabs(d) > 9.2e18) {
                sqlite3_result_null(ctx);
                return;
            }
            n = qint64(std::round(d));
        }
        resultText(ctx, formatAmount(n));
        return;
    }
    default:
        sqlite3_result_null(ctx);
    }
}

QString connectionKey(sqlite3_context* ctx)
{
    const auto* statements = static_cast<const Statements*>(sqlite3_user_data(ctx));
    return statements ? statements->protectKey : QString();
}

void fnProtectedText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString stored = textOf(argv[0]);
    if (!stored.startsWith(QLatin1String("E1:"))) {
        resultTextOrNull(ctx, stored);
        return;
    }
    const QString key = connectionKey(ctx);
    if (key.isEmpty()) {   // never the protected form: an editor would send it back
        sqlite3_result_null(ctx);
        return;
    }
    bool ok = false;
    const QString plain = unprotectText(stored, key, &ok);
    if (ok)
        resultTextOrNull(ctx, plain);
    else
        sqlite3_result_null(ctx);
}

// The protect routine on the database side; NULL without a key.
void fnProtect(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QString key = connectionKey(ctx);
    if (isNull(argv[0]) || key.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    resultTextOrNull(ctx, protectText(textOf(argv[0]), key));
}

// The connection key's check value; NULL without a key.
void fnProtectKeyCheck(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultTextOrNull(ctx, protectKeyCheck(connectionKey(ctx)));
}

void fnPassword(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    bool ok = false;
    const QString password = decodePassword(textOf(argv[0]), textOf(argv[1]), &ok);
    if (ok)
        resultTextOrNull(ctx, password);
    else
        sqlite3_result_null(ctx);
}

// 'Y' when the typed password is the employee's, else 'N' (also for an unknown employee).
void fnPasswordCheck(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || isNull(argv[2])) {
        resultText(ctx, QStringLiteral("N"));
        return;
    }
    QString code;
    const int rc = lookup(ctx, PasswordCodeQuery, {textOf(argv[0]).toUtf8()}, &code, nullptr);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        resultSqliteError(ctx, "FN_ZA010MS_02_CHECK", sqlite3_context_db_handle(ctx));
        return;
    }
    bool ok = false;
    const QString password = rc == SQLITE_ROW ? decodePassword(code, textOf(argv[2]), &ok) : QString();
    resultText(ctx, ok && !password.isEmpty() && password == textOf(argv[1]) ? QStringLiteral("Y")
                                                                              : QStringLiteral("N"));
}

void fnCodeName(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString name;
    const int rc = lookup(ctx, CodeNameQuery, {textOf(argv[0]).toUtf8(), textOf(argv[1]).toUtf8()}, &name, nullptr);
    if (rc == SQLITE_ROW)
        resultTextOrNull(ctx, name);
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        resultSqliteError(ctx, "FN_GET_CODE_NAME", sqlite3_context_db_handle(ctx));
}

void fnDeposit(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    sqlite3_int64 sum = 0;
    const int rc = lookup(ctx, DepositQuery, {textOf(argv[0]).toUtf8()}, nullptr, &sum);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        sqlite3_result_int64(ctx, sum);
    else
        resultSqliteError(ctx, "FN_DZH030_02", sqlite3_context_db_handle(ctx));
}

struct FunctionDef {
    const char* name;
    int args;
    bool pure;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

const FunctionDef kFunctions[] = {
    {"FN_TODAY", 0, false, fnToday},
    {"FN_NOW", 0, false, fnNow},
    {"FN_DAY_NAME", 1, true, fnDayName},
    {"FN_FMT_AMT", 1, true, fnFmtAmt},
    {"FN_ZA010MS_04", 1, false, fnProtectedText},
    {"FN_ZA010MS_04_PROTECT", 1, false, fnProtect},
    {"FN_PROTECT_KEY_CHECK", 0, false, fnProtectKeyCheck},
    {"FN_ZA010MS_02", 2, true, fnPassword},
    {"FN_ZA010MS_02_CHECK", 3, false, fnPasswordCheck},
    {"FN_GET_CODE_NAME", 2, false, fnCodeName},
    {"FN_DZH030_02", 1, false, fnDeposit},
};

sqlite3* sqliteHandle(QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

}  // namespace

void initConnection(QSqlDatabase& db)
{
    initConnection(db, QString());
}

void initConnection(QSqlDatabase& db, const QString& protectKey)
{
    // Statements kept from before the connection opened again are not its own.
    dropStatements(db);
    sqlite3* h = sqliteHandle(db);
    if (!h)
        return;
    // Registering again replaces the functions: the old set's statements go
    // with its last function.
    auto* statements = new Statements;
    statements->protectKey = protectKey;
    statements->functions = int(std::size(kFunctions)) + 1;   // + this call's hold
    for (const FunctionDef& f : kFunctions) {
        // a registration that fails runs the destructor at once
        const int flags = SQLITE_UTF8 | (f.pure ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(h, f.name, f.args, flags, statements, f.fn, nullptr, nullptr, releaseFunction);
    }
    if (statements->functions > 1)
        sqlite3_trace_v2(h, SQLITE_TRACE_CLOSE, onTrace, statements);
    releaseFunction(statements);
}

}  // namespace resort_db
