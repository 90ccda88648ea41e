#pragma once
#include <QSqlDatabase>
#include <QString>

// The protection key of a test's database, kept as the program keeps it:
// on SQLite the key file of the test's folder (the folder of the database
// file, its program folder), on PostgreSQL the schema golf_key.

// The database functions on one connection, with the key of the key file
// beside an SQLite database.
void initTestConnection(QSqlDatabase& db);

// Writes the key file beside the SQLite database `db` is open on (or stores
// the key in golf_key) and hands the key to this connection at once.
void storeTestProtectKey(QSqlDatabase& db, const QString& key);
