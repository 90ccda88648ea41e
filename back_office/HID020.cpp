/*
 * Finds the settlement rows of the visits that share a pay locker with the chosen visit, and names
 * the procedure that a save calls for them. The search needs a locker number and its sequence,
 * which the base's locker lookup fills in beforehand.
 */
#include "HID020.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include <QLineEdit>

namespace {

// The group is the given visit's pay locker with its sequence: a locker used
// twice that day pays for two groups, which must not mix.
const char kGroupSql[] =
    "SELECT M.SALE_DATE, M.LOCKER_NO, M.LOCKER_SEQ, M.MEMBER_NO, M.COME_NAME, M.SALE_TOT_AMT"
    "  FROM HA010MS G"
    "  JOIN HA010MS A ON A.SALE_DATE = G.SALE_DATE AND A.JIBUL_LOCKER_NO = G.JIBUL_LOCKER_NO"
    "                AND A.JIBUL_LOCKER_SEQ = G.JIBUL_LOCKER_SEQ"
    "  JOIN HA070MS M ON M.SALE_DATE = A.SALE_DATE AND M.LOCKER_NO = A.LOCKER_NO AND M.LOCKER_SEQ = A.LOCKER_SEQ"
    " WHERE G.SALE_DATE = :SALE_DATE AND G.LOCKER_NO = :LOCKER_NO AND G.LOCKER_SEQ = :LOCKER_SEQ"
    " ORDER BY M.LOCKER_NO, M.LOCKER_SEQ";

} // namespace

TfrmHID020::TfrmHID020(QWidget* parent) : TfrmCorrectionScreen(parent, true)
{
    setObjectName(QStringLiteral("frmHID020"));
    setWindowTitle(QStringLiteral("frmHID020"));
    rgrGrid->setColumns({
        ColumnSpec{QStringLiteral("SALE_DATE"), QStringLiteral("내장일자"), 100, Qt::AlignCenter, ReadOnly}.withMask(
            QStringLiteral("9999-99-99;0; ")),
        {QStringLiteral("LOCKER_NO"), QStringLiteral("락카번호"), 80, Qt::AlignCenter, ReadOnly},
        {QStringLiteral("LOCKER_SEQ"), QStringLiteral("락카순번"), 70, Qt::AlignCenter, ReadOnly},
        {QStringLiteral("MEMBER_NO"), QStringLiteral("회원번호"), 110, Qt::AlignCenter, ReadOnly},
        {QStringLiteral("COME_NAME"), QStringLiteral("내장객명"), 140, Qt::AlignLeft, ReadOnly},
        ColumnSpec{QStringLiteral("SALE_TOT_AMT"), QStringLiteral("매출총액"), 120, Qt::AlignRight, ReadOnly}.withFormat(
            QStringLiteral("#,##0")),
    });
    // If visits 101/1 and 102/1 both name 101/1 as pay locker, a search for 102/1 finds 101/1
    // through G and then both visits through A. A visit without a row in HA070MS drops out, as
    // that join is an inner one.
    qryQuery.setSql(QString::fromLatin1(kGroupSql));
    prcProc.setProcName(QStringLiteral("PR_HID020_01"));
}

void TfrmHID020::bbtSearchClick()
{
    qryQuery.setParam(QStringLiteral("SALE_DATE"), mdtWorkDate->value());
    qryQuery.setParam(QStringLiteral("LOCKER_NO"), edtLockerNo->text().trimmed());
    // Empty from the moment the number is typed over until a visit is chosen, so an old sequence
    // does not go with a new number.
    qryQuery.setParam(QStringLiteral("LOCKER_SEQ"), wlbLockerSeq->text());
    TfrmCorrectionScreen::bbtSearchClick();
}
