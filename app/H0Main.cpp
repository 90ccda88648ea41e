/*
 * Joins the golf start checks and the program code table to the framework's main window.
 */
#include "H0Main.h"
#include "GolfStartChecks.h"
#include "ProgramRegistry.h"

TfrmH0Main::TfrmH0Main(QWidget* parent) : TfrmZZMain(parent)
{
    setObjectName(QStringLiteral("frmH0Main"));
    setWindowTitle(QStringLiteral("골프 관리"));
}

void TfrmH0Main::formCreate()
{
    // An exception here skips the framework's creation and the status bar mark.
    runGolfStartChecks();
    TfrmZZMain::formCreate();
    ShowCardSimulatorMark(*this);
}

QWidget* TfrmH0Main::createProgram(const QString& code)
{
    return ProgramRegistry::create(code);
}

void runGolfStartChecks()
{
    GolfStartChecks();
}
