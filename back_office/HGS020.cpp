#include "HGS020.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "HGP020.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "PlayInquiry.h"
#include "Routines.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HGS020.h"
#include <QLabel>

namespace {

// The cart postings of the range, counted per cart number and name as they
// were posted (a posting without a cart is no run). Ordered by the group's
// keys, a name that is no text first, so that grid and print agree on both
// engines.
const QString kRunsSql = QStringLiteral(
                             "SELECT CART_NO, CART_NAME, COUNT(*) AS RUN_COUNT"
                             "  FROM HA012MS"
                             " WHERE ")
                         + play::OpenDateRange(QStringLiteral("POST_DATE"))
                         + QStringLiteral(
                             "   AND CART_NO IS NOT NULL"
                             " GROUP BY CART_NO, CART_NAME"
                             " ORDER BY CART_NO, COALESCE(CART_NAME, '')");

} // namespace

using play::Column;

TfrmHGS020::TfrmHGS020(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHGS020>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    mdtWorkDateFrom = ui->mdtWorkDateFrom;
    wlbYoilFrom = ui->wlbYoilFrom;

    rgrGrid->setColumns({Column("CART_NO", "카트번호", 90), Column("CART_NAME", "카트명", 180, Qt::AlignLeft),
                         Column("RUN_COUNT", "운행횟수", 90, Qt::AlignRight)});
}

TfrmHGS020::~TfrmHGS020() = default;

void TfrmHGS020::formCreate()
{
    TfrmHZS000::formCreate();
    mdtWorkDateFrom->setEditMask(kDateMask);
    play::BindWeekday(this, mdtWorkDateFrom, wlbYoilFrom);
    play::TodayOnFirstShow(this, mdtWorkDateFrom);
    mdtWorkDateTo->clear();   // open until a to-date is typed
    qryQuery.setSql(kRunsSql);
}

void TfrmHGS020::bbtSearchClick()
{
    checkButton(bbtSearch);
    m_condition.clear();
    const QString caption = lblWorkDate->text();
    play::CheckOpenDate(mdtWorkDateFrom, caption);
    play::CheckOpenDate(mdtWorkDateTo, caption);
    play::BindDateRange(qryQuery, mdtWorkDateFrom, mdtWorkDateTo);
    TfrmHZS000::bbtSearchClick();
    m_condition = play::DateRangeCondition(caption, mdtWorkDateFrom, wlbYoilFrom, mdtWorkDateTo, wlbYoilTo);
}

void TfrmHGS020::bbtCancelClick()
{
    TfrmHZS000::bbtCancelClick();
    cdsQuery.close();
    m_condition.clear();
}

void TfrmHGS020::FillPrint(TfrmHGP020& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(cdsQuery.isOpen() ? m_condition : QString());
}

void TfrmHGS020::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHGP020>(*this, target, printJob(), [this](TfrmHGP020& p) { FillPrint(p); });
}
