#include "DatabaseWiring.h"
#include "DataModule.h"
#include "IniFile.h"
#include "ProcedureRegistry.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "SqlUtil.h"
#include "resort_db/ProtectKey.h"

QString protectKeyFile()
{
    return resort_db::protectKeyPath(
        gExePath, IniFile(gExePath + QStringLiteral("golf.ini")).readString(QStringLiteral("PROTECT"), QStringLiteral("KEY_FILE")));
}

void wireResortDatabase()
{
    TfrmZZD000::setConnectionHook([](QSqlDatabase& db) {
        // SQLite: the key file of the program folder; without it the
        // protected columns show their protected form (PostgreSQL keeps its own)
        const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
        resort_db::initConnection(db, sqlite ? resort_db::readProtectKeyFile(protectKeyFile()) : QString());
    });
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
