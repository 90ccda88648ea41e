#pragma once
#include "SqlQuery.h"
#include "BusinessDay.h"
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class RgGrid;
class RgLabel;
class RgMaskEdit;
class RgNumLabel;

namespace Ui {
class frmHBS020;
}

// One business day of the golf front desk on one page ("일일영업현황 조회"):
// its visitor and team counts, the visitors by charge kind, by domestic or
// foreign and by sex and day part, the desk's sales, the other outlets'
// post-pay sales, the outlets' sales as accounting holds them, the deposits
// and the day's totals. It reads only; for a closed day "프론트 정산마감
// 출력" opens the settlement closing report.
//
// Each search empties the counters, the eight grids and the totals before it
// loads, so a grid whose query fails never shows another day's rows.
class TfrmHBS020 : public TfrmBusinessDay {
    Q_OBJECT
public:
    explicit TfrmHBS020(QWidget* parent = nullptr);
    ~TfrmHBS020() override;


    // Handlers.
    void bbtSearchClick() override;
    void sbtBillPrintClick();

    // The eight grids in their order, then the totals; true only when all
    // loaded. A failure does not stop the queries that follow.
    bool LoadBusinessDay();

    static const QString kLoadFailedMsg;
    static const QString kNotClosedMsg;
    static const QString kPrepaidCardLabel;

    RgNumLabel* wneComeCount = nullptr;
    RgNumLabel* wneComeTeamCount = nullptr;
    RgNumLabel* wnePayTeamCount = nullptr;
    RgNumLabel* wneNoPayTeamCount = nullptr;
    RgNumLabel* wneTotSaleAmt = nullptr;
    RgNumLabel* wneTotIpgumAmt = nullptr;
    RgNumLabel* wneNoIpgumAmt = nullptr;
    QPushButton* sbtBillPrint = nullptr;
    RgGrid* rgrCharge = nullptr;
    RgGrid* rgrDome = nullptr;
    RgGrid* rgrSex = nullptr;
    RgGrid* rgrFrontSale = nullptr;
    RgGrid* rgrHubulSale = nullptr;
    RgGrid* rgrUpjangSale = nullptr;
    RgGrid* rgrPrePayIpgum = nullptr;
    RgGrid* rgrHubunIpgum = nullptr;

    SqlQuery qryCharge;
    SqlQuery qryDome;
    SqlQuery qrySex;
    SqlQuery qryFrontSale;
    SqlQuery qryHubulSale;
    SqlQuery qryUpjangSale;
    SqlQuery qryPrePayIpgum;
    SqlQuery qryHubunIpgum;
    SqlQuery qryQuery;

private:
    DayCounters counters() const;
    QList<RgGrid*> grids() const;
    void clearDay();
    void setParams();
    bool loadTotals();

    std::unique_ptr<Ui::frmHBS020> ui;
};
