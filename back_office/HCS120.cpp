/*
 * Lists accidents of a date range in a narrow grid and shows the selected one in full in a panel
 * beside it. The table kDetails drives both: each entry gives a read-only edit in the panel and,
 * except for the accident name, a hidden grid column, and its field must be a column of
 * accidentsSql. A change of the current row in cdsQuery calls ShowCurrentRow, which refills the
 * edits; search and cancel call it themselves as well. The searched date range is kept as text for
 * the print.
 */
#include "HCS120.h"
#include "HCP120.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "rg/ColumnSpec.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HCS120.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// "123456" as "123-456"; a code of another length as it is stored.
QString zipSql(const char* column)
{
    // The column name is pasted into the text because SQL cannot take a column as a parameter. For
    // '123456' the two SUBSTR calls give '123' and '456'.
    return QStringLiteral("CASE WHEN LENGTH(A.%1) = 6 THEN SUBSTR(A.%1, 1, 3) || '-' || SUBSTR(A.%1, 4, 3)"
                          " ELSE A.%1 END")
        .arg(QLatin1String(column));
}

// One person (LOSS_ victim, OFFENSE_ offender): name, job, masked identity,
// telephone, postal code, the two address lines, and the whole address in
// one line for the print.
QString personSql(const char* side)
{
    const QString s = QLatin1String(side);
    // qPrintable points into a temporary string that lives until the end of this statement; zipSql
    // has copied the name by then, so the pointer must not be kept.
    const QString zip = zipSql(qPrintable(s + QStringLiteral("_ZIP_CODE")));
    // Each arg applies only to the literal right before it. COALESCE is needed because joining
    // NULL with || makes the whole address NULL. With '123-456', 'Seoul' and no second line the
    // result is '123-456 Seoul', as TRIM removes the trailing blank; a missing first line leaves
    // two blanks in the middle.
    return QStringLiteral("A.%1_NAME, A.%1_JOB, ").arg(s) + play::MaskedIdSql(QStringLiteral("A.") + s + QStringLiteral("_ID_NO"))
           + QStringLiteral(" AS %1_ID_NO, A.%1_TEL_NO, ").arg(s) + zip
           + QStringLiteral(" AS %1_ZIP_CODE, A.%1_ADDR1, A.%1_ADDR2,"
                            " TRIM(COALESCE(%2, '') || ' ' || COALESCE(A.%1_ADDR1, '') || ' ' || COALESCE(A.%1_ADDR2, ''))"
                            " AS %1_ADDRESS")
                 .arg(s, zip);
}

// Ordered by the sequence number alone: accidents of several dates mixed.
QString accidentsSql()
{
    // Identity numbers are masked in the query itself, so the grid, the panel and the print get
    // only the masked form. A time of four characters gets a colon, '0930' becoming '09:30'; any
    // other length is shown as stored.
    return QStringLiteral("SELECT A.SEQ_NO, ") + play::DashedDateSql(QStringLiteral("A.TROB_DATE"))
           + QStringLiteral(
               " AS TROB_DATE, A.TROB_NAME,"
               " FN_GET_CODE_NAME(CAST(:CCH_COURSE_GUBUN_CODE AS TEXT), A.TROB_COURSE) AS TROB_COURSE_NAME,"
               " A.TROB_PLACE, A.CADY_NAME,"
               " CASE WHEN LENGTH(A.TROB_TIME) = 4 THEN SUBSTR(A.TROB_TIME, 1, 2) || ':' || SUBSTR(A.TROB_TIME, 3, 2)"
               "      ELSE A.TROB_TIME END AS TROB_TIME,"
               " A.TROB_HOLE, ")
           + personSql("LOSS") + QStringLiteral(", ") + personSql("OFFENSE")
           + QStringLiteral(
               ", A.TROB_REMARK, A.TROB_INJURY, A.TROB_AFTER, A.COME_NAME1, A.COME_NAME2, A.COME_NAME3"
               "  FROM HD050MS A"
               " WHERE ") + play::OpenDateRange(QStringLiteral("A.TROB_DATE"))
           + QStringLiteral(" ORDER BY A.SEQ_NO");
}

// The values index kBoxTitles and the grids in BuildDetailPanel and give the order of the boxes
// from top to bottom. A further box needs an entry in the titles and a larger count of 4 there.
enum Box { Accident, Victim, Offender, After };

// One field of the panel. The field name serves as query column, grid column and key of m_edits,
// so it must be the same in all of them.
struct Detail {
    const char* field;
    const char* title;      // the edit's caption
    const char* column;     // the hidden grid column's title (the worksheet's too)
    Box box;
    int row, col, span;     // in its box: pair 0 or 1 of caption + edit; uncaptioned, the grid column
    bool memo;
};

// The order here is the order of the hidden columns and of DetailFields. Victim and offender share
// a layout: the postal code edit stands in grid column 1, the first address line fills columns 2
// and 3, and the second fills 1 to 3 in the row below.
const Detail kDetails[] = {
    {"TROB_NAME", "사고명", "사고명", Accident, 0, 0, 3, false},
    {"TROB_COURSE_NAME", "사고코스", "사고코스", Accident, 1, 0, 1, false},
    {"TROB_PLACE", "사고장소", "사고장소", Accident, 1, 1, 1, false},
    {"CADY_NAME", "배치캐디", "배치캐디", Accident, 2, 0, 1, false},
    {"TROB_TIME", "사고시간", "사고시간", Accident, 2, 1, 1, false},
    {"TROB_HOLE", "사고홀", "사고홀", Accident, 3, 0, 1, false},
    {"LOSS_NAME", "피해자명", "피해자명", Victim, 0, 0, 1, false},
    {"LOSS_JOB", "직업", "피해자 직업", Victim, 0, 1, 1, false},
    {"LOSS_ID_NO", "주민번호", "피해자 주민번호", Victim, 1, 0, 1, false},
    {"LOSS_TEL_NO", "연락처", "피해자 연락처", Victim, 1, 1, 1, false},
    {"LOSS_ZIP_CODE", "주소", "피해자 우편번호", Victim, 2, 0, 1, false},
    {"LOSS_ADDR1", "", "피해자 주소1", Victim, 2, 2, 2, false},
    {"LOSS_ADDR2", "", "피해자 주소2", Victim, 3, 1, 3, false},
    {"OFFENSE_NAME", "가해자명", "가해자명", Offender, 0, 0, 1, false},
    {"OFFENSE_JOB", "직업", "가해자 직업", Offender, 0, 1, 1, false},
    {"OFFENSE_ID_NO", "주민번호", "가해자 주민번호", Offender, 1, 0, 1, false},
    {"OFFENSE_TEL_NO", "연락처", "가해자 연락처", Offender, 1, 1, 1, false},
    {"OFFENSE_ZIP_CODE", "주소", "가해자 우편번호", Offender, 2, 0, 1, false},
    {"OFFENSE_ADDR1", "", "가해자 주소1", Offender, 2, 2, 2, false},
    {"OFFENSE_ADDR2", "", "가해자 주소2", Offender, 3, 1, 3, false},
    {"TROB_REMARK", "사건개요", "사건개요", After, 0, 0, 3, true},
    {"TROB_INJURY", "부상부위", "부상부위", After, 1, 0, 3, false},
    {"TROB_AFTER", "조치사항", "조치사항", After, 2, 0, 3, false},
    {"COME_NAME1", "동반자", "동반자1", After, 3, 0, 1, false},
    {"COME_NAME2", "", "동반자2", After, 3, 2, 2, false},
    {"COME_NAME3", "", "동반자3", After, 4, 1, 1, false},
};

// Indexed by Box; the accident and the closing box have no title.
const char* const kBoxTitles[] = {"", "피해자", "가해자", ""};

// "LOSS_ID_NO" -> "edtLossIdNo"
QString editName(const QString& field)
{
    // Each part keeps its first letter and has the rest lowered, so "COME_NAME1" gives
    // "edtComeName1". BuildDetailPanel cuts off the three letters of "edt" to name the caption, so
    // the prefix must keep that length.
    QString name = QStringLiteral("edt");
    for (const QString& part : field.split(u'_'))
        name += part.left(1) + part.mid(1).toLower();
    return name;
}

} // namespace

TfrmHCS120::TfrmHCS120(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHCS120>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;

    const auto column = [](const char* field, const char* title, int width, Qt::Alignment align, bool hidden) {
        ColumnFlags flags(ReadOnly);
        if (hidden)
            flags |= Hidden;
        return ColumnSpec{QString::fromLatin1(field), QString::fromUtf8(title), width, align | Qt::AlignVCenter, flags};
    };
    QList<ColumnSpec> columns{column("SEQ_NO", "순번", 50, Qt::AlignHCenter, false),
                              column("TROB_NAME", "사고명", 220, Qt::AlignLeft, false)};
    // TROB_NAME is skipped because it is already one of the two visible columns; a second entry
    // would list the field twice.
    for (const Detail& d : kDetails)
        if (QLatin1String(d.field) != QLatin1String("TROB_NAME"))
            columns << column(d.field, d.column, 100, Qt::AlignLeft, true);
    rgrGrid->setColumns(columns);

    // Fills m_edits before the signal is connected, so ShowCurrentRow finds the edits from its
    // first call.
    BuildDetailPanel();
    connect(&cdsQuery, &DatasetModel::currentRowChanged, this, [this] { ShowCurrentRow(); });
}

// Ui::frmHCS120 is complete only here, and unique_ptr needs that to delete it.
TfrmHCS120::~TfrmHCS120() = default;

// Creates the four boxes, then places one edit per entry of kDetails. It may run only once, as
// panInfo can hold just one layout.
void TfrmHCS120::BuildDetailPanel()
{
    auto* outer = new QVBoxLayout(panInfo);
    outer->setContentsMargins(6, 4, 6, 4);
    QGridLayout* grids[4] = {};
    for (int b = 0; b < 4; ++b) {
        auto* box = new QGroupBox(QString::fromUtf8(kBoxTitles[b]), panInfo);
        box->setObjectName(QStringLiteral("grpBox%1").arg(b));
        grids[b] = new QGridLayout(box);
        grids[b]->setHorizontalSpacing(6);
        grids[b]->setVerticalSpacing(3);
        // Grid columns 1 and 3 hold the edits and share the spare width; 0 and 2 hold captions and
        // stay narrow.
        grids[b]->setColumnStretch(1, 1);
        grids[b]->setColumnStretch(3, 1);
        outer->addWidget(box);
    }
    // Takes up the spare height, so the boxes stay together at the top.
    outer->addStretch(1);
    for (const Detail& d : kDetails) {
        const QString field = QString::fromLatin1(d.field);
        QWidget* edit = nullptr;
        if (d.memo) {
            auto* memo = new QPlainTextEdit(panInfo);
            memo->setReadOnly(true);
            memo->setFixedHeight(60);
            edit = memo;
        } else {
            auto* line = new QLineEdit(panInfo);
            line->setReadOnly(true);
            edit = line;
        }
        edit->setObjectName(editName(field));
        // Tab passes over these read-only edits, while a click still allows selecting and copying
        // the text.
        edit->setFocusPolicy(Qt::ClickFocus);
        ColorFocus(edit, Qt::white);   // the grey of read-only edits
        m_edits.insert(field, edit);
        QGridLayout* g = grids[d.box];
        // Turns a caption and edit pair into grid columns: pair 0 uses columns 0 and 1, pair 1
        // uses 2 and 3. A captioned edit in pair 0 with span 3 therefore reaches from column 1 to
        // 3.
        const int labelCol = d.col * 2;
        if (*d.title) {
            auto* caption = new QLabel(QString::fromUtf8(d.title), panInfo);
            caption->setObjectName(QStringLiteral("lbl") + editName(field).mid(3));
            g->addWidget(caption, d.row, labelCol);
        }
        // an edit without a caption continues the field before it; its col
        // is then the grid's own column
        g->addWidget(edit, d.row, *d.title ? labelCol + 1 : d.col, 1, d.span);
    }
    panInfo->show();
    splSplitter->setStretchFactor(0, 0);
    splSplitter->setStretchFactor(1, 1);
    // QSplitter scales these sizes to the width it has, so they act as a ratio of 3 to 7. Later
    // growth goes to the second pane through the stretch factors.
    splSplitter->setSizes({300, 700});
}

QStringList TfrmHCS120::DetailFields()
{
    QStringList out;
    for (const Detail& d : kDetails)
        out << QString::fromLatin1(d.field);
    return out;
}

// Gives null for a field that is not in kDetails.
QWidget* TfrmHCS120::detailEdit(const QString& field) const
{
    return m_edits.value(field);
}

// qobject_cast turns null into null, so an unknown field falls through both casts and gives an
// empty string.
QString TfrmHCS120::detailText(const QString& field) const
{
    QWidget* w = detailEdit(field);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        return memo->toPlainText();
    return QString();
}

// Refills every edit from the current row, or empties them all when the data set is closed or has
// no current row. The edits are either line edits or memos, told apart by the casts.
void TfrmHCS120::ShowCurrentRow()
{
    const bool any = cdsQuery.isOpen() && cdsQuery.currentRow() >= 0;
    for (auto it = m_edits.constBegin(); it != m_edits.constEnd(); ++it) {
        const QString text = any ? cdsQuery.field(it.key()) : QString();
        if (auto* line = qobject_cast<QLineEdit*>(it.value())) {
            line->setText(text);
            // Shows the start of a long text instead of its end, where setText leaves the cursor.
            line->setCursorPosition(0);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(it.value())) {
            memo->setPlainText(text);
        }
    }
}

void TfrmHCS120::bbtSearchClick()
{
    checkButton(bbtSearch);
    play::CheckDateRange(mdtWorkDate, mdtWorkDateTo, lblWorkDate->text());
    // Stays empty if the search throws, so no earlier range can head the print.
    m_dateCondition.clear();
    qryQuery.setSql(accidentsSql());
    qryQuery.setParam(QStringLiteral("CCH_COURSE_GUBUN_CODE"), QStringLiteral("C0101"));
    qryQuery.setParam(QStringLiteral("FROM_DATE"), mdtWorkDate->isBlank() ? QString() : WorkDate);
    qryQuery.setParam(QStringLiteral("TO_DATE"), mdtWorkDateTo->isBlank() ? QString() : WorkDateTo);
    // A failed search may already have changed the rows, so the panel is brought in line with
    // cdsQuery before the exception goes on to the caller.
    try {
        TfrmHZS000::bbtSearchClick();
    } catch (...) {
        ShowCurrentRow();
        throw;
    }
    ShowCurrentRow();
    m_dateCondition = play::DateRangeCondition(lblWorkDate->text(), qryQuery.paramValue(QStringLiteral("FROM_DATE")),
                                               qryQuery.paramValue(QStringLiteral("TO_DATE")));
}

void TfrmHCS120::bbtCancelClick()
{
    TfrmHZS000::bbtCancelClick();
    cdsQuery.close();
    qryQuery.close();
    m_dateCondition.clear();
    // Called after cdsQuery is closed, so it finds no row and empties the panel.
    ShowCurrentRow();
}

void TfrmHCS120::FillPrint(TfrmHCP120& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(m_dateCondition);
}

void TfrmHCS120::bbtPrintClick(PrintTarget target)
{
    TfrmZZS010::bbtPrintClick(target);
    const PrintJob job = printJob();
    // Ends without a message when the job holds no query to print.
    if (!job.query)
        return;
    PrintInquiry<TfrmHCP120>(*this, target, job, [this](TfrmHCP120& p) { FillPrint(p); });
}
