#include "HZH090.h"

#include "HZF000.h"

#include "Errors.h"
#include "rg/MemGridModel.h"
#include "rg/RgNumEdit.h"
#include "ui_HZH090.h"

#include <QCloseEvent>

TfrmHZH090::TfrmHZH090(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH090>())
{
    ui->setupUi(this);
    setObjectName(QString());
    wlbLockerNo = ui->wlbLockerNo;
    wlbComeName = ui->wlbComeName;
    famIpgum = ui->famIpgum;
}

TfrmHZH090::~TfrmHZH090() = default;

void TfrmHZH090::formCreate()
{
    TfrmZZH000::formCreate();
}

void TfrmHZH090::firstShow()
{
    FormShow();
}

void TfrmHZH090::FormShow() {}

void TfrmHZH090::SetPayAmount(qint64 prepaidTotal)
{
    famIpgum->SetPayAmounts(prepaidTotal, 0);
}

void TfrmHZH090::bbtOKClick()
{
    TfrmZZH000::bbtOKClick();
}

void TfrmHZH090::bbtCloseClick()
{
    TfrmZZH000::bbtCloseClick();
}

void TfrmHZH090::closeEvent(QCloseEvent* e)
{
    TfrmZZH000::closeEvent(e);
}

void TfrmHZH090::writePrePayment(const QList<QStringList>&, const QString&) {}

void TfrmHZH090::prePayIpgum(const QString&, qint64, const QString&) {}

bool TfrmHZH090::SavePrePayment(QList<QStringList>&, int)
{
    throw DbError(QStringLiteral("not yet"));
}

bool TfrmHZH090::SavePrePayment(MemGridModel& grid, int current)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid.rowCount(); ++r)
        rows.append(grid.rowCells(r));
    return SavePrePayment(rows, current);
}
