#pragma once
#include "ZZS010.h"
#include "rg/DatasetModel.h"

class QMenu;
class QSplitter;
class QToolButton;
class RgGrid;

namespace Ui {
class frmZZS020;
}

// Grid inquiry: the query's result in a grid, record buttons, the column
// chooser, the worksheet export.
class TfrmZZS020 : public TfrmZZS010 {
    Q_OBJECT
public:
    explicit TfrmZZS020(QWidget* parent = nullptr);
    ~TfrmZZS020() override;

    void adoptUi() override;
    void formCreate() override;

    void bbtSearchClick() override;
    virtual void bbtExcelClick();
    virtual void popGridPopup(const QPoint& pos);
    virtual void popGridClick(QAction* item);

    // Opens qryQuery and hands its whole result to the grid's dataset.
    void openDataset();
    // Rebuilds the column chooser: one checked item per visible column.
    void rebuildColumnChooser();

    // The grid's dataset; a child of rgrGrid, so it lives exactly as long as its grid.
    DatasetModel& cdsQuery;
    RgGrid* rgrGrid = nullptr;
    QSplitter* splSplitter = nullptr;
    QFrame* panInfo = nullptr;
    QMenu* popGrid = nullptr;
    QToolButton* sbtFirst = nullptr;
    QToolButton* sbtPrior = nullptr;
    QToolButton* sbtNext = nullptr;
    QToolButton* sbtLast = nullptr;
    QPushButton* bbtExcel = nullptr;

    // The grid shows grouped rows: no column chooser then.
    bool showsGroupedRows() const { return m_groupedRows; }
    void setShowsGroupedRows(bool on) { m_groupedRows = on; }

private:
    std::unique_ptr<Ui::frmZZS020> ui;
    bool m_groupedRows = false;
};
