#pragma once

// Calling a stand-in procedure the way the program's procedure class does:
// every input must be a declared parameter, the body runs on the caller's
// connection and fills the outputs.

#include "resort_db/ResortDb.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <stdexcept>

namespace proctest {

using Params = QHash<QString, QString>;

inline const resort_db::ProcedureDef& proc(const QString& name)
{
    static const QList<resort_db::ProcedureDef> all = resort_db::procedures();
    for (const resort_db::ProcedureDef& p : all)
        if (p.name == name)
            return p;
    throw std::runtime_error(("no procedure " + name).toStdString());
}

inline Params call(QSqlDatabase& db, const QString& name, const Params& in)
{
    const resort_db::ProcedureDef& p = proc(name);
    for (auto it = in.begin(); it != in.end(); ++it) {
        bool declared = false;
        for (const resort_db::ProcParam& param : p.params)
            declared = declared || param.name == it.key();
        if (!declared)
            throw std::runtime_error(("undeclared " + it.key()).toStdString());
    }
    Params out;
    p.body(db, in, out);
    return out;
}

// The text of the error the call raised; empty when it ran.
inline QString refusalOf(QSqlDatabase& db, const QString& name, const Params& in)
{
    try {
        call(db, name, in);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace proctest
