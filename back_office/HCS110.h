#pragma once
#include "HZS000.h"

class QLabel;
class QLineEdit;
class QToolButton;
class TfrmHCP110;

namespace Ui {
class frmHCS110;
}

// "일자별 회원특기사항 조회": a member's visit notes (HD040DT) by visit date,
// with the caddie of each visit. The member is chosen in the member search
// (F1 or the button): a number typed without it has no name and is refused.
// Prints on TfrmHCP110.
class TfrmHCS110 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHCS110(QWidget* parent = nullptr);
    ~TfrmHCS110() override;

    void bbtSearchClick() override;
    // The base's cancel, then the notes and the searched conditions dropped.
    void bbtCancelClick() override;
    // Only a searched result prints, under the conditions of that search.
    void bbtPrintClick(PrintTarget target) override;
    // The member search with the typed text as its name filter.
    void sbtMemberNoClick();

    // The layout's condition lines as the last search asked (empty without one).
    void FillPrint(TfrmHCP110& layout) const;

    QLabel* lblMemberNo = nullptr;
    QLineEdit* edtMemberNo = nullptr;
    QToolButton* sbtMemberNo = nullptr;
    QLabel* wlbMemberName = nullptr;
    QLabel* lblWorkDate = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString m_dateCondition;
    QString m_memberCondition;
    std::unique_ptr<Ui::frmHCS110> ui;
};
