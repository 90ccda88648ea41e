#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHDP090;

namespace Ui {
class frmHDS090;
}

// "캐디 PENALTY현황 조회": the penalties of a month ("yyyymm", this month
// when the screen opens) with their kind's name and value, by caddie and
// sequence. Prints on TfrmHDP090.
class TfrmHDS090 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHDS090(QWidget* parent = nullptr);
    ~TfrmHDS090() override;

    // Whatever is typed is searched: no month, no rows.
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // Print and preview alike, both behind the preview button's check: the
    // rows the grid shows under the searched month.
    void bbtPrintClick(PrintTarget target) override;
    void FillPrint(TfrmHDP090& layout) const;

    QLabel* lblWorkDate = nullptr;

    static inline const QString kMonthMask = QStringLiteral("9999-99;0; ");

private:
    QString m_condition;   // of the search the grid shows
    std::unique_ptr<Ui::frmHDS090> ui;
};
