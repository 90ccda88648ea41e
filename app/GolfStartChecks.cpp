/*
 * Runs the golf front's checks in a fixed order: card terminal id, protection key, signature
 * control, signature pad port, card terminal service. The results land in the globals gCardTid,
 * gReceiptRemark1 and gSignPadPort. A missing terminal id or a failed database read leaves by
 * exception and so skips the later steps, while an unfitting protection key gives a message and
 * lets the start go on.
 */
#include "GolfStartChecks.h"

#include "CardEngine.h"
#include "CardService.h"
#include "GolfIni.h"
#include "GolfLookups.h"
#include "GolfRuntime.h"

#include "DataModule.h"
#include "DatabaseWiring.h"
#include "Errors.h"
#include "IniFile.h"
#include "Messages.h"
#include "PathMap.h"
#include "RegistryStore.h"
#include "Runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QStatusBar>

const QString kNoCardTerminalMessage = QStringLiteral("신용카드 정보가 설정되지 않았습니다. 전산실에 문의하십시요");
const QString kKiccFolder = QStringLiteral("C:\\Kicc\\KiccDSC");
const QString kKiccClassId = QStringLiteral("{065D9C0E-3D40-411B-9B88-D106C4C43B74}");
const QString kCardSimulatorMark = QStringLiteral("시뮬레이터 단말기 - 실제 승인이 아닙니다");

namespace {
bool g_startCardTerminal = true;
}

void SetStartCardTerminal(bool start)
{
    g_startCardTerminal = start;
}

QString DriveRoot()
{
    const IniFile ini(gExePath + programBaseName() + QStringLiteral(".ini"));
    const QString root = ini.readString(QStringLiteral("PATHS"), QStringLiteral("DRIVE_ROOT"), QStringLiteral("drives"));
    // A key present without a value gives an empty text, not the default, so the default is
    // repeated here. A relative value such as "data" becomes gExePath + "data"; gExePath must
    // therefore end with a separator.
    if (root.isEmpty())
        return gExePath + QStringLiteral("drives");
    return QDir::isAbsolutePath(root) ? root : gExePath + root;
}

QString KiccClassKey()
{
    return QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\") + kKiccClassId;
}

void RegisterKiccControl()
{
    const QString folder = PathMap(DriveRoot()).map(kKiccFolder);
    // An empty mapping means there is no folder to make.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        QDir().mkpath(folder);

    // Tried again on every start while the class id is missing; a failed
    // write is not worth a box (the control is only needed at the pad).
    RegistryStore registry(gExePath + QString::fromLatin1(kRegistryStoreFile));
    const QString control = gExePath + QString::fromLatin1(kKiccControlFile);
    // An entry already in the store is left as it is.
    if (!registry.hasKey(KiccClassKey()) && QFileInfo(control).isFile())
        registry.setValue(KiccClassKey(), control);
}

void ReadSignPadSetting()
{
    const QString section = QStringLiteral("PAD");
    const QString key = QStringLiteral("SIGNPADPORT");
    const QString zero = QStringLiteral("0");
    // A missing key reads as "0", so an empty result means the key is there without a value. The
    // removal has to come before the existence check, which then writes the file anew.
    if (ReadGolfIni(section, key, zero).isEmpty())
        QFile::remove(GolfIniPath());
    if (!QFileInfo::exists(GolfIniPath()))
        WriteGolfIni(section, key, zero);
    int port = 0;
    // "3" gives port 3; "-1" and "abc" give 0.
    if (!IniFile::parseInteger(ReadGolfIni(section, key, zero), &port) || port < 0)
        port = 0;
    gSignPadPort = port;
}

void CheckProtectKey()
{
    QSqlDatabase db = frmZZD000()->connection();
    QString message;
    try {
        message = protectKeyStartMessage(db);
    } catch (const DbError&) {
        // A bare throw keeps the exception's own type, so ConnectionLost stays ConnectionLost for
        // the start-up code.
        throw;
    } catch (const std::exception& e) {
        // a database that cannot answer: the start ends with the connection box
        throw DbError(QString::fromUtf8(e.what()));
    }
    if (!message.isEmpty())
        MsgInfo(message);
}

void GolfStartChecks()
{
    // Cleared first, so that an id from an earlier run cannot pass the check below.
    gCardTid.clear();
    // A failed read ends the start in runStartup(), with the connection box.
    GetCardTerminalInfo(gReceiptRemark1, gCardTid);
    if (gCardTid.isEmpty()) {
        MsgInfo(kNoCardTerminalMessage);
        throw StartupAbort(1);
    }
    CheckProtectKey();
    RegisterKiccControl();
    ReadSignPadSetting();
    // Comes last, so no service is started when an earlier step ends the start.
    if (g_startCardTerminal)
        InitCardTerminal(gExePath, kNetworkKscat);
}

void ShowCardSimulatorMark(QMainWindow& window)
{
    if (!cardServiceIsSimulator(gExePath))
        return;
    auto* mark = new QLabel(kCardSimulatorMark, window.statusBar());
    mark->setObjectName(QStringLiteral("lblCardSimulator"));
    mark->setStyleSheet(QStringLiteral("QLabel { color: white; background: #C00000; font-weight: bold; padding: 1px 8px; }"));
    window.statusBar()->addPermanentWidget(mark);
}
