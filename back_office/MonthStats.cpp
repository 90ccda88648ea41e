/*
 * Builds, shows and prints a monthly table with one column per day and a total. SQL text turns the
 * lines of a MonthQuery into 31 day cells; one statement yields the rows, a second the footer. The
 * field names from DayField tie together the SQL aliases, the grid columns and the print labels. A
 * search checks the month, binds both statements, loads the grid and then the footer, and only
 * then records the month that FillPrint relies on. The round-kind screen swaps in one of three
 * prepared statement pairs.
 */
#include "MonthStats.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "MonthReport.h"
#include "PlayInquiry.h"
#include "Routines.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <functional>

namespace monthstats {

// Day 7 gives TEAM_COUNT_07. The zero padding matters: LoadFooter looks up TEAM_COUNT_01 by that
// literal name.
QString DayField(int day)
{
    return QStringLiteral("TEAM_COUNT_%1").arg(day, 2, 10, QLatin1Char('0'));
}

QStringList DayFields()
{
    QStringList f;
    for (int day = 1; day <= 31; ++day)
        f << DayField(day);
    return f;
}

// The bounds are compared as text, so '31' serves every month: 202402 gives '20240201' to
// '20240231', which no February day exceeds. The column must therefore hold yyyymmdd text.
QString MonthRange(const QString& column)
{
    return column
           + QStringLiteral(" BETWEEN CAST(:SALE_MONTH AS TEXT) || '01' AND CAST(:SALE_MONTH AS TEXT) || '31'");
}

ColumnSpec NameColumn(const QString& field)
{
    return play::Column(field.toLatin1().constData(), "요금구분", 120, Qt::AlignLeft);
}

namespace {

// The day cells and the total over the rows of S; in the footer 0 where
// nothing was counted; amounts as the display texts of the database.
QString dayCells(const QString& totalField, bool amounts, bool footer)
{
    // SUM over no rows is NULL even with ELSE 0 inside it, so the footer needs the COALESCE. It
    // sits inside FN_FMT_AMT so that the formatter gets the 0 rather than the NULL.
    const auto wrap = [&](const QString& sum) {
        const QString value = footer ? QStringLiteral("COALESCE(") + sum + QStringLiteral(", 0)") : sum;
        return amounts ? QStringLiteral("FN_FMT_AMT(") + value + QStringLiteral(")") : value;
    };
    QStringList cells;
    for (int day = 1; day <= 31; ++day) {
        // Two digits, as SALE_DAY is compared as text: day 5 becomes SUM(CASE WHEN S.SALE_DAY =
        // '05' THEN S.VAL ELSE 0 END) AS TEAM_COUNT_05.
        const QString key = QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
        cells << wrap(QStringLiteral("SUM(CASE WHEN S.SALE_DAY = '%1' THEN S.VAL ELSE 0 END)").arg(key))
                     + QStringLiteral(" AS ") + DayField(day);
    }
    // Added up from the values again, not from the day cells, which may already be formatted text.
    cells << wrap(QStringLiteral("SUM(S.VAL)")) + QStringLiteral(" AS ") + totalField;
    return cells.join(QStringLiteral(", "));
}

} // namespace

// The lines summed per key and day first: the day cells then add up a
// few hundred rows instead of every line of the month.
QString RowsSql(const MonthQuery& q, const QString& totalField, bool amounts)
{
    // The outer query groups by the same keys under the alias S: keys "A, B" become "S.A, S.B".
    // The split is at every comma, so a key cannot be an expression containing one.
    QStringList groups;
    for (const QString& key : q.keys.split(QLatin1Char(',')))
        groups << QStringLiteral("S.") + key.trimmed();
    // The source must deliver the key columns, SALE_DAY and VAL. Names and orderBy are placed in
    // the outer query, where only S is visible.
    return QStringLiteral("SELECT ") + q.names + QStringLiteral(", ") + dayCells(totalField, amounts, false)
           + QStringLiteral(" FROM (SELECT ") + q.keys + QStringLiteral(", SALE_DAY, SUM(VAL) AS VAL FROM (") + q.source
           + QStringLiteral(") L GROUP BY ") + q.keys + QStringLiteral(", SALE_DAY) S GROUP BY ")
           + groups.join(QStringLiteral(", ")) + QStringLiteral(" ORDER BY ") + q.orderBy;
}

QString FooterSql(const MonthQuery& q, const QString& totalField, bool amounts)
{
    // Sums the source itself, since the rows may carry amounts as text. Without an outer GROUP BY
    // exactly one row comes back, even for a month with no lines.
    return QStringLiteral("SELECT ") + dayCells(totalField, amounts, true)
           + QStringLiteral(" FROM (SELECT SALE_DAY, SUM(VAL) AS VAL FROM (") + q.source
           + QStringLiteral(") L GROUP BY SALE_DAY) S");
}

} // namespace monthstats

using namespace monthstats;

// ---------------------------------------------------------------------------
// The print

namespace {

const QColor kHeaderFill(0xE0, 0xE0, 0xE0);
const QColor kGrid(0x80, 0x80, 0x80);
constexpr double kBandWidth = 1029;
constexpr double kTotalWidth = 70;
constexpr double kMinNameWidth = 95;   // what the day cells leave to the name at least
constexpr double kHeadTop = 6;
constexpr double kHeadHeight = 40;
constexpr double kInset = 3;   // what a text keeps clear of its cell's border

// Where a record's cells go: the name cell, the day cells on their lines
// (the first line one day short when there are two: 1 to 15 above 16 to
// 31), the total cell.
struct Frame {
    int daysPerLine;
    double dayWidth;
    double nameWidth;
    int lines;
    int firstLine;   // days on the first line

    // With 31 days per line, 864 / 31 is floored to 27, the name gets 959 - 837 = 122, and there
    // is one line. With 16, a day is 54 wide, the name 95, and there are two lines with 15 days on
    // the first. Members initialise in declaration order, so dayWidth must stay declared before
    // nameWidth, and lines before firstLine.
    explicit Frame(int perLine)
        : daysPerLine(perLine),
          dayWidth(std::floor((kBandWidth - kTotalWidth - kMinNameWidth) / perLine)),
          nameWidth(kBandWidth - kTotalWidth - perLine * dayWidth),
          lines((31 + perLine - 1) / perLine),
          firstLine(31 - (lines - 1) * perLine)
    {
    }

    int dayLine(int day) const { return day <= firstLine ? 0 : 1 + (day - firstLine - 1) / daysPerLine; }
    int dayColumn(int day) const { return day <= firstLine ? day - 1 : (day - firstLine - 1) % daysPerLine; }
    double dayLeft(int day) const { return nameWidth + dayColumn(day) * dayWidth; }
    double totalLeft() const { return nameWidth + daysPerLine * dayWidth; }
    // The first line's cells short of a full line, left empty.
    int padding() const { return daysPerLine - firstLine; }
};

// The names of one band's cells of a record: the name, each day, the total.
struct RowNames {
    // Keeps box names apart between the bands; the labels get their names from the function below.
    QString shapes;                       // prefix of the cells' boxes
    std::function<QString(int)> label;    // 0 the name, 1..31 the days, 32 the total
};

void addShape(ReportBand& band, const QString& name, double left, double top, double width, double height,
              bool boxed)
{
    ReportShape& s = band.addShape(name, left, top, width, height);
    if (boxed)
        s.setPen(Qt::black, 1).setBrush(kHeaderFill);
    else
        s.setPen(kGrid, 1);
}

// A record's frame in a band from `top`, each line `line` high: the name
// and the total over all lines, every day on its line, the first line's
// spare cells empty. The labels have no text yet.
void addRow(ReportBand& band, const Frame& f, const RowNames& names, double top, double line, bool boxed)
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // Draws one cell: a box at full size and a centred label inset by 3 on the left and right.
    // Index i picks the label's name, key the box's.
    const auto add = [&](int i, const QString& key, double left, double cellTop, double width, double height) {
        addShape(band, names.shapes + key, left, cellTop, width, height, boxed);
        band.addLabel(names.label(i), left + kInset, cellTop, width - 2 * kInset, height).setAlignment(centre);
    };
    add(0, QStringLiteral("Name"), 0, top, f.nameWidth, f.lines * line);
    for (int day = 1; day <= 31; ++day)
        add(day, DayField(day), f.dayLeft(day), top + f.dayLine(day) * line, f.dayWidth, line);
    // With 16 days per line this is one empty box at 95 + 15 * 54 = 905, closing the gap between
    // day 15 and the total at 959.
    for (int i = 0; i < f.padding(); ++i)
        addShape(band, names.shapes + QStringLiteral("Pad%1").arg(i + 1), f.nameWidth + (f.firstLine + i) * f.dayWidth,
                 top, f.dayWidth, line, boxed);
    add(32, QStringLiteral("Total"), f.totalLeft(), top, kTotalWidth, f.lines * line);
}

} // namespace

TfrmMonthPrint::TfrmMonthPrint(const QString& jobTitle, const QString& title, const QString& nameField,
                               const QString& totalField, int daysPerLine, QObject* parent)
    : TfrmHZP010(parent)
{
    qrpReport.setTitle(jobTitle);
    qrpReport.label(QStringLiteral("qrlTitle")).setText(title);

    const Frame f(daysPerLine);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // amounts on two lines need smaller digits than counts on one
    const ReportFont font = ReportFont::pixels(QStringLiteral("굴림"), f.lines > 1 ? 10 : 12);
    // One index serves all three bands: 0 is the name, 1 to 31 the days, 32 the total. The label
    // functions below hold this lambda by reference, so they may not outlive the constructor.
    const auto field = [&](int i) { return i == 0 ? nameField : i == 32 ? totalField : DayField(i); };

    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    head.setHeight(kHeadTop + kHeadHeight + 4);
    const RowNames heads{QStringLiteral("qrsHead"), [&](int i) { return QStringLiteral("qrh") + field(i); }};
    // The 40 of heading height is shared out: one line of 40 or two of 20. addRow creates the
    // labels, so it has to run before they are looked up by name below.
    addRow(head, f, heads, kHeadTop, kHeadHeight / f.lines, true);
    head.label(heads.label(0)).setText(QStringLiteral("요금구분"));
    for (int day = 1; day <= 31; ++day)
        head.label(heads.label(day)).setText(QString::number(day));
    head.label(heads.label(32)).setText(QStringLiteral("합  계"));

    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    // A single line keeps the height the band already has, so this is read before setHeight
    // changes it. Two lines make the band 34 high.
    const double line = f.lines > 1 ? 17 : detail.height();
    detail.setHeight(f.lines * line);
    const RowNames cells{QStringLiteral("qrsCell"), [&](int i) { return QStringLiteral("qrd") + field(i); }};
    addRow(detail, f, cells, 0, line, false);
    // Binds each label to its record field, and replaces the centring set by addRow: the name to
    // the left, figures to the right.
    for (int i = 0; i <= 32; ++i)
        detail.label(cells.label(i)).setField(field(i)).setFont(font).setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : right);

    ReportBand& summary = qrpReport.band(QStringLiteral("qrbSummary"));
    // 2 above and 4 below the row: a two-line summary is 2 + 34 + 4 = 40 high.
    summary.setHeight(2 + f.lines * line + 4);
    const QStringList sumLabels = SumLabels();
    // Index 0 is the title, so day 1 takes sumLabels[0] and the total sumLabels[31]. These labels
    // get no field; FillPrint writes their texts.
    const RowNames sums{QStringLiteral("qrsSum"),
                        [&](int i) { return i == 0 ? QStringLiteral("qrlSumTitle") : sumLabels.at(i - 1); }};
    addRow(summary, f, sums, 2, line, true);
    summary.label(sums.label(0)).setText(QStringLiteral("계"));
    for (int i = 1; i <= 32; ++i)
        summary.label(sums.label(i)).setFont(font).setAlignment(right);
}

TfrmMonthPrint::~TfrmMonthPrint() = default;

// The order must match DayFields followed by the total field, because FillPrint pairs the two
// lists by index.
QStringList TfrmMonthPrint::SumLabels()
{
    QStringList labels;
    for (int day = 1; day <= 31; ++day)
        labels << QStringLiteral("qrlSum%1").arg(day, 2, 10, QLatin1Char('0'));
    labels << QStringLiteral("qrlSumTot");
    return labels;
}

// ---------------------------------------------------------------------------
// The summary report

TMonthReportWindow::TMonthReportWindow(const QString& reportFile, const QString& objectName, QWidget* parent)
    : TReportWindow(reportFile, ReportServer::Main, parent)
{
    setObjectName(objectName);
    setWindowTitle(objectName);
    AutoAdjust = 0;
    ZoomRatio = 90;
}

// ---------------------------------------------------------------------------
// The screens

namespace {

QList<ColumnSpec> gridColumns(const QList<ColumnSpec>& nameColumns, const QString& totalField, bool amounts)
{
    QList<ColumnSpec> c;
    // Text footers throughout: the figures come from the footer query, not from adding up cells
    // that may be formatted amounts. Name columns must stay ahead of the days, as LoadFooter
    // clears everything between column 0 and day 1.
    for (const ColumnSpec& name : nameColumns)
        c << name.withFooter(FooterKind::Text);
    const int width = amounts ? 80 : 30;
    for (int day = 1; day <= 31; ++day)
        c << play::Column(DayField(day).toLatin1().constData(), QByteArray::number(day).constData(), width,
                          Qt::AlignRight)
                 .withFooter(FooterKind::Text);
    c << play::Column(totalField.toLatin1().constData(), "합계", amounts ? 100 : 60, Qt::AlignRight)
             .withFooter(FooterKind::Text);
    return c;
}

} // namespace

TfrmMonthStats::TfrmMonthStats(const QList<ColumnSpec>& nameColumns, bool amounts, const MonthQuery& query,
                               QWidget* parent)
    : TfrmHZS000(parent), m_amounts(amounts), m_query(query)
{
    bbtSumPrint = new QPushButton(QStringLiteral("집계출력"), this);
    bbtSumPrint->setObjectName(QStringLiteral("bbtSumPrint"));
    onClick(bbtSumPrint, [this] { bbtSumPrintClick(); });
    // TotalField reads m_amounts, which the initialiser list has already set at this point.
    rgrGrid->setColumns(gridColumns(nameColumns, TotalField(), amounts));
}

TfrmMonthStats::~TfrmMonthStats() = default;

void TfrmMonthStats::adoptUi()
{
    TfrmHZS000::adoptUi();
    addBarButton(bbtSumPrint);
}

void TfrmMonthStats::formCreate()
{
    TfrmHZS000::formCreate();
    lblWorkDate = findChild<QLabel*>(QStringLiteral("lblWorkDate"));
    // May be null on a screen without this box; Params tests for that before using it.
    ChkInVat = findChild<QCheckBox*>(QStringLiteral("ChkInVat"));
    mdtWorkDate->setValue(TodayText().left(6));
    rgrGrid->setFooterText(0, QStringLiteral("계"));
}

QString TfrmMonthStats::TotalField() const
{
    return m_amounts ? kAmountTotal : kCountTotal;
}

// Does not return for a bad month, as the free function throws. The leading :: is needed because
// this member hides that function's name.
QString TfrmMonthStats::CheckMonth()
{
    ::CheckMonth(mdtWorkDate, WorkDate, lblWorkDate->text());
    return WorkDate;
}

QString TfrmMonthStats::RowsSql() const
{
    return monthstats::RowsSql(m_query, TotalField(), m_amounts);
}

QString TfrmMonthStats::FooterSql() const
{
    return monthstats::FooterSql(m_query, TotalField(), m_amounts);
}

QList<QPair<QString, QString>> TfrmMonthStats::Params(const QString& month) const
{
    QList<QPair<QString, QString>> p{{QStringLiteral("SALE_MONTH"), month},
                                     {QStringLiteral("CCH_CHARGE_GUBUN"), QStringLiteral("B0003")}};
    // Without the check box the parameter is left out altogether, not sent as N.
    if (ChkInVat)
        p.append({QStringLiteral("S_GUBUN"), ChkInVat->isChecked() ? QStringLiteral("T") : QStringLiteral("N")});
    return p;
}

void TfrmMonthStats::bindParams(SqlQuery& query, const QString& month) const
{
    // Params may offer more than a statement uses; names the statement does not have are skipped.
    // The SQL must therefore be set before binding.
    for (const auto& [name, value] : Params(month))
        if (query.hasParam(name))
            query.setParam(name, value);
}

void TfrmMonthStats::bbtSearchClick()
{
    checkButton(bbtSearch);
    const QString month = CheckMonth();
    // Emptied first and set again only at the end: if a step in between throws, FillPrint finds no
    // month and prints neither condition nor sums.
    m_month.clear();
    qryQuery.setSql(RowsSql());
    bindParams(qryQuery, month);
    // Built from the same query and month as the rows, so that the footer totals match the grid.
    qryFooter.setSql(FooterSql());
    bindParams(qryFooter, month);
    TfrmHZS000::bbtSearchClick();
    LoadFooter();
    m_month = month;
}

void TfrmMonthStats::bbtCancelClick()
{
    TfrmHZS000::bbtCancelClick();
    m_month.clear();
}

void TfrmMonthStats::LoadFooter()
{
    // the footer query names exactly the 31 days and the total; rows
    // without them are no result (the grid is closed when it fails)
    ShowFooterSums();
    // the row's names beside the title (the day part) have no total
    const int firstDay = rgrGrid->fieldColumn(QStringLiteral("TEAM_COUNT_01"));
    // Column 0 keeps the title set in formCreate. With three name columns day 1 is column 3, and
    // columns 1 and 2 are blanked.
    for (int c = 1; c < firstDay; ++c)
        rgrGrid->setFooterText(c, QString());
}

void TfrmMonthStats::FillPrint(TfrmMonthPrint& layout) const
{
    // Uses the month of the last completed search, not the field, so typing another month
    // afterwards does not mislabel the loaded rows. 202405 prints as 2024-05.
    const bool searched = cdsQuery.isOpen() && !m_month.isEmpty();
    layout.label(QStringLiteral("qrlCondition"))
        .setText(searched ? play::Condition(lblWorkDate->text(), m_month.left(4) + QStringLiteral("-") + m_month.mid(4, 2))
                          : QString());
    if (!searched || !qryFooter.isOpen() || qryFooter.eof())
        return;
    // Both lists have 32 entries in the same order: 31 days, then the total.
    const QStringList fields = DayFields() << TotalField();
    const QStringList labels = TfrmMonthPrint::SumLabels();
    for (int i = 0; i < fields.size(); ++i)
        layout.label(labels.at(i)).setText(qryFooter.field(fields.at(i)));
}

void TfrmMonthStats::bbtSumPrintClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSumPrint);
    // Takes the month from the field, so no search is needed beforehand. The check runs before the
    // window is created; a refused month leaves no window behind.
    const QString params = BuildReportParams({CheckMonth()});
    TReportWindow* window = NewSumReport();
    if (!window)
        return;
    window->ReportParams = params;
    ShowReportWindow(window);
}

// ---------------------------------------------------------------------------
// By round kind

TfrmMonthRoundStats::TfrmMonthRoundStats(const QList<ColumnSpec>& nameColumns, bool amounts,
                                         const MonthQuery& query, const QString& roundColumn,
                                         const QString& roundParam, QWidget* parent)
    : TfrmMonthStats(nameColumns, amounts, query, parent), m_roundParam(roundParam)
{
    // Index 0 takes all rounds, 1 all but the given kind, 2 only that kind, in the numbering
    // chosen() returns. The COALESCE keeps rows without a round kind in case 1, since NULL <>
    // value is not true in SQL.
    const QString filters[3] = {
        QString(),
        QStringLiteral(" AND COALESCE(") + roundColumn + QStringLiteral(", '') <> :") + roundParam,
        QStringLiteral(" AND ") + roundColumn + QStringLiteral(" = :") + roundParam,
    };
    SqlQuery* rows[3] = {&qryQueryNomal, &qryHoleAcctTot, &qryHoleAcct};
    const QString total = TotalField();
    for (int i = 0; i < 3; ++i) {
        // A fresh copy each time, because replace uses up the kRoundFilter marker that the next
        // variant still needs.
        MonthQuery q = query;
        q.source.replace(kRoundFilter, filters[i]);
        rows[i]->setSql(monthstats::RowsSql(q, total, amounts));
        m_footers[i] = monthstats::FooterSql(q, total, amounts);
    }
}

TfrmMonthRoundStats::~TfrmMonthRoundStats() = default;

void TfrmMonthRoundStats::formCreate()
{
    TfrmMonthStats::formCreate();
    CheckBox1 = findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    CheckBox2 = findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
    lblRound = findChild<QLabel*>(QStringLiteral("lblRound"));
    cboRound = findChild<RgCodeCombo*>(QStringLiteral("cboRound"));
    FillComboFromCode(*cboRound, QStringLiteral("H0002"));
    if (cboRound->count() > 0)
        cboRound->setItemIndex(0);
    for (QAbstractButton* box : {static_cast<QAbstractButton*>(CheckBox1), static_cast<QAbstractButton*>(CheckBox2),
                                 static_cast<QAbstractButton*>(ChkInVat)})
        if (box)
            onClick(box, [this] { CheckBox1Click(); });
    CheckBox1Click();
}

// Hiding CheckBox2 does not untick it, which is why chosen() looks at CheckBox1 first.
void TfrmMonthRoundStats::CheckBox1Click()
{
    const bool byRound = CheckBox1->isChecked();
    lblRound->setVisible(byRound);
    cboRound->setVisible(byRound);
    CheckBox2->setVisible(byRound);
}

int TfrmMonthRoundStats::chosen() const
{
    if (!CheckBox1->isChecked())
        return 0;
    return CheckBox2->isChecked() ? 1 : 2;
}

QString TfrmMonthRoundStats::RowsSql() const
{
    const SqlQuery* rows[3] = {&qryQueryNomal, &qryHoleAcctTot, &qryHoleAcct};
    // Only the text of the prepared query is used; bbtSearchClick puts it into qryQuery and binds
    // the parameters there.
    return rows[chosen()]->sql();
}

QString TfrmMonthRoundStats::FooterSql() const
{
    // Picked by the same index as the rows, so grid and footer always carry the same round filter.
    return m_footers[chosen()];
}

QList<QPair<QString, QString>> TfrmMonthRoundStats::Params(const QString& month) const
{
    // The round parameter is added even when no round filter is chosen; that statement does not
    // name it, and bindParams passes over it.
    QList<QPair<QString, QString>> p = TfrmMonthStats::Params(month);
    // "17홀 이하 전체": every kind but the 18 holes
    p.append({m_roundParam, chosen() == 1 ? QStringLiteral("A2") : cboRound->value()});
    return p;
}
