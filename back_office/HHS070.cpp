#include "HHS070.h"
#include "HHR070.h"
#include "PlayInquiry.h"
#include "ui_HHS070.h"
#include <QPushButton>

namespace {

// The amounts each branch of the queries gives, in this order; the total
// (front desk + other + outlets) is computed from their sums.
const char* const kAmounts[] = {"GREEN_FEE", "CART_FEE", "RENT_FEE",     "NET_AMT",        "TAX_AMT",
                                "SALE_AMT",  "ETC_SALE_AMT", "UPJANG_SALE_AMT"};

// A branch's amounts: `given` maps an amount to its expression, the rest 0.
QString amounts(std::initializer_list<std::pair<const char*, const char*>> given)
{
    QStringList parts;
    for (const char* field : kAmounts) {
        QString expr = QStringLiteral("0");
        for (const auto& [f, e] : given)
            if (qstrcmp(f, field) == 0)
                expr = QString::fromLatin1(e);
        parts << expr + QStringLiteral(" AS ") + QString::fromLatin1(field);
    }
    return parts.join(QStringLiteral(", "));
}

// The summed amounts of the rows X, formatted, 0 where nothing was summed.
QString sums()
{
    QStringList parts;
    for (const char* field : kAmounts)
        parts << QStringLiteral("FN_FMT_AMT(COALESCE(SUM(X.%1), 0)) AS %1").arg(QString::fromLatin1(field));
    parts << QStringLiteral("FN_FMT_AMT(COALESCE(SUM(X.SALE_AMT), 0) + COALESCE(SUM(X.ETC_SALE_AMT), 0)"
                            " + COALESCE(SUM(X.UPJANG_SALE_AMT), 0)) AS TOT_SALE_AMT");
    return parts.join(QStringLiteral(", "));
}

const char kPeriod[] = " WHERE SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE";

// Every front-desk line of the period per day and day part (the largest
// BU_CODE of the tee-sheet rows of its date, course and tee time; none
// without one), summed as HA020VE and HA021VE sum them (the taxes: the
// amounts less the nets, as the table's check keeps them), with the outlets'
// sales of the same views the footer reads (their day part the second
// character of the business kind).
QString rowsSql()
{
    return QStringLiteral("SELECT ") + play::DashedDateSql(QStringLiteral("X.SALE_DATE"))
           + QStringLiteral(" AS CALN_DATE, SUBSTR(FN_DAY_NAME(X.SALE_DATE), 1, 1) AS YOIL, X.BU_CODE, ") + sums()
           + QStringLiteral(
               " FROM (SELECT L.SALE_DATE,"
               "              (SELECT MAX(T.BU_CODE) FROM CX032MS T"
               "                WHERE T.USE_DATE = L.SALE_DATE AND T.TEE_TIME = L.COME_TIME"
               "                  AND T.COURSE_CODE = L.COME_COURSE) AS BU_CODE, ")
           + amounts({{"GREEN_FEE", "L.GREEN_FEE"},
                      {"CART_FEE", "L.CART_FEE"},
                      {"RENT_FEE", "L.RENT_FEE"},
                      {"NET_AMT", "L.NET_AMT"},
                      {"TAX_AMT", "L.TAX_AMT"},
                      {"SALE_AMT", "L.SALE_AMT"}})
           + QStringLiteral(
               "         FROM (SELECT SALE_DATE, COME_COURSE, COME_TIME,"
               "                      SUM(CASE WHEN MENU_GUBUN = '21' THEN SALE_AMT ELSE 0 END) AS GREEN_FEE,"
               "                      SUM(CASE WHEN MENU_GUBUN = '22' THEN SALE_AMT ELSE 0 END) AS CART_FEE,"
               "                      SUM(SALE_AMT) - SUM(CASE WHEN MENU_GUBUN = '21' THEN SALE_AMT ELSE 0 END)"
               "                        - SUM(CASE WHEN MENU_GUBUN = '22' THEN SALE_AMT ELSE 0 END) AS RENT_FEE,"
               "                      SUM(NET_AMT) AS NET_AMT,"
               "                      SUM(SALE_AMT) - SUM(NET_AMT) AS TAX_AMT,"
               "                      SUM(SALE_AMT) AS SALE_AMT"
               "                 FROM HA020MS")
           + QLatin1String(kPeriod)
           + QStringLiteral(
               "                GROUP BY SALE_DATE, COME_COURSE, COME_TIME) L"
               "        UNION ALL"
               "       SELECT SALE_DATE, SUBSTR(BUSI_CODE, 2, 1), ")
           + amounts({{"ETC_SALE_AMT", "SALE_AMT"}}) + QStringLiteral(" FROM HA022VE") + QLatin1String(kPeriod)
           + QStringLiteral(" UNION ALL SELECT SALE_DATE, SUBSTR(BUSI_CODE, 2, 1), ")
           + amounts({{"UPJANG_SALE_AMT", "SALE_AMT"}}) + QStringLiteral(" FROM HA023VE") + QLatin1String(kPeriod)
           + QStringLiteral(") X"
                            " GROUP BY X.SALE_DATE, X.BU_CODE"
                            " ORDER BY X.SALE_DATE, COALESCE(X.BU_CODE, '')");
}

// The period's rows of the four views by business kind.
QString viewRowsSql()
{
    return QStringLiteral("(SELECT BUSI_CODE, ")
           + amounts({{"GREEN_FEE", "GREEN_FEE"}, {"CART_FEE", "CART_FEE"}, {"RENT_FEE", "RENT_FEE"}})
           + QStringLiteral(" FROM HA020VE") + QLatin1String(kPeriod)
           + QStringLiteral(" UNION ALL SELECT BUSI_CODE, ")
           + amounts({{"NET_AMT", "NET_AMT"}, {"TAX_AMT", "TAX_AMT"}, {"SALE_AMT", "SALE_AMT"}})
           + QStringLiteral(" FROM HA021VE") + QLatin1String(kPeriod)
           + QStringLiteral(" UNION ALL SELECT BUSI_CODE, ") + amounts({{"ETC_SALE_AMT", "SALE_AMT"}})
           + QStringLiteral(" FROM HA022VE") + QLatin1String(kPeriod)
           + QStringLiteral(" UNION ALL SELECT BUSI_CODE, ") + amounts({{"UPJANG_SALE_AMT", "SALE_AMT"}})
           + QStringLiteral(" FROM HA023VE") + QLatin1String(kPeriod) + QStringLiteral(") X");
}

QString footerSql()
{
    return QStringLiteral("SELECT ") + sums() + QStringLiteral(" FROM ") + viewRowsSql();
}

// Per day kind: the rows whose business kind starts with its ITEM2.
QString dayKindsSql()
{
    return QStringLiteral("SELECT K.ITEM3 AS BUSINESS_GUBUN_NAME, ") + sums() + QStringLiteral(" FROM ")
           + TfrmUsageStats::kDayKindsSql + QStringLiteral(" LEFT JOIN ") + viewRowsSql()
           + QStringLiteral(" ON SUBSTR(X.BUSI_CODE, 1, LENGTH(K.ITEM2)) = K.ITEM2"
                            " GROUP BY K.ITEM2, K.ITEM3 ORDER BY K.ITEM2, K.ITEM3");
}

QList<ColumnSpec> amountColumns()
{
    using play::Column;
    const char* const front = "프론트 분류별 매출";
    const char* const total = "프론트 합계 매출";
    return {Column("GREEN_FEE", "입장료", 100, Qt::AlignRight, front),
            Column("CART_FEE", "카트료", 100, Qt::AlignRight, front),
            Column("RENT_FEE", "대여료", 90, Qt::AlignRight, front),
            Column("NET_AMT", "매출", 100, Qt::AlignRight, total),
            Column("TAX_AMT", "제세금", 100, Qt::AlignRight, total),
            Column("SALE_AMT", "계", 100, Qt::AlignRight, total),
            Column("ETC_SALE_AMT", "하늬호텔(기타)", 100, Qt::AlignRight),
            Column("UPJANG_SALE_AMT", "업장매출", 100, Qt::AlignRight),
            Column("TOT_SALE_AMT", "총매출", 110, Qt::AlignRight)};
}

} // namespace

TfrmHHS070::TfrmHHS070(QWidget* parent)
    : TfrmUsageStats(parent,
                     {rowsSql(), footerSql(), dayKindsSql(),
                      YearSql(viewRowsSql(), sums(), QStringLiteral("SUBSTR(X.BUSI_CODE, 1, LENGTH(K.ITEM2)) = K.ITEM2"))},
                     {play::Column("CALN_DATE", "일자", 90), play::Column("YOIL", "요일", 40),
                      play::Column("BU_CODE", "부구분", 50)},
                     amountColumns()),
      ui(std::make_unique<Ui::frmHHS070>())
{
    ui->setupUi(this);
}

TfrmHHS070::~TfrmHHS070() = default;

void TfrmHHS070::formCreate()
{
    TfrmUsageStats::formCreate();
    bbtExcel->hide();
}

TReportWindow* TfrmHHS070::NewReportWindow() const
{
    return new TfrmHHR070();
}
