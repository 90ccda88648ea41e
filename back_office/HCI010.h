#pragma once
#include "SqlQuery.h"
#include "StoredProc.h"
#include "ZZI010.h"
#include <QString>
#include <memory>

class DatasetModel;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QTimer;
class RgGrid;
class RgLabel;
class RgMaskEdit;
class TfrmHCP010;

namespace Ui {
class frmHCI010;
}

// Game progress ("경기진행 등록"): the day's tee times of both courses with
// the players checked in and whether caddies and carts are assigned, the
// details of the chosen slot, the assignment (F10, through TfrmHZH130, then
// the team sheet) and its cancel (F11). A timer refreshes the players and
// flags while auto refresh is on.
//
// The boards show the database: every search loads them afresh and every
// refresh rewrites the players and flags of each row, so a row whose team
// left the answer is emptied again. The timer is left as it was by the
// dialog and the cancel; only a search arms it.
class TfrmHCI010 : public TfrmZZI010 {
    Q_OBJECT
public:
    explicit TfrmHCI010(QWidget* parent = nullptr);
    ~TfrmHCI010() override;

    void adoptUi() override;
    void formCreate() override;

    // Columns of the boards.
    enum BoardColumn {
        colTeeTime, colComeName1, colComeName2, colComeName3, colComeName4, colComeName5, colCadyPostYn,
        colCartPostYn, colCourseCode,
    };

    // Handlers.
    void mdtWorkDateChange();
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void tmeAutoSearchTimer();
    void rgrCourseEnter(RgGrid* board);
    void rgrCourseRowEnter(RgGrid* board);
    // True when the key is used up (F10, F11).
    bool rgrCourseKeyDown(RgGrid* board, QKeyEvent* e);
    void bbtTeamPrintClick();
    void popHotkeyInCourseClick();
    void popHotkeyOutCourseClick();

    bool LoadTeeTimes();
    bool LoadPlayers();
    void ArmAutoSearch();
    void SelectSlot(RgGrid* board);
    bool LoadSlotDetails();
    void PaintBoard(RgGrid* board, bool active);
    void CancelPost();
    void PrintTeamSheet();
    // The sheet's labels from the slot and its loaded details.
    void FillTeamSheet(TfrmHCP010& sheet) const;

    // The board of a course code; the board entered last (tag 1), or null.
    RgGrid* courseBoard(const QString& courseCode) const;
    RgGrid* activeBoard() const;

    QString WorkDate;
    QString PostDate;
    QString PostCourse;
    QString PostTime;

    RgMaskEdit* mdtWorkDate = nullptr;
    RgLabel* wlbYoil = nullptr;
    QCheckBox* chbAutoSearch = nullptr;
    QDoubleSpinBox* wneAutoSearchTime = nullptr;
    QLabel* lblInCourse = nullptr;
    QLabel* lblOutCourse = nullptr;
    RgGrid* rgrInCourse = nullptr;
    RgGrid* rgrOutCourse = nullptr;
    RgGrid* rgrComeInfo = nullptr;
    RgGrid* rgrCadyInfo = nullptr;
    RgGrid* rgrCartInfo = nullptr;
    QPlainTextEdit* memRsvRemark = nullptr;
    QPushButton* bbtTeamPrint = nullptr;
    QTimer* tmeAutoSearch = nullptr;

    // The details of the slot; each a child of its grid.
    DatasetModel& cdsComeInfo;
    DatasetModel& cdsCadyInfo;
    DatasetModel& cdsCartInfo;
    SqlQuery qryComeInfo;
    SqlQuery qryCadyInfo;
    SqlQuery qryCartInfo;
    SqlQuery qryRsvRemark;
    SqlQuery qryTeeTime;
    SqlQuery qryPlayers;
    StoredProc prcSaveCady;   // PR_HCI010_01
    StoredProc prcSaveCart;   // PR_HCI010_02

    static const QString kPlayersFailedText;
    static const QString kDetailsFailedText;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool loadBoard(RgGrid* board, const QString& courseCode);
    bool loadBoardPlayers(RgGrid* board, const QString& courseCode);
    using DetailParams = QList<std::pair<QString, QString>>;
    // Into `result`, or into the remark memo when it is null.
    bool loadDetail(SqlQuery& query, const QString& sql, DatasetModel* result, const DetailParams& params = {});
    void closeDetails();
    void showDetailsFailed();
    void assignSlot(RgGrid* board);
    void cancelSlot(RgGrid* board);

    std::unique_ptr<Ui::frmHCI010> ui;
    RgGrid* m_active = nullptr;
    bool m_refreshFailed = false;
    bool m_loading = false;   // a board being filled: its row moves select nothing
};
