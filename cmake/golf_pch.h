// Precompiled once and shared by every target: the Qt headers most files
// include. Kept small: a larger header costs every file more to load than
// it saves.
#pragma once
#ifdef __cplusplus
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#endif
