#pragma once

// Puts the stand-in resort database behind the data module: its functions on
// every new connection, its procedures in the registry.
void wireResortDatabase();
