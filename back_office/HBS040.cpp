/*
 * Lists the visitor counts and fees of one business date per course and tee time, with the day's
 * totals in the grid's footer. A search puts both statements and their values in place, lets the
 * base search load the rows and then reads the footer through its own query, because the totals
 * also take in sales that match no row. Rows and footer belong together: if the footer fails, the
 * rows are closed again. Printing starts from the searched result and adds a text of the search
 * condition to the report.
 */
#include "HBS040.h"
#include "HBP040.h"
#include "HotkeyMenu.h"
#include "SqlQuery.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HBS040.h"
#include <QLabel>

namespace {

// The visits of the date grouped by course and tee time (a visit without
// either forms its own group under an empty key, so its sales still join).
const QString kVisitGroups = QStringLiteral(
    "(SELECT COALESCE(V.COME_COURSE, '') AS COURSE_KEY, COALESCE(V.COME_TIME, '') AS TIME_KEY,"
    "        SUM(CASE WHEN V.CHARGE_GUBUN = '00' THEN 1 ELSE 0 END) AS MAIN_MEMBER_COUNT,"
    "        SUM(CASE WHEN V.CHARGE_GUBUN = '01' THEN 1 ELSE 0 END) AS SUB_MEMBER_COUNT,"
    "        SUM(CASE WHEN V.CHARGE_GUBUN = '03' THEN 1 ELSE 0 END) AS WEEK_MEMBER_COUNT,"
    "        SUM(CASE WHEN V.CHARGE_GUBUN IN ('02', '04', '05') THEN 1 ELSE 0 END) AS ETC_MEMBER_COUNT,"
    "        SUM(CASE WHEN SUBSTR(V.CHARGE_GUBUN, 1, 1) <> '0' THEN 1 ELSE 0 END) AS GUEST_COUNT"
    "   FROM HA010MS V WHERE V.SALE_DATE = :SALE_DATE"
    "  GROUP BY COALESCE(V.COME_COURSE, ''), COALESCE(V.COME_TIME, ''))");

// One row per course and tee time; a time without sales or post-pay lines
// shows empty amounts (outer joins, no ELSE). The post-pay lines reach a
// time through the definite visit they were charged to; a void line counts
// nowhere.
const QString kSalesSql =
    QStringLiteral(
        "SELECT COALESCE(FN_GET_CODE_NAME(CAST(:CCH_COURSE_GUBUN_CODE AS TEXT), G.COURSE_KEY), '') AS COME_COURSE_NAME,"
        "       CASE WHEN G.TIME_KEY = '' THEN '' ELSE SUBSTR(G.TIME_KEY, 1, 2) || ':' || SUBSTR(G.TIME_KEY, 3, 2) END"
        "         AS COME_TIME,"
        "       G.MAIN_MEMBER_COUNT, G.SUB_MEMBER_COUNT, G.WEEK_MEMBER_COUNT, G.ETC_MEMBER_COUNT, G.GUEST_COUNT,"
        "       FN_FMT_AMT(S.GREEN_FEE) AS GREEN_FEE, FN_FMT_AMT(S.CART_FEE) AS CART_FEE,"
        "       FN_FMT_AMT(P.GOLF_ETCSALE_FEE) AS GOLF_ETCSALE_FEE,"
        "       FN_FMT_AMT(P.GOLF_VIRTUALENTR_FEE) AS GOLF_VIRTUALENTR_FEE,"
        "       CAST(NULL AS TEXT) AS REMARK"
        "  FROM ")
    + kVisitGroups
    + QStringLiteral(
        " G"
        "  LEFT JOIN (SELECT COALESCE(L.COME_COURSE, '') AS COURSE_KEY, COALESCE(L.COME_TIME, '') AS TIME_KEY,"
        "                    SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.SALE_AMT END) AS GREEN_FEE,"
        "                    SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_CART_FEE THEN L.SALE_AMT END) AS CART_FEE"
        "               FROM HA020MS L WHERE L.SALE_DATE = :SALE_DATE"
        "              GROUP BY COALESCE(L.COME_COURSE, ''), COALESCE(L.COME_TIME, '')) S"
        "         ON S.COURSE_KEY = G.COURSE_KEY AND S.TIME_KEY = G.TIME_KEY"
        "  LEFT JOIN (SELECT COALESCE(H.COME_COURSE, '') AS COURSE_KEY, COALESCE(H.COME_TIME, '') AS TIME_KEY,"
        "                    SUM(O.GOLF_ETCSALE_FEE) AS GOLF_ETCSALE_FEE,"
        "                    SUM(O.GOLF_VIRTUALENTR_FEE) AS GOLF_VIRTUALENTR_FEE"
        "               FROM (SELECT A.DECI_LOCKER_NO, A.DECI_LOCKER_SEQ,"
        "                            SUM(CASE WHEN A.UPJANG_CODE = :TCC_GOLF_ETCSALE THEN A.SALE_AMT END) AS GOLF_ETCSALE_FEE,"
        "                            SUM(CASE WHEN A.UPJANG_CODE = :TCC_GOLF_VIRTUALENTR THEN A.SALE_AMT END)"
        "                              AS GOLF_VIRTUALENTR_FEE"
        "                       FROM HA030MS A"
        "                      WHERE A.SALE_DATE = :SALE_DATE AND A.SALE_YN = 'Y'"
        "                        AND A.UPJANG_CODE IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR)"
        "                      GROUP BY A.DECI_LOCKER_NO, A.DECI_LOCKER_SEQ) O"
        "               JOIN HA010MS H ON H.SALE_DATE = :SALE_DATE AND H.LOCKER_NO = O.DECI_LOCKER_NO"
        "                             AND H.LOCKER_SEQ = O.DECI_LOCKER_SEQ"
        "              GROUP BY COALESCE(H.COME_COURSE, ''), COALESCE(H.COME_TIME, '')) P"
        "         ON P.COURSE_KEY = G.COURSE_KEY AND P.TIME_KEY = G.TIME_KEY"
        " ORDER BY COME_COURSE_NAME, G.TIME_KEY");

// The day's totals: the counts over all visits of the date, the fees over all
// its sales lines, the two outlets over all their lines of the date (a line
// charged to no visit included). Every value formatted; all empty on a day
// without visits, "0" where a day with visits has nothing.
const QString kFooterSql = QStringLiteral(
    "SELECT FN_FMT_AMT(V.MAIN_MEMBER_COUNT) AS MAIN_MEMBER_COUNT, FN_FMT_AMT(V.SUB_MEMBER_COUNT) AS SUB_MEMBER_COUNT,"
    "       FN_FMT_AMT(V.WEEK_MEMBER_COUNT) AS WEEK_MEMBER_COUNT, FN_FMT_AMT(V.ETC_MEMBER_COUNT) AS ETC_MEMBER_COUNT,"
    "       FN_FMT_AMT(V.GUEST_COUNT) AS GUEST_COUNT,"
    "       FN_FMT_AMT(CASE WHEN V.VISITS > 0 THEN COALESCE(S.GREEN_FEE, 0) END) AS GREEN_FEE,"
    "       FN_FMT_AMT(CASE WHEN V.VISITS > 0 THEN COALESCE(S.CART_FEE, 0) END) AS CART_FEE,"
    "       FN_FMT_AMT(CASE WHEN V.VISITS > 0 THEN COALESCE(P.GOLF_ETCSALE_FEE, 0) END) AS GOLF_ETCSALE_FEE,"
    "       FN_FMT_AMT(CASE WHEN V.VISITS > 0 THEN COALESCE(P.GOLF_VIRTUALENTR_FEE, 0) END) AS GOLF_VIRTUALENTR_FEE"
    "  FROM (SELECT COUNT(*) AS VISITS,"
    "               SUM(CASE WHEN CHARGE_GUBUN = '00' THEN 1 ELSE 0 END) AS MAIN_MEMBER_COUNT,"
    "               SUM(CASE WHEN CHARGE_GUBUN = '01' THEN 1 ELSE 0 END) AS SUB_MEMBER_COUNT,"
    "               SUM(CASE WHEN CHARGE_GUBUN = '03' THEN 1 ELSE 0 END) AS WEEK_MEMBER_COUNT,"
    "               SUM(CASE WHEN CHARGE_GUBUN IN ('02', '04', '05') THEN 1 ELSE 0 END) AS ETC_MEMBER_COUNT,"
    "               SUM(CASE WHEN SUBSTR(CHARGE_GUBUN, 1, 1) <> '0' THEN 1 ELSE 0 END) AS GUEST_COUNT"
    "          FROM HA010MS WHERE SALE_DATE = :SALE_DATE) V"
    " CROSS JOIN (SELECT SUM(CASE WHEN MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN SALE_AMT ELSE 0 END) AS GREEN_FEE,"
    "                    SUM(CASE WHEN MENU_GUBUN = :CCD_MENU_GUBUN_CART_FEE THEN SALE_AMT ELSE 0 END) AS CART_FEE"
    "               FROM HA020MS WHERE SALE_DATE = :SALE_DATE) S"
    " CROSS JOIN (SELECT SUM(CASE WHEN UPJANG_CODE = :TCC_GOLF_ETCSALE THEN SALE_AMT ELSE 0 END) AS GOLF_ETCSALE_FEE,"
    "                    SUM(CASE WHEN UPJANG_CODE = :TCC_GOLF_VIRTUALENTR THEN SALE_AMT ELSE 0 END)"
    "                      AS GOLF_VIRTUALENTR_FEE"
    "               FROM HA030MS WHERE SALE_DATE = :SALE_DATE AND SALE_YN = 'Y') P");

// Both statements get their values here, so rows and totals work with the same date and the same
// codes. Call it after setSql, since the loop asks the query which parameters it has. SALE_DATE
// stands several times in each statement and is set once by name.
void bindDay(SqlQuery& query, const QString& saleDate)
{
    // The codes decide where a sale lands: a line with MENU_GUBUN 21 adds to GREEN_FEE, one with
    // 22 to CART_FEE, and outlets 1901 and 7901 fill the two golf columns. C0101 is the code group
    // from which the course gets its name.
    const std::pair<const char*, const char*> values[] = {
        {"CCH_COURSE_GUBUN_CODE", "C0101"}, {"CCD_MENU_GUBUN_GREEN_FEE", "21"}, {"CCD_MENU_GUBUN_CART_FEE", "22"},
        {"TCC_GOLF_ETCSALE", "1901"},       {"TCC_GOLF_VIRTUALENTR", "7901"},
    };
    // The footer statement shows no course name and so has no CCH_COURSE_GUBUN_CODE; hasParam
    // skips it there instead of setting a parameter the statement lacks.
    for (const auto& [name, value] : values)
        if (query.hasParam(QLatin1String(name)))
            query.setParam(QLatin1String(name), QLatin1String(value));
    query.setParam(QStringLiteral("SALE_DATE"), saleDate);
}

// The field names must match the aliases in kSalesSql and, for the totals, those in kFooterSql.
// The course name has to stay first, because formCreate writes the footer's caption to column 0.
QList<ColumnSpec> columns()
{
    const auto column = [](const char* field, const char* title, int width, Qt::Alignment align, const char* group) {
        return ColumnSpec{QString::fromLatin1(field), QString::fromUtf8(title), width, align | Qt::AlignVCenter,
                          ColumnFlags(ReadOnly)}
            .withGroup(QString::fromUtf8(group));
    };
    const char* const people = "인 원";
    const char* const sales = "매 출";
    QList<ColumnSpec> c;
    // The time needs no mask: the statement already turns 0730 into 07:30 and leaves a visit
    // without a time empty.
    c << column("COME_COURSE_NAME", "코스", 70, Qt::AlignCenter, "").withFooter(FooterKind::Text)
      << column("COME_TIME", "티업시간", 70, Qt::AlignCenter, "");
    // The statements split the visits by CHARGE_GUBUN: 00, 01 and 03 have a column each, 02, 04
    // and 05 share ETC_MEMBER_COUNT, and a code that does not begin with 0 counts as a guest. A
    // tee time with the codes 00, 00, 04 and 10 shows 2, 0, 0, 1 and 1.
    const std::pair<const char*, const char*> counts[] = {{"MAIN_MEMBER_COUNT", "정회원"},
                                                          {"SUB_MEMBER_COUNT", "부회원"},
                                                          {"WEEK_MEMBER_COUNT", "주중회원"},
                                                          {"ETC_MEMBER_COUNT", "준회원"},
                                                          {"GUEST_COUNT", "비회원"}};
    // The footer is plain text, not a sum over the cells, because the totals come ready and
    // formatted from qryFooter.
    for (const auto& [field, title] : counts)
        c << column(field, title, 64, Qt::AlignCenter, people).withFooter(FooterKind::Text);
    const std::pair<const char*, const char*> amounts[] = {{"GREEN_FEE", "그린피"},
                                                           {"CART_FEE", "카트료"},
                                                           {"GOLF_ETCSALE_FEE", "하늬호텔(골프)"},
                                                           {"GOLF_VIRTUALENTR_FEE", "입국료"}};
    for (const auto& [field, title] : amounts)
        c << column(field, title, 110, Qt::AlignRight, sales).withFooter(FooterKind::Text);
    // The statement returns a null for REMARK in every row, so this column stays blank.
    c << column("REMARK", "비고", 160, Qt::AlignLeft, "");
    return c;
}

} // namespace

TfrmHBS040::TfrmHBS040(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHBS040>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    rgrGrid->setColumns(columns());
}

// Defined here and not in the header, where Ui::frmHBS040 is only declared: unique_ptr needs the
// full type to delete it.
TfrmHBS040::~TfrmHBS040() = default;

// The footer's caption is set once; kFooterSql selects no COME_COURSE_NAME that could supply it.
void TfrmHBS040::formCreate()
{
    TfrmHZS000::formCreate();
    rgrGrid->setFooterText(0, QStringLiteral("계"));
}

// The checks come before either query is changed. Both queries have text and values before the
// base search runs, and the footer is loaded only after that search has come through.
void TfrmHBS040::bbtSearchClick()
{
    checkButton(bbtSearch);
    CheckDate(mdtWorkDate, lblWorkDate->text());
    qryQuery.setSql(kSalesSql);
    bindDay(qryQuery, WorkDate);
    qryFooter.setSql(kFooterSql);
    bindDay(qryFooter, WorkDate);
    TfrmHZS000::bbtSearchClick();
    try {
        LoadSalesFooter();
    } catch (...) {
        // rows without their day's totals are no result to print
        cdsQuery.close();
        throw;
    }
}

// The footer can be higher than the sum of the rows. The rows start from the visits, so a green
// fee of 50,000 on a course and time without any visit joins to no row but still counts in the
// footer: rows adding up to 300,000 then stand above a total of 350,000.
void TfrmHBS040::LoadSalesFooter()
{
    qryFooter.open();
    WriteFooterFields(*rgrGrid, qryFooter);
}

void TfrmHBS040::bbtPrintClick(PrintTarget target)
{
    // the base's checks first: a hidden or disabled button prints nothing either
    TfrmZZS010::bbtPrintClick(target);
    // Without a searched result the job has no query, and the method ends here without a message
    // of its own.
    const PrintJob job = printJob(TfrmHBP040::Sums());
    if (!job.query)
        return;
    // The lambda fills in what the job does not carry: the condition text, built with the caption
    // of the date field.
    PrintInquiry<TfrmHBP040>(*this, target, job, [this](TfrmHBP040& p) {
        p.label(QStringLiteral("qrlCondition")).setText(SearchedCondition(lblWorkDate->text()));
    });
}
