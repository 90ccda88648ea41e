#pragma once
#include "StoredProc.h"
#include "ZZH000.h"

#include <QList>
#include <QStringList>
#include <memory>

class MemGridModel;
class RgLabel;
class TfamHZF000;

namespace Ui {
class frmHZH090;
}

// The prepayment of one row of the prepaid-settlement screen: entrance,
// cart and rental amounts paid before the game in cash, by card or by
// EasyCheck (the only kinds the save writes, so the only ones offered).
// After OK the caller hands its grid to SavePrePayment, which writes the
// visit flags, the prepayment rows and the payments in one transaction.
//
// Cards are approved and recorded at once by the frame. When the save fails
// they are taken back at the terminal (and recorded), so that a retry does
// not charge twice; what could not be taken back is named in one box and
// left live for the card-cancel dialog (LiveLeft).
class TfrmHZH090 : public TfrmZZH000 {
    Q_OBJECT
public:
    // The prepaid grid read by position (the grid of the prepaid-settlement screen).
    enum GridColumn {
        colLockerNo = 0, colComeName, colSaleTotAmt, colPrepayTotAmt, colPrepayEntrAmt,
        colPrepayCartAmt, colPrepayRentAmt, colPayYn, colLockerSeq, colMemberNo, colPayNo,
        kGridColumns
    };

    explicit TfrmHZH090(QWidget* parent = nullptr);
    ~TfrmHZH090() override;

    void formCreate() override;
    void bbtOKClick() override;
    void bbtCloseClick() override;

    // Filled by the caller before showing.
    QString SaleDate;
    QString LockerNo;
    QString LockerSeq;
    QString MemberNo;
    QString ComeName;
    QString PrepayEntrYn, PrepayCartYn, PrepayRentYn;   // "Y"/"N"
    QString PayUnit;                                     // "A", "B", "C"

    RgLabel* wlbLockerNo = nullptr;
    RgLabel* wlbComeName = nullptr;
    TfamHZF000* famIpgum = nullptr;

    // wnlPayTotAmt = wnlPayNoAmt = the row's prepaid total, wnlRsvAmt 0.
    void SetPayAmount(qint64 prepaidTotal);

    // Stored: the current row's column 7 is "Y" and, when its column 10 was
    // empty, every row's column 10 is the prepayment number drawn inside the
    // transaction; true. Failed: nothing stored, the grid as it was, the
    // failure box shown, the dialog's cards cancelled at the terminal and
    // recorded (one box naming each approval that could not be, left live);
    // SilentAbort thrown.
    bool SavePrePayment(QList<QStringList>& grid, int current);
    // The same on the prepaid-settlement screen's grid model.
    bool SavePrePayment(MemGridModel& grid, int current);

    // Approval numbers left live after a failed save (the terminal declined
    // the take-back, or it could not be recorded).
    QStringList LiveLeft() const { return m_liveLeft; }

    StoredProc prcComeSale;          // PR_HAI020_01
    StoredProc prcPrePay;            // PR_HAI020_02
    StoredProc prcPrePayIpgum;       // PR_HAI020_03
    StoredProc prcPrePayEasyCheck;   // PR_HZI010_04

protected:
    void firstShow() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormShow();
    void writePrePayment(const QList<QStringList>& rows, const QString& payNo);
    void prePayIpgum(const QString& payCode, qint64 amount, const QString& remarks,
                     const QString& agreeNo = QString());

    QStringList m_liveLeft;
    std::unique_ptr<Ui::frmHZH090> ui;
};
