/*
 * Finds tournaments by a part of their name and hands the chosen one to the opener. A search
 * reopens the dataset behind the grid, and OK copies its current row into GameName and GameDate
 * before the base class handles the button.
 */
#include "HZH170.h"
#include "Errors.h"
#include "HotkeyMenu.h"
#include <QPushButton>
#include "Messages.h"
#include "rg/RgGrid.h"
#include "ui_HZH170.h"
#include <QLineEdit>

TfrmHZH170::TfrmHZH170(QWidget* parent) : TfrmHZH000(parent), ui(std::make_unique<Ui::frmHZH170>())
{
    ui->setupUi(this);
    setObjectName(QString());
    edtGameName = ui->edtGameName;
    rgrGrid->setColumns({
        {"GAME_NAME", "대회명", 240},
        {"DSP_GAME_DATE", "대회일자", 90, Qt::AlignCenter},
        {"GAME_DATE", "대회일자", 80, Qt::AlignCenter, Hidden},
    });
}

TfrmHZH170::~TfrmHZH170() = default;

void TfrmHZH170::FormActivate()
{
    if (!edtGameName->text().isEmpty())
        bbtSearch->click();
}

void TfrmHZH170::bbtSearchClick()
{
    TfrmHZH000::bbtSearchClick();
    cdsQuery.close();
    qryQuery.setSql(QStringLiteral(
        "SELECT GAME_NAME,"
        "       SUBSTR(GAME_DATE, 1, 4) || '-' || SUBSTR(GAME_DATE, 5, 2) || '-' || SUBSTR(GAME_DATE, 7, 2)"
        "         AS DSP_GAME_DATE,"
        "       GAME_DATE"
        "  FROM HD030MS"
        " WHERE GAME_NAME LIKE :GAME_NAME"));
    // The text may stand anywhere in the name. An empty box gives "%%", which matches each row
    // that has a name.
    qryQuery.setParam(QStringLiteral("GAME_NAME"), QStringLiteral("%") + edtGameName->text() + QStringLiteral("%"));
    openDataset();
    if (cdsQuery.recordCount() == 0) {
        MsgInfo(QStringLiteral("조회할 내용이 없습니다."));
        edtGameName->setFocus();
    } else {
        rgrGrid->setFocus();
    }
}

void TfrmHZH170::bbtOKClick()
{
    checkButton(bbtOK);
    // Without a current row OK does nothing, and GameName and GameDate keep their values.
    if (!cdsQuery.isOpen() || cdsQuery.recordCount() == 0 || cdsQuery.currentRow() < 0)
        return;
    GameName = cdsQuery.field(QStringLiteral("GAME_NAME"));
    GameDate = cdsQuery.field(QStringLiteral("GAME_DATE"));
    TfrmHZH000::bbtOKClick();
}
