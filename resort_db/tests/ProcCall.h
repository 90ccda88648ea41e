#pragma once

// Calling a stand-in procedure the way the program's procedure class does:
// every input must be a declared parameter, the body runs on the caller's
// connection and fills the outputs.

#include "resort_db/ResortDb.h"
#include "resort_db/SqlUtil.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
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

// Every row of a query, its cells joined by "|", NULL as "-".
inline QStringList rows(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
{
    QStringList out;
    QSqlQuery q = resort_db::exec(db, sql, params);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
        out << cells.join(u'|');
    }
    return out;
}

inline QString one(QSqlDatabase& db, const QString& sql)
{
    const QStringList r = rows(db, sql);
    return r.isEmpty() ? QString() : r.first();
}

// The stand-in's clock ("NOW" in ZX090MS).
inline void setClock(QSqlDatabase& db, const QString& now)
{
    resort_db::exec(db, "DELETE FROM ZX090MS WHERE SETTING_KEY = 'NOW'");
    resort_db::exec(db, "INSERT INTO ZX090MS (SETTING_KEY, SETTING_VALUE) VALUES ('NOW', :V)", {{"V", now}});
}

inline Params withValues(Params p, const Params& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

} // namespace proctest
