#pragma once

// Internal: one function per procedure family (procs_XX.cpp), gathered by procedures().

#include "ResortDb.h"

namespace resort_db::procs {

// Add one declaration per family file here, e.g.
//   QList<ProcedureDef> familyHA();   // procs_HA.cpp
QList<ProcedureDef> familyIA();   // procs_IA.cpp: card and cash-receipt records, prepaid cards sold
QList<ProcedureDef> familyHAI030();   // procs_HAI030.cpp: settlement rows, payment rows, receipt lines, discount
QList<ProcedureDef> familyHZI010();   // procs_HZI010.cpp: vouchers, group and room charges of a payment
QList<ProcedureDef> familyHBI010();   // PR_HBI010.cpp: preparing, closing and reopening a business day
QList<ProcedureDef> familyHD();   // procs_HD.cpp: scorecards, golf and accident records, tournaments, member notes
QList<ProcedureDef> familyHE010();   // procs_HE010.cpp: the caddie master
QList<ProcedureDef> familyHE020();   // procs_HE020.cpp: caddie attendance and penalties
QList<ProcedureDef> familyHFG();     // procs_HFG.cpp: course holes and carts
QList<ProcedureDef> familyHID();     // procs_HID.cpp: settlement marks and rows removed
ProcedureDef procHZI010_01();     // PR_HZI010_01.cpp: price a visitor
ProcedureDef procHAI010_06();     // PR_HAI010_06.cpp: record a fee change

// Procedures with a file of their own (PR_<NAME>.cpp).
ProcedureDef procHAI010_01();   // one visitor of a check-in with its green-fee line
ProcedureDef procHAI010_03();   // the team's cart fee
ProcedureDef procHAI010_04();   // game information: the caddie and cart places of a slot
ProcedureDef procHAI010_05();   // rentals of a visit
ProcedureDef procHAI010_07();   // reservation remarks and the package meal flag
ProcedureDef procCAI020_01();   // walk-in reservation
ProcedureDef procHAH011_01();   // package meal coupon sent
ProcedureDef procHCI010_01();   // caddie of a place
ProcedureDef procHCI010_02();   // cart of a place
ProcedureDef procHAI030_06();   // settlement marks
ProcedureDef procHAI040_01();   // an outlet post-pay line

}  // namespace resort_db::procs
