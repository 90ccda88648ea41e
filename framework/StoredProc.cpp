/*
 * Runs a procedure found in ProcedureRegistry, with named text values going in and out.
 * setProcName comes first, since parameters and body are taken from its definition; setParam then
 * fills inputs, and exec passes them to the body inside the data module's runAtomic and keeps the
 * outputs for out and refusal. Names match in any case, but values are stored under the declared
 * spelling.
 */
#include "StoredProc.h"
#include "DataModule.h"
#include "Errors.h"

StoredProc::StoredProc(TfrmZZD000* dm) : m_dm(dm) {}

TfrmZZD000* StoredProc::dm() const
{
    TfrmZZD000* d = m_dm ? m_dm : frmZZD000();
    if (!d)
        throw DbError(QStringLiteral("데이터베이스 연결이 없습니다."));
    return d;
}

void StoredProc::setProcName(const QString& name)
{
    // Looked up before anything changes: an unknown name throws and leaves the former procedure
    // and its values in place.
    auto def = ProcedureRegistry::find(name);
    if (!def)
        throw DbError(QStringLiteral("프로시저를 찾을 수 없습니다: ") + name);
    m_name = name;
    m_def = *def;
    clearParams();
}

// The pointer leads into m_def, so it must not be kept across setProcName.
const ProcedureParam* StoredProc::param(const QString& name) const
{
    for (const ProcedureParam& p : m_def.params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QStringList StoredProc::paramNames() const
{
    QStringList names;
    for (const ProcedureParam& p : m_def.params)
        names.append(p.name);
    return names;
}

bool StoredProc::hasParam(const QString& name) const
{
    return param(name) != nullptr;
}

void StoredProc::setParam(const QString& name, const QString& value)
{
    const ProcedureParam* p = param(name);
    if (!p)
        throw DbError(m_name + QStringLiteral(": ") + name + QStringLiteral(" 파라미터가 없습니다."));
    refuseNul(name, value);
    // Stored by the declared name, because exec looks inputs up by exactly that spelling.
    m_in[p->name] = value;
}

QString StoredProc::paramValue(const QString& name) const
{
    const ProcedureParam* p = param(name);
    return p ? m_in.value(p->name) : QString();
}

void StoredProc::clearParams()
{
    m_in.clear();
    m_out.clear();
}

QString StoredProc::out(const QString& name) const
{
    const ProcedureParam* p = param(name);
    return p ? m_out.value(p->name) : QString();
}

namespace {
// Scans the keys since they keep their declared case; a null result tells a missing output from an
// empty one.
const QString* valueOf(const QHash<QString, QString>& h, QLatin1String key)
{
    for (auto it = h.constBegin(); it != h.constEnd(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return &it.value();
    return nullptr;
}
} // namespace

QString StoredProc::refusalOf(const QHash<QString, QString>& out)
{
    const QString* msg = valueOf(out, QLatin1String("AMSG"));
    // A procedure that answers a message code refuses by any code but "0000".
    if (const QString* code = valueOf(out, QLatin1String("AMSGCODE"))) {
        // Code "0012" with an empty AMSG answers "0012"; with "0000" an AMSG text is no refusal.
        // Without a code output, any AMSG text refuses.
        if (!code->isEmpty() && *code != QLatin1String("0000"))
            return (msg && !msg->isEmpty()) ? *msg : *code;
    } else if (msg && !msg->isEmpty()) {
        return *msg;
    }
    for (QLatin1String key : {QLatin1String("AERR_MSG"), QLatin1String("AERROR_MSG")})
        if (const QString* v = valueOf(out, key); v && !v->isEmpty())
            return *v;
    return QString();
}

QString StoredProc::refusal() const
{
    return refusalOf(m_out);
}

void StoredProc::exec()
{
    if (!m_def.body)
        throw DbError(QStringLiteral("프로시저가 지정되지 않았습니다."));
    // Every declared input arrives; an unset one as the empty text (NULL).
    QHash<QString, QString> in;
    for (const ProcedureParam& p : m_def.params)
        if (p.dir != ProcParamDir::Out)
            in.insert(p.name, m_in.value(p.name));
    QHash<QString, QString> out;
    // The body finds each declared output already present, an InOut one starting from its input
    // value.
    for (const ProcedureParam& p : m_def.params)
        if (p.dir != ProcParamDir::In)
            out.insert(p.name, p.dir == ProcParamDir::InOut ? m_in.value(p.name) : QString());

    TfrmZZD000* d = dm();
    d->runAtomic(
        [&](QSqlDatabase& db) {
            m_def.body(db, in, out);
            // A refusal reaches runAtomic as false, not as an exception.
            return refusalOf(out).isEmpty();
        },
        m_def.readOnly ? TfrmZZD000::Access::Read : TfrmZZD000::Access::Write,
        m_failsWholeSave ? TfrmZZD000::Undo::WithTransaction : TfrmZZD000::Undo::Own);
    // Reached only when runAtomic returns; after an exception the former outputs remain.
    m_out = out;
}
