#pragma once
#include "HZS000.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class RgCodeCombo;
class TfrmHCP090;

namespace Ui {
class frmHCS090;
}

// "대회 기록현황 조회": the score rows of one tournament (name and date) with
// handicap and net as the chosen score method computes them. The tournament
// search (F1 in the name, sbtGameName) fills both and searches; typing
// another name empties the date. Prints on TfrmHCP090.
class TfrmHCS090 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHCS090(QWidget* parent = nullptr);
    ~TfrmHCS090() override;

    // Base creation, the score methods; no date until a tournament is named.
    void formCreate() override;
    bool edtKeyDown(QWidget* control, QKeyEvent* e);
    void edtGameNameChange();
    void sbtGameNameClick();
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // Print and preview: the rows the grid shows under the searched tournament.
    void bbtPrintClick(PrintTarget target) override;
    void FillPrint(TfrmHCP090& layout) const;

    QLabel* lblGameName = nullptr;
    QLineEdit* edtGameName = nullptr;
    QToolButton* sbtGameName = nullptr;
    QLabel* lblWorkDate = nullptr;
    QLabel* lblScoreMethod = nullptr;
    RgCodeCombo* cboScoreMethod = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // of the search the grid shows
    QString m_nameCondition;
    QString m_dateCondition;
    std::unique_ptr<Ui::frmHCS090> ui;
};
