// Procedures of the course holes and carts.

#include "Procedures.h"
#include "RecordProcs.h"

namespace resort_db::procs {

QList<ProcedureDef> familyHFG()
{
    return {};
}

}  // namespace resort_db::procs
