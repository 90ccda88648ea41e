// Procedures of the caddie master.

#include "Procedures.h"
#include "RecordProcs.h"

namespace resort_db::procs {

QList<ProcedureDef> familyHE010()
{
    return {};
}

}  // namespace resort_db::procs
