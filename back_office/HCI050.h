#pragma once
#include "StoredProc.h"
#include "ZZI010.h"
#include <QList>
#include <QString>
#include <memory>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class RgCodeCombo;
class RgNumEdit;

namespace Ui {
class frmHCI050;
}

// "회원특기사항 등록": the note card of one member (HD040MS), much of it for
// the caddies: car and group, clubs and distances, wedge, bag and ball, how
// the member likes to be addressed and served, and three free memos. Saved
// and deleted through PR_HCI050_01 without a question.
//
// The five code combos come back to their first item on cancel and for a
// member without a card, so that one member's choices never land on the
// next member's new card. A stored code its code group no longer has shows
// no selection and is sent back unchanged.
class TfrmHCI050 : public TfrmZZI010 {
    Q_OBJECT
public:
    explicit TfrmHCI050(QWidget* parent = nullptr);
    ~TfrmHCI050() override;

    void formCreate() override;

    // Handlers.
    // Leaving the member number shows its name; no edit gets its colour back.
    void edtExit(QWidget* control) override;
    // F1 in the member number: the member search. True when the key is used up.
    bool edtKeyDown(QWidget* control, QKeyEvent* e);
    // Another number: the name shown no longer belongs to it.
    void edtChange(QWidget* control);
    void sbtMemberNoClick();
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtDeleteClick();
    void bbtCancelClick() override;

    // The member's card into the controls; false when it could not be read.
    bool LoadMemberNote();
    // PR_HCI050_01 with "1" (insert or replace the card) or "2" (delete it).
    void ExecMemberNote(const QString& editStatus);

    // The memo's lines as stored: joined by "\r\n".
    static QString memoText(const QPlainTextEdit* memo);

    static const QString kLoadFailedText;

    QLabel* lblMemberNo = nullptr;
    QLineEdit* edtMemberNo = nullptr;
    QToolButton* sbtMemberNo = nullptr;
    QLabel* wlbMemberName = nullptr;
    QLineEdit* edtCarNo = nullptr;
    QLineEdit* edtEventName = nullptr;
    QLineEdit* edtDriver1 = nullptr;
    QLineEdit* edtDriver2 = nullptr;
    QLineEdit* edtDriver3 = nullptr;
    QLineEdit* edtIron1 = nullptr;
    QLineEdit* edtIron2 = nullptr;
    QLineEdit* edtIron3 = nullptr;
    QLineEdit* edtPutter1 = nullptr;
    QLineEdit* edtPutter2 = nullptr;
    QLineEdit* edtPutter3 = nullptr;
    RgNumEdit* wneDriverRoad1 = nullptr;
    RgNumEdit* wneDriverRoad2 = nullptr;
    QLineEdit* edtIronRoad = nullptr;
    QLineEdit* edtApproachRoad = nullptr;
    QLineEdit* edtUseWedge = nullptr;
    QLineEdit* edtUseCadyBag = nullptr;
    QLineEdit* edtUseBall = nullptr;
    RgCodeCombo* cboCharacterGubun = nullptr;
    RgCodeCombo* cboSpeedGubun = nullptr;
    RgCodeCombo* cboRoundindGubun = nullptr;
    QLineEdit* edtCallCadyName = nullptr;
    RgCodeCombo* cboCadyCareGubun = nullptr;
    RgCodeCombo* cboLangUseGubun = nullptr;
    QPlainTextEdit* memRoundingAtmo = nullptr;
    QPlainTextEdit* memCadyServGubun = nullptr;
    QPlainTextEdit* memMemberRemark = nullptr;
    QPushButton* bbtDelete = nullptr;

    StoredProc prcSaveData;   // PR_HCI050_01

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Enter on the last search field focuses the search button before it
    // presses it, so the member number is left (and named) first.
    bool enterMovesOn(QWidget* from) override;

private:
    void saveOrDelete(QPushButton* sender);
    void firstItems();
    QList<RgCodeCombo*> combos() const;

    std::unique_ptr<Ui::frmHCI050> ui;
};
