/*
 * Prints a boxed table of what the visits of one team still have to pay. The constructor does all
 * the work: it draws the header, detail and summary bands from the one table kColumns, so the
 * cells of the three line up, and gives the query its SQL. Each detail label is bound to a result
 * column by name. The amounts come out of the SQL already formatted, so the report adds nothing up
 * itself and the five footer labels start without text.
 */
#include "HAP038.h"

namespace {

// Only what is left to pay: lines marked 'D' (not prepaid), live outlet
// lines. The golf outlets "1901" and "7901" count into the entrance, and
// only with a green fee to pay.
const QString kTeamSql = QStringLiteral(
    "SELECT X.LOCKER_NO, X.COME_NAME, FN_FMT_AMT(X.ENTR) AS D_ENTR_FEE, FN_FMT_AMT(X.CART) AS D_CART_FEE,"
    "       FN_FMT_AMT(X.RENT) AS D_RENT_FEE, FN_FMT_AMT(X.HUBL) AS D_HUBL_FEE,"
    "       FN_FMT_AMT(X.ENTR + X.CART + X.RENT + X.HUBL) AS PAY_TOT_AMT"
    "  FROM (SELECT V.LOCKER_NO, V.LOCKER_SEQ, V.COME_NAME,"
    "               CASE WHEN COALESCE(L.GREEN, 0) = 0 THEN 0 ELSE L.GREEN + COALESCE(O.ENTR, 0) END AS ENTR,"
    "               COALESCE(L.CART, 0) AS CART, COALESCE(L.RENT, 0) AS RENT, COALESCE(O.HUBL, 0) AS HUBL"
    "          FROM HA010MS T"
    "          JOIN HA010MS V ON V.SALE_DATE = T.SALE_DATE AND V.COME_COURSE = T.COME_COURSE"
    "                        AND V.COME_TIME = T.COME_TIME"
    "          LEFT JOIN (SELECT LOCKER_NO, LOCKER_SEQ,"
    "                            SUM(CASE WHEN MENU_GUBUN = '21' THEN SALE_AMT ELSE 0 END) AS GREEN,"
    "                            SUM(CASE WHEN MENU_GUBUN = '22' THEN SALE_AMT ELSE 0 END) AS CART,"
    "                            SUM(CASE WHEN MENU_GUBUN = '23' THEN SALE_AMT ELSE 0 END) AS RENT"
    "                       FROM HA020MS WHERE SALE_DATE = :sale_date AND PREPAY_GUBUN = 'D'"
    "                      GROUP BY LOCKER_NO, LOCKER_SEQ) L"
    "                 ON L.LOCKER_NO = V.LOCKER_NO AND L.LOCKER_SEQ = V.LOCKER_SEQ"
    "          LEFT JOIN (SELECT DECI_LOCKER_NO, DECI_LOCKER_SEQ,"
    "                            SUM(CASE WHEN UPJANG_CODE IN ('1901', '7901') THEN SALE_AMT ELSE 0 END) AS ENTR,"
    "                            SUM(CASE WHEN UPJANG_CODE IN ('1901', '7901') THEN 0 ELSE SALE_AMT END) AS HUBL"
    "                       FROM HA030MS WHERE SALE_DATE = :sale_date AND SALE_YN = 'Y'"
    "                      GROUP BY DECI_LOCKER_NO, DECI_LOCKER_SEQ) O"
    "                 ON O.DECI_LOCKER_NO = V.LOCKER_NO AND O.DECI_LOCKER_SEQ = V.LOCKER_SEQ"
    "         WHERE T.SALE_DATE = :sale_date AND T.LOCKER_NO = :Locker_No AND T.LOCKER_SEQ = :locker_seq) X"
    " ORDER BY X.LOCKER_NO, X.LOCKER_SEQ");

// The field name serves twice: as the dataset field the detail label reads, so it must match a
// column of kTeamSql, and as the suffix of the element names, such as "qrdCOME_NAME". left and
// width are pixels from the band's left edge.
struct Column {
    const char* field;
    const char* title;
    double left;
    double width;
};

// 700 pixels between the margins
const Column kColumns[] = {
    {"LOCKER_NO", "락카번호", 0, 80},     {"COME_NAME", "내장객명", 80, 130},  {"D_ENTR_FEE", "그린피", 210, 98},
    {"D_CART_FEE", "카트료", 308, 98},    {"D_RENT_FEE", "대여료", 406, 98},   {"D_HUBL_FEE", "그늘집", 504, 98},
    {"PAY_TOT_AMT", "합계금액", 602, 98},
};

const QColor kHeaderFill(0xE0, 0xE0, 0xE0);

} // namespace

TfrmHAP038::TfrmHAP038(QObject* parent) : TfrmHZP000(parent)
{
    qrpReport.setTitle(QStringLiteral("팀 정산금액내역"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("팀 정산금액내역"));

    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    ReportBand& summary = qrpReport.band(QStringLiteral("qrbSummary"));
    // each cell a box, its text kept off the box's edges
    const auto cell = [](ReportBand& band, const QString& name, double left, double top, double width, double height,
                         const QColor& pen, const QColor& fill) {
        // The outline is a shape of its own, apart from the label, so the text can be inset
        // without moving the border.
        ReportShape& box = band.addShape(name, left, top, width, height);
        box.setPen(pen, 1);
        // A default QColor() is invalid and leaves the box without a brush of its own; the detail
        // cells pass one.
        if (fill.isValid())
            box.setBrush(fill);
    };
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        cell(head, QStringLiteral("qrsHead") + field, c.left, 6, c.width, 22, Qt::black, kHeaderFill);
        // The label is 4 pixels in from each side of its box: for LOCKER_NO the box runs from 0 to
        // 80 and the text from 4 to 76.
        head.addLabel(QStringLiteral("qrh") + field, c.left + 4, 6, c.width - 8, 22, QString::fromUtf8(c.title))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        // The locker and name columns end at 80 + 130 = 210, so this picks the five amount
        // columns. If those two widths change, this bound and the summary title's width of 210
        // have to follow.
        const bool amount = c.left >= 210;
        cell(detail, QStringLiteral("qrsCell") + field, c.left, 0, c.width, 21, QColor(0x80, 0x80, 0x80), QColor());
        detail.addLabel(QStringLiteral("qrd") + field, c.left + 4, 0, c.width - 8, 21)
            .setField(field)
            .setAlignment((amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    cell(summary, QStringLiteral("qrsSumTitle"), 0, 2, 210, 23, Qt::black, kHeaderFill);
    summary.addLabel(QStringLiteral("qrlSumTitle"), 4, 2, 202, 23, QStringLiteral("합      계"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // i + 1 skips the locker and name columns: qrlSum1 lands under D_ENTR_FEE at 210, qrlSum5
    // under PAY_TOT_AMT at 602. A column added or moved in kColumns shifts what the footers stand
    // under.
    for (int i = 1; i <= 5; ++i) {
        const Column& c = kColumns[i + 1];
        cell(summary, QStringLiteral("qrsSum") + QString::number(i), c.left, 2, c.width, 23, Qt::black, kHeaderFill);
        summary.addLabel(QStringLiteral("qrlSum") + QString::number(i), c.left + 4, 2, c.width - 8, 23)
            .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // T is the given visit, V the visits sharing its date, course and tee time. Each side is
    // summed per locker and sequence before the join, so several rows in both tables cannot
    // multiply each other. The left joins keep a visit with nothing to pay, with zeros. A green
    // fee of 100 and 20 at outlet "1901" give an entrance of 120; without a green fee the entrance
    // is 0.
    qryQuery.setSql(kTeamSql);
}

TfrmHAP038::~TfrmHAP038() = default;
