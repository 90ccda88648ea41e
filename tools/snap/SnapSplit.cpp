// Pictures of the Split forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapSplit()
{
}
