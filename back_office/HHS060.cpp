#include "HHS060.h"
#include "HHR060.h"
#include "PlayInquiry.h"
#include "ui_HHS060.h"

namespace {

// The sixteen counts: the team make-ups (members + non-members), all teams,
// players by sex, no-shows and cancellations.
struct Count {
    const char* field;
    const char* title;
    const char* group;
    int members = -1;   // a make-up: this many members and `guests` non-members
    int guests = -1;
};
const Count kCounts[] = {
    {"MEMBER_COUNT_2", "2", "회원(팀)", 2, 0},
    {"MEMBER_COUNT_3", "3", "회원(팀)", 3, 0},
    {"MEMBER_COUNT_4", "4", "회원(팀)", 4, 0},
    {"MEMBER_GUEST_COUNT_1_2", "1+2", "회원+일반(팀)", 1, 2},
    {"MEMBER_GUEST_COUNT_1_3", "1+3", "회원+일반(팀)", 1, 3},
    {"MEMBER_GUEST_COUNT_2_1", "2+1", "회원+일반(팀)", 2, 1},
    {"MEMBER_GUEST_COUNT_2_2", "2+2", "회원+일반(팀)", 2, 2},
    {"MEMBER_GUEST_COUNT_3_1", "3+1", "회원+일반(팀)", 3, 1},
    {"GUEST_COUNT_2", "2", "일반(팀)", 0, 2},
    {"GUEST_COUNT_3", "3", "일반(팀)", 0, 3},
    {"GUEST_COUNT_4", "4", "일반(팀)", 0, 4},
    {"DAY_TOT_COUNT", "이용팀수", ""},
    {"MAN_COUNT", "남", "성별"},
    {"WOMAN_COUNT", "여", "성별"},
    {"NO_SHOW_COUNT", "NoShow", ""},
    {"CANCEL_COUNT", "CXL", ""},
};

// One branch of the counted rows: COUNT_DATE, DAY_KIND, then every count,
// those `exprs` does not name NULL (typed, so that the branches unite on
// PostgreSQL).
QString branch(const QString& date, const QString& kind, const QHash<QString, QString>& exprs, const QString& rest)
{
    QString sql = QStringLiteral("SELECT %1 AS COUNT_DATE, %2 AS DAY_KIND").arg(date, kind);
    for (const Count& c : kCounts) {
        const QString field = QString::fromLatin1(c.field);
        sql += QStringLiteral(", %1 AS %2").arg(exprs.value(field, QStringLiteral("CAST(NULL AS BIGINT)")), field);
    }
    return sql + u' ' + rest;
}

// One row per day of the calendar and day kind of what the period counts, a
// count without anything NULL: the teams (the day kind the first character
// of the team's business kind), the players (of their own business kind),
// the no-shows and cancellations (the day kind of their date). Teams and
// players are first counted per make-up and per sex, so that the period's
// rows are read once, in the order of their keys.
QString countedRowsSql()
{
    QHash<QString, QString> teams;
    for (const Count& c : kCounts)
        if (c.members >= 0)
            teams.insert(QString::fromLatin1(c.field),
                         QStringLiteral("SUM(CASE WHEN T.MEMBER_COUNT = %1 AND T.GUEST_COUNT = %2 THEN T.TEAMS END)")
                             .arg(c.members)
                             .arg(c.guests));
    teams.insert(QStringLiteral("DAY_TOT_COUNT"), QStringLiteral("SUM(T.TEAMS)"));
    const QHash<QString, QString> players = {
        {QStringLiteral("MAN_COUNT"), QStringLiteral("SUM(CASE WHEN V.SEX_GUBUN = '1' THEN V.VISITS END)")},
        {QStringLiteral("WOMAN_COUNT"), QStringLiteral("SUM(CASE WHEN V.SEX_GUBUN = '2' THEN V.VISITS END)")},
    };
    const QHash<QString, QString> reservations = {
        {QStringLiteral("NO_SHOW_COUNT"), QStringLiteral("R.NO_SHOW_COUNT")},
        {QStringLiteral("CANCEL_COUNT"), QStringLiteral("R.CANCEL_COUNT")},
    };
    return QStringLiteral("(SELECT X.* FROM (")
           + branch(QStringLiteral("T.SALE_DATE"), QStringLiteral("T.DAY_KIND"), teams,
                    QStringLiteral("FROM (SELECT SALE_DATE, SUBSTR(BUSINESS_GUBUN, 1, 1) AS DAY_KIND, MEMBER_COUNT,"
                                   "             GUEST_COUNT, COUNT(*) AS TEAMS"
                                   "        FROM HA010VE WHERE SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE"
                                   "       GROUP BY SALE_DATE, SUBSTR(BUSINESS_GUBUN, 1, 1), MEMBER_COUNT, GUEST_COUNT) T"
                                   " GROUP BY T.SALE_DATE, T.DAY_KIND"))
           + QStringLiteral(" UNION ALL ")
           + branch(QStringLiteral("V.SALE_DATE"), QStringLiteral("SUBSTR(V.BUSINESS_GUBUN, 1, 1)"), players,
                    QStringLiteral("FROM (SELECT SALE_DATE, BUSINESS_GUBUN, SEX_GUBUN, COUNT(*) AS VISITS"
                                   "        FROM HA010MS WHERE SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE"
                                   "       GROUP BY SALE_DATE, BUSINESS_GUBUN, SEX_GUBUN) V"
                                   " GROUP BY V.SALE_DATE, SUBSTR(V.BUSINESS_GUBUN, 1, 1)"))
           + QStringLiteral(" UNION ALL ")
           + branch(QStringLiteral("R.COME_DATE"), TfrmUsageStats::kCalendarDayKindSql, reservations,
                    QStringLiteral("FROM (SELECT COME_DATE,"
                                   "             SUM(CASE WHEN STATUS_CODE = 'NS' THEN 1 END) AS NO_SHOW_COUNT,"
                                   "             SUM(CASE WHEN STATUS_CODE = 'RC' THEN 1 END) AS CANCEL_COUNT"
                                   "        FROM CA020MS"
                                   "       WHERE COME_DATE BETWEEN :FROM_DATE AND :TO_DATE AND STATUS_CODE IN ('NS', 'RC')"
                                   "       GROUP BY COME_DATE) R"
                                   " JOIN ZX020MS C ON C.CALN_DATE = R.COME_DATE"))
           + QStringLiteral(") X JOIN ZX020MS C ON C.CALN_DATE = X.COUNT_DATE) X");
}

// `each` for every count, joined by ", ".
template <class Fn>
QString eachCount(Fn each)
{
    QStringList parts;
    for (const Count& c : kCounts)
        parts << each(QString::fromLatin1(c.field));
    return parts.join(QStringLiteral(", "));
}

// Every day of the period from the calendar, in date order; a count of a day
// that has nothing is empty.
QString rowsSql()
{
    return QStringLiteral("SELECT ") + play::DashedDateSql(QStringLiteral("C.CALN_DATE"))
           + QStringLiteral(" AS CALN_DATE, SUBSTR(FN_DAY_NAME(C.CALN_DATE), 1, 1) AS YOIL, ")
           + eachCount([](const QString& f) { return QStringLiteral("FN_FMT_AMT(D.%1) AS %1").arg(f); })
           + QStringLiteral(" FROM ZX020MS C LEFT JOIN (SELECT X.COUNT_DATE, ")
           + eachCount([](const QString& f) { return QStringLiteral("SUM(X.%1) AS %1").arg(f); })
           + QStringLiteral(" FROM ") + countedRowsSql()
           + QStringLiteral(" GROUP BY X.COUNT_DATE) D ON D.COUNT_DATE = C.CALN_DATE"
                            " WHERE C.CALN_DATE BETWEEN :FROM_DATE AND :TO_DATE"
                            " ORDER BY C.CALN_DATE");
}

QString sums()
{
    return eachCount([](const QString& f) { return QStringLiteral("FN_FMT_AMT(COALESCE(SUM(X.%1), 0)) AS %1").arg(f); });
}

// The period's counts, the sums of the days.
QString footerSql()
{
    return QStringLiteral("SELECT ") + sums() + QStringLiteral(" FROM ") + countedRowsSql();
}

// The same per day kind, 0 where a kind has nothing.
QString dayKindsSql()
{
    return QStringLiteral("SELECT K.ITEM3 AS BUSINESS_GUBUN_NAME, ") + sums() + QStringLiteral(" FROM ")
           + TfrmUsageStats::kDayKindsSql + QStringLiteral(" LEFT JOIN ") + countedRowsSql()
           + QStringLiteral(" ON X.DAY_KIND = K.ITEM2 GROUP BY K.ITEM2, K.ITEM3 ORDER BY K.ITEM2, K.ITEM3");
}

QList<ColumnSpec> countColumns()
{
    QList<ColumnSpec> columns;
    for (const Count& c : kCounts)
        columns << play::Column(c.field, c.title, QByteArray(c.group).isEmpty() ? 64 : 48, Qt::AlignRight, c.group);
    return columns;
}

} // namespace

TfrmHHS060::TfrmHHS060(QWidget* parent)
    : TfrmUsageStats(parent,
                     {rowsSql(), footerSql(), dayKindsSql(),
                      YearSql(countedRowsSql(), sums(), QStringLiteral("X.DAY_KIND = K.ITEM2"))},
                     {play::Column("CALN_DATE", "일자", 90), play::Column("YOIL", "요일", 40)}, countColumns()),
      ui(std::make_unique<Ui::frmHHS060>())
{
    ui->setupUi(this);
}

TfrmHHS060::~TfrmHHS060() = default;

TReportWindow* TfrmHHS060::NewReportWindow() const
{
    return new TFrmHHR060();
}
