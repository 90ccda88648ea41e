#pragma once
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

// The stored procedures the database offers, looked up by name. The stand-in
// database supplies them as C++ functions; tests put their own under a real
// name for the length of a scope.
enum class ProcParamDir { In, Out, InOut };

struct ProcedureParam {
    QString name;
    ProcParamDir dir = ProcParamDir::In;
};

using ProcedureBody =
    std::function<void(QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>& out)>;

struct ProcedureDef {
    QString name;
    QList<ProcedureParam> params;
    ProcedureBody body;
    // Writes nothing: runs in a reading transaction, without the writers' lock.
    bool readOnly = false;
};

class ProcedureRegistry {
public:
    static void add(const ProcedureDef& def);        // replaces one of the same name
    static void remove(const QString& name);
    static std::optional<ProcedureDef> find(const QString& name);   // name compared case-insensitively
    static void clear();

    // Puts def in place for the scope, then restores what was there.
    class Override {
    public:
        explicit Override(const ProcedureDef& def);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        QString m_name;
        std::optional<ProcedureDef> m_previous;
    };
};
