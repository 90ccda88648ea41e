// Procedures of the caddie attendance and penalties.

#include "Procedures.h"
#include "RecordProcs.h"

namespace resort_db::procs {

QList<ProcedureDef> familyHE020()
{
    return {};
}

}  // namespace resort_db::procs
