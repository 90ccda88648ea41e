// A second post-pay desk for the race tests: the outlet post-pay lines
// screen in a process of its own, its own employee and address, driven by
// the lines of TestDesk.h. The screen writes through its own save, so the
// actions run outside any transaction of the desk. Every question is
// answered Yes.
//
//   list <date> <1|2>                      (cancel first,) "임시락카" (1) or "확정락카" (2) searched
//   set <bill> deci|temp|amount <value>    the bill's line made current, the field typed
//   set <bill> void N|Y                    the bill's line made current, "Void" or "정상" chosen
//   save                                    the save button
//   close                                   the screen closed (a new one for the next list)
//
// Each answers "OK <lines>" (the grid's loaded lines, "bill:amount:temp:deci:deciSeq"
// joined by ","), or "REFUSED <the boxes shown>" (joined by "\n") when a box
// other than a question came.
#include "support/StandIns.h"
#include "DataModule.h"
#include "support/TestKey.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HAI040.h"
#include "Interaction.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/TestDesk.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <iostream>
#include <memory>
#include <string>

namespace {

using deskio::fail;
using deskio::say;
using L = TfrmHAI040;

// Questions answered Yes; every other box recorded.
class DeskInteraction : public QtInteraction {
public:
    void info(const QString& text) override { shown << text; }
    void error(const QString& text) override { shown << text; }
    bool yesNo(const QString&) override { return true; }
    bool confirmDlg(const QString&) override { return true; }
    QStringList shown;
};

QString linesText(const TfrmHAI040& f)
{
    QStringList out;
    const MemGridModel* mem = f.rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        if (!f.IsNewRow(r))
            out << QStringList{mem->cell(r, L::colBillNo), mem->cell(r, L::colSaleAmt), mem->cell(r, L::colTempLockerNo),
                               mem->cell(r, L::colDeciLockerNo), mem->cell(r, L::colDeciLockerSeq)}
                       .join(u':');
    return out.join(u',');
}

// Typed as a clerk types, one character at a time.
void typeInto(QLineEdit* e, const QString& text)
{
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(e, &erase);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &press);
    }
}

bool chooseLine(TfrmHAI040& f, const QString& bill)
{
    const MemGridModel* mem = f.rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        if (mem->cell(r, L::colBillNo) == bill)
            return f.rgrGrid->setCurrentRow(r);
    return false;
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
    standins::registerAll();
    auto* boxes = new DeskInteraction;
    setInteraction(std::unique_ptr<Interaction>(boxes));
    TfrmZZD000::setConnectionHook([](QSqlDatabase& db) { initTestConnection(db); });
    gEmpNo = QStringLiteral("DESK2");
    gLocalIP = QStringLiteral("10.9.9.9");

    TfrmZZD000 dm;
    dm.setDatabase(args[1], args[2], qEnvironmentVariable("GOLF_DESK_PASSWORD"));
    if (!dm.ConnectDB())
        fail(boxes->shown.join(u'\n'));
    say(QStringLiteral("READY 0"));

    std::unique_ptr<TfrmHAI040> screen;
    for (std::string raw; std::getline(std::cin, raw);) {
        const QStringList words = QString::fromUtf8(raw).trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        boxes->shown.clear();
        try {
            if (!screen) {
                screen.reset(createForm<TfrmHAI040>());
                screen->show();
            }
            TfrmHAI040& f = *screen;
            if (words[0] == QLatin1String("list") && words.size() == 3) {
                if (!f.inSearchMode())
                    guard([&] { f.bbtCancelClick(); });
                f.mdtWorkDate->setValue(words[1]);
                f.cboLockerGubun->setValue(words[2]);
                guard([&] { f.bbtSearchClick(); });
            } else if (words[0] == QLatin1String("set") && words.size() == 4) {
                if (!chooseLine(f, words[1]))
                    fail(QStringLiteral("no line ") + words[1]);
                const QString& field = words[2];
                if (field == QLatin1String("deci"))
                    typeInto(f.edtDeciLockerNo, words[3]);
                else if (field == QLatin1String("temp"))
                    typeInto(f.edtTempLockerNo, words[3]);
                else if (field == QLatin1String("amount"))
                    typeInto(f.wneSaleAmt, words[3]);
                else if (field == QLatin1String("void")) {
                    const int i = f.cboSaleYn->indexOfValue(words[3]);
                    f.cboSaleYn->setItemIndex(i);
                    emit f.cboSaleYn->activated(i);
                } else
                    fail(QStringLiteral("no field ") + field);
            } else if (words[0] == QLatin1String("save")) {
                f.bbtSave->click();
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
        if (boxes->shown.isEmpty())
            say(QStringLiteral("OK ") + (screen ? TestDesk::escape(linesText(*screen)) : QString()));
        else
            say(QStringLiteral("REFUSED ") + TestDesk::escape(boxes->shown.join(u'\n')));
    }
    return 0;
}
