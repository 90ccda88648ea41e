#pragma once
#include <functional>

class QAbstractButton;
class RgGrid;

// Record navigation: first, prior, next, last, for every grid of the
// program, a dataset grid and an in-memory one alike.
//
//   bool moveRecord(RgGrid* grid, NavStep step);
//     A dataset grid (a DatasetModel) moves its dataset, only while the
//     dataset is open; the grid follows. An in-memory grid moves its current
//     row, kept within its rows: prior on the first row and next on the last
//     stay where they are, a grid without rows does nothing. Leaving a row
//     posts it as any row change does. False when nothing moved: no grid, no
//     rows, a closed dataset, already there, or a post that was refused (the
//     grid has said why).
//
//   void connectNavigation(const NavButtons& buttons, RgGrid* grid,
//                          const std::function<void()>& beforeEach = {});
//     Each button runs moveRecord with its step under the button rules
//     (checkButton: hidden or disabled does nothing) and guard(); beforeEach
//     runs first (a dialog clears its status message there).
//
// A screen with handlers of its own (sbtFirstClick…) checks its button and
// calls moveRecord itself:
//     void TfrmX::sbtNextClick() { checkButton(sbtNext); moveRecord(rgrGrid, NavStep::Next); }
enum class NavStep { First, Prior, Next, Last };

bool moveRecord(RgGrid* grid, NavStep step);

// The four record buttons of a grid form.
struct NavButtons {
    QAbstractButton* first;
    QAbstractButton* prior;
    QAbstractButton* next;
    QAbstractButton* last;
};
void connectNavigation(const NavButtons& buttons, RgGrid* grid, const std::function<void()>& beforeEach = {});
