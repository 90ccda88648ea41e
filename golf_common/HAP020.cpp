/*
 * Builds the prepaid-settlement receipt from one UNION query whose rows already come in print
 * order. The constructor lays out the bands, sets the statement and presets its code parameters;
 * one detail band then serves the rows, and a hook on it decides the grey fill row by row.
 * Sections 1 to 7 gather the visits that share a PAY_NO, while the paid amount and the pay-code
 * lines (8 and 9) read only the paying visit. The last hook before printing fits the paper to the
 * row count, so the query has to be open by then.
 */
#include "HAP020.h"
#include "ReceiptPaper.h"

using namespace receipt;

namespace {

// The visits of the prepayment.
#define PREPAID_VISITS                                                                                       \
    " FROM HA060MS P JOIN HA010MS H ON H.SALE_DATE = P.SALE_DATE AND H.LOCKER_NO = P.LOCKER_NO"            \
    "                              AND H.LOCKER_SEQ = P.LOCKER_SEQ"
// Stops before the WHERE, so that section 4 can put its ZX010MS join in between. In the levies and
// totals it feeds an aggregate without GROUP BY, which gives one row even when nothing matches;
// COALESCE turns those sums into 0 and the CROSS JOIN spreads the row over nine printed lines, so
// sections 2, 3, 6, 7 and 8 print for an empty prepayment too.
#define PREPAID_LINES                                                                                        \
    " FROM HA060MS P JOIN HA020MS L ON L.SALE_DATE = P.SALE_DATE AND L.LOCKER_NO = P.LOCKER_NO"            \
    "                              AND L.LOCKER_SEQ = P.LOCKER_SEQ"
// Carries its own WHERE because it serves as a scalar subquery: joined straight to the HA020MS
// lines, two outlet rows on a visit with three lines would become six and inflate both sums.
// Section 5 spells out the same join and conditions around its JA010MS join, so a change here
// belongs there too; otherwise the outlet lines no longer add up to their share in 기타이용료계 and 총합계.
#define PREPAID_OUTLET_LINES                                                                                 \
    " FROM HA060MS P JOIN HA030MS O ON O.SALE_DATE = P.SALE_DATE AND O.DECI_LOCKER_NO = P.LOCKER_NO"       \
    "                              AND O.DECI_LOCKER_SEQ = P.LOCKER_SEQ"                                  \
    " WHERE P.SALE_DATE = :SALE_DATE AND P.PAY_NO = :PAY_NO AND O.SALE_YN = 'Y'"                            \
    "   AND O.UPJANG_CODE IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR)"
// Opens the WHERE, so a join must stand before it and a further condition must follow with AND.
// The leading blank is needed, as adjacent literals are glued together without a separator.
#define OF_THE_PREPAYMENT " WHERE P.SALE_DATE = :SALE_DATE AND P.PAY_NO = :PAY_NO"

// One row per printed line, SORT1 the group, SORT2 the order inside it.
// The unit price of a charge kind without green-fee lines is 0.
const QString kLinesSql = QStringLiteral(
    // 1. charge kinds
    "SELECT 1 AS SORT1, K.CHARGE_GUBUN AS SORT2, COALESCE(Z.DETAIL_NAME, K.CHARGE_GUBUN) AS CHARGE_GUBUN_NAME,"
    "       K.VISITS AS CHARGE_GUBUN_COUNT,"
    "       FN_FMT_AMT(CASE WHEN COALESCE(G.LINES, 0) = 0 THEN 0 ELSE G.NET * 1.0 / G.LINES END) AS NET_AMT,"
    "       FN_FMT_AMT(COALESCE(G.NET, 0)) AS TOT_NET_AMT"
    "  FROM (SELECT H.CHARGE_GUBUN, COUNT(*) AS VISITS" PREPAID_VISITS OF_THE_PREPAYMENT
    "         GROUP BY H.CHARGE_GUBUN) K"
    "  LEFT JOIN (SELECT H.CHARGE_GUBUN, COUNT(*) AS LINES, SUM(L.NET_AMT) AS NET" PREPAID_VISITS
    "               JOIN HA020MS L ON L.SALE_DATE = H.SALE_DATE AND L.LOCKER_NO = H.LOCKER_NO"
    "                             AND L.LOCKER_SEQ = H.LOCKER_SEQ" OF_THE_PREPAYMENT
    "                AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE AND L.MENU_ITEM1 = H.CHARGE_GUBUN"
    "              GROUP BY H.CHARGE_GUBUN) G ON G.CHARGE_GUBUN = K.CHARGE_GUBUN"
    "  LEFT JOIN ZX010MS Z ON Z.HEAD = :CCH_CHARGE_GUBUN AND TRIM(Z.DETAIL) = K.CHARGE_GUBUN"
    // 2., 3., 6., 7., 8.: levies and totals, one row of sums
    " UNION ALL"
    " SELECT T.SORT1, T.SORT2, T.NAME, NULL, NULL,"
    "        FN_FMT_AMT(CASE T.K WHEN 'EXCISE' THEN S.EXCISE WHEN 'VILLAGE' THEN S.VILLAGE WHEN 'EDU' THEN S.EDU"
    "                            WHEN 'SPORTS' THEN S.SPORTS WHEN 'VAT' THEN S.VAT WHEN 'GREEN' THEN S.GREEN"
    "                            WHEN 'OTHER' THEN S.OTHER + S.OUTLET WHEN 'ALL' THEN S.TOTAL + S.OUTLET"
    "                            ELSE S.PAID END)"
    "  FROM (SELECT COALESCE(SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.EXCISE_AMT ELSE 0 END), 0) AS EXCISE,"
    "               COALESCE(SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.VILLAGE_AMT ELSE 0 END), 0) AS VILLAGE,"
    "               COALESCE(SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.EDU_AMT ELSE 0 END), 0) AS EDU,"
    "               COALESCE(SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.SPORTS_AMT ELSE 0 END), 0) AS SPORTS,"
    "               COALESCE(SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.VAT_AMT ELSE 0 END), 0) AS VAT,"
    "               COALESCE(SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.SALE_AMT ELSE 0 END), 0) AS GREEN,"
    "               COALESCE(SUM(CASE WHEN L.MENU_GUBUN IN (:CCD_MENU_GUBUN_CART_FEE, :CCD_MENU_GUBUN_RENT_FEE)"
    "                                 THEN L.SALE_AMT ELSE 0 END), 0) AS OTHER,"
    "               COALESCE(SUM(L.SALE_AMT), 0) AS TOTAL,"
    "               (SELECT COALESCE(SUM(O.SALE_AMT), 0)" PREPAID_OUTLET_LINES ") AS OUTLET,"
    "               (SELECT COALESCE(SUM(A.PAY_AMT), 0) FROM HA040MS A"
    "                 WHERE A.SALE_DATE = :SALE_DATE AND A.LOCKER_NO = :LOCKER_NO AND A.LOCKER_SEQ = :LOCKER_SEQ) AS PAID"
    "          " PREPAID_LINES OF_THE_PREPAYMENT ") S"
    "  CROSS JOIN (SELECT 2 AS SORT1, '1' AS SORT2, '특소세' AS NAME, 'EXCISE' AS K FROM DUAL"
    "              UNION ALL SELECT 2, '2', '농특세', 'VILLAGE' FROM DUAL"
    "              UNION ALL SELECT 2, '3', '교육세', 'EDU' FROM DUAL"
    "              UNION ALL SELECT 2, '4', '체육진흥기금', 'SPORTS' FROM DUAL"
    "              UNION ALL SELECT 2, '5', '부가세', 'VAT' FROM DUAL"
    "              UNION ALL SELECT 3, '1', '이용료계', 'GREEN' FROM DUAL"
    "              UNION ALL SELECT 6, '1', '기타이용료계', 'OTHER' FROM DUAL"
    "              UNION ALL SELECT 7, '1', '총합계', 'ALL' FROM DUAL"
    "              UNION ALL SELECT 8, '1', '결제금액', 'PAID' FROM DUAL) T"
    // 4. cart and rental kinds
    " UNION ALL"
    " SELECT 4, L.MENU_GUBUN, COALESCE(J.DETAIL_NAME, L.MENU_GUBUN), NULL, NULL, FN_FMT_AMT(SUM(L.SALE_AMT))"
    "  " PREPAID_LINES
    "  LEFT JOIN ZX010MS J ON J.HEAD = :CCH_MENU_GUBUN AND TRIM(J.DETAIL) = L.MENU_GUBUN" OF_THE_PREPAYMENT
    "   AND L.MENU_GUBUN IN (:CCD_MENU_GUBUN_CART_FEE, :CCD_MENU_GUBUN_RENT_FEE)"
    " GROUP BY L.MENU_GUBUN, J.DETAIL_NAME"
    // 5. the golf outlets whose charges count as entrance
    " UNION ALL"
    " SELECT 5, O.UPJANG_CODE, COALESCE(U.UPJANG_NAME, O.UPJANG_CODE), NULL, NULL, FN_FMT_AMT(SUM(O.SALE_AMT))"
    "  FROM HA060MS P JOIN HA030MS O ON O.SALE_DATE = P.SALE_DATE AND O.DECI_LOCKER_NO = P.LOCKER_NO"
    "                             AND O.DECI_LOCKER_SEQ = P.LOCKER_SEQ"
    "  LEFT JOIN JA010MS U ON U.UPJANG_CODE = O.UPJANG_CODE"
    " WHERE P.SALE_DATE = :SALE_DATE AND P.PAY_NO = :PAY_NO AND O.SALE_YN = 'Y'"
    "   AND O.UPJANG_CODE IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR)"
    " GROUP BY O.UPJANG_CODE, U.UPJANG_NAME"
    // 9. the payments of the paying visit by pay code
    " UNION ALL"
    " SELECT 9, A.PAY_CODE, COALESCE(C.DETAIL_NAME, A.PAY_CODE), NULL, NULL, FN_FMT_AMT(SUM(A.PAY_AMT))"
    "  FROM HA040MS A"
    "  LEFT JOIN ZX010MS C ON C.HEAD = :CCH_PAY_CODE AND TRIM(C.DETAIL) = A.PAY_CODE"
    " WHERE A.SALE_DATE = :SALE_DATE AND A.LOCKER_NO = :LOCKER_NO AND A.LOCKER_SEQ = :LOCKER_SEQ"
    " GROUP BY A.PAY_CODE, C.DETAIL_NAME"
    " ORDER BY SORT1, SORT2");

#undef PREPAID_VISITS
#undef PREPAID_LINES
#undef PREPAID_OUTLET_LINES
#undef OF_THE_PREPAYMENT

constexpr double kHeaderMm = 27;
constexpr double kColumnHeaderMm = 6;
// Height of one query row on paper: twelve rows take 12 * 4.6 = 55.2 mm.
constexpr double kRowMm = 4.6;
constexpr double kCardLineMm = 5;
constexpr double kSignMm = 18;

// name, count, unit price, amount
constexpr double kColLeft[] = {0, 27, 34, 52};
// Same index as kColLeft and as the title and field arrays of the constructor. Left plus width
// must not pass the next left edge: 0 + 27 = 27, 27 + 6 = 33 before 34, 34 + 17 = 51 before 52;
// the last column ends at 72 mm.
constexpr double kColWidth[] = {27, 6, 17, 20};

} // namespace

TfrmHAP020::TfrmHAP020(QObject* parent) : TfrmZZP010(parent)
{
    // The 200 is only a starting length; qrpReportBeforePrint refits the paper once the number of
    // rows is known.
    setPaper(*this, QStringLiteral("영수증(선불정산)"), 200);

    ReportBand& header = qrpReport.band(QStringLiteral("qrbHeader"));
    header.setHeight(kHeaderMm);
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("영수증(선불정산)"));
    addVisitBlock(header, 9);
    addRule(header, QStringLiteral("qrsRuleTop"), kHeaderMm - 1);

    ReportBand& columns = qrpReport.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumnHeader"), kColumnHeaderMm);
    const char* titles[] = {"항목", "수량", "단가", "금액"};
    const char* titleNames[] = {"qrlColName", "qrlColCount", "qrlColUnit", "qrlColAmount"};
    for (int i = 0; i < 4; ++i)
        columns.addLabel(QString::fromLatin1(titleNames[i]), kColLeft[i], 0.5, kColWidth[i], 4.5, QString::fromUtf8(titles[i]))
            .setFont(font(9, true))
            .setAlignment(i == 0 ? Qt::AlignLeft : Qt::AlignRight);
    addRule(columns, QStringLiteral("qrsRuleColumns"), kColumnHeaderMm - 0.5);

    ReportBand& detail = qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), kRowMm);
    // first, so that the texts are painted over it
    detail.addShape(QStringLiteral("qrsLineFill"), 0, 0, kWidthMm, kRowMm)
        .setPen(Qt::black, 0, Qt::NoPen)
        .setBrush(GreyColor());
    // Column aliases of kLinesSql, taken from its first SELECT because a UNION names its columns
    // there; rename them in both places. CHARGE_GUBUN_COUNT counts visits, but NET_AMT divides by
    // the number of green-fee lines: 400,000 net on 4 lines gives 100,000. Sections 2 to 9 give
    // NULL for both and fill only the name and the amount.
    const char* fields[] = {"CHARGE_GUBUN_NAME", "CHARGE_GUBUN_COUNT", "NET_AMT", "TOT_NET_AMT"};
    const char* fieldNames[] = {"qrdChargeGubunName", "qrdChargeGubunCount", "qrdNetAmt", "qrdTotNetAmt"};
    for (int i = 0; i < 4; ++i)
        detail.addLabel(QString::fromLatin1(fieldNames[i]), kColLeft[i], 0.3, kColWidth[i], kRowMm - 0.3)
            .setField(QString::fromLatin1(fields[i]))
            .setFont(font(9))
            .setAlignment(i == 0 ? Qt::AlignLeft : Qt::AlignRight);
    // The same band object prints row after row, so the fill is switched both on and off each
    // time; only switching it on would leave the rows after a total grey as well.
    detail.setBeforePrint([this](ReportBand& band, int row) {
        band.element(QStringLiteral("qrsLineFill"))
            .setVisible(IsGreyLine(dataset().value(row, QStringLiteral("CHARGE_GUBUN_NAME"))));
        return true;
    });

    // the first card of the bill, the remark line and the signature
    const double cardLines = 5;
    // With five card lines the remark starts at 2 + 5 * 5 + 1 = 28 mm, the signature at 37 mm, and
    // the band is 37 + 18 + 1 = 56 mm high. cardLines has to match the number of field() calls
    // below, or the card block runs into the rule and the remark.
    const double remarkTop = 2 + cardLines * kCardLineMm + 1;
    const double signTop = remarkTop + 9;
    ReportBand& summary = qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), signTop + kSignMm + 1);
    addRule(summary, QStringLiteral("qrsRuleLines"), 0.5);
    // Must equal the 2 in remarkTop. field() captures y by reference and moves it on, so the lines
    // stand at 2, 7, 12, 17 and 22 mm in the order of the calls.
    double y = 2;
    const auto field = [&](const char* capName, const char* caption, const char* valueName) {
        addField(summary, QString::fromLatin1(capName), QString::fromUtf8(caption), QString::fromLatin1(valueName), 0, y,
                 17, kWidthMm - 17, 9);
        y += kCardLineMm;
    };
    field("qrlCapCardCompanyName", "카드종류:", "qrlCardCompanyName");
    field("qrlCapCardJoinNo", "가맹번호:", "qrlCardJoinNo");
    field("qrlCapCardNo", "카드번호:", "qrlCardNo");
    field("qrlCapAgreeNo", "승인번호:", "qrlAgreeNo");
    field("qrlCapValidThru", "유효기간:", "qrlValidThru");
    addRule(summary, QStringLiteral("qrsRuleCard"), remarkTop - 0.5);
    addRemarkLine(summary, remarkTop);
    summary.addLabel(QStringLiteral("qrlCapSign"), 0, signTop, 17, 4.5, QStringLiteral("서명:")).setFont(font(9));
    summary.addShape(QStringLiteral("qrsSignBox"), 17, signTop, kWidthMm - 17, kSignMm).setPen(Qt::black, 0.2);
    // Half a millimetre inside the box on every side, so the picture does not cover the frame.
    summary.addImage(QStringLiteral("qriSign"), 17.5, signTop + 0.5, kWidthMm - 18, kSignMm - 1);

    qryQuery.setSql(kLinesSql);
    // The CCH_ values are ZX010MS heads that turn codes into printed names, the CCD_ values are
    // compared with MENU_GUBUN, the TCC_ values with UPJANG_CODE. Code 21 feeds the levies and
    // 이용료계, 22 and 23 feed section 4 and 기타이용료계. 총합계 adds the HA020MS lines without looking at
    // MENU_GUBUN, so a line of another kind counts there without appearing in either subtotal.
    const std::pair<const char*, const char*> preset[] = {
        {"CCH_MENU_GUBUN", "J0001"},          {"CCH_CHARGE_GUBUN", "B0003"},     {"CCH_PAY_CODE", "Z0016"},
        {"CCD_MENU_GUBUN_GREEN_FEE", "21"},   {"CCD_MENU_GUBUN_CART_FEE", "22"}, {"CCD_MENU_GUBUN_RENT_FEE", "23"},
        {"TCC_GOLF_ETCSALE", "1901"},         {"TCC_GOLF_VIRTUALENTR", "7901"},
    };
    for (const auto& [name, value] : preset)
        qryQuery.setParam(QString::fromLatin1(name), QString::fromLatin1(value));
}

TfrmHAP020::~TfrmHAP020() = default;

// Decides by the printed text, not by SORT1, and needs an exact match. A name looked up in ZX010MS
// or JA010MS that equals one of the four would turn grey too.
bool TfrmHAP020::IsGreyLine(const QString& name)
{
    // These repeat the literals of sections 3, 6, 7 and 8 in kLinesSql; a text changed there and
    // not here prints its line on white.
    static const QStringList grey = {QStringLiteral("이용료계"), QStringLiteral("기타이용료계"), QStringLiteral("총합계"),
                                     QStringLiteral("결제금액")};
    return grey.contains(name);
}

void TfrmHAP020::LoadSign(const QByteArray& stream)
{
    receipt::loadSign(qrpReport, stream);
}

void TfrmHAP020::qrpReportBeforePrint()
{
    receipt::beforePrint(qrpReport);
    // Comes last because it needs the final row count, which is at least nine from the levies and
    // totals alone.
    fitPaperToRows(qrpReport, dataset().rowCount());
}
