#pragma once
#include "ZZH000.h"
#include <memory>

class QPlainTextEdit;
class QSplitter;
class RgGrid;
class RgTableModel;

namespace Ui {
class frmHZH999;
}

// Diagnosis window: a copy of another grid (an input screen's change log)
// and the procedure parameter each column feeds ("A" + its title).
class TfrmHZH999 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH999(QWidget* parent = nullptr);
    ~TfrmHZH999() override;

    void adoptUi() override;

    // Takes the columns (titles, 130 pixels wide) and every row of source, as text.
    void LoadFrom(const RgTableModel& source);

    RgGrid* rgrGrid = nullptr;
    QPlainTextEdit* memParam = nullptr;
    QSplitter* splMain = nullptr;

private:
    std::unique_ptr<Ui::frmHZH999> ui;
};
