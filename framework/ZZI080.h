#pragma once
#include "StoredProc.h"
#include "ZZI010.h"
#include "rg/MemGridModel.h"
#include <QPointer>

class QKeyEvent;
class QToolButton;
class RgGrid;
class RgMaskEdit;

namespace Ui {
class frmZZI080;
}

// The model of an editable grid: a key column (Required) can be edited only
// while its row is new, so a loaded row is never sent under a changed key.
class EditGridModel : public MemGridModel {
    Q_OBJECT
public:
    using MemGridModel::MemGridModel;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Read-only, hidden, or a key column of a row that came from the database.
    bool isCellLocked(int row, int column) const;
};

// Screens that edit many rows right in a grid. Every posted, new or deleted
// row is copied into the grid's hidden change grid, whose columns mirror the
// grid's and are titled "A" + field name; saving sends each change row to the
// screen's procedure, one call per row, in one transaction.
//
// Rows are told apart by their hidden "RowID" cell, given out from one
// counter. Row states: 0 being inserted, 1 loaded, 2 new, 3 deleted (change
// grid only); AEDITSTATUS is the state's text, 0 sent as "2".
class TfrmZZI080 : public TfrmZZI010 {
    Q_OBJECT
public:
    explicit TfrmZZI080(QWidget* parent = nullptr);
    ~TfrmZZI080() override;

    void adoptUi() override;
    void formCreate() override;

    // Modified, a grid row with edits not posted yet, or changes waiting in a change grid.
    bool HasUnsavedChanges() const override;
    // What is typed in an open cell counts as a change before the question.
    void FormCloseQuery(bool& canClose) override;

    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    virtual void bbtAddClick();
    virtual void bbtDeleteClick();
    virtual void sbtFirstClick();
    virtual void sbtPriorClick();
    virtual void sbtNextClick();
    virtual void sbtLastClick();

    void edtEnter(QWidget* control) override;
    void edtExit(QWidget* control) override;
    // A date edit shows its weekday in the label "wlb" + the edit's name from its fourth character.
    virtual void edtChange(RgMaskEdit* edit);
    // True when the key is swallowed: in a masked edit only digits, '-', '.'
    // and the editing keys pass.
    virtual bool edtKeyPress(QWidget* control, QKeyEvent* e);
    // F1 presses the field's look-up button ("sbt"/"bbt" + the name from its fourth character).
    virtual bool edtKeyDown(QWidget* control, QKeyEvent* e);

    virtual void GridEnter(RgGrid* grid);
    // Block copy-down; false lets the grid go on with the key.
    virtual bool GridKeyDown(RgGrid* grid, QKeyEvent* e);
    virtual bool GridKeyUp(RgGrid* grid, QKeyEvent* e);
    virtual void GridColumnTitleClick(RgGrid* grid, int column);
    virtual void GridDrawCell(RgGrid* grid, int row, int column, bool current, QColor& foreground, QColor& background);
    virtual void GridAfterPost(RgGrid* grid, int row);
    virtual void GridBeforeDelete(RgGrid* grid, int row);
    virtual void GridBeforeInsert(RgGrid* grid);
    virtual void rgrGridAfterCalcFooters();
    virtual void rgrMasterValueChanged();
    virtual void rgrGridValueChanged();

    // Sends every change row of changeGrid to proc (one execution each) and,
    // once the save stands, gives the grid's rows state 1 and empties
    // changeGrid. A failure changes neither.
    virtual void SaveGrid(RgGrid* grid, MemGridModel& changeGrid, StoredProc& proc);
    // rgrGrid with ChangeGrid and prcProc.
    virtual void SaveData();
    // One execution; a refusal is a failure.
    virtual void ExecSave(StoredProc& proc);

    // Enables or disables the container and the controls in it (five levels
    // deep), labels left alone; colour: edits clWindow / clBtnFace; clear:
    // contents emptied (data labels too).
    void EnablePanel(QWidget* container, bool enable, bool colour, bool clear);
    // Focuses the grid (at the column unless -1) and stops the handler silently.
    [[noreturn]] void ErrFocus(RgGrid* grid, int column);

    // A further editable grid of a derived screen, with its own change grid:
    // it gets the same posting, deleting, block copy and sorting.
    void AttachGrid(RgGrid* grid, MemGridModel* changeGrid);
    // Fills the grid from the query (opened and closed here), one row per
    // record in state 1 with a fresh RowID; prepares the grids the first time.
    void LoadGrid(RgGrid* grid, SqlQuery& query);
    MemGridModel* changeGridOf(const RgGrid* grid) const;
    // The query's field names the grid was prepared with (empty: not yet).
    QStringList fieldNames(const RgGrid* grid) const;
    int rowIdColumn(const RgGrid* grid) const;
    int RowCounter() const { return m_rowCounter; }

    // Where the golf copy differs.
    virtual QString NothingChangedText() const;
    virtual bool FooterFormatsColumn(int column, int columnCount) const;
    // Cancel asks when something changed, then disables and empties panMain.
    virtual bool CancelAsksAndResets() const;
    virtual QString WeekdayName(const QString& date) const;

    bool Modified = false;
    // The screen's own (a child of the form): changes of rgrGrid waiting for the save.
    MemGridModel& ChangeGrid;
    SqlQuery qryTemp;
    StoredProc prcProc;

    QToolButton* sbtFirst = nullptr;
    QToolButton* sbtPrior = nullptr;
    QToolButton* sbtNext = nullptr;
    QToolButton* sbtLast = nullptr;
    QPushButton* bbtAdd = nullptr;
    QPushButton* bbtDelete = nullptr;
    QFrame* panMaster = nullptr;
    QFrame* Panel1 = nullptr;
    RgGrid* rgrGrid = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct EditGrid {
        QPointer<RgGrid> grid;
        QPointer<MemGridModel> change;
        QStringList fields;
        int rowId = -1;
    };
    struct Block {
        int startRow = -1;
        int startColumn = -1;
        int endRow = -1;
        int endColumn = -1;
    };

    EditGrid* editGrid(const QObject* grid);
    const EditGrid* editGrid(const QObject* grid) const;
    void PrepareGrids(EditGrid& g, const QStringList& fields);
    void ClearSortMarks(RgGrid* grid, int column);
    void copyBlockInto(EditGrid& g, int row);
    void showBlock(RgGrid* grid);
    void finishSave(RgGrid* grid, MemGridModel& changeGrid);
    // Puts what is typed in the grids' open cells into their rows (dirty, not posted).
    void commitOpenEdits();

    std::unique_ptr<Ui::frmZZI080> ui;
    QList<EditGrid> m_grids;
    Block m_block;
    int m_rowCounter = 0;
    bool m_loading = false;
    // While a save's transaction is open: grids to reset once it commits.
    bool m_saving = false;
    QList<std::pair<RgGrid*, MemGridModel*>> m_saved;
};
