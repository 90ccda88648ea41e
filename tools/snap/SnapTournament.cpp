// Pictures of HCI040 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapTournament()
{
}
