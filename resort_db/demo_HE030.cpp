#include "DemoLoader.h"

namespace resort_db::demo_detail {

void loadPenalties(DemoLoader&)
{
}

}  // namespace resort_db::demo_detail
