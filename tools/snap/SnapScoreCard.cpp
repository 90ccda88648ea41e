// Pictures of HCI020 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

void registerSnapScoreCard()
{
}
