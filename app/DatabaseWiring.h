#pragma once

#include <QString>

// Puts the stand-in resort database behind the data module: its functions on
// every new connection (on SQLite with the key of the key file), its
// procedures in the registry.
void wireResortDatabase();

// The key file of the protected columns on SQLite: golf.ini [PROTECT]
// KEY_FILE of the program folder, relative to it; default golf-protect.key.
QString protectKeyFile();
