// Pictures of the CardCancel forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapCardCancel()
{
}
