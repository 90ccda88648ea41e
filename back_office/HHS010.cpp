#include "HHS010.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "SqlQuery.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HHS010.h"
#include <QLabel>

namespace {

// The four keys of the green-fee line `line`: round, business and charge
// kind (a missing one groups as ''), fund share; named for the select list,
// bare for GROUP BY.
QString keysOf(const char* line, bool named)
{
    const QString a = QLatin1String(line);
    const auto key = [&](const char* column, const char* name, bool coalesce) {
        const QString expr = coalesce ? QStringLiteral("COALESCE(%1.%2, '')").arg(a, QLatin1String(column))
                                      : QStringLiteral("%1.%2").arg(a, QLatin1String(column));
        return named ? expr + QStringLiteral(" AS ") + QLatin1String(name) : expr;
    };
    return QStringList{key("MENU_ITEM4", "ROUND_GUBUN", true), key("MENU_ITEM3", "BUSINESS_GUBUN", true),
                       key("MENU_ITEM1", "CHARGE_GUBUN", true), key("SPORTS_AMT", "SPORTS_KEY", false)}
        .join(QStringLiteral(", "));
}

// Per group of green-fee lines of the period: their sales less their fund
// shares, plus the cart-fee lines of the same visits, each paired with the
// visit's green-fee line and counted less the cart-fee base. The cart lines
// are summed per visit before the pairing: joined line by line the engine
// reads the month's green-fee lines once per cart line. A bound left empty
// (NULL) matches no line.
const QString kFundSql =
    QStringLiteral(
        "SELECT FN_GET_CODE_NAME(CAST(:CCH_ROUND_GUBUN AS TEXT), G.ROUND_GUBUN) AS ROUND_GUBUN_NAME,"
        "       FN_GET_CODE_NAME(CAST(:CCH_BUSINESS_GUBUN AS TEXT), G.BUSINESS_GUBUN) AS BUSINESS_GUBUN_NAME,"
        "       FN_GET_CODE_NAME(CAST(:CCH_CHARGE_GUBUN AS TEXT), G.CHARGE_GUBUN) AS CHARGE_GUBUN_NAME,"
        "       FN_FMT_AMT(G.GREEN_SALE + COALESCE(C.CART_SALE, 0)) AS SALE_AMT,"
        "       FN_FMT_AMT(G.SPORTS_KEY) AS SPORTS_AMT,"
        "       FN_FMT_AMT(G.COME_COUNT) AS COME_COUNT,"
        "       FN_FMT_AMT(G.SUM_SPORTS_AMT) AS SUM_SPORTS_AMT"
        "  FROM (SELECT ")
    + keysOf("L", true)
    + QStringLiteral(
        ",              COALESCE(SUM(L.SALE_AMT), 0) - COALESCE(SUM(L.SPORTS_AMT), 0) AS GREEN_SALE,"
        "               COUNT(*) AS COME_COUNT, COALESCE(SUM(L.SPORTS_AMT), 0) AS SUM_SPORTS_AMT"
        "          FROM HA020MS L"
        "         WHERE L.MENU_GUBUN = :CCH_GREEN_FEE_MENU_GUBUN AND L.SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE"
        "         GROUP BY ")
    + keysOf("L", false)
    + QStringLiteral(
        ") G"
        "  LEFT JOIN (SELECT ")
    + keysOf("F", true)
    + QStringLiteral(
        ",                   SUM(V.CART_AMT) - CAST(:CART_FEE_BASE AS BIGINT) * SUM(V.CART_CNT) AS CART_SALE"
        "               FROM HA020MS F"
        "               JOIN (SELECT SALE_DATE, LOCKER_NO, LOCKER_SEQ, SUM(SALE_AMT) AS CART_AMT, COUNT(*) AS CART_CNT"
        "                       FROM HA020MS"
        "                      WHERE MENU_GUBUN = :CCH_CART_FEE_MENU_GUBUN AND SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE"
        "                      GROUP BY SALE_DATE, LOCKER_NO, LOCKER_SEQ) V"
        "                 ON V.SALE_DATE = F.SALE_DATE AND V.LOCKER_NO = F.LOCKER_NO AND V.LOCKER_SEQ = F.LOCKER_SEQ"
        "              WHERE F.MENU_GUBUN = :CCH_GREEN_FEE_MENU_GUBUN AND F.SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE"
        "              GROUP BY ")
    + keysOf("F", false)
    + QStringLiteral(
        ") C"
        "    ON C.ROUND_GUBUN = G.ROUND_GUBUN AND C.BUSINESS_GUBUN = G.BUSINESS_GUBUN"
        "   AND C.CHARGE_GUBUN = G.CHARGE_GUBUN AND C.SPORTS_KEY = G.SPORTS_KEY"
        " ORDER BY G.ROUND_GUBUN, G.BUSINESS_GUBUN, G.CHARGE_GUBUN, G.SPORTS_KEY");

// The period's visitors (green-fee lines) and their fund.
const char kFooterSql[] =
    "SELECT FN_FMT_AMT(COUNT(*)) AS COME_COUNT, FN_FMT_AMT(COALESCE(SUM(SPORTS_AMT), 0)) AS SUM_SPORTS_AMT"
    "  FROM HA020MS"
    " WHERE MENU_GUBUN = :MENU_GUBUN AND SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE";

QList<ColumnSpec> columns()
{
    using play::Column;
    const auto grouping = [](const char* field, const char* title, int width) {
        ColumnSpec c = Column(field, title, width);
        c.flags |= BlankRepeats;
        return c;
    };
    return {grouping("ROUND_GUBUN_NAME", "라운드구분", 100).withFooter(FooterKind::Text),
            grouping("BUSINESS_GUBUN_NAME", "영업구분", 100),
            grouping("CHARGE_GUBUN_NAME", "요금구분", 110),
            Column("SALE_AMT", "기준매출", 130, Qt::AlignRight),
            Column("SPORTS_AMT", "체육기금", 100, Qt::AlignRight),
            Column("COME_COUNT", "내장인원", 90, Qt::AlignRight).withFooter(FooterKind::Text),
            Column("SUM_SPORTS_AMT", "체육기금(합계)", 130, Qt::AlignRight).withFooter(FooterKind::Text)};
}

} // namespace

TfrmHHS010::TfrmHHS010(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHHS010>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    rgrGrid->setColumns(columns());
}

TfrmHHS010::~TfrmHHS010() = default;

void TfrmHHS010::formCreate()
{
    TfrmHZS000::formCreate();
    rgrGrid->setFooterText(0, QStringLiteral("SUM"));
    qryQuery.setPlanEachRun(true);   // a month of a year's lines
    qryQuery.setSql(kFundSql);
    qryFooter.setSql(QString::fromUtf8(kFooterSql));
}

void TfrmHHS010::bbtSearchClick()
{
    checkButton(bbtSearch);
    const QString caption = lblWorkDate->text();
    play::CheckOpenDate(mdtWorkDate, caption);
    play::CheckOpenDate(mdtWorkDateTo, caption);
    play::BindDateRange(qryQuery, mdtWorkDate, mdtWorkDateTo);
    const std::pair<const char*, QString> codes[] = {
        {"CCH_ROUND_GUBUN", QStringLiteral("H0002")},
        {"CCH_BUSINESS_GUBUN", QStringLiteral("C0021")},
        {"CCH_CHARGE_GUBUN", QStringLiteral("B0003")},
        {"CCH_GREEN_FEE_MENU_GUBUN", QStringLiteral("21")},
        {"CCH_CART_FEE_MENU_GUBUN", QStringLiteral("22")},
        {"CART_FEE_BASE", QString::number(kCartFeeBase)},
    };
    for (const auto& [name, value] : codes)
        qryQuery.setParam(QLatin1String(name), value);
    play::BindDateRange(qryFooter, mdtWorkDate, mdtWorkDateTo);
    qryFooter.setParam(QStringLiteral("MENU_GUBUN"), QStringLiteral("21"));
    TfrmHZS000::bbtSearchClick();
    ShowFooterSums();
}
