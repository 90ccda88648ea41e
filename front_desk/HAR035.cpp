/*
 * Opens one of three usage receipt windows by pay-unit position; all three take the same
 * parameters, so only the window class depends on the position.
 */
#include "HAR035.h"
#include "HAR036.h"
#include "HAR037.h"

TfrmHAR035::TfrmHAR035(QWidget* parent) : TReportWindow(QStringLiteral("팀이용내역영수증.mrd"), ReportServer::Main, parent)
{
    setObjectName(QStringLiteral("frmHAR035"));
    setWindowTitle(QStringLiteral("frmHAR035"));
    AutoAdjust = 0;
    ZoomRatio = 90;
}

QString UsageReceiptParams(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq)
{
    return BuildReportParams({saleDate, lockerNo, lockerSeq});
}

TReportWindow* ShowUsageReceipt(int payUnitIndex, const QString& saleDate, const QString& lockerNo,
                                const QString& lockerSeq)
{
    TReportWindow* w = nullptr;
    switch (payUnitIndex) {
    case 0:
        w = new TfrmHAR035();
        break;
    case 1:
        w = new TfrmHAR036();
        break;
    case 2:
        w = new TfrmHAR037();
        break;
    default:
        return nullptr;
    }
    // The window has no parent to delete it, so a throw while the parameters are built must free
    // it here before passing on.
    try {
        w->ReportParams = UsageReceiptParams(saleDate, lockerNo, lockerSeq);
    } catch (...) {
        delete w;
        throw;
    }
    ShowReportWindow(w);
    return w;
}
