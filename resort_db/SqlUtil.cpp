#include "SqlUtil.h"

#include <QMetaType>
#include <QRegularExpression>
#include <QSqlError>

namespace resort_db {

SqlError::SqlError(const QString& text, bool duplicateKey)
    : std::runtime_error(text.toStdString()), m_duplicateKey(duplicateKey)
{
}

QVariant bindValue(const QVariant& v)
{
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
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+([A-Za-z_][A-Za-z0-9_]*))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

QString firstLine(const QString& sql)
{
    QString s = sql.simplified();
    if (s.size() > 160)
        s = s.left(157) + QStringLiteral("...");
    return s;
}

// A key violation names the row by its key values, so the clerk can tell which one collided.
[[noreturn]] void raise(const QSqlError& e, const QString& sql, const QVariantMap& values)
{
    const QString dbText = e.databaseText().trimmed();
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
            cols = dbText.mid(colon + 8).split(QStringLiteral(", "));
        } else if (pgKey >= 0) {
            const int close = dbText.indexOf(QLatin1String(")="), pgKey);
            if (close > pgKey)
                cols = dbText.mid(pgKey + 5, close - pgKey - 5).toUpper().split(QStringLiteral(", "));
        }
        for (const QString& qualified : cols) {
            const QString col = qualified.section(u'.', -1).trimmed();
            if (table.isEmpty())
                table = qualified.section(u'.', 0, 0).trimmed();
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
    throw SqlError(QStringLiteral("SQL 오류: %1 [%2]").arg(text, firstLine(sql)));
}

QVariantMap toMap(TextParams params)
{
    QVariantMap map;
    for (const auto& [name, value] : params)
        map.insert(name, value);
    return map;
}

}  // namespace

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
    if (!m_query.prepare(positional))
        raise(m_query.lastError(), sql, {});
}

QSqlQuery& SqlStatement::exec(const QVariantMap& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (!m_names.contains(it.key()))
            throw SqlError(QStringLiteral("SQL 파라미터가 없습니다: %1 [%2]").arg(it.key(), firstLine(m_sql)));
    }
    for (int i = 0; i < m_positions.size(); ++i) {
        const QString& name = m_positions.at(i);
        const auto it = params.constFind(name);
        if (it == params.cend())
            throw SqlError(QStringLiteral("SQL 파라미터 값이 없습니다: %1 [%2]").arg(name, firstLine(m_sql)));
        m_query.bindValue(i, bindValue(it.value()));
    }
    if (!m_query.exec())
        raise(m_query.lastError(), m_sql, params);
    return m_query;
}

QSqlQuery& SqlStatement::exec(TextParams params)
{
    return exec(toMap(params));
}

QSqlQuery exec(QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    SqlStatement st(db, sql);
    st.exec(params);
    return std::move(st.query());
}

QSqlQuery exec(QSqlDatabase& db, const QString& sql, TextParams params)
{
    return exec(db, sql, toMap(params));
}

void execPlain(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        raise(q.lastError(), sql, {});
    q.finish();
}

QString scalarText(QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    QSqlQuery q = exec(db, sql, params);
    QString value;
    // PostgreSQL's driver gives a NULL number as a null variant that reads "0".
    if (q.next() && !q.value(0).isNull())
        value = q.value(0).toString();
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
    bool ok = !text.isEmpty() && text != QStringLiteral("-");
    for (qsizetype i = 0; ok && i < text.size(); ++i)
        ok = text.at(i).isDigit() || (i == 0 && text.at(i) == u'-');
    qint64 n = 0;
    if (ok)
        n = text.toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(("금액(숫자)이 올바르지 않습니다: " + name).toStdString());
    return n;
}

}  // namespace resort_db
