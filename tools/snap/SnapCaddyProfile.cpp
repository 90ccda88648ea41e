#include "FormCatalog.h"

void registerSnapCaddyProfile()
{
}
