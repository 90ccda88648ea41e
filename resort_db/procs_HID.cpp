// Procedures of the settlement corrections.

#include "Procedures.h"
#include "RecordProcs.h"

namespace resort_db::procs {

QList<ProcedureDef> familyHID()
{
    return {};
}

}  // namespace resort_db::procs
