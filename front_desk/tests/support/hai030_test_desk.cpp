// A second settlement desk for the race tests: the settlement screen in a
// process of its own, its own employee and address, driven by the lines of
// TestDesk.h. The screen writes its marks in its own transactions, so the
// actions run outside the desk's save (unlike runTestDesk's).
//
//   load <date> <locker> <pay unit position>   the locker left, the unit chosen, searched
//   cancel                                      the cancel button
//   close                                       the screen closed (a new one for the next load)
//
// Each answers "OK <held visits>" ("locker:seq" joined by ","), or
// "REFUSED <the last box>" when a load was refused.
#include "support/StandIns.h"
#include "DataModule.h"
#include "support/TestKey.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HAI030.h"
#include "Interaction.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "resort_db/ResortDb.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgMaskEdit.h"
#include "support/TestDesk.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

using deskio::fail;
using deskio::say;

// Boxes are not shown: the last one is the answer of a refused load.
class DeskInteraction : public QtInteraction {
public:
    void info(const QString& text) override { last = text; }
    void error(const QString& text) override { last = text; }
    bool yesNo(const QString& text) override { last = text; return false; }
    bool confirmDlg(const QString& text) override { last = text; return false; }
    QString last;
};

void registerProcedures()
{
    standins::registerAll();
}

QString heldText(const TfrmHAI030& f)
{
    QStringList out;
    for (const TfrmHAI030::Visit& v : f.HeldVisits())
        out << v.lockerNo + u':' + v.lockerSeq;
    return out.join(u',');
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        fail(QStringLiteral("arguments: <database> <user>"));
    registerProcedures();
    auto* boxes = new DeskInteraction;
    setInteraction(std::unique_ptr<Interaction>(boxes));
    TfrmZZD000::setConnectionHook([](QSqlDatabase& db) { initTestConnection(db); });
    gEmpNo = QStringLiteral("DESK2");
    gLocalIP = QStringLiteral("10.9.9.9");

    TfrmZZD000 dm;
    dm.setDatabase(args[1], args[2], qEnvironmentVariable("GOLF_DESK_PASSWORD"));
    if (!dm.ConnectDB())
        fail(boxes->last);
    say(QStringLiteral("READY 0"));

    std::unique_ptr<TfrmHAI030> screen;
    for (std::string raw; std::getline(std::cin, raw);) {
        const QStringList words = QString::fromUtf8(raw).trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        boxes->last.clear();
        bool ok = true;
        try {
            if (!screen)
                screen.reset(createForm<TfrmHAI030>());
            TfrmHAI030& f = *screen;
            if (words[0] == QLatin1String("load") && words.size() == 4) {
                f.mdtWorkDate->setValue(words[1]);
                f.edtLockerNo->setText(words[2]);
                f.edtExit(f.edtLockerNo);
                if (f.cboPayUnit->isEnabled())
                    f.cboPayUnit->setItemIndex(words[3].toInt());
                ok = guard([&] { f.bbtSearchClick(); });
            } else if (words[0] == QLatin1String("cancel")) {
                guard([&] { f.bbtCancelClick(); });
            } else if (words[0] == QLatin1String("close")) {
                bool canClose = false;
                guard([&] { f.FormCloseQuery(canClose); });
                screen.reset();
            } else {
                fail(QStringLiteral("no action ") + raw.c_str());
            }
        } catch (const std::exception& e) {
            fail(exceptionText(e));
        }
        if (ok)
            say(QStringLiteral("OK ") + (screen ? heldText(*screen) : QString()));
        else
            say(QStringLiteral("REFUSED ") + TestDesk::escape(boxes->last));
    }
    return 0;
}
