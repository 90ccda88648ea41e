/*
 * Keeps the penalties of one caddie in one month: the clerk gives a month and a caddie number, the
 * search lists the matching rows, and edits are sent to a stored procedure. formCreate has to run
 * before the first search, since it sets the query text and the procedure name. bbtSearchClick
 * checks and binds both search fields before the base runs the query. SaveData takes the caddie
 * number from the same search field, because the rows do not carry it.
 */
#include "HDI030.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Routines.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "ui_HDI030.h"
#include <QLabel>
#include <QLineEdit>

namespace {

// The caddie's penalties of the month with the kind's name and value; a
// kind the codes no longer have is not listed. Ordered by date and number,
// so that the reload after a save comes back to the penalty that was current.
const char kPenaltiesSql[] =
    "SELECT P.WORK_DATE, P.SEQ_NO, P.PENALTY_GUBUN, K.DETAIL_NAME AS PENALTY_NAME, K.ITEM1 AS PENALTY, P.REMARK"
    "  FROM HE030MS P"
    "  JOIN ZX010MS K ON K.HEAD = :CCH_PENALTY_GUBUN_CODE AND K.DETAIL = P.PENALTY_GUBUN"
    " WHERE P.CADY_NO = :CADY_NO"
    "   AND SUBSTR(P.WORK_DATE, 1, 6) = :WORK_MONTH"
    " ORDER BY P.WORK_DATE, P.SEQ_NO";

const QString kDateMask = QStringLiteral("9999-99-99;0; ");
// Starts with the object particle in both its forms, since it is appended to whatever text the
// label holds.
const QString kFirstMsg = QStringLiteral("을(를) 먼저 입력하십시오.");

} // namespace

TfrmHDI030::TfrmHDI030(QWidget* parent) : TfrmRecordEditor(parent), ui(std::make_unique<Ui::frmHDI030>())
{
    ui->setupUi(this);
    setObjectName(QString());
    lblWorkMonth = ui->lblWorkMonth;
    mdtWorkMonth = ui->mdtWorkMonth;
    lblCadyNo = ui->lblCadyNo;
    edtCadyNo = ui->edtCadyNo;
    mdtJobDate = ui->mdtJobDate;
    wlbSeq = ui->wlbSeq;
    edtPenaltyGubun = ui->edtPenaltyGubun;
    edtPenaltyName = ui->edtPenaltyName;
    edtPenalty = ui->edtPenalty;
    edtRemark = ui->edtRemark;

    // Same fields in the same order as the select list and enum Column; formCreate indexes the
    // grid's columns by that enum, so the three have to change together.
    setFields({
        {"WORK_DATE", "등록일자", FieldControl::Mask, 0, {}, {}, 80, {}, kDateMask},
        {"SEQ_NO", "순번", FieldControl::Label, 0, {}, {}, 40},
        {"PENALTY_GUBUN", "PENALTY코드", FieldControl::Edit, 2, {}, {}, 80},
        {"PENALTY_NAME", "PENALTY명", FieldControl::Edit, 40, {}, {}, 110},
        {"PENALTY", "PENALTY", FieldControl::Edit, 10, {}, {}, 60},
        {"REMARK", "비고", FieldControl::Edit, 60, {}, {}, 260},
    });

    // Name and value come from the code table: shown, never typed.
    for (QLineEdit* e : {edtPenaltyName, edtPenalty}) {
        // Base is the palette role behind a line edit's text; given the Window colour, the two
        // boxes blend into the form.
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Window));
        e->setPalette(pal);
    }
}

TfrmHDI030::~TfrmHDI030() = default;

void TfrmHDI030::formCreate()
{
    TfrmRecordEditor::formCreate();
    prcSaveData.setProcName(QStringLiteral("PR_HDI030_01"));
    qryQuery.setSql(QString::fromLatin1(kPenaltiesSql));
    // A date text such as "20240315" gives "202403", the six characters the query compares with
    // SUBSTR(WORK_DATE, 1, 6).
    mdtWorkMonth->setValue(TodayText().left(6));

    MemGridModel* mem = rgrGrid->memModel();
    // This list is a copy, so the new alignment reaches the grid only through setColumns below.
    QList<ColumnSpec> columns = mem->columns();
    for (int c : {colWorkDate, colSeqNo, colPenaltyGubun, colPenalty})
        columns[c].alignment = Qt::AlignCenter;
    mem->setColumns(columns);
}

void TfrmHDI030::ShowRow()
{
    TfrmRecordEditor::ShowRow();
    records::showEditsFromStart(*this);
}

void TfrmHDI030::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    // Shows the message, moves the focus to the field and throws, so a failed check leaves the
    // search before a parameter is bound or the base is called.
    const auto refuse = [](QLabel* label, QWidget* field) {
        MsgInfo(label->text() + kFirstMsg);
        field->setFocus(Qt::OtherFocusReason);
        throw SilentAbort();
    };
    if (mdtWorkMonth->isBlank())
        refuse(lblWorkMonth, mdtWorkMonth);
    // A field holding nothing but blanks counts as empty.
    if (edtCadyNo->text().trimmed().isEmpty())
        refuse(lblCadyNo, edtCadyNo);
    qryQuery.setParam(QStringLiteral("WORK_MONTH"), mdtWorkMonth->value());
    qryQuery.setParam(QStringLiteral("CADY_NO"), edtCadyNo->text());
    qryQuery.setParam(QStringLiteral("CCH_PENALTY_GUBUN_CODE"), QStringLiteral("H0022"));
    TfrmRecordEditor::bbtSearchClick();
}

// Adds the caddie number to the procedure's parameters before the base does the saving.
bool TfrmHDI030::SaveData()
{
    // the search field: it cannot change while rows are being edited
    prcSaveData.setParam(QStringLiteral("ACADY_NO"), edtCadyNo->text());
    return TfrmRecordEditor::SaveData();
}
