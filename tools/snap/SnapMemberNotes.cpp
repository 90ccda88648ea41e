// Pictures of HCI050 and HCS100 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapMemberNotes()
{
}
