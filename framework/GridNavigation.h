#pragma once
#include <functional>

class DatasetModel;
class QAbstractButton;

// The four record buttons of a grid form: first, prior, next, last on the
// dataset, each only while it is open; handlers run under the button rules.
struct NavButtons {
    QAbstractButton* first;
    QAbstractButton* prior;
    QAbstractButton* next;
    QAbstractButton* last;
};
void connectNavigation(const NavButtons& buttons, DatasetModel& dataset, const std::function<void()>& beforeEach = {});
