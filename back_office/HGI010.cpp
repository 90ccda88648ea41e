/*
 * Maintains the list of carts in an editable grid with four bound controls. The constructor builds
 * the controls through RecordBody and declares the matching fields; formCreate sets the procedure
 * and query, then fills the run-state combo and copies its choices to the grid column. The enum,
 * the field list and the SELECT must keep the same column order, because the pick list is attached
 * by position.
 */
#include "HGI010.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include <QFrame>
#include <QLineEdit>

namespace {

const char kCartsSql[] = "SELECT CART_NO, CART_NAME, RUN_YN, REMARK FROM HG010MS ORDER BY CART_NO";

QLineEdit* edit(QWidget* parent, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

TfrmHGI010::TfrmHGI010(QWidget* parent) : TfrmRecordEditor(parent)
{
    setObjectName(QStringLiteral("frmHGI010"));
    setWindowTitle(QStringLiteral("카트등록"));
    resize(1006, 688);

    auto* panBody = new QFrame(this);
    panBody->setObjectName(QStringLiteral("panBody"));
    records::RecordBody body(panBody, 1);
    // The lengths 4, 20 and 40 given to the edits repeat those in the field list below, so change
    // them in pairs.
    edtCartNo = body.add(edit(panBody, 4), "edtCartNo", QStringLiteral("카트번호"));
    edtCartNo->setMaximumWidth(60);
    edtCartName = body.add(edit(panBody, 20), "edtCartName", QStringLiteral("카트명"));
    edtCartName->setMaximumWidth(180);
    cboRunYn = body.add(new RgCodeCombo(panBody), "cboRunYn", QStringLiteral("운행여부"));
    cboRunYn->setMaximumWidth(100);
    edtRemark = body.add(edit(panBody, 40), "edtRemark", QStringLiteral("비고"));
    body.finish();

    setFields({
        {"CART_NO", "카트번호", FieldControl::Edit, 4, {}, ColumnFlags(Required), 70},
        {"CART_NAME", "카트명", FieldControl::Edit, 20, {}, {}, 150},
        {"RUN_YN", "운행여부", FieldControl::Combo, 2, {}, {}, 70},
        {"REMARK", "비고", FieldControl::Edit, 40, {}, {}, 250},
    });
}

TfrmHGI010::~TfrmHGI010() = default;

void TfrmHGI010::formCreate()
{
    TfrmRecordEditor::formCreate();
    prcSaveData.setProcName(QStringLiteral("PR_HGI010_01"));
    qryQuery.setSql(QString::fromLatin1(kCartsSql));

    // the grid shows the flag's name and keeps its code, as the combo does
    FillComboFromCode(*cboRunYn, QStringLiteral("H0027"));
    MemGridModel* mem = rgrGrid->memModel();
    // This is a local list: the changed column takes effect only when setColumns hands the list
    // back. The combo must be filled first, since its items and values supply the pick list.
    QList<ColumnSpec> columns = mem->columns();
    columns[colRunYn] = columns[colRunYn].withPickList(cboRunYn->items(), cboRunYn->values());
    mem->setColumns(columns);
}
