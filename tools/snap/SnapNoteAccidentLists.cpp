// Pictures of HCS110 and HCS120 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapNoteAccidentLists()
{
}
