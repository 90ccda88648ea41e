/*
 * Shared groundwork for screens that show a single business day. Editing the date updates WorkDate
 * and the weekday label, and a screen then passes its date to the counter lookups and to the
 * queries that feed its grids. A failed grid load comes back as false rather than as an exception,
 * so the calling screen chooses the message.
 */
#include "BusinessDay.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "GolfQueries.h"
#include "Routines.h"
#include "SqlQuery.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include <QLabel>
#include <QPushButton>

void DayCounters::fill(const QString& saleDate) const
{
    comeCount->setValue(GetVisitorCount(saleDate));
    comeTeamCount->setValue(GetTeamCount(saleDate));
    payTeamCount->setValue(GetPaidTeamCount(saleDate));
    noPayTeamCount->setValue(GetUnpaidTeamCount(saleDate));
}

void DayCounters::clear() const
{
    for (RgNumLabel* n : {comeCount, comeTeamCount, payTeamCount, noPayTeamCount})
        n->setValue(0);
}

bool LoadDayGrid(RgGrid& grid, SqlQuery& q)
{
    try {
        q.close();
        q.open();
    } catch (const DbError&) {
        return false;   // the grid stays as it was
    }
    QueryCloser closer(q);
    MemGridModel* mem = grid.memModel();
    bool filled = true;
    mem->beginUpdate();
    mem->clear();
    try {
        const QStringList fields = q.fieldNames();
        for (q.first(); !q.eof(); q.next()) {
            // Cells are placed by position, not by name, so a grid's columns must stand in the
            // order of the query's select list.
            QStringList row;
            for (const QString& f : fields)
                row << q.field(f);
            mem->appendRow(row, MemGridModel::RowLoaded);
        }
    } catch (const DbError&) {
        // Caught inside the update, so endUpdate and the footer sums below still run and the
        // footers match the rows that were read.
        filled = false;
    }
    mem->endUpdate();
    grid.recalcFooters();
    return filled;
}

void TfrmBusinessDay::bindWorkDate(QLabel* label, RgMaskEdit* edit, RgLabel* yoil)
{
    lblWorkDate = label;
    mdtWorkDate = edit;
    wlbYoil = yoil;
    connect(mdtWorkDate, &QLineEdit::textChanged, this, [this] { guard([this] { mdtWorkDateChange(); }); });
}

void TfrmBusinessDay::adoptUi()
{
    TfrmZZI010::adoptUi();
    bbtSave->hide();
    QWidget::setTabOrder(mdtWorkDate, bbtSearch);
}

void TfrmBusinessDay::formCreate()
{
    TfrmZZI010::formCreate();
    mdtWorkDate->setValue(TodayText());
    WorkDate = mdtWorkDate->value().trimmed();
}

void TfrmBusinessDay::mdtWorkDateChange()
{
    WorkDate = mdtWorkDate->value().trimmed();
    // This runs on each text change, so a half-typed date blanks the weekday without a database
    // lookup.
    wlbYoil->setText(IsValidDate8(WorkDate) ? GetDbDayName(WorkDate) : QString());
}
