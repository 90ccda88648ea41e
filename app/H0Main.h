#pragma once
#include "ZZMain.h"

// The golf module's main window: the golf start checks, then the framework's
// own creation; the golf program-code table.
class TfrmH0Main : public TfrmZZMain {
    Q_OBJECT
public:
    explicit TfrmH0Main(QWidget* parent = nullptr);
    void formCreate() override;
    QWidget* createProgram(const QString& code) override;
};

// Checks that must pass before the framework builds the main window.
void runGolfStartChecks();
