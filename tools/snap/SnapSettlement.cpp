// Pictures of the Settlement forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapSettlement()
{
}
