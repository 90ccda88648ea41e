/*
 * Builds the entry screen for the accidents of one day. The constructor sets up the date search,
 * then the body controls, and at the end a FieldSpec list that describes the same columns for the
 * base class. formCreate adds what belongs to the data: the save procedure, the query and the
 * handling of the two ID numbers. The select list of kAccidentsSql, the enum Column and the
 * FieldSpec list run in the same order, so a new column has to go into all three at the same
 * place.
 */
#include "HCI060.h"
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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

// The accidents of a date. Both numbers are read decoded: the body shows and
// sends the 13 digits, the procedure protects them again. The order keeps
// the rows where they were after a save's reload on both engines.
const char kAccidentsSql[] =
    "SELECT SEQ_NO, TROB_NAME, TROB_TIME, TROB_COURSE, TROB_HOLE, TROB_PLACE, CADY_NAME,"
    "       LOSS_NAME, LOSS_JOB, LOSS_TEL_NO, FN_ZA010MS_04(LOSS_ID_NO) AS LOSS_ID_NO, LOSS_ZIP_CODE,"
    "       LOSS_ADDR1, LOSS_ADDR2,"
    "       OFFENSE_NAME, OFFENSE_JOB, OFFENSE_TEL_NO, FN_ZA010MS_04(OFFENSE_ID_NO) AS OFFENSE_ID_NO,"
    "       OFFENSE_ZIP_CODE, OFFENSE_ADDR1, OFFENSE_ADDR2,"
    "       TROB_REMARK, TROB_INJURY, TROB_AFTER, COME_NAME1, COME_NAME2, COME_NAME3"
    "  FROM HD050MS"
    " WHERE TROB_DATE = :TROB_DATE"
    " ORDER BY SEQ_NO";

// The masks are used twice, for the body's control and for the matching FieldSpec, so that both
// show a value in the same shape. Change them here, not at one of the uses.
const QString kTimeMask = QStringLiteral("99:99;0; ");
const QString kIdMask = QStringLiteral("999999-9999999;0; ");
const QString kZipMask = QStringLiteral("999-999;0; ");
// Appended to the titles that both sides share, to tell them apart: "연락처" becomes "연락처(피해자)" or
// "연락처(가해자)". side() also compares its suffix with kLoss.
const QString kLoss = QStringLiteral("(피해자)");
const QString kOffense = QStringLiteral("(가해자)");

// A limit of 0 or less leaves Qt's own default length. The limits passed in here are repeated in
// the FieldSpec list, and the two have to stay equal.
QLineEdit* edit(QWidget* parent, int maxLength)
{
    auto* e = new QLineEdit(parent);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// The seven fields of one side: title + side, captions without the side.
struct Side {
    QGroupBox* group;
    QLineEdit* name;
    QLineEdit* job;
    QLineEdit* tel;
    RgMaskEdit* idNo;
    RgMaskEdit* zip;
    QLineEdit* addr1;
    QLineEdit* addr2;
};

// Builds the group box of one side with its own one-column body and returns the controls. Qt
// parents own them; the returned struct only carries the pointers to the constructor.
Side side(QWidget* parent, const char* groupName, const QString& title, const QString& suffix, const char* who)
{
    // Puts the object name together so that it equals the class member: "edt", "Loss" and "TelNo"
    // give "edtLossTelNo".
    const auto name = [who](const char* kind, const char* field) {
        return QLatin1String(kind) + QLatin1String(who) + QLatin1String(field);
    };
    Side s{};
    s.group = new QGroupBox(title, parent);
    s.group->setObjectName(QString::fromLatin1(groupName));
    records::RecordBody body(s.group, 1);
    s.name = body.add(edit(s.group, 30), name("edt", "Name"), QStringLiteral("피해자명") + suffix,
                      suffix == kLoss ? QStringLiteral("피해자명") : QStringLiteral("가해자명"));
    s.job = body.add(edit(s.group, 40), name("edt", "Job"), QStringLiteral("직업") + suffix, QStringLiteral("직업"));
    s.tel = body.add(edit(s.group, 20), name("edt", "TelNo"), QStringLiteral("연락처") + suffix, QStringLiteral("연락처"));
    s.idNo = body.add(new RgMaskEdit(kIdMask, s.group), name("mdt", "IdNo"), QStringLiteral("주민등록번호") + suffix,
                      QStringLiteral("주민번호"));
    s.zip = body.add(new RgMaskEdit(kZipMask, s.group), name("mdt", "ZipCode"), QStringLiteral("우편번호") + suffix,
                     QStringLiteral("우편번호"));
    s.addr1 = body.add(edit(s.group, 60), name("edt", "Addr1"), QStringLiteral("주소1") + suffix, QStringLiteral("주소1"));
    s.addr2 = body.add(edit(s.group, 60), name("edt", "Addr2"), QStringLiteral("주소2") + suffix, QStringLiteral("주소2"));
    body.finish();
    s.idNo->setMaximumWidth(130);
    s.zip->setMaximumWidth(80);
    // shows the stored address; not typed
    s.addr1->setReadOnly(true);
    // Only the Base colour, the fill of a line edit, is replaced by the window background, so that
    // the edit looks as read-only as it is.
    QPalette pal = s.addr1->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    s.addr1->setPalette(pal);
    return s;
}

} // namespace

// TROB_DATE is also the name of the bind parameter in kAccidentsSql; the two have to match.
TfrmHCI060::TfrmHCI060(QWidget* parent)
    : TfrmDayRecords(parent, QStringLiteral("TROB_DATE"), QStringLiteral("ATROB_DATE"))
{
    setObjectName(QStringLiteral("frmHCI060"));
    setWindowTitle(QStringLiteral("골프사고기록 등록"));
    resize(1006, 688);

    DateSearch(QStringLiteral("사고일자"));

    auto* panBody = new QFrame(this);
    panBody->setObjectName(QStringLiteral("panBody"));
    records::RecordBody body(panBody, 2);
    wlbSeqNo = body.add(new RgLabel(panBody), "wlbSeqNo", QStringLiteral("순번"));
    wlbSeqNo->setFrameShape(QFrame::Panel);
    wlbSeqNo->setFrameShadow(QFrame::Sunken);
    wlbSeqNo->setMinimumHeight(22);
    edtTrobName = body.addWide(edit(panBody, 40), "edtTrobName", QStringLiteral("사고명"));
    edtTrobTime = body.add(new RgMaskEdit(kTimeMask, panBody), "edtTrobTime", QStringLiteral("사고시간"));
    cboTrobCourse = body.add(new RgCodeCombo(panBody), "cboTrobCourse", QStringLiteral("사고코스"));
    // The same code group stands in the FieldSpec of TROB_COURSE; change both together.
    cboTrobCourse->setProperty("codeGroup", QStringLiteral("C0101"));
    edtTrobHole = body.add(edit(panBody, 1), "edtTrobHole", QStringLiteral("사고홀"));
    edtTrobPlace = body.add(edit(panBody, 40), "edtTrobPlace", QStringLiteral("사고장소"));
    edtCadyName = body.add(edit(panBody, 30), "edtCadyName", QStringLiteral("배치캐디"));

    const Side loss = side(panBody, "grpLoss", QStringLiteral("피해자"), kLoss, "Loss");
    const Side offense = side(panBody, "grpOffense", QStringLiteral("가해자"), kOffense, "Offense");
    // Starts a fresh row, so that the two groups share it and do not continue the row of the
    // caddie's name.
    body.newLine();
    body.addCell(loss.group);
    body.addCell(offense.group);
    // From here on the class reaches the controls through its own members; the two Side values end
    // with the constructor.
    grpLoss = loss.group;
    edtLossName = loss.name;
    edtLossJob = loss.job;
    edtLossTelNo = loss.tel;
    mdtLossIdNo = loss.idNo;
    mdtLossZipCode = loss.zip;
    edtLossAddr1 = loss.addr1;
    edtLossAddr2 = loss.addr2;
    grpOffense = offense.group;
    edtOffenseName = offense.name;
    edtOffenseJob = offense.job;
    edtOffenseTelNo = offense.tel;
    mdtOffenseIdNo = offense.idNo;
    mdtOffenseZipCode = offense.zip;
    edtOffenseAddr1 = offense.addr1;
    edtOffenseAddr2 = offense.addr2;

    edtTrobRemark = body.addWide(edit(panBody, 60), "edtTrobRemark", QStringLiteral("사건개요"));
    edtTrobInjury = body.addWide(edit(panBody, 60), "edtTrobInjury", QStringLiteral("부상부위"));
    edtTrobAfter = body.addWide(edit(panBody, 60), "edtTrobAfter", QStringLiteral("조치사항"));
    edtComeName1 = body.add(edit(panBody, 30), "edtComeName1", QStringLiteral("동반자1"));
    edtComeName2 = body.add(edit(panBody, 30), "edtComeName2", QStringLiteral("동반자2"));
    edtComeName3 = body.add(edit(panBody, 30), "edtComeName3", QStringLiteral("동반자3"));
    body.finish();
    edtTrobTime->setMaximumWidth(80);
    edtTrobHole->setMaximumWidth(40);

    QList<FieldSpec> fields{
        {"SEQ_NO", "순번", FieldControl::Label, 0, {}, {}, 40},
        {"TROB_NAME", "사고명", FieldControl::Edit, 40, {}, {}, 190},
        {"TROB_TIME", "사고시간", FieldControl::Mask, 0, {}, {}, 60, {}, kTimeMask},
        {"TROB_COURSE", "사고코스", FieldControl::Combo, 0, {}, {}, 70, "C0101"},
        {"TROB_HOLE", "사고홀", FieldControl::Edit, 1, {}, {}, 50},
        {"TROB_PLACE", "사고장소", FieldControl::Edit, 40, {}, {}, 250},
        {"CADY_NAME", "배치캐디", FieldControl::Edit, 30, {}, {}, 70},
    };
    // Both sides have the same seven columns, and the prefix makes the field name: "LOSS" gives
    // LOSS_ID_NO, "OFFENSE" gives OFFENSE_ID_NO. The victim comes first, as in the query.
    for (const auto& [who, suffix] : {std::pair{"LOSS", kLoss}, std::pair{"OFFENSE", kOffense}}) {
        const QString w = QString::fromLatin1(who);
        // wide enough for the titles with their side
        fields.append({w + "_NAME", "피해자명" + suffix, FieldControl::Edit, 30, {}, {}, 110});
        fields.append({w + "_JOB", "직업" + suffix, FieldControl::Edit, 40, {}, {}, 90});
        fields.append({w + "_TEL_NO", "연락처" + suffix, FieldControl::Edit, 20, {}, {}, 110});
        fields.append({w + "_ID_NO", "주민등록번호" + suffix, FieldControl::Mask, 0, {}, {}, 140, {}, kIdMask});
        fields.append({w + "_ZIP_CODE", "우편번호" + suffix, FieldControl::Mask, 0, {}, {}, 110, {}, kZipMask});
        fields.append({w + "_ADDR1", "주소1" + suffix, FieldControl::Edit, 60, {}, {}, 200});
        fields.append({w + "_ADDR2", "주소2" + suffix, FieldControl::Edit, 60, {}, {}, 200});
    }
    fields.append({"TROB_REMARK", "사건개요", FieldControl::Edit, 60, {}, {}, 350});
    fields.append({"TROB_INJURY", "부상부위", FieldControl::Edit, 60, {}, {}, 120});
    fields.append({"TROB_AFTER", "조치사항", FieldControl::Edit, 60, {}, {}, 350});
    fields.append({"COME_NAME1", "동반자1", FieldControl::Edit, 30, {}, {}, 80});
    fields.append({"COME_NAME2", "동반자2", FieldControl::Edit, 30, {}, {}, 80});
    fields.append({"COME_NAME3", "동반자3", FieldControl::Edit, 30, {}, {}, 80});
    setFields(fields);
}

TfrmHCI060::~TfrmHCI060() = default;

// The inherited step runs first; the procedure, the query and the grid settings of this screen are
// put on top of it.
void TfrmHCI060::formCreate()
{
    TfrmHZI000::formCreate();
    prcSaveData.setProcName(QStringLiteral("PR_HCI060_01"));
    qryQuery.setSql(QString::fromLatin1(kAccidentsSql));
    // The column is addressed by position: seven accident columns come first (0 to 6), so
    // LOSS_ID_NO is column 10 and OFFENSE_ID_NO, seven further on, is column 17. A column inserted
    // in front without the enum would mask the wrong one.
    records::maskIdColumn(rgrGrid, colLossIdNo);
    records::maskIdColumn(rgrGrid, colOffenseIdNo);
    // These are the two columns the query reads through FN_ZA010MS_04, named as in its aliases.
    ProtectedFields({QStringLiteral("LOSS_ID_NO"), QStringLiteral("OFFENSE_ID_NO")});
    // the two sides stand beside each other: room for their address lines
    panBody->setFixedWidth(540);
}
