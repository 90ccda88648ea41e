#pragma once
#include "SqlQuery.h"
#include "ZZH000.h"
#include <memory>

class QPushButton;
class RgGrid;
class TfrmHZP160;

namespace Ui {
class frmHZH160;
}

// What the players of a settlement unit charged at the outlets: the sales
// lines of every outlet bill posted to the unit's visits, and how the bill
// under the cursor was paid at the outlet. Changes nothing.
class TfrmHZH160 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH160(QWidget* parent = nullptr);
    ~TfrmHZH160() override;

    void formCreate() override;
    virtual void FormShow();
    virtual void bbtPrintClick();

    // The unit ("A" team, "B" pay-locker group, "C" event group) and the
    // visit on display, set by the opener.
    QString PayUnit;
    QString SaleDate;
    QString LockerNo;
    QString LockerSeq;

    // The sales lines of a unit kind; empty for any other kind.
    static QString SaleSql(const QString& payUnit);
    // The kind's statement with every value bound; false for another kind.
    bool bindSaleQuery(SqlQuery& query) const;
    // The footer sum of "판매금액": live lines only.
    qint64 saleAmtTotal();
    // The print of the list: the kind's statement and values (none for
    // another kind), empty conditions, the total.
    void fillPrint(TfrmHZP160& layout);

    RgGrid* rgrSale = nullptr;
    RgGrid* rgrIpgum = nullptr;
    QPushButton* bbtPrint = nullptr;
    SqlQuery qrySale;
    SqlQuery qryIpgum;

    enum SaleColumn {
        colLockerNo = 0, colUpjangName, colPosNo, colBillNo, colBillSeq, colSaleYn, colMenuName, colUnitAmt,
        colSaleQty, colDcRate, colDcAmt, colSaleAmt, colCadyMenuYn, colUpjangCode
    };

protected:
    void firstShow() override;

private:
    void loadPayments(int row);
    void sumSaleFooters();

    bool m_filling = false;
    std::unique_ptr<Ui::frmHZH160> ui;
};

// Opens the post-pay details of the unit of the given visit, modally; nothing is read back.
void ShowPostPayDetails(const QString& payUnit, const QString& saleDate, const QString& lockerNo,
                        const QString& lockerSeq);
