#pragma once

// Internal: one function per procedure family (procs_XX.cpp), gathered by procedures().

#include "ResortDb.h"

namespace resort_db::procs {

// Add one declaration per family file here, e.g.
//   QList<ProcedureDef> familyHA();   // procs_HA.cpp
QList<ProcedureDef> familyIA();   // procs_IA.cpp: card and cash-receipt records

}  // namespace resort_db::procs
