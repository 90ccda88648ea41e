#pragma once
#include "ZZI080.h"

namespace Ui {
class frmHZI020;
}

// The golf module's editable-grid screens: the framework's change grid and
// save, with the golf texts and rules where they differ: its own
// nothing-changed text, footers over every column, a cancel that asks
// before it throws changes away and then empties the working area, and the
// golf weekday names.
class TfrmHZI020 : public TfrmZZI080 {
    Q_OBJECT
public:
    explicit TfrmHZI020(QWidget* parent = nullptr);
    ~TfrmHZI020() override;

    QString NothingChangedText() const override;
    bool FooterFormatsColumn(int column, int columnCount) const override;
    bool CancelAsksAndResets() const override;
    QString WeekdayName(const QString& date) const override;

private:
    std::unique_ptr<Ui::frmHZI020> ui;
};
