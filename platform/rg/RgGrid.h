#pragma once

#include "ColumnSpec.h"
#include "RgTableModel.h"

#include <QPointer>
#include <QTableView>

#include <functional>

class DatasetModel;
class FooterBar;
class GroupHeaderView;
class MemGridModel;
class RgGridDelegate;

// The grid of every screen: a QTableView over a MemGridModel (its own one
// by default) or a DatasetModel, with the columns of a ColumnSpec list.
//
// Look: whole-row selection, grey row lines and a focus rectangle painted
// by the delegate, header levels of 21 pixels and rows of 18 (both doubled
// when columns have groups; setRowHeights changes the base sizes), optional
// footer row.
//
// Rows: there is always a current row while the model has rows. Moving to
// another row by key, mouse or setCurrentRow() emits rowExit(old) first,
// then, in an editing grid, posts the old row when it is dirty; a refused
// post keeps the old row current and the move does not happen. Then
// currentRowChanged(new, old).
//
// Posting a row (editing grids: leaving it, focus leaving the grid, post()):
//   1. beforePost(row): a slot may call veto() to refuse (it reports why);
//   2. every Required column must be non-blank, else inputRefused(title +
//      "을(를) 먼저 입력하십시오.", row, column) and the failing cell
//      becomes current (the framework shows the box);
//   3. a row in state 0 becomes state 2; the dirty mark is cleared;
//   4. afterPost(row) (a slot may remove the row).
// A row in state 0 that was never edited (or is entirely empty) is not
// posted but dropped, like a cancelled insert. Slots never throw into the
// grid (Qt frames): they veto instead.
//
// Keys, in editing grids, also while an editor is open (the delegate's
// event filter sees them first): Up/Down move rows, Down on the last row
// appends a row in state 0 (setAllowInsert), Esc drops an inserting row or
// undoes the edits of a dirty one, Enter and Tab go to the next editable
// column and wrap to the next row (read-only and hidden columns skipped),
// Ctrl+Left/Right move columns, Ctrl+Del deletes the row (setAllowDelete)
// after confirmDelete. Every key first goes to gridKeyDown() and its
// release to gridKeyUp() (by default the keyDownHook/keyUpHook members), so
// a base can keep block marks (Ctrl+Right, Ctrl+Down) without shortcuts.
class RgGrid : public QTableView
{
    Q_OBJECT

public:
    explicit RgGrid(QWidget* parent = nullptr);
    ~RgGrid() override;

    // Any model works; MemGridModel and DatasetModel get the full behaviour.
    void setModel(QAbstractItemModel* model) override;
    RgTableModel* gridModel() const { return m_model.data(); }
    MemGridModel* memModel() const;
    DatasetModel* datasetModel() const;

    void setColumns(const QList<ColumnSpec>& columns);
    QList<ColumnSpec> columns() const;
    int fieldColumn(const QString& field) const;
    GroupHeaderView* groupHeader() const { return m_header; }

    // Options
    void setEditing(bool on); // editor shown in the current cell, posting
    bool isEditing() const { return m_editing; }
    void setAllowInsert(bool on) { m_allowInsert = on; }
    bool allowInsert() const { return m_allowInsert; }
    void setAllowDelete(bool on) { m_allowDelete = on; }
    bool allowDelete() const { return m_allowDelete; }
    void setEnterMovesLikeTab(bool on) { m_enterLikeTab = on; }
    bool enterMovesLikeTab() const { return m_enterLikeTab; }
    void setSortOnTitleClick(bool on) { m_sortOnTitleClick = on; }
    bool sortOnTitleClick() const { return m_sortOnTitleClick; }
    // Base sizes before doubling for groups (21/18; the editable bases 30/25).
    void setRowHeights(int headerLevel, int row);
    int headerLevelHeight() const { return m_headerLevel; }
    int baseRowHeight() const { return m_rowHeight; }

    // Current row
    int currentRow() const;
    int currentColumn() const;
    // False when leaving the current row was refused.
    bool setCurrentRow(int row, int column = -1);
    bool setCurrentCell(int row, int column) { return setCurrentRow(row, column); }

    // Posting and row operations (editing grids; see above).
    bool post(bool force = false); // false: refused. force: post even when clean
    void veto(); // from a beforePost/beforeDelete/beforeInsert slot
    // A state-0 row at the end, made current in column (-1: the current
    // column). Nothing when the current row is already a blank new last row.
    bool appendRow(int column = -1);
    bool deleteCurrentRow(); // beforeDelete (vetoable), then removes; no question
    void cancelRow(); // Esc
    // Asked by Ctrl+Del with deleteConfirmText(); unset = no question.
    std::function<bool(const QString&)> confirmDelete;
    void setDeleteConfirmText(const QString& text) { m_deleteText = text; }
    QString deleteConfirmText() const { return m_deleteText; }

    // Colours. Current row: invalid = the palette's highlight.
    void setCurrentRowColors(const QColor& foreground, const QColor& background);
    QColor currentRowForeground() const { return m_currentFg; }
    QColor currentRowBackground() const { return m_currentBg; }
    // Off: the current row is painted like the others (editable grids).
    void setHighlightCurrentRow(bool on);
    bool highlightCurrentRow() const { return m_highlightCurrentRow; }
    void setLineColor(const QColor& color);
    QColor lineColor() const { return m_lineColor; }
    void setTitleColors(const QColor& foreground, const QColor& background);
    // Last word on a cell's colours before it is painted (block marks are
    // painted over it).
    std::function<void(int row, int column, bool current, QColor& foreground, QColor& background)> drawCellHook;

    // Block marks (painted with QPalette::Highlight); any -1 = no block.
    void setBlockMark(int rowFrom, int rowTo, int columnFrom, int columnTo);
    void setBlockMark(int rowFrom, int rowTo, int column) { setBlockMark(rowFrom, rowTo, column, column); }
    void clearBlockMark();
    bool hasBlockMark() const;
    bool isInBlock(int row, int column) const;

    // Footer. Visible by default when some column has a footer kind.
    void setFooterVisible(bool on);
    bool footerVisible() const;
    void setFooterText(int column, const QString& text);
    QString footerText(int column); // up to date (recalculates when due)
    void recalcFooters();
    FooterBar* footerBar() const { return m_footer; }

    // Sorting; a mark shows the column and direction.
    void sortBy(int column, Qt::SortOrder order);
    void clearSortMarks(int exceptColumn = -1);
    int sortColumn() const { return m_sortColumn; } // -1 none
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    std::function<bool(QKeyEvent*)> keyDownHook;
    std::function<bool(QKeyEvent*)> keyUpHook;

    void keyboardSearch(const QString&) override {}

Q_SIGNALS:
    void currentRowChanged(int row, int previous);
    void rowExit(int row);
    void beforePost(int row);
    void afterPost(int row);
    void beforeDelete(int row);
    void afterDelete(int row);
    void beforeInsert();
    void afterInsert(int row);
    void inputRefused(const QString& text, int row, int column);
    void afterCalcFooters();
    void titleClicked(int column);
    // Enter in a grid that does not move like Tab.
    void enterPressed(int row);

protected:
    // Return true when the key is handled (the grid then does nothing).
    virtual bool gridKeyDown(QKeyEvent* e);
    virtual bool gridKeyUp(QKeyEvent* e);

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class RgGridDelegate;

    bool handleKey(QKeyEvent* e, bool fromEditor);
    bool editorKeyPress(QKeyEvent* e);
    bool editorKeyRelease(QKeyEvent* e);
    bool passedByEditor(QKeyEvent* e) const;
    void editorCreated(QWidget* editor, const QModelIndex& index)
    {
        m_editor = editor;
        m_editorIndex = index;
    }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

    bool isNavigable(int column) const;
    QModelIndex nextCell(const QModelIndex& from, bool forward, bool wrap) const;
    int firstNavigableColumn() const;
    bool goTo(const QModelIndex& target);
    void stepRow(int delta);
    void moveNext(bool forward);
    bool leaveRow();
    bool postRow(int row);
    bool isBlankInsert(int row) const;
    void commitEditor();
    bool focusInside(const QWidget* w) const;
    void onFocusChanged(QWidget* old, QWidget* now);
    void onTitleClicked(int column);
    void onColumnsChanged();
    void onModelReset();
    void onRowsInserted();
    void onRowsRemoved();
    void applySortMarks();
    void trackRow(int row);
    void applyHeights();
    void scheduleFooters();
    void layoutFooter();
    int footerHeight() const;
    void fixVerticalRange();

    QPointer<RgTableModel> m_model;
    MemGridModel* m_ownModel = nullptr;
    GroupHeaderView* m_header = nullptr;
    RgGridDelegate* m_delegate = nullptr;
    FooterBar* m_footer = nullptr;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_editorIndex;
    // the key event last seen by the editor filter: if the editor ignores
    // it, it comes to keyPressEvent too and must not be handled twice
    const QKeyEvent* m_editorEvent = nullptr;
    quint64 m_editorEventTime = 0;
    QList<QMetaObject::Connection> m_modelConnections;

    bool m_editing = false; // in force: asked for and the model is a MemGridModel
    bool m_editingAsked = false;
    bool m_allowInsert = true;
    bool m_allowDelete = false;
    bool m_enterLikeTab = true;
    bool m_sortOnTitleClick = false;
    int m_headerLevel = 21;
    int m_rowHeight = 18;

    int m_lastRow = -1;
    QPersistentModelIndex m_lastRowIndex;
    bool m_vetoed = false;
    bool m_refused = false;
    bool m_leaving = false;
    bool m_posting = false;
    bool m_quietRows = false;
    int m_removingRows = 0; // inside a model's row removal
    bool m_rowSignalDue = false;
    bool m_highlightCurrentRow = true;
    QString m_deleteText;

    QColor m_currentFg;
    QColor m_currentBg;
    QColor m_lineColor = QColor(0xC0, 0xC0, 0xC0);

    int m_blockRowFrom = -1;
    int m_blockRowTo = -1;
    int m_blockColFrom = -1;
    int m_blockColTo = -1;

    int m_footerMode = -1; // -1 automatic, 0 hidden, 1 shown
    bool m_footersDue = false;
    bool m_inGeometry = false;

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
