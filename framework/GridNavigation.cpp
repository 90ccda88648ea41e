/*
 * Moves the current record of a grid by one navigation step and reports whether it really moved.
 * moveRecord picks the path: a grid backed by a dataset goes through moveDataset, while for an
 * in-memory grid the target row is computed and clamped here. connectNavigation ties four buttons
 * to that same function.
 */
#include "GridNavigation.h"
#include "Errors.h"
#include "HotkeyMenu.h"
#include "rg/DatasetModel.h"
#include "rg/RgGrid.h"
#include <QAbstractButton>
#include <QPointer>

namespace {
bool moveDataset(DatasetModel& ds, NavStep step)
{
    if (!ds.isOpen() || ds.recordCount() == 0)
        return false;
    const int before = ds.currentRow();
    switch (step) {
    case NavStep::First: ds.first(); break;
    case NavStep::Prior: ds.prior(); break;
    case NavStep::Next: ds.next(); break;
    case NavStep::Last: ds.last(); break;
    }
    return ds.currentRow() != before;
}
} // namespace

bool moveRecord(RgGrid* grid, NavStep step)
{
    if (!grid || !grid->model())
        return false;
    if (DatasetModel* ds = grid->datasetModel())
        return moveDataset(*ds, step);
    const int rows = grid->model()->rowCount();
    if (rows == 0)
        return false;
    const int current = grid->currentRow();
    int target = 0;
    switch (step) {
    case NavStep::First: target = 0; break;
    case NavStep::Prior: target = current - 1; break;
    case NavStep::Next: target = current < 0 ? 0 : current + 1; break;
    case NavStep::Last: target = rows - 1; break;
    }
    // With 5 rows, Next on row 4 gives 5, clamped back to 4, so nothing moves; Prior with no
    // current row (-1) gives -2 and lands on row 0.
    target = qBound(0, target, rows - 1);
    if (target == current)
        return false;
    return grid->setCurrentRow(target);
}

void connectNavigation(const NavButtons& b, RgGrid* grid, const std::function<void()>& beforeEach)
{
    // The buttons may outlive the grid; the pointer then turns null and moveRecord returns false.
    QPointer<RgGrid> target(grid);
    auto hook = [&](QAbstractButton* button, NavStep step) {
        QObject::connect(button, &QAbstractButton::clicked, button, [target, beforeEach, button, step] {
            // beforeEach runs even when checkButton then stops the click.
            guard([&] {
                if (beforeEach)
                    beforeEach();
                checkButton(button);
                moveRecord(target, step);
            });
        });
    };
    hook(b.first, NavStep::First);
    hook(b.prior, NavStep::Prior);
    hook(b.next, NavStep::Next);
    hook(b.last, NavStep::Last);
}
