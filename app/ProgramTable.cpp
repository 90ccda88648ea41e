#include "ProgramRegistry.h"

// One line per screen: registerProgram("HAI010", &createForm<TfrmHAI010>);
// the table grows as the screens are built.
void registerGolfPrograms()
{
}
