#include "FormCatalog.h"

void registerSnapCourseCarts()
{
}
