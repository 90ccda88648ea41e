/*
 * Edits the holes of one golf course on a page built in code. A single table of numeric fields
 * drives the query's column list, the range and name of each edit, the grid's field list and the
 * lookup in HoleEdit, so these stay in step. The constructor builds the page and registers the
 * fields; formCreate then sets the procedure, the query and the course combo. Searching and saving
 * each pass the combo's course as a parameter before the base class does its work.
 */
#include "HFI010.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// A numeric field of HF010MS: its grid title (the edit's hint), the edit's
// name and how many digits it takes.
struct HoleField {
    // Column name in HF010MS, and the key by which the page code asks for an edit. It must be
    // spelled the same in both places.
    const char* field;
    const char* title;
    // Object name given to the edit. HoleEdit finds the control again by it, so it must be unique
    // on the form.
    const char* name;
    // Sets the edit's upper limit through largest() and is also the length in the field list.
    int digits;
};

// In the order of the holes query, after HOLE.
const HoleField kHoleFields[] = {
    {"PAR", "PAR", "wnePar", 2},
    {"YDS", "길이(YDA)", "wneYda", 4},
    {"AREA1", "총면적(M)", "wneArea1", 7},
    {"AREA2", "총면적(평)", "wneArea2", 7},
    {"GREEN_AREA", "GREEN면적", "wneGreenArea", 7},
    {"GREEN_COL_AREA", "GREEN칼라면적", "wneGreenColorArea", 7},
    {"TEE_AREA_TOT", "TEE", "wneTeeAreaTot", 7},
    {"TEE_YDS1", "TEE거리1", "wneTeeYda1", 4},
    {"TEE_YDS2", "TEE거리2", "wneTeeYda2", 4},
    {"TEE_YDS3", "TEE거리3", "wneTeeYda3", 4},
    {"TEE_YDS4", "TEE거리4", "wneTeeYda4", 4},
    {"TEE_AREA1", "TEE면적1", "wneTeeArea1", 4},
    {"TEE_AREA2", "TEE면적2", "wneTeeArea2", 4},
    {"TEE_AREA3", "TEE면적3", "wneTeeArea3", 4},
    {"TEE_AREA4", "TEE면적4", "wneTeeArea4", 4},
    {"FW_AREA", "FW", "wneFw", 7},
    {"ROUGH_AREA_TOT", "ROUGH", "wneRoughTot", 7},
    {"ROUGH_AREA1", "ROUGH1", "wneRoughA", 7},
    {"ROUGH_AREA2", "ROUGH2", "wneRoughB", 7},
    {"BUK_AREA_TOT", "BUNKER", "wneBunkerTot", 7},
    {"BUK_GN_AREA1", "BUNKER_GREEN1", "wneBunkerGreen1", 4},
    {"BUK_GN_AREA2", "BUNKER_GREEN2", "wneBunkerGreen2", 4},
    {"BUK_GN_AREA3", "BUNKER_GREEN3", "wneBunkerGreen3", 4},
    {"BUK_GN_AREA4", "BUNKER_GREEN4", "wneBunkerGreen4", 4},
    {"BUK_GN_AREA5", "BUNKER_GREEN5", "wneBunkerGreen5", 4},
    {"BUK_FW_AREA1", "BUNKER_FW1", "wneBunkerFw1", 4},
    {"BUK_FW_AREA2", "BUNKER_FW2", "wneBunkerFw2", 4},
    {"BUK_FW_AREA3", "BUNKER_FW3", "wneBunkerFw3", 4},
    {"BUK_FW_AREA4", "BUNKER_FW4", "wneBunkerFw4", 4},
    {"BUK_FW_AREA5", "BUNKER_FW5", "wneBunkerFw5", 4},
    {"POND_AREA", "POND", "wnePondTot", 7},
    {"POND_TON", "POND저수량", "wnePondTon", 7},
    {"POND_DEEP", "POND깊이", "wnePondDeep", 7},
    {"HAZARD", "해저드", "wneHazard", 7},
    {"CCTV_QTY", "CCTV", "wneCctv", 2},
    {"TOP_QTY", "방뢰탑", "wneTop", 2},
    {"MAP_QTY", "원두막", "wneMap", 2},
    {"WASH_QTY", "볼세척기", "wneWash", 2},
    {"TONG_QTY", "배토사통", "wneTong", 2},
};

// Builds the SELECT from the table: HOLE first, then PAR, YDS and so on down to TONG_QTY. The
// constructor lists its fields in the same order, so a row added to the table lands in the same
// position in both.
QString holesSql()
{
    QStringList fields{QStringLiteral("HOLE")};
    for (const HoleField& f : kHoleFields)
        fields << QLatin1String(f.field);
    return QStringLiteral("SELECT ") + fields.join(QStringLiteral(", "))
           + QStringLiteral(" FROM HF010MS WHERE COURSE_GUBUN = :COURSE_GUBUN ORDER BY HOLE");
}

// Gives the highest number with that many digits: for 4, n grows 1, 10, 100, 1000, 10000 and the
// result is 9999. Zero digits give 0. The power of ten must fit in qint64, so 18 digits is the
// limit.
qint64 largest(int digits)
{
    qint64 n = 1;
    for (int i = 0; i < digits; ++i)
        n *= 10;
    return n - 1;
}

// The page's controls, made and bound field by field.
class HolePage {
public:
    // Keeps only a pointer to the page. The widgets it makes belong to their Qt parents, so this
    // helper can be a local of the constructor and end before them.
    explicit HolePage(QWidget* page) : m_page(page) {}

    // Makes a new edit at each call, so ask for a field once only. A name that is not in the table
    // gives null, and the callers here use the result unchecked: add the table row before placing
    // a field on the page.
    RgNumEdit* edit(const char* field, QWidget* parent)
    {
        for (const HoleField& f : kHoleFields) {
            if (qstrcmp(f.field, field) != 0)
                continue;
            auto* e = new RgNumEdit(parent);
            e->setObjectName(QLatin1String(f.name));
            e->setProperty("hint", QString::fromUtf8(f.title));
            // Negative values are shut out; a two-digit field such as PAR accepts 0 to 99.
            e->setRange(0, largest(f.digits));
            e->setMinimumWidth(60);
            // Seven-digit fields get the wider limit, fields of two or four digits the narrower
            // one.
            e->setMaximumWidth(f.digits > 4 ? 90 : 70);
            return e;
        }
        return nullptr;
    }
    static QLabel* caption(const QString& text, QWidget* parent, QWidget* buddy = nullptr)
    {
        auto* l = new QLabel(text, parent);
        if (buddy) {
            l->setBuddy(buddy);
            // Swaps the three-letter prefix of the buddy's name, so wnePar gives lblPar and
            // edtHoll gives lblHoll. The buddy therefore needs its object name before it comes
            // here.
            l->setObjectName(QStringLiteral("lbl") + buddy->objectName().mid(3));
        }
        return l;
    }
    // Caption and edit pairs on one line of a grid, three to a line.
    void pairs(QGridLayout* grid, int row, std::initializer_list<std::pair<const char*, const char*>> items,
               QWidget* parent)
    {
        // Each pair takes two columns: captions land in 0, 2 and 4, edits in 1, 3 and 5. The
        // caption is the text passed in, which may differ from the table's title used as the hint.
        int col = 0;
        for (const auto& [field, text] : items) {
            RgNumEdit* e = edit(field, parent);
            grid->addWidget(caption(QString::fromUtf8(text), parent, e), row, col);
            grid->addWidget(e, row, col + 1);
            col += 2;
        }
    }
    // The new box always carries a QGridLayout, and the callers' static_cast of layout() relies on
    // that. Give it another layout type and those casts become invalid.
    QGroupBox* box(const QString& title)
    {
        auto* b = new QGroupBox(title, m_page);
        auto* grid = new QGridLayout(b);
        grid->setContentsMargins(8, 4, 8, 6);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(3);
        return b;
    }

private:
    QWidget* m_page;
};

} // namespace

TfrmHFI010::TfrmHFI010(QWidget* parent) : TfrmRecordEditor(parent)
{
    setObjectName(QStringLiteral("frmHFI010"));
    setWindowTitle(QStringLiteral("코스제원등록"));
    resize(1006, 688);

    auto* panSearch = new QFrame(this);
    panSearch->setObjectName(QStringLiteral("panSearch"));
    auto* search = new QHBoxLayout(panSearch);
    search->setContentsMargins(6, 4, 6, 4);
    search->setSpacing(4);
    lblCourse = new QLabel(QStringLiteral("코스"), panSearch);
    lblCourse->setObjectName(QStringLiteral("lblCourse"));
    cboCourse = new RgCodeCombo(panSearch);
    cboCourse->setObjectName(QStringLiteral("cboCourse"));
    cboCourse->setMinimumWidth(120);
    lblCourse->setBuddy(cboCourse);
    search->addWidget(lblCourse);
    search->addWidget(cboCourse);
    search->addStretch(1);

    auto* panBody = new QFrame(this);
    panBody->setObjectName(QStringLiteral("panBody"));
    auto* bodyLayout = new QVBoxLayout(panBody);
    bodyLayout->setContentsMargins(4, 4, 4, 4);
    pgcHole = new QTabWidget(panBody);
    pgcHole->setObjectName(QStringLiteral("pgcHole"));
    bodyLayout->addWidget(pgcHole);
    auto* page = new QWidget(pgcHole);
    page->setObjectName(QStringLiteral("tshHole"));
    pgcHole->addTab(page, QStringLiteral("제원"));

    HolePage holePage(page);
    auto* lines = new QVBoxLayout(page);
    lines->setContentsMargins(6, 6, 6, 6);
    lines->setSpacing(4);

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(6);
    head->setVerticalSpacing(3);
    edtHoll = new QLineEdit(page);
    edtHoll->setObjectName(QStringLiteral("edtHoll"));
    edtHoll->setProperty("hint", QStringLiteral("홀번호"));
    // Matches the length of 1 given for HOLE in the field list; change both together.
    edtHoll->setMaxLength(1);
    edtHoll->setMaximumWidth(40);
    head->addWidget(HolePage::caption(QStringLiteral("홀번호"), page, edtHoll), 0, 0);
    head->addWidget(edtHoll, 0, 1);
    {
        RgNumEdit* par = holePage.edit("PAR", page);
        head->addWidget(HolePage::caption(QStringLiteral("PAR"), page, par), 0, 2);
        head->addWidget(par, 0, 3);
        RgNumEdit* yds = holePage.edit("YDS", page);
        head->addWidget(HolePage::caption(QStringLiteral("길이(YDA)"), page, yds), 0, 4);
        head->addWidget(yds, 0, 5);
    }
    holePage.pairs(head, 1, {{"AREA1", "총면적(㎡)"}, {"AREA2", "총면적(평)"}, {"FW_AREA", "F/W"}}, page);
    holePage.pairs(head, 2, {{"GREEN_AREA", "GREEN 면적"}, {"GREEN_COL_AREA", "칼라면적"}, {"HAZARD", "해저드"}}, page);
    lines->addLayout(head);

    // TEE: the total, then distance and area of each tee
    QGroupBox* tee = holePage.box(QStringLiteral("TEE"));
    tee->setObjectName(QStringLiteral("grpTee"));
    {
        auto* grid = static_cast<QGridLayout*>(tee->layout());
        RgNumEdit* total = holePage.edit("TEE_AREA_TOT", tee);
        grid->addWidget(HolePage::caption(QStringLiteral("TEE"), tee, total), 0, 0);
        // The total spans two columns, so its wider edit does not have to fit into the first tee's
        // column.
        grid->addWidget(total, 0, 1, 1, 2);
        // The order ties each heading to a field number: the first stands over TEE_YDS1 and
        // TEE_AREA1, the last over TEE_YDS4 and TEE_AREA4.
        const char* const kinds[] = {"B/T", "R/T", "L/T", "동계/T"};
        for (int i = 0; i < 4; ++i) {
            auto* kind = new QLabel(QString::fromUtf8(kinds[i]), tee);
            kind->setAlignment(Qt::AlignCenter);
            grid->addWidget(kind, 1, i + 1);
        }
        grid->addWidget(new QLabel(QStringLiteral("거리"), tee), 2, 0);
        grid->addWidget(new QLabel(QStringLiteral("면적"), tee), 3, 0);
        for (int i = 1; i <= 4; ++i) {
            // For i = 2 this places TEE_YDS2 in row 2 and TEE_AREA2 in row 3, both in column 2
            // under the second heading. The temporary byte array lives until the statement ends,
            // which is enough because edit() only compares the name and does not keep the pointer.
            grid->addWidget(holePage.edit(QStringLiteral("TEE_YDS%1").arg(i).toLatin1().constData(), tee), 2, i);
            grid->addWidget(holePage.edit(QStringLiteral("TEE_AREA%1").arg(i).toLatin1().constData(), tee), 3, i);
        }
        // Column 5 is empty and takes the spare width, which keeps the edits together on the left.
        grid->setColumnStretch(5, 1);
    }
    lines->addWidget(tee);

    QGroupBox* rough = holePage.box(QStringLiteral("ROUGH"));
    rough->setObjectName(QStringLiteral("grpRough"));
    holePage.pairs(static_cast<QGridLayout*>(rough->layout()), 0,
               {{"ROUGH_AREA_TOT", "ROUGH"}, {"ROUGH_AREA1", "A"}, {"ROUGH_AREA2", "B"}}, rough);
    lines->addWidget(rough);

    // BUNKER: the total, then the five by the greens and the five on the fairway
    QGroupBox* bunker = holePage.box(QStringLiteral("BUNKER"));
    bunker->setObjectName(QStringLiteral("grpBunker"));
    {
        auto* grid = static_cast<QGridLayout*>(bunker->layout());
        RgNumEdit* total = holePage.edit("BUK_AREA_TOT", bunker);
        grid->addWidget(HolePage::caption(QStringLiteral("BUNKER"), bunker, total), 0, 0);
        grid->addWidget(total, 0, 1, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("GREEN"), bunker), 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("F/W"), bunker), 2, 0);
        // The field number is also the column: BUK_GN_AREA3 sits in row 1 and BUK_FW_AREA3 in row
        // 2, both in column 3. Column 0 holds the row captions, so the stretch goes to column 6,
        // the first free one.
        for (int i = 1; i <= 5; ++i) {
            grid->addWidget(holePage.edit(QStringLiteral("BUK_GN_AREA%1").arg(i).toLatin1().constData(), bunker), 1, i);
            grid->addWidget(holePage.edit(QStringLiteral("BUK_FW_AREA%1").arg(i).toLatin1().constData(), bunker), 2, i);
        }
        grid->setColumnStretch(6, 1);
    }
    lines->addWidget(bunker);

    QGroupBox* pond = holePage.box(QStringLiteral("POND"));
    pond->setObjectName(QStringLiteral("grpPond"));
    holePage.pairs(static_cast<QGridLayout*>(pond->layout()), 0,
               {{"POND_AREA", "POND"}, {"POND_TON", "저수량"}, {"POND_DEEP", "깊이"}}, pond);
    lines->addWidget(pond);

    QGroupBox* facilities = holePage.box(QStringLiteral("시설"));
    facilities->setObjectName(QStringLiteral("grpFacilities"));
    {
        auto* grid = static_cast<QGridLayout*>(facilities->layout());
        holePage.pairs(grid, 0, {{"CCTV_QTY", "CCTV"}, {"TOP_QTY", "방뢰탑"}, {"MAP_QTY", "원두막"}}, facilities);
        holePage.pairs(grid, 1, {{"WASH_QTY", "볼세척기"}, {"TONG_QTY", "배토사통"}}, facilities);
    }
    lines->addWidget(facilities);
    // Takes the spare height, so the boxes stay at the top when the window grows.
    lines->addStretch(1);

    // The grid shows the hole number; the rest is edited on the page.
    QList<FieldSpec> fields{{"HOLE", "홀번호", FieldControl::Edit, 1, {}, ColumnFlags(Required), 80}};
    // Hidden keeps these fields in the record without a grid column for each. The titles are UTF-8
    // text and need fromUtf8, while the column names are plain ASCII.
    for (const HoleField& f : kHoleFields)
        fields.append({QLatin1String(f.field), QString::fromUtf8(f.title), FieldControl::Number, f.digits, {},
                       ColumnFlags(Hidden)});
    setFields(fields);
}

TfrmHFI010::~TfrmHFI010() = default;

void TfrmHFI010::formCreate()
{
    TfrmRecordEditor::formCreate();
    prcSaveData.setProcName(QStringLiteral("PR_HFI010_01"));
    qryQuery.setSql(holesSql());
    FillComboFromCode(*cboCourse, QStringLiteral("C0101"));
    // An empty code list leaves the combo without a selection; otherwise the first course is
    // chosen, so a search can follow without further input.
    if (cboCourse->count() > 0)
        cboCourse->setItemIndex(0);
}

// Goes from column name to object name through the table, then searches the form's children:
// "TEE_YDS1" leads to wneTeeYda1. The comparison is case-sensitive, and HOLE gives null because it
// is not in the numeric table.
RgNumEdit* TfrmHFI010::HoleEdit(const QString& field) const
{
    for (const HoleField& f : kHoleFields)
        if (field == QLatin1String(f.field))
            return findChild<RgNumEdit*>(QLatin1String(f.name));
    return nullptr;
}

void TfrmHFI010::bbtSearchClick()
{
    // The query text has a :COURSE_GUBUN placeholder, so the value is bound before the base class
    // searches. It is read from the combo afresh at each search.
    qryQuery.setParam(QStringLiteral("COURSE_GUBUN"), cboCourse->value());
    TfrmRecordEditor::bbtSearchClick();
}

bool TfrmHFI010::SaveData()
{
    // The course is not among the record's fields, so it reaches the procedure only through this
    // parameter, which must be set before the base class saves.
    prcSaveData.setParam(QStringLiteral("ACOURSE_GUBUN"), cboCourse->value());
    return TfrmRecordEditor::SaveData();
}
