#pragma once
#include "HZS000.h"
#include <QHash>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TfrmHCP100;

namespace Ui {
class frmHCS100;
}

// "회원 특기사항 조회": one member's note card (HD040MS) read-only beside the
// list of the member's visits (HD040DT) with their caddie and the day's
// note; prints both on TfrmHCP100.
//
// The card printed is the one the search read, under the member number and
// name of that search; before the first search and after cancel nothing
// prints.
class TfrmHCS100 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHCS100(QWidget* parent = nullptr);
    ~TfrmHCS100() override;

    void edtExit(QWidget* control) override;
    // Another number: the name shown no longer belongs to it.
    void edtChange(QWidget* control);
    // F1 in the member number: the member search. True when the key is used up.
    bool edtKeyDown(QWidget* control, QKeyEvent* e);
    void sbtMemberNoClick();
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void bbtPrintClick(PrintTarget target) override;

    // The member's card read afresh into the card controls; false when it
    // could not be read (the card shown is then emptied).
    bool LoadNoteCard();
    // The card's labels of the layout from the card shown.
    void FillPrint(TfrmHCP100& layout) const;
    // A field of the card shown; empty without one.
    QString CardField(const QString& name) const;
    bool HasCard() const { return !m_card.isEmpty(); }

    static const QString kCardFailedText;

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
    QLineEdit* edtDriverRoad1 = nullptr;
    QLineEdit* edtDriverRoad2 = nullptr;
    QLineEdit* edtIronRoad = nullptr;
    QLineEdit* edtApproachRoad = nullptr;
    QLineEdit* edtUseWedge = nullptr;
    QLineEdit* edtUseCadyBag = nullptr;
    QLineEdit* edtUseBall = nullptr;
    QLineEdit* edtCharacterGubun = nullptr;
    QLineEdit* edtSpeedGubun = nullptr;
    QLineEdit* edtRoundingGubun = nullptr;
    QLineEdit* edtCallCadyName = nullptr;
    QLineEdit* edtCadyCareGubun = nullptr;
    QLineEdit* edtLangUseGubun = nullptr;
    QPlainTextEdit* memRoundingAtmo = nullptr;
    QPlainTextEdit* memMemberRemark = nullptr;
    QPlainTextEdit* memCadyServGubun = nullptr;

    SqlQuery qryQueryMaster;   // the card

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Enter on the last search field focuses the search button before it
    // presses it, so the member number is left (and named) first.
    bool enterMovesOn(QWidget* from) override;

private:
    void showCard();
    void closeCard();

    std::unique_ptr<Ui::frmHCS100> ui;
    QHash<QString, QString> m_card;   // the card's row, as read
    QString m_cardMemberNo;
    QString m_cardMemberName;
};
