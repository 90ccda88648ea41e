#pragma once
#include "HZS000.h"

class QLabel;

namespace Ui {
class frmHAS071;
}

// What both settlement inquiries of a day do alike: the date's rows and, in
// the footer row, the day totals of the date the search bound; printed on
// TfrmHAP071 under the searched date.
class TfrmHAS071Day : public TfrmHZS000 {
    Q_OBJECT
public:
    ~TfrmHAS071Day() override;

    void formCreate() override;
    void bbtSearchClick() override;
    void bbtPrintClick(PrintTarget target) override;

    QLabel* lblWorkDate = nullptr;

protected:
    TfrmHAS071Day(QWidget* parent, const QString& rowsSql, const QString& footerSql);

private:
    void LoadFooterTotals();

    const QString m_rowsSql;
    const QString m_footerSql;
};

// "요금정산현황": the settlement rows of a business day, each with its
// payments by pay kind and its green-fee line, one '소계' row heading each
// settlement number; the day totals in the footer row. Prints on TfrmHAP071.
class TfrmHAS071 : public TfrmHAS071Day {
    Q_OBJECT
public:
    explicit TfrmHAS071(QWidget* parent = nullptr);
    ~TfrmHAS071() override;

private:
    std::unique_ptr<Ui::frmHAS071> ui;
};
