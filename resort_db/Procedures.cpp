/*
 * Gathers the procedure definitions of the families and of the single-procedure files into one
 * list, in the order written here. A procedure that is declared but not added here is absent from
 * the list.
 */
#include "Procedures.h"

namespace resort_db {

QList<ProcedureDef> procedures()
{
    QList<ProcedureDef> all;
    // Each family file contributes its list, e.g. all += procs::familyHA();
    all += procs::familyIA();
    all += procs::familyHAI030();
    all += procs::familyHZI010();
    all += procs::familyHBI010();
    all += procs::familyHD();
    all += procs::familyHE010();
    all += procs::familyHE020();
    all += procs::familyHFG();
    all += procs::familyHID();
    // This function and the next return one definition, not a list; QList's += takes either.
    all += procs::procHZI010_01();
    all += procs::procHAI010_06();
    all.append(procs::procHAI010_01());
    all.append(procs::procHAI010_03());
    all.append(procs::procHAI010_04());
    all.append(procs::procHAI010_05());
    all.append(procs::procHAI010_07());
    all.append(procs::procCAI020_01());
    all.append(procs::procHAH011_01());
    all.append(procs::procHCI010_01());
    all.append(procs::procHCI010_02());
    all.append(procs::procHAI030_06());
    all.append(procs::procHAI040_01());
    return all;
}

}  // namespace resort_db
