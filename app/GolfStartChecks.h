#pragma once

// The golf start checks: run once by the golf main window's create handler,
// before the framework's own creation steps. They load the card terminal id
// and the receipt remark of the golf front's point of sale, refuse to start
// without a terminal id, see to the signature control's folder and its
// registration, read the signature-pad setting and start the card terminal
// service.

#include <QString>

class QMainWindow;

extern const QString kNoCardTerminalMessage;
// The signature control: its Windows folder, its class id and its file in
// the program folder.
extern const QString kKiccFolder;
extern const QString kKiccClassId;
inline constexpr char kKiccControlFile[] = "KiccDSC.ocx";
// The registry store (registry and COM registrations) in the program folder.
inline constexpr char kRegistryStoreFile[] = "registry.txt";
extern const QString kCardSimulatorMark;

// Where Windows drive folders live: the program's settings file
// ([PATHS] DRIVE_ROOT, relative to the program folder or absolute),
// default gExePath + "drives".
QString DriveRoot();
// The registry-store key that says the signature control is registered.
QString KiccClassKey();

// The information box of protectKeyStartMessage when the desk's database
// has no fitting protection key; the start goes on. A database that cannot
// answer passes on as DbError (the connection box).
void CheckProtectKey();

// All of it, in order. Without a terminal id the information box, then
// StartupAbort (nothing else runs; the launcher is not told). A terminal id
// that can't be read passes on as DbError (ConnectionLost when its box has
// been shown): start-up ends with the connection box.
void GolfStartChecks();

// Whether GolfStartChecks starts the card terminal service (on unless
// turned off). A program that only draws screens (golf-snap) turns it off,
// so that no service is left running behind it; every other check runs.
void SetStartCardTerminal(bool start);

// The folder "C:\Kicc\KiccDSC" (under DriveRoot()) and, when the class id
// is not registered and the control's file is there, its registration
// recorded in the registry store. Nothing is loaded or run.
void RegisterKiccControl();

// gSignPadPort from "Noru_H.ini" [PAD] SIGNPADPORT: a key present without a
// value deletes the file; a missing file is written with "0"; then the key
// is read again. A value that is not a whole number, or is negative, is 0.
void ReadSignPadSetting();

// A permanent mark in the window's status bar while the card terminal
// service of the program folder is our stand-in.
void ShowCardSimulatorMark(QMainWindow& window);
