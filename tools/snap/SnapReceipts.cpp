// Pictures of the Receipts forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapReceipts()
{
}
