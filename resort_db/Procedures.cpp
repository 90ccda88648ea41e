#include "Procedures.h"

namespace resort_db {

QList<ProcedureDef> procedures()
{
    QList<ProcedureDef> all;
    // Each family file contributes its list, e.g. all += procs::familyHA();
    all += procs::familyIA();
    return all;
}

}  // namespace resort_db
