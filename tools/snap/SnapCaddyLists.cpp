#include "FormCatalog.h"

void registerSnapCaddyLists()
{
}
