/*
 * Builds the SQL and grid columns for results per account, and runs the inquiry screens that show
 * them. AccountResultsSql joins visit counts with the amounts from VisitAmountsSql, and both sides
 * are limited by the same two date parameters. TfrmResultsInquiry takes its statement in the
 * constructor, sets it in formCreate, binds codes, dates and an optional number at each search,
 * and keeps the condition text for the print. TfrmHES010 is the screen for all members and
 * supplies only its statement, grid, starting date and print layout.
 */
#include "HES010.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "HEP010.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "Routines.h"
#include "SqlQuery.h"
#include "ZZP010.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HES010.h"
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace results {

namespace {

const std::pair<const char*, const char*> kOtherCodes[] = {
    {"CCD_MENU_GUBUN_GREEN_FEE", "21"}, {"CCD_MENU_GUBUN_CART_FEE", "22"}, {"CCD_MENU_GUBUN_RENT_FEE", "23"},
    {"TCC_GOLF_ETCSALE", "1901"},       {"TCC_GOLF_VIRTUALENTR", "7901"},  {"CCD_EVENT_NO_HEAD", "41"},
};

} // namespace

void BindFixedCodes(SqlQuery& query)
{
    // Binds only the parameters the statement names, so one list of codes serves queries that use
    // different parts of it.
    const auto bind = [&query](const char* name, const char* value) {
        if (query.hasParam(QLatin1String(name)))
            query.setParam(QLatin1String(name), QLatin1String(value));
    };
    for (const DayKind& k : kDayKinds)
        bind(k.param, k.code);
    for (const auto& [name, value] : kOtherCodes)
        bind(name, value);
}

QString PeriodSql(const QString& column)
{
    // With no from-date and "20240531" as to-date this reads BETWEEN '00000000' AND '20240531'.
    // COALESCE replaces NULL only, so an open bound must be bound as NULL; an empty string as
    // :DATE_TO would match no date.
    return column
           + QStringLiteral(" BETWEEN COALESCE(CAST(:DATE_FROM AS TEXT), '00000000')"
                            " AND COALESCE(CAST(:DATE_TO AS TEXT), '99999999')");
}

// Take a visit with green fee lines of 50000 and 30000, a cart line of 20000 and outlet bills of
// 7000 and 5000. The inner grouping makes one row of 80000 and 20000, and the subselect adds
// 12000. A plain join would give 3 x 2 = 6 rows, doubling the fees and tripling the bills. The
// arguments are filled in one pass, so a percent sign inside a condition is not taken for a place
// marker.
QString VisitAmountsSql(const QString& account, const QString& lineCondition)
{
    // the outlet bills of each visit found, not of every visit in the period:
    // over the whole history that grouping read every bill of the years
    return QStringLiteral(
               "(SELECT L.SALE_DATE, L.ACCOUNT_NO, L.LOCKER_NO, L.LOCKER_SEQ, L.GREEN_FEE, L.CART_FEE, L.RENT_FEE,"
               "        COALESCE((SELECT SUM(O.SALE_AMT) FROM HA030MS O"
               "                   WHERE O.SALE_DATE = L.SALE_DATE AND O.DECI_LOCKER_NO = L.LOCKER_NO"
               "                     AND O.DECI_LOCKER_SEQ = L.LOCKER_SEQ AND O.SALE_YN = 'Y'"
               "                     AND O.UPJANG_CODE NOT IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR)), 0) AS SALE_AMT"
               "   FROM (SELECT SALE_DATE, %1 AS ACCOUNT_NO, LOCKER_NO, LOCKER_SEQ,"
               "                SUM(CASE WHEN MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN SALE_AMT ELSE 0 END) AS GREEN_FEE,"
               "                SUM(CASE WHEN MENU_GUBUN = :CCD_MENU_GUBUN_CART_FEE THEN SALE_AMT ELSE 0 END) AS CART_FEE,"
               "                SUM(CASE WHEN MENU_GUBUN = :CCD_MENU_GUBUN_RENT_FEE THEN SALE_AMT ELSE 0 END) AS RENT_FEE"
               "           FROM HA020MS"
               "          WHERE %2 AND %3"
               "          GROUP BY SALE_DATE, %1, LOCKER_NO, LOCKER_SEQ) L)")
        .arg(account, PeriodSql(QStringLiteral("SALE_DATE")), lineCondition);
}

QString AccountResultsSql(const QString& keyField, const QString& nameField, const QString& visitAccount,
                          const QString& visitCondition, const QString& lineAccount, const QString& lineCondition)
{
    // `counts` holds the sums computed inside the visit subquery, `shown` the same columns as read
    // from outside it. A visit of a kind not in kDayKinds adds to no count, but its account is
    // still listed.
    QStringList counts;
    QStringList shown;
    for (const DayKind& k : kDayKinds) {
        counts << QStringLiteral("SUM(CASE WHEN BUSINESS_GUBUN = :%1 THEN 1 ELSE 0 END) AS %2")
                      .arg(QLatin1String(k.param), QLatin1String(k.field));
        shown << QStringLiteral("V.") + QLatin1String(k.field);
    }
    // V and A are each grouped to one row per account before they join, so no count or sum is
    // multiplied. V leads: an account with visits but no sales lines stays with empty amounts,
    // while one with lines but no visits in the period does not appear.
    return QStringLiteral("SELECT V.ACCOUNT_NO AS %1, B.MEMBER_NAME AS %2, ").arg(keyField, nameField)
           + shown.join(QStringLiteral(", "))
           + QStringLiteral(
               ", FN_FMT_AMT(A.GREEN_FEE) AS GREEN_FEE, FN_FMT_AMT(A.CART_FEE) AS CART_FEE,"
               "  FN_FMT_AMT(A.RENT_FEE) AS RENT_FEE, FN_FMT_AMT(A.SALE_AMT) AS SALE_AMT,"
               "  FN_FMT_AMT(A.TOT_AMT) AS TOT_AMT"
               "  FROM (SELECT %1 AS ACCOUNT_NO, ")
                 .arg(visitAccount)
           + counts.join(QStringLiteral(", "))
           + QStringLiteral("          FROM HA010MS WHERE %1 AND %2 GROUP BY %3) V")
                 .arg(PeriodSql(QStringLiteral("SALE_DATE")), visitCondition, visitAccount)
           + QStringLiteral(
               "  LEFT JOIN (SELECT X.ACCOUNT_NO, SUM(X.GREEN_FEE) AS GREEN_FEE, SUM(X.CART_FEE) AS CART_FEE,"
               "                    SUM(X.RENT_FEE) AS RENT_FEE, SUM(X.SALE_AMT) AS SALE_AMT,"
               "                    SUM(X.GREEN_FEE + X.CART_FEE + X.RENT_FEE + X.SALE_AMT) AS TOT_AMT"
               "               FROM ")
           + VisitAmountsSql(lineAccount, lineCondition)
           + QStringLiteral(
               " X GROUP BY X.ACCOUNT_NO) A ON A.ACCOUNT_NO = V.ACCOUNT_NO"
               "  LEFT JOIN BB010MS B ON B.MEMBER_NO = V.ACCOUNT_NO"
               " ORDER BY V.ACCOUNT_NO");
}

QList<ColumnSpec> AmountColumns(const char* cartTitle)
{
    using play::Column;
    const char* const group = "내장금액";
    // The field names are the aliases AccountResultsSql gives its amounts; renaming one there
    // means renaming it here and in AmountPrintColumns.
    return {Column("GREEN_FEE", "Green Fee", 84, Qt::AlignRight, group),
            Column("CART_FEE", cartTitle, 84, Qt::AlignRight, group),
            Column("RENT_FEE", "대여금액", 84, Qt::AlignRight, group),
            Column("SALE_AMT", "업장후불금액", 90, Qt::AlignRight, group),
            Column("TOT_AMT", "합계", 90, Qt::AlignRight, group)};
}

QList<ColumnSpec> DayKindColumns(const char* group)
{
    QList<ColumnSpec> c;
    for (const DayKind& k : kDayKinds)
        c << play::Column(k.field, k.title, 44, Qt::AlignRight, group);
    return c;
}

} // namespace results

TfrmResultsInquiry::TfrmResultsInquiry(QWidget* parent, const QString& sql) : TfrmHZS000(parent), m_sql(sql) {}

TfrmResultsInquiry::~TfrmResultsInquiry() = default;

// The widgets are looked up by object name and used at once, so the derived constructor must have
// run its setupUi before this, with a mdtWorkDateFrom on the form.
void TfrmResultsInquiry::formCreate()
{
    TfrmHZS000::formCreate();
    lblWorkDate = findChild<QLabel*>(QStringLiteral("lblWorkDate"));
    mdtWorkDateFrom = findChild<RgMaskEdit*>(QStringLiteral("mdtWorkDateFrom"));
    wlbYoilFrom = findChild<QLabel*>(QStringLiteral("wlbYoilFrom"));
    mdtWorkDateFrom->setEditMask(kDateMask);
    mdtWorkDateFrom->clear();
    play::BindWeekday(this, mdtWorkDateFrom, wlbYoilFrom);
    qryQuery.setSql(m_sql);
}

// The widgets stay owned by the form. A non-null m_numberEdit is what turns on the number handling
// in eventFilter, edtExit and bbtSearchClick; a screen that skips this call searches by dates
// alone.
void TfrmResultsInquiry::SetNumberField(const QString& param, QLabel* caption, QLineEdit* edit, QLabel* name)
{
    m_numberParam = param;
    m_numberCaption = caption;
    m_numberEdit = edit;
    m_numberName = name;
}

bool TfrmResultsInquiry::eventFilter(QObject* watched, QEvent* e)
{
    if (m_numberEdit && watched == m_numberEdit && e->type() == QEvent::FocusOut) {
        // a dialog or a box taking the focus is no leaving of the field
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Calling QWidget's filter passes over TfrmHZS000's, which therefore does not see this
        // loss of focus. The cast above holds because the event type was tested first.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QWidget::eventFilter(watched, e);
    }
    return TfrmHZS000::eventFilter(watched, e);
}

void TfrmResultsInquiry::edtExit(QWidget* control)
{
    // The name put in the label is also what bbtSearchClick later writes behind the number in the
    // condition line.
    if (m_numberEdit && control == m_numberEdit && !m_numberEdit->text().isEmpty())
        m_numberName->setText(GetMemberName(m_numberEdit->text()));
    TfrmHZS000::edtExit(control);
}

void TfrmResultsInquiry::bbtSearchClick()
{
    checkButton(bbtSearch);
    // a refused search leaves the grid and its condition as they were
    const QString caption = lblWorkDate->text();
    play::CheckOpenDate(mdtWorkDateFrom, caption);
    play::CheckOpenDate(mdtWorkDateTo, caption);
    // Cleared only after both dates have passed, and filled again only after the base's search
    // returns. A search broken off by an exception thus leaves no condition of an earlier one.
    m_condition.clear();
    results::BindFixedCodes(qryQuery);
    qryQuery.setParam(QStringLiteral("DATE_FROM"), play::DateOf(mdtWorkDateFrom));
    qryQuery.setParam(QStringLiteral("DATE_TO"), play::DateOf(mdtWorkDateTo));
    if (m_numberEdit)
        qryQuery.setParam(m_numberParam, m_numberEdit->text());
    TfrmHZS000::bbtSearchClick();
    // Stored as finished text, so later changes to the dates, number or name do not reach the
    // print until the next search.
    m_condition = play::DateRangeCondition(caption, mdtWorkDateFrom, wlbYoilFrom, mdtWorkDateTo, wlbYoilTo);
    if (m_numberEdit)
        m_condition += QStringLiteral(",  ") + play::Condition(m_numberCaption->text(), m_numberEdit->text())
                       + QStringLiteral(" ") + QStringLiteral("/") + QStringLiteral(" ") + m_numberName->text();
}

void TfrmResultsInquiry::bbtCancelClick()
{
    TfrmHZS000::bbtCancelClick();
    m_condition.clear();
}

void TfrmResultsInquiry::FillPrint(TfrmZZP010& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(cdsQuery.isOpen() ? m_condition : QString());
}

namespace {

// Members who played: visits of charge kinds "00" and "01"; the amounts of
// all their lines, whatever the charge kind.
const QString kMemberResultsSql = results::AccountResultsSql(
    QStringLiteral("MEMBER_NO"), QStringLiteral("MEMBER_NAME"), QStringLiteral("MEMBER_NO"),
    QStringLiteral("MEMBER_NO IS NOT NULL AND CHARGE_GUBUN IN ('00', '01')"), QStringLiteral("MEMBER_NO"),
    QStringLiteral("MEMBER_NO IS NOT NULL"));

} // namespace

TfrmHES010::TfrmHES010(QWidget* parent)
    : TfrmResultsInquiry(parent, kMemberResultsSql), ui(std::make_unique<Ui::frmHES010>())
{
    // Creates the widgets that formCreate finds by name, so it belongs in the constructor.
    ui->setupUi(this);
    using play::Column;
    const char* const member = "회원";
    // Two member columns, nine counts and five amounts, in the same order as the print of
    // TfrmHEP010.
    rgrGrid->setColumns(QList<ColumnSpec>{Column("MEMBER_NO", "회원번호", 85, Qt::AlignHCenter, member),
                                          Column("MEMBER_NAME", "회원명", 90, Qt::AlignLeft, member)}
                        + results::DayKindColumns("내장") + results::AmountColumns());
}

TfrmHES010::~TfrmHES010() = default;

void TfrmHES010::formCreate()
{
    TfrmResultsInquiry::formCreate();
    // Has to follow the inherited creation, which empties the from-date.
    mdtWorkDateFrom->setValue(TodayText());
}

void TfrmHES010::bbtPrintClick(PrintTarget target)
{
    // FillPrint is handed over as a callback, so the layout PrintInquiry passes to it gets the
    // condition of the last search.
    PrintInquiry<TfrmHEP010>(*this, target, printJob(), [this](TfrmHEP010& p) { FillPrint(p); });
}
