/*
 * Maps program codes to screen factories in one table made on first use; a screen is built when
 * create() is asked for it.
 */
#include "ProgramRegistry.h"
#include <QDebug>

namespace {
QHash<QString, ProgramRegistry::Factory>& table()
{
    static QHash<QString, ProgramRegistry::Factory> t;
    return t;
}
} // namespace

void ProgramRegistry::registerProgram(const QString& code, Factory factory)
{
    // A second registration under a code replaces the first.
    table().insert(code, std::move(factory));
}

QWidget* ProgramRegistry::create(const QString& code)
{
    const auto it = table().constFind(code);
    if (it == table().constEnd()) {
#ifndef NDEBUG
        qDebug().noquote() << "no screen for program code" << code;
#endif
        return nullptr;
    }
    return (*it)();
}

bool ProgramRegistry::contains(const QString& code)
{
    return table().contains(code);
}

QStringList ProgramRegistry::codes()
{
    // The order is the hash's, so sort before comparing.
    return table().keys();
}
