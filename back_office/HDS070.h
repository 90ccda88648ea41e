#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHDP070;

namespace Ui {
class frmHDS070;
}

// The turn-outs of every active caddie (empty TOISA_DATE) per day of a
// month or per month of a year: the caddie's postings (HA011MS rows)
// counted per period, 0 where he went out none; a retired caddie is not
// listed even with turn-outs. `periodParam` holds the month ("yyyymm") or
// the year ("yyyy"); the counted part of POST_DATE follows it (two
// characters), giving POST_COUNT_01 .. POST_COUNT_<columns>.
QString CaddyTurnOutSql(const QString& periodParam, int periodLength, int columns);

// "캐디 출역현황(월별) 조회": turn-outs per day of the month typed
// ("yyyy-mm", this month at first). Prints on TfrmHDP070.
class TfrmHDS070 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHDS070(QWidget* parent = nullptr);
    ~TfrmHDS070() override;

    // The base's creation, then this month in the month field.
    void formCreate() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // Print and preview: the rows the grid shows under the searched month.
    void bbtPrintClick(PrintTarget target) override;
    void FillPrint(TfrmHDP070& layout) const;

    QLabel* lblWorkDate = nullptr;

private:
    QString m_month;   // of the search the grid shows
    std::unique_ptr<Ui::frmHDS070> ui;
};
