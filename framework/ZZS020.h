#pragma once
#include "ZZS010.h"
#include "rg/DatasetModel.h"
#include <memory>

class QMenu;
class QSplitter;
class QToolButton;
class QueryPages;
class RgGrid;
struct ExcelSheet;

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

    // Opens qryQuery and hands its result to the grid's dataset: whole, or
    // in pages when the screen reads in pages.
    void openDataset();
    // A list that grows with the years: the grid holds the pages read so far
    // (kPageRows rows each, more as it is scrolled), so the search answers
    // with its first rows and a long history never sits in memory whole.
    // qryQuery's ORDER BY must order every row; totals come from the
    // database (qryFooter), never from the grid. Set at creation.
    void setReadsInPages(bool on) { m_readsInPages = on; }
    bool readsInPages() const { return m_readsInPages; }
    static constexpr int kPageRows = 100;
    // The worksheet of what the grid shows: its columns in order and every
    // row of the search (read again by the search's query when the grid
    // holds pages; one past the worksheet's limit at most, which refuses it).
    ExcelSheet excelSheet() const;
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
    bool m_readsInPages = false;
    // the search behind a paged grid; null otherwise
    std::shared_ptr<QueryPages> m_pages;
};
