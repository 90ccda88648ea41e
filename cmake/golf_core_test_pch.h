// The shared Qt header of the database's tests (no widgets).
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
#include <QTest>
#include <QVariant>
#include "golf_test_case.h"
#include <functional>
#include <memory>
#endif
