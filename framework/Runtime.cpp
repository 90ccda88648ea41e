/*
 * Gives the program one clock that can be fixed to a chosen moment, and its own file's base name.
 */
#include "Runtime.h"
#include <QCoreApplication>
#include <QFileInfo>

namespace {
QDateTime g_fixedNow;
}

QDateTime appclock::now()
{
    return g_fixedNow.isValid() ? g_fixedNow : QDateTime::currentDateTime();
}

void appclock::setFixed(const QDateTime& t)
{
    g_fixedNow = t;
}

QString programBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}
