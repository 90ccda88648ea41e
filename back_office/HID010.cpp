/*
 * Lists the marks that HA090MS holds for a business date and hands their removal to a procedure.
 * The constructor describes the grid, the query and the procedure's parameters; the search binds
 * the date, and the delete and save steps come from TfrmCorrectionScreen.
 */
#include "HID010.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"

namespace {

const char kMarksSql[] =
    "SELECT SALE_DATE, LOCKER_NO, LOCKER_SEQ, U_EMP_NO, U_DATE, U_IP"
    "  FROM HA090MS"
    " WHERE SALE_DATE = :SALE_DATE"
    " ORDER BY LOCKER_NO, LOCKER_SEQ";

} // namespace

TfrmHID010::TfrmHID010(QWidget* parent) : TfrmCorrectionScreen(parent, false)
{
    setObjectName(QStringLiteral("frmHID010"));
    setWindowTitle(QStringLiteral("frmHID010"));
    rgrGrid->setColumns({
        ColumnSpec{QStringLiteral("SALE_DATE"), QStringLiteral("내장일자"), 100, Qt::AlignCenter, ReadOnly}.withMask(
            QStringLiteral("9999-99-99;0; ")),
        {QStringLiteral("LOCKER_NO"), QStringLiteral("락카번호"), 80, Qt::AlignCenter, ReadOnly},
        {QStringLiteral("LOCKER_SEQ"), QStringLiteral("락카순번"), 70, Qt::AlignCenter, ReadOnly},
        {QStringLiteral("U_EMP_NO"), QStringLiteral("입력아이디"), 100, Qt::AlignCenter, ReadOnly},
        ColumnSpec{QStringLiteral("U_DATE"), QStringLiteral("입력일자시간"), 160, Qt::AlignCenter, ReadOnly}.withMask(
            QStringLiteral("9999-99-99 99:99:99;0; ")),
        {QStringLiteral("U_IP"), QStringLiteral("입력IP"), 140, Qt::AlignCenter, ReadOnly},
    });
    qryQuery.setSql(QString::fromLatin1(kMarksSql));
    // TfrmHID030 calls the same procedure for one visit. What sets this screen apart is that the
    // list below leaves out the locker and its sequence, which ExecSave then blanks.
    prcProc.setProcName(QStringLiteral("PR_HID010_01"));
    // the date alone: the procedure then removes every mark of it
    SentParams = {QStringLiteral("ASALE_DATE"), QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP"),
                  QStringLiteral("AEDITSTATUS")};
    // the screen works on the whole date: the locker field takes nothing
    edtLockerNo->setReadOnly(true);
}

void TfrmHID010::bbtSearchClick()
{
    // The date is the only filter, so the locker field plays no part in the search.
    qryQuery.setParam(QStringLiteral("SALE_DATE"), mdtWorkDate->value());
    TfrmCorrectionScreen::bbtSearchClick();
}
