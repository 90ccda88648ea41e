#pragma once

// Enter and Return press the focused push or tool button of a screen or
// dialog, as Space does: Qt's push buttons take Enter only inside a dialog,
// tool buttons never. The first call installs the watcher on the
// application; every form base calls it.
void pressFocusedButtonOnEnter();
