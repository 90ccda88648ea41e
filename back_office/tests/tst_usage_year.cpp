// The year to date of the visitor and usage-sales statistics, read in one
// pass (the year query), answers what the day kinds' query and the totals'
// query answered apart, on the demo's days and on a year with nothing.
#include "FormSupport.h"
#include "HHS060.h"
#include "HHS070.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "SqlQuery.h"
#include "resort_db/Demo.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// A fixed day keeps the run independent of the clock: the demo is built as of it and the first
// range ends on it.
const QDate kToday(2026, 5, 6);

// Runs one query text over the range from..to, both given as yyyyMMdd, and returns its rows, so
// the three queries get the same inputs.
QVector<QStringList> read(const QString& sql, const QString& from, const QString& to)
{
    SqlQuery q;
    q.setSql(sql);
    q.setParam(QStringLiteral("FROM_DATE"), from);
    q.setParam(QStringLiteral("TO_DATE"), to);
    // Set only where the text names it, since not every query passed in need have this parameter.
    if (q.hasParam(QStringLiteral("CCH_BUSINESS_GUBUN")))
        q.setParam(QStringLiteral("CCH_BUSINESS_GUBUN"), QStringLiteral("C0021"));
    q.open();
    return q.rows();
}

using Make = std::function<TfrmUsageStats*()>;

} // namespace

// Lets the data table's column carry the factory; it stands outside the unnamed namespace because
// the macro specializes a Qt template.
Q_DECLARE_METATYPE(Make)

class TestUsageYear : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }

    void answersAsTheTwoQueries_data()
    {
        QTest::addColumn<Make>("make");
        QTest::newRow("HHS060") << Make([] { return static_cast<TfrmUsageStats*>(createForm<TfrmHHS060>()); });
        QTest::newRow("HHS070") << Make([] { return static_cast<TfrmUsageStats*>(createForm<TfrmHHS070>()); });
    }

    // Runs once per form: the rows of the year query are split into kinds and totals, then each
    // part is compared with the query that answers it alone.
    void answersAsTheTwoQueries()
    {
        QFETCH(Make, make);
        TestRuntime rt;
        TestDb db;
        resort_db::DemoOptions options;
        options.today = kToday;
        QString error;
        QSqlDatabase conn = db.dm().connection();
        QVERIFY2(resort_db::buildDemo(conn, options, &error), qPrintable(error));
        std::unique_ptr<TfrmUsageStats> f(make());
        const TfrmUsageStats::Queries& q = f->queries();
        QVERIFY(!q.year.isEmpty());
        const QString today = kToday.toString(QStringLiteral("yyyyMMdd"));
        int counted = 0;
        for (const auto& [from, to] : {std::pair{QStringLiteral("20260101"), today},
                                       std::pair{QStringLiteral("20250101"), QStringLiteral("20251231")}}) {
            const QVector<QStringList> kinds = read(q.dayKinds, from, to);
            const QVector<QStringList> totals = read(q.footer, from, to);
            QVector<QStringList> yearKinds, yearTotals;
            // The first column tells the rows apart: "1" is a total, anything else a kind.
            for (const QStringList& r : read(q.year, from, to))
                (r.value(0) == QLatin1String("1") ? yearTotals : yearKinds).append(r);
            // Checked before the loop, which indexes both lists by the same i; the order of the
            // rows must agree too.
            QCOMPARE(yearKinds.size(), kinds.size());
            // The year query puts two columns of its own before those of a kind, so they are cut
            // off before comparing.
            for (int i = 0; i < kinds.size(); ++i)
                QCOMPARE(yearKinds[i].mid(2), kinds[i]);
            QCOMPARE(yearTotals.size(), 1);
            QCOMPARE(totals.size(), 1);
            // A total has three leading columns to cut, one more than a kind.
            QCOMPARE(yearTotals[0].mid(3), totals[0]);
            // Counted over both ranges together, so one may be all zeros, but not both; otherwise
            // two queries that find nothing would agree and pass.
            for (const QString& v : totals[0])
                counted += v != QLatin1String("0");
        }
        QVERIFY2(counted > 0, "the demo's year counts something");
    }
};

QTEST_MAIN(TestUsageYear)
#include "tst_usage_year.moc"
