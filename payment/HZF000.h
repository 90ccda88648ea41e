#pragma once

// The payment-entry frame: the clerk splits one amount due over cash (with
// a prepaid-card part), card, EasyCheck, a hotel room, the group, vouchers
// and credit. Cards are approved and cancelled at the terminal at once and
// every approval or cancellation is recorded at once (PR_HZI010_03 and the
// signature picture, outside any transaction); everything else stays in the
// frame until the host dialog's save reads it.
//
// The host sets SaleDate, LockerNo, LockerSeq and BillKind, the totals
// (SetPayAmounts, or wnlPayTotAmt, wnlRsvAmt and wnlPayNoAmt by hand), may
// hide the kinds it does not take (SetKindsVisible), and when it saves reads
// wnlPayNoAmt, the seven amount labels, the three grids by column position,
// RoomInfo, cboDongGubun and edtRoomNo, wneSunbulAmt, wneSunbulCashAmt,
// chkSunbulCardNo and edtSunbulCardNo. A host's own click handlers on the
// selector buttons and on chkSunbulCardNo run after the frame's.
//
// Card rows stand for approvals that are live in the database: a row is
// added right after its approval is recorded and removed only by its
// cancellation. An approval that cannot be recorded is cancelled at the
// terminal at once; when even that fails the clerk is given its approval
// number and amount. The host must refuse to close while HasApprovedCards().

#include "GolfTypes.h"
#include "StoredProc.h"

#include <QFrame>
#include <QList>

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class RgCodeCombo;
class RgGrid;
class RgLabel;
class RgMaskEdit;
class RgNumEdit;
class RgNumLabel;

namespace Ui {
class famHZF000;
}

class TfamHZF000 : public QFrame {
    Q_OBJECT
public:
    // The kinds in the order of the selector column (and of Up/Down).
    enum class PayKind { Cash, Card, EasyCheck, Room, Event, Tiket, Credit };
    static constexpr int kKindCount = 7;

    // Columns of rgrCard and rgrEasyCheck, the positions the saves read.
    enum CardColumn {
        colCardNo = 0,
        colCardCompanyName,
        colValidThru,
        colHalbuMonth,
        colSaleAmt,
        colAgreeNo,
        colSaleYn,
        colAgreeYn,
        colOrgAgreeNo,
        colCardCompanyCode,
        colIssueCompanyCode,
        colIssueCompanyName,
        colCardJoinNo,
        colAgreeDate,
        colNormalAgreeYn,
        colTrackTwo,
        kCardColumnCount
    };
    // Columns of rgrTiket.
    enum TiketColumn { colTiketKindName = 0, colTiketNo, colTiketPubAmt, colTiketRestAmt, colTiketUseAmt };

    explicit TfamHZF000(QWidget* parent = nullptr);
    ~TfamHZF000() override;

    // Set by the host when it is shown.
    QString SaleDate;    // 8 digits
    QString LockerNo;
    QString LockerSeq;
    QString BillKind;    // "D" settlement, "P" prepayment
    // LockerNo + LockerSeq + BillKind: the bill of every card and EasyCheck row.
    QString BillNo() const;

    TCardInfo CardInfo;        // the card being approved or cancelled
    TCardInfo EasyCheckInfo;   // the EasyCheck payment being entered
    TRoomInfo RoomInfo;        // the stay found by the room look-up, with its transfer target

    // The amount due and the deposit applied; the open amount follows.
    void SetPayAmounts(qint64 total, qint64 deposit);
    // Only these kinds are offered (their selector rows shown); the others
    // are hidden, their entries emptied, and Up/Down skip them.
    void SetKindsVisible(const QList<PayKind>& kinds);
    void HideKind(PayKind kind);
    bool IsKindVisible(PayKind kind) const;
    // Approved cards are in the card grid (the host must not close then).
    bool HasApprovedCards() const;
    // Approval numbers of card rows whose cancellation's answer was lost:
    // refunded or not is unknown until the row is cancelled again.
    const QStringList& UncertainCards() const { return m_uncertain; }
    // The customer's copy of a card's refund: the cancellation's answer and
    // the card grid's row of the approval.
    static void PrintCancelSlip(const TCardInfo& answer, const QStringList& row);

    // What a click on the kind's selector button does (without the host's
    // handlers): the kind's summary edit, then its first detail control.
    void SelectKind(PayKind kind);
    QLineEdit* summaryEdit(PayKind kind) const;
    RgNumLabel* amountLabel(PayKind kind) const;
    QToolButton* selectorButton(PayKind kind) const;

    // Handlers the keys and clicks run, reachable by hosts and tests.
    void chkSunbulCardNoClick();
    void cboHotelGubunChange();
    void cboTiketGubunChange();
    void cboTiketKindChange();
    void ApproveCard();                   // Enter in the card's instalment
    void CancelCardRow(int row);          // the row marker "취소"
    void AddEasyCheck();                  // Enter in the EasyCheck approval number
    void DeleteEasyCheckRow(int row);     // the row marker "삭제"
    void LookUpRoom();                    // Enter in the room number
    void AddTiket();                      // Enter in the voucher count
    void DeleteTiketRow(int row);         // the row marker "삭제"
    // wnlPayIpgumAmt := the seven amount labels, wnlPayNoAmt follows.
    void RecalcTotals();

    // Totals
    RgNumLabel* wnlPayTotAmt = nullptr;
    RgNumLabel* wnlRsvAmt = nullptr;
    RgNumLabel* wnlPayIpgumAmt = nullptr;
    RgNumLabel* wnlPayNoAmt = nullptr;

    // Selectors, summary edits and amount labels of the seven kinds
    QToolButton* sbtCash = nullptr;
    QToolButton* sbtCard = nullptr;
    QToolButton* sbtEasyCheck = nullptr;
    QToolButton* sbtRoom = nullptr;
    QToolButton* sbtEvent = nullptr;
    QToolButton* sbtTiket = nullptr;
    QToolButton* sbtCredit = nullptr;
    QLineEdit* edtCash = nullptr;
    QLineEdit* edtCard = nullptr;
    QLineEdit* edtEasyCheck = nullptr;
    QLineEdit* edtRoom = nullptr;
    QLineEdit* edtEvent = nullptr;
    QLineEdit* edtTiket = nullptr;
    QLineEdit* edtCredit = nullptr;
    RgNumLabel* wnlCashAmt = nullptr;
    RgNumLabel* wnlCardAmt = nullptr;
    RgNumLabel* wnlEasyCheckAmt = nullptr;
    RgNumLabel* wnlRoomAmt = nullptr;
    RgNumLabel* wnlEventAmt = nullptr;
    RgNumLabel* wnlTiketAmt = nullptr;
    RgNumLabel* wnlCreditAmt = nullptr;

    // Detail panels (one in front at a time)
    QStackedWidget* panDetail = nullptr;
    QFrame* panCashDetail = nullptr;
    QFrame* panCardDetail = nullptr;
    QFrame* panEasyCheckDetail = nullptr;
    QFrame* panRoomDetail = nullptr;
    QFrame* panEventDetail = nullptr;
    QFrame* panTiketDetail = nullptr;
    QFrame* panCreditDetail = nullptr;

    // Cash
    RgNumEdit* wneCashAmt = nullptr;
    QGroupBox* gbxSunbulCard = nullptr;
    QCheckBox* chkSunbulCardNo = nullptr;
    QLineEdit* edtSunbulCardNo = nullptr;
    RgNumEdit* wneSunbulAmt = nullptr;       // the prepaid-card part
    RgNumEdit* wneSunbulCashAmt = nullptr;   // the cash part
    // Card
    RgNumEdit* wneCardAmt = nullptr;
    RgNumEdit* wneCardHalbuMonth = nullptr;
    QLineEdit* edtCardNo = nullptr;          // the terminal reads the card: stays disabled
    RgMaskEdit* mdtCardValidThru = nullptr;
    RgGrid* rgrCard = nullptr;
    // EasyCheck
    RgNumEdit* wneEasyCheckAmt = nullptr;
    QLineEdit* edtEasyCheckCardNo = nullptr;
    RgMaskEdit* mdtEasyCheckValidThru = nullptr;
    RgNumEdit* wneEasyCheckHalbuMonth = nullptr;
    QLineEdit* edtEasyCheckAgreeNo = nullptr;
    RgLabel* wlbEasyCheckCardCompanyName = nullptr;
    RgLabel* wlbEasyCheckJoinNo = nullptr;
    RgGrid* rgrEasyCheck = nullptr;
    // Hotel room
    RgNumEdit* wneRoomAmt = nullptr;
    RgCodeCombo* cboHotelGubun = nullptr;
    RgCodeCombo* cboDongGubun = nullptr;
    QLineEdit* edtRoomNo = nullptr;
    RgLabel* wlbRoomRsvNo = nullptr;
    RgLabel* wlbRoomMemberNo = nullptr;
    RgLabel* wlbRoomMemberName = nullptr;
    RgLabel* wlbRoomGuestName = nullptr;
    RgLabel* wlbRoomCheckInDate = nullptr;
    RgLabel* wlbRoomCheckOutDate = nullptr;
    RgLabel* wlbRoomMobile = nullptr;
    // Group
    RgNumEdit* wneEventAmt = nullptr;
    // Voucher
    RgCodeCombo* cboTiketGubun = nullptr;
    RgCodeCombo* cboTiketKind = nullptr;
    QLineEdit* edtTiketNo = nullptr;
    RgNumEdit* wneTiketUseAmt = nullptr;
    RgNumEdit* wneTiketCount = nullptr;
    RgNumLabel* wnlTiketPubAmt = nullptr;
    RgNumLabel* wnlTiketRestAmt = nullptr;
    RgGrid* rgrTiket = nullptr;
    // Credit
    RgNumEdit* wneCreditAmt = nullptr;
    QLineEdit* edtCreditRemark = nullptr;

    // PR_HZI010_03: one card row per approval or cancellation.
    StoredProc prcCard;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_uncertain;
    struct Kind {
        QFrame* selector = nullptr;
        QToolButton* button = nullptr;
        QLineEdit* summary = nullptr;
        RgNumLabel* amount = nullptr;
        QFrame* detail = nullptr;
        QWidget* first = nullptr;   // first detail control
    };
    const Kind& kind(PayKind k) const { return m_kinds[size_t(k)]; }
    int kindOfSummary(const QObject* o) const;
    int kindOfDetail(const QObject* o) const;

    void setupGrids();
    void connectHandlers();
    void onSummaryEnter(PayKind k);
    void paintSummaries(const QColor& color);
    void moveKind(PayKind from, int step);
    bool detailEnter(QWidget* control);
    void setKindAmount(RgNumLabel* label, qint64 value);
    void takeGridSum(RgGrid* grid, RgNumLabel* label);
    void recalcGrid(RgGrid* grid);

    void cardAmountEnter();
    void sunbulAmountChanged();
    void sunbulCashAmountChanged();
    void easyCheckCardNoEnter();
    void clearEasyCheckEntry();
    void clearRoomLabels();
    void resetCardEntry();

    // PR_HZI010_03; throws on any failure (also inside a transaction).
    QString recordCardRow(const QString& status, const QStringList& row, const QString& agreeNo);
    QStringList cardRowOf(const TCardInfo& card) const;
    void takeBackApproval(const TCardInfo& approved, const QString& error);
    void storeSignature(const QString& signFile, const QString& paySeq, const QString& saleAmt,
                        const QString& cardNo, const QString& agreeNo, const QString& warning);

    std::unique_ptr<Ui::famHZF000> ui;
    std::array<Kind, kKindCount> m_kinds;
    std::array<bool, kKindCount> m_visible;
};
