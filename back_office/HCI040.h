#pragma once
#include "RecordRows.h"
#include "SqlQuery.h"
#include "StoredProc.h"
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QToolButton;
class RgCodeCombo;
class RgLabel;
class RgMaskEdit;
class RgNumEdit;
class RgNumLabel;

// Tournament records ("대회기록 등록"): the head of one tournament (the
// courses played as IN and as OUT) and one score row per participant with
// the strokes of the eighteen holes. The body shows the current row's
// strokes beside the chosen courses' pars and the strokes over par.
//
// A save writes the head (PR_HCI040_01) on every save and then the logged
// rows (PR_HCI040_02), in the base's one transaction: rows never reach the
// database under a head that was not written with them.
class TfrmHCI040 : public TfrmRecordEditor {
    Q_OBJECT
public:
    explicit TfrmHCI040(QWidget* parent = nullptr);
    ~TfrmHCI040() override;

    void formCreate() override;

    bool SaveData() override;
    void ShowRow() override;
    void ControlChanged(QWidget* control) override;
    void edtValueChange(QWidget* control) override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    bool HasUnsavedChanges() const override;

    void sbtGameNameClick();
    void edtGameNameChange();
    // A course chosen on one side: its pars and every hole of that side again.
    void cboCourseValueChange(bool in);

    // Reads the head: the stored courses, or the first and second course.
    bool LoadTournamentHead();

    // Grid columns, in the order of the rows query.
    enum Column {
        colSeqNo,
        colPlayName,
        colInHole1,
        colInHoleTot = colInHole1 + 9,
        colOutHole1,
        colOutHoleTot = colOutHole1 + 9,
        colHoleTot,
    };

    // Column titles (the body's hints): hole 1..9 of a side, its total.
    static QString holeTitle(bool in, int hole);
    static QString totalTitle(bool in);

    static const QString kHeadFailedText;

    QLabel* lblGameName = nullptr;
    QLineEdit* edtGameName = nullptr;
    QToolButton* sbtGameName = nullptr;
    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDate = nullptr;

    RgCodeCombo* cboInCourse = nullptr;
    RgCodeCombo* cboOutCourse = nullptr;

    RgLabel* wlbSeq = nullptr;
    QLineEdit* edtPlayName = nullptr;

    // One side's body per hole: the strokes typed (row "PAR",
    // wne...CoursePar1..9 and the total wnl...CourseParTot), the course's
    // par (row "기준", wnl...CourseStd) and strokes over par (wnl...CourseOver).
    struct Side {
        std::array<RgNumEdit*, 9> strokes{};
        RgNumLabel* strokesTot = nullptr;
        std::array<RgNumLabel*, 9> pars{};
        RgNumLabel* parsTot = nullptr;
        std::array<RgNumLabel*, 9> over{};
        RgNumLabel* overTot = nullptr;
    };
    Side in;
    Side out;

    SqlQuery qryMaster;
    StoredProc prcSaveDataMaster;   // PR_HCI040_01

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Side& side(bool isIn) { return isIn ? in : out; }
    // Over par of every hole and the side's totals from what the body shows;
    // a strokes total that moved goes into the row.
    void recalcSide(bool isIn);

    QString m_gameName;   // of the last search: the head and rows are saved under it
    QString m_gameDate;
    bool m_headChanged = false;
};
