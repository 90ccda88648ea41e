#include "ProgramRegistry.h"

// The golf program codes and their screens. No screen is built yet, so the
// table is empty: every code opens nothing (no tab, no message).
//
// Adding a screen: include its header and add one line here, e.g.
//
//     #include "HAI010.h"
//     ...
//     ProgramRegistry::registerProgram("HAI010", [] { return createForm<TfrmHAI010>(); });
//
// (createForm from framework/FormSupport.h). Codes compare exactly, case
// included; the main window hosts the returned screen on a new tab, and the
// tab shows the menu's program name, not the screen's caption.
void registerGolfPrograms()
{
}
