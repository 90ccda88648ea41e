#include "DemoLoader.h"

namespace resort_db::demo_detail {

void loadCorrections(DemoLoader&)
{
}

}  // namespace resort_db::demo_detail
