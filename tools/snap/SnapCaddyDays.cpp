#include "FormCatalog.h"

void registerSnapCaddyDays()
{
}
