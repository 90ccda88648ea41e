#pragma once
#include "ReportCall.h"

// The usage receipt of a team from the report server.
class TfrmHAR035 : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmHAR035(QWidget* parent = nullptr);
};

// "/rp [date] [locker] [sequence]": the visit whose unit the receipt shows.
QString UsageReceiptParams(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq);

// The usage receipt of the pay unit at that position of the pay-unit list
// (0 team, 1 pay-locker group, 2 event group), opened in a new window shown
// without waiting; any other position opens nothing (nullptr).
TReportWindow* ShowUsageReceipt(int payUnitIndex, const QString& saleDate, const QString& lockerNo,
                                const QString& lockerSeq);
