#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHDP080;

namespace Ui {
class frmHDS080;
}

// "캐디 출역현황(년별) 조회": the turn-outs of every active caddie per month
// of the year typed (this year at first). Prints on TfrmHDP080.
class TfrmHDS080 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHDS080(QWidget* parent = nullptr);
    ~TfrmHDS080() override;

    // The base's creation, then this year in the year field.
    void formCreate() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // Print and preview: the rows the grid shows under the searched year.
    void bbtPrintClick(PrintTarget target) override;
    void FillPrint(TfrmHDP080& layout) const;

    QLabel* lblWorkDate = nullptr;

private:
    QString m_year;   // of the search the grid shows
    std::unique_ptr<Ui::frmHDS080> ui;
};
