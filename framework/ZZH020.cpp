/*
 * Shows a query result in a grid and lets the user pick a row. openDataset() runs qryQuery and
 * hands its rows to cdsQuery, the model behind the grid; a double-click or Enter then leads
 * through rgrGridDblClick() to the OK button. The search, OK and close handlers clear the status
 * message before the base handler runs.
 */
#include "ZZH020.h"
#include "Errors.h"
#include "GridNavigation.h"
#include "rg/RgGrid.h"
#include "ui_ZZH020.h"
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TfrmZZH020::TfrmZZH020(QWidget* parent)
    : TfrmZZH010(parent), cdsQuery(*new DatasetModel(this)), ui(std::make_unique<Ui::frmZZH020>())
{
    ui->setupUi(this);
    setObjectName(QString());
    rgrGrid = ui->rgrGrid;
    stbMessage = ui->stbMessage;
    sbtFirst = ui->sbtFirst;
    sbtPrior = ui->sbtPrior;
    sbtNext = ui->sbtNext;
    sbtLast = ui->sbtLast;
    // The model is created before setupUi() has made the grid, so it starts under the dialog and
    // moves to the grid here.
    cdsQuery.setParent(rgrGrid);
    rgrGrid->setModel(&cdsQuery);
    rgrGrid->setEnterMovesLikeTab(false);
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this, [this] { guard([this] { rgrGridDblClick(); }); });
    // Enter on a row acts as a double-click.
    connect(rgrGrid, &RgGrid::enterPressed, this, [this](int) { guard([this] { rgrGridDblClick(); }); });
    connectNavigation({sbtFirst, sbtPrior, sbtNext, sbtLast}, rgrGrid, [this] { SetStatusMsg(QString()); });
}

TfrmZZH020::~TfrmZZH020() = default;

void TfrmZZH020::adoptUi()
{
    TfrmZZH010::adoptUi();
    // panMain is set by the base call above; a panel that has no layout yet gets a vertical one
    // without margins.
    auto* box = qobject_cast<QBoxLayout*>(panMain->layout());
    if (!box) {
        box = new QVBoxLayout(panMain);
        box->setContentsMargins(0, 0, 0, 0);
    }
    box->addWidget(rgrGrid);
    for (QWidget* b : {static_cast<QWidget*>(sbtFirst), static_cast<QWidget*>(sbtPrior),
                       static_cast<QWidget*>(sbtNext), static_cast<QWidget*>(sbtLast)})
        addBarButton(b);
    rootLayout()->addWidget(stbMessage);
}

void TfrmZZH020::formCreate()
{
    TfrmZZH010::formCreate();
    // Must follow the base formCreate(), which makes OK the default.
    bbtOK->setDefault(false);   // Enter belongs to the grid here
    ui->stbPanel0->setText(programCode());
}

void TfrmZZH020::openDataset()
{
    qryQuery.open();
    cdsQuery.setResult(qryQuery.fieldNames(), qryQuery.rows());
    qryQuery.close();
}

void TfrmZZH020::SetStatusMsg(const QString& text)
{
    if (ui->stbPanel1->text() == text)
        return;
    ui->stbPanel1->setText(text);
    ui->stbPanel1->repaint();
}

QString TfrmZZH020::statusMsg() const { return ui->stbPanel1->text(); }
QString TfrmZZH020::statusPanel(int i) const { return i == 0 ? ui->stbPanel0->text() : ui->stbPanel1->text(); }

void TfrmZZH020::rgrGridDblClick()
{
    if (!cdsQuery.isOpen() || cdsQuery.recordCount() == 0)
        return;
    const QStringList fields = cdsQuery.fieldNames();
    // A row whose first field is null counts as no choice, so OK is not pressed.
    if (fields.isEmpty() || cdsQuery.fieldIsNull(fields.first()))
        return;
    // click() goes through the button's own signal and has no effect while the button is disabled.
    bbtOK->click();
}

void TfrmZZH020::bbtSearchClick()
{
    SetStatusMsg(QString());
    TfrmZZH010::bbtSearchClick();
}

void TfrmZZH020::bbtOKClick()
{
    SetStatusMsg(QString());
    TfrmZZH010::bbtOKClick();
}

void TfrmZZH020::bbtCloseClick()
{
    SetStatusMsg(QString());
    TfrmZZH010::bbtCloseClick();
}
