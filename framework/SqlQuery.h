#pragma once
#include <functional>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <QVector>

class DbDialect;
class TfrmZZD000;

// SQL text with ":NAME" parameters, every value bound as text, or as bytes
// for a binary column. An empty text (or byte array) binds as NULL and a
// NULL field reads back empty, as on the resort's database. The whole result
// is read when the query opens; the statement itself stays prepared in the
// data module for the next open of the same SQL.
class SqlQuery {
public:
    explicit SqlQuery(TfrmZZD000* dm = nullptr);

    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }
    void clear();   // closes and drops SQL and parameters

    // Parameter names in order of first appearance (upper case).
    QStringList paramNames() const { return m_names; }
    bool hasParam(const QString& name) const;
    void setParam(const QString& name, const QString& value);   // unknown name: DbError
    // A binary value (a picture); the empty byte array binds NULL. Unknown name: DbError.
    void setParamBytes(const QString& name, const QByteArray& value);
    QString paramValue(const QString& name) const;
    QByteArray paramBytes(const QString& name) const;
    bool isParamSet(const QString& name) const;
    // First parameter not set since setSql (unset differs from empty); empty when all are set.
    QString firstUnsetParam() const;
    void clearParams();
    // The other query's SQL and parameter values.
    void copyFrom(const SqlQuery& other);

    // Planned for the values of each run: for a search whose best plan
    // depends on its bounds (a month or a day of a year's lines), which a plan
    // kept for any value would read whole. Set once; kept over setSql.
    void setPlanEachRun(bool on) { m_planEachRun = on; }
    bool plansEachRun() const { return m_planEachRun; }
    // Planned once for any value: for a look-up of a day or a unit whose
    // plan is the same for every value and costs more to make than to run.
    void setPlanOnce(bool on) { m_planOnce = on; }
    bool plansOnce() const { return m_planOnce; }

    void open();                // runs a query that returns rows
    int execSql();              // runs a statement; rows affected (-1 when unknown)
    void close();
    bool isOpen() const { return m_open; }

    bool eof() const { return !m_open || m_row >= m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    void next() { if (m_row < m_rows.size()) ++m_row; }
    void first() { m_row = 0; }
    void last() { m_row = m_rows.isEmpty() ? 0 : m_rows.size() - 1; }
    int recordCount() const { return int(m_rows.size()); }
    int recNo() const { return m_row; }
    void setRecNo(int row) { m_row = row; }

    QStringList fieldNames() const { return m_fields; }
    bool hasField(const QString& name) const;
    QString field(const QString& name) const;    // current row; unknown name: DbError
    QString fieldAt(int column) const;
    // A binary column of the current row: its bytes; NULL and past the end
    // read empty, a text value reads as its UTF-8. Unknown name: DbError.
    QByteArray fieldBytes(const QString& name) const;
    QByteArray fieldBytesAt(int column) const;
    const QVector<QStringList>& rows() const { return m_rows; }

    // The positional SQL sent to the driver and the names bound in order.
    static QString toPositional(const QString& sql, QStringList* order);
    // The positional SQL with its i-th mark replaced by mark(i) (marks in
    // quoted texts and comments are no marks).
    static QString fillMarks(const QString& positional, const std::function<QString(int)>& mark);

private:
    TfrmZZD000* dm() const;
    QList<QVariant> boundValues(const DbDialect& dialect) const;
    int run(bool wantRows);

    TfrmZZD000* m_dm;
    QString m_sql;
    QString m_positional;
    QStringList m_order;    // one entry per placeholder
    QStringList m_names;    // distinct, first appearance
    QHash<QString, QString> m_values;
    QHash<QString, QByteArray> m_bytes;   // parameters bound as binary
    QHash<QString, bool> m_set;

    bool m_planEachRun = false;
    bool m_planOnce = false;
    bool m_open = false;
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex;
    QVector<QStringList> m_rows;
    QHash<qsizetype, QByteArray> m_cellBytes;   // binary cells, by row * columns + column
    int m_row = 0;
};

// Closes a query when the scope ends, also on failure.
class QueryCloser {
public:
    explicit QueryCloser(SqlQuery& q) : m_q(q) {}
    ~QueryCloser() { m_q.close(); }
    QueryCloser(const QueryCloser&) = delete;
    QueryCloser& operator=(const QueryCloser&) = delete;

private:
    SqlQuery& m_q;
};
