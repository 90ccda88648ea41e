/*
 * Lists the caddie penalties of one month with the name and value of their kind. A search binds
 * the month and the code table's head, runs the base's search and then stores the finished
 * condition text in m_condition. Printing copies that text to the layout, so typing another month
 * without searching does not change the heading.
 */
#include "HDS090.h"
#include "HDP090.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HDS090.h"
#include <QLabel>

namespace {

// A penalty of a caddie who left the master is not listed; one of a kind
// missing from the code table is, without its name and value.
QString penaltiesSql()
{
    // The head is tested in the join, not in WHERE, where it would drop the penalties whose kind
    // has no code row. It also keeps equal DETAIL codes under other heads from repeating a
    // penalty. TRIM on both sides lets padded codes match.
    return QStringLiteral("SELECT A.CADY_NO, B.CADY_NAME, ") + play::DashedDateSql(QStringLiteral("A.WORK_DATE"))
           + QStringLiteral(
               " AS WORK_DATE, A.SEQ_NO, A.PENALTY_GUBUN,"
               " C.DETAIL_NAME AS PENALTY_GUBUN_CODE_NAME, C.ITEM1 AS PENALTY_CODE_NAME, A.REMARK"
               "  FROM HE030MS A"
               "  JOIN HE010MS B ON B.CADY_NO = A.CADY_NO"
               "  LEFT JOIN ZX010MS C ON C.HEAD = CAST(:CCH_PENALTY_GUBUN_CODE AS TEXT)"
               "                     AND TRIM(C.DETAIL) = TRIM(A.PENALTY_GUBUN)"
               " WHERE SUBSTR(A.WORK_DATE, 1, 6) = CAST(:WORK_MONTH AS TEXT)"
               " ORDER BY A.CADY_NO, A.SEQ_NO");
}

// "202405" as "2024-05" (what is typed, however short).
QString dashedMonth(const QString& month)
{
    // left and mid stop at the end of the text, so "2024" gives "2024-" and an empty month gives
    // "-".
    return month.left(4) + QStringLiteral("-") + month.mid(4, 2);
}

} // namespace

using play::Column;

TfrmHDS090::TfrmHDS090(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHDS090>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    rgrGrid->setColumns({Column("CADY_NO", "캐디번호", 70), Column("CADY_NAME", "캐디명", 90, Qt::AlignLeft),
                         Column("WORK_DATE", "등록일자", 90), Column("SEQ_NO", "순번", 50),
                         Column("PENALTY_GUBUN", "PENALTY코드", 85),
                         Column("PENALTY_GUBUN_CODE_NAME", "PENALTY명", 120, Qt::AlignLeft),
                         Column("PENALTY_CODE_NAME", "PENALTY", 70), Column("REMARK", "비고", 300, Qt::AlignLeft)});
}

TfrmHDS090::~TfrmHDS090() = default;

void TfrmHDS090::bbtSearchClick()
{
    checkButton(bbtSearch);
    m_condition.clear();
    // A blank field becomes an empty QString, which equals no six-character month, so the search
    // finds no rows.
    const QString month = mdtWorkDate->isBlank() ? QString() : mdtWorkDate->value().trimmed();
    qryQuery.setSql(penaltiesSql());
    qryQuery.setParam(QStringLiteral("CCH_PENALTY_GUBUN_CODE"), QStringLiteral("H0022"));
    qryQuery.setParam(QStringLiteral("WORK_MONTH"), month);
    TfrmHZS000::bbtSearchClick();
    // Built only once the base's search has returned; an exception there leaves the condition
    // empty.
    m_condition = play::Condition(lblWorkDate->text(), dashedMonth(mdtWorkDate->value()));
}

void TfrmHDS090::bbtCancelClick()
{
    TfrmHZS000::bbtCancelClick();
    m_condition.clear();
}

void TfrmHDS090::FillPrint(TfrmHDP090& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(cdsQuery.isOpen() ? m_condition : QString());
}

void TfrmHDS090::bbtPrintClick(PrintTarget target)
{
    // one handler behind both buttons, checked as the preview's
    TfrmZZS010::bbtPrintClick(PrintTarget::Preview);
    // The real target is handed on here; only the check above is made with Preview.
    PrintInquiry<TfrmHDP090>(*this, target, printJob(), [this](TfrmHDP090& p) { FillPrint(p); });
}
