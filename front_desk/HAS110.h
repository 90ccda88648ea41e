#pragma once
#include "HZS000.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace Ui {
class frmHAS110;
}

// The date rule of the history searches: empty means no limit; a date
// typed but not valid tells caption + "을(를) 정확히 입력하십시오.", the
// focus goes back to the edit and the search stops there (SilentAbort).
void CheckOptionalDate(RgMaskEdit* edit, const QString& caption);
// The date as the searches bind it: "yyyymmdd", or empty for no limit.
QString DateOrEmpty(const RgMaskEdit* edit);

// "과거 내장 현황": past visits by name, member number or locker over any
// range of business days, each with the names of its team's four places.
// No print layout: print and preview only check their buttons.
class TfrmHAS110 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHAS110(QWidget* parent = nullptr);
    ~TfrmHAS110() override;

    // Base creation, then the from-date empty: no lower limit by default.
    void formCreate() override;
    void edtExit(QWidget* control) override;
    // F1 in the name field: the member search.
    bool edtKeyDown(QWidget* control, QKeyEvent* e);
    void sbtComeNameClick();
    void bbtSearchClick() override;

    QLabel* lblWorkDate = nullptr;
    QLineEdit* edtComeName = nullptr;
    QToolButton* sbtComeName = nullptr;
    QLineEdit* edtMemberNo = nullptr;
    QLineEdit* edtLockerNo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The name the member search put into the field: leaving the field with
    // it (the search's own move to the member field) asks nothing again.
    QString m_chosenName;
    std::unique_ptr<Ui::frmHAS110> ui;
};
