// Pictures of the PaymentFrame forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "HZF000.h"
#include "SqlQuery.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Today's first unpaid visit with lines to settle, and what it owes.
const QString kDueVisitSql = QStringLiteral(
    "SELECT H.SALE_DATE, H.LOCKER_NO, H.LOCKER_SEQ, H.COME_NAME, CAST(SUM(S.SALE_AMT) AS BIGINT) AS DUE_AMT"
    "  FROM HA010MS H JOIN HA020MS S ON S.SALE_DATE = H.SALE_DATE AND S.LOCKER_NO = H.LOCKER_NO"
    "       AND S.LOCKER_SEQ = H.LOCKER_SEQ"
    " WHERE H.SALE_DATE = FN_TODAY() AND H.PAY_YN = :PAY_YN AND S.PREPAY_GUBUN = :PREPAY_GUBUN"
    " GROUP BY H.SALE_DATE, H.LOCKER_NO, H.LOCKER_SEQ, H.COME_NAME"
    " ORDER BY H.LOCKER_NO, H.LOCKER_SEQ LIMIT 1");

} // namespace

void registerSnapPaymentFrame()
{
    // The frame as the settlement payment holds it: the amount due of a
    // checked-in visit, 20,000 of it entered as EasyCheck through the
    // frame's own keys, the rest open.
    FormCatalog::addWidget(QStringLiteral("TfamHZF000"), [] {
        auto* host = new QWidget;
        host->setWindowTitle(QStringLiteral("입금처리"));
        auto* layout = new QVBoxLayout(host);
        auto* header = new QLabel(host);
        layout->addWidget(header);
        auto* frame = new TfamHZF000(host);
        layout->addWidget(frame);
        host->resize(900, 500);

        SqlQuery visit;
        visit.setSql(kDueVisitSql);
        visit.setParam(QStringLiteral("PAY_YN"), QStringLiteral("N"));
        visit.setParam(QStringLiteral("PREPAY_GUBUN"), QStringLiteral("D"));
        visit.open();
        if (visit.eof())
            return host;
        frame->SaleDate = visit.field(QStringLiteral("SALE_DATE"));
        frame->LockerNo = visit.field(QStringLiteral("LOCKER_NO"));
        frame->LockerSeq = visit.field(QStringLiteral("LOCKER_SEQ"));
        frame->BillKind = QStringLiteral("D");
        header->setText(QStringLiteral("락카번호  %1      내장객명  %2")
                            .arg(frame->LockerNo, visit.field(QStringLiteral("COME_NAME"))));
        frame->SetPayAmounts(visit.field(QStringLiteral("DUE_AMT")).toLongLong(), 0);

        frame->SelectKind(TfamHZF000::PayKind::EasyCheck);
        frame->wneEasyCheckAmt->setValue(20000);
        frame->edtEasyCheckCardNo->setText(QStringLiteral("949012"));
        frame->mdtEasyCheckValidThru->setValue(QStringLiteral("2912"));
        frame->wneEasyCheckHalbuMonth->setValue(0);
        frame->edtEasyCheckAgreeNo->setText(QStringLiteral("30012345"));
        frame->AddEasyCheck();
        return host;
    });
}
