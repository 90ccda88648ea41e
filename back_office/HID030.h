#pragma once
#include "HZI020.h"
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QToolButton;
class RgLabel;
class RgMaskEdit;

// What the three correction screens share: a business date with its
// weekday, a locker with its sequence and the locker search, a read-only
// grid without the add button, a delete without a question, and the save of
// the editable-grid base calling the screen's procedure once per deleted
// row. A screen declares which parameters of its procedure it sends; the
// others go out empty.
class TfrmCorrectionScreen : public TfrmHZI020 {
    Q_OBJECT
public:
    // With `lockerEntry` the locker field and its button look up the visit.
    TfrmCorrectionScreen(QWidget* parent, bool lockerEntry);
    ~TfrmCorrectionScreen() override;

    void adoptUi() override;
    void formCreate() override;

    void mdtWorkDateChange();
    // Leaving the locker field with a number: the visit of that locker chosen in the locker search.
    void edtLockerNoExit();
    void sbtLockNoClick();
    // Deletes the current row as many times as the grid had rows, up to a row
    // CanDelete refuses (its message shown, the rows before it deleted).
    void bbtDeleteClick() override;
    void ExecSave(StoredProc& proc) override;

    // The parameters of prcProc this screen sends; empty: every one it has.
    QStringList SentParams;

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDate = nullptr;
    RgLabel* wlbYoil = nullptr;
    QLabel* lblLockerNo = nullptr;
    QLineEdit* edtLockerNo = nullptr;
    RgLabel* wlbLockerSeq = nullptr;
    QToolButton* sbtLockNo = nullptr;

protected:
    // False stops the delete at the current row (after saying why).
    virtual bool CanDelete(int row);
    void edtExit(QWidget* control) override;
    bool enterMovesOn(QWidget* from) override;

private:
    // The chosen visit into the fields and the focus to the search; none: back to the field.
    void chooseLocker(const QString& lockerNo);

    bool m_lockerEntry = false;
    bool m_choosing = false;
};

// Visitors of a locker's tee slot with each visitor's paid flag ("락카 팀원
// 수정"); deleting stops at a paid visitor. The save removes the settlement
// marks of the deleted visits (their locker and sequence go with the date).
class TfrmHID030 : public TfrmCorrectionScreen {
    Q_OBJECT
public:
    explicit TfrmHID030(QWidget* parent = nullptr);

    enum Column { colLockerNo, colLockerSeq, colComeName, colMemberNo, colChargeName, colPayYn };

    void bbtSearchClick() override;
    void bbtSaveClick() override;

protected:
    bool CanDelete(int row) override;
};
