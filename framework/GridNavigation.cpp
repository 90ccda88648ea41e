#include "GridNavigation.h"
#include "Errors.h"
#include "HotkeyMenu.h"
#include "rg/DatasetModel.h"
#include <QAbstractButton>

void connectNavigation(const NavButtons& b, DatasetModel& ds, const std::function<void()>& beforeEach)
{
    auto hook = [&ds, beforeEach](QAbstractButton* button, void (DatasetModel::*move)()) {
        QObject::connect(button, &QAbstractButton::clicked, button, [&ds, beforeEach, button, move] {
            guard([&] {
                if (beforeEach)
                    beforeEach();
                checkButton(button);
                if (ds.isOpen())
                    (ds.*move)();
            });
        });
    };
    hook(b.first, &DatasetModel::first);
    hook(b.prior, &DatasetModel::prior);
    hook(b.next, &DatasetModel::next);
    hook(b.last, &DatasetModel::last);
}
