#pragma once
#include "HAI030.h"
#include <memory>

class QFrame;

namespace Ui {
class frmHAS030;
}

// Settlement inquiry ("요금정산조회 및 에러수정"): a pay unit shown as the fee
// settlement loads it, in its first 30 columns, without settling anything,
// and the payment lines of the current row's settlement bill (locker +
// sequence + "D") with their card and cash-receipt numbers, masked by the
// query itself (the first six and the last four characters).
//
// The search panel, the locker entry, the loading, the head counts, the
// marks and the prints are the fee settlement's (TfrmHAI030 with the
// inquiry's Variant). A visit held elsewhere is warned of and the unit is
// shown all the same, marked by this screen only when no visit of it is
// held elsewhere (all or none); a new search first gives back its own marks.
class TfrmHAS030 : public TfrmHAI030 {
    Q_OBJECT
public:
    explicit TfrmHAS030(QWidget* parent = nullptr);
    ~TfrmHAS030() override;

    // The payment list of the current row again.
    void rgrGridRowChange();

    // Columns of the payment list, in the order its query returns them.
    enum PayListColumn { plSaleDate, plUpjangCode, plBillNo, plPayName, plSaleAmt, plCardNo, plAgreeNo, kPayListColumns };
    // The grid's columns: the fee settlement's first 30.
    static constexpr int kInquiryColumns = 30;
    static const QString kPayListFailedMsg;

    QFrame* panPayList = nullptr;
    RgGrid* RealGrid1 = nullptr;

protected:
    void gridReloaded() override;

private:
    static Variant inquiryVariant();
    void LoadPayList();
    // The current row's settlement bill (locker + sequence + "D"); empty without a row.
    QString currentBill() const;

    QString m_listedBill;   // the bill the list was last read for

    std::unique_ptr<Ui::frmHAS030> ui2;
};
