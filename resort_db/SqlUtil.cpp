/*
 * Runs SQL with named parameters on a Qt connection and turns driver failures into SqlError. A
 * text is rewritten to "?" placeholders, prepared, checked against its parameter map, bound by
 * position and executed. The free exec() borrows the prepared statement from a cache hanging on
 * the connection's driver and hands it to a Rows object, whose destructor returns it. A generation
 * counter in the cache tells a returning Rows whether the cache was cleared meanwhile.
 * SqlStatement takes the same path for binding and errors but owns its query and bypasses the
 * cache.
 */
#include "SqlUtil.h"

#include <QMetaType>
#include <QObject>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

#include <unordered_map>

namespace resort_db {

// The message is stored as UTF-8, which text() decodes again, so Korean texts survive the trip
// through what().
SqlError::SqlError(const QString& text, bool duplicateKey)
    : std::runtime_error(text.toStdString()), m_duplicateKey(duplicateKey)
{
}

QVariant bindValue(const QVariant& v)
{
    // The NULL carries a type, so the driver still learns that a text is meant.
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    // Bytes stay bytes (BLOB here, bytea on PostgreSQL); empty ones are NULL too.
    if (v.typeId() == QMetaType::QByteArray && v.toByteArray().isEmpty())
        return QVariant(QMetaType::fromType<QByteArray>());
    if (!v.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return v;
}

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

QString tableOf(const QString& sql)
{
    // Only writing statements match: "update ha011ms set ..." gives "HA011MS", while a SELECT
    // gives an empty name and raise() falls back to the driver's message.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+([A-Za-z_][A-Za-z0-9_]*))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

QString firstLine(const QString& sql)
{
    QString s = sql.simplified();
    // 157 characters plus the three dots make exactly 160.
    if (s.size() > 160)
        s = s.left(157) + QStringLiteral("...");
    return s;
}

// A key violation names the row by its key values, so the clerk can tell which one collided.
[[noreturn]] void raise(const QSqlError& e, const QString& sql, const QVariantMap& values)
{
    const QString dbText = e.databaseText().trimmed();
    // SQLite is recognised by its message text, PostgreSQL by its error code.
    const bool duplicate = dbText.contains(QLatin1String("UNIQUE constraint failed"))
        || dbText.contains(QLatin1String("PRIMARY KEY must be unique"))
        || e.nativeErrorCode() == QLatin1String("23505");
    if (duplicate) {
        QString table = tableOf(sql);
        QStringList keyParts;
        // SQLite: "UNIQUE constraint failed: T.A, T.B"; PostgreSQL: "DETAIL:  Key (a, b)=(...) already exists."
        QStringList cols;
        const int colon = dbText.indexOf(QLatin1String("failed: "));
        const int pgKey = dbText.indexOf(QLatin1String("Key ("));
        if (colon >= 0) {
            // "failed: " is 8 characters long, so "UNIQUE constraint failed: T.A, T.B" leaves
            // "T.A" and "T.B".
            cols = dbText.mid(colon + 8).split(QStringLiteral(", "));
        } else if (pgKey >= 0) {
            // "Key (" is 5 characters long, so "Key (a, b)=(1, 2)" leaves "a, b". It is put in
            // upper case because PostgreSQL folds unquoted names to lower case, and the lookup in
            // the parameter map below is case-sensitive.
            const int close = dbText.indexOf(QLatin1String(")="), pgKey);
            if (close > pgKey)
                cols = dbText.mid(pgKey + 5, close - pgKey - 5).toUpper().split(QStringLiteral(", "));
        }
        for (const QString& qualified : cols) {
            const QString col = qualified.section(u'.', -1).trimmed();
            if (table.isEmpty())
                table = qualified.section(u'.', 0, 0).trimmed();
            // The value may be bound under the column's name or under the procedure style "A" +
            // column. If neither is there, the column is listed without a value.
            QVariant v = values.value(col);
            if (!v.isValid())
                v = values.value(QStringLiteral("A") + col);
            keyParts << (v.isValid() ? col + u'=' + v.toString() : col);
        }
        QString text = table.isEmpty() ? QStringLiteral("자료") : table;
        if (!keyParts.isEmpty())
            text += QStringLiteral(" (") + keyParts.join(QStringLiteral(", ")) + u')';
        text += QStringLiteral(" 이(가) 이미 존재합니다");
        throw SqlError(text, true);
    }
    QString text = dbText.isEmpty() ? e.text().trimmed() : dbText;
    // The statement goes to the log, not into the text a box may show.
    qWarning("SQL error in: %s", qPrintable(firstLine(sql)));
    throw SqlError(QStringLiteral("SQL 오류: %1").arg(text));
}

QVariantMap toMap(TextParams params)
{
    // A name given twice keeps its last value.
    QVariantMap map;
    for (const auto& [name, value] : params)
        map.insert(name, value);
    return map;
}

// Binds every placeholder (one name per "?" in `positions`) and runs.
void run(QSqlQuery& q, const QStringList& positions, const QString& sql, const QVariantMap& params)
{
    // Both checks come before execution, so a misspelt name fails with its own message and the
    // statement never reaches the database.
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (!positions.contains(it.key()))
            throw SqlError(QStringLiteral("SQL 파라미터가 없습니다: %1").arg(it.key()));
    }
    for (int i = 0; i < positions.size(); ++i) {
        const QString& name = positions.at(i);
        const auto it = params.constFind(name);
        if (it == params.cend())
            throw SqlError(QStringLiteral("SQL 파라미터 값이 없습니다: %1").arg(name));
        // Binding goes by position: a name used twice in the text stands twice in the list and
        // gets the same value at both places.
        q.bindValue(i, bindValue(it.value()));
    }
    if (!q.exec())
        raise(q.lastError(), sql, params);
}

}  // namespace

// One pass over the text. "A = :X OR :X IS NULL" becomes "A = ? OR ? IS NULL" with the names X, X.
// A colon before a digit is copied as it is, and an unclosed quote or comment runs to the end of
// the text.
QString toPositional(const QString& sql, QStringList* names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // quoted text or identifier; a doubled quote stays inside
            const qsizetype start = i++;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out += QStringView(sql).mid(start, i - start);
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const qsizetype start = i;
            while (i < n && sql.at(i) != u'\n')
                ++i;
            out += QStringView(sql).mid(start, i - start);
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < n && sql.at(i + 1) == u':') {
            // Both colons are consumed together; otherwise the second one in "X::TEXT" would start
            // a placeholder named TEXT.
            out += QLatin1String("::");
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameStart(sql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1));
            out += u'?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

SqlStatement::SqlStatement(QSqlDatabase& db, const QString& sql)
    : m_sql(sql), m_query(db)
{
    const QString positional = toPositional(sql, &m_positions);
    for (const QString& name : std::as_const(m_positions)) {
        if (!m_names.contains(name))
            m_names << name;
    }
    m_query.setForwardOnly(true);
    // No values are bound yet, so the error is raised with an empty map.
    if (!m_query.prepare(positional))
        raise(m_query.lastError(), sql, {});
}

// The statements exec() keeps for one connection, by SQL text. It lives with
// the connection's driver, so it goes with the connection at the latest.
class StatementCache : public QObject {
public:
    explicit StatementCache(QSqlDriver* driver) : QObject(driver) {}

    struct Kept {
        QSqlQuery query;
        QStringList positions;
        quint64 lastUse = 0;
    };

    // The entry leaves the map while it is in use, so a nested run of the same text finds nothing
    // and cannot reset the outer run's cursor.
    bool take(const QString& sql, Kept* out)
    {
        const auto it = m_kept.find(sql);
        if (it == m_kept.end())
            return false;
        *out = std::move(it->second);
        m_kept.erase(it);
        return true;
    }

    void give(const QString& sql, QSqlQuery&& query, QStringList&& positions)
    {
        // A procedure runs a few dozen texts; a long day's work a few
        // hundred. Past that the least recently used goes.
        constexpr std::size_t kMaxKept = 512;
        // Replacing a text that is already kept does not grow the map, so nothing is evicted then.
        // This happens when nested runs of one text both return: the later one wins.
        if (m_kept.size() >= kMaxKept && !m_kept.contains(sql)) {
            auto oldest = m_kept.begin();
            for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse)
                    oldest = it;
            m_kept.erase(oldest);
        }
        Kept& k = m_kept[sql];
        k.query = std::move(query);
        k.positions = std::move(positions);
        // Use is counted when a statement comes back, so the smallest number marks the one
        // returned longest ago.
        k.lastUse = ++m_use;
    }

    void clear()
    {
        m_kept.clear();
        ++m_generation;   // statements out on a run are not given back
    }

    int size() const { return int(m_kept.size()); }
    quint64 generation() const { return m_generation; }

    static StatementCache* of(QSqlDatabase& db, bool create)
    {
        QSqlDriver* driver = db.driver();
        if (!driver)
            return nullptr;
        // The class has no Q_OBJECT macro, so the cache is found by dynamic_cast and not by Qt's
        // own type lookup.
        for (QObject* child : driver->children())
            if (auto* cache = dynamic_cast<StatementCache*>(child))
                return cache;
        // The driver, as parent, owns the new object and deletes it.
        return create ? new StatementCache(driver) : nullptr;
    }

private:
    std::unordered_map<QString, Kept> m_kept;
    quint64 m_use = 0;
    quint64 m_generation = 0;
};

Rows::Rows(QSqlQuery&& query, QStringList&& positions, QString sql, StatementCache* cache)
    : m_query(std::move(query)), m_positions(std::move(positions)), m_sql(std::move(sql)), m_cache(cache),
      m_generation(cache ? cache->generation() : 0)
{
}

Rows::Rows(Rows&& other) noexcept
    : m_query(std::move(other.m_query)), m_record(std::move(other.m_record)),
      m_positions(std::move(other.m_positions)), m_sql(std::move(other.m_sql)),
      m_cache(other.m_cache), m_generation(other.m_generation), m_keep(other.m_keep)
{
    // Only one of the two objects may give the statement back; the emptied one must not.
    other.m_keep = false;
}

Rows::~Rows()
{
    // m_cache turns null by itself if the connection's driver was destroyed first. A differing
    // generation means the cache was cleared during this run, so the statement dies here.
    if (!m_keep || !m_cache || m_cache->generation() != m_generation)
        return;
    // No read cursor (nor an SQLite read lock) stays behind; the prepared statement does.
    m_query.finish();
    m_cache->give(m_sql, std::move(m_query), std::move(m_positions));
}

const QSqlRecord& Rows::record() const
{
    // Read on the first lookup by name, so rows read by index alone never pay for it.
    if (!m_record)
        m_record = m_query.record();
    return *m_record;
}

QVariant Rows::value(const QString& name) const
{
    const int i = record().indexOf(name);
    return i >= 0 ? m_query.value(i) : m_query.value(name);   // an unknown name warns there
}

bool Rows::isNull(const QString& name) const
{
    const int i = record().indexOf(name);
    return i >= 0 ? m_query.isNull(i) : m_query.isNull(name);
}

Rows::operator QSqlQuery() &&
{
    // The destructor still runs on this object and must not hand the moved-out query to the cache.
    m_keep = false;
    return std::move(m_query);
}

void dropStatements(QSqlDatabase& db)
{
    if (StatementCache* cache = StatementCache::of(db, false))
        cache->clear();
}

int keptStatementCount(QSqlDatabase& db)
{
    // A statement out on a run is not counted, since take() removed it from the map.
    const StatementCache* cache = StatementCache::of(db, false);
    return cache ? cache->size() : 0;
}

QSqlQuery& SqlStatement::exec(const QVariantMap& params)
{
    run(m_query, m_positions, m_sql, params);
    return m_query;
}

QSqlQuery& SqlStatement::exec(TextParams params)
{
    return exec(toMap(params));
}

Rows exec(QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    StatementCache* cache = StatementCache::of(db, true);
    StatementCache::Kept kept;
    // On a hit the stored name list comes along with the query, so the text is neither parsed nor
    // prepared again. Without a cache the run works the same, and its statement is dropped at the
    // end.
    if (!cache || !cache->take(sql, &kept)) {
        kept.query = QSqlQuery(db);
        kept.query.setForwardOnly(true);
        const QString positional = toPositional(sql, &kept.positions);
        if (!kept.query.prepare(positional))
            raise(kept.query.lastError(), sql, {});
    }
    // A statement that failed is not kept.
    run(kept.query, kept.positions, sql, params);
    return Rows(std::move(kept.query), std::move(kept.positions), sql, cache);
}

Rows exec(QSqlDatabase& db, const QString& sql, TextParams params)
{
    return exec(db, sql, toMap(params));
}

void execPlain(QSqlDatabase& db, const QString& sql)
{
    // The text skips the placeholder rewriting and the cache, so a ":NAME" in it would get no
    // value.
    QSqlQuery q(db);
    if (!q.exec(sql))
        raise(q.lastError(), sql, {});
    q.finish();
}

QString scalarText(QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    Rows q = exec(db, sql, params);
    const QString value = q.next() ? q.text(0) : QString();
    // The value is already copied out, so the cursor can be closed before the return.
    q.finish();
    return value;
}

QString scalarText(QSqlDatabase& db, const QString& sql, TextParams params)
{
    return scalarText(db, sql, toMap(params));
}

std::optional<qint64> numberParam(const QHash<QString, QString>& in, const QString& name)
{
    QString text = in.value(name);
    if (text.isEmpty())
        return std::nullopt;
    text.remove(u',');
    // Separators are gone by now, so an input of "," alone is empty here and is refused, unlike an
    // input that was empty from the start.
    bool ok = !text.isEmpty() && text != QStringLiteral("-");
    for (qsizetype i = 0; ok && i < text.size(); ++i)
        ok = text.at(i).isDigit() || (i == 0 && text.at(i) == u'-');
    qint64 n = 0;
    // The conversion clears ok on overflow, so 9223372036854775808, one above the largest qint64,
    // throws and is not cut down.
    if (ok)
        n = text.toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(("금액(숫자)이 올바르지 않습니다: " + name).toStdString());
    return n;
}

}  // namespace resort_db
