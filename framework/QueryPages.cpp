/*
 * Reads a query's result in slices by running its text with LIMIT and OFFSET added. The
 * constructor prepares a second query, m_page, with the source's set parameters and plan settings;
 * read() fills in the two paging parameters, opens it, and takes the field names and rows.
 */
#include "QueryPages.h"
#include "Errors.h"
#include <limits>

namespace {
const QString kRows = QStringLiteral("PAGE_ROWS");
const QString kFrom = QStringLiteral("PAGE_FROM");
} // namespace

QueryPages::QueryPages(const SqlQuery& query)
{
    m_query.copyFrom(query);
    m_query.setPlanEachRun(query.plansEachRun());
    m_query.setPlanOnce(query.plansOnce());
    // The paging names are reserved: read() would overwrite the value of a query's own parameter
    // of that name.
    if (query.hasParam(kRows) || query.hasParam(kFrom))
        throw DbError(QStringLiteral("조회 문장에 %1, %2 매개변수를 쓸 수 없습니다.").arg(kRows, kFrom));
    // no text stays no text: the query's own error tells it
    if (!query.sql().trimmed().isEmpty())
        m_page.setSql(query.sql()
                      + QStringLiteral(" LIMIT CAST(:PAGE_ROWS AS INTEGER) OFFSET CAST(:PAGE_FROM AS INTEGER)"));
    for (const QString& name : query.paramNames()) {
        if (!query.isParamSet(name))
            continue;
        if (const QByteArray bytes = query.paramBytes(name); !bytes.isEmpty())
            m_page.setParamBytes(name, bytes);
        else
            m_page.setParam(name, query.paramValue(name));
    }
    m_page.setPlanEachRun(query.plansEachRun());
    m_page.setPlanOnce(query.plansOnce());
}

QVector<QStringList> QueryPages::read(int offset, int count)
{
    if (m_page.hasParam(kRows)) {
        // read(200, 100) skips 200 rows and returns up to 100; a negative count asks for up to
        // 2147483647 rows, and a negative offset starts at 0.
        m_page.setParam(kRows, QString::number(count < 0 ? std::numeric_limits<qint32>::max() : count));
        m_page.setParam(kFrom, QString::number(qMax(0, offset)));
    }
    m_page.open();
    QueryCloser closer(m_page);
    m_fields = m_page.fieldNames();
    return m_page.rows();
}
