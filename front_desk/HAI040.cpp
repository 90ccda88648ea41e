#include "HAI040.h"
#include "DeskCommon.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Routines.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "ui_HAI040.h"
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace {

// The post-pay lines of a date, on the temporary locker ("=") or on any
// other (or none, "<>"): %1 is one of the two. A line without temporary
// locker belongs to the second list, so every line is in exactly one. An
// outlet missing from JA010MS still lists its lines (without a name). The
// key order keeps the rows where they were after a save's reload on both
// engines. The stored columns come twice: the second time into hidden
// columns no control writes, sent with a change as what the list read.
const char kLinesSql[] =
    "SELECT H.UPJANG_CODE, J.UPJANG_NAME, H.POS_NO, H.BILL_NO, H.SALE_YN, H.SEQ_NO, H.SALE_AMT,"
    "       H.HOTEL_RSV_NO, H.HOTEL_MANAGE_NO, H.HOTEL_SEQ_NO, H.SAVE_GUBUN,"
    "       H.TEMP_LOCKER_NO, H.DECI_LOCKER_NO, H.TEMP_LOCKER_SEQ, H.DECI_LOCKER_SEQ,"
    "       'Y' AS LISTED_YN, H.SALE_YN AS OLD_SALE_YN, H.SALE_AMT AS OLD_SALE_AMT,"
    "       H.HOTEL_RSV_NO AS OLD_HOTEL_RSV_NO, H.HOTEL_MANAGE_NO AS OLD_HOTEL_MANAGE_NO,"
    "       H.HOTEL_SEQ_NO AS OLD_HOTEL_SEQ_NO, H.SAVE_GUBUN AS OLD_SAVE_GUBUN,"
    "       H.TEMP_LOCKER_NO AS OLD_TEMP_LOCKER_NO, H.DECI_LOCKER_NO AS OLD_DECI_LOCKER_NO,"
    "       H.TEMP_LOCKER_SEQ AS OLD_TEMP_LOCKER_SEQ, H.DECI_LOCKER_SEQ AS OLD_DECI_LOCKER_SEQ"
    "  FROM HA030MS H"
    "  LEFT JOIN JA010MS J ON J.UPJANG_CODE = H.UPJANG_CODE"
    " WHERE H.SALE_DATE = :SALE_DATE"
    "   AND COALESCE(H.TEMP_LOCKER_NO, '-') %1 :CCD_TEMP_LOCKER_NO"
    " ORDER BY H.UPJANG_CODE, H.POS_NO, H.BILL_NO, H.SEQ_NO";

const QString kFirstMsg = QStringLiteral("을(를) 먼저 입력하십시오.");
const QString kExactMsg = QStringLiteral("을(를) 정확히 입력하십시오.");

} // namespace

TfrmHAI040::TfrmHAI040(QWidget* parent) : TfrmHZI000(parent), ui(std::make_unique<Ui::frmHAI040>())
{
    ui->setupUi(this);
    setObjectName(QString());
    lblWorkDate = ui->lblWorkDate;
    mdtWorkDate = ui->mdtWorkDate;
    wlbYoil = ui->wlbYoil;
    lblLockerGubun = ui->lblLockerGubun;
    cboLockerGubun = ui->cboLockerGubun;
    edtUpjangCode = ui->edtUpjangCode;
    bbtUpjangCode = ui->bbtUpjangCode;
    edtUpjangName = ui->edtUpjangName;
    edtPosNo = ui->edtPosNo;
    edtBillNo = ui->edtBillNo;
    cboSaleYn = ui->cboSaleYn;
    edtSeqNo = ui->edtSeqNo;
    wneSaleAmt = ui->wneSaleAmt;
    wlbHotelRsvNo = ui->wlbHotelRsvNo;
    wlbHotelManageNo = ui->wlbHotelManageNo;
    wlbHotelSeqNo = ui->wlbHotelSeqNo;
    wlbSaveGubun = ui->wlbSaveGubun;
    edtTempLockerNo = ui->edtTempLockerNo;
    edtDeciLockerNo = ui->edtDeciLockerNo;
    edtTempLockerSeq = ui->edtTempLockerSeq;
    edtDeciLockerSeq = ui->edtDeciLockerSeq;

    // The line's key is Required: editable only on a line not saved yet.
    QList<FieldSpec> fields{
        {"UPJANG_CODE", "영업장코드", FieldControl::Edit, 4, {}, Required, 66},
        {"UPJANG_NAME", "영업장명", FieldControl::Edit, 40, {}, {}, 100},
        {"POS_NO", "POS번호", FieldControl::Edit, 2, {}, Required, 56},
        {"BILL_NO", "영수증번호", FieldControl::Edit, 10, {}, Required, 80},
        {"SALE_YN", "판매여부", FieldControl::Combo, 1, {}, {}, 56},
        {"SEQ_NO", "순번", FieldControl::Edit, 4, {}, Required, 40},
        {"SALE_AMT", "금액", FieldControl::Number, 0, {}, {}, 76},
        {"HOTEL_RSV_NO", "예약번호(객실)", FieldControl::Label, 20, {}, {}, 96},
        {"HOTEL_MANAGE_NO", "관리번호(객실)", FieldControl::Label, 20, {}, {}, 96},
        {"HOTEL_SEQ_NO", "일련번호(객실)", FieldControl::Label, 20, {}, {}, 96},
        {"SAVE_GUBUN", "저장구분", FieldControl::Label, 1, {}, {}, 66},
        {"TEMP_LOCKER_NO", "임시락카번호", FieldControl::Edit, 3, {}, {}, 80},
        {"DECI_LOCKER_NO", "확정락카번호", FieldControl::Edit, 3, {}, {}, 80},
        {"TEMP_LOCKER_SEQ", "임시락카순번", FieldControl::Edit, 0, {}, {}, 80},
        {"DECI_LOCKER_SEQ", "확정락카순번", FieldControl::Edit, 0, {}, {}, 80},
    };
    // The stored values as the list read them, hidden and bound to nothing:
    // a change is sent with them, and the procedure refuses a line another
    // desk changed since.
    for (const char* listed : {"LISTED_YN", "OLD_SALE_YN", "OLD_SALE_AMT", "OLD_HOTEL_RSV_NO", "OLD_HOTEL_MANAGE_NO",
                               "OLD_HOTEL_SEQ_NO", "OLD_SAVE_GUBUN", "OLD_TEMP_LOCKER_NO", "OLD_DECI_LOCKER_NO",
                               "OLD_TEMP_LOCKER_SEQ", "OLD_DECI_LOCKER_SEQ"})
        fields.append({QString::fromLatin1(listed), QString::fromLatin1(listed), FieldControl::None, 0, {}, Hidden});
    setFields(fields);

    cboSaleYn->setItems({QStringLiteral("정상"), QStringLiteral("Void")}, {QStringLiteral("Y"), QStringLiteral("N")});
    cboLockerGubun->setItems({QStringLiteral("임시락카"), QStringLiteral("확정락카")}, {kTempLockers, kDeciLockers});
    wneSaleAmt->setRange(-9999999999LL, 9999999999LL);
    // What the desk only reads shows grey.
    for (QLineEdit* e : {edtUpjangName, edtTempLockerSeq, edtDeciLockerSeq}) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Window));
        e->setPalette(pal);
    }
    // No outlet look-up is offered behind the button.
    bbtUpjangCode->setEnabled(false);
}

TfrmHAI040::~TfrmHAI040() = default;

void TfrmHAI040::formCreate()
{
    TfrmHZI000::formCreate();
    prcSaveData.setProcName(QStringLiteral("PR_HAI040_01"));

    MemGridModel* mem = rgrGrid->memModel();
    QList<ColumnSpec> columns = mem->columns();
    columns[colSaleYn] = columns[colSaleYn].withPickList(cboSaleYn->items(), cboSaleYn->values());
    columns[colSaleAmt] = columns[colSaleAmt].withFormat(QStringLiteral("0,"));
    mem->setColumns(columns);
    FillGridComboFromCode(*mem, colSaveGubun, QStringLiteral("H0018"));

    cboLockerGubun->setValue(kDeciLockers);
}

void TfrmHAI040::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    const auto refuse = [this](const QString& text) {
        MsgInfo(text);
        mdtWorkDate->setFocus(Qt::OtherFocusReason);
        throw SilentAbort();
    };
    if (mdtWorkDate->isBlank())
        refuse(lblWorkDate->text() + kFirstMsg);
    if (!IsValidDate8(mdtWorkDate->value()))
        refuse(lblWorkDate->text() + kExactMsg);
    WorkDate = mdtWorkDate->value();

    // Only the comparison differs between the two lists; the locker is bound.
    const bool onTemp = cboLockerGubun->value() == kTempLockers;
    qryQuery.setSql(QString::fromLatin1(kLinesSql).arg(onTemp ? QStringLiteral("=") : QStringLiteral("<>")));
    qryQuery.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    qryQuery.setParam(QStringLiteral("CCD_TEMP_LOCKER_NO"), kTempLockerNo);
    TfrmHZI000::bbtSearchClick();
}

void TfrmHAI040::bbtSaveClick()
{
    TfrmHZI000::bbtSaveClick();
    if (rgrGrid->memModel()->rowCount() > 0)
        return;
    // Nothing left to show: an empty line to enter a new one on.
    ClearBody();
    rgrGrid->appendRow();
    EnableKeys(true);
    ShowRow();
}

void TfrmHAI040::rgrGridRowExit()
{
    // Cancel, delete and save deal with the current row themselves.
    if (desk::focusIsOn({bbtCancel, bbtDelete, bbtSave}) || desk::dropLeftBlankRow(*this))
        return;
    TfrmHZI000::rgrGridRowExit();
}

bool TfrmHAI040::SaveData()
{
    prcSaveData.setParam(QStringLiteral("ASALE_DATE"), WorkDate);
    // Each line once, with its last logged values: a second call would find
    // the first one's writing where the list's values should be. (A failed
    // save gets the log back as it was.)
    QVector<QStringList> calls;
    QHash<QString, qsizetype> byKey;
    for (int r = 0; r < ChangeLog->rowCount(); ++r) {
        const QStringList entry = ChangeLog->rowCells(r);
        const QString key = QStringList{entry.value(colUpjangCode), entry.value(colPosNo), entry.value(colBillNo),
                                        entry.value(colSeqNo)}
                                .join(u'\x1f');
        const auto seen = byKey.constFind(key);
        if (seen == byKey.constEnd()) {
            byKey.insert(key, calls.size());
            calls.append(entry);
        } else {
            calls[*seen] = entry;
        }
    }
    ChangeLog->clear();
    for (const QStringList& entry : std::as_const(calls))
        ChangeLog->appendRow(entry, MemGridModel::RowLoaded);
    return TfrmHZI000::SaveData();
}
