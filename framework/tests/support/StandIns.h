#pragma once
// The stand-in database's procedures as the program's registry takes them,
// for tests and test desks (the program itself is wired in app/).
#include "ProcedureRegistry.h"
#include <QStringList>

namespace resort_db {
struct ProcedureDef;
}

namespace standins {

ProcedureDef toRegistry(const resort_db::ProcedureDef& p);
// The stand-in procedure of that name; a test bug ends the run when there is none.
ProcedureDef procedure(const QString& name);
// Registers the named ones (replacing what the registry holds under those names).
void registerProcedures(const QStringList& names);
// Registers every stand-in procedure.
void registerAll();

} // namespace standins
