// Pictures of the Payment forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapPayment()
{
}
