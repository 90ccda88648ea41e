// Pictures of the PaymentFrame forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapPaymentFrame()
{
}
