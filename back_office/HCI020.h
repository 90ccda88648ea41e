#pragma once
#include "StoredProc.h"
#include "ZZI010.h"
#include <QString>
#include <array>
#include <memory>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QToolButton;
class RgCodeCombo;
class RgLabel;
class RgMaskEdit;
class RgNumEdit;
class RgNumLabel;

namespace Ui {
class frmHCI020;
}

// A member's scorecard of one game day ("스코어카드 등록"): the courses
// played as the IN and the OUT nine, the strokes of the eighteen holes and a
// remark, one card per date and member (HD010MS, written by PR_HCI020_01).
// Beside the strokes the screen shows each hole's par of the course chosen
// ("기준") and the strokes over it, with the nine and round totals.
//
// A stored card keeps its own courses after the search; the first and the
// second course of the code list stand in only where none is stored. The
// par rows are loaded whenever a course is set, so they always belong to
// the courses shown.
class TfrmHCI020 : public TfrmZZI010 {
    Q_OBJECT
public:
    explicit TfrmHCI020(QWidget* parent = nullptr);
    ~TfrmHCI020() override;

    void adoptUi() override;
    void formCreate() override;

    enum Nine { InNine, OutNine };
    static constexpr int kHoles = 9;

    // Handlers.
    void mdtWorkDateChange();
    void edtChange();
    void edtExit(QWidget* control) override;
    // True when the key is used up (F1 on the member number).
    bool edtKeyDown(QWidget* control, QKeyEvent* e);
    void sbtMemberNoClick();
    void cboCourseValueChange(Nine nine);
    // hole 0..8
    void wnlChange(Nine nine, int hole);
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtDeleteClick();
    void bbtCancelClick() override;

    // The card of WorkDate and the member number onto the screen; false
    // (the screen untouched) when it could not be read.
    bool LoadScoreCard();
    // One transaction through runSave; false when it failed (its box shown).
    bool SaveScoreCard(const QString& editStatus);
    void ExecScoreCard(const QString& editStatus);

    // The controls of one nine, holes in order.
    struct NineControls {
        RgCodeCombo* course = nullptr;
        std::array<RgNumEdit*, kHoles> strokes{};
        RgNumEdit* strokesTot = nullptr;
        std::array<RgNumLabel*, kHoles> std{};
        RgNumLabel* stdTot = nullptr;
        std::array<RgNumLabel*, kHoles> over{};
        RgNumLabel* overTot = nullptr;
    };
    const NineControls& nine(Nine n) const { return n == InNine ? m_in : m_out; }

    static const QString kLoadFailedText;
    static const QString kSaveFailedText;
    static const QString kSaveQuestion;
    static const QString kDeleteQuestion;

    QString WorkDate;

    RgMaskEdit* mdtWorkDate = nullptr;
    RgLabel* wlbYoil = nullptr;
    QLineEdit* edtMemberNo = nullptr;
    QToolButton* sbtMemberNo = nullptr;
    RgLabel* wlbMemberName = nullptr;
    RgCodeCombo* cboInCourse = nullptr;
    RgCodeCombo* cboOutCourse = nullptr;
    RgNumEdit* wneInCourseParTot = nullptr;
    RgNumEdit* wneOutCourseParTot = nullptr;
    RgNumLabel* wnlInCourseStdTot = nullptr;
    RgNumLabel* wnlOutCourseStdTot = nullptr;
    RgNumLabel* wnlInCourseOverTot = nullptr;
    RgNumLabel* wnlOutCourseOverTot = nullptr;
    RgNumLabel* wnlStdTot = nullptr;
    RgNumLabel* wnlParTot = nullptr;
    QLineEdit* edtScoreRemark = nullptr;
    QPushButton* bbtDelete = nullptr;

    StoredProc prcSaveData;   // PR_HCI020_01

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void bindNine(NineControls& n, const QString& side);
    void setCourse(Nine nine, const QString& code);
    void recalcTotals();

    std::unique_ptr<Ui::frmHCI020> ui;
    NineControls m_in;
    NineControls m_out;
};
