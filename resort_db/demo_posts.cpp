#include "DemoLoader.h"

namespace resort_db::demo_detail {

void loadPostings(DemoLoader&)
{
}

}  // namespace resort_db::demo_detail
