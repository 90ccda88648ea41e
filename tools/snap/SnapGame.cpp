// Pictures of the game-progress forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "FormSupport.h"

void registerSnapGame()
{
}
