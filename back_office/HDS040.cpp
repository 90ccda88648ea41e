/*
 * Builds the caddie profile query with its grid columns and runs it for a range of caddie numbers.
 * ProfileSql takes its condition from the caller, BindProfileCodes fills the code parameters of
 * the select list, and ProfileColumns gives the matching grid columns; TfrmHDS050 uses the same
 * three. The screen keeps the searched range as text in m_condition, from where FillPrint hands it
 * to the print layout.
 */
#include "HDS040.h"
#include "HDP040.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "rg/RgGrid.h"
#include "ui_HDS040.h"
#include <QLabel>
#include <QLineEdit>

namespace caddy {

namespace {

// Turns NULL and '' into NULL first, so the dash formatting is applied only to a date that has
// text.
QString dashedSql(const char* column)
{
    const QString c = QStringLiteral("A.") + QLatin1String(column);
    return QStringLiteral("CASE WHEN COALESCE(%1, '') = '' THEN NULL ELSE ").arg(c) + play::DashedDateSql(c)
           + QStringLiteral(" END");
}

// `head` is the name of a parameter, not the code itself; BindProfileCodes supplies the value. The
// CAST gives the bare parameter a type for the function call.
QString codeNameSql(const char* head, const char* column)
{
    return QStringLiteral("FN_GET_CODE_NAME(CAST(:%1 AS TEXT), A.%2)").arg(QLatin1String(head), QLatin1String(column));
}

} // namespace

// `where` is pasted in as it stands: it must be a complete condition on alias A, and the caller
// has to bind whatever parameters it names, besides calling BindProfileCodes.
QString ProfileSql(const QString& where)
{
    return QStringLiteral("SELECT A.CADY_NO, A.CADY_NAME, ") + codeNameSql("CCH_CADY_GUBUN_CODE", "CADY_GUBUN")
           + QStringLiteral(" AS CADY_GUBUN_NAME, A.TEAM, ") + play::MaskedIdSql(QStringLiteral("A.ID_NO"))
           + QStringLiteral(" AS ID_NO, FN_ZA010MS_04(A.TEL_NO) AS TEL_NO, FN_ZA010MS_04(A.MOBILE_NO) AS MOBILE_NO, ")
           + codeNameSql("CCH_CADY_JAEJIK_GUBUN_CODE", "JAEJIK_GUBUN") + QStringLiteral(" AS JAEJIK_GUBUN_NAME, ")
           + codeNameSql("CCH_GISUK_GUBUN_CODE", "GISUK_GUBUN") + QStringLiteral(" AS GISUK_GUBUN_NAME, A.GISUK_HOSIL, ")
           + codeNameSql("CCH_SKILL_GD_CODE", "SKILL_GD") + QStringLiteral(" AS SKILL_GD_NAME, ")
           + dashedSql("IPSA_DATE") + QStringLiteral(" AS IPSA_DATE, ") + dashedSql("TOISA_DATE")
           + QStringLiteral(" AS TOISA_DATE, A.TEUKGI  FROM HE010MS A WHERE ") + where
           + QStringLiteral(" ORDER BY A.CADY_NO");
}

// The four names have to match those ProfileSql passes to codeNameSql.
void BindProfileCodes(SqlQuery& query)
{
    query.setParam(QStringLiteral("CCH_CADY_GUBUN_CODE"), QStringLiteral("H0010"));
    query.setParam(QStringLiteral("CCH_CADY_JAEJIK_GUBUN_CODE"), QStringLiteral("H0009"));
    query.setParam(QStringLiteral("CCH_GISUK_GUBUN_CODE"), QStringLiteral("H0024"));
    query.setParam(QStringLiteral("CCH_SKILL_GD_CODE"), QStringLiteral("H0025"));
}

QList<ColumnSpec> ProfileColumns(const char* statusTitle)
{
    using play::Column;
    // The field names are the column names and aliases of ProfileSql's select list; renaming one
    // there means renaming it here and in the print's table.
    return {Column("CADY_NO", "캐디번호", 65),
            Column("CADY_NAME", "캐디명", 80, Qt::AlignLeft),
            Column("CADY_GUBUN_NAME", "캐디구분", 65),
            Column("TEAM", "조", 45),
            Column("ID_NO", "주민번호", 110),
            Column("TEL_NO", "전화번호", 105),
            Column("MOBILE_NO", "핸드폰번호", 105),
            Column("JAEJIK_GUBUN_NAME", statusTitle, 65),
            Column("GISUK_GUBUN_NAME", "기숙사", 65),
            Column("GISUK_HOSIL", "호실", 50),
            Column("SKILL_GD_NAME", "숙련도", 55),
            Column("IPSA_DATE", "입사일자", 85),
            Column("TOISA_DATE", "퇴사일자", 85),
            Column("TEUKGI", "특기", 150, Qt::AlignLeft)};
}

} // namespace caddy

TfrmHDS040::TfrmHDS040(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHDS040>())
{
    ui->setupUi(this);
    lblCadyNo = ui->lblCadyNo;
    edtCadyFrom = ui->edtCadyFrom;
    edtCadyNoTo = ui->edtCadyNoTo;
    rgrGrid->setColumns(caddy::ProfileColumns("제직여부"));
}

TfrmHDS040::~TfrmHDS040() = default;

void TfrmHDS040::bbtSearchClick()
{
    checkButton(bbtSearch);
    // Emptied before the search and set again after it, so a search that ends by an exception
    // leaves no earlier range behind for the print.
    m_condition.clear();
    // A bound that is NULL becomes the lowest or highest eight-digit text. Texts are compared, so
    // '5' comes after '10' and bounds should have as many digits as the stored numbers.
    qryQuery.setSql(caddy::ProfileSql(QStringLiteral("A.CADY_NO BETWEEN COALESCE(CAST(:FROM_NO AS TEXT), '00000000')"
                                                     " AND COALESCE(CAST(:TO_NO AS TEXT), '99999999')")));
    caddy::BindProfileCodes(qryQuery);
    qryQuery.setParam(QStringLiteral("FROM_NO"), edtCadyFrom->text());
    qryQuery.setParam(QStringLiteral("TO_NO"), edtCadyNoTo->text());
    TfrmHZS000::bbtSearchClick();
    m_condition = play::Condition(lblCadyNo->text(), edtCadyFrom->text() + QStringLiteral(" ~ ") + edtCadyNoTo->text());
}

void TfrmHDS040::bbtCancelClick()
{
    TfrmHZS000::bbtCancelClick();
    m_condition.clear();
}

// With the query closed the layout gets an empty condition, whatever the last search was.
void TfrmHDS040::FillPrint(TfrmHDP040& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(cdsQuery.isOpen() ? m_condition : QString());
}

void TfrmHDS040::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHDP040>(*this, target, printJob(), [this](TfrmHDP040& p) { FillPrint(p); });
}
