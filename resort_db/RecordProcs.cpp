/*
 * Turns the text parameters of a save into column values and builds the SQL that writes them.
 * status() accepts the edit code, values() fills a map keyed by bare column name, and addAudit()
 * adds the two audit values. The SQL builders name each placeholder after its column, so that one
 * map binds to what they produce. Values are bound, but table and column names are pasted into the
 * SQL as they stand, so they must come from the program's own lists.
 */
#include "RecordProcs.h"
#include "ProtectKey.h"

#include "SqlUtil.h"

#include <QDate>
#include <QSqlQuery>

#include <stdexcept>

namespace resort_db::procs::records {

using desk::arg;
using desk::In;

[[noreturn]] void raise(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

bool isDate8(const QString& date)
{
    // The length test and the parse are both needed: "20240230" has eight characters but names no
    // real day, so it is refused.
    return date.size() == 8 && QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid();
}

QString status(const In& in, std::initializer_list<const char*> handled)
{
    const QString s = arg(in, "AEDITSTATUS");
    for (const char* h : handled)
        if (s == QLatin1String(h))
            return s;
    // raise() does not return, so an unlisted or absent code cannot fall through to the caller as
    // a status.
    raise(QStringLiteral("처리구분이 올바르지 않습니다: ") + s);
}

// Memo lines are kept with CR LF between them, whatever the editor sent.
static QString crlf(QString text)
{
    // The order matters: CR LF shrinks to LF first, or its CR would count as a second line break.
    // "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

static QVariant storedValue(QSqlDatabase& db, const ChangedRow* changed, const QString& column)
{
    // A new row has nothing to keep, so the answer is a null string; a row that is not found or
    // holds NULL gives the same below.
    if (!changed)
        return QVariant(QString());
    QSqlQuery q = exec(db, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + changed->table
                               + whereKey(changed->key.keys()),
                       changed->key);
    return q.next() && !q.isNull(0) ? q.value(0) : QVariant(QString());
}

// The stored value of every column from its parameter.
QVariantMap values(QSqlDatabase& db, const In& in, const QList<Column>& cols, const ChangedRow* changed)
{
    QVariantMap p;
    for (const Column& c : cols) {
        const QString param = u'A' + c.name;
        // A column whose parameter is absent is not skipped: it reads as a null string and still
        // gets an entry in the map, so a save overwrites it.
        const QString v = in.value(param);
        switch (c.kind) {
        case Kind::Text:
            p.insert(c.name, v);
            break;
        case Kind::Memo:
            p.insert(c.name, crlf(v));
            break;
        case Kind::Number: {
            const std::optional<qint64> n = numberParam(in, param);
            p.insert(c.name, n ? QVariant(*n) : QVariant(QString()));
            break;
        }
        case Kind::Strokes:   // an empty hole is a hole not entered
            p.insert(c.name, numberParam(in, param).value_or(0));
            break;
        case Kind::Protected:
            // Passed as a function, so that the row is queried only if protectedColumnValue asks
            // for the old value.
            p.insert(c.name, protectedColumnValue(db, v, [&] { return storedValue(db, changed, c.name); }));
            break;
        }
    }
    return p;
}

QStringList names(const QList<Column>& cols)
{
    QStringList out;
    for (const Column& c : cols)
        out << c.name;
    return out;
}

// Keeps the order of `cols`, as insertSql() pairs the column list and the placeholders by
// position.
static QString marks(const QStringList& cols)
{
    QStringList out;
    for (const QString& c : cols)
        out << u':' + c;
    return out.join(QStringLiteral(", "));
}

void addAudit(QVariantMap& p, const In& in)
{
    // These two keys are what insertSql() and setList() refer to, so this must have run on the map
    // before either statement is executed.
    p.insert(QStringLiteral("AU_EMP"), arg(in, "AU_EMP_NO"));
    p.insert(QStringLiteral("AU_IP"), arg(in, "AU_IP"));
}

QString insertSql(const QString& table, const QStringList& cols)
{
    // For columns A and B this gives "(A, B, I_EMP_NO, ...) VALUES (:A, :B, :AU_EMP, ...)". A new
    // row starts with equal insert and update audit. `cols` must not be empty, or the list would
    // open with a comma.
    return QStringLiteral("INSERT INTO %1 (%2, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                          " VALUES (%3, :AU_EMP, :AU_IP, FN_NOW(), :AU_EMP, :AU_IP, FN_NOW())")
        .arg(table, cols.join(QStringLiteral(", ")), marks(cols));
}

// The SET part of an UPDATE. The I_ columns are left out, so a change keeps who made the row and
// when.
QString setList(const QStringList& cols)
{
    QStringList out;
    for (const QString& c : cols)
        out << c + QStringLiteral(" = :") + c;
    return out.join(QStringLiteral(", ")) + QStringLiteral(", U_EMP_NO = :AU_EMP, U_IP = :AU_IP, U_DATE = FN_NOW()");
}

QString whereKey(const QStringList& key)
{
    QStringList out;
    for (const QString& c : key)
        out << c + QStringLiteral(" = :") + c;
    // An empty key leaves a bare WHERE, which the database rejects, so a forgotten key cannot
    // reach every row. A NULL key value matches no row, since "=" is not true for NULL.
    return QStringLiteral(" WHERE ") + out.join(QStringLiteral(" AND "));
}

// Insert, or replace the row of the same key (its insert audit kept).
void upsert(QSqlDatabase& db, const QString& table, const QStringList& key, const QStringList& cols, QVariantMap p)
{
    // EXCLUDED is the row the insert tried to write. Key columns are skipped because they already
    // match, and the update audit added below keeps the list non-empty even when `cols` holds only
    // the key. ON CONFLICT needs a unique constraint on exactly the columns of `key`.
    QStringList set;
    for (const QString& c : cols)
        if (!key.contains(c))
            set << c + QStringLiteral(" = EXCLUDED.") + c;
    set << QStringLiteral("U_EMP_NO = EXCLUDED.U_EMP_NO") << QStringLiteral("U_IP = EXCLUDED.U_IP")
        << QStringLiteral("U_DATE = EXCLUDED.U_DATE");
    exec(db,
         insertSql(table, cols) + QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2")
                                      .arg(key.join(QStringLiteral(", ")), set.join(QStringLiteral(", "))),
         p);
}

// A new row numbered SEQ_NO = highest + 1 under the rest of its key (`p` holds
// that rest). A desk that took the number at the same moment wins: on
// PostgreSQL the insert waits for its commit and writes nothing, and the number
// is drawn once more.
void insertNumbered(QSqlDatabase& db, const QString& table, const QStringList& key, const QStringList& cols, QVariantMap p)
{
    // SEQ_NO must be the last entry of `key`, with at least one column before it; it is cut off
    // here and put back by name in the insert.
    const QStringList under = key.mid(0, key.size() - 1);
    QVariantMap underParams;
    for (const QString& c : under)
        underParams.insert(c, p.value(c));
    // With rows 1, 2 and 5 the next number is 6, so gaps are not filled; with no rows COALESCE
    // makes it 1.
    const QString next = QStringLiteral("SELECT COALESCE(MAX(SEQ_NO), 0) + 1 FROM ") + table + whereKey(under);
    const QString insert = insertSql(table, under + QStringList{QStringLiteral("SEQ_NO")} + cols)
                           + QStringLiteral(" ON CONFLICT (%1) DO NOTHING").arg(key.join(QStringLiteral(", ")));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const qint64 seq = scalarText(db, next, underParams).toLongLong();
        p.insert(QStringLiteral("SEQ_NO"), seq);
        // DO NOTHING reports a taken number as zero rows rather than as an error, so the loop can
        // read the maximum again and overwrite SEQ_NO in `p`.
        if (exec(db, insert, p).numRowsAffected() == 1)
            return;
    }
    throw SqlError(table + QStringLiteral(" 순번이 다른 작업과 겹쳤습니다. 다시 저장하십시오."), true);
}

bool numberedRowDeleted(QSqlDatabase& db, const In& in, const QString& status, const QString& table,
                        const QStringList& key, QVariantMap& p)
{
    if (status == QLatin1String("2"))
        return false;
    // A missing number becomes 0, which insertNumbered() does not hand out, as its numbers start
    // at 1.
    p.insert(QStringLiteral("SEQ_NO"), numberParam(in, QStringLiteral("ASEQ_NO")).value_or(0));
    if (status != QLatin1String("3"))
        return false;
    // The count of deleted rows is not looked at: a row that was already gone also answers true.
    exec(db, QStringLiteral("DELETE FROM ") + table + whereKey(key), p);
    return true;
}

bool rowExists(QSqlDatabase& db, const QString& table, const QStringList& key, const QVariantMap& p)
{
    // Only the key's values are bound, as `p` may hold many more than the query has placeholders.
    QVariantMap keyParams;
    for (const QString& c : key)
        keyParams.insert(c, p.value(c));
    // A constant is selected so that a row counts as found even when its own columns are empty or
    // NULL.
    return !scalarText(db, QStringLiteral("SELECT 'Y' FROM ") + table + whereKey(key), keyParams).isEmpty();
}

// The "A" prefix must stay the same as in values(), which looks the parameters up by it.
QList<ProcParam> paramsOf(const QStringList& first, const QList<Column>& cols, const QStringList& last)
{
    QList<ProcParam> out;
    for (const QString& n : first)
        out.append({n, ParamDir::In});
    for (const Column& c : cols)
        out.append({u'A' + c.name, ParamDir::In});
    for (const QString& n : last)
        out.append({n, ParamDir::In});
    return out;
}

const QStringList& auditStatus()
{
    static const QStringList s{QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP"), QStringLiteral("AEDITSTATUS")};
    return s;
}

}  // namespace resort_db::procs::records
