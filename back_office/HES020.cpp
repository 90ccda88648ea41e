/*
 * Runs the visits inquiry for one member: the query text goes to the base class at construction,
 * the member number is registered there as the parameter MEMBER_NO, and the grid columns are set
 * to match the query's aliases. The number is typed, or comes from the member search, which the
 * button and F1 both reach through sbtMemberNoClick. Printing hands the screen, the print job and
 * a callback that fills the layout to PrintInquiry.
 */
#include "HES020.h"
#include "Errors.h"
#include "GolfOpeners.h"
#include "HEP020.h"
#include "PlayInquiry.h"
#include "rg/RgGrid.h"
#include "ui_HES020.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The member's visits of the period, by date, locker and use.
const QString kMemberVisitsSql =
    QStringLiteral("SELECT ") + play::DashedDateSql(QStringLiteral("X.SALE_DATE"))
    + QStringLiteral(" AS SALE_DATE, FN_DAY_NAME(X.SALE_DATE) AS YOIL,"
                     "       FN_FMT_AMT(X.GREEN_FEE) AS GREEN_FEE, FN_FMT_AMT(X.CART_FEE) AS CART_FEE,"
                     "       FN_FMT_AMT(X.RENT_FEE) AS RENT_FEE, FN_FMT_AMT(X.SALE_AMT) AS SALE_AMT,"
                     "       FN_FMT_AMT(X.GREEN_FEE + X.CART_FEE + X.RENT_FEE + X.SALE_AMT) AS TOT_AMT"
                     "  FROM ")
    + results::VisitAmountsSql(QStringLiteral("MEMBER_NO"), QStringLiteral("MEMBER_NO = :MEMBER_NO"))
    + QStringLiteral(" X ORDER BY X.SALE_DATE, X.LOCKER_NO, X.LOCKER_SEQ");

} // namespace

TfrmHES020::TfrmHES020(QWidget* parent)
    : TfrmResultsInquiry(parent, kMemberVisitsSql), ui(std::make_unique<Ui::frmHES020>())
{
    ui->setupUi(this);
    setReadsInPages(true);
    lblMemberNo = ui->lblMemberNo;
    edtMemberNo = ui->edtMemberNo;
    sbtMemberNo = ui->sbtMemberNo;
    wlbMemberName = ui->wlbMemberName;
    // The name MEMBER_NO has to match the :MEMBER_NO placeholder in the query. The pointers are
    // passed as they stand, so they must be taken from ui first.
    SetNumberField(QStringLiteral("MEMBER_NO"), lblMemberNo, edtMemberNo, wlbMemberName);
    onClick(sbtMemberNo, [this] { sbtMemberNoClick(); });
    using play::Column;
    rgrGrid->setColumns(QList<ColumnSpec>{Column("SALE_DATE", "내장일자", 90), Column("YOIL", "요일", 70)}
                        + results::AmountColumns("카드금액"));
}

TfrmHES020::~TfrmHES020() = default;

bool TfrmHES020::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == edtMemberNo && e->type() == QEvent::KeyPress) {
        bool handled = false;
        // handled stays false unless edtKeyDown takes the key, so other keys still reach the base
        // class.
        guard([&] { handled = edtKeyDown(edtMemberNo, static_cast<QKeyEvent*>(e)); });
        if (handled)
            return true;
    }
    return TfrmResultsInquiry::eventFilter(watched, e);
}

bool TfrmHES020::edtKeyDown(QWidget* control, QKeyEvent* e)
{
    // With Shift, Ctrl or Alt held, F1 is not taken here.
    if (control == edtMemberNo && e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        sbtMemberNo->click();
        return true;
    }
    return false;
}

void TfrmHES020::sbtMemberNoClick()
{
    QString memberNo;
    QString memberName;
    QString bearerName;
    // Without a chosen member the number and name on screen stay as they were.
    if (!SearchMember(memberNo, memberName, bearerName))
        return;
    wlbMemberName->setText(bearerName.isEmpty() ? memberName : bearerName);
    edtMemberNo->setText(memberNo);
}

void TfrmHES020::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHEP020>(*this, target, printJob(), [this](TfrmHEP020& p) { FillPrint(p); });
}
