/*
 * Drives a table view over an RgTableModel, with group titles, a footer row and, on a
 * MemGridModel, row editing. Keys, clicks and setCurrentRow() go through leaveRow(), which commits
 * the open editor and then drops a blank insert or posts the row; a refusal keeps the user there.
 * currentChanged() receives the resulting moves, catches those that bypassed this path and emits
 * currentRowChanged(). The flags m_leaving, m_posting, m_quietRows and m_removingRows stop
 * handlers and nested calls from repeating a step. Model changes come back through the connections
 * of setModel(), and footer sums follow later from the event loop.
 */
#include "RgGrid.h"

#include "DatasetModel.h"
#include "FooterBar.h"
#include "GroupHeaderView.h"
#include "MemGridModel.h"
#include "RgGridDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

namespace {
// Moves the current cell and selects its whole row in one call, so that selection and current row
// stay together.
constexpr auto kRowSelect = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

RgGrid::RgGrid(QWidget* parent)
    : QTableView(parent)
    , m_deleteText(QStringLiteral("현재 자료를 삭제하시겠습니까?"))
{
    m_header = new GroupHeaderView(this);
    setHorizontalHeader(m_header);
    m_header->setSectionsMovable(true);
    m_header->setStretchLastSection(false);
    verticalHeader()->hide();
    // The default minimum section size would otherwise hold up row heights, which setRowHeights()
    // allows down to 1.
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    m_delegate = new RgGridDelegate(this);
    setItemDelegate(m_delegate);

    // The footer is a child of the grid, not of the viewport, so it does not scroll with the
    // cells; it is repainted whenever the sections move, change width or scroll sideways.
    m_footer = new FooterBar(m_header, this);
    m_footer->hide();
    connect(m_header, &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    connect(m_header, &QHeaderView::sectionMoved, m_footer, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_header, &QHeaderView::sectionClicked, this, &RgGrid::onTitleClicked);
    connect(qApp, &QApplication::focusChanged, this, &RgGrid::onFocusChanged);

    m_ownModel = new MemGridModel(this);
    setModel(m_ownModel);
    applyHeights();
}

RgGrid::~RgGrid()
{
    // No posting from focus changes while the widgets go away.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

MemGridModel* RgGrid::memModel() const
{
    // Null for any other kind of model. The editing methods test for that and do nothing, which
    // leaves the grid read-only.
    return qobject_cast<MemGridModel*>(m_model);
}

DatasetModel* RgGrid::datasetModel() const
{
    return qobject_cast<DatasetModel*>(m_model);
}

void RgGrid::setModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    // Stays null for a model that is no RgTableModel; the view still shows such a model, but
    // without column specs, groups or sums.
    m_model = qobject_cast<RgTableModel*>(model);
    // Connected before the view and its selection model, so the flag is up
    // when the selection model moves the current index off removed rows.
    if (model)
        m_modelConnections << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { ++m_removingRows; });
    m_removingRows = 0;
    m_rowSignalDue = false;
    QTableView::setModel(model);
    m_lastRow = -1;
    m_lastRowIndex = QPersistentModelIndex();
    if (model) {
        m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, &RgGrid::onModelReset);
        m_modelConnections << connect(model, &QAbstractItemModel::rowsInserted, this, &RgGrid::onRowsInserted);
        m_modelConnections << connect(model, &QAbstractItemModel::rowsRemoved, this, &RgGrid::onRowsRemoved);
        m_modelConnections << connect(model, &QAbstractItemModel::dataChanged, this, &RgGrid::scheduleFooters);
        m_modelConnections << connect(model, &QAbstractItemModel::layoutChanged, this, &RgGrid::scheduleFooters);
        m_modelConnections << connect(model, &QAbstractItemModel::columnsInserted, this, &RgGrid::onColumnsChanged);
        m_modelConnections << connect(model, &QAbstractItemModel::columnsRemoved, this, &RgGrid::onColumnsChanged);
        if (m_model)
            m_modelConnections << connect(m_model, &RgTableModel::columnsChanged, this, &RgGrid::onColumnsChanged);
        // Keeps the dataset's cursor and the grid in step; currentChanged() does the other
        // direction. Comparing with currentRow() ends the loop between the two.
        if (DatasetModel* ds = datasetModel()) {
            m_modelConnections << connect(ds, &DatasetModel::currentRowChanged, this, [this](int row) {
                if (row >= 0 && row != currentRow())
                    setCurrentRow(row);
            });
        }
    }
    setEditing(m_editingAsked);
    onColumnsChanged();
    onModelReset();
}

void RgGrid::setColumns(const QList<ColumnSpec>& columns)
{
    if (m_model)
        m_model->setColumns(columns);
}

QList<ColumnSpec> RgGrid::columns() const
{
    return m_model ? m_model->columns() : QList<ColumnSpec>();
}

int RgGrid::fieldColumn(const QString& field) const
{
    return m_model ? m_model->fieldIndex(field) : -1;
}

// m_editingAsked remembers the request and m_editing is what holds now: editing needs a
// MemGridModel, and setModel() applies the request again to each new model. When the focus is
// already inside, the editor is opened here, since no focusInEvent() will come to do it.
void RgGrid::setEditing(bool on)
{
    m_editingAsked = on;
    m_editing = on && memModel();
    setEditTriggers(m_editing ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(m_editing);
    if (m_editing && currentIndex().isValid() && state() != EditingState && focusInside(QApplication::focusWidget()))
        QTableView::edit(currentIndex(), AllEditTriggers, nullptr);
}

void RgGrid::setRowHeights(int headerLevel, int row)
{
    m_headerLevel = qMax(1, headerLevel);
    m_rowHeight = qMax(1, row);
    applyHeights();
}

// With group titles a data row gets twice m_rowHeight. The geometry update comes last because it
// works from the new header and row sizes.
void RgGrid::applyHeights()
{
    const bool groups = m_header->hasGroups();
    m_header->setLevelHeight(m_headerLevel);
    verticalHeader()->setDefaultSectionSize(m_rowHeight * (groups ? 2 : 1));
    updateGeometries();
}

// Rebuilds what the view derives from the column specs: groups, widths, hidden columns and footer
// cells. The group loop needs the columns in model order.
void RgGrid::onColumnsChanged()
{
    const int n = model() ? model()->columnCount() : 0;
    QList<HeaderGroup> groups;
    if (m_model) {
        for (int c = 0; c < n; ++c) {
            const ColumnSpec& colSpec = m_model->column(c);
            if (colSpec.group.isEmpty())
                continue;
            // Only neighbouring columns with the same title share a group: titles A, A, empty, A
            // give one group over columns 0 and 1 and a second over column 3.
            if (!groups.isEmpty() && groups.last().first + groups.last().span == c
                && groups.last().title == colSpec.group)
                ++groups.last().span;
            else
                groups.append({c, 1, colSpec.group});
        }
    }
    m_header->setGroups(groups);
    m_footer->setColumnCount(n);
    if (m_model) {
        for (int c = 0; c < n; ++c) {
            const ColumnSpec& colSpec = m_model->column(c);
            m_header->resizeSection(c, colSpec.width);
            setColumnHidden(c, colSpec.hidden());
            m_footer->setKind(c, colSpec.footer);
            m_footer->setAlignment(c, colSpec.alignment);
        }
    }
    applyHeights();
    scheduleFooters();
}

void RgGrid::onModelReset()
{
    // A reset invalidates persistent indexes, so m_lastRow still has to tell which row was
    // current. With rows present, row 0 becomes current and currentChanged() reports it; only the
    // change to an empty model is emitted here.
    const int previous = m_lastRowIndex.isValid() ? m_lastRowIndex.row() : m_lastRow;
    m_lastRow = -1;
    m_lastRowIndex = QPersistentModelIndex();
    if (model() && model()->rowCount() > 0) {
        selectionModel()->setCurrentIndex(model()->index(0, qMax(0, firstNavigableColumn())), kRowSelect);
    } else if (previous >= 0) {
        emit currentRowChanged(-1, previous);
    }
    scheduleFooters();
}

void RgGrid::onRowsInserted()
{
    // Gives a grid that was empty its first current row; an existing current cell is left alone.
    if (!currentIndex().isValid() && model() && model()->rowCount() > 0)
        selectionModel()->setCurrentIndex(model()->index(0, qMax(0, firstNavigableColumn())), kRowSelect);
    scheduleFooters();
}

void RgGrid::onRowsRemoved()
{
    // Finishes what currentChanged() put off during a removal. The signal waits until no removal
    // is running and passes -1 as the previous row, because the old number now belongs to another
    // row or to none. Under m_quietRows the caller sends its own signal.
    if (m_removingRows > 0)
        --m_removingRows;
    if (m_rowSignalDue && m_removingRows == 0) {
        m_rowSignalDue = false;
        const int now = currentRow();
        trackRow(now);
        if (!m_quietRows)
            emit currentRowChanged(now, -1);
    }
    scheduleFooters();
}

// ---- current row -------------------------------------------------------

int RgGrid::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int RgGrid::currentColumn() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

// A negative column keeps the current one. The column is clamped but the row is not: a row out of
// range gives false, and so does a current row that refuses to be left.
bool RgGrid::setCurrentRow(int row, int column)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return false;
    int col = column;
    if (col < 0)
        col = currentIndex().isValid() ? currentIndex().column() : firstNavigableColumn();
    col = qBound(0, col, qMax(0, model()->columnCount() - 1));
    return goTo(model()->index(row, col));
}

// The persistent index moves along when rows are inserted or removed above it, so a row that only
// changes its number is not taken for a new current row.
void RgGrid::trackRow(int row)
{
    m_lastRow = row;
    m_lastRowIndex = row >= 0 && model() ? QPersistentModelIndex(model()->index(row, 0)) : QPersistentModelIndex();
}

void RgGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    const int row = current.isValid() ? current.row() : -1;
    const int before = m_lastRowIndex.isValid() ? m_lastRowIndex.row() : -1;
    // A move to another column of the same row ends here without a signal.
    const bool changed = row != before || (row >= 0 && !m_lastRowIndex.isValid());
    if (!changed)
        return;
    if (m_removingRows > 0) {
        // the current row is being removed: report once the rows are gone
        m_rowSignalDue = true;
        return;
    }
    if (m_quietRows) {
        trackRow(row);
        return;
    }
    // A move that bypassed goTo() (the selection model set directly): the
    // old row still gets posted, only too late to stay on it.
    if (before >= 0 && m_editing && !m_leaving) {
        if (MemGridModel* mem = memModel()) {
            // The tracked index goes to the new row before the blank one is removed, so that it
            // follows the shift: a move from blank row 3 to row 5 ends on row 4, and a single
            // signal reports 4.
            if (isBlankInsert(before)) {
                trackRow(row);
                QScopedValueRollback quiet(m_quietRows, true);
                mem->removeRow(before);
                const int now = currentRow();
                trackRow(now);
                emit currentRowChanged(now, -1);
                return;
            }
            if (mem->isRowDirty(before))
                postRow(before);
        }
    }
    // Set before the dataset and the handlers are told, so that a move they make in turn is
    // compared with the right row.
    trackRow(row);
    if (DatasetModel* ds = datasetModel()) {
        if (row >= 0 && ds->currentRow() != row)
            ds->setCurrentRow(row);
    }
    emit currentRowChanged(row, before);
}

// Common way to another cell. The row is left first and the target becomes current only
// afterwards, so false means the old row is still the current one or the target no longer exists.
bool RgGrid::goTo(const QModelIndex& target)
{
    if (!target.isValid())
        return false;
    const QModelIndex cur = currentIndex();
    // leaveRow() can remove a blank row above the target, and its handlers can change the model.
    // The persistent index follows a shift and turns invalid when the target itself is gone.
    QPersistentModelIndex t(target);
    if (cur.isValid() && cur.row() != target.row()) {
        if (!leaveRow())
            return false;
        if (!t.isValid())
            return false;
    }
    selectionModel()->setCurrentIndex(t, kRowSelect);
    scrollTo(t);
    return true;
}

// Returns false when the user has to stay on the row. The editor is committed before rowExit so
// that handlers find its text in the model. A handler may call post() itself; its refusal is
// noticed through m_refused. A nested call returns true, so a handler that moves the cursor does
// not start a second leave.
bool RgGrid::leaveRow()
{
    const int row = currentRow();
    if (row < 0 || m_leaving)
        return true;
    QScopedValueRollback guard(m_leaving, true);
    commitEditor();
    m_refused = false;
    emit rowExit(row);
    if (m_refused)
        return false;
    // A handler may have moved the cursor already; then the row is no longer this call's to post.
    if (currentRow() != row || !m_editing)
        return true;
    MemGridModel* mem = memModel();
    if (!mem || row >= mem->rowCount())
        return true;
    if (isBlankInsert(row)) {
        mem->removeRow(row);
        return true;
    }
    if (mem->isRowDirty(row) || mem->rowState(row) == MemGridModel::RowInserting)
        return postRow(row);
    return true;
}

// The dirty mark comes from editor input, so an inserted row that only got defaults through
// setCell() still counts as blank and is dropped on leaving. Once the row is dirty, a single
// filled cell, even a hidden one, is enough to keep it.
bool RgGrid::isBlankInsert(int row) const
{
    const MemGridModel* mem = memModel();
    return mem && mem->rowState(row) == MemGridModel::RowInserting && (!mem->isRowDirty(row) || mem->isRowEmpty(row));
}

void RgGrid::commitEditor()
{
    // a closed editor lingers until deleteLater; one of a removed row too
    if (m_editor && m_editorIndex.isValid())
        commitData(m_editor);
}

void RgGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Forgotten before the base call, because the base can act on the hint by opening an editor on
    // another cell.
    if (editor == m_editor) {
        m_editor = nullptr;
        m_editorIndex = QPersistentModelIndex();
    }
    QTableView::closeEditor(editor, hint);
}

// ---- posting -----------------------------------------------------------

void RgGrid::veto()
{
    // Read as soon as beforePost, beforeInsert or beforeDelete returns, so a handler has to call
    // this directly during the signal. The flag is cleared before each of these signals, and
    // rowExit does not look at it.
    m_vetoed = true;
}

// Checks and posts one row. An open editor is not committed here; leaveRow(), post() and
// onFocusChanged() do that beforehand. True also covers the cases with nothing to do, such as a
// handler that calls back while m_posting is set.
bool RgGrid::postRow(int row)
{
    MemGridModel* mem = memModel();
    if (!mem || row < 0 || row >= mem->rowCount() || m_posting)
        return true;
    QScopedValueRollback guard(m_posting, true);
    m_vetoed = false;
    emit beforePost(row);
    if (m_vetoed) {
        m_vetoed = false;
        m_refused = true;
        return false;
    }
    // A beforePost handler may have removed rows.
    if (row >= mem->rowCount())
        return true;
    // Required columns are tested in model order and the first empty one stops the post; blanks
    // alone count as empty. The cursor goes to that cell only if the column is visible and the row
    // still current, which it is not when currentChanged() posts a row already left.
    for (int c = 0; c < mem->columnCount(); ++c) {
        const ColumnSpec& colSpec = mem->column(c);
        if (!colSpec.required() || !mem->cell(row, c).trimmed().isEmpty())
            continue;
        m_refused = true;
        if (row == currentRow() && !isColumnHidden(c))
            selectionModel()->setCurrentIndex(mem->index(row, c), kRowSelect);
        emit inputRefused(colSpec.title + QStringLiteral("을(를) 먼저 입력하십시오."), row, c);
        return false;
    }
    // Only an inserting row changes its state, from 0 to 2; a loaded row stays 1. Clearing the
    // dirty mark drops the saved cells, so Esc cannot go back past a post.
    if (mem->rowState(row) == MemGridModel::RowInserting)
        mem->setRowState(row, MemGridModel::RowNew);
    mem->setRowDirty(row, false);
    emit afterPost(row);
    return true;
}

bool RgGrid::post(bool force)
{
    const int row = currentRow();
    MemGridModel* mem = memModel();
    if (row < 0 || !mem)
        return true;
    commitEditor();
    m_refused = false;
    // Without force a blank insert is removed and a clean, already posted row is passed over, both
    // with true and without beforePost. With force even such a row goes through postRow() and its
    // checks.
    if (!force) {
        if (m_editing && isBlankInsert(row)) {
            mem->removeRow(row);
            return true;
        }
        if (!mem->isRowDirty(row) && mem->rowState(row) != MemGridModel::RowInserting)
            return true;
    }
    return postRow(row);
}

bool RgGrid::appendRow(int column)
{
    MemGridModel* mem = memModel();
    if (!mem)
        return false;
    // A last row that is current and still blank serves as the new one: the call returns true
    // without adding a row or sending beforeInsert.
    const int cur = currentRow();
    if (cur >= 0 && cur == mem->rowCount() - 1 && m_editing && isBlankInsert(cur))
        return true;
    if (cur >= 0 && !leaveRow())
        return false;
    m_vetoed = false;
    emit beforeInsert();
    if (m_vetoed) {
        m_vetoed = false;
        return false;
    }
    // A column that is hidden, or read-only while editing, gives way to the first navigable one.
    int col = column >= 0 ? column : currentColumn();
    if (col < 0 || !isNavigable(col))
        col = firstNavigableColumn();
    col = qMax(0, col);
    const int row = mem->appendRow(MemGridModel::RowInserting);
    // currentRowChanged therefore goes out before afterInsert, and a handler of either finds the
    // new row already current.
    selectionModel()->setCurrentIndex(mem->index(row, col), kRowSelect);
    scrollTo(mem->index(row, col));
    emit afterInsert(row);
    return true;
}

bool RgGrid::deleteCurrentRow()
{
    MemGridModel* mem = memModel();
    const int row = currentRow();
    if (!mem || row < 0)
        return false;
    m_vetoed = false;
    emit beforeDelete(row);
    if (m_vetoed) {
        m_vetoed = false;
        return false;
    }
    // A beforeDelete handler may have removed rows itself.
    if (row >= mem->rowCount())
        return false;
    const int col = qMax(0, currentColumn());
    {
        // The row below takes the deleted one's place as the current row
        // (the selection model would pick the one above).
        QScopedValueRollback quiet(m_quietRows, true);
        mem->removeRow(row);
        // Of 5 rows, deleting row 2 keeps the cursor on row 2, the former row 3; deleting row 4
        // leaves n = 4 and gives min(4, 3) = 3.
        const int n = mem->rowCount();
        if (n > 0)
            selectionModel()->setCurrentIndex(mem->index(qMin(row, n - 1), col), kRowSelect);
    }
    // afterDelete comes first, then one currentRowChanged in place of those held back by
    // m_quietRows. It carries -1 when no row is left.
    emit afterDelete(row);
    const int now = currentRow();
    trackRow(now);
    emit currentRowChanged(now, -1);
    return true;
}

void RgGrid::cancelRow()
{
    MemGridModel* mem = memModel();
    const int row = currentRow();
    if (!mem || row < 0)
        return;
    // The editor is closed without a commit, as its text would otherwise end up in the row being
    // restored. It is opened again at the end so that typing can go on, unless one is already open
    // on the new current cell.
    const bool hadEditor = m_editor && m_editorIndex.isValid();
    if (hadEditor)
        closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    // An inserting row has no earlier content to return to, so it is removed even when it was
    // filled in.
    if (mem->rowState(row) == MemGridModel::RowInserting)
        mem->removeRow(row);
    else if (mem->isRowDirty(row))
        mem->revertRow(row);
    if (hadEditor && m_editing && currentIndex().isValid() && state() != EditingState)
        QTableView::edit(currentIndex(), AllEditTriggers, nullptr);
}

// ---- keys ----------------------------------------------------------------

bool RgGrid::gridKeyDown(QKeyEvent* e)
{
    // A hook that returns true swallows the key before the grid acts on it, for keys typed in an
    // editor too.
    return keyDownHook ? keyDownHook(e) : false;
}

bool RgGrid::gridKeyUp(QKeyEvent* e)
{
    return keyUpHook ? keyUpHook(e) : false;
}

// Serves both the grid and its open editor; true means the key is used up. Row moves go through
// goTo(), stepRow() or moveNext(), so the old row is posted before the cursor moves.
bool RgGrid::handleKey(QKeyEvent* e, bool fromEditor)
{
    if (gridKeyDown(e))
        return true;
    // The keypad modifier is masked out, so Enter on the number pad counts as unmodified.
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Alt with an arrow is left to the editor; a combo box opens its list with Alt+Down.
    const bool alt = mods & (Qt::AltModifier | Qt::MetaModifier);
    switch (e->key()) {
    case Qt::Key_Up:
        if (alt)
            return false;
        stepRow(-1);
        return true;
    case Qt::Key_Down:
        if (alt)
            return false;
        stepRow(1);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (alt)
            return false;
        goTo(moveCursor(e->key() == Qt::Key_PageUp ? MovePageUp : MovePageDown, mods));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods != Qt::NoModifier)
            return false;
        if (m_enterLikeTab)
            moveNext(true);
        else
            emit enterPressed(currentRow());
        return true;
    case Qt::Key_Tab:
        if (!m_editing || mods != Qt::NoModifier)
            return false;
        moveNext(true);
        return true;
    case Qt::Key_Backtab:
        // Backtab arrives with Shift set, so the modifiers are not tested as they are for Tab.
        if (!m_editing)
            return false;
        moveNext(false);
        return true;
    case Qt::Key_Escape:
        // Outside editing the key is not consumed and can reach the form, for example to close a
        // dialog.
        if (!m_editing || !memModel() || currentRow() < 0)
            return false;
        cancelRow();
        return true;
    case Qt::Key_Delete:
        if (mods != Qt::ControlModifier)
            return false;
        // Ctrl+Delete is consumed even when deleting is off or declined. Without a confirmDelete
        // function the row goes without a question.
        if (m_allowDelete && memModel() && currentRow() >= 0) {
            if (!confirmDelete || confirmDelete(m_deleteText))
                deleteCurrentRow();
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // In an editor the plain arrows belong to the text cursor and only Ctrl on its own moves
        // to the next cell. Home and End below also accept Ctrl together with Shift.
        if (alt || (fromEditor && mods != Qt::ControlModifier))
            return false;
        goTo(moveCursor(e->key() == Qt::Key_Left ? MoveLeft : MoveRight, mods));
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (alt || (fromEditor && !(mods & Qt::ControlModifier)))
            return false;
        goTo(moveCursor(e->key() == Qt::Key_Home ? MoveHome : MoveEnd, mods));
        return true;
    default: return false;
    }
}

bool RgGrid::editorKeyPress(QKeyEvent* e)
{
    // Qt passes a key event the editor leaves unaccepted on to the parent widgets. Noting it here
    // lets the grid recognize it and not run its key handling and hooks a second time.
    m_editorEvent = e;
    m_editorEventTime = e->timestamp();
    return handleKey(e, true);
}

bool RgGrid::editorKeyRelease(QKeyEvent* e)
{
    m_editorEvent = e;
    m_editorEventTime = e->timestamp();
    return gridKeyUp(e);
}

bool RgGrid::passedByEditor(QKeyEvent* e) const
{
    // The address alone is not enough, since a later event can be created in the same place.
    return e == m_editorEvent && e->timestamp() == m_editorEventTime;
}

void RgGrid::keyPressEvent(QKeyEvent* e)
{
    if (passedByEditor(e)) {
        // the editor did not want it and the grid has seen it: on to the form
        m_editorEvent = nullptr;
        e->ignore();
        return;
    }
    if (handleKey(e, false)) {
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void RgGrid::keyReleaseEvent(QKeyEvent* e)
{
    if (passedByEditor(e)) {
        m_editorEvent = nullptr;
        e->ignore();
        return;
    }
    if (gridKeyUp(e)) {
        e->accept();
        return;
    }
    QTableView::keyReleaseEvent(e);
}

bool RgGrid::isNavigable(int column) const
{
    if (!model() || column < 0 || column >= model()->columnCount() || isColumnHidden(column))
        return false;
    // While editing, the cursor stops only at columns that can be typed in; otherwise any visible
    // column will do.
    if (m_editing && m_model)
        return !m_model->column(column).readOnly() && !m_model->column(column).hidden();
    return true;
}

// Follows the order on screen, which differs from the column numbers once sections were moved. If
// no column is navigable the first visible one is taken, and -1 is returned when all are hidden,
// so callers that build an index raise it to 0.
int RgGrid::firstNavigableColumn() const
{
    if (!model())
        return -1;
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (isNavigable(logical))
            return logical;
    }
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (!isColumnHidden(logical))
            return logical;
    }
    return -1;
}

// Walks the sections in visual order to the next navigable cell. With wrap it goes on into the
// neighbouring row; without it, or at either end of the grid, the result is invalid.
QModelIndex RgGrid::nextCell(const QModelIndex& from, bool forward, bool wrap) const
{
    if (!model() || !from.isValid())
        return QModelIndex();
    const int cols = m_header->count();
    const int rows = model()->rowCount();
    bool any = false;
    for (int c = 0; c < cols && !any; ++c)
        any = isNavigable(c);
    // With no cell to stop at, a wrapping step still moves one row up or down in the same column.
    if (!any) {
        const int r = from.row() + (forward ? 1 : -1);
        return wrap && r >= 0 && r < rows ? model()->index(r, from.column()) : QModelIndex();
    }
    int row = from.row();
    int v = m_header->visualIndex(from.column());
    // The bound lets the walk go once round, so a lone navigable column is found again in the next
    // row: with 3 columns and only visual 1 navigable, going forward from row 4 visits 2, then 0
    // and 1 of row 5.
    for (int step = 0; step <= cols; ++step) {
        v += forward ? 1 : -1;
        if (v >= cols) {
            if (!wrap || ++row >= rows)
                return QModelIndex();
            v = 0;
        } else if (v < 0) {
            if (!wrap || --row < 0)
                return QModelIndex();
            v = cols - 1;
        }
        const int logical = m_header->logicalIndex(v);
        if (isNavigable(logical))
            return model()->index(row, logical);
    }
    return QModelIndex();
}

QModelIndex RgGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex cur = currentIndex();
    // These four steps skip the columns that are not navigable, and return the current cell when
    // there is nowhere to go, so the cursor stays. The other actions are left to QTableView.
    if (cur.isValid()) {
        switch (action) {
        case MoveNext:
        case MovePrevious: {
            const QModelIndex i = nextCell(cur, action == MoveNext, true);
            return i.isValid() ? i : cur;
        }
        case MoveRight:
        case MoveLeft: {
            const QModelIndex i = nextCell(cur, action == MoveRight, false);
            return i.isValid() ? i : cur;
        }
        default: break;
        }
    }
    return QTableView::moveCursor(action, modifiers);
}

void RgGrid::stepRow(int delta)
{
    const int n = model() ? model()->rowCount() : 0;
    const QModelIndex cur = currentIndex();
    const bool canInsert = m_editing && m_allowInsert && memModel();
    // Without a current cell either direction goes to the first row; on an empty grid only Down
    // starts a new one.
    if (!cur.isValid()) {
        if (n > 0)
            goTo(model()->index(0, qMax(0, firstNavigableColumn())));
        else if (delta > 0 && canInsert)
            appendRow();
        return;
    }
    // appendRow() leaves the old row itself, so a refused post also prevents the new row.
    if (delta > 0 && cur.row() == n - 1) {
        if (canInsert)
            appendRow();
        return;
    }
    const int target = qBound(0, cur.row() + delta, n - 1);
    if (target != cur.row())
        goTo(model()->index(target, cur.column()));
}

void RgGrid::moveNext(bool forward)
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) {
        stepRow(1);
        return;
    }
    const QModelIndex next = nextCell(cur, forward, true);
    // Past the last cell of the last row a new row is started, if inserting is allowed. Going back
    // from the first cell does nothing.
    if (!next.isValid()) {
        if (forward && m_editing && m_allowInsert && memModel())
            appendRow(firstNavigableColumn());
        return;
    }
    goTo(next);
}

// ---- editing, focus, mouse ----------------------------------------------

bool RgGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!m_editing)
        return false;
    // The editor follows the current cell only while the grid has the focus;
    // focusInEvent opens it when the focus comes.
    if (trigger == CurrentChanged && !focusInside(QApplication::focusWidget()))
        return false;
    return QTableView::edit(index, trigger, event);
}

bool RgGrid::focusInside(const QWidget* w) const
{
    // parentWidget() goes through popups too (a combo editor's list)
    for (; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void RgGrid::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    if (!model())
        return;
    if (!currentIndex().isValid() && model()->rowCount() > 0)
        selectionModel()->setCurrentIndex(model()->index(0, qMax(0, firstNavigableColumn())), kRowSelect);
    // The state is tested because making a cell current above may already have opened an editor.
    if (m_editing && currentIndex().isValid() && state() != EditingState)
        QTableView::edit(currentIndex(), AllEditTriggers, nullptr);
}

// Does for the whole grid what leaveRow() does for a row, but without rowExit. The focus has
// already gone, so the result of postRow() is not used: a refused row simply stays current and
// dirty.
void RgGrid::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!m_editing || m_posting || m_leaving || !focusInside(old) || focusInside(now))
        return;
    // A message box or another window taking the focus is no leaving.
    if (!now || now->window() != window())
        return;
    MemGridModel* mem = memModel();
    const int row = currentRow();
    if (!mem || row < 0)
        return;
    commitEditor();
    if (isBlankInsert(row)) {
        mem->removeRow(row);
        return;
    }
    if (mem->isRowDirty(row)) {
        m_refused = false;
        postRow(row);
    }
}

void RgGrid::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const QModelIndex idx = indexAt(pos);
    const QModelIndex cur = currentIndex();
    if (idx.isValid() && cur.isValid() && idx.row() != cur.row()) {
        // The row is left before QTableView handles the press, as a refusal could not hold the
        // cursor afterwards. Leaving blank row 2 for row 5 turns the target into row 4 while the
        // mouse now points at the next row, hence the second indexAt().
        QPersistentModelIndex target(idx);
        if (!leaveRow() || !target.isValid()) {
            e->accept();
            return;
        }
        if (indexAt(pos) != QModelIndex(target)) {
            // rows shifted under the mouse (the old row was dropped)
            goTo(target);
            e->accept();
            return;
        }
    }
    QTableView::mousePressEvent(e);
}

// ---- colours, block marks ----------------------------------------------

void RgGrid::setCurrentRowColors(const QColor& foreground, const QColor& background)
{
    m_currentFg = foreground;
    m_currentBg = background;
    viewport()->update();
}

void RgGrid::setHighlightCurrentRow(bool on)
{
    m_highlightCurrentRow = on;
    viewport()->update();
}

void RgGrid::setLineColor(const QColor& color)
{
    m_lineColor = color;
    viewport()->update();
}

void RgGrid::setTitleColors(const QColor& foreground, const QColor& background)
{
    m_header->setTitleColors(foreground, background);
}

// Takes two corners in either order; a negative number among the four means there is no block.
void RgGrid::setBlockMark(int rowFrom, int rowTo, int columnFrom, int columnTo)
{
    m_blockRowFrom = rowFrom;
    m_blockRowTo = rowTo;
    m_blockColFrom = columnFrom;
    m_blockColTo = columnTo;
    viewport()->update();
}

void RgGrid::clearBlockMark()
{
    setBlockMark(-1, -1, -1, -1);
}

bool RgGrid::hasBlockMark() const
{
    return m_blockRowFrom >= 0 && m_blockRowTo >= 0 && m_blockColFrom >= 0 && m_blockColTo >= 0;
}

bool RgGrid::isInBlock(int row, int column) const
{
    if (!hasBlockMark())
        return false;
    // Both ends are included: setBlockMark(5, 2, 1, 3) covers rows 2 to 5 and columns 1 to 3.
    return row >= qMin(m_blockRowFrom, m_blockRowTo) && row <= qMax(m_blockRowFrom, m_blockRowTo)
           && column >= qMin(m_blockColFrom, m_blockColTo) && column <= qMax(m_blockColFrom, m_blockColTo);
}

// ---- sorting -------------------------------------------------------------

void RgGrid::applySortMarks()
{
    if (m_sortColumn < 0) {
        m_header->setSortIndicatorShown(false);
        m_header->setSortIndicator(-1, Qt::AscendingOrder);
    } else {
        m_header->setSortIndicatorShown(true);
        m_header->setSortIndicator(m_sortColumn, m_sortOrder);
    }
}

void RgGrid::sortBy(int column, Qt::SortOrder order)
{
    if (!model() || column < 0 || column >= model()->columnCount())
        return;
    // Committed before the rows move, so that the typed text takes part in the comparison and
    // lands in its own row.
    commitEditor();
    model()->sort(column, order);
    m_sortColumn = column;
    m_sortOrder = order;
    applySortMarks();
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void RgGrid::clearSortMarks(int exceptColumn)
{
    // Only the mark goes; the rows keep their order. It survives when exceptColumn is the sorted
    // column, and a negative number clears it in any case.
    if (exceptColumn < 0 || exceptColumn != m_sortColumn)
        m_sortColumn = -1;
    applySortMarks();
}

void RgGrid::onTitleClicked(int column)
{
    // QHeaderView flips its own mark on a click; ours is the one that counts.
    applySortMarks();
    emit titleClicked(column);
    if (!m_sortOnTitleClick)
        return;
    // A refused post cancels the sort, so the row to be corrected stays in its place.
    if (m_editing && !post())
        return;
    // The first click on a column sorts ascending, the second descending, the third ascending
    // again.
    const Qt::SortOrder order = m_sortColumn == column && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                           : Qt::AscendingOrder;
    sortBy(column, order);
}

// ---- footer --------------------------------------------------------------

bool RgGrid::footerVisible() const
{
    // A negative mode leaves the choice to the columns, where one with a footer kind is enough;
    // setFooterVisible() overrides it with 0 or 1.
    if (m_footerMode >= 0)
        return m_footerMode == 1;
    if (!m_model)
        return false;
    for (const ColumnSpec& c : m_model->columns()) {
        if (c.footer != FooterKind::None)
            return true;
    }
    return false;
}

void RgGrid::setFooterVisible(bool on)
{
    m_footerMode = on ? 1 : 0;
    updateGeometries();
}

int RgGrid::footerHeight() const
{
    return footerVisible() ? m_headerLevel : 0;
}

void RgGrid::setFooterText(int column, const QString& text)
{
    m_footer->setText(column, text);
}

QString RgGrid::footerText(int column)
{
    // Brings the sums up to date first, so a caller that has just changed cells does not read old
    // ones. The waiting timer then finds nothing due.
    if (m_footersDue)
        recalcFooters();
    return m_footer->text(column);
}

void RgGrid::scheduleFooters()
{
    if (m_footersDue)
        return;
    // Gathers a burst of changes into one calculation: a thousand dataChanged signals in a row
    // start one timer, which fires on return to the event loop.
    m_footersDue = true;
    QTimer::singleShot(0, this, [this] {
        if (m_footersDue)
            recalcFooters();
    });
}

void RgGrid::recalcFooters()
{
    // Cleared first, so that a change made by an afterCalcFooters handler schedules a new run.
    m_footersDue = false;
    if (!m_model)
        return;
    const int rows = m_model->rowCount();
    for (int c = 0; c < m_model->columnCount() && c < m_footer->columnCount(); ++c) {
        const ColumnSpec& colSpec = m_model->column(c);
        // Texts from setFooterText() stay in the other columns; in a Sum column the next
        // calculation replaces them.
        if (colSpec.footer != FooterKind::Sum)
            continue;
        qint64 sum = 0;
        for (int r = 0; r < rows; ++r)
            sum += rgParseInt64(m_model->cellText(r, c));
        m_footer->setText(c, rgFormatInt64(sum));
    }
    emit afterCalcFooters();
}

void RgGrid::layoutFooter()
{
    const int h = footerHeight();
    if (h == 0) {
        m_footer->hide();
        return;
    }
    const QRect vg = viewport()->geometry();
    // QRect::bottom() is top + height - 1, hence the + 1: a viewport at top 40 with height 200 has
    // bottom() 239, and the footer starts at 240.
    m_footer->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), h);
    m_footer->show();
    m_footer->raise();
    m_footer->update();
}

void RgGrid::fixVerticalRange()
{
    QHeaderView* vh = verticalHeader();
    const int height = viewport()->height();
    if (verticalScrollMode() == ScrollPerItem) {
        const int count = vh->count();
        int inView = 0;
        // Counts from the last row upwards how many fit completely; that decides the last scroll
        // position. Ten rows of 30 in a height of 100 add up to 30, 60, 90, 120, so 3 fit and the
        // range is 0 to 7.
        for (int used = 0, v = count - 1; v >= 0; --v) {
            const int logical = vh->logicalIndex(v);
            if (vh->isSectionHidden(logical))
                continue;
            used += vh->sectionSize(logical);
            if (used > height)
                break;
            ++inView;
        }
        // A row taller than the viewport still counts as one, otherwise the range would run past
        // the last row and the page step would be 0.
        inView = qMax(inView, 1);
        const int visible = count - vh->hiddenSectionCount();
        verticalScrollBar()->setRange(0, qMax(0, visible - inView));
        verticalScrollBar()->setPageStep(inView);
    } else {
        verticalScrollBar()->setPageStep(height);
        verticalScrollBar()->setRange(0, qMax(0, vh->length() - height));
    }
}

void RgGrid::updateGeometries()
{
    // QTableView sets the viewport margins itself (header sizes, bottom 0)
    // and sizes the scroll range for that viewport; the footer needs the
    // bottom margin, so put it back and size the vertical range again.
    if (m_inGeometry)
        return;
    // Setting margins and scroll ranges can resize the viewport, which calls this method again
    // from inside.
    QScopedValueRollback guard(m_inGeometry, true);
    const int f = footerHeight();
    // A new range can show or hide a scroll bar and so change the viewport, which makes the sizes
    // just used out of date. The pass is repeated until the size holds, at most three times so
    // that a bar switching on and off cannot loop.
    for (int pass = 0; pass < 3; ++pass) {
        QTableView::updateGeometries();
        if (f == 0)
            break;
        const QMargins m = viewportMargins();
        setViewportMargins(m.left(), m.top(), m.right(), f);
        // the vertical header scrolls to its last section by its own height
        const QRect vg = viewport()->geometry();
        QHeaderView* vh = verticalHeader();
        // Placed beside the shortened viewport, on the right in right-to-left layouts; m.left() is
        // the width the base reserved for it.
        vh->setGeometry(isRightToLeft() ? vg.right() + 1 : vg.left() - m.left(), vg.top(), m.left(), vg.height());
        if (vh->isHidden()) // a hidden header lays out nothing itself
            vh->viewport()->resize(vh->viewport()->width(), vg.height());
        const QSize before = viewport()->size();
        fixVerticalRange();
        if (viewport()->size() == before)
            break;
    }
    layoutFooter();
}

void RgGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    // The footer lies outside the viewport and no layout moves it, so it is placed again once the
    // base has settled the new size.
    layoutFooter();
}
