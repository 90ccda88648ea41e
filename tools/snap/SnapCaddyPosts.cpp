#include "FormCatalog.h"

void registerSnapCaddyPosts()
{
}
