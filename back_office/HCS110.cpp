/*
 * Lists one member's visit notes between two optional dates and prints them. The name label shows
 * that the number came from the member search: each change of the number empties it, and
 * bbtSearchClick refuses an empty label. After a successful search the date range and the member
 * are kept as finished text, and FillPrint copies only these, so later edits of the fields do not
 * reach the print.
 */
#include "HCS110.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "GolfOpeners.h"
#include "HCP110.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "PlayInquiry.h"
#include "Routines.h"
#include "rg/ColumnSpec.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HCS110.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// An empty bound is open: from '00000000', to '99999999'.
QString notesSql()
{
    // Needs three parameters, MEMBER_NO, FROM_DATE and TO_DATE, which bbtSearchClick sets after
    // this text. Sorting uses the stored date, D.COME_DATE, not the dashed form shown under the
    // same name.
    return QStringLiteral("SELECT ") + play::DashedDateSql(QStringLiteral("D.COME_DATE"))
           + QStringLiteral(
               " AS COME_DATE, D.CADY_NAME, D.REMARK"
               "  FROM HD040DT D"
               " WHERE D.MEMBER_NO = :MEMBER_NO"
               "   AND ") + play::OpenDateRange(QStringLiteral("D.COME_DATE"))
           + QStringLiteral(" ORDER BY D.COME_DATE");
}


} // namespace

TfrmHCS110::TfrmHCS110(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHCS110>())
{
    ui->setupUi(this);
    setReadsInPages(true);
    lblMemberNo = ui->lblMemberNo;
    edtMemberNo = ui->edtMemberNo;
    sbtMemberNo = ui->sbtMemberNo;
    wlbMemberName = ui->wlbMemberName;
    lblWorkDate = ui->lblWorkDate;
    onClick(sbtMemberNo, [this] { sbtMemberNoClick(); });
    // the name belongs to the number the search gave, to no other
    connect(edtMemberNo, &QLineEdit::textChanged, wlbMemberName, &QLabel::clear);
    rgrGrid->setColumns({play::Column("COME_DATE", "내장일자", 90, Qt::AlignHCenter),
                         play::Column("CADY_NAME", "배치캐디", 90, Qt::AlignHCenter),
                         play::Column("REMARK", "특기사항", 600, Qt::AlignLeft)});
}

// Defined where Ui::frmHCS110 is complete, as unique_ptr needs for deleting it.
TfrmHCS110::~TfrmHCS110() = default;

// F1 counts as used even when the member search is cancelled, so it never goes on to the base's
// filter.
bool TfrmHCS110::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == edtMemberNo && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier) {
            guard([this] { sbtMemberNoClick(); });
            return true;
        }
    }
    return TfrmHZS000::eventFilter(watched, e);
}

// A cancelled search changes neither the number nor the name and puts the focus back in the
// number; a successful one moves on to the first date.
void TfrmHCS110::sbtMemberNoClick()
{
    QString memberNo;
    QString memberName = edtMemberNo->text();
    QString bearerName;
    if (!SearchMember(memberNo, memberName, bearerName)) {
        edtMemberNo->setFocus();
        return;
    }
    edtMemberNo->setText(memberNo);   // empties the label first
    wlbMemberName->setText(bearerName.isEmpty() ? memberName : bearerName);
    mdtWorkDate->setFocus();
}

void TfrmHCS110::bbtSearchClick()
{
    checkButton(bbtSearch);
    const QString caption = lblMemberNo->text();
    if (edtMemberNo->text().isEmpty() || wlbMemberName->text().isEmpty()) {
        MsgInfo(caption
                + (edtMemberNo->text().isEmpty() ? QStringLiteral("을(를) 먼저 입력하십시오.")
                                                 : QStringLiteral("을(를) 정확히 입력하십시오.")));
        edtMemberNo->setFocus();
        throw SilentAbort();
    }
    play::CheckDateRange(mdtWorkDate, mdtWorkDateTo, lblWorkDate->text());
    // Dropped before the query and set again only after it, so a search that throws leaves no
    // heading from an earlier result.
    m_dateCondition.clear();
    m_memberCondition.clear();
    qryQuery.setSql(notesSql());
    qryQuery.setParam(QStringLiteral("MEMBER_NO"), edtMemberNo->text());
    // The edit decides whether a bound is open: a blank one sends an empty string, whatever
    // WorkDate holds.
    qryQuery.setParam(QStringLiteral("FROM_DATE"), mdtWorkDate->isBlank() ? QString() : WorkDate);
    qryQuery.setParam(QStringLiteral("TO_DATE"), mdtWorkDateTo->isBlank() ? QString() : WorkDateTo);
    TfrmHZS000::bbtSearchClick();
    // Built from the values the query was given, so the heading states the range really searched.
    m_dateCondition = play::DateRangeCondition(lblWorkDate->text(), qryQuery.paramValue(QStringLiteral("FROM_DATE")),
                                               qryQuery.paramValue(QStringLiteral("TO_DATE")));
    m_memberCondition = caption + QStringLiteral(" ") + QStringLiteral(": ") + QStringLiteral(" ")
                        + wlbMemberName->text();
}

void TfrmHCS110::bbtCancelClick()
{
    // Without the data and the conditions a later print finds neither rows nor headings of the
    // cancelled search.
    TfrmHZS000::bbtCancelClick();
    cdsQuery.close();
    qryQuery.close();
    m_dateCondition.clear();
    m_memberCondition.clear();
}

void TfrmHCS110::FillPrint(TfrmHCP110& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(m_dateCondition);
    layout.label(QStringLiteral("qrlCondition2")).setText(m_memberCondition);
}

void TfrmHCS110::bbtPrintClick(PrintTarget target)
{
    TfrmZZS010::bbtPrintClick(target);
    const PrintJob job = printJob();
    // No query in the job means no result to print.
    if (!job.query)
        return;
    PrintInquiry<TfrmHCP110>(*this, target, job, [this](TfrmHCP110& p) { FillPrint(p); });
}
