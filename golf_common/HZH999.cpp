/*
 * Shows a read-only copy of another grid beside the list of parameter names derived from its
 * column titles. LoadFrom copies everything as text, so later changes of the source do not show
 * here.
 */
#include "HZH999.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "ui_HZH999.h"
#include <QPlainTextEdit>
#include <QSplitter>

TfrmHZH999::TfrmHZH999(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH999>())
{
    ui->setupUi(this);
    setObjectName(QString());
    rgrGrid = ui->rgrGrid;
    memParam = ui->memParam;
    splMain = ui->splMain;
    rgrGrid->setEditing(false);
}

TfrmHZH999::~TfrmHZH999() = default;

void TfrmHZH999::adoptUi()
{
    TfrmZZH000::adoptUi();
    // Extra space is shared three to one between the first and the second part of the splitter.
    splMain->setStretchFactor(0, 3);
    splMain->setStretchFactor(1, 1);
}

void TfrmHZH999::LoadFrom(const RgTableModel& source)
{
    MemGridModel* mem = rgrGrid->memModel();
    mem->clear();
    memParam->clear();
    QList<ColumnSpec> columns;
    QStringList params;
    for (const ColumnSpec& c : source.columns()) {
        columns.append(ColumnSpec{c.field, c.title, 130, c.alignment});
        // A column titled GAME_DATE gives AGAME_DATE, the same rule by which TfrmHZI000::SaveData
        // names its parameters.
        params.append(QStringLiteral("A") + c.title);
    }
    rgrGrid->setColumns(columns);
    memParam->setPlainText(params.join(QLatin1Char('\n')));
    mem->beginUpdate();
    for (int r = 0; r < source.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns.size(); ++c)
            cells.append(source.cellText(r, c));
        mem->appendRow(cells, MemGridModel::RowLoaded);
    }
    mem->endUpdate();
}
