/*
 * Base of input screens that show rows in a grid and edit the current one in detail controls. A
 * control belongs to the column whose title equals its "hint" property. ShowRow fills the controls
 * while Loading is set; a user's edit sets Modified and is written to the cell at once. Leaving an
 * edited row posts it, and the post adds a line to ChangeLog. New rows are not logged but gathered
 * from the grid at save time. The hidden last column TEMP holds "Y" for rows read from the
 * database.
 */
#include "HZI000.h"
#include "WaitCursor.h"
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GridNavigation.h"
#include "HZH999.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "SimKeys.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "rg/TColor.h"
#include "ui_HZI000.h"
#include <QApplication>
#include <QComboBox>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

// These three values fill the EDITSTATUS cell that ends each log row. SaveData hands it to the
// save procedure as AEDITSTATUS, if the procedure has that parameter.
const QString TfrmHZI000::kChanged = QStringLiteral("1");
const QString TfrmHZI000::kNew = QStringLiteral("2");
const QString TfrmHZI000::kDeleted = QStringLiteral("3");

namespace {
const QString kTemp = QStringLiteral("TEMP");
const QString kEditStatus = QStringLiteral("EDITSTATUS");
// Marks a control whose signals are already connected, so a second run of connectBoundControls
// does not connect it again.
const char* const kConnectedProperty = "hziConnected";

QString hintOf(const QWidget* w)
{
    return w->property("hint").toString();
}

bool isMemo(const QWidget* w)
{
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Detail controls that hold a value of a column (the kinds bound by hint).
bool isValueControl(const QWidget* w)
{
    // A plain QLabel is not in the list, so a caption is not taken for a control of the column
    // even if it carries a hint.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || isMemo(w)
           || qobject_cast<const RgNumLabel*>(w) || qobject_cast<const RgLabel*>(w);
}

// The kinds EnableKeys and ClearBody act on.
bool isEditControl(const QWidget* w)
{
    // Narrower than isValueControl: labels and a plain QComboBox are missing, so EnableKeys leaves
    // those as they are.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const RgCodeCombo*>(w) || isMemo(w);
}

int depthBelow(const QWidget* w, const QWidget* ancestor)
{
    // A direct child of the ancestor has depth 1, its child depth 2, and the ancestor itself 0.
    int depth = 0;
    for (const QWidget* p = w; p && p != ancestor; p = p->parentWidget())
        ++depth;
    return depth;
}

QString camelName(const QString& field)
{
    // WORK_DATE becomes WorkDate. With the prefix of a mask edit this gives mdtWorkDate, the very
    // name formCreate and mdtWorkDateChange look for, so changing this rule would cut that link.
    QString out;
    for (const QString& part : field.split(QLatin1Char('_'), Qt::SkipEmptyParts))
        out += part.left(1).toUpper() + part.mid(1).toLower();
    return out;
}
} // namespace

TfrmHZI000::TfrmHZI000(QWidget* parent) : TfrmZZI010(parent), ui(std::make_unique<Ui::frmHZI000>())
{
    ui->setupUi(this);
    setObjectName(QString());
    panSubMain = ui->panSubMain;
    panGrid = ui->panGrid;
    rgrGrid = ui->rgrGrid;
    sbtFirst = ui->sbtFirst;
    sbtPrior = ui->sbtPrior;
    sbtNext = ui->sbtNext;
    sbtLast = ui->sbtLast;
    bbtAdd = ui->bbtAdd;
    bbtDelete = ui->bbtDelete;
    // The form is its parent, so Qt deletes the log together with the screen.
    ChangeLog = new MemGridModel(this);
    ChangeLog->setObjectName(QStringLiteral("ChangeLog"));

    // The row grid only shows; every edit goes through the detail controls.
    rgrGrid->setEditing(false);
    rgrGrid->setAllowInsert(false);
    rgrGrid->setAllowDelete(false);
    rgrGrid->setEnterMovesLikeTab(true);

    connect(rgrGrid, &RgGrid::currentRowChanged, this, [this](int, int) {
        // Entering comes first, so the key fields are enabled or disabled before the row is shown
        // and focusAfterGrid picks a tab stop. Each step has its own guard, so an error in the
        // first does not keep the second from running.
        guard([this] { rgrGridRowEnter(); });
        guard([this] { rgrGridRowChange(); });
    });
    connect(rgrGrid, &RgGrid::rowExit, this, [this](int) { guard([this] { rgrGridRowExit(); }); });
    connect(rgrGrid, &RgGrid::afterPost, this, [this](int) { guard([this] { rgrGridAfterPost(); }); });
    connect(rgrGrid, &RgGrid::inputRefused, this, [this](const QString& text, int row, int column) {
        guard([&] { rgrGridInputRefused(text, row, column); });
    });
    rgrGrid->drawCellHook = [this](int row, int column, bool current, QColor& fg, QColor& bg) {
        try {
            rgrGridDrawRow(row, column, current, fg, bg);
        } catch (...) {
            // painting never shows a box
        }
    };

    onClick(bbtAdd, [this] { bbtAddClick(); });
    onClick(bbtDelete, [this] { bbtDeleteClick(); });
    onClick(sbtFirst, [this] { sbtFirstClick(); });
    onClick(sbtPrior, [this] { sbtPriorClick(); });
    onClick(sbtNext, [this] { sbtNextClick(); });
    onClick(sbtLast, [this] { sbtLastClick(); });
    popHotkey->add(QStringLiteral("popHotkeyAdd"), QStringLiteral("신규"), Qt::Key_F4, [this] { popHotkeyAddClick(); });
    popHotkey->add(QStringLiteral("popHotkeyDelete"), QStringLiteral("삭제"), Qt::Key_F9,
                   [this] { popHotkeyDeleteClick(); });
}

TfrmHZI000::~TfrmHZI000()
{
    // Qt frees the grid and the detail controls after this part of the screen
    // is gone: none of their signals may reach its handlers any more.
    for (QWidget* w : findChildren<QWidget*>())
        w->disconnect(this);
    // The hook captured this object, and the grid can still paint until Qt deletes it.
    rgrGrid->drawCellHook = nullptr;
}

// ---- creation ------------------------------------------------------------

void TfrmHZI000::adoptUi()
{
    TfrmZZI010::adoptUi();

    // Has to be asked before adoptPanel is called. A head the screen did not place itself is made
    // 4 pixels high and hidden.
    const bool ownHead = findChild<QFrame*>(QStringLiteral("panHead"), Qt::FindDirectChildrenOnly) != nullptr;
    panHead = adoptPanel(this, QStringLiteral("panHead"));
    if (!ownHead) {
        panHead->setFixedHeight(4);
        panHead->hide();
    }
    panBody = adoptPanel(this, QStringLiteral("panBody"));
    panBody->setFixedWidth(514);
    ui->laySubMain->addWidget(panBody);
    // The detail panel keeps its 514 pixels, so a wider window gives its extra width to the first
    // item of the layout.
    ui->laySubMain->setStretch(0, 1);

    auto* box = qobject_cast<QBoxLayout*>(panMain->layout());
    if (!box) {
        box = new QVBoxLayout(panMain);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    // Head and main part go in at the top, above whatever the screen already has in panMain; only
    // the main part is given a stretch here.
    box->insertWidget(0, panHead);
    box->insertWidget(1, panSubMain, 1);

    for (QWidget* b : {static_cast<QWidget*>(sbtFirst), static_cast<QWidget*>(sbtPrior),
                       static_cast<QWidget*>(sbtNext), static_cast<QWidget*>(sbtLast),
                       static_cast<QWidget*>(bbtAdd), static_cast<QWidget*>(bbtDelete)})
        addBarButton(b);
    // New and delete come before save and cancel.
    for (QPushButton* b : {bbtSave, bbtCancel}) {
        buttonLayout()->removeWidget(b);
        // The position of delete is looked up after the button was taken out, as removing a button
        // may shift it. Save goes right behind delete (+1) and cancel behind save (+2), so the bar
        // reads delete, save, cancel.
        buttonLayout()->insertWidget(buttonLayout()->indexOf(bbtDelete) + 1 + (b == bbtCancel ? 1 : 0), b);
    }

    // Comes last because the generated controls are placed in panBody, which is set above.
    generateFields();
}

void TfrmHZI000::generateFields()
{
    // A screen without field specs keeps the columns and controls it was designed with.
    if (m_fields.isEmpty())
        return;
    QList<ColumnSpec> columns;
    for (const FieldSpec& f : std::as_const(m_fields)) {
        Qt::Alignment align = Qt::AlignLeft;
        if (f.control == FieldControl::Number || f.control == FieldControl::NumLabel)
            align = Qt::AlignRight;
        else if (f.control == FieldControl::Mask || f.control == FieldControl::Combo)
            align = Qt::AlignCenter;
        // Without a width of its own a column gets 7 pixels per character plus 8, within 40 to
        // 200: length 10 gives 78, length 3 would give 29 and becomes 40, length 30 would give 218
        // and becomes 200.
        const int width = f.width > 0 ? f.width : qBound(40, f.length * 7 + 8, 200);
        ColumnSpec c{f.field, f.title, width, align, f.flags};
        if (!f.mask.isEmpty())
            c = c.withMask(f.mask);
        columns.append(c);
    }
    rgrGrid->setColumns(columns);

    // Controls for the fields the form does not place itself.
    QList<const FieldSpec*> missing;
    // Taken once, before any control is generated, so only the controls placed by the screen count
    // as placed.
    const QList<QWidget*> all = findChildren<QWidget*>();
    for (const FieldSpec& f : std::as_const(m_fields)) {
        if (f.control == FieldControl::None)
            continue;
        // A label showing the column beside a placed control is no placed control.
        const bool wantLabel = f.control == FieldControl::Label || f.control == FieldControl::NumLabel;
        const bool placed = std::any_of(all.begin(), all.end(), [&](const QWidget* w) {
            return isValueControl(w) && hintOf(w) == f.title && (qobject_cast<const QLabel*>(w) != nullptr) == wantLabel;
        });
        // The list keeps pointers into m_fields, so m_fields must not change until the loop below
        // has finished.
        if (!placed)
            missing.append(&f);
    }
    if (missing.isEmpty())
        return;

    QLayout* layout = panBody->layout();
    QGridLayout* grid = qobject_cast<QGridLayout*>(layout);
    const bool ownLayout = layout == nullptr;
    // If the screen designed a layout for panBody, the generated controls are added at its end;
    // only a panel without a layout gets this new grid.
    if (ownLayout) {
        grid = new QGridLayout(panBody);
        grid->setContentsMargins(8, 8, 8, 8);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
    }
    for (const FieldSpec* f : std::as_const(missing)) {
        const QString name = camelName(f->field);
        QWidget* control = nullptr;
        switch (f->control) {
        case FieldControl::Edit: {
            auto* e = new QLineEdit(panBody);
            e->setObjectName(QStringLiteral("edt") + name);
            // Length 20 gives 152 pixels; length 4 would give 40 and is raised to 60, length 60
            // would give 432 and is cut to 360.
            e->setMaximumWidth(qBound(60, f->length * 7 + 12, 360));
            control = e;
            break;
        }
        case FieldControl::Memo: {
            auto* m = new QPlainTextEdit(panBody);
            m->setObjectName(QStringLiteral("mem") + name);
            m->setMinimumHeight(60);
            // Tab moves on to the next field instead of being typed into the memo.
            m->setTabChangesFocus(true);
            control = m;
            break;
        }
        case FieldControl::Mask: {
            auto* m = new RgMaskEdit(f->mask, panBody);
            m->setObjectName(QStringLiteral("mdt") + name);
            m->setMaximumWidth(120);
            control = m;
            break;
        }
        case FieldControl::Combo: {
            auto* c = new RgCodeCombo(panBody);
            c->setObjectName(QStringLiteral("cmb") + name);
            c->setMinimumWidth(140);
            c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            // Only noted here. The list itself is filled by fillFieldCodes, which formCreate
            // calls.
            if (!f->codeGroup.isEmpty())
                c->setProperty("codeGroup", f->codeGroup);
            control = c;
            break;
        }
        case FieldControl::Number: {
            auto* n = new RgNumEdit(panBody);
            n->setObjectName(QStringLiteral("wne") + name);
            n->setMaximumWidth(120);
            control = n;
            break;
        }
        case FieldControl::NumLabel: {
            auto* n = new RgNumLabel(panBody);
            n->setObjectName(QStringLiteral("wnl") + name);
            n->setFrameShape(QFrame::Panel);
            n->setFrameShadow(QFrame::Sunken);
            n->setMaximumWidth(120);
            control = n;
            break;
        }
        case FieldControl::Label: {
            auto* l = new RgLabel(panBody);
            l->setObjectName(QStringLiteral("wlb") + name);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            control = l;
            break;
        }
        case FieldControl::None: break;
        }
        if (!control)
            continue;
        // This ties the control to its column: boundControls and BoundColumn compare it with the
        // column title. Without it the control would neither show nor change the row.
        control->setProperty("hint", f->title);
        // Mask and number edits are line edits too, so they are excluded by name; only free text
        // gets the length limit.
        if (f->length > 0 && (qobject_cast<QLineEdit*>(control) || isMemo(control))
            && !qobject_cast<RgMaskEdit*>(control) && !qobject_cast<RgNumEdit*>(control))
            control->setProperty("maxBytes", f->length);
        auto* caption = new QLabel(f->label.isEmpty() ? f->title : f->label, panBody);
        caption->setObjectName(QStringLiteral("lbl") + name);
        caption->setBuddy(control);

        if (grid) {
            // An empty QGridLayout already reports one row, so in a new grid the first generated
            // field stands in row 1.
            const int row = grid->rowCount();
            grid->addWidget(caption, row, 0);
            grid->addWidget(control, row, 1);
        } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            form->addRow(caption, control);
        } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
            auto* line = new QHBoxLayout;
            line->addWidget(caption);
            line->addWidget(control, 1);
            box->addLayout(line);
        }
    }
    if (grid) {
        // rows from the top, as the screens are drawn
        if (ownLayout)
            grid->setColumnStretch(2, 1);
        // The stretch goes to a row behind the last one, which takes up the spare height and keeps
        // the fields together at the top.
        grid->setRowStretch(grid->rowCount(), 1);
    }
}

void TfrmHZI000::formCreate()
{
    TfrmZZI010::formCreate();
    popHotkey->add(QStringLiteral("popHotkeyGridBack"), QStringLiteral("변경내역"), QKeySequence(Qt::CTRL | Qt::Key_F2),
                   [this] { rgrGridBackDisPlay(); });

    // TEMP has to exist before the columns are read back below, so that setColumns keeps it as the
    // last one.
    ensureTempColumn();
    QList<ColumnSpec> columns = rgrGrid->columns();
    // Only columns without a background of their own get the default colour, so a colour chosen by
    // the screen stays.
    for (ColumnSpec& c : columns)
        if (!c.background.isValid())
            c.background = fromTColor(0xFFCCCC);
    rgrGrid->setColumns(columns);
    rgrGrid->setTitleColors(Qt::white, fromTColor(0xFF6666));
    rgrGrid->setCurrentRowColors(Qt::white, fromTColor(0xFF8888));
    QPalette pal = rgrGrid->palette();
    pal.setColor(QPalette::Highlight, fromTColor(0xFF8888));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    rgrGrid->setPalette(pal);

    fillFieldCodes();
    // Gives the log its columns before the first search; LoadGrid rebuilds them from the query's
    // fields.
    rebuildChangeLog(gridFields());
    connectBoundControls();

    // Tab passes over these buttons and stays among the input fields; a mouse click can still
    // focus them.
    for (QPushButton* b : {bbtSave, bbtCancel, bbtClose})
        b->setFocusPolicy(Qt::ClickFocus);

    if (auto* date = findChild<RgMaskEdit*>(QStringLiteral("mdtWorkDate"))) {
        // Connected before today's date is set, so the weekday label is filled by the same handler
        // as for a typed date. WorkDate is then also assigned directly, which covers the case that
        // the text did not change and no signal came.
        connect(date, &QLineEdit::textChanged, this, [this] { guard([this] { mdtWorkDateChange(); }); });
        date->setValue(TodayText());
        WorkDate = date->value();
    }
}

void TfrmHZI000::fillFieldCodes()
{
    MemGridModel* mem = rgrGrid->memModel();
    for (const FieldSpec& f : std::as_const(m_fields)) {
        if (f.control != FieldControl::Combo || f.codeGroup.isEmpty())
            continue;
        const int column = mem->fieldIndex(f.field);
        // Only a column that has no pick list yet is filled, so a list set by the screen itself is
        // kept. The combos in the detail part follow the same rule through count() == 0.
        if (column >= 0 && !mem->column(column).isPickList())
            FillGridComboFromCode(*mem, column, f.codeGroup);
    }
    for (const Bound& b : boundControls()) {
        auto* combo = qobject_cast<RgCodeCombo*>(b.control);
        const QString group = combo ? combo->property("codeGroup").toString() : QString();
        if (combo && !group.isEmpty() && combo->count() == 0)
            FillComboFromCode(*combo, group);
    }
}

void TfrmHZI000::connectBoundControls()
{
    for (const Bound& b : boundControls()) {
        QWidget* w = b.control;
        if (w->property(kConnectedProperty).toBool())
            continue;
        w->setProperty(kConnectedProperty, true);
        // RgNumEdit is tested before QLineEdit because it is a line edit as well and would
        // otherwise report by textChanged. Labels among the bound controls are marked but connect
        // nothing, as the user cannot edit them.
        if (auto* n = qobject_cast<RgNumEdit*>(w)) {
            connect(n, &RgNumEdit::valueChanged, this, [this, n] { guard([this, n] { edtValueChange(n); }); });
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            connect(e, &QLineEdit::textChanged, this, [this, e] { guard([this, e] { edtChange(e); }); });
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // a combo changed from code reports nothing (as a fill must not)
            connect(c, &QComboBox::activated, this, [this, c] { guard([this, c] { edtChange(c); }); });
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            connect(p, &QPlainTextEdit::textChanged, this, [this, p] { guard([this, p] { edtChange(p); }); });
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            connect(t, &QTextEdit::textChanged, this, [this, t] { guard([this, t] { edtChange(t); }); });
        }
    }
}

// ---- columns and binding -------------------------------------------------

int TfrmHZI000::tempColumn() const
{
    // Looks at the last column only. If a screen appended a column behind TEMP this would return
    // -1, and IsNewRow would then report all rows as new.
    const MemGridModel* mem = rgrGrid->memModel();
    const int n = mem->columnCount();
    return n > 0 && mem->column(n - 1).field.compare(kTemp, Qt::CaseInsensitive) == 0 ? n - 1 : -1;
}

void TfrmHZI000::ensureTempColumn()
{
    if (tempColumn() < 0)
        rgrGrid->memModel()->appendColumn(ColumnSpec::hiddenColumn(kTemp));
}

QStringList TfrmHZI000::gridFields() const
{
    QStringList out;
    const QList<ColumnSpec> columns = rgrGrid->columns();
    const int temp = tempColumn();
    // TEMP is left out, so the log and the parameters made from it do not contain it.
    for (int c = 0; c < columns.size(); ++c)
        if (c != temp)
            out.append(columns.at(c).field);
    return out;
}

void TfrmHZI000::rebuildChangeLog(const QStringList& fields)
{
    // Column i of the log takes its cells from column i of the grid (see LogEntry), so the query
    // has to deliver its fields in the order of the grid columns. Field names serve as titles
    // because the parameter names are built from the titles. Widths are borrowed by position, at
    // least 80. Old rows are cleared first, as they would not fit the new columns.
    const QList<ColumnSpec> grid = rgrGrid->columns();
    QList<ColumnSpec> columns;
    for (int i = 0; i < fields.size(); ++i) {
        const int width = i < grid.size() ? qMax(80, grid.at(i).width) : 80;
        columns.append(ColumnSpec{fields.at(i), fields.at(i), width});
    }
    columns.append(ColumnSpec{kEditStatus, kEditStatus, 20});
    ChangeLog->clear();
    ChangeLog->setColumns(columns);
}

// Pairs each value control with the first column whose title equals its hint; a control without a
// match is left out. Several controls may share one column, for instance an edit and a label
// beside it. The list is built anew at each call, so controls added later are found and no pointer
// to a deleted one is kept.
QList<TfrmHZI000::Bound> TfrmHZI000::boundControls() const
{
    QList<Bound> out;
    const MemGridModel* mem = rgrGrid->memModel();
    if (!mem)
        return out;
    const QList<QWidget*> all = findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!isValueControl(w))
            continue;
        const QString hint = hintOf(w);
        if (hint.isEmpty())
            continue;
        for (int c = 0; c < mem->columnCount(); ++c) {
            if (mem->column(c).title == hint) {
                out.append({w, c});
                break;
            }
        }
    }
    return out;
}

// The rule of boundControls for a single control; -1 means the control belongs to no column.
int TfrmHZI000::BoundColumn(const QWidget* control) const
{
    if (!control || !isValueControl(control))
        return -1;
    const QString hint = hintOf(control);
    if (hint.isEmpty())
        return -1;
    const MemGridModel* mem = rgrGrid->memModel();
    for (int c = 0; c < mem->columnCount(); ++c)
        if (mem->column(c).title == hint)
            return c;
    return -1;
}

QString TfrmHZI000::controlCell(QWidget* w) const
{
    // Special kinds are asked before the general ones they derive from, since a mask or number
    // edit would also pass as QLineEdit and RgNumLabel as QLabel. A blank mask gives an empty
    // string, so its fixed characters do not get into the cell.
    if (auto* m = qobject_cast<RgMaskEdit*>(w))
        return m->isBlank() ? QString() : m->value();
    if (auto* n = qobject_cast<RgNumEdit*>(w))
        return n->valueText();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<RgCodeCombo*>(w))
        return c->value();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* n = qobject_cast<RgNumLabel*>(w))
        return QString::number(n->value());
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return QString();
}

bool TfrmHZI000::IsNewRow(int row) const
{
    const int temp = tempColumn();
    // LoadGrid alone writes "Y" here, while a row appended by the user has an empty cell. Saved
    // rows lose the "new" state only through the reload after a save.
    return temp < 0 || rgrGrid->memModel()->cell(row, temp) != QLatin1String("Y");
}

bool TfrmHZI000::IsBlankRow(int row) const
{
    const MemGridModel* mem = rgrGrid->memModel();
    if (row < 0 || row >= mem->rowCount() || !IsNewRow(row))
        return false;
    // What ShowRow put into a new row is no entry of the user's, whatever it
    // holds; a touched row counts even when it holds exactly those defaults.
    if (mem->rowState(row) != MemGridModel::RowNew)
        return true;
    // A touched row whose cells have all been emptied again counts as blank. One that holds "0" in
    // a number column does not.
    for (int c = 0; c < mem->columnCount(); ++c)
        if (!mem->cell(row, c).trimmed().isEmpty())
            return false;
    return true;
}

void TfrmHZI000::touchCurrentRow()
{
    MemGridModel* mem = rgrGrid->memModel();
    const int row = rgrGrid->currentRow();
    // RowNew is the mark by which IsBlankRow tells a user's entry from the defaults ShowRow filled
    // in. Rows read from the database keep their state.
    if (row >= 0 && row < mem->rowCount() && IsNewRow(row))
        mem->setRowState(row, MemGridModel::RowNew);
}

bool TfrmHZI000::HasUnsavedChanges() const
{
    // Three places can hold unsaved work: the log with posted changes and deletions, the edit of
    // the current row that is not posted yet, and new rows, which do not appear in the log.
    return ChangeLog->rowCount() > 0 || Modified || HasFilledNewRow();
}

bool TfrmHZI000::HasFilledNewRow() const
{
    const MemGridModel* mem = rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        if (IsNewRow(r) && !IsBlankRow(r))
            return true;
    return false;
}

QStringList TfrmHZI000::LogEntry(int row, const QString& status) const
{
    const MemGridModel* mem = rgrGrid->memModel();
    const int n = ChangeLog->columnCount();
    QStringList cells;
    // The last log column is kept for the status. With five log columns, cells 0 to 3 come from
    // the grid and the fifth is "1", "2" or "3".
    for (int c = 0; c + 1 < n; ++c)
        cells.append(mem->cell(row, c));
    cells.append(status);
    return cells;
}

// ---- overridable steps -------------------------------------------------------

void TfrmHZI000::ShowRow()
{
    MemGridModel* mem = rgrGrid->memModel();
    const int row = rgrGrid->currentRow();
    if (mem->rowCount() == 0 || row < 0)
        return;
    // Setting a control's value makes it signal a change. While Loading is true edtChange and
    // edtValueChange return at once, so showing a row does not mark it as modified. The old value
    // comes back when the method ends, also by an exception.
    QScopedValueRollback loading(Loading, true);
    const bool isNew = IsNewRow(row);
    for (const Bound& b : boundControls()) {
        QWidget* w = b.control;
        const QString cell = mem->cell(row, b.column);
        if (auto* m = qobject_cast<RgMaskEdit*>(w)) {
            m->setValue(cell);
        } else if (auto* n = qobject_cast<RgNumEdit*>(w)) {
            // The zero is written into the grid as well, so the cell that will be saved agrees
            // with what the control shows.
            if (cell.isEmpty())
                mem->setCell(row, b.column, QStringLiteral("0"));
            n->setValueText(cell.isEmpty() ? QStringLiteral("0") : cell);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(cell);
        } else if (auto* c = qobject_cast<RgCodeCombo*>(w)) {
            // Only an empty new row starts at the first code; a stored code
            // (in the list or not) is shown and kept as it is.
            if (cell.isEmpty() && isNew && c->count() > 0) {
                // The first code is also stored in the cell. Otherwise the user would see a code
                // that the saved row does not contain.
                c->setItemIndex(0);
                mem->setCell(row, b.column, c->value());
            } else {
                c->setValue(cell);
            }
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // A text that is not in the list gives index -1, and the combo shows no selection.
            c->setCurrentIndex(c->findText(cell));
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            p->setPlainText(cell);
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            t->setPlainText(cell);
        } else if (auto* n = qobject_cast<RgNumLabel*>(w)) {
            if (cell.isEmpty())
                mem->setCell(row, b.column, QStringLiteral("0"));
            n->setValue(StrToInt64Safe(cell));
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // A plain value label shows the column's display text, not the raw cell value.
            l->setText(mem->column(b.column).displayText(cell));
        }
    }
}

void TfrmHZI000::ControlChanged(QWidget* control)
{
    MemGridModel* mem = rgrGrid->memModel();
    const int row = rgrGrid->currentRow();
    // Modified must be set before the call, as edtChange does, or the edit is not written to the
    // cell.
    if (!Modified || mem->rowCount() == 0 || mem->columnCount() == 0 || row < 0)
        return;
    const int column = BoundColumn(control);
    if (column < 0)
        return;
    // A saved row keeps its key: it is sent under the key it was read with.
    if (mem->column(column).required() && !IsNewRow(row))
        return;
    mem->setCell(row, column, controlCell(control));
}

bool TfrmHZI000::SaveData()
{
    MemGridModel* mem = rgrGrid->memModel();
    // New rows are sent as "2" at each attempt and never kept in the log,
    // so a failed attempt and its retry send exactly the same calls.
    QVector<QStringList> calls = changeLogRows();
    // Without TEMP each row would look new and the whole grid would be sent as inserts, so in that
    // case only the log is sent.
    if (tempColumn() >= 0) {
        for (int r = 0; r < mem->rowCount(); ++r)
            if (IsNewRow(r) && !IsBlankRow(r))
                calls.append(LogEntry(r, kNew));
    }
    const QList<ColumnSpec> columns = ChangeLog->columns();
    // The log goes first, in the order the changes were posted, followed by the new rows from top
    // to bottom of the grid.
    for (const QStringList& call : std::as_const(calls)) {
        for (int c = 0; c < columns.size(); ++c) {
            // The log column GAME_DATE feeds the parameter AGAME_DATE. A column the procedure has
            // no parameter for is skipped, so a grid may show more than is saved.
            const QString name = QStringLiteral("A") + columns.at(c).title;
            if (prcSaveData.hasParam(name))
                prcSaveData.setParam(name, call.value(c));
        }
        setAuditParams(prcSaveData, true);   // every save procedure of this base declares both
        prcSaveData.exec();
        const QString refusal = prcSaveData.refusal();
        // A refusal reported by the procedure becomes an exception, so the remaining calls are not
        // made and bbtSaveClick's undo step can put the log back.
        if (!refusal.isEmpty())
            throw DbError(refusal);
    }
    // This happens before runSave has finished. If the commit fails afterwards, bbtSaveClick
    // restores the log from its own copy.
    ChangeLog->clear();
    return true;
}

bool TfrmHZI000::AfterSave()
{
    // The save is already committed when this step runs, so it cannot take anything back.
    return true;
}

// ---- members -----------------------------------------------------------------

bool TfrmHZI000::LoadGrid()
{
    if (!qryQuery.sql().isEmpty()) {
        // With a parameter still unset nothing is read or cleared: the user gets a status line and
        // the grid and log stay as they are.
        const QString missing = qryQuery.firstUnsetParam();
        if (!missing.isEmpty()) {
            SetStatusMsg(missing + QStringLiteral(" 파라미터가 없습니다."));
            return false;
        }
        qryQuery.open();
    }
    QueryCloser closer(qryQuery);
    WaitCursor wait;
    SetStatusMsg(QStringLiteral("자료를 불러오고 있습니다. 잠시 기다리십시오."));

    ensureTempColumn();
    // The log follows the query's fields when there is a query, else the grid's own columns
    // without TEMP.
    const QStringList fields = qryQuery.isOpen() ? qryQuery.fieldNames() : gridFields();
    rebuildChangeLog(fields);

    MemGridModel* mem = rgrGrid->memModel();
    const int temp = tempColumn();
    mem->beginUpdate();
    mem->clear();
    if (qryQuery.isOpen()) {
        for (const QStringList& record : qryQuery.rows()) {
            QStringList cells;
            // Fields are copied by position. With five grid columns (TEMP at index 4) and three
            // query fields, cells 0 to 2 are filled, cell 3 stays empty and cell 4 becomes "Y".
            // Query fields beyond the grid's columns are not shown.
            for (int c = 0; c < mem->columnCount(); ++c)
                cells.append(c != temp && c < record.size() ? record.at(c) : QString());
            cells[temp] = QStringLiteral("Y");
            mem->appendRow(cells, MemGridModel::RowLoaded);
        }
    }
    mem->endUpdate();
    if (mem->rowCount() > 0)
        rgrGrid->setCurrentRow(0);
    // Reset at the end, because selecting the first row can run the row handlers; a freshly read
    // grid has nothing to save.
    ChangeLog->clear();
    Modified = false;

    qryQuery.close();
    wait.restore();
    SetStatusMsg(QString());
    return true;
}

void TfrmHZI000::LogRow(const QString& status, int row)
{
    MemGridModel* mem = rgrGrid->memModel();
    if (mem->rowCount() == 0)
        return;
    // A negative row stands for the current one.
    if (row < 0)
        row = rgrGrid->currentRow();
    if (row < 0 || row >= mem->rowCount())
        return;
    // A row not saved yet is sent whole as new at save time.
    if ((status == kChanged || status == kDeleted) && IsNewRow(row))
        return;
    // Entries are not merged. A row posted twice has two lines, and both are sent in that order,
    // so the later values win. The cells are copied now, so later edits or the removal of the row
    // do not alter the entry.
    ChangeLog->appendRow(LogEntry(row, status), MemGridModel::RowLoaded);
}

void TfrmHZI000::EnableKeys(bool enabled)
{
    const MemGridModel* mem = rgrGrid->memModel();
    // Required columns are treated as the row's key. They are open for a new row and locked for a
    // saved one, which ControlChanged backs up by refusing such a change.
    for (const Bound& b : boundControls())
        if (mem->column(b.column).required() && isEditControl(b.control))
            b.control->setEnabled(enabled);
}

void TfrmHZI000::ProtectedFields(const QStringList& fields)
{
    if (ProtectKeyFits())
        return;
    const MemGridModel* mem = rgrGrid->memModel();
    for (const Bound& b : boundControls()) {
        auto* e = qobject_cast<QLineEdit*>(b.control);
        if (e && fields.contains(mem->column(b.column).field, Qt::CaseInsensitive)) {
            // The text can still be clicked and copied, but Tab no longer stops there. Bound
            // controls that are not line edits are left unchanged.
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::ClickFocus);
        }
    }
}

void TfrmHZI000::ClearBody()
{
    if (!panBody)
        return;
    // Clearing the controls signals changes too. With Loading set they do not reach the grid's
    // current row.
    QScopedValueRollback loading(Loading, true);
    const QList<QWidget*> all = panBody->findChildren<QWidget*>();
    for (QWidget* w : all) {
        // Only controls up to four levels below panBody are cleared; depth 1 is a direct child of
        // the panel.
        if (depthBelow(w, panBody) > 4)
            continue;
        // These labels are emptied even without a bound column, while other controls are touched
        // only if they have one.
        if (qobject_cast<RgLabel*>(w)) {
            static_cast<QLabel*>(w)->clear();
            continue;
        }
        if (BoundColumn(w) < 0)
            continue;
        if (auto* m = qobject_cast<RgMaskEdit*>(w))
            m->clear();
        else if (auto* n = qobject_cast<RgNumEdit*>(w))
            n->setValue(0);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* c = qobject_cast<RgCodeCombo*>(w))
            c->setItemIndex(-1);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->clear();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->clear();
    }
}

void TfrmHZI000::ClearGrid()
{
    rgrGrid->memModel()->clear();
}

bool TfrmHZI000::ClearChangeLog()
{
    try {
        ChangeLog->clear();
        qryQuery.close();
    } catch (const std::exception&) {
        // The caller learns of a failure by the result: bbtCancelClick then stops before it clears
        // the controls and the grid.
        return false;
    }
    return true;
}

bool TfrmHZI000::PostRow()
{
    // A successful post leads to afterPost and so to the log entry of a saved row. When the grid
    // refuses the row, Modified stays true, so the edit still counts as unsaved.
    if (rgrGrid->currentRow() >= 0 && !rgrGrid->post(true))
        return false;
    Modified = false;
    return true;
}

QVector<QStringList> TfrmHZI000::changeLogRows() const
{
    QVector<QStringList> rows;
    for (int r = 0; r < ChangeLog->rowCount(); ++r)
        rows.append(ChangeLog->rowCells(r));
    return rows;
}

void TfrmHZI000::restoreChangeLog(const QVector<QStringList>& rows)
{
    ChangeLog->beginUpdate();
    ChangeLog->clear();
    for (const QStringList& cells : rows)
        ChangeLog->appendRow(cells, MemGridModel::RowLoaded);
    ChangeLog->endUpdate();
}

void TfrmHZI000::focusAfterGrid()
{
    // The grid itself takes no input, so after a row change the focus goes on to the next field in
    // tab order.
    if (QWidget* w = nextTabStop(rgrGrid))
        w->setFocus(Qt::TabFocusReason);
}

// ---- handlers ------------------------------------------------------------------

void TfrmHZI000::mdtWorkDateChange()
{
    auto* date = findChild<RgMaskEdit*>(QStringLiteral("mdtWorkDate"));
    if (!date)
        return;
    // Runs at each change of the text, so WorkDate may hold a date that is only partly typed. The
    // weekday is shown only once IsValidDate8 accepts the value, and is blank until then.
    WorkDate = date->value();
    if (auto* yoil = findChild<RgLabel*>(QStringLiteral("wlbYoil")))
        yoil->setText(IsValidDate8(WorkDate) ? GetDbDayName(WorkDate) : QString());
}

void TfrmHZI000::edtChange(QWidget* control)
{
    if (Loading)
        return;
    SetStatusMsg(QString());
    // Order matters: ControlChanged returns at once unless Modified is set. The row is touched
    // first, so a new row counts as filled in even if the entry equals its default.
    Modified = true;
    touchCurrentRow();
    ControlChanged(control);
}

void TfrmHZI000::edtValueChange(QWidget* control)
{
    // Number edits arrive here through valueChanged; the steps and their order are those of
    // edtChange.
    if (Loading)
        return;
    SetStatusMsg(QString());
    Modified = true;
    touchCurrentRow();
    ControlChanged(control);
}

bool TfrmHZI000::edtKeyDown(QWidget* control, QKeyEvent* e)
{
    if (e->modifiers() != Qt::NoModifier || (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down))
        return false;
    // Goes through the buttons' click, so a disabled button also stops the key. Only a combo
    // reports the key as used; other controls still receive it.
    if (e->key() == Qt::Key_Up)
        sbtPrior->click();
    else
        sbtNext->click();
    // Up and Down never change a combo's selection.
    return qobject_cast<QComboBox*>(control) != nullptr;
}

bool TfrmHZI000::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Memos need Up and Down to move between their text lines, and the grid moves by itself,
        // so both are left out.
        if (w && panMain && panMain->isAncestorOf(w) && !rgrGrid->isAncestorOf(w) && !isMemo(w)) {
            bool used = false;
            guard([&] { used = edtKeyDown(w, static_cast<QKeyEvent*>(e)); });
            if (used)
                return true;
        }
    }
    return TfrmZZI010::eventFilter(watched, e);
}

void TfrmHZI000::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    // LoadGrid has already put the reason in the status line, so the handler ends without a box
    // and before the base class step.
    if (!LoadGrid())
        throw SilentAbort();
    TfrmZZI010::bbtSearchClick();
    rgrGrid->setFocus();
    NewRow = false;
    if (rgrGrid->memModel()->rowCount() > 0) {
        // Set here because rgrGridRowEnter leaves the keys alone in search mode. A search that
        // finds nothing continues with one blank new row whose keys are open.
        EnableKeys(false);
    } else {
        rgrGrid->appendRow();
        EnableKeys(true);
    }
    ShowRow();
    focusAfterGrid();
}

void TfrmHZI000::bbtSaveClick()
{
    checkButton(bbtSave);
    // Takes the focus off the detail control, so whatever it does on losing the focus happens
    // before the row is posted.
    bbtSave->setFocus();
    TfrmZZI010::bbtSaveClick();
    // The current edit has to be in the log before it is copied and sent; if the grid refuses the
    // row, nothing is saved.
    if (Modified && !PostRow())
        throw SilentAbort();
    if (!MsgConfirm(QStringLiteral("저장 하시겠습니까?")))
        throw SilentAbort();
    if (prcSaveData.procName().isEmpty()) {
        SetStatusMsg(QStringLiteral("스토어드 프로시져가 지정되지 않았습니다."));
        throw SilentAbort();
    }
    if (!BeforeSaveTransaction())
        throw SilentAbort();

    // Whatever goes wrong before the commit, the log is put back as it was,
    // so the retry sends each change exactly once.
    const QVector<QStringList> logBefore = changeLogRows();
    runSave(
        objectName(),
        [this] {
            if (!SaveData())
                throw SilentAbort();   // the screen chose to write nothing
        },
        [this, &logBefore] { restoreChangeLog(logBefore); });
    AfterSave();
    SetStatusMsg(QStringLiteral("자료를 저장했습니다."));
    Modified = false;

    // The reload selects the first row, so the position is remembered to return to it. If row 9
    // was current and 7 rows come back, min(9, 6) selects row 6, the last one.
    const int row = rgrGrid->currentRow();
    ClearGrid();
    bool loaded = false;
    try {
        // The data is committed by now, so a failed reload must not look like a failed save. The
        // user is told to cancel and search again.
        loaded = LoadGrid();
    } catch (const std::exception&) {
        loaded = false;
    }
    if (loaded) {
        const int n = rgrGrid->memModel()->rowCount();
        if (row >= 0 && n > 0)
            rgrGrid->setCurrentRow(qMin(row, n - 1));
        SetStatusMsg(QStringLiteral("자료를 저장했습니다."));   // the reload cleared it
    } else {
        MsgInfo(QStringLiteral("자료를 불러오는중에 문제가 발생했습니다. 취소후 다시 조회하십시요"));
    }
}

void TfrmHZI000::bbtCancelClick()
{
    checkButton(bbtCancel);
    bbtCancel->setFocus();
    // Nothing is dropped before the user has agreed; without unsaved work no question is asked.
    if (HasUnsavedChanges() && !MsgConfirm(QStringLiteral("변경된 자료가 있습니다.\r정말 취소하시겠습니까?")))
        throw SilentAbort();
    if (!ClearChangeLog())
        throw SilentAbort();
    ClearBody();
    ClearGrid();
    // Both flags are reset before the base class step, so nothing still counts as unsaved when it
    // runs.
    Modified = false;
    NewRow = false;
    TfrmZZI010::bbtCancelClick();
}

void TfrmHZI000::bbtCloseClick()
{
    checkButton(bbtClose);
    // The close protocol asks about unsaved changes (HasUnsavedChanges), for
    // this button as for F12 and the main window's shut-down.
    TfrmZZI010::bbtCloseClick();
}

void TfrmHZI000::bbtAddClick()
{
    SetStatusMsg(QString());
    checkButton(bbtAdd);
    const int row = rgrGrid->currentRow();
    if (row >= 0 && IsBlankRow(row))
        return;   // already on a blank new row
    // Must be set before appendRow, because the row change it causes runs rgrGridRowEnter, which
    // reads the flag to open the keys and then resets it.
    NewRow = true;
    if (!rgrGrid->appendRow())
        NewRow = false;   // the current row could not be left
}

void TfrmHZI000::bbtDeleteClick()
{
    SetStatusMsg(QString());
    checkButton(bbtDelete);
    if (rgrGrid->memModel()->rowCount() > 0 && MsgConfirm(QStringLiteral("현재 자료를 삭제하시겠습니까?"))) {
        // The length of the log is kept so that exactly the entries added by a refused deletion
        // can be taken off again.
        const int logged = ChangeLog->rowCount();
        // Logged before the row disappears, because the entry copies its cells. A row that was not
        // saved yet gets no entry and simply leaves the grid; a saved one is deleted in the
        // database only at the next save.
        LogRow(kDeleted);
        // Otherwise leaving the row would post it and log a change for a row that is going away.
        Modified = false;
        if (!rgrGrid->deleteCurrentRow()) {
            while (ChangeLog->rowCount() > logged)
                ChangeLog->removeRow(ChangeLog->rowCount() - 1);
        }
    }
    rgrGrid->setFocus();
}

void TfrmHZI000::sbtFirstClick()
{
    checkButton(sbtFirst);
    SetStatusMsg(QString());
    // Moving to another row runs the grid's row handlers, so an edited row is posted on the way
    // out, here as in the other three steps.
    moveRecord(rgrGrid, NavStep::First);
}

void TfrmHZI000::sbtPriorClick()
{
    checkButton(sbtPrior);
    SetStatusMsg(QString());
    moveRecord(rgrGrid, NavStep::Prior);
}

void TfrmHZI000::sbtNextClick()
{
    checkButton(sbtNext);
    SetStatusMsg(QString());
    moveRecord(rgrGrid, NavStep::Next);
}

void TfrmHZI000::sbtLastClick()
{
    checkButton(sbtLast);
    SetStatusMsg(QString());
    moveRecord(rgrGrid, NavStep::Last);
}

void TfrmHZI000::rgrGridRowChange()
{
    ShowRow();
    focusAfterGrid();
}

void TfrmHZI000::rgrGridAfterPost()
{
    // LogRow ignores rows that are not saved yet, so posting a new row leaves the log unchanged.
    LogRow(kChanged);
}

void TfrmHZI000::rgrGridRowEnter()
{
    const int row = rgrGrid->currentRow();
    // Keys are editable only where the row is not saved yet.
    if (row >= 0 && !inSearchMode())
        EnableKeys(NewRow || IsNewRow(row));
    // The flag serves one row change only; after that TEMP alone tells whether a row is new.
    NewRow = false;
}

void TfrmHZI000::rgrGridRowExit()
{
    // A row that was only looked at is not posted, so browsing adds nothing to the log.
    if (Modified)
        PostRow();
}

void TfrmHZI000::rgrGridDrawRow(int, int, bool current, QColor& foreground, QColor& background)
{
    if (current) {
        foreground = Qt::white;
        background = fromTColor(clBlue);
    }
}

void TfrmHZI000::rgrGridInputRefused(const QString& text, int, int column)
{
    MsgInfo(text);
    for (const Bound& b : boundControls()) {
        // The grid cannot be edited directly, so the user is led to the detail control of the
        // refused column. A disabled control is passed over, as it cannot take the focus.
        if (b.column == column && b.control->isEnabled()) {
            b.control->setFocus();
            break;
        }
    }
}

void TfrmHZI000::popHotkeyAddClick()
{
    checkButton(bbtAdd);
    // The hot key takes the focus to the button and clicks it, so it runs the same handler as the
    // mouse and the detail control loses the focus first.
    bbtAdd->setFocus();
    bbtAdd->click();
}

void TfrmHZI000::popHotkeyDeleteClick()
{
    checkButton(bbtDelete);
    bbtDelete->setFocus();
    bbtDelete->click();
}

void TfrmHZI000::rgrGridBackDisPlay()
{
    std::unique_ptr<TfrmHZH999> window(createForm<TfrmHZH999>(this));
    // The window receives a copy of the log, so looking at it changes nothing that will be saved.
    window->LoadFrom(*ChangeLog);
    window->showModal();
}
