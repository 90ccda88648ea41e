#pragma once
#include "SqlQuery.h"
#include <QStringList>
#include <QVector>

// A query's result read a slice at a time, by its own text with LIMIT and
// OFFSET added: the statement and its parameter values as they were when
// the pages were made, so a later slice belongs to the same search. The
// text must end in an ORDER BY that orders every row (a key at its end):
// otherwise two slices may order equal rows differently.
class QueryPages {
public:
    explicit QueryPages(const SqlQuery& query);

    // At most `count` rows from `offset` on (count -1: every row left).
    QVector<QStringList> read(int offset, int count);
    // The result's fields, known after the first read.
    QStringList fieldNames() const { return m_fields; }
    // The whole text and values, as a print or an export reads them.
    const SqlQuery& query() const { return m_query; }

private:
    SqlQuery m_query;
    SqlQuery m_page;
    QStringList m_fields;
};
