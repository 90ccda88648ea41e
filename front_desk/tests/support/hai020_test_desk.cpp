// A second prepaid-settlement desk for the race tests: the prepaid screen in
// a process of its own, its own employee and address, paying through the
// prepayment dialog with cards at the stand-in terminal of the program
// folder named by GOLF_HAI020_DESK_FOLDER. Driven by the lines of TestDesk.h;
// the screen writes through its own saves, so the actions run outside any
// transaction of the desk.
//
//   load <date> <locker> <pay unit position>   (cancel first,) the locker left, the unit chosen, searched
//   pay <row> card|cash                        the row paid whole, by one card or in cash
//   close                                       the screen closed (a new one for the next load)
//
// Each answers "OK <rows>" (the grid: "locker:seq:paid:number" joined by
// ","; after pay a blank and the approval number the terminal gave), or
// "REFUSED <the boxes shown>" (joined by "\n") when the step did not go through.
#include "support/StandIns.h"
#include "payment/tests/support/PayFrame.h"
#include "DataModule.h"
#include "support/TestKey.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfRuntime.h"
#include "HAI020.h"
#include "HZF000.h"
#include "HZH090.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "resort_db/ResortDb.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDesk.h"
#include "hai020_desk_lines.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

using paytest::typeAmount;

using G = TfrmHAI020;
using hai020::rowsText;

using deskio::fail;
using deskio::say;

// Every box of a step recorded (questions answered No); the prepayment
// dialog paid whole.
struct Step {
    explicit Step(const QString& kind = QString())
    {
        for (const char* k : {"info", "error", "yesno", "confirm", "dialog"})
            script->allow(QString::fromLatin1(k));
        if (kind.isEmpty())
            return;
        script->onDialog(QStringLiteral("frmHZH090"), [this, kind](QDialog& dlg) {
            auto& d = static_cast<TfrmHZH090&>(dlg);
            d.show();
            TfamHZF000& fr = *d.famIpgum;
            const qint64 total = fr.wnlPayTotAmt->value();
            if (kind == QLatin1String("card")) {
                fr.sbtCard->click();
                approval = paytest::approveCard(fr, total);
            } else {
                fr.sbtCash->click();
                typeAmount(fr.wneCashAmt, total);
            }
            d.bbtOK->click();
            return d.result();
        });
    }
    QString boxes()
    {
        QStringList out;
        for (const ScriptedInteraction::Shown& s : script->transcript())
            if (s.kind != QLatin1String("dialog"))
                out << s.text;
        return out.join(u'\n');
    }
    ScriptScope script;
    QString approval;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        fail(QStringLiteral("arguments: <database> <user>"));
    standins::registerAll();
    TfrmZZD000::setConnectionHook([](QSqlDatabase& db) { initTestConnection(db); });
    gEmpNo = QStringLiteral("DESK2");
    gLocalIP = QStringLiteral("10.9.9.9");
    gExePath = qEnvironmentVariable("GOLF_HAI020_DESK_FOLDER");
    gCardTid = QStringLiteral("DEMO0001");
    gSignPadPort = 0;

    TfrmZZD000 dm;
    {
        Step connecting;
        dm.setDatabase(args[1], args[2], qEnvironmentVariable("GOLF_DESK_PASSWORD"));
        if (!dm.ConnectDB())
            fail(connecting.boxes());
    }
    say(QStringLiteral("READY 0"));

    std::unique_ptr<TfrmHAI020> screen;
    for (std::string raw; std::getline(std::cin, raw);) {
        const QStringList words = QString::fromUtf8(raw).trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        QString answer;
        bool ok = true;
        try {
            if (!screen)
                screen.reset(createForm<TfrmHAI020>());
            TfrmHAI020& f = *screen;
            if (words[0] == QLatin1String("load") && words.size() == 4) {
                Step step;
                if (!f.inSearchMode())
                    guard([&] { f.bbtCancelClick(); });   // back to the search fields first
                f.mdtWorkDate->setValue(words[1]);
                f.edtLockerNo->setText(words[2]);
                f.edtExit(f.edtLockerNo);
                f.cboPayUnit->setItemIndex(words[3].toInt());
                ok = guard([&] { f.bbtSearchClick(); }) && !f.GridRows().isEmpty();
                answer = ok ? rowsText(f) : step.boxes();
            } else if (words[0] == QLatin1String("pay") && words.size() == 3) {
                const int row = words[1].toInt();
                Step step(words[2]);
                f.rgrGrid->setCurrentCell(row, G::colLockerNo);
                guard([&] { f.bbtIpgumClick(); });
                ok = f.GridRows().value(row).value(G::colPayYn) == QLatin1String("Y");
                answer = ok ? rowsText(f) + u' ' + step.approval : step.boxes();
            } else if (words[0] == QLatin1String("close")) {
                Step step;
                bool canClose = false;
                guard([&] { f.FormCloseQuery(canClose); });
                screen.reset();
            } else {
                fail(QStringLiteral("no action ") + raw.c_str());
            }
        } catch (const std::exception& e) {
            fail(exceptionText(e));
        }
        say((ok ? QStringLiteral("OK ") : QStringLiteral("REFUSED ")) + TestDesk::escape(answer));
    }
    return 0;
}
