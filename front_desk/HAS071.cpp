/*
 * Shows a day's settlements, with a subtotal row per settlement number and day totals in the
 * footer. The has071 functions build the SQL and the columns from shared field lists, with a flag
 * or extra fields for the team screen. TfrmHAS071Day holds the common flow: a search binds the row
 * and footer statements to the same date, runs the base search, then reads the footer and writes
 * it to the grid. TfrmHAS071 adds its own statements, form and columns.
 */
#include "HAS071.h"
#include "HAP071.h"
#include "HAS071Sql.h"
#include "HotkeyMenu.h"
#include "SqlQuery.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HAS071.h"
#include <QLabel>

namespace has071 {

// The order is binding: PaySums pairs these names with its conditions by index, and Columns pairs
// them with its titles. A function's static is filled on first call, so the SQL strings built
// during static initialisation can rely on it.
const QStringList& PayFields()
{
    static const QStringList f = {"CASH_AMT",       "CARD_AMT",      "EASYCHECK_AMT", "RSV_AMT",
                                  "GROUP_HUBL_AMT", "ROOM_HUBL_AMT", "ETC_PAY_AMT"};
    return f;
}

// The two kinds split card and easy-check payments differently. A '120' line of 50,000 with the
// remark 이지체크 goes to EASYCHECK_AMT per row, but to CARD_AMT in the day total, where only code
// '125' counts as easy check. The footer therefore need not equal the sum of its column.
QString PaySums(PayCount kind)
{
    const QString easy = QStringLiteral("TRIM(COALESCE(P.REMARKS, '')) = '이지체크'");
    const QString card = kind == PayCount::PerRow ? QStringLiteral("P.PAY_CODE = '120' AND NOT (") + easy + QStringLiteral(")")
                                                  : QStringLiteral("P.PAY_CODE = '120'");
    const QString easyCheck = kind == PayCount::PerRow ? easy : QStringLiteral("P.PAY_CODE = '125'");
    // One condition per entry of PayFields, in the same order. A code given a column of its own
    // must also join the NOT IN list, or it is counted under ETC_PAY_AMT as well.
    const QStringList conditions = {
        QStringLiteral("P.PAY_CODE = '110'"),
        card,
        easyCheck,
        QStringLiteral("P.PAY_CODE IN ('210', '440')"),
        QStringLiteral("P.PAY_CODE = '150'"),
        QStringLiteral("P.PAY_CODE = '130'"),
        QStringLiteral("P.PAY_CODE NOT IN ('110', '120', '125', '130', '150', '210', '440')"),
    };
    QStringList sums;
    for (int i = 0; i < conditions.size(); ++i)
        sums << QStringLiteral("SUM(CASE WHEN %1 THEN P.PAY_AMT ELSE 0 END) AS %2").arg(conditions[i], PayFields()[i]);
    return sums.join(QStringLiteral(", "));
}

const QStringList& SettleFields()
{
    static const QStringList f = {"SALE_TOT_AMT", "PAY_TOT_AMT",  "PAY_ENTR_AMT",
                                  "PAY_CART_AMT", "PAY_RENT_AMT", "PAY_HUBL_AMT"};
    return f;
}

const QStringList& GreenFields()
{
    static const QStringList f = {"SALE_AMT", "NET_AMT", "VAT_AMT", "EXCISE_AMT", "EDU_AMT", "VILLAGE_AMT", "SPORTS_AMT"};
    return f;
}

// Cart fields first, then rental, three each in the order amount, net, VAT; LineSumsSql and
// Columns work out the kind from the index.
const QStringList& CartRentFields()
{
    static const QStringList f = {"CART_AMT", "CARTNET_AMT", "CARTVAT_AMT", "RENT_AMT", "RENTNET_AMT", "RENTVAT_AMT"};
    return f;
}

QString LineSumsSql()
{
    // no ELSE: a visit without such a line shows nothing there, not 0
    QStringList sums;
    for (const QString& f : GreenFields())
        sums << QStringLiteral("SUM(CASE WHEN L.MENU_GUBUN = '21' THEN L.%1 END) AS %1").arg(f);
    const char* const lineOf[] = {"SALE_AMT", "NET_AMT", "VAT_AMT"};
    // Index 4 gives menu kind '23' and, as 4 % 3 is 1, NET_AMT summed as RENTNET_AMT.
    for (int i = 0; i < CartRentFields().size(); ++i)
        sums << QStringLiteral("SUM(CASE WHEN L.MENU_GUBUN = '%1' THEN L.%2 END) AS %3")
                    .arg(i < 3 ? QStringLiteral("22") : QStringLiteral("23"), QLatin1String(lineOf[i % 3]),
                         CartRentFields()[i]);
    return QStringLiteral("(SELECT L.LOCKER_NO, L.LOCKER_SEQ, ") + sums.join(QStringLiteral(", "))
           + QStringLiteral(" FROM HA020MS L WHERE L.SALE_DATE = :SALE_DATE GROUP BY L.LOCKER_NO, L.LOCKER_SEQ)");
}

// Replaces every %1 in the pattern, so a field can serve as both source and alias: PAY_CART_AMT
// with "SUM(S.%1) AS %1" gives "SUM(S.PAY_CART_AMT) AS PAY_CART_AMT".
QString Each(const QStringList& fields, const QString& pattern)
{
    QStringList out;
    for (const QString& f : fields)
        out << QString(pattern).replace(QStringLiteral("%1"), f);
    return out.join(QStringLiteral(", "));
}

// Settlements and payments are summed in separate subqueries of one row each, so the cross join
// gives a single row and no payment multiplies a settlement amount. A SUM over no rows is null,
// which COALESCE turns into 0 for a day without entries.
QString FooterSql(bool withLines)
{
    const QStringList lines = withLines ? GreenFields() + CartRentFields() : QStringList();
    QString sql = QStringLiteral("SELECT ") + Each(SettleFields(), QStringLiteral("FN_FMT_AMT(COALESCE(S.%1, 0)) AS %1"))
                  + QStringLiteral(", ") + Each(PayFields(), QStringLiteral("FN_FMT_AMT(COALESCE(P.%1, 0)) AS %1"));
    if (withLines)
        sql += QStringLiteral(", ") + Each(lines, QStringLiteral("FN_FMT_AMT(COALESCE(S.%1, 0)) AS %1"));
    sql += QStringLiteral(" FROM (SELECT ") + Each(SettleFields(), QStringLiteral("SUM(S.%1) AS %1"));
    if (withLines)
        sql += QStringLiteral(", ") + Each(lines, QStringLiteral("SUM(L.%1) AS %1"));
    sql += QStringLiteral(
               "  FROM HA070MS S"
               "  JOIN HA010MS V ON V.SALE_DATE = S.SALE_DATE AND V.LOCKER_NO = S.LOCKER_NO AND V.LOCKER_SEQ = S.LOCKER_SEQ");
    // The line sums are grouped by visit first; joining the bare sales lines would count a
    // settlement once per line.
    if (withLines)
        sql += QStringLiteral("  LEFT JOIN ") + LineSumsSql()
               + QStringLiteral(" L ON L.LOCKER_NO = S.LOCKER_NO AND L.LOCKER_SEQ = S.LOCKER_SEQ");
    sql += QStringLiteral(" WHERE S.SALE_DATE = :SALE_DATE) S CROSS JOIN (SELECT ") + PaySums(PayCount::DayTotal)
           + QStringLiteral(" FROM HA050MS P WHERE P.SALE_DATE = :SALE_DATE) P");
    return sql;
}

// Each title list runs parallel to its field list, so a field added to one needs a title at the
// same place in the other.
QList<ColumnSpec> Columns(bool byTeam)
{
    const auto text = [](const char* field, const char* title, int width, Qt::Alignment align, const QString& group) {
        return ColumnSpec{QString::fromLatin1(field), QString::fromUtf8(title), width, align | Qt::AlignVCenter,
                          ColumnFlags(ReadOnly)}
            .withGroup(group);
    };
    // Amount columns take footer text by default; the green-fee columns override this below.
    const auto amount = [&](const QString& field, const QString& title, int width, const QString& group) {
        return ColumnSpec{field, title, width, Qt::AlignRight | Qt::AlignVCenter, ColumnFlags(ReadOnly)}
            .withGroup(group)
            .withFooter(FooterKind::Text);
    };
    const QString settle = QStringLiteral("정산내역");
    const QString paid = QStringLiteral("입금내역");
    const QString green = QStringLiteral("그린피");
    QList<ColumnSpec> c;
    c << text("COURSE_NAME", "코스", 50, Qt::AlignCenter, QString()).withFooter(FooterKind::Text)
      << text("COME_TIME", "티업시간", 60, Qt::AlignCenter, QString())
      << text("LOCKER_NO", "락카번호", 60, Qt::AlignCenter, settle)
      << text("COME_NAME", "내장객명", 80, Qt::AlignLeft, settle)
      << text("PAY_UNIT_NAME", "정산단위", 70, Qt::AlignCenter, settle);
    const QStringList settleTitles = {"매출총액", "요금총액", "입장금액", "카트금액", "대여금액", "업장후불"};
    for (int i = 0; i < settleTitles.size(); ++i)
        c << amount(SettleFields()[i], settleTitles[i], 76, settle);
    c << text("PAY_YN", "입금여부", 60, Qt::AlignCenter, settle);
    const QStringList payTitles = {"현금", "신용카드", "이지체크", "예약금", "단체후불", "객실후불", "기타"};
    for (int i = 0; i < payTitles.size(); ++i)
        c << amount(PayFields()[i], payTitles[i], 76, paid);
    c << text("CHARGE_NAME", "요금구분", 70, Qt::AlignCenter, green);
    const QStringList greenTitles = byTeam ? QStringList{"그린피", "NET금액", "VAT금액", "특소세", "교육세", "농특세", "체육기금"}
                                           : QStringList{"그린피", "NET 금액", "VAT 금액", "특소세", "교육세", "농특세", "체육기금"};
    // the day totals of the green-fee lines belong to the team screen's footer only
    for (int i = 0; i < greenTitles.size(); ++i)
        c << amount(GreenFields()[i], greenTitles[i], 70, green).withFooter(byTeam ? FooterKind::Text : FooterKind::None);
    if (byTeam) {
        const QStringList titles = {"카트비", "NET", "VAT", "대여비", "NET", "VAT"};
        for (int i = 0; i < titles.size(); ++i)
            c << amount(CartRentFields()[i], titles[i], 66, i < 3 ? QStringLiteral("카트비 내역") : QStringLiteral("대여비 내역"));
    }
    return c;
}

// One binding serves both statements, which keeps the rows and the totals on the same day.
void BindDay(SqlQuery& query, const QString& saleDate)
{
    const std::pair<const char*, const char*> heads[] = {
        {"CCH_COURSE_GUBUN_CODE", "C0101"}, {"CCH_CHARGE_GUBUN_CODE", "B0003"}, {"CCH_PAY_UNIT_CODE", "H0004"}};
    // The footer statement looks up no code names and has only SALE_DATE, so a code group is bound
    // only where the statement asks for it.
    for (const auto& [name, head] : heads)
        if (query.hasParam(QLatin1String(name)))
            query.setParam(QLatin1String(name), QLatin1String(head));
    query.setParam(QStringLiteral("SALE_DATE"), saleDate);
}

void WriteFooters(RgGrid& grid, const SqlQuery& footer)
{
    grid.setFooterText(0, QStringLiteral("합계"));
    TfrmHZS000::WriteFooterFields(grid, footer);
}

// A visit's columns shown on both screens after its settlement row S, its
// visit V, its sales lines L and its payments M; `extra` adds the team
// screen's cart and rental lines.
QString VisitColumns(const QStringList& extra)
{
    // Payments come from a left join and are made 0 when a visit has none, while the line sums
    // stay null. The subtotal half of kSettlementSql repeats this column list by position, as
    // UNION ALL requires, so a column added or moved here must be added or moved there too.
    return QStringLiteral(
               "1 AS SORT_KEY, S.PAY_NO,"
               " COALESCE(FN_GET_CODE_NAME(CAST(:CCH_COURSE_GUBUN_CODE AS TEXT), V.COME_COURSE), '') AS COURSE_NAME,"
               " COALESCE(SUBSTR(V.COME_TIME, 1, 2) || ':' || SUBSTR(V.COME_TIME, 3, 2), '') AS COME_TIME,"
               " S.LOCKER_NO, S.LOCKER_SEQ, S.COME_NAME,"
               " FN_GET_CODE_NAME(CAST(:CCH_PAY_UNIT_CODE AS TEXT), S.PAY_UNIT) AS PAY_UNIT_NAME, ")
           + Each(SettleFields(), QStringLiteral("FN_FMT_AMT(S.%1) AS %1")) + QStringLiteral(", S.PAY_YN, ")
           + Each(PayFields(), QStringLiteral("FN_FMT_AMT(COALESCE(M.%1, 0)) AS %1"))
           + QStringLiteral(", FN_GET_CODE_NAME(CAST(:CCH_CHARGE_GUBUN_CODE AS TEXT), V.CHARGE_GUBUN) AS CHARGE_NAME, ")
           + Each(GreenFields() + extra, QStringLiteral("FN_FMT_AMT(L.%1) AS %1"));
}

// The joins behind VisitColumns, for the rows of :SALE_DATE.
QString VisitJoins()
{
    // Sales lines and payments are each reduced to one row per visit before the join. A visit with
    // three lines and two payments thus stays one row, where joining the bare tables would give
    // six. The left joins keep a settlement that has neither.
    return QStringLiteral(
               " FROM HA070MS S"
               " JOIN HA010MS V ON V.SALE_DATE = S.SALE_DATE AND V.LOCKER_NO = S.LOCKER_NO AND V.LOCKER_SEQ = S.LOCKER_SEQ"
               " LEFT JOIN ")
           + LineSumsSql()
           + QStringLiteral(" L ON L.LOCKER_NO = S.LOCKER_NO AND L.LOCKER_SEQ = S.LOCKER_SEQ"
                            " LEFT JOIN (SELECT P.LOCKER_NO, P.LOCKER_SEQ, ")
           + PaySums(PayCount::PerRow)
           + QStringLiteral("   FROM HA050MS P WHERE P.SALE_DATE = :SALE_DATE GROUP BY P.LOCKER_NO, P.LOCKER_SEQ) M"
                            " ON M.LOCKER_NO = S.LOCKER_NO AND M.LOCKER_SEQ = S.LOCKER_SEQ"
                            " WHERE S.SALE_DATE = :SALE_DATE");
}

} // namespace has071

namespace {

// The settlement rows of the date and one '소계' row per settlement number
// with its six sums; SORT_KEY puts the subtotal first in its group, on every
// engine alike.
const QString kSettlementSql =
    QStringLiteral("SELECT X.* FROM (SELECT ") + has071::VisitColumns({}) + has071::VisitJoins()
    + QStringLiteral(" UNION ALL"
                     " SELECT 0 AS SORT_KEY, S.PAY_NO, '' AS COURSE_NAME, '' AS COME_TIME, CAST(NULL AS TEXT) AS LOCKER_NO,"
                     " CAST(NULL AS BIGINT) AS LOCKER_SEQ, '소계' AS COME_NAME, CAST(NULL AS TEXT) AS PAY_UNIT_NAME, ")
    + has071::Each(has071::SettleFields(), QStringLiteral("FN_FMT_AMT(SUM(S.%1)) AS %1"))
    + QStringLiteral(", CAST(NULL AS TEXT) AS PAY_YN, ")
    + has071::Each(has071::PayFields(), QStringLiteral("CAST(NULL AS TEXT) AS %1"))
    + QStringLiteral(", CAST(NULL AS TEXT) AS CHARGE_NAME, ")
    + has071::Each(has071::GreenFields(), QStringLiteral("CAST(NULL AS TEXT) AS %1"))
    + QStringLiteral(
        " FROM HA070MS S"
        " JOIN HA010MS V ON V.SALE_DATE = S.SALE_DATE AND V.LOCKER_NO = S.LOCKER_NO AND V.LOCKER_SEQ = S.LOCKER_SEQ"
        " WHERE S.SALE_DATE = :SALE_DATE"
        " GROUP BY S.PAY_NO) X"
        " ORDER BY X.PAY_NO, X.SORT_KEY, X.COURSE_NAME DESC, X.COME_TIME, X.LOCKER_NO, X.LOCKER_SEQ");

// Built without the sales lines, in step with Columns(false), whose green-fee columns have no
// footer.
const QString kFooterSql = has071::FooterSql(false);

} // namespace

// The derived constructor still has to set up its form, lblWorkDate and the grid's columns, all of
// which the methods below use.
TfrmHAS071Day::TfrmHAS071Day(QWidget* parent, const QString& rowsSql, const QString& footerSql)
    : TfrmHZS000(parent), m_rowsSql(rowsSql), m_footerSql(footerSql)
{
}

TfrmHAS071Day::~TfrmHAS071Day() = default;

// Gives the footer its label before any search; WriteFooters sets it again along with the totals.
void TfrmHAS071Day::formCreate()
{
    TfrmHZS000::formCreate();
    rgrGrid->setFooterText(0, QStringLiteral("합계"));
}

// Both statements are bound before the base search runs, and the totals are read after it. If the
// base search throws, the footer query is not opened.
void TfrmHAS071Day::bbtSearchClick()
{
    checkButton(bbtSearch);
    CheckDate(mdtWorkDate, lblWorkDate->text());
    qryQuery.setSql(m_rowsSql);
    has071::BindDay(qryQuery, WorkDate);
    qryFooter.setSql(m_footerSql);
    has071::BindDay(qryFooter, WorkDate);
    TfrmHZS000::bbtSearchClick();
    LoadFooterTotals();
}

void TfrmHAS071Day::LoadFooterTotals()
{
    // the day totals of the date the search bound
    qryFooter.open();
    has071::WriteFooters(*rgrGrid, qryFooter);
}

// Unlike a plain list, this layout also prints sums, so the job is made with the list of summed
// fields from TfrmHAP071.
void TfrmHAS071Day::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHAP071>(*this, target, printJob(TfrmHAP071::Sums()), [this](TfrmHAP071& p) {
        p.label(QStringLiteral("qrlCondition")).setText(SearchedCondition(lblWorkDate->text()));
    });
}

TfrmHAS071::TfrmHAS071(QWidget* parent)
    : TfrmHAS071Day(parent, kSettlementSql, kFooterSql), ui(std::make_unique<Ui::frmHAS071>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    rgrGrid->setColumns(has071::Columns(false));
}

TfrmHAS071::~TfrmHAS071() = default;
