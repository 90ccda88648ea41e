/*
 * Lists the caddies with status "H" whose retirement date lies in a range, using the query, codes
 * and grid columns of the HDS040 profile list. A change in either date field refreshes both
 * weekday labels. The search checks both dates, binds them and lets the base run the query; the
 * condition text for the print is made from the dates and those labels once the search has come
 * back.
 */
#include "HDS050.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "HDP050.h"
#include "HDS040.h"
#include "Messages.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "Routines.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HDS050.h"
#include <QLabel>

namespace {

// A date still being typed is not valid yet and leaves the label empty, so the day name is asked
// for complete dates only.
void weekdayOf(const RgMaskEdit* edit, QLabel* label)
{
    const QString date = edit->value();
    label->setText(IsValidDate8(date) ? GetDbDayName(date) : QString());
}

} // namespace

TfrmHDS050::TfrmHDS050(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHDS050>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    mdtWorkDateFrom = ui->mdtWorkDateFrom;
    wlbYoilFrom = ui->wlbYoilFrom;
    rgrGrid->setColumns(caddy::ProfileColumns("재직여부"));
}

TfrmHDS050::~TfrmHDS050() = default;

void TfrmHDS050::formCreate()
{
    TfrmHZS000::formCreate();
    mdtWorkDateFrom->setValue(TodayText());
    for (RgMaskEdit* edit : {mdtWorkDateFrom, mdtWorkDateTo})
        connect(edit, &QLineEdit::textChanged, this, [this] { guard([this] { mdtChangeDate(); }); });
    // The from-date was set before the signals were connected, so the labels need this first call.
    mdtChangeDate();
}

void TfrmHDS050::mdtChangeDate()
{
    weekdayOf(mdtWorkDateFrom, wlbYoilFrom);
    weekdayOf(mdtWorkDateTo, wlbYoilTo);
}

void TfrmHDS050::bbtSearchClick()
{
    checkButton(bbtSearch);
    m_condition.clear();
    // Both checks come before the query is touched; a refused date leaves its text and parameters
    // as they were.
    play::CheckOpenDate(mdtWorkDateFrom, lblWorkDate->text());
    play::CheckOpenDate(mdtWorkDateTo, lblWorkDate->text());
    qryQuery.setSql(caddy::ProfileSql(play::OpenDateRange(QStringLiteral("A.TOISA_DATE"))
                                      + QStringLiteral(" AND A.JAEJIK_GUBUN = :CCD_TOISA")));
    caddy::BindProfileCodes(qryQuery);
    play::BindDateRange(qryQuery, mdtWorkDateFrom, mdtWorkDateTo);
    // This parameter belongs to the condition added here, so BindProfileCodes does not cover it.
    qryQuery.setParam(QStringLiteral("CCD_TOISA"), QStringLiteral("H"));
    TfrmHZS000::bbtSearchClick();
    m_condition = play::DateRangeCondition(lblWorkDate->text(), mdtWorkDateFrom, wlbYoilFrom, mdtWorkDateTo, wlbYoilTo);
}

void TfrmHDS050::bbtCancelClick()
{
    TfrmHZS000::bbtCancelClick();
    m_condition.clear();
}

void TfrmHDS050::FillPrint(TfrmHDP050& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(cdsQuery.isOpen() ? m_condition : QString());
}

void TfrmHDS050::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHDP050>(*this, target, printJob(), [this](TfrmHDP050& p) { FillPrint(p); });
}
