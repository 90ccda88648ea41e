// Pictures for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapWorkReport()
{
}
