/*
 * Runs a screen whose grids are edited in memory and saved row by row through a stored procedure.
 * An attached grid is paired with a change grid: loading numbers the rows in a hidden RowID
 * column, and posting or deleting a row keeps a full copy with its state under that number. Saving
 * sends those copies and resets the grids after the save has gone through. Modified tells whether
 * there is something to save or lose, and m_loading keeps fills made by code from setting it. A
 * grid has to go through AttachGrid() and then a first LoadGrid() before its changes are recorded.
 */
#include "ZZI080.h"
#include "WaitCursor.h"
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GridNavigation.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "rg/FooterBar.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "rg/TColor.h"
#include "ui_ZZI080.h"
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <utility>

namespace {
// Field name of the hidden column that ties a grid row to its change row. Both models carry it,
// because rows are found by this name.
const QString kRowId = QStringLiteral("RowID");

// Leaves out the keypad modifier, which Qt may set on arrow keys too, so that Ctrl+Down still
// compares equal to plain Ctrl.
constexpr Qt::KeyboardModifiers kModifierMask = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// A new row with nothing in it but its RowID.
bool isBlankNewRow(const MemGridModel& m, int row, int rowIdColumn)
{
    const int state = m.rowState(row);
    if (state != MemGridModel::RowInserting && state != MemGridModel::RowNew)
        return false;
    // With a rowIdColumn of -1 no column is left out of the test.
    for (int c = 0; c < m.columnCount(); ++c) {
        if (c != rowIdColumn && !m.cell(row, c).isEmpty())
            return false;
    }
    return true;
}

// Looks the state up as an index into kEditStatusText; a state outside the table gives an empty
// text. A row still being inserted is reported with the text of a new one.
QString editStatusText(int state)
{
    if (state < 0 || state >= int(kEditStatusText.size()))
        return QString();
    return kEditStatusText[state == MemGridModel::RowInserting ? MemGridModel::RowNew : state];
}

// Tells a screen's own widgets from Qt's inner parts, which have no name or one starting with qt_.
bool isNamed(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// Controls are not looked into: their children are their own parts.
bool isLeafControl(const QWidget* w)
{
    return isEditLike(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w)
           || qobject_cast<const QLabel*>(w) || qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// Changes the Base role alone, the colour entry fields paint behind their text; the rest of the
// palette is kept.
void setBase(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

void setFace(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // A child widget does not paint its Window colour unless it fills its own background.
    w->setAutoFillBackground(true);
}
} // namespace

// ---- the model -------------------------------------------------------------

bool EditGridModel::isCellLocked(int row, int column) const
{
    // A column out of range counts as locked, so callers need no column check of their own.
    if (column < 0 || column >= columnCount())
        return true;
    const ColumnSpec& colSpec = this->column(column);
    if (colSpec.readOnly() || colSpec.hidden())
        return true;
    // A required column can be typed in while its row is new and is locked once the row's state is
    // RowLoaded.
    return colSpec.required() && rowState(row) == RowLoaded;
}

Qt::ItemFlags EditGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = MemGridModel::flags(index);
    // Item views look at this flag before they open an editor, so taking it away is what locks the
    // cell.
    if (index.isValid() && isCellLocked(index.row(), index.column()))
        f &= ~Qt::ItemIsEditable;
    return f;
}

// ---- creation --------------------------------------------------------------

TfrmZZI080::TfrmZZI080(QWidget* parent)
    : TfrmZZI010(parent),
      ChangeGrid(*new MemGridModel(this)),
      qryTemp(nullptr),
      prcProc(nullptr),
      ui(std::make_unique<Ui::frmZZI080>())
{
    ui->setupUi(this);
    setObjectName(QString());
    sbtFirst = ui->sbtFirst;
    sbtPrior = ui->sbtPrior;
    sbtNext = ui->sbtNext;
    sbtLast = ui->sbtLast;
    bbtAdd = ui->bbtAdd;
    bbtDelete = ui->bbtDelete;
    Panel1 = ui->Panel1;
    rgrGrid = ui->rgrGrid;
    registerQuery(&qryTemp);

    bbtClose->setText(QStringLiteral("Close(F12)"));
    bbtSave->setText(QStringLiteral("Save(F2)"));
    bbtCancel->setText(QStringLiteral("Cancel(F8)"));
    bbtSearch->setText(QStringLiteral("Search(F3)"));

    // The model has to be set before AttachGrid() below, which keeps it and connects to its
    // dataChanged signal. A model set on the grid later would not be connected; change the columns
    // on this one instead.
    auto* model = new EditGridModel(QList<ColumnSpec>{ColumnSpec{QStringLiteral("Column0"), QStringLiteral("Column0")}},
                                    rgrGrid);
    rgrGrid->setModel(model);
    rgrGrid->setEditing(true);
    rgrGrid->setAllowInsert(true);
    rgrGrid->setAllowDelete(true);
    rgrGrid->setEnterMovesLikeTab(true);
    rgrGrid->setHighlightCurrentRow(false);
    rgrGrid->setRowHeights(30, 25);
    rgrGrid->setLineColor(fromTColor(clSilver));
    rgrGrid->verticalHeader()->show();
    rgrGrid->verticalHeader()->setFixedWidth(30);
    AttachGrid(rgrGrid, &ChangeGrid);
    connect(rgrGrid, &RgGrid::afterCalcFooters, this, [this] { guard([this] { rgrGridAfterCalcFooters(); }); });

    onClick(bbtAdd, [this] { bbtAddClick(); });
    onClick(bbtDelete, [this] { bbtDeleteClick(); });
    onClick(sbtFirst, [this] { sbtFirstClick(); });
    onClick(sbtPrior, [this] { sbtPriorClick(); });
    onClick(sbtNext, [this] { sbtNextClick(); });
    onClick(sbtLast, [this] { sbtLastClick(); });
}

TfrmZZI080::~TfrmZZI080()
{
    // The widgets and models go with the form (Qt's parent rule); the grids
    // must not call back into a screen that is half gone meanwhile.
    for (const EditGrid& g : std::as_const(m_grids)) {
        if (!g.grid)
            continue;
        g.grid->disconnect(this);
        if (g.grid->model())
            g.grid->model()->disconnect(this);
        g.grid->removeEventFilter(this);
        g.grid->keyDownHook = nullptr;
        g.grid->keyUpHook = nullptr;
        g.grid->drawCellHook = nullptr;
        g.grid->confirmDelete = nullptr;
    }
    m_grids.clear();
}

void TfrmZZI080::adoptUi()
{
    TfrmZZI010::adoptUi();
    for (QWidget* b : {static_cast<QWidget*>(sbtFirst), static_cast<QWidget*>(sbtPrior),
                       static_cast<QWidget*>(sbtNext), static_cast<QWidget*>(sbtLast),
                       static_cast<QWidget*>(bbtAdd), static_cast<QWidget*>(bbtDelete)})
        addBarButton(b);

    // Has to be asked before adoptPanel(), after which a panMaster exists either way. A screen
    // without one of its own gets a hidden panel, so other code can use panMaster without a null
    // check.
    const bool ownMaster = findChild<QFrame*>(QStringLiteral("panMaster"), Qt::FindDirectChildrenOnly) != nullptr;
    panMaster = adoptPanel(this, QStringLiteral("panMaster"));
    if (!ownMaster) {
        panMaster->setFixedHeight(1);
        panMaster->hide();
    }
    // The inserts below need a box layout. A layout of another kind is deleted first, because Qt
    // refuses a second layout on the same widget; the widgets it managed stay.
    auto* box = qobject_cast<QBoxLayout*>(panMain->layout());
    if (!box) {
        delete panMain->layout();
        box = new QVBoxLayout(panMain);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    panMaster->setParent(panMain);
    // The master panel goes above whatever the screen already has in panMain and Panel1 below it,
    // with a stretch that lets it take the spare height.
    box->insertWidget(0, panMaster);
    Panel1->setParent(panMain);
    box->addWidget(Panel1, 1);
}

void TfrmZZI080::formCreate()
{
    TfrmZZI010::formCreate();
    m_block = {};
    m_rowCounter = 0;
    rgrGrid->footerBar()->setSumColor(Qt::blue);
    // weekday labels follow their date edits
    for (RgMaskEdit* edit : findChildren<RgMaskEdit*>()) {
        // edtChange() finds the label through the edit's name, so an unnamed edit has nothing to
        // update.
        if (!isNamed(edit))
            continue;
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { guard([&] { edtChange(edit); }); });
    }
}

// ---- grids -----------------------------------------------------------------

TfrmZZI080::EditGrid* TfrmZZI080::editGrid(const QObject* grid)
{
    // Compares pointers, so it can be asked about an arbitrary object; eventFilter() tells grids
    // from other controls this way. The result points into m_grids and must not be kept across
    // AttachGrid(), whose append can move the entries.
    for (EditGrid& g : m_grids) {
        if (g.grid && g.change && g.grid == grid)
            return &g;
    }
    return nullptr;
}

const TfrmZZI080::EditGrid* TfrmZZI080::editGrid(const QObject* grid) const
{
    return const_cast<TfrmZZI080*>(this)->editGrid(grid);
}

MemGridModel* TfrmZZI080::changeGridOf(const RgGrid* grid) const
{
    const EditGrid* g = editGrid(grid);
    return g ? g->change : nullptr;
}

QStringList TfrmZZI080::fieldNames(const RgGrid* grid) const
{
    const EditGrid* g = editGrid(grid);
    return g ? g->fields : QStringList();
}

// -1 means that the grid is not attached or has not been loaded for the first time.
int TfrmZZI080::rowIdColumn(const RgGrid* grid) const
{
    const EditGrid* g = editGrid(grid);
    return g ? g->rowId : -1;
}

// Puts a grid under change recording: pairs it with its change grid and routes its hooks and
// signals to the handlers of this form. Null arguments are ignored, and so is a grid attached
// before, which would otherwise have its signals connected twice. The entry starts with a rowId of
// -1, and until PrepareGrids() sets it, posts and deletes are not recorded.
void TfrmZZI080::AttachGrid(RgGrid* grid, MemGridModel* changeGrid)
{
    if (!grid || !changeGrid || editGrid(grid))
        return;
    // The cell locks live in EditGridModel, so a grid with another model gets a new one with the
    // same columns but without the old rows. This comes before the connections below, which are
    // made to the model.
    if (!qobject_cast<EditGridModel*>(grid->memModel()))
        grid->setModel(new EditGridModel(grid->columns(), grid));
    m_grids.append({grid, changeGrid, {}, -1});

    grid->confirmDelete = [](const QString& text) { return MsgYesNo(text); };
    grid->keyDownHook = [this, grid](QKeyEvent* e) {
        // The lambda given to guard() returns nothing, so the answer comes back through this
        // local. False lets the grid treat the key as usual.
        bool handled = false;
        guard([&] { handled = GridKeyDown(grid, e); });
        return handled;
    };
    grid->keyUpHook = [this, grid](QKeyEvent* e) {
        bool handled = false;
        guard([&] { handled = GridKeyUp(grid, e); });
        return handled;
    };
    grid->drawCellHook = [this, grid](int row, int column, bool current, QColor& fg, QColor& bg) {
        guard([&] { GridDrawCell(grid, row, column, current, fg, bg); });
    };
    connect(grid, &RgGrid::afterPost, this, [this, grid](int row) { guard([&] { GridAfterPost(grid, row); }); });
    connect(grid, &RgGrid::beforeDelete, this, [this, grid](int row) { guard([&] { GridBeforeDelete(grid, row); }); });
    connect(grid, &RgGrid::beforeInsert, this, [this, grid] { guard([&] { GridBeforeInsert(grid); }); });
    connect(grid, &RgGrid::titleClicked, this,
            [this, grid](int column) { guard([&] { GridColumnTitleClick(grid, column); }); });
    connect(grid, &RgGrid::inputRefused, this, [](const QString& text) { MsgError(text); });
    connect(grid->model(), &QAbstractItemModel::dataChanged, this, [this, grid] {
        // Filling or clearing by code is no edit; LoadGrid(), bbtCancelClick() and EnablePanel()
        // raise m_loading for that.
        if (m_loading)
            return;
        guard([&] {
            // An attached grid other than rgrGrid is treated as a master grid.
            if (grid == rgrGrid)
                rgrGridValueChanged();
            else
                rgrMasterValueChanged();
        });
    });
    grid->installEventFilter(this);
}

// Adds the hidden RowID column at the end and gives the change grid the same columns in the same
// order, so that rows can be copied between the two as whole cell lists. LoadGrid() calls this on
// the first load only, as a second run would append another RowID.
void TfrmZZI080::PrepareGrids(EditGrid& g, const QStringList& fields)
{
    MemGridModel* m = g.grid->memModel();
    QList<ColumnSpec> columns = m->columns();
    for (ColumnSpec& c : columns) {
        if (c.readOnly() && !c.hidden())
            c.background = fromTColor(0xECECEC);
    }
    columns.append(ColumnSpec::hiddenColumn(kRowId));
    m->setColumns(columns);
    g.rowId = int(columns.size()) - 1;

    QList<ColumnSpec> changeColumns;
    for (int c = 0; c < columns.size(); ++c) {
        ColumnSpec s;
        s.field = columns[c].field;
        // The titles in the change grid serve as parameter names in SaveGrid(). With query fields
        // CODE and NAME and three screen columns, they become ACODE and ANAME, while the third
        // column and RowID keep their own titles. The test against rowId keeps a surplus query
        // field from renaming the RowID column.
        s.title = c < fields.size() && c < g.rowId ? QStringLiteral("A") + fields[c] : columns[c].title;
        s.width = 80;
        changeColumns.append(s);
    }
    g.change->setColumns(changeColumns);
    g.fields = fields;
}

// Replaces the grid's rows with the result of the query and drops the changes recorded so far. A
// grid that was not attached is refused with a DbError.
void TfrmZZI080::LoadGrid(RgGrid* grid, SqlQuery& query)
{
    EditGrid* g = editGrid(grid);
    if (!g)
        throw DbError(QStringLiteral("편집 그리드가 아닙니다."));
    query.open();
    QueryCloser closer(query);
    if (g->rowId < 0)
        PrepareGrids(*g, query.fieldNames());
    MemGridModel* m = grid->memModel();
    // Stays raised until the function ends, endUpdate() included, so that filling the grid does
    // not set Modified.
    QScopedValueRollback loading(m_loading, true);
    m->beginUpdate();
    m->clear();
    for (const QStringList& record : query.rows()) {
        // Cuts surplus query fields so that none lands in the RowID column: with rowId 3, a record
        // of five fields gives its first three.
        const int row = m->appendRow(record.mid(0, g->rowId), MemGridModel::RowLoaded);
        ++m_rowCounter;
        // Numbers go on from the previous load: after 20 rows the next load starts at 21.
        m->setCell(row, g->rowId, QString::number(m_rowCounter));
    }
    m->endUpdate();
    // changes to rows that are gone would be sent for nothing
    g->change->clear();
}

void TfrmZZI080::GridEnter(RgGrid* grid)
{
    setBase(grid, fromTColor(clWindow));
}

// Records a posted row in the change grid. A row already recorded is overwritten there, so one
// edited five times is sent once, in its last form. A row with a number but no record yet is
// appended, and a row without a number is appended and numbered.
void TfrmZZI080::GridAfterPost(RgGrid* grid, int row)
{
    EditGrid* g = editGrid(grid);
    MemGridModel* m = grid ? grid->memModel() : nullptr;
    if (!g || !m || g->rowId < 0 || row < 0 || row >= m->rowCount())
        return;
    MemGridModel& change = *g->change;
    const QString id = m->cell(row, g->rowId);
    // No number yet means the row did not come from LoadGrid() and has not been recorded. If it is
    // empty as well, it is simply removed.
    if (id.isEmpty()) {
        if (m->isRowEmpty(row)) {
            m->removeRow(row);
            return;
        }
    } else {
        const int logged = change.findRow(kRowId, id);
        if (isBlankNewRow(*m, row, g->rowId)) {
            // a new row emptied again is dropped like one never filled
            if (logged >= 0)
                change.removeRow(logged);
            m->removeRow(row);
            return;
        }
        if (logged >= 0) {
            change.setRowCells(logged, m->rowCells(row));
            // The state is copied along with the cells, because SaveGrid() reads it from the
            // change row and not from the grid.
            change.setRowState(logged, m->rowState(row));
            return;
        }
    }
    const int logged = change.appendRow(m->rowCells(row), m->rowState(row));
    if (id.isEmpty()) {
        // The cells were copied before the row had a number, so the number is written to both
        // sides. With the counter at 20 both rows get 21, and the next post finds the record by
        // it.
        const QString next = QString::number(++m_rowCounter);
        m->setCell(row, g->rowId, next);
        change.setCell(logged, g->rowId, next);
    }
}

// Runs while the row is still in the grid, the last moment its cells can be copied for the delete
// call.
void TfrmZZI080::GridBeforeDelete(RgGrid* grid, int row)
{
    EditGrid* g = editGrid(grid);
    MemGridModel* m = grid ? grid->memModel() : nullptr;
    if (!g || !m || g->rowId < 0 || row < 0 || row >= m->rowCount())
        return;
    MemGridModel& change = *g->change;
    const QString id = m->cell(row, g->rowId);
    const int logged = id.isEmpty() ? -1 : change.findRow(kRowId, id);
    const int state = m->rowState(row);
    if (state == MemGridModel::RowNew || state == MemGridModel::RowInserting) {
        // never saved: nothing to send
        if (logged >= 0)
            change.removeRow(logged);
        // Dropping a row that was not saved leaves Modified as it is, unlike the deletion of a
        // loaded row below.
        return;
    }
    if (id.isEmpty())
        return;
    // one change row per grid row: a changed row that is deleted is sent once, as deleted
    if (logged >= 0) {
        change.setRowCells(logged, m->rowCells(row));
        change.setRowState(logged, MemGridModel::RowDeleted);
    } else {
        change.appendRow(m->rowCells(row), MemGridModel::RowDeleted);
    }
    Modified = true;
}

void TfrmZZI080::GridBeforeInsert(RgGrid*) {}

void TfrmZZI080::GridDrawCell(RgGrid* grid, int row, int column, bool, QColor&, QColor& background)
{
    // a key cell of a loaded row looks as locked as it is
    auto* m = qobject_cast<EditGridModel*>(grid->memModel());
    // Read-only columns got the same grey for the whole column in PrepareGrids(). A key column
    // depends on the row's state, so its colour is chosen cell by cell.
    if (m && row < m->rowCount() && column < m->columnCount() && m->column(column).required()
        && m->rowState(row) == MemGridModel::RowLoaded)
        background = fromTColor(0xECECEC);
}

void TfrmZZI080::rgrMasterValueChanged()
{
    Modified = true;
}

void TfrmZZI080::rgrGridValueChanged()
{
    Modified = true;
}

// ---- block copy-down -------------------------------------------------------

bool TfrmZZI080::GridKeyDown(RgGrid* grid, QKeyEvent* e)
{
    if (e->key() == Qt::Key_Down)
        SetStatusMsg(QString());
    // Ctrl must be the one modifier held: Ctrl+Shift+Down does not start a block.
    if ((e->modifiers() & kModifierMask) != Qt::ControlModifier || !grid->model() || grid->model()->rowCount() == 0)
        return false;
    // Runs before the grid moves, so the current cell is still the source. While Ctrl stays down
    // startRow is no longer negative, and further Down keys keep the first source. After
    // Ctrl+Right it is set as well, which preserves the column range chosen there.
    if (e->key() == Qt::Key_Down && m_block.startRow < 0) {
        m_block.startRow = grid->currentRow();
        m_block.startColumn = grid->currentColumn();
        m_block.endColumn = grid->currentColumn();
    } else if (e->key() == Qt::Key_Right && m_block.startColumn < 0) {
        m_block.startRow = grid->currentRow();
        m_block.startColumn = grid->currentColumn();
    }
    return false;   // the grid moves as usual
}

bool TfrmZZI080::GridKeyUp(RgGrid* grid, QKeyEvent* e)
{
    // releasing Ctrl need not carry the Ctrl modifier
    if (e->key() == Qt::Key_Control) {
        // Letting go of Ctrl ends the block, and the next Ctrl+Down takes a new source row.
        m_block = {};
        grid->clearBlockMark();
        grid->viewport()->update();
        return false;
    }
    if ((e->modifiers() & kModifierMask) != Qt::ControlModifier || !grid->model() || grid->model()->rowCount() == 0)
        return false;
    if (e->key() == Qt::Key_Right) {
        // On release the grid has already moved, so the current column is the new end of the
        // block.
        m_block.endColumn = grid->currentColumn();
        showBlock(grid);
    } else if (e->key() == Qt::Key_Down && m_block.startRow >= 0) {
        // With Ctrl held on row 2, pressing Down stores row 2 as the source and moves to row 3;
        // the release copies row 2 into row 3. A second Down copies row 2 again, now into row 4.
        m_block.endRow = grid->currentRow();
        showBlock(grid);
        if (EditGrid* g = editGrid(grid))
            copyBlockInto(*g, grid->currentRow());
    }
    return false;
}

void TfrmZZI080::showBlock(RgGrid* grid)
{
    // An end that is not set yet falls back to the start, which marks a single column or row.
    const int endColumn = m_block.endColumn >= 0 ? m_block.endColumn : m_block.startColumn;
    const int endRow = m_block.endRow >= 0 ? m_block.endRow : m_block.startRow;
    grid->setBlockMark(m_block.startRow, endRow, m_block.startColumn, endColumn);
}

// Copies the block's columns from its first row into the given row, then records that row as if it
// had been posted.
void TfrmZZI080::copyBlockInto(EditGrid& g, int row)
{
    MemGridModel* m = g.grid->memModel();
    if (!m || g.rowId < 0 || row < 0 || row >= m->rowCount() || m->cell(row, g.rowId).isEmpty())
        return;   // a row not posted yet takes no copy
    const int from = m_block.startRow;
    // The source row itself is passed over, and so is a start row that no longer exists.
    if (from < 0 || from >= m->rowCount() || from == row || m_block.startColumn < 0)
        return;
    const int endColumn = m_block.endColumn >= 0 ? m_block.endColumn : m_block.startColumn;
    // The end may lie on either side of the start: 4 and 2 give columns 2 to 4. The upper bound is
    // held to the last column.
    const int first = qMin(m_block.startColumn, endColumn);
    const int last = qMin(qMax(m_block.startColumn, endColumn), m->columnCount() - 1);
    auto* em = qobject_cast<EditGridModel*>(m);
    for (int c = first; c <= last; ++c) {
        // Locked cells of the target keep their value. The key of a loaded row stays while the
        // cells beside it are filled; in a new row the key is copied too.
        const bool locked = em ? em->isCellLocked(row, c) : (m->column(c).readOnly() || m->column(c).hidden());
        if (!locked)
            m->setCell(row, c, m->cell(from, c));
    }
    // A RowNew row keeps its state, so it is still sent as new.
    if (m->rowState(row) != MemGridModel::RowNew)
        m->setRowState(row, MemGridModel::RowLoaded);
    // The cells went straight into the model without a post() of the grid, so the recording is
    // called by hand.
    GridAfterPost(g.grid, row);
    Modified = true;
}

// ---- sorting ---------------------------------------------------------------

void TfrmZZI080::ClearSortMarks(RgGrid* grid, int column)
{
    grid->clearSortMarks(column);
}

void TfrmZZI080::GridColumnTitleClick(RgGrid* grid, int column)
{
    // An open row is posted before the rows change places; if the grid refuses the post, the order
    // stays as it was.
    if (!grid->post())
        return;
    ClearSortMarks(grid, column);
    // A click on the column already sorted ascending turns it to descending; other clicks sort
    // ascending.
    const bool ascending = grid->sortColumn() == column && grid->sortOrder() == Qt::AscendingOrder;
    grid->sortBy(column, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// ---- footers ---------------------------------------------------------------

void TfrmZZI080::rgrGridAfterCalcFooters()
{
    // Runs after the grid has worked out its footers and replaces the text of sum columns with a
    // whole-number total.
    RgTableModel* m = rgrGrid->gridModel();
    if (!m || !rgrGrid->footerVisible())
        return;
    const int n = m->columnCount();
    for (int c = 0; c < n; ++c) {
        if (m->column(c).footer != FooterKind::Sum || !FooterFormatsColumn(c, n))
            continue;
        // The total is added up from the cell texts as 64-bit integers, not taken from the grid's
        // own footer.
        qint64 sum = 0;
        for (int r = 0; r < m->rowCount(); ++r)
            sum += rgParseInt64(m->cellText(r, c));
        rgrGrid->setFooterText(c, rgFormatInt64(sum));
    }
}

// ---- buttons ---------------------------------------------------------------

void TfrmZZI080::bbtAddClick()
{
    SetStatusMsg(QString());
    checkButton(bbtAdd);
    // isHidden() is true for a grid hidden itself. One on a tab page that is not showing still
    // takes the new row.
    if (rgrGrid->isHidden())
        return;
    rgrGrid->setFocus();
    rgrGrid->appendRow();
}

void TfrmZZI080::bbtDeleteClick()
{
    SetStatusMsg(QString());
    checkButton(bbtDelete);
    // Returns before the question is asked when there is no current row.
    if (rgrGrid->model()->rowCount() == 0 || rgrGrid->currentRow() < 0)
        return;
    if (!MsgYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?")))
        return;
    rgrGrid->setFocus();
    // The row leaves the grid now and is recorded by GridBeforeDelete(); the database is not
    // touched until the save.
    rgrGrid->deleteCurrentRow();
}

void TfrmZZI080::sbtFirstClick()
{
    checkButton(sbtFirst);
    moveRecord(rgrGrid, NavStep::First);
}

void TfrmZZI080::sbtPriorClick()
{
    checkButton(sbtPrior);
    moveRecord(rgrGrid, NavStep::Prior);
}

void TfrmZZI080::sbtNextClick()
{
    checkButton(sbtNext);
    moveRecord(rgrGrid, NavStep::Next);
}

void TfrmZZI080::sbtLastClick()
{
    checkButton(sbtLast);
    moveRecord(rgrGrid, NavStep::Last);
}

void TfrmZZI080::bbtSearchClick()
{
    // The base call clears the status line, checks the button and switches to edit mode before the
    // query runs.
    TfrmZZI010::bbtSearchClick();
    WaitCursor wait;
    // whatever happens, a search leaves nothing changed
    struct ClearModified {
        // Done in a destructor, so the flag is cleared as well when the load or the missing-query
        // check throws.
        bool& flag;
        ~ClearModified() { flag = false; }
    } clearModified{Modified};
    if (qryQuery.sql().trimmed().isEmpty()) {
        wait.restore();
        NormalCursor normal;   // also under a derived screen's hourglass
        MsgError(QStringLiteral("qryQuery의 쿼리문이 없습니다."));
        throw SilentAbort();
    }
    LoadGrid(rgrGrid, qryQuery);
    rgrGrid->setFocus();
    if (rgrGrid->model()->rowCount() == 0)
        SetStatusMsg(QStringLiteral("조회할 내용이 없습니다."));
}

void TfrmZZI080::bbtSaveClick()
{
    TfrmZZI010::bbtSaveClick();
    // Posting sends the open row of a grid through GridAfterPost() into the change grid; without
    // it, what was typed last would be missing from the save.
    for (const EditGrid& g : std::as_const(m_grids)) {
        if (g.grid && !g.grid->post())
            throw SilentAbort();   // the grid has said why
    }
    if (!Modified) {
        MsgError(NothingChangedText());
        throw SilentAbort();
    }
    if (!MsgYesNo(QStringLiteral("저장 하시겠습니까?")))
        throw SilentAbort();

    // While m_saving is set, SaveGrid() lists its grids here instead of resetting them. The
    // callback given to runSave() empties the list, so that a grid is not left in it from a failed
    // attempt.
    m_saved.clear();
    {
        QScopedValueRollback saving(m_saving, true);
        // a failed attempt leaves the change grids as they were: a retry sends the same calls
        runSave(objectName(), [this] { SaveData(); }, [this] { m_saved.clear(); });
    }
    // Reached only when runSave() did not throw; until then the change rows are still there.
    const auto saved = std::exchange(m_saved, {});
    for (const auto& [grid, change] : saved)
        finishSave(grid, *change);
    SetStatusMsg(QStringLiteral("자료를 저장했습니다."));
    // An exception on the way here leaves the flag set, so the changes still count as unsaved.
    Modified = false;
}

// The body of the save, run by runSave(). It sends rgrGrid alone; another attached grid needs a
// SaveGrid() call of its own.
void TfrmZZI080::SaveData()
{
    SaveGrid(rgrGrid, ChangeGrid, prcProc);
}

// A procedure can run without an error and still turn the row down by a text it returns. That text
// is raised as a DbError, so the save stops as it does for a database failure.
void TfrmZZI080::ExecSave(StoredProc& proc)
{
    proc.exec();
    const QString refusal = proc.refusal();
    if (!refusal.isEmpty())
        throw DbError(refusal);
}

// Calls the procedure once per change row, in the order the rows were recorded. Whether the change
// grid is reset at once or later depends on m_saving.
void TfrmZZI080::SaveGrid(RgGrid* grid, MemGridModel& changeGrid, StoredProc& proc)
{
    const int rowIdCol = changeGrid.fieldIndex(kRowId);
    for (int r = 0; r < changeGrid.rowCount(); ++r) {
        const int state = changeGrid.rowState(r);
        if (isBlankNewRow(changeGrid, r, rowIdCol))
            continue;
        // Columns and parameters meet by title: a column titled ACODE fills the parameter ACODE,
        // and a column without a matching parameter is passed over.
        for (int c = 0; c < changeGrid.columnCount(); ++c) {
            const QString title = changeGrid.column(c).title;
            if (!title.isEmpty() && proc.hasParam(title))
                proc.setParam(title, changeGrid.cell(r, c));
        }
        // Set after the cells, as is AEDITSTATUS, so that a column of the same name cannot
        // override them.
        setAuditParams(proc);
        if (proc.hasParam(QStringLiteral("AEDITSTATUS")))
            proc.setParam(QStringLiteral("AEDITSTATUS"), editStatusText(state));
        ExecSave(proc);
    }
    // inside the save's transaction the grids are reset once it commits
    if (m_saving)
        m_saved.append({grid, &changeGrid});
    else
        finishSave(grid, changeGrid);
}

// Makes the grid's contents the new saved state: no changes recorded, rows counted as loaded. The
// rows keep their RowID, so a later edit finds no record and starts a new one.
void TfrmZZI080::finishSave(RgGrid* grid, MemGridModel& changeGrid)
{
    changeGrid.clear();
    MemGridModel* m = grid ? grid->memModel() : nullptr;
    if (!m)
        return;
    m->resetRowStates(MemGridModel::RowLoaded);
    // a key cell whose row now counts as loaded is no longer editable
    auto* em = qobject_cast<EditGridModel*>(m);
    const QModelIndex cur = grid->currentIndex();
    if (em && cur.isValid() && em->isCellLocked(cur.row(), cur.column())) {
        // NoHint closes the editor without opening another one on a neighbouring cell.
        if (QWidget* editor = grid->indexWidget(cur))
            emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    grid->viewport()->update();
}

// Asks first when the policy wants it, then returns to search mode and empties the attached grids
// with their change grids. Answering no throws before anything has been reset.
void TfrmZZI080::bbtCancelClick()
{
    SetStatusMsg(QString());
    // The base checks the button too, but it runs after the question; a button that may not be
    // used should not get that far.
    checkButton(bbtCancel);
    const bool resets = CancelAsksAndResets();
    if (resets) {
        // what is typed in an open cell counts as a change
        commitOpenEdits();
        if (Modified && !MsgYesNo(QStringLiteral("변경된 자료가 있습니다. 정말 취소하시겠습니까?")))
            throw SilentAbort();
    }
    TfrmZZI010::bbtCancelClick();
    for (const EditGrid& g : std::as_const(m_grids)) {
        if (g.grid)
            ClearSortMarks(g.grid, -1);
    }
    // Disables and empties the controls in panMain without recolouring them.
    if (resets)
        EnablePanel(panMain, false, false, true);
    // Raised so that emptying the grids does not count as an edit.
    QScopedValueRollback loading(m_loading, true);
    for (const EditGrid& g : std::as_const(m_grids)) {
        if (!g.grid || !g.change)
            continue;
        g.change->clear();
        g.grid->clearBlockMark();
        if (MemGridModel* m = g.grid->memModel())
            m->clear();
    }
    m_block = {};
    // Numbering can start again here because the grids and their change grids have just been
    // emptied; no old number is left to clash.
    m_rowCounter = 0;
    Modified = false;
}

// Writes the text of an open cell editor into the model without closing the editor or posting the
// row. The dataChanged this raises sets Modified, which makes the text count in the questions
// asked before closing or cancelling.
void TfrmZZI080::commitOpenEdits()
{
    for (const EditGrid& g : std::as_const(m_grids)) {
        if (!g.grid)
            continue;
        const QModelIndex cur = g.grid->currentIndex();
        if (QWidget* editor = cur.isValid() ? g.grid->indexWidget(cur) : nullptr)
            emit g.grid->itemDelegate()->commitData(editor);
    }
}

// Looks for three signs: the flag, change rows waiting to be sent, and a current row that was
// edited but not posted.
bool TfrmZZI080::HasUnsavedChanges() const
{
    if (Modified)
        return true;
    for (const EditGrid& g : m_grids) {
        if (g.change && g.change->rowCount() > 0)
            return true;
        const MemGridModel* m = g.grid ? g.grid->memModel() : nullptr;
        const int row = g.grid ? g.grid->currentRow() : -1;
        // A new row in which nothing was entered is no loss, so it does not count.
        if (m && row >= 0 && m->isRowDirty(row) && !isBlankNewRow(*m, row, g.rowId))
            return true;
    }
    return false;
}

void TfrmZZI080::FormCloseQuery(bool& canClose)
{
    // Has to come before the base call. HasUnsavedChanges() is const and does not see text that is
    // still in a cell editor.
    commitOpenEdits();
    TfrmZZI010::FormCloseQuery(canClose);
}

// ---- edit controls ---------------------------------------------------------

void TfrmZZI080::edtEnter(QWidget* control)
{
    ColorFocus(control, fromTColor(0xCCFFFF));
}

void TfrmZZI080::edtExit(QWidget* control)
{
    ColorFocus(control, fromTColor(clWindow));
}

void TfrmZZI080::edtChange(RgMaskEdit* edit)
{
    // The first three letters are a prefix and the rest is the link: edtFrom updates the label
    // wlbFrom. A name of three letters or fewer leaves nothing to search by.
    if (!edit || edit->objectName().size() < 4)
        return;
    auto* label = findChild<QLabel*>(QStringLiteral("wlb") + edit->objectName().mid(3));
    if (label)
        label->setText(WeekdayName(edit->value()));
}

// Returns true to swallow a character typed into a mask edit. Other controls, and keys that
// produce no text, pass through.
bool TfrmZZI080::edtKeyPress(QWidget* control, QKeyEvent* e)
{
    if (!qobject_cast<RgMaskEdit*>(control) || e->text().isEmpty())
        return false;
    // characters only: Delete and the arrows are editing, not typing
    const QChar c = e->text().at(0);
    if (c.unicode() == 0x7f)
        return false;
    // A letter is dropped, while digits, minus, point, Backspace, Tab, Enter and Escape go on to
    // the control.
    static const QString allowed = QStringLiteral("\b\t\r\x1b-.0123456789");
    return !allowed.contains(c);
}

// F1 in a field presses the button that belongs to it: edtCust looks for sbtCust, then for
// bbtCust. Without such a button the key goes on as usual.
bool TfrmZZI080::edtKeyDown(QWidget* control, QKeyEvent* e)
{
    if (e->key() != Qt::Key_F1 || (e->modifiers() & kModifierMask) != Qt::NoModifier
        || control->objectName().size() < 4)
        return false;
    const QString tail = control->objectName().mid(3);
    QAbstractButton* button = findChild<QAbstractButton*>(QStringLiteral("sbt") + tail);
    if (!button)
        button = findChild<QAbstractButton*>(QStringLiteral("bbt") + tail);
    if (!button)
        return false;
    // click() does nothing on a disabled button, but F1 is swallowed all the same.
    button->click();
    return true;
}

bool TfrmZZI080::eventFilter(QObject* watched, QEvent* e)
{
    if (auto* g = editGrid(watched)) {
        if (e->type() == QEvent::FocusIn)
            guard([&] { GridEnter(g->grid); });
        // Events of attached grids stop here and do not reach the base's filter; false leaves them
        // to the grid itself.
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* k = static_cast<QKeyEvent*>(e);
        bool swallowed = false;
        if (w) {
            // F1 is tried first; a key it has used is not tested as a character.
            guard([&] { swallowed = edtKeyDown(w, k); });
            if (!swallowed)
                guard([&] { swallowed = edtKeyPress(w, k); });
        }
        if (swallowed)
            return true;
    }
    return TfrmZZI010::eventFilter(watched, e);
}

// ---- panels ----------------------------------------------------------------

void TfrmZZI080::EnablePanel(QWidget* container, bool enable, bool colour, bool clear)
{
    // Enables or disables a container and the named controls inside it, and on request empties
    // them and sets their colours. Recorded changes are not touched; bbtCancelClick() clears the
    // change grids itself.
    if (!container)
        return;
    const QColor window = fromTColor(clWindow);
    const QColor face = fromTColor(clBtnFace);
    // Clearing raises m_loading so that emptied grids do not set Modified. A value already raised
    // by the caller is kept.
    QScopedValueRollback loading(m_loading, m_loading || clear);

    auto apply = [&](QWidget* w) {
        // labels are no controls: search mode never enables them again, so a
        // label disabled here would stay grey for good
        if (!qobject_cast<QLabel*>(w))
            w->setEnabled(enable);
        // The first match wins, so the number edit, number label and code combo are tested before
        // the general edit, label and combo: a number edit ends up as 0, not as an empty text.
        if (clear) {
            if (auto* num = qobject_cast<RgNumEdit*>(w))
                num->setValue(0);
            else if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->clear();
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
                plain->clear();
            else if (auto* text = qobject_cast<QTextEdit*>(w))
                text->clear();
            else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                // Qt does not let the checked button of an auto-exclusive group be unchecked, so
                // the property is switched off for the moment and then put back.
                const bool exclusive = radio->autoExclusive();
                radio->setAutoExclusive(false);
                radio->setChecked(false);
                radio->setAutoExclusive(exclusive);
            } else if (auto* check = qobject_cast<QCheckBox*>(w))
                check->setChecked(false);
            else if (auto* numLabel = qobject_cast<RgNumLabel*>(w))
                numLabel->setValue(0);
            else if (auto* label = qobject_cast<RgLabel*>(w))
                label->clear();
            else if (auto* grid = qobject_cast<RgGrid*>(w)) {
                if (MemGridModel* m = grid->memModel())
                    m->clear();
            } else if (auto* code = qobject_cast<RgCodeCombo*>(w))
                code->setItemIndex(code->count() > 0 ? 0 : -1);
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        }
        if (colour) {
            // Entry fields turn to the window colour when enabled and to the face colour when
            // disabled; check boxes and RgLabels get the face colour either way.
            if (isEditLike(w))
                setBase(w, enable ? window : face);
            else if (qobject_cast<QCheckBox*>(w) || qobject_cast<RgLabel*>(w))
                setFace(w, face);
        }
    };

    // five levels below the container; a composite's own parts are not looked into
    std::function<void(QWidget*, int)> visit = [&](QWidget* w, int depth) {
        // The container itself is treated as well, even without a name.
        if (isNamed(w) || w == container)
            apply(w);
        if (isLeafControl(w) || depth >= 5)
            return;
        for (QObject* o : w->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            // Dialogs and popups that merely have a parent in here are windows of their own and
            // are left alone.
            if (!child || child->isWindow())
                continue;
            // An unnamed wrapper costs no level: a named frame in the container is at 1, an
            // unnamed widget inside it stays at 1, and a named edit in that one is at 2.
            visit(child, isNamed(child) ? depth + 1 : depth);
        }
    };
    visit(container, 0);
}

void TfrmZZI080::ErrFocus(RgGrid* grid, int column)
{
    // Ends a failed check by putting the focus on the cell in question and throwing, so the code
    // after a call does not run. A column of -1 keeps the current cell, and a null grid leaves the
    // focus where it is.
    if (grid) {
        if (column != -1 && grid->currentRow() >= 0)
            grid->setCurrentCell(grid->currentRow(), column);
        grid->setFocus();
    }
    throw SilentAbort();
}

// ---- policies --------------------------------------------------------------

QString TfrmZZI080::NothingChangedText() const
{
    return QStringLiteral("변경된 데이타가 존재하지 않습니다.");
}

bool TfrmZZI080::FooterFormatsColumn(int column, int columnCount) const
{
    // Leaves the last three columns to the grid's own footers. The count includes hidden columns
    // such as RowID: of 8 columns 0 to 4 are formatted, of 4 just column 0, and of 3 none.
    return columnCount >= 4 && column < columnCount - 3;
}

bool TfrmZZI080::CancelAsksAndResets() const
{
    // With false, cancel neither asks nor clears the fields in panMain; the attached grids are
    // emptied regardless.
    return false;
}

QString TfrmZZI080::WeekdayName(const QString& date) const
{
    return DayOfWeekName(date);
}
