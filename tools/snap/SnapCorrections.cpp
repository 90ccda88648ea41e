#include "FormCatalog.h"

void registerSnapCorrections()
{
}
