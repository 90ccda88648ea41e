/*
 * Connects the resort database library to the data module with two connection hooks and copies the
 * library's procedure definitions into ProcedureRegistry. It also picks the text shown at the
 * start when the protection key does not fit. The connection hook and that text both take the key
 * file's path from protectKeyFile(), so they speak of the same file. main() calls
 * wireResortDatabase() before runStartup(), so that the hooks are in place when the start opens
 * its connection.
 */
#include "DatabaseWiring.h"
#include "DataModule.h"
#include "IniFile.h"
#include "ProcedureRegistry.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "SqlUtil.h"
#include "resort_db/ProtectKey.h"

#include <QDir>
#include <QSqlDatabase>

namespace {
// Empty means that golf.ini decides.
QString g_keyFile;
}

void setProtectKeyFile(const QString& path)
{
    g_keyFile = path;
}

QString protectKeyFile()
{
    if (!g_keyFile.isEmpty())
        return g_keyFile;
    return resort_db::protectKeyPath(
        gExePath, IniFile(gExePath + QStringLiteral("golf.ini")).readString(QStringLiteral("PROTECT"), QStringLiteral("KEY_FILE")));
}

const QString kProtectKeyStartMessage = QStringLiteral("개인정보 보호 키가 없거나 이 데이터베이스의 키가 아닙니다: %1");
const QString kProtectedHiddenLine =
    QStringLiteral("주민번호, 전화번호, 주소, 계좌번호 등 개인정보는 보이지 않고 저장할 수 없습니다. 전산실에 문의하십시요");

QString protectKeyStartMessage(QSqlDatabase& db)
{
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
    const QString file = protectKeyFile();
    // Asked before the fit, so that a file open to others gets its own text instead of the general
    // one.
    if (sqlite && resort_db::loadProtectKeyFile(file).state == resort_db::KeyFileState::TooOpen)
        return resort_db::keyFileTooOpenMessage(file) + u'\n' + kProtectedHiddenLine;
    // Outside the try block: an exception from here reaches the caller, and CheckProtectKey()
    // turns it into DbError.
    resort_db::KeyFit fit = resort_db::protectKeyFit(db);
    if (fit == resort_db::KeyFit::Unchecked) {
        try {
            fit = resort_db::recordProtectKeyCheck(db);
        } catch (const std::exception&) {
            // a database that takes no write: told at the first save
        }
    }
    // A check value that could not be written leaves the fit Unchecked, and the start then stays
    // silent.
    if (fit == resort_db::KeyFit::Fits || fit == resort_db::KeyFit::Unchecked)
        return QString();
    return kProtectKeyStartMessage.arg(sqlite ? QDir::toNativeSeparators(file) : QStringLiteral("golf_key.PROTECT_KEY"))
           + u'\n' + kProtectedHiddenLine;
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
            // A direction that is neither In nor Out becomes InOut.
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
