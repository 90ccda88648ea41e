/*
 * Puts a query's result into a grid and offers record buttons, a column chooser and an Excel
 * export around it. openDataset() fills cdsQuery either whole or page by page, and m_pages is set
 * only in the second case. excelSheet() looks at it to decide whether the grid's rows are enough
 * or the search must be read again. The chooser and the export both follow the grid's header, so
 * moved and hidden columns are respected.
 */
#include "ZZS020.h"
#include "Errors.h"
#include "ExcelExport.h"
#include "GridNavigation.h"
#include "HotkeyMenu.h"
#include "QueryPages.h"
#include "WaitCursor.h"
#include "rg/RgGrid.h"
#include "ui_ZZS020.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

TfrmZZS020::TfrmZZS020(QWidget* parent)
    : TfrmZZS010(parent), cdsQuery(*new DatasetModel(this)), ui(std::make_unique<Ui::frmZZS020>())
{
    ui->setupUi(this);
    setObjectName(QString());
    rgrGrid = ui->rgrGrid;
    splSplitter = ui->splSplitter;
    panInfo = ui->panInfo;
    sbtFirst = ui->sbtFirst;
    sbtPrior = ui->sbtPrior;
    sbtNext = ui->sbtNext;
    sbtLast = ui->sbtLast;
    bbtExcel = ui->bbtExcel;
    panInfo->hide();
    // The reference member had to be bound before setupUi() made the grid, so the form was the
    // model's first parent.
    cdsQuery.setParent(rgrGrid);
    rgrGrid->setModel(&cdsQuery);
    rgrGrid->setEnterMovesLikeTab(true);

    popGrid = new QMenu(this);
    popGrid->setObjectName(QStringLiteral("popGrid"));
    rgrGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // popGridPopup() can throw SilentAbort, and Qt does not support exceptions leaving a slot, so
    // the call goes through guard().
    connect(rgrGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { guard([&] { popGridPopup(pos); }); });
    connect(popGrid, &QMenu::triggered, this, [this](QAction* a) { guard([&] { popGridClick(a); }); });

    connectNavigation({sbtFirst, sbtPrior, sbtNext, sbtLast}, rgrGrid);
    onClick(bbtExcel, [this] { bbtExcelClick(); });
    popHotkey->add(QStringLiteral("popHotkeyExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_F11),
                   [this] { bbtExcelClick(); });
}

TfrmZZS020::~TfrmZZS020() = default;

void TfrmZZS020::adoptUi()
{
    TfrmZZS010::adoptUi();
    auto* box = qobject_cast<QBoxLayout*>(panMain->layout());
    if (!box) {
        box = new QHBoxLayout(panMain);
        box->setContentsMargins(0, 0, 0, 0);
    }
    box->addWidget(splSplitter);
    for (QWidget* b : {static_cast<QWidget*>(sbtFirst), static_cast<QWidget*>(sbtPrior),
                       static_cast<QWidget*>(sbtNext), static_cast<QWidget*>(sbtLast)})
        addBarButton(b);
    // right-anchored, beside the close button
    bbtExcel->setParent(panButtons);
    // The new button takes the last item's index and pushes that item on: with 3 items it goes in
    // at 2 and the old last one moves to 3.
    buttonLayout()->insertWidget(buttonLayout()->count() - 1, bbtExcel);
    bbtExcel->setAutoDefault(false);
}

void TfrmZZS020::formCreate()
{
    TfrmZZS010::formCreate();
}

void TfrmZZS020::openDataset()
{
    // Dropped before anything can fail, so that excelSheet() cannot read an earlier search again
    // after a failed or unpaged one.
    m_pages.reset();
    if (!m_readsInPages) {
        qryQuery.open();
        cdsQuery.setResult(qryQuery.fieldNames(), qryQuery.rows());
        qryQuery.close();
        return;
    }
    // Shared because the reader below keeps its own copy of the pointer: it stays valid for the
    // grid even after m_pages is reset.
    auto pages = std::make_shared<QueryPages>(qryQuery);
    // Read outside guard(), so a failure of the first page reaches the caller before the grid's
    // dataset is touched.
    const QVector<QStringList> first = pages->read(0, kPageRows);
    // a later page is read from the grid's scrolling: its failure is told here
    const auto readLater = [pages](int offset, int count) {
        // Stays without a value when the read throws, which keeps a failure apart from a page that
        // has no rows.
        std::optional<QVector<QStringList>> rows;
        guard([&] { rows = pages->read(offset, count); });
        return rows;
    };
    cdsQuery.setPagedResult(pages->fieldNames(), first, readLater, kPageRows);
    m_pages = std::move(pages);
}

void TfrmZZS020::bbtSearchClick()
{
    TfrmZZS010::bbtSearchClick();
    // The chooser takes the columns the model has at this moment. A screen that opens its dataset
    // after calling this method has to rebuild the chooser itself.
    rebuildColumnChooser();
}

void TfrmZZS020::rebuildColumnChooser()
{
    popGrid->clear();
    QHeaderView* header = rgrGrid->horizontalHeader();
    const int n = rgrGrid->model() ? rgrGrid->model()->columnCount() : 0;
    for (int visual = 0; visual < n; ++visual) {
        // Items are listed in the order on screen but carry the logical column: if column 3 was
        // dragged to the front, the first item holds 3, and popGridClick() hides the right one.
        const int column = header->logicalIndex(visual);
        QAction* item = popGrid->addAction(rgrGrid->model()->headerData(column, Qt::Horizontal).toString());
        item->setCheckable(true);
        item->setChecked(!rgrGrid->isColumnHidden(column));
        item->setData(column);
    }
}

void TfrmZZS020::popGridPopup(const QPoint& pos)
{
    if (m_groupedRows)
        throw SilentAbort();
    popGrid->popup(rgrGrid->viewport()->mapToGlobal(pos));
}

void TfrmZZS020::popGridClick(QAction* item)
{
    // the menu has toggled the mark already
    rgrGrid->setColumnHidden(item->data().toInt(), !item->isChecked());
}

ExcelSheet TfrmZZS020::excelSheet() const
{
    ExcelSheet sheet;
    sheet.open = cdsQuery.isOpen();
    sheet.caption = windowTitle();
    const QHeaderView* header = rgrGrid->horizontalHeader();
    const QList<ColumnSpec> specs = rgrGrid->columns();
    const int n = rgrGrid->model() ? rgrGrid->model()->columnCount() : 0;
    for (int visual = 0; visual < n; ++visual) {
        const int column = header->logicalIndex(visual);
        ExcelColumn c;
        // Columns past the specs fall back to the field name: with 3 specs and 5 fields, columns 3
        // and 4 are titled by their fields.
        if (column < specs.size()) {
            c.field = specs[column].field;
            c.title = specs[column].title;
            c.rightAligned = (specs[column].alignment & Qt::AlignRight) != 0;
        } else {
            c.field = cdsQuery.fieldNames().value(column);
            c.title = c.field;
        }
        c.hidden = rgrGrid->isColumnHidden(column);
        sheet.columns.append(c);
    }
    sheet.fields = cdsQuery.fieldNames();
    // Only a paged grid with rows still to fetch needs the database; otherwise the loop at the end
    // copies the rows already held.
    if (sheet.open && m_pages && !cdsQuery.fetchedAll()) {
        // a fresh copy: the pages' own query keeps the grid's next page
        QueryPages all(m_pages->query());
        // The one extra row lets the export tell a result that is too long from one that just
        // fits.
        for (QStringList& r : all.read(0, kExcelMaxRecords + 1))
            sheet.rows.append(std::move(r));
        return sheet;
    }
    for (int r = 0; r < cdsQuery.recordCount(); ++r)
        sheet.rows.append(cdsQuery.record(r));
    return sheet;
}

void TfrmZZS020::bbtExcelClick()
{
    ExcelScreen screen;
    screen.parent = this;
    screen.programCode = statusPanel(0);
    screen.status = [this](const QString& t) { SetStatusMsg(t); };
    // isHidden() is asked rather than !isVisible(), which would also be true while a parent window
    // is not shown.
    screen.available = !bbtExcel->isHidden() && bbtExcel->isEnabled();
    if (!screen.available) {
        ExcelClick(ExcelSheet(), screen);   // the status cleared, nothing read
        return;
    }
    ExcelSheet sheet;
    {
        // The block confines the wait cursor to the reading, so it is gone before ExcelClick()
        // starts.
        WaitCursor wait;
        sheet = excelSheet();
    }
    ExcelClick(sheet, screen);
}
