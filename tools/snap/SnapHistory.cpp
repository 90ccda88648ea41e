// Pictures of the visit-history inquiries for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "FormSupport.h"

void registerSnapHistory()
{
}
