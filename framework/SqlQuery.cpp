/*
 * Turns SQL with named parameters into a positional statement, runs it through the data module and
 * keeps the whole result in memory as text. setSql parses the text and forgets earlier values, the
 * setters fill values under upper-case names, and run binds them in the order of the placeholders.
 * The field readers and the row cursor then work on the copied rows, without the driver. Each run
 * starts with close, so rows, field index and binary cells are dropped together and belong to one
 * result.
 */
#include "SqlQuery.h"
#include "DataModule.h"
#include "Errors.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>

namespace {
bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
} // namespace

SqlQuery::SqlQuery(TfrmZZD000* dm) : m_dm(dm) {}

// The module given at construction wins; otherwise the global one is looked up on each call, so a
// query may be built before that one exists.
TfrmZZD000* SqlQuery::dm() const
{
    TfrmZZD000* d = m_dm ? m_dm : frmZZD000();
    if (!d)
        throw DbError(QStringLiteral("데이터베이스 연결이 없습니다."));
    return d;
}

// One pass copies the text and replaces a colon name only outside quotes and comments. "A = :x OR
// B = :X" becomes "A = ? OR B = ?" with the order X, X: a repeated name gets an entry for each
// mark.
QString SqlQuery::toPositional(const QString& sql, QStringList* order)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {            // literal or quoted name, doubled quote escapes
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // Steps over both quotes of a doubled pair, so 'it''s :x' stays one literal
                    // and its :x is no parameter.
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            // An unclosed quote takes the rest of the text: mid clips the length, and i passes n
            // and ends the loop.
            out += QStringView(sql).mid(i, j - i + 1);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0) j = n;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {   // PostgreSQL cast
            // Both colons are taken together. One at a time, the second colon of "x::date" would
            // start a parameter named DATE.
            out += QStringLiteral("::");
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            if (order)
                order->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Follows the same quote and comment rules as toPositional, so that mark numbers agree with
// m_order. The SQL must hold no bare question mark of its own, as that would be counted too. Each
// pass sets j to the end of a span and copies it whole; "A = ? AND B = '?'" asks for mark(0)
// alone.
QString SqlQuery::fillMarks(const QString& positional, const std::function<QString(int)>& mark)
{
    QString out;
    out.reserve(positional.size());
    const qsizetype n = positional.size();
    int next = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = positional[i];
        qsizetype j = i + 1;
        if (c == u'\'' || c == u'"') {
            while (j < n) {   // a doubled quote escapes
                if (positional[j] == c) {
                    if (j + 1 < n && positional[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // j stands on the closing quote, so one more takes it in; the limit serves an unclosed
            // quote, where j is already n.
            j = qMin(j + 1, n);
        } else if (c == u'-' && i + 1 < n && positional[i + 1] == u'-') {
            j = positional.indexOf(u'\n', i);
            if (j < 0)
                j = n;
        } else if (c == u'/' && i + 1 < n && positional[i + 1] == u'*') {
            j = positional.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
        } else if (c == u'?') {
            out += mark(next++);
            i = j;
            continue;
        }
        out += QStringView(positional).mid(i, j - i);
        i = j;
    }
    return out;
}

void SqlQuery::setSql(const QString& sql)
{
    close();
    m_sql = sql;
    m_order.clear();
    m_positional = toPositional(sql, &m_order);
    m_names.clear();
    for (const QString& name : std::as_const(m_order))
        if (!m_names.contains(name))
            m_names.append(name);
    // Values go with the old text: even when the same SQL is set again, its parameters must be
    // filled anew.
    clearParams();
}

void SqlQuery::clear()
{
    setSql(QString());
}

bool SqlQuery::hasParam(const QString& name) const
{
    return m_names.contains(name.toUpper());
}

void SqlQuery::setParam(const QString& name, const QString& value)
{
    const QString key = name.toUpper();
    if (!m_names.contains(key))
        throw DbError(name + QStringLiteral(" 파라미터가 없습니다."));
    refuseNul(name, value);
    m_values[key] = value;
    // boundValues looks for bytes first, so bytes left from an earlier call would win over the new
    // text.
    m_bytes.remove(key);
    m_set[key] = true;
}

void SqlQuery::setParamBytes(const QString& name, const QByteArray& value)
{
    const QString key = name.toUpper();
    if (!m_names.contains(key))
        throw DbError(name + QStringLiteral(" 파라미터가 없습니다."));
    m_values.remove(key);
    m_bytes[key] = value;
    m_set[key] = true;
}

// An unknown name, an unset parameter and one set as bytes all read as empty text here.
QString SqlQuery::paramValue(const QString& name) const
{
    return m_values.value(name.toUpper());
}

QByteArray SqlQuery::paramBytes(const QString& name) const
{
    return m_bytes.value(name.toUpper());
}

bool SqlQuery::isParamSet(const QString& name) const
{
    return m_set.value(name.toUpper(), false);
}

QString SqlQuery::firstUnsetParam() const
{
    for (const QString& name : m_names)
        if (!m_set.value(name, false))
            return name;
    return QString();
}

void SqlQuery::clearParams()
{
    m_values.clear();
    m_bytes.clear();
    m_set.clear();
}

void SqlQuery::copyFrom(const SqlQuery& other)
{
    // Must come before the values are copied, because setSql clears them. The result and the two
    // planning flags are not taken over.
    setSql(other.m_sql);
    m_values = other.m_values;
    m_bytes = other.m_bytes;
    m_set = other.m_set;
}

QList<QVariant> SqlQuery::boundValues(const DbDialect& dialect) const
{
    QList<QVariant> values;
    values.reserve(m_order.size());
    for (const QString& name : m_order) {
        if (const auto b = m_bytes.constFind(name); b != m_bytes.constEnd()) {
            values.append(dialect.bytesParam(b.value()));
            continue;
        }
        // An unset parameter reads as empty too and is sent as NULL; firstUnsetParam is how a
        // caller finds it beforehand.
        const QString v = m_values.value(name);
        // The resort's database knows no empty text: it is NULL.
        values.append(v.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v));
    }
    return values;
}

int SqlQuery::run(bool wantRows)
{
    close();
    // SQLite's driver fails an empty statement without a word; the box should say why
    if (m_sql.trimmed().isEmpty())
        throw DbError(QStringLiteral("실행할 SQL 문장이 없습니다."));
    TfrmZZD000* d = dm();
    // a write of its own (a transaction's begin waits there already)
    if (!wantRows && !d->inTransaction() && !d->awaitFileCheck())
        throw ConnectionLost();
    const DbDialect& dialect = d->dialect();
    const QList<QVariant> values = boundValues(dialect);
    // Back to the engine's own choice once the rows are read, also on a failure.
    struct PlanOnce {
        // Stays null until this run switches the setting on, so the destructor switches back only
        // what was switched here.
        TfrmZZD000* d = nullptr;
        ~PlanOnce()
        {
            if (d)
                d->planOnce(false);
        }
    } planOnce;
    // Where a kept statement would come to be planned for any value, a search
    // planned for its bounds runs with its values written in: one round trip,
    // where a statement prepared for one run costs three.
    const bool eachRun = m_planEachRun && dialect.plansKeptStatementsForAnyValue();
    QSqlQuery q;
    bool ran = false;
    if (eachRun) {
        q = d->freshStatement();
        const QSqlDriver* driver = q.driver();
        ran = q.exec(fillMarks(m_positional, [&](int i) { return DbDialect::literal(driver, values.value(i)); }));
    } else {
        // Kept prepared in the data module (which refuses in a failed transaction
        // and opens a lost connection again); a statement that failed is not kept.
        q = d->takeStatement(m_positional);
        // Position i matches the i-th placeholder, as boundValues walks m_order with its repeats.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (m_planOnce && !dialect.planOnceStatement(true).isEmpty()) {
            d->planOnce(true);
            planOnce.d = d;
        }
        ran = q.exec();
    }
    if (!ran)
        throw d->statementFailed(std::move(q));
    int affected = -1;
    // A statement run by execSql may return rows as well; they are stored the same way and the
    // result stays -1.
    if (wantRows || q.isSelect()) {
        const QSqlRecord rec = q.record();
        m_fields.clear();
        m_fieldIndex.clear();
        for (int c = 0; c < rec.count(); ++c) {
            const QString name = rec.fieldName(c).toUpper();
            m_fields.append(name);
            // With two columns of the same name the first wins: for A.CODE and B.CODE,
            // field("code") reads column 0, and the other is reached by its index.
            if (!m_fieldIndex.contains(name))
                m_fieldIndex.insert(name, c);
        }
        const int cols = rec.count();
        QByteArray bytes;
        while (q.next()) {
            QStringList row;
            row.reserve(cols);
            for (int c = 0; c < cols; ++c) {
                const QVariant v = q.value(c);
                if (v.isNull()) {
                    row.append(QString());
                } else if (dialect.readBytes(v, &bytes)) {
                    row.append(QString::fromUtf8(bytes));
                    // The row is not appended yet, so m_rows.size() is its index: row 2, column 1
                    // of 3 columns gets key 7. The raw bytes are kept because decoding a picture
                    // as UTF-8 would lose some.
                    m_cellBytes.insert(qsizetype(m_rows.size()) * cols + c, bytes);
                } else {
                    row.append(v.toString());
                }
            }
            m_rows.append(std::move(row));
        }
        // next() gives false both at the end and on an error; only lastError tells a complete
        // result from a broken one.
        if (q.lastError().isValid())
            throw d->statementFailed(std::move(q));
        // Set after the last row was read, so a failed fetch leaves the query closed and eof true,
        // whatever rows were collected.
        m_open = true;
        m_row = 0;
    } else {
        affected = q.numRowsAffected();
    }
    // No read cursor stays behind; the prepared statement does, unless the
    // engine would turn a kept one into a plan for any value.
    q.finish();
    if (!eachRun)
        d->keepStatement(m_positional, std::move(q));
    return affected;
}

void SqlQuery::open()
{
    run(true);
}

int SqlQuery::execSql()
{
    return run(false);
}

// Drops the result only. SQL, parameter values and planning flags stay, so open can run the same
// search again.
void SqlQuery::close()
{
    m_open = false;
    m_rows.clear();
    m_cellBytes.clear();
    m_fields.clear();
    m_fieldIndex.clear();
    m_row = 0;
}

bool SqlQuery::hasField(const QString& name) const
{
    return m_fieldIndex.contains(name.toUpper());
}

// After close the index is empty and every name throws; past the last row of an open query a known
// name reads as empty text.
QString SqlQuery::field(const QString& name) const
{
    const auto it = m_fieldIndex.constFind(name.toUpper());
    if (it == m_fieldIndex.constEnd())
        throw DbError(name + QStringLiteral(" 필드가 없습니다."));
    return fieldAt(it.value());
}

QString SqlQuery::fieldAt(int column) const
{
    if (eof() || column < 0 || column >= m_fields.size())
        return QString();
    return m_rows[m_row].value(column);
}

QByteArray SqlQuery::fieldBytes(const QString& name) const
{
    const auto it = m_fieldIndex.constFind(name.toUpper());
    if (it == m_fieldIndex.constEnd())
        throw DbError(name + QStringLiteral(" 필드가 없습니다."));
    return fieldBytesAt(it.value());
}

QByteArray SqlQuery::fieldBytesAt(int column) const
{
    if (eof() || column < 0 || column >= m_fields.size())
        return QByteArray();
    const auto it = m_cellBytes.constFind(qsizetype(m_row) * m_fields.size() + column);
    if (it != m_cellBytes.constEnd())
        return it.value();
    // No entry means the cell was text or NULL; NULL is held as an empty string and so gives empty
    // bytes.
    return m_rows[m_row].value(column).toUtf8();
}
