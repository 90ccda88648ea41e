// Pictures of HCS070 and HCS080 and HCS090 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapPlayInquiries()
{
}
