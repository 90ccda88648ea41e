/*
 * Copies procedure definitions from resort_db into the registry's own type and adds them to
 * ProcedureRegistry, by name or all at once. Both ways pass through toRegistry(), so a field it
 * does not copy is lost to the registry.
 */
#include "StandIns.h"
#include "resort_db/ResortDb.h"

namespace standins {

ProcedureDef toRegistry(const resort_db::ProcedureDef& p)
{
    ProcedureDef def;
    def.name = p.name;
    // Parameters keep their order; a direction that is neither In nor Out becomes InOut.
    for (const resort_db::ProcParam& param : p.params)
        def.params.append({param.name, param.dir == resort_db::ParamDir::In    ? ProcParamDir::In
                                       : param.dir == resort_db::ParamDir::Out ? ProcParamDir::Out
                                                                               : ProcParamDir::InOut});
    def.body = p.body;
    def.readOnly = p.readOnly;
    return def;
}

ProcedureDef procedure(const QString& name)
{
    for (const resort_db::ProcedureDef& p : resort_db::procedures())
        if (p.name == name)
            return toRegistry(p);
    // qFatal ends the process, so the empty definition below is not handed out.
    qFatal("no stand-in procedure %s", qPrintable(name));
    return {};
}

void registerProcedures(const QStringList& names)
{
    for (const QString& name : names)
        ProcedureRegistry::add(procedure(name));
}

void registerAll()
{
    for (const resort_db::ProcedureDef& p : resort_db::procedures())
        ProcedureRegistry::add(toRegistry(p));
}

} // namespace standins
