/*
 * Runs the inquiry over all groups: one statement joins two sources, visits keyed by EVENT_NO and
 * charged lines keyed by ACCEPT_MEMBER_NO. Both filters compare the first two characters of their
 * key with the same parameter, so they select the same kind of account. The constructor passes the
 * statement to the base class and sets the columns; printing goes through PrintInquiry.
 */
#include "HES030.h"
#include "HEP030.h"
#include "PlayInquiry.h"
#include "rg/RgGrid.h"
#include "ui_HES030.h"

namespace {

// Group visits and the lines charged to a group account; an event number
// that is no group account is no group.
const QString kGroupResultsSql = results::AccountResultsSql(
    QStringLiteral("EVENT_NO"), QStringLiteral("EVENT_NAME"), QStringLiteral("EVENT_NO"),
    QStringLiteral("EVENT_NO IS NOT NULL AND SUBSTR(EVENT_NO, 1, 2) = :CCD_EVENT_NO_HEAD"),
    QStringLiteral("ACCEPT_MEMBER_NO"),
    QStringLiteral("ACCEPT_MEMBER_NO IS NOT NULL AND SUBSTR(ACCEPT_MEMBER_NO, 1, 2) = :CCD_EVENT_NO_HEAD"));

} // namespace

TfrmHES030::TfrmHES030(QWidget* parent)
    : TfrmResultsInquiry(parent, kGroupResultsSql), ui(std::make_unique<Ui::frmHES030>())
{
    ui->setupUi(this);
    using play::Column;
    // Both leading columns get this same text as their last argument, so change it in one place.
    const char* const group = "단체";
    rgrGrid->setColumns(QList<ColumnSpec>{Column("EVENT_NO", "단체번호", 85, Qt::AlignHCenter, group),
                                          Column("EVENT_NAME", "단체명", 120, Qt::AlignLeft, group)}
                        + results::DayKindColumns("내장인원") + results::AmountColumns());
}

TfrmHES030::~TfrmHES030() = default;

void TfrmHES030::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHEP030>(*this, target, printJob(), [this](TfrmHEP030& p) { FillPrint(p); });
}
