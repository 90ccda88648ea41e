#pragma once
#include "PrintPattern.h"
#include "ZZS020.h"

class QLabel;
class RgGrid;
class RgMaskEdit;

namespace Ui {
class frmHZS000;
}

// Golf inquiry screens: search fields (usually one or two business dates
// with their weekday names) above the read-only result grid, footer sums
// from qryFooter, cancel, print and preview through a print layout
// (PrintInquiry), the worksheet export of the grid base.
//
// A screen's search: check its fields (CheckDate), set the parameters of
// qryQuery and qryFooter, call TfrmHZS000::bbtSearchClick(), then open
// qryFooter and put its sums into the footer row.
class TfrmHZS000 : public TfrmZZS020 {
    Q_OBJECT
public:
    explicit TfrmHZS000(QWidget* parent = nullptr);
    ~TfrmHZS000() override;

    void adoptUi() override;
    // Grid colours; the date edits "mdtWorkDate"/"mdtWorkDateTo" (when the
    // screen has them) get today and their change handlers.
    void formCreate() override;

    // Footers reset, the result reopened, the focus on the grid when there
    // are rows, else on the control after the one the search came from.
    void bbtSearchClick() override;
    // Closes the result, resets the footers, first search field focused.
    virtual void bbtCancelClick();
    // F8: presses bbtCancel (nothing while it is hidden or disabled).
    virtual void popHotkeyCencelClick();
    // WorkDate follows the edit; "wlbYoil" shows its weekday or nothing.
    virtual void mdtWorkDateChange();
    virtual void mdtWorkDateToChange();

    // The date rule of the search fields: an empty date tells caption +
    // "을(를) 먼저 입력하십시오.", an invalid one caption + "을(를) 정확히
    // 입력하십시오."; the focus goes back to the edit and the search stops
    // there (SilentAbort).
    static void CheckDate(RgMaskEdit* edit, const QString& caption);

    // Each field of the footer query's current row into the footer cell of
    // the grid column of that field (fields the grid lacks are left out); a
    // closed or empty query writes nothing.
    static void WriteFooterFields(RgGrid& grid, const SqlQuery& footer);
    // After the search: qryFooter opened and written into rgrGrid's footer.
    // A failing footer query closes the result too: rows without their
    // totals are no answer.
    void ShowFooterSums();

    // What this screen's print layout is given: the query behind the grid,
    // qryFooter's current row for the sum labels.
    // Nothing after cancel or before any search: the layout then prints its
    // frame only, never rows the grid no longer shows.
    PrintJob printJob(const QList<SumLabel>& sums = {}) const;
    // The condition line of the search that filled the grid: caption + its
    // from-date and weekday (DateConditionText); empty when the grid shows no
    // search. A date typed after the search does not change it.
    QString SearchedCondition(const QString& caption) const;
    // The dates of that search ("yyyymmdd"); empty after cancel or before any.
    QString SearchedDate() const { return m_searchedDate; }
    QString SearchedDateTo() const { return m_searchedDateTo; }

    QString WorkDate;
    QString WorkDateTo;
    SqlQuery qryFooter;
    QPushButton* bbtCancel = nullptr;
    // Found by name at creation; null when the screen has none.
    RgMaskEdit* mdtWorkDate = nullptr;
    RgMaskEdit* mdtWorkDateTo = nullptr;
    QLabel* wlbYoil = nullptr;
    QLabel* wlbYoilTo = nullptr;

    static inline const QString kDateMask = QStringLiteral("9999-99-99;0; ");

private:
    void ResetFooters();
    void ForgetSearch();
    void bindDateEdit(RgMaskEdit* edit, void (TfrmHZS000::*handler)());
    static void showWeekday(QLabel* label, const QString& date);

    std::unique_ptr<Ui::frmHZS000> ui;
    QString m_searchedDate;
    QString m_searchedDateTo;
    QString m_searchedYoil;
};
