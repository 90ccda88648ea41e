#include "DatabaseWiring.h"
#include "DataModule.h"
#include "ProcedureRegistry.h"
#include "ResortDb.h"
#include "SqlUtil.h"

void wireResortDatabase()
{
    TfrmZZD000::setConnectionHook([](QSqlDatabase& db) { resort_db::initConnection(db); });
    TfrmZZD000::setStatementsDropHook([](QSqlDatabase& db) { resort_db::dropStatements(db); });
    for (const resort_db::ProcedureDef& p : resort_db::procedures()) {
        ProcedureDef def;
        def.name = p.name;
        for (const resort_db::ProcParam& param : p.params) {
            const ProcParamDir dir = param.dir == resort_db::ParamDir::In    ? ProcParamDir::In
                                     : param.dir == resort_db::ParamDir::Out ? ProcParamDir::Out
                                                                             : ProcParamDir::InOut;
            def.params.append({param.name, dir});
        }
        def.body = p.body;
        def.readOnly = p.readOnly;
        ProcedureRegistry::add(def);
    }
}
