#pragma once
#include "ZZS010.h"
#include <QString>

class QLabel;
class QToolButton;
class ReportViewer;
class RgMaskEdit;

namespace Ui {
class frmMonthReport;
}

// A month "yyyymm": six digits, year 0001 to 9999, month 01 to 12.
bool IsValidMonth(const QString& month);
// The month refusal of a search: an empty month tells caption + "을(를) 먼저
// 입력하십시오.", one that is no month caption + "을(를) 정확히 입력하십시오.";
// the focus goes back to the edit and the handler ends (SilentAbort).
void CheckMonth(RgMaskEdit* edit, const QString& month, const QString& caption);
// The month `delta` months away from `month`. A text that is no month (empty,
// partly typed, month 13) counts as the month of `today` ("yyyymmdd"). A step
// beyond year 9999 or before year 0001 keeps the month it started from.
QString ShiftMonth(const QString& month, int delta, const QString& today);

// The monthly screens whose report the report server renders in the viewer
// filling the main panel: "조회 년월" with the previous and next month
// buttons, this month on the first show. Print and preview are hidden: the
// viewer prints on its own.
class TfrmMonthReport : public TfrmZZS010 {
    Q_OBJECT
public:
    explicit TfrmMonthReport(QWidget* parent = nullptr);
    ~TfrmMonthReport() override;

    void adoptUi() override;
    void formCreate() override;
    // First show only: this month. A later show (back on the tab) keeps what was typed.
    virtual void FormShow();
    virtual void btnMinusClick();
    virtual void btnPlusClick();
    // The base's check, then the month: empty tells "조회 년월을(를) 먼저
    // 입력하십시오.", no month "조회 년월을(를) 정확히 입력하십시오."; the focus
    // goes back to the field and nothing is opened (SilentAbort).
    void bbtSearchClick() override;

    // The month as typed ("yyyymm"), blanks dropped at both ends.
    QString Month() const;
    // Puts params into ReportParams and opens the report file in the viewer.
    void OpenReport(const QString& reportFile, const QString& params);

    QString ReportParams;
    QLabel* lblMonth = nullptr;
    RgMaskEdit* medMonth = nullptr;
    QToolButton* btnMinus = nullptr;
    QToolButton* btnPlus = nullptr;
    ReportViewer* Rdviewer401 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void stepMonth(int delta);

    std::unique_ptr<Ui::frmMonthReport> ui;
    bool m_shown = false;
};
