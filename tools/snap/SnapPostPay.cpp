// Pictures of the PostPay forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapPostPay()
{
}
