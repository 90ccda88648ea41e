// Pictures of HCI030 and HCI060 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapPlayRecords()
{
}
