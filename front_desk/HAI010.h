#pragma once
#include "GolfTypes.h"
#include "HZI000.h"
#include "StoredProc.h"
#include <QStringList>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class RgCodeCombo;
class RgGrid;
class RgLabel;
class RgMaskEdit;
class RgNumEdit;
class RgNumLabel;

namespace Ui {
class frmHAI010;
}

// Check-in of a tee slot ("내장객 등록"): the day's tee sheets of both
// courses, the team of the chosen slot (at most four visitors), their
// charges, and the save that turns the desk's locker marks into lockers in
// use and writes the walk-in reservation, the visits and the cart fee in one
// transaction.
//
// The lockers this desk has marked "M" for rows not saved yet are listed in
// MemData_Lock. They stay "M" until a save commits (then "I"), the row is
// deleted, the team is left (another slot, cancel) or the screen closes.
class TfrmHAI010 : public TfrmHZI000 {
    Q_OBJECT
public:
    explicit TfrmHAI010(QWidget* parent = nullptr);
    ~TfrmHAI010() override;

    void adoptUi() override;
    void formCreate() override;

    // Overrides of the single-record base.
    bool SaveData() override;
    bool BeforeSaveTransaction() override;
    bool AfterSave() override;
    void ShowRow() override;
    void edtChange(QWidget* control) override;
    bool edtKeyDown(QWidget* control, QKeyEvent* e) override;
    void edtExit(QWidget* control) override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void bbtAddClick() override;
    void bbtDeleteClick() override;
    void rgrGridRowExit() override;
    void rgrGridRowChange() override;

    // Tee grids.
    void rgrCourseEnter(RgGrid* grid);
    void rgrCourseRowEnter(RgGrid* grid);
    // True when the key is used up.
    bool rgrCourseKeyDown(RgGrid* grid, QKeyEvent* e);
    void popHotkeyInCourseClick();
    void popHotkeyOutCourseClick();

    // Visitor row.
    void sbtComeNameClick();
    void sbtLockerNoClick();
    // The row check of the current row: true when it passes, else the
    // message in `ret` and the focus on the field it names.
    bool CheckVisitorRow(TReturn& ret);
    // Prices the current row through PR_HZI010_01.
    void PriceVisitor();
    // The answer of PR_HZI010_01 for the inputs; true when priced.
    bool GetGolfCharge(const QString& saleDate, const QString& memberNo, const QString& chargeGubun,
                       const QString& rateGubun, const QString& roundGubun, const QString& course,
                       const QString& comeTime, TChargeInfo& info);

    // Side tools.
    void sbtRoundSaveClick();
    void sbtRoundDeleteClick();
    void popHotkeyRoundOKClick();
    void popHotkeyRoundCancelClick();
    void sbtRemarkSaveClick();
    void bbtRentClick();
    void sbtChargeChangeClick();
    void btnPkgCouponClick();
    void bbtRsvInfoClick();
    void sbtviewprintClick();
    void sbtviewprint_AllClick();
    // The confirm button calls for attention while the slot's game
    // information is not confirmed.
    bool isRoundAnimating() const { return m_roundAnimating; }

    // The slot and reservation the screen works on.
    TRsvInfo RsvInfo;
    // Lockers this desk marked "M" for rows not saved yet; each at most once.
    QStringList MemData_Lock;

    RgMaskEdit* mdtWorkDate = nullptr;
    RgLabel* wlbYoil = nullptr;
    QLabel* lblWorkDate = nullptr;
    QLabel* lblInCourse = nullptr;
    QLabel* lblOutCourse = nullptr;
    RgGrid* rgrInCourse = nullptr;
    RgGrid* rgrOutCourse = nullptr;
    QLineEdit* edtComeName = nullptr;
    QLineEdit* edtMemberNo = nullptr;
    QLineEdit* edtLockerNo = nullptr;
    QLineEdit* edtLockerSeq = nullptr;
    QLineEdit* edtJibulLockerNo = nullptr;
    QLineEdit* edtJibulLockerSeq = nullptr;
    RgCodeCombo* cboRound = nullptr;
    RgCodeCombo* cboDome = nullptr;
    RgCodeCombo* cboSex = nullptr;
    QLabel* lblSex = nullptr;
    QLineEdit* edtChargeCode = nullptr;
    QLineEdit* edtRateCode = nullptr;
    QLineEdit* edtBusinessCode = nullptr;
    QLineEdit* edtDetailCode = nullptr;
    QLineEdit* edtGuestType = nullptr;
    RgLabel* wlbChargeCodeName = nullptr;
    RgLabel* wlbRateCodeName = nullptr;
    RgLabel* wlbBusinessCodeName = nullptr;
    RgLabel* wlbDetailCodeName = nullptr;
    RgLabel* wlbGuestTypeName = nullptr;
    QToolButton* sbtComeName = nullptr;
    QToolButton* sbtLockerNo = nullptr;
    QToolButton* sbtChargeChange = nullptr;
    RgNumEdit* wnePostCady = nullptr;
    RgNumEdit* wnePostCart = nullptr;
    RgNumEdit* wneCartDC = nullptr;
    RgLabel* wlbTeamInfo = nullptr;
    RgGrid* rgrCharge = nullptr;
    QTabWidget* pclInfo = nullptr;
    RgLabel* wlbRsvNo = nullptr;
    RgNumLabel* wlbRsvAmt = nullptr;
    RgLabel* wlbRsvCnt = nullptr;
    RgLabel* wlbAcceptName = nullptr;
    RgLabel* wlbAcceptTelNo = nullptr;
    RgLabel* wlbInGuestName = nullptr;
    RgLabel* wlbInGuestTelNo = nullptr;
    QPlainTextEdit* memRsvRemark = nullptr;
    QCheckBox* chk_PkgFoodYN = nullptr;
    QPushButton* sbtRemarkSave = nullptr;
    RgLabel* wlbEventName = nullptr;
    RgLabel* wlbEventDateFrom = nullptr;
    RgLabel* wlbEventDateTo = nullptr;
    RgLabel* wlbGroupNo = nullptr;
    RgLabel* wlbGroupName = nullptr;
    RgLabel* wlbEmpContractNo = nullptr;
    RgLabel* wlbEmpContractName = nullptr;
    RgLabel* wlbEmpFacingNo = nullptr;
    RgLabel* wlbEmpFacingName = nullptr;
    RgLabel* wlbEventCancelDate = nullptr;
    RgLabel* wlbEventConFirmDate = nullptr;
    QPlainTextEdit* memEventRemark = nullptr;
    QPushButton* sbtRoundSave = nullptr;
    QPushButton* sbtRoundDelete = nullptr;
    QPushButton* bbtRent = nullptr;
    QPushButton* btnPkgCoupon = nullptr;
    QPushButton* bbtRsvInfo = nullptr;
    QPushButton* sbtviewprint = nullptr;
    QPushButton* sbtviewprint_All = nullptr;

    StoredProc prcGolfCharge;   // PR_HZI010_01
    StoredProc prcWalkIn;       // PR_CAI020_01
    StoredProc prcCartFee;      // PR_HAI010_03
    StoredProc prcRoundInfo;    // PR_HAI010_04
    StoredProc prcRsvRemark;    // PR_HAI010_07

    // Columns of the visitor grid (the base's "TEMP" follows).
    enum VisitorColumn {
        colComeName, colMemberNo, colLockerNo, colJibulLockerNo, colChargeGubun, colRateGubun, colRoundGubun,
        colDomeGubun, colSexGubun, colCheckinTime, colCheckoutTime, colPayYn, colComeSeq, colLockerSeq,
        colJibulLockerSeq, colGuestType, colBusinessGubun, colDetailGubun, colOldLockerNo, colOldLockerSeq,
    };
    // Columns of the tee grids, in the order of the tee-sheet query.
    enum TeeColumn {
        teeTime, teeRsvName, teeMemberNo, teeChargeName, teeVipName, teeVisited, teeRsvNo, teeRsvAmt, teeCourseCode,
        teeChargeGubun, teeRateGubun, teeVipYn, teeGuestType, teePersonCnt, teeRsvGubun, teeAcceptName,
        teeAcceptTelNo, teeRemarks, teeGuestName, teeGuestTelNo, teeSaleinlotCnt,
    };

    // Tee grid of a course code, and the active one (entered last).
    RgGrid* courseGrid(const QString& courseCode) const;
    RgGrid* activeCourseGrid() const;

    bool LoadTeeSheets();
    void SelectTeeSlot(RgGrid* grid);
    void LoadVisitors();
    void LoadCharges();
    void ShowTeamPaidState();
    void SetCourseGridActive(RgGrid* active);
    void RenumberComeSeq(int fromRow);
    void ReleaseLockerMarks();
    void ClearChargeInfo();
    void EnableEditButtons(bool enabled);
    // PR_HAI010_04 for the slot: "2" confirms, "3" cancels; false with the
    // message to show.
    bool SaveRoundInfo(const QString& status, QString& msg);
    // The team panel from what the database holds of the slot: the caddie
    // places of its game information, the cart count and discount its cart
    // fee was set with; the defaults for a team not stored yet.
    void LoadTeamTerms();
    void PrintLockerTag(const QString& name, const QString& lockerNo);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct PendingSave;

    bool fillTeeGrid(RgGrid* grid, const QString& courseCode);
    void clearReservationPages();
    void setRoundButtons(bool confirmed);
    void setRoundAnimating(bool on);
    // Sets a detail control from code and posts it into the current row
    // as a change of the user's.
    void setControlText(QLineEdit* edit, const QString& text);
    void setControlValue(RgCodeCombo* combo, const QString& code);
    void applyCharge(const TChargeInfo& info);
    void remapFromReservation();
    void payLockerExit();
    void comeNameExit();
    void selectTeeRow(RgGrid* grid, const QString& comeTime);
    void focusCourseGrid(const QString& courseCode);
    // The lockers the save turns from "M" into "I", and the stored lockers
    // it frees (visits moved away or deleted), from the change log.
    QStringList lockersToFree() const;
    void claimMarkedLockers();
    bool writeTeam(PendingSave& pending);
    void writeWalkIn(PendingSave& pending);
    void writeCartFee(const PendingSave& pending);
    QString auditIpForCartFee() const;
    void collapseChangeLog();
    bool teamHasRows() const;
    QString rowLocker(int row) const;
    void releaseLocker(const QString& lockerNo);
    // The empty row a team without visitors shows.
    void appendFirstRow();
    // Rows paying to the pair old* pay to new* (empty: each to itself), logged.
    void repointPayers(const QString& oldNo, const QString& oldSeq, const QString& newNo, const QString& newSeq);
    // After the visits are written: a visit of the team paying to a pair that
    // names no visit of the date refuses the save.
    void checkPayLockers();

    // Whether this save sends the cart fee: a new team, or terms the clerk
    // changed; with the team's own terms known, also a team that gained or
    // lost a visitor (the fee is shared anew) or the fee change's audit.
    bool cartFeeDue(bool makeUpChanged) const;
    bool teamMakeUpChanged() const;

    // The team panel as loaded for the slot.
    struct TeamTerms {
        qint64 caddies = 1;
        qint64 carts = 1;
        qint64 discount = 0;
        bool stored = false;   // the slot had visits
        bool known = false;    // the database holds the cart count and discount
    };
    TeamTerms m_terms;

    std::unique_ptr<Ui::frmHAI010> ui;
    std::unique_ptr<PendingSave> m_pending;
    // A refusal found inside the save transaction, shown once it is rolled back.
    QString m_refusal;
    bool m_roundAnimating = false;
    bool m_selecting = false;      // the screen moves a tee grid itself
    bool m_refuseRowMove = false;  // the next post of the visitor grid is vetoed
    bool m_dayClosed = false;      // the searched day is closed
    bool m_loadingTeam = false;    // LoadVisitors fills the visitor grid
    bool m_exitSuspended = false;  // a field set by the screen is not "left"
    RgGrid* m_activeCourse = nullptr;
    bool m_walkInAsked = false;    // answered Yes before this save's transaction
    bool m_auditIpUsed = false;    // the fee-change audit value went into this save
};
