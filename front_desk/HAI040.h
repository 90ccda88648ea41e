#pragma once
#include "HZI000.h"
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;
class RgCodeCombo;
class RgLabel;
class RgMaskEdit;
class RgNumEdit;

namespace Ui {
class frmHAI040;
}

// Outlet post-pay lines of a business day ("락카후불 등록"): the lines an
// outlet charged to a locker, listed either on the temporary locker "999"
// (the outlet did not know the guest's locker) or on any other locker, for
// the desk to enter the definite locker, change an amount or void a line.
// Each changed line goes to PR_HAI040_01 once inside one save, with the
// values the last search (or the reload after a save) read: the procedure
// refuses a line another desk changed since, and one a prepayment collected.
//
// The line's key (outlet, POS, bill, line number) is editable only on a line
// not saved yet: the procedure finds a line by the key it is sent, so a key
// changed on a loaded line would write another line of the bill.
class TfrmHAI040 : public TfrmHZI000 {
    Q_OBJECT
public:
    explicit TfrmHAI040(QWidget* parent = nullptr);
    ~TfrmHAI040() override;

    void formCreate() override;

    bool SaveData() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void rgrGridRowExit() override;

    // Grid columns, in the order of the lines query.
    enum Column {
        colUpjangCode,
        colUpjangName,
        colPosNo,
        colBillNo,
        colSaleYn,
        colSeqNo,
        colSaleAmt,
        colHotelRsvNo,
        colHotelManageNo,
        colHotelSeqNo,
        colSaveGubun,
        colTempLockerNo,
        colDeciLockerNo,
        colTempLockerSeq,
        colDeciLockerSeq,
    };

    // cboLockerGubun's values.
    static inline const QString kTempLockers = QStringLiteral("1");   // "임시락카": lines on "999"
    static inline const QString kDeciLockers = QStringLiteral("2");   // "확정락카": every other line
    static inline const QString kTempLockerNo = QStringLiteral("999");

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDate = nullptr;
    RgLabel* wlbYoil = nullptr;
    QLabel* lblLockerGubun = nullptr;
    RgCodeCombo* cboLockerGubun = nullptr;

    QLineEdit* edtUpjangCode = nullptr;
    QToolButton* bbtUpjangCode = nullptr;
    QLineEdit* edtUpjangName = nullptr;
    QLineEdit* edtPosNo = nullptr;
    QLineEdit* edtBillNo = nullptr;
    RgCodeCombo* cboSaleYn = nullptr;
    QLineEdit* edtSeqNo = nullptr;
    RgNumEdit* wneSaleAmt = nullptr;
    RgLabel* wlbHotelRsvNo = nullptr;
    RgLabel* wlbHotelManageNo = nullptr;
    RgLabel* wlbHotelSeqNo = nullptr;
    RgLabel* wlbSaveGubun = nullptr;
    QLineEdit* edtTempLockerNo = nullptr;
    QLineEdit* edtDeciLockerNo = nullptr;
    QLineEdit* edtTempLockerSeq = nullptr;
    QLineEdit* edtDeciLockerSeq = nullptr;

private:
    std::unique_ptr<Ui::frmHAI040> ui;
};
