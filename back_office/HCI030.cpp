/*
 * Builds the entry form for the golf records of a date on top of TfrmDayRecords. The constructor
 * creates the controls in code and then describes the same 26 fields to the base in setFields;
 * formCreate names the save procedure and the query and completes the grid columns for the
 * certificate flag and the ID number. The query, the controls and the field table list the fields
 * in the same order, so a new field has to be added to all three.
 */
#include "HCI030.h"
#include "FormSupport.h"
#include "HotkeyMenu.h"
#include "RecordRows.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The records of a date. The number is read decoded: the body shows and
// sends the 13 digits, the procedure protects them again. The order keeps
// the rows where they were after a save's reload on both engines.
const char kRecordsSql[] =
    "SELECT SEQ_NO, MEMBER_NAME, MEMBER_NO, RECORD_GUBUN, RECORD_COURSE, RECORD_HOLE, RECORD_TIME,"
    "       RECORD_ROAD, RECORD_WEATHER, FN_ZA010MS_04(ID_NO) AS ID_NO, TEL_NO, ZIP_CODE, ADDR1, ADDR2,"
    "       CADY_NAME1, CADY_NAME2, CADY_NAME3, CADY_NAME4, COME_NAME1, COME_NAME2, COME_NAME3,"
    "       USE_BALL, USE_CLUB, RECORD_DETAIL, ISSUE_YN, RECORD_REMARK"
    "  FROM HD020MS"
    " WHERE GAME_DATE = :GAME_DATE"
    " ORDER BY SEQ_NO";

// Each mask has three parts, as in Delphi edit masks: the pattern, a 0 that leaves the punctuation
// out of the value, and the blank shown for a missing digit. A time of 08:05 is thus held as 0805,
// and the ID mask holds 6 + 7 = 13 digits.
const QString kTimeMask = QStringLiteral("99:99;0; ");
const QString kIdMask = QStringLiteral("999999-9999999;0; ");
const QString kZipMask = QStringLiteral("999-999;0; ");

// A limit of 0 or less leaves Qt's default length in place. The calls below all pass a limit,
// which has to agree with the one given for the same field in setFields.
QLineEdit* edit(QWidget* parent, int maxLength)
{
    auto* e = new QLineEdit(parent);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

} // namespace

TfrmHCI030::TfrmHCI030(QWidget* parent)
    : TfrmDayRecords(parent, QStringLiteral("GAME_DATE"), QStringLiteral("AGAME_DATE"))
{
    setObjectName(QStringLiteral("frmHCI030"));
    setWindowTitle(QStringLiteral("골프기록 등록"));
    resize(1006, 688);

    DateSearch(QStringLiteral("기록일자"));

    auto* panBody = new QFrame(this);
    panBody->setObjectName(QStringLiteral("panBody"));
    records::RecordBody body(panBody, 2);
    // add returns the control it was handed, so one statement creates, captions and keeps it. The
    // controls are children of panBody, which deletes them with itself.
    wlbSeq = body.add(new RgLabel(panBody), "wlbSeq", QStringLiteral("순번"));
    wlbSeq->setFrameShape(QFrame::Panel);
    wlbSeq->setFrameShadow(QFrame::Sunken);
    wlbSeq->setMinimumHeight(22);
    body.newLine();
    edtComeName = body.add(edit(panBody, 30), "edtComeName", QStringLiteral("내장객명"));
    edtMemberNo = body.add(edit(panBody, 10), "edtMemberNo", QStringLiteral("회원번호"));
    cboRecodeGubun = body.add(new RgCodeCombo(panBody), "cboRecodeGubun", QStringLiteral("기록구분"));
    // The code group is named here and again in setFields; the two have to stay equal, or the body
    // and the grid could offer different codes.
    cboRecodeGubun->setProperty("codeGroup", QStringLiteral("H0005"));
    cboCourse = body.add(new RgCodeCombo(panBody), "cboCourse", QStringLiteral("코스"));
    cboCourse->setProperty("codeGroup", QStringLiteral("C0101"));
    edtHoleNo = body.add(edit(panBody, 1), "edtHoleNo", QStringLiteral("홀번호"));
    mdtRecodeTime = body.add(new RgMaskEdit(kTimeMask, panBody), "mdtRecodeTime", QStringLiteral("기록시간"));
    wneRecordM = body.add(new RgNumEdit(panBody), "wneRecordM", QStringLiteral("기록거리"));
    wneRecordM->setRange(0, 9999);
    edtWeather = body.add(edit(panBody, 30), "edtWeather", QStringLiteral("날씨"));
    mdtIdNo = body.add(new RgMaskEdit(kIdMask, panBody), "mdtIdNo", QStringLiteral("주민번호"));
    edtTelNo = body.add(edit(panBody, 13), "edtTelNo", QStringLiteral("전화번호"));
    mdtZipCode = body.add(new RgMaskEdit(kZipMask, panBody), "mdtZipCode", QStringLiteral("우편번호"));
    edtAddr1 = body.addWide(edit(panBody, 60), "edtAddr1", QStringLiteral("주소1"));
    edtAddr2 = body.addWide(edit(panBody, 60), "edtAddr2", QStringLiteral("주소2"));
    edtCady1 = body.add(edit(panBody, 30), "edtCady1", QStringLiteral("캐디1"));
    edtCady2 = body.add(edit(panBody, 30), "edtCady2", QStringLiteral("캐디2"));
    edtCady3 = body.add(edit(panBody, 30), "edtCady3", QStringLiteral("캐디3"));
    edtCady4 = body.add(edit(panBody, 30), "edtCady4", QStringLiteral("캐디4"));
    edtComp1 = body.add(edit(panBody, 30), "edtComp1", QStringLiteral("동반자1"));
    edtComp2 = body.add(edit(panBody, 30), "edtComp2", QStringLiteral("동반자2"));
    edtComp3 = body.add(edit(panBody, 30), "edtComp3", QStringLiteral("동반자3"));
    body.newLine();
    edtUseBall = body.add(edit(panBody, 20), "edtUseBall", QStringLiteral("사용볼"));
    edtUseClub = body.add(edit(panBody, 20), "edtUseClub", QStringLiteral("사용클럽"));
    edtRecordDetail = body.addWide(edit(panBody, 60), "edtRecordDetail", QStringLiteral("기념내역"));
    cboIssueYn = body.add(new RgCodeCombo(panBody), "cboIssueYn", QStringLiteral("증명서발급여부"));
    edtRemark = body.addWide(edit(panBody, 60), "edtRemark", QStringLiteral("적요사항"));
    body.finish();

    for (QWidget* w : {static_cast<QWidget*>(mdtRecodeTime), static_cast<QWidget*>(mdtZipCode)})
        w->setMaximumWidth(80);
    mdtIdNo->setMaximumWidth(130);
    wneRecordM->setMaximumWidth(80);
    edtHoleNo->setMaximumWidth(40);
    // This combo has no code group, so its two choices are set by hand: the first list holds the
    // texts shown, the second the values Y and N behind them. formCreate hands both lists to the
    // grid column.
    cboIssueYn->setItems({QStringLiteral("발급"), QStringLiteral("미발급")}, {QStringLiteral("Y"), QStringLiteral("N")});

    // One entry per column of kRecordsSql. Lengths, masks and code groups repeat what the controls
    // were given: MEMBER_NO takes 10 characters in both places, so a change to one has to be made
    // to the other. ISSUE_YN names no group because formCreate supplies its list.
    setFields({
        {"SEQ_NO", "순번", FieldControl::Label, 0, {}, {}, 40},
        {"MEMBER_NAME", "내장객명", FieldControl::Edit, 30, {}, {}, 80},
        {"MEMBER_NO", "회원번호", FieldControl::Edit, 10, {}, {}, 76},
        {"RECORD_GUBUN", "기록구분", FieldControl::Combo, 0, {}, {}, 80, "H0005"},
        {"RECORD_COURSE", "코스", FieldControl::Combo, 0, {}, {}, 70, "C0101"},
        {"RECORD_HOLE", "홀번호", FieldControl::Edit, 1, {}, {}, 50},
        {"RECORD_TIME", "기록시간", FieldControl::Mask, 0, {}, {}, 60, {}, kTimeMask},
        {"RECORD_ROAD", "기록거리", FieldControl::Number, 0, {}, {}, 60},
        {"RECORD_WEATHER", "날씨", FieldControl::Edit, 30, {}, {}, 130},
        {"ID_NO", "주민번호", FieldControl::Mask, 0, {}, {}, 110, {}, kIdMask},
        {"TEL_NO", "전화번호", FieldControl::Edit, 13, {}, {}, 100},
        {"ZIP_CODE", "우편번호", FieldControl::Mask, 0, {}, {}, 60, {}, kZipMask},
        {"ADDR1", "주소1", FieldControl::Edit, 60, {}, {}, 200},
        {"ADDR2", "주소2", FieldControl::Edit, 60, {}, {}, 200},
        {"CADY_NAME1", "캐디1", FieldControl::Edit, 30, {}, {}, 60},
        {"CADY_NAME2", "캐디2", FieldControl::Edit, 30, {}, {}, 60},
        {"CADY_NAME3", "캐디3", FieldControl::Edit, 30, {}, {}, 60},
        {"CADY_NAME4", "캐디4", FieldControl::Edit, 30, {}, {}, 60},
        {"COME_NAME1", "동반자1", FieldControl::Edit, 30, {}, {}, 70},
        {"COME_NAME2", "동반자2", FieldControl::Edit, 30, {}, {}, 70},
        {"COME_NAME3", "동반자3", FieldControl::Edit, 30, {}, {}, 70},
        {"USE_BALL", "사용볼", FieldControl::Edit, 20, {}, {}, 120},
        {"USE_CLUB", "사용클럽", FieldControl::Edit, 20, {}, {}, 120},
        {"RECORD_DETAIL", "기념내역", FieldControl::Edit, 60, {}, {}, 270},
        {"ISSUE_YN", "증명서발급여부", FieldControl::Combo, 0, {}, {}, 90},
        {"RECORD_REMARK", "적요사항", FieldControl::Edit, 60, {}, {}, 270},
    });
}

TfrmHCI030::~TfrmHCI030() = default;

void TfrmHCI030::formCreate()
{
    TfrmHZI000::formCreate();
    prcSaveData.setProcName(QStringLiteral("PR_HCI030_01"));
    qryQuery.setSql(QString::fromLatin1(kRecordsSql));

    MemGridModel* mem = rgrGrid->memModel();
    // The list is a copy, so the pick list reaches the grid only through setColumns. With it a
    // stored Y appears in the grid under the same text as in the body.
    QList<ColumnSpec> columns = mem->columns();
    columns[colIssueYn] = columns[colIssueYn].withPickList(cboIssueYn->items(), cboIssueYn->values());
    mem->setColumns(columns);
    // The query reads the number decoded, so the grid needs this mask to keep from showing all 13
    // digits.
    records::maskIdColumn(rgrGrid, colIdNo);
    // The name is the alias the query gives the decoded value and must match the entry in
    // setFields.
    ProtectedFields({QStringLiteral("ID_NO")});
}
