#pragma once

// Binding helper of the stand-in's own writers (demo loader, procedures, fixtures).
// The resort's database never holds an empty text, so "" is always bound as NULL.
// Placeholders are ":NAME"; the SQL is rewritten to positional "?" so that a name
// may repeat and the same text runs on every driver.

#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <QHash>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>

namespace resort_db {

using TextParams = std::initializer_list<std::pair<QString, QString>>;

class SqlError : public std::runtime_error {
public:
    explicit SqlError(const QString& text, bool duplicateKey = false);
    QString text() const { return QString::fromUtf8(what()); }
    // True for a primary/unique key violation (the text then names the row).
    bool isDuplicateKey() const { return m_duplicateKey; }

private:
    bool m_duplicateKey;
};

// "" (and a null QString) -> NULL of type text; an empty QByteArray -> NULL;
// other values unchanged (a QByteArray binds as binary).
QVariant bindValue(const QVariant& v);

// A prepared statement, to be run many times with different values.
class SqlStatement {
public:
    SqlStatement(QSqlDatabase& db, const QString& sql);  // throws SqlError

    // Distinct placeholder names in order of first appearance.
    const QStringList& paramNames() const { return m_names; }

    // Every placeholder must get a value and every value must belong to a placeholder.
    QSqlQuery& exec(const QVariantMap& params);
    QSqlQuery& exec(TextParams params);

    QSqlQuery& query() { return m_query; }
    const QString& sql() const { return m_sql; }

private:
    QString m_sql;
    QStringList m_names;     // distinct
    QStringList m_positions; // one per "?" in the rewritten text
    QSqlQuery m_query;
};

class StatementCache;

// A run of exec(): its statement is prepared once per connection and text and
// kept there; this run has it to itself (a nested run of the same text
// prepares its own) and gives it back, finished, when it goes. Taken as a
// QSqlQuery it stays with the caller and the connection prepares it anew.
class Rows {
public:
    Rows(Rows&& other) noexcept;
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    Rows& operator=(Rows&&) = delete;
    ~Rows();

    bool next() { return m_query.next(); }
    QVariant value(int index) const { return m_query.value(index); }
    // By name through the record read once: the driver builds a whole record
    // on every call of QSqlQuery::record(), and value(name) calls it.
    QVariant value(const QString& name) const;
    bool isNull(int index) const { return m_query.isNull(index); }
    bool isNull(const QString& name) const;
    // A column as text, "" for NULL: the server's driver reads a NULL number as "0".
    QString text(int index) const { return m_query.isNull(index) ? QString() : m_query.value(index).toString(); }
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    const QSqlRecord& record() const;
    bool isActive() const { return m_query.isActive(); }
    void finish() { m_query.finish(); }
    QSqlQuery& query() { return m_query; }
    operator QSqlQuery() &&;

private:
    friend Rows exec(QSqlDatabase& db, const QString& sql, const QVariantMap& params);
    Rows(QSqlQuery&& query, QStringList&& positions, QString sql, StatementCache* cache);

    QSqlQuery m_query;
    mutable std::optional<QSqlRecord> m_record;
    QStringList m_positions;
    QString m_sql;
    QPointer<StatementCache> m_cache;
    quint64 m_generation = 0;
    bool m_keep = true;
};

Rows exec(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {});
Rows exec(QSqlDatabase& db, const QString& sql, TextParams params);

// Frees the statements exec() keeps for the connection: before it closes, and
// after it opened again (initConnection() does it then).
void dropStatements(QSqlDatabase& db);
// How many it keeps (for tests).
int keptStatementCount(QSqlDatabase& db);

// First column of the first row as text ("" for NULL or no row).
QString scalarText(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {});
QString scalarText(QSqlDatabase& db, const QString& sql, TextParams params);

// Splits ":NAME" placeholders out of `sql`, skipping quoted texts, comments and "::" casts.
// Returns the positional text; `names` receives one name per "?".
QString toPositional(const QString& sql, QStringList* names);

// A procedure's amount or number parameter: empty is none (NULL); otherwise an
// optional leading "-", digits and "," separators; anything else raises
// "금액(숫자)이 올바르지 않습니다: " + the parameter name.
std::optional<qint64> numberParam(const QHash<QString, QString>& in, const QString& name);

// Runs a statement without parameters as it is (DDL, transaction control).
void execPlain(QSqlDatabase& db, const QString& sql);

// BEGIN ... COMMIT around `work`; rolls back and rethrows on any exception.
template <typename F>
void inTransaction(QSqlDatabase& db, F&& work)
{
    execPlain(db, QStringLiteral("BEGIN"));
    try {
        work();
    } catch (...) {
        QSqlQuery rollback(db);
        rollback.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    execPlain(db, QStringLiteral("COMMIT"));
}

}  // namespace resort_db
