// The shared Qt header of the targets without widgets (the stand-in
// database): its own, since a header's Qt macros must be the target's.
#pragma once
#ifdef __cplusplus
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#endif
