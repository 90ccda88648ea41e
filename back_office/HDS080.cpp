/*
 * Shows the turn-outs of the active caddies per month of one year, using CaddyTurnOutSql with a
 * four-character period and twelve columns. A search binds the year, runs the base's search and
 * then keeps the year in m_year, from which FillPrint writes the condition on the print.
 */
#include "HDS080.h"
#include "HDP080.h"
#include "HDS070.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "Routines.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HDS080.h"
#include <QLabel>

namespace {

const QString kTurnOutSql = CaddyTurnOutSql(QStringLiteral("POST_YEAR"), 4, 12);

QList<ColumnSpec> columns()
{
    using play::Column;
    QList<ColumnSpec> c;
    c << Column("CADY_NO", "캐디번호", 70) << Column("CADY_NAME", "캐디명", 80, Qt::AlignLeft);
    for (int month = 1; month <= 12; ++month) {
        // Month 5 reads POST_COUNT_05, the alias CaddyTurnOutSql gives it; the title below carries
        // no leading zero.
        const QByteArray field = QStringLiteral("POST_COUNT_%1").arg(month, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray title = QByteArray::number(month) + "월";
        c << Column(field.constData(), title.constData(), 55, Qt::AlignRight);
    }
    return c;
}

} // namespace

TfrmHDS080::TfrmHDS080(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHDS080>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    rgrGrid->setColumns(columns());
}

TfrmHDS080::~TfrmHDS080() = default;

void TfrmHDS080::formCreate()
{
    TfrmHZS000::formCreate();
    qryQuery.setPlanEachRun(true);   // one year of the postings of every year
    // Set after the base's creation, so the four-character year is what the field ends up with.
    mdtWorkDate->setValue(TodayText().left(4));
}

void TfrmHDS080::bbtSearchClick()
{
    checkButton(bbtSearch);
    // No year is kept while the search runs; if an exception ends it, the previous year cannot
    // head a later print.
    m_year.clear();
    qryQuery.setSql(kTurnOutSql);
    qryQuery.setParam(QStringLiteral("POST_YEAR"), WorkDate);
    TfrmHZS000::bbtSearchClick();
    m_year = WorkDate;
}

void TfrmHDS080::bbtCancelClick()
{
    TfrmHZS000::bbtCancelClick();
    m_year.clear();
}

void TfrmHDS080::FillPrint(TfrmHDP080& layout) const
{
    const QString condition = play::Condition(lblWorkDate->text(), m_year.left(4));
    layout.label(QStringLiteral("qrlCondition")).setText(cdsQuery.isOpen() ? condition : QString());
}

void TfrmHDS080::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHDP080>(*this, target, printJob(), [this](TfrmHDP080& p) { FillPrint(p); });
}
