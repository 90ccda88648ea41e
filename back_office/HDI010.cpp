/*
 * Builds the caddie profile screen in code and ties each control to a column of the caddie query.
 * The constructor lays the controls out in titled boxes through Box and passes the field table to
 * the record editor base, where a control and its column meet by the same title. The form's later
 * setup fits the widths, sets the query and the save procedure, and fills the combos from their
 * code heads. A search then sets the number pattern and leaves the query to the base, and showing
 * a row adds the career memo. Query, field table and Column enum share one order, so a new column
 * has to go into all three at the same place.
 */
#include "HDI010.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "HotkeyMenu.h"
#include "RecordRows.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <utility>

namespace {

// Every caddie whose number holds the typed text, the personal columns read
// decoded. By number, so a save's reload finds each row where it was on both
// engines and a new caddie comes last.
const char kCaddiesSql[] =
    "SELECT CADY_NO, CADY_NAME, FN_ZA010MS_04(ID_NO) AS ID_NO, BIRTHDAY, BIRTHDAY_GUBUN, BANK_CODE,"
    "       FN_ZA010MS_04(ACCT_NO) AS ACCT_NO, JAEJIK_GUBUN, IPSA_DATE, TOISA_DATE, GISUK_GUBUN, GISUK_HOSIL,"
    "       CAR_NO, GISUK_IPSO_DATE, GISUK_TOISO_DATE, CHUL_AREA, SKILL_GD, RIDER, TEAM, CADY_GUBUN,"
    "       HOME_ZIP_CODE, FN_ZA010MS_04(HOME_ADDR1) AS HOME_ADDR1, FN_ZA010MS_04(HOME_ADDR2) AS HOME_ADDR2,"
    "       FN_ZA010MS_04(TEL_NO) AS TEL_NO, FN_ZA010MS_04(MOBILE_NO) AS MOBILE_NO, HOME_LIST, PARENT_STAT,"
    "       PARENT_JOB_GUBUN, PARENT_ZIP_CODE, PARENT_ADDR1, PARENT_ADDR2, WINTER_WORK_GUBUN, CAREER,"
    "       LAST_SCHOOL, JUNGONG, HEIGHT, WEIGHT, EYESIGHT_LEFT, EYESIGHT_RIGHT, WEDDING_YN, ENG_LEVEL,"
    "       JAP_LEVEL, TEUKGI, CHIME"
    "  FROM HE010MS"
    " WHERE CADY_NO LIKE :CADY_NO"
    " ORDER BY CADY_NO";

// Each of these masks serves twice, for the edit in the body and for the field's entry in the
// table, so one change here reaches both.
const QString kIdMask = QStringLiteral("999999-9999999;0; ");
const QString kDateMask = QStringLiteral("9999-99-99;0; ");
const QString kZipMask = QStringLiteral("999-999;0; ");

// Captions and controls of a box in a grid of `pairs` pairs to a line; a
// control may take the place of several pairs.
class Box {
public:
    // Making the grid with the box as its parent installs it as the box's layout, so the box must
    // not have a layout already.
    Box(QGroupBox* box, int pairs) : m_box(box), m_grid(new QGridLayout(box)), m_pairs(pairs)
    {
        m_grid->setContentsMargins(6, 4, 6, 4);
        m_grid->setHorizontalSpacing(4);
        m_grid->setVerticalSpacing(2);
        // Pair p takes grid column 2p for its caption and 2p+1 for its control. With three pairs,
        // columns 1, 3 and 5 share the spare width and the captions keep their natural size.
        for (int p = 0; p < pairs; ++p)
            m_grid->setColumnStretch(2 * p + 1, 1);
    }

    // The control is named and carries its column's title as hint (which binds it).
    template <class W>
    W* add(W* control, const char* name, const QString& title, int row, int pair, int span = 1,
           const QString& caption = {})
    {
        // The name must start with a three-letter prefix, since the caption's name is made from
        // what follows it.
        control->setObjectName(QString::fromLatin1(name));
        control->setProperty("hint", title);
        // The helpers below make their controls without a parent; from here on the group box owns
        // and deletes them.
        control->setParent(m_box);
        auto* label = new QLabel(caption.isEmpty() ? title : caption, m_box);
        // a shown value's caption must not take the search field's caption name
        const QString base = QString::fromLatin1(name).mid(3);
        // edtCadyName gives the caption lblCadyName. wlbCadyNo would give lblCadyNo, which the
        // search area already uses, so a control that is itself a QLabel gets lblCadyNoTitle
        // instead.
        label->setObjectName(QStringLiteral("lbl") + base + (qobject_cast<QLabel*>(control) ? QStringLiteral("Title") : QString()));
        label->setBuddy(control);
        m_grid->addWidget(label, row, 2 * pair);
        // A control over several pairs also covers the caption columns between them. With span 2
        // at pair 1 it takes 2*2-1 = 3 columns, 3 to 5, up to the right edge of a box of three
        // pairs.
        m_grid->addWidget(control, row, 2 * pair + 1, 1, 2 * span - 1);
        return control;
    }
    // A widget of its own in a pair's place.
    void put(QWidget* widget, int row, int pair, int span = 1)
    {
        // Starts in the caption's column and takes the whole pair, because such a widget has no
        // caption. At pair 2 with span 1 it fills columns 4 and 5.
        m_grid->addWidget(widget, row, 2 * pair, 1, 2 * span);
    }
    // Call it after the last add. rowCount() is then the index of the first free row, and giving
    // that empty row all the stretch keeps the filled ones together at the top. The three boxes
    // that stand side by side have 4, 5 and 2 rows, and so their lines start at the same height.
    void finish() { m_grid->setRowStretch(m_grid->rowCount(), 1); }

private:
    QGroupBox* m_box;
    QGridLayout* m_grid;
    int m_pairs;
};

QGroupBox* group(QWidget* parent, const char* name, const QString& title)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// An edit as long as its column; Latin ones for numbers typed as such.
QLineEdit* lineEdit(int length, bool latin = false)
{
    auto* e = new QLineEdit;
    e->setMaxLength(length);
    // These hints advise the input method which keyboard to offer; they don't reject other
    // characters.
    if (latin)
        e->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    return e;
}

// The width is an upper limit, so the edit stays as short as its mask although its grid column
// stretches.
RgMaskEdit* maskEdit(const QString& m, int width)
{
    auto* e = new RgMaskEdit(m);
    e->setMaximumWidth(width);
    return e;
}

// The combo starts empty; formCreate fills it from its code head.
RgCodeCombo* codeCombo()
{
    auto* c = new RgCodeCombo;
    c->setMinimumWidth(100);
    return c;
}

// Takes values from 0 to the maximum, so a negative number is out of range.
RgNumEdit* numEdit(qint64 maximum, int decimals)
{
    auto* n = new RgNumEdit;
    n->setDecimals(decimals);
    n->setRange(0, maximum);
    // Three characters do for both uses here: 999 without decimals, and a value such as 1.5 with
    // one.
    n->setMaxLength(3);
    n->setMaximumWidth(60);
    return n;
}

// Shows the stored address line; it is not typed on this screen.
void showOnly(QLineEdit* e)
{
    // A read-only edit still lets its text be selected and copied. ClickFocus takes it out of the
    // Tab order, so typing goes past it to the next field.
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    QPalette pal = e->palette();
    // The window's colour as background tells the user that this edit takes no typing.
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    e->setPalette(pal);
}

} // namespace

// The title given to each b.add below must equal the title in the field table to the letter,
// brackets included, because it is what binds the control to its column.
TfrmHDI010::TfrmHDI010(QWidget* parent) : TfrmRecordEditor(parent)
{
    setObjectName(QStringLiteral("frmHDI010"));
    setWindowTitle(QStringLiteral("캐디신상 등록"));
    resize(1006, 688);

    auto* panSearch = new QFrame(this);
    panSearch->setObjectName(QStringLiteral("panSearch"));
    auto* search = new QHBoxLayout(panSearch);
    search->setContentsMargins(6, 4, 6, 4);
    search->setSpacing(4);
    lblCadyNo = new QLabel(QStringLiteral("캐디번호"), panSearch);
    lblCadyNo->setObjectName(QStringLiteral("lblCadyNo"));
    edtCadyNo = new QLineEdit(panSearch);
    edtCadyNo->setObjectName(QStringLiteral("edtCadyNo"));
    // The search takes part of a number, so this edit stands apart from the record's fields: it
    // has no hint and is bound to no column.
    edtCadyNo->setMaxLength(4);
    edtCadyNo->setFixedWidth(60);
    edtCadyNo->setInputMethodHints(Qt::ImhDigitsOnly);
    lblCadyNo->setBuddy(edtCadyNo);
    search->addWidget(lblCadyNo);
    search->addWidget(edtCadyNo);
    search->addStretch(1);

    auto* panBody = new QFrame(this);
    panBody->setObjectName(QStringLiteral("panBody"));
    auto* body = new QVBoxLayout(panBody);
    body->setContentsMargins(6, 4, 6, 4);
    body->setSpacing(4);

    grpBasic = group(panBody, "grpBasic", QStringLiteral(" 1. 기본사항"));
    {
        // Box is only a helper for the layout. It ends with this block, while the grid and the
        // controls live on under the group box.
        Box b(grpBasic, 3);
        // The number is shown in a label and not typed; the sunken frame makes it look like the
        // fields around it.
        wlbCadyNo = b.add(new RgLabel, "wlbCadyNo", QStringLiteral("캐디번호"), 0, 0);
        wlbCadyNo->setFrameShape(QFrame::Panel);
        wlbCadyNo->setFrameShadow(QFrame::Sunken);
        wlbCadyNo->setMinimumHeight(22);
        edtCadyName = b.add(lineEdit(30), "edtCadyName", QStringLiteral("캐디명"), 0, 1);
        mdtLossIdNo = b.add(maskEdit(kIdMask, 130), "mdtLossIdNo", QStringLiteral("주민등록번호"), 0, 2);
        mdtBirthDay = b.add(maskEdit(kDateMask, 90), "mdtBirthDay", QStringLiteral("생년월일"), 1, 0);
        cboBirthDay = b.add(codeCombo(), "cboBirthDay", QStringLiteral("생년월일구분"), 1, 1);
        cboJaejik = b.add(codeCombo(), "cboJaejik", QStringLiteral("재직구분"), 1, 2);
        cboBankCode = b.add(codeCombo(), "cboBankCode", QStringLiteral("은행코드"), 2, 0);
        edtAcctNo = b.add(lineEdit(20, true), "edtAcctNo", QStringLiteral("계좌번호"), 2, 1);
        lblAcctNote = new QLabel(QStringLiteral("(계좌번호 입력시 \"-\" 입력)"), grpBasic);
        lblAcctNote->setObjectName(QStringLiteral("lblAcctNote"));
        // Goes in with put and without a hint, since it is a remark on the account number and not
        // a field of the record.
        b.put(lblAcctNote, 2, 2);
        mdtIpsaDate = b.add(maskEdit(kDateMask, 90), "mdtIpsaDate", QStringLiteral("입사일자"), 3, 0);
        mdtToisaDate = b.add(maskEdit(kDateMask, 90), "mdtToisaDate", QStringLiteral("퇴사일자"), 3, 1);
        cboCady = b.add(codeCombo(), "cboCady", QStringLiteral("캐디직급구분"), 3, 2);
        cboGisuk = b.add(codeCombo(), "cboGisuk", QStringLiteral("기숙사구분"), 4, 0);
        edtGisukHosil = b.add(lineEdit(4), "edtGisukHosil", QStringLiteral("호실"), 4, 1);
        edtCarNo = b.add(lineEdit(20), "edtCarNo", QStringLiteral("차량번호"), 4, 2);
        mdtGisukIpsoDate = b.add(maskEdit(kDateMask, 90), "mdtGisukIpsoDate", QStringLiteral("기숙사입소일자"), 5, 0);
        mdtGisukToisoDate = b.add(maskEdit(kDateMask, 90), "mdtGisukToisoDate", QStringLiteral("기숙사퇴소일자"), 5, 1);
        cboChulArea = b.add(codeCombo(), "cboChulArea", QStringLiteral("출신지역"), 5, 2);
        cboSkillGd = b.add(codeCombo(), "cboSkillGd", QStringLiteral("숙련도"), 6, 0);
        edtRider = b.add(lineEdit(3), "edtRider", QStringLiteral("기수"), 6, 1);
        edtTeam = b.add(lineEdit(2), "edtTeam", QStringLiteral("조"), 6, 2);
        edtGisukHosil->setMaximumWidth(60);
        edtRider->setMaximumWidth(60);
        edtTeam->setMaximumWidth(60);
    }
    body->addWidget(grpBasic);

    grpAddress = group(panBody, "grpAddress", QStringLiteral(" 2. 주소 및 가족사항"));
    {
        Box b(grpAddress, 3);
        mdtHomeZipCode = b.add(maskEdit(kZipMask, 70), "mdtHomeZipCode", QStringLiteral("우편번호(현주소)"), 0, 0);
        // The address lines span two pairs, which leaves the first pair of each line to a short
        // field such as the zip code or the telephone number.
        edtHomeAddr1 = b.add(lineEdit(60), "edtHomeAddr1", QStringLiteral("주소1(현주소)"), 0, 1, 2);
        edtTelNo = b.add(lineEdit(20, true), "edtTelNo", QStringLiteral("전화번호"), 1, 0);
        edtHomeAddr2 = b.add(lineEdit(60), "edtHomeAddr2", QStringLiteral("주소2(현주소)"), 1, 1, 2);
        edtMobileNo = b.add(lineEdit(20, true), "edtMobileNo", QStringLiteral("핸드폰번호"), 2, 0);
        edtHomeList = b.add(lineEdit(20), "edtHomeList", QStringLiteral("가족사항"), 2, 1);
        cboParentStat = b.add(codeCombo(), "cboParentStat", QStringLiteral("부모여부"), 2, 2);
        mdtParentZipCode = b.add(maskEdit(kZipMask, 70), "mdtParentZipCode", QStringLiteral("우편번호(부모주소)"), 3, 0);
        edtParentAddr1 = b.add(lineEdit(60), "edtParentAddr1", QStringLiteral("주소1(부모주소)"), 3, 1, 2);
        cboParentJob = b.add(codeCombo(), "cboParentJob", QStringLiteral("부모직업"), 4, 0);
        edtParentAddr2 = b.add(lineEdit(60), "edtParentAddr2", QStringLiteral("주소2(부모주소)"), 4, 1, 2);
        cboWinterWork = b.add(codeCombo(), "cboWinterWork", QStringLiteral("동계근무처"), 5, 0);
        memCareer = b.add(new QPlainTextEdit, "memCareer", QStringLiteral("경력사항"), 5, 1, 2);
        // Without this, Tab would put a tab character into the memo instead of moving on to the
        // next field.
        memCareer->setTabChangesFocus(true);
        memCareer->setFixedHeight(44);
        // QPlainTextEdit has no maximum length of its own. The 120 is also the length of CAREER in
        // the field table, so change both together.
        records::limitMemo(memCareer, 120);
        // Only the first line of each address is read-only; the second lines stay open for typing.
        showOnly(edtHomeAddr1);
        showOnly(edtParentAddr1);
    }
    body->addWidget(grpAddress);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(4);
    grpSchool = group(panBody, "grpSchool", QStringLiteral(" 3. 학력 및 특기"));
    {
        // One pair to a line: these boxes are narrow and stand side by side.
        Box b(grpSchool, 1);
        edtLastSchool = b.add(lineEdit(20), "edtLastSchool", QStringLiteral("최종학교"), 0, 0);
        edtJunging = b.add(lineEdit(20), "edtJunging", QStringLiteral("전공"), 1, 0);
        edtTeukgi = b.add(lineEdit(20), "edtTeukgi", QStringLiteral("특기"), 2, 0);
        edtChime = b.add(lineEdit(20), "edtChime", QStringLiteral("취미"), 3, 0);
        b.finish();
    }
    grpBody = group(panBody, "grpBody", QStringLiteral(" 4. 신체사항"));
    {
        Box b(grpBody, 1);
        wneHeight = b.add(numEdit(999, 0), "wneHeight", QStringLiteral("신장"), 0, 0);
        wneWeight = b.add(numEdit(999, 0), "wneWeight", QStringLiteral("체중"), 1, 0);
        wneEyesightLeft = b.add(numEdit(9, 1), "wneEyesightLeft", QStringLiteral("시력(좌)"), 2, 0);
        wneEyesightRight = b.add(numEdit(9, 1), "wneEyesightRight", QStringLiteral("시력(우)"), 3, 0);
        cboWeddingYn = b.add(codeCombo(), "cboWeddingYn", QStringLiteral("결혼여부"), 4, 0);
        b.finish();
    }
    grpLanguage = group(panBody, "grpLanguage", QStringLiteral(" 5. 외국어"));
    {
        Box b(grpLanguage, 1);
        cboEngLevel = b.add(codeCombo(), "cboEngLevel", QStringLiteral("영어구사능력"), 0, 0);
        cboJapLevel = b.add(codeCombo(), "cboJapLevel", QStringLiteral("일어구사능력"), 1, 0);
        b.finish();
    }
    // The widths are shared 3 to 2 to 2, so the box with the free text edits gets about three
    // sevenths.
    lower->addWidget(grpSchool, 3);
    lower->addWidget(grpBody, 2);
    lower->addWidget(grpLanguage, 2);
    body->addLayout(lower);
    body->addStretch(1);

    using F = FieldControl;
    // Row i of this table is column i of the Column enum and of kCaddiesSql. ShowRow reads the
    // memo through colCareer, which is 32, so an entry put in before CAREER without its enum value
    // would make it show a neighbouring column.
    QList<FieldSpec> fields{
        {"CADY_NO", "캐디번호", F::Label, 6, {}, {}, 56},
        {"CADY_NAME", "캐디명", F::Edit, 30, {}, {}, 84},
        {"ID_NO", "주민등록번호", F::Mask, 0, {}, {}, 110, {}, kIdMask},
        {"BIRTHDAY", "생년월일", F::Mask, 0, {}, {}, 80, {}, kDateMask},
        {"BIRTHDAY_GUBUN", "생년월일구분", F::Combo, 0, {}, {}, 80},
        {"BANK_CODE", "은행코드", F::Combo, 0, {}, {}, 80},
        {"ACCT_NO", "계좌번호", F::Edit, 20, {}, {}, 110},
        {"JAEJIK_GUBUN", "재직구분", F::Combo, 0, {}, {}, 60},
        {"IPSA_DATE", "입사일자", F::Mask, 0, {}, {}, 80, {}, kDateMask},
        {"TOISA_DATE", "퇴사일자", F::Mask, 0, {}, {}, 80, {}, kDateMask},
        {"GISUK_GUBUN", "기숙사구분", F::Combo, 0, {}, {}, 70},
        {"GISUK_HOSIL", "호실", F::Edit, 4, {}, {}, 40},
        {"CAR_NO", "차량번호", F::Edit, 20, {}, {}, 90},
        {"GISUK_IPSO_DATE", "기숙사입소일자", F::Mask, 0, {}, {}, 96, {}, kDateMask},
        {"GISUK_TOISO_DATE", "기숙사퇴소일자", F::Mask, 0, {}, {}, 96, {}, kDateMask},
        {"CHUL_AREA", "출신지역", F::Combo, 0, {}, {}, 60},
        {"SKILL_GD", "숙련도", F::Combo, 0, {}, {}, 50},
        {"RIDER", "기수", F::Edit, 3, {}, {}, 40},
        {"TEAM", "조", F::Edit, 2, {}, {}, 40},
        {"CADY_GUBUN", "캐디직급구분", F::Combo, 0, {}, {}, 80},
        {"HOME_ZIP_CODE", "우편번호(현주소)", F::Mask, 0, {}, {}, 100, {}, kZipMask},
        {"HOME_ADDR1", "주소1(현주소)", F::Edit, 60, {}, {}, 160},
        {"HOME_ADDR2", "주소2(현주소)", F::Edit, 60, {}, {}, 160},
        {"TEL_NO", "전화번호", F::Edit, 20, {}, {}, 100},
        {"MOBILE_NO", "핸드폰번호", F::Edit, 20, {}, {}, 100},
        {"HOME_LIST", "가족사항", F::Edit, 20, {}, {}, 90},
        {"PARENT_STAT", "부모여부", F::Combo, 0, {}, {}, 60},
        {"PARENT_JOB_GUBUN", "부모직업", F::Combo, 0, {}, {}, 60},
        {"PARENT_ZIP_CODE", "우편번호(부모주소)", F::Mask, 0, {}, {}, 110, {}, kZipMask},
        {"PARENT_ADDR1", "주소1(부모주소)", F::Edit, 60, {}, {}, 160},
        {"PARENT_ADDR2", "주소2(부모주소)", F::Edit, 60, {}, {}, 160},
        {"WINTER_WORK_GUBUN", "동계근무처", F::Combo, 0, {}, {}, 70},
        {"CAREER", "경력사항", F::Memo, 120, {}, {}, 160},
        {"LAST_SCHOOL", "최종학교", F::Edit, 20, {}, {}, 90},
        {"JUNGONG", "전공", F::Edit, 20, {}, {}, 80},
        {"HEIGHT", "신장", F::Number, 0, {}, {}, 40},
        {"WEIGHT", "체중", F::Number, 0, {}, {}, 40},
        {"EYESIGHT_LEFT", "시력(좌)", F::Number, 0, {}, {}, 56},
        {"EYESIGHT_RIGHT", "시력(우)", F::Number, 0, {}, {}, 56},
        {"WEDDING_YN", "결혼여부", F::Combo, 0, {}, {}, 60},
        {"ENG_LEVEL", "영어구사능력", F::Combo, 0, {}, {}, 80},
        {"JAP_LEVEL", "일어구사능력", F::Combo, 0, {}, {}, 80},
        {"TEUKGI", "특기", F::Edit, 20, {}, {}, 80},
        {"CHIME", "취미", F::Edit, 20, {}, {}, 80},
    };
    // The list shows number and name only: the record, personal data with
    // it, is the body's.
    for (int i = 2; i < fields.size(); ++i)
        fields[i].flags |= Hidden;
    // Comes after the loop, so that the table goes over with its Hidden flags set. The loop starts
    // at 2 and thereby leaves CADY_NO and CADY_NAME, the entries 0 and 1, visible.
    setFields(fields);
}

TfrmHDI010::~TfrmHDI010() = default;

void TfrmHDI010::adoptUi()
{
    // The base goes first; the widths below are set on top of what it has arranged.
    TfrmRecordEditor::adoptUi();
    // The list shows number and name; the body takes the rest of the width.
    panBody->setMinimumWidth(0);
    // QWIDGETSIZE_MAX is Qt's value for no maximum, so the body may grow with the window.
    panBody->setMaximumWidth(QWIDGETSIZE_MAX);
    // The two visible columns are 56 and 84 wide in the field table, 140 together, which leaves 22
    // for the rest of the grid. Widen the panel if a column is shown or widened.
    panGrid->setFixedWidth(162);
    // With another kind of layout the cast gives null and the stretch factors are left as they
    // are.
    if (auto* box = qobject_cast<QBoxLayout*>(panSubMain->layout())) {
        // Factor 0 for the list and 1 for the body sends all extra width to the body.
        box->setStretch(box->indexOf(panGrid), 0);
        box->setStretch(box->indexOf(panBody), 1);
    }
}

void TfrmHDI010::formCreate()
{
    TfrmRecordEditor::formCreate();
    prcSaveData.setProcName(QStringLiteral("PR_HDI010_01"));
    // Only the text is set here; its CADY_NO parameter is filled at each search.
    qryQuery.setSql(QString::fromLatin1(kCaddiesSql));

    // Each combo from its code head, its column with the same lists: a coded
    // cell holds the code and shows its name.
    const std::pair<RgCodeCombo*, const char*> codes[] = {
        {cboBirthDay, "Z0003"}, {cboBankCode, "H0020"},   {cboJaejik, "H0009"},     {cboGisuk, "H0024"},
        {cboChulArea, "H0021"}, {cboSkillGd, "H0025"},    {cboCady, "H0010"},       {cboParentStat, "H0011"},
        {cboParentJob, "H0012"}, {cboWinterWork, "H0014"}, {cboWeddingYn, "H0026"}, {cboEngLevel, "H0025"},
        {cboJapLevel, "H0025"},
    };
    MemGridModel* mem = rgrGrid->memModel();
    // A working copy: the pick lists are collected in it and go back to the model in one
    // setColumns after the loop.
    QList<ColumnSpec> columns = mem->columns();
    for (const auto& [combo, head] : codes) {
        // The combo must be filled before its items and values are copied into the column's pick
        // list below. Heads may repeat: H0025 fills the skill combo and both language combos.
        FillComboFromCode(*combo, QString::fromLatin1(head));
        // A negative result means that no column is bound to the combo; it keeps its items and no
        // pick list is set.
        const int column = BoundColumn(combo);
        if (column >= 0)
            columns[column] = columns[column].withPickList(combo->items(), combo->values());
    }
    mem->setColumns(columns);
    // These are the six columns that kCaddiesSql reads through FN_ZA010MS_04. A column added to
    // one of the two places belongs in the other as well.
    ProtectedFields({QStringLiteral("ID_NO"), QStringLiteral("ACCT_NO"), QStringLiteral("HOME_ADDR1"),
                     QStringLiteral("HOME_ADDR2"), QStringLiteral("TEL_NO"), QStringLiteral("MOBILE_NO")});
}

void TfrmHDI010::ShowRow()
{
    // The base shows the row first; the memo's text is set after it so that the form given by
    // shownMemo is the one that stays.
    TfrmRecordEditor::ShowRow();
    const MemGridModel* mem = rgrGrid->memModel();
    const int row = rgrGrid->currentRow();
    // With no current row, or one past the end, there is no cell to read and the memo is left as
    // the base set it.
    if (row >= 0 && row < mem->rowCount()) {
        // Marks the change of text as loading and not typing. The rollback restores the former
        // value at the end of the block, also when an exception leaves it.
        QScopedValueRollback loading(Loading, true);
        memCareer->setPlainText(records::shownMemo(mem->cell(row, colCareer)));
    }
    // Comes last, once the edits have their texts, and runs without a current row too.
    records::showEditsFromStart(*this);
}

void TfrmHDI010::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    // The typed text may stand anywhere in the number: 12 becomes %12% and finds 0012, 0125 and
    // 1203. An empty edit gives %%, which matches every number. The parameter has to be set before
    // the base's search runs the query.
    qryQuery.setParam(QStringLiteral("CADY_NO"), QStringLiteral("%") + edtCadyNo->text().trimmed() + QStringLiteral("%"));
    TfrmRecordEditor::bbtSearchClick();
}
