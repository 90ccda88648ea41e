#pragma once
#include "ZZI080.h"

#include <QString>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;

namespace Ui {
class frmHAH010;
}

// The locker board: the lockers of one sex in one of four lists, from which
// the check-in clerk takes a locker for a visitor ("M", being registered by
// this desk) and on which lockers are locked, put out of order or freed by
// hand. Every change is a compare-and-set (GolfLockers.h) decided on the
// update's own answer, committed on its own.
//
// Created by ChooseLockerOnBoard() below (or by a caller that fills the
// three fields, calls showModal() and reads ChosenLockerNo on
// QDialog::Accepted).
class TfrmHAH010 : public TfrmZZI080 {
    Q_OBJECT
public:
    // The lists of rgGubun.
    enum List { ListVacant = 0, ListInUse = 1, ListMarked = 2, ListOutOfOrder = 3 };

    explicit TfrmHAH010(QWidget* parent = nullptr);
    ~TfrmHAH010() override;

    void formCreate() override;
    // The board writes nothing at close: its changes have committed already.
    bool HasUnsavedChanges() const override { return false; }

    // Set by the caller before showing.
    QString CurrentLockerNo;   // the locker the visitor holds now; may be empty
    QString BoardDate;         // business date ("yyyymmdd") of the unpaid-visit test
    QString SexName;           // the shown sex name; "여" lists the women's lockers
    // The locker taken; empty unless one was (the modal result is then QDialog::Accepted).
    QString ChosenLockerNo;

    int ListIndex() const;
    void setListIndex(int list);   // without searching
    // The locker number of the grid's current row; empty when none.
    QString CurrentRowLocker() const;

    // Handlers.
    void FormShow();
    bool FormKeyDown(QKeyEvent* e);   // true when the key is used up
    void bbtSearchClick() override;
    void rgGubunClick();
    bool edtLockerNo_1KeyDown(QKeyEvent* e);
    // Enter in the number edit: the first row with that number becomes current.
    void FindLockerNo();
    // Double-click or Enter in the grid: take the current row's locker.
    void rgrGridDblClick();
    bool GridKeyDown(RgGrid* grid, QKeyEvent* e) override;
    bool GridKeyUp(RgGrid* grid, QKeyEvent* e) override;
    void GridDrawCell(RgGrid* grid, int row, int column, bool current, QColor& foreground, QColor& background) override;
    bool rgrGridKeyPress(QKeyEvent* e);
    // Decides the popup's items for the current list; false when it offers none.
    bool PopupMenuPopup();
    void Menu_VClick();
    void Menu_MClick();
    void Menu_OClick();

    QLabel* lblF5 = nullptr;
    QLineEdit* edtLockerNo_1 = nullptr;
    QGroupBox* rgGubun = nullptr;
    QButtonGroup* rgGubunButtons = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* Menu_V = nullptr;
    QAction* Menu_M = nullptr;
    QAction* Menu_O = nullptr;
    QAction* Menu_I = nullptr;   // "(I) 재실 변경": never offered

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // One popup change of the current row: asked, compare-and-set as the
    // signed-in employee, the row removed; or the failure box and a new search.
    void changeState(const QString& question, const QString& expected, const QString& newStat,
                     const QString& failureText);

    std::unique_ptr<Ui::frmHAH010> ui;
    bool m_shown = false;
};

// Opens the board modally for a visitor: creates it, fills the three fields,
// shows it through the interaction hook (tests script it as screen
// "frmHAH010"), frees it. True with the locker taken in `chosenLockerNo`
// (now "M" for this desk) when the clerk took one; otherwise false and
// `chosenLockerNo` unchanged.
bool ChooseLockerOnBoard(const QString& currentLockerNo, const QString& boardDate, const QString& sexName,
                         QString& chosenLockerNo);

// Taking a locker for check-in, the step the board runs once the clerk has
// said yes: a locker read as "V", or as "I" with no unpaid visit of
// `boardDate`, is changed to "M" (automatic). True only when this desk's
// update changed the row; then the visitor's previous locker
// `currentLockerNo`, when it is another one still marked "M", is freed
// ("M" to "V"). A locker in use by a stored visit ("I") is left to the save
// that moves the visit. Otherwise the refusal box (LockerNotVacantText with
// the state read now) has been shown and the answer is false.
bool TakeLockerForCheckIn(const QString& lockerNo, const QString& currentLockerNo, const QString& boardDate);

// "락카번호 nnn\r\r공실이 아닙니다(M). 다른 락카를 선택해주세요."
QString LockerNotVacantText(const QString& lockerNo, const QString& state);

// Runs between reading a locker's state and the board's update of it (with
// the state read), where another desk may come in between. For tests; null
// in the program. Returns the previous probe.
using LockerChangeProbe = std::function<void(const QString& lockerNo, const QString& stateRead)>;
LockerChangeProbe SetLockerChangeProbe(LockerChangeProbe probe);
