/*
 * Keeps one program-wide table of procedure definitions under their upper-cased names, so lookups
 * ignore case. find() hands out a copy, which stays valid when the entry is later replaced or
 * removed.
 */
#include "ProcedureRegistry.h"

namespace {
QHash<QString, ProcedureDef>& table()
{
    static QHash<QString, ProcedureDef> t;
    return t;
}
} // namespace

void ProcedureRegistry::add(const ProcedureDef& def)
{
    table().insert(def.name.toUpper(), def);
}

void ProcedureRegistry::remove(const QString& name)
{
    table().remove(name.toUpper());
}

std::optional<ProcedureDef> ProcedureRegistry::find(const QString& name)
{
    const auto it = table().constFind(name.toUpper());
    if (it == table().constEnd())
        return std::nullopt;
    return *it;
}

void ProcedureRegistry::clear()
{
    table().clear();
}

// The previous definition is fetched before add() replaces it; nested overrides of one name must
// end in reverse order.
ProcedureRegistry::Override::Override(const ProcedureDef& def) : m_name(def.name), m_previous(find(def.name))
{
    add(def);
}

ProcedureRegistry::Override::~Override()
{
    if (m_previous)
        add(*m_previous);
    else
        remove(m_name);
}
