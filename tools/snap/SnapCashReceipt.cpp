// Pictures of the CashReceipt forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapCashReceipt()
{
}
