/*
 * Collects a day's typed staff counts, remarks and weather, joins them with figures queried from
 * the database and sends the resulting sheet to print or preview. A search checks the business
 * date, sets up the three staff rows and offers the weather words; edits in the grid then
 * recompute its sums through the model's dataChanged signal. Both output buttons build a new
 * report form, which FillReport fills from the widgets first and from the queries after. The SQL
 * texts are set once in the constructor, and each run binds its parameters and reopens the
 * queries. A DbError on the way leaves the page set empty, which ends the run with a message
 * instead of a sheet.
 */
#include "HBS030.h"
#include "Cp949.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "HBI010.h"
#include "HBP030.h"
#include "HotkeyMenu.h"
#include "Interaction.h"
#include "Messages.h"
#include "Routines.h"
#include "WaitCursor.h"
#include "report/ReportOutput.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "ui_HBS030.h"
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

// ---- queries ---------------------------------------------------------------

namespace {

// Reserved teams of a date by day part: one reservation row is one team.
const char kRsvTeamSql[] =
    "SELECT T.BU_CODE, COUNT(*) AS TEAM_CNT"
    "  FROM CA020MS R"
    "  JOIN ZX010MS Z ON Z.HEAD = :CCH_RSV_STATUS AND Z.DETAIL = R.STATUS_CODE AND Z.ITEM7 = 'Y'"
    "  JOIN CX032MS T ON T.USE_DATE = R.COME_DATE AND T.COURSE_CODE = R.COURSE_CODE AND T.TEE_TIME = R.COME_TIME"
    " WHERE R.COME_DATE = :COME_DATE"
    " GROUP BY T.BU_CODE";

// Visits of a date range by member class; codes of no class ("03") count nowhere.
const char kComeCountSql[] =
    "SELECT FN_FMT_AMT(COALESCE(SUM(CASE WHEN V.CLS = '00' THEN V.CNT ELSE 0 END), 0)) AS SUM00,"
    "       FN_FMT_AMT(COALESCE(SUM(CASE WHEN V.CLS = '01' THEN V.CNT ELSE 0 END), 0)) AS SUM01,"
    "       FN_FMT_AMT(COALESCE(SUM(CASE WHEN V.CLS = '02' THEN V.CNT ELSE 0 END), 0)) AS SUM02,"
    "       FN_FMT_AMT(COALESCE(SUM(CASE WHEN V.CLS = '40' THEN V.CNT ELSE 0 END), 0)) AS SUM40,"
    "       FN_FMT_AMT(COALESCE(SUM(CASE WHEN V.CLS = '20' THEN V.CNT ELSE 0 END), 0)) AS SUM20,"
    "       FN_FMT_AMT(COALESCE(SUM(CASE WHEN V.CLS IS NOT NULL THEN V.CNT ELSE 0 END), 0)) AS SUMTOT"
    "  FROM (SELECT CASE WHEN G.CHARGE_GUBUN = '00' THEN '00'"
    "                    WHEN G.CHARGE_GUBUN = '01' THEN '01'"
    "                    WHEN G.CHARGE_GUBUN IN ('02', '04', '05') THEN '02'"
    "                    WHEN SUBSTR(G.CHARGE_GUBUN, 1, 1) = :CHARGE_SPECIAL_HEAD THEN '40'"
    "                    WHEN SUBSTR(G.CHARGE_GUBUN, 1, 1) <> '0' THEN '20' END AS CLS,"
    "               G.CNT"
    // counted per charge kind first: a year of visits is read from an index only
    "          FROM (SELECT CHARGE_GUBUN, COUNT(*) AS CNT FROM HA010MS"
    "                 WHERE SALE_DATE >= :FROM_DATE AND SALE_DATE <= :TO_DATE GROUP BY CHARGE_GUBUN) G) V";

// Net sales of a menu kind: the day and the year up to it.
const char kMenuSaleSql[] =
    "SELECT FN_FMT_AMT(COALESCE(SUM(CASE WHEN SALE_DATE = :DAY_DATE THEN NET_AMT ELSE 0 END), 0)) AS DAY_AMT,"
    "       FN_FMT_AMT(COALESCE(SUM(NET_AMT), 0)) AS TOT_AMT"
    "  FROM HA020MS"
    " WHERE SALE_DATE >= :FROM_DATE AND SALE_DATE <= :DAY_DATE AND MENU_GUBUN = :MENU_GUBUN";

// Net sales of an outlet as the accounting system holds them; a line voided
// at the till is no sale.
const char kOutletSaleSql[] =
    "SELECT FN_FMT_AMT(COALESCE(SUM(CASE WHEN SALE_DATE = :DAY_DATE THEN NET_AMT ELSE 0 END), 0)) AS DAY_AMT,"
    "       FN_FMT_AMT(COALESCE(SUM(NET_AMT), 0)) AS TOT_AMT"
    "  FROM IA010MS"
    " WHERE SALE_DATE >= :FROM_DATE AND SALE_DATE <= :DAY_DATE AND UPJANG_CODE = :UPJANG_CODE AND SALE_YN = 'Y'";

// Reserved protocol guests of a date; ordered so that every print reads alike.
const char kChargeSpecialSql[] =
    "SELECT R.COURSE_CODE,"
    "       COALESCE(SUBSTR(R.COME_TIME, 1, 2), '') || ':' || COALESCE(SUBSTR(R.COME_TIME, 3, 2), '') AS COME_TIME,"
    "       R.ACCEPT_NAME, R.GUEST_NAME"
    "  FROM CA020MS R"
    "  JOIN ZX010MS Z ON Z.HEAD = :CCH_RSV_STATUS AND Z.DETAIL = R.STATUS_CODE AND Z.ITEM7 = 'Y'"
    " WHERE R.COME_DATE = :COME_DATE AND SUBSTR(R.CHARGE_GUBUN, 1, 1) = :CHARGE_SPECIAL_HEAD"
    " ORDER BY R.COME_TIME, R.COURSE_CODE, R.RSV_NO";

// Bound as Z.HEAD in both reservation queries: a reservation counts only when its status code is
// listed under this head with ITEM7 = 'Y'.
const QString kRsvStatusHead = QStringLiteral("C0103");
// Compared with the first character of a charge kind. The visit count tests it before the general
// "not 0" branch, so a kind such as "41" falls into class 40 and "31" into class 20; with the two
// tests swapped, class 40 would stay at zero.
const QString kChargeSpecialHead = QStringLiteral("4");          // CCED_CHARGE_SPECIAL_HEAD
const QString kMenuGreenFee = QStringLiteral("21");              // CCD_MENU_GUBUN_GREEN_FEE
const QString kMenuCartFee = QStringLiteral("22");               // CCD_MENU_GUBUN_CART_FEE
const QString kGolfEtcSale = QStringLiteral("1901");             // TCC_GOLF_ETCSALE
const QString kGolfVirtualEntr = QStringLiteral("7901");         // TCC_GOLF_VIRTUALENTR
const QString kGolfLounge = QStringLiteral("2002");              // TCC_GOLF_LOUNGE
const QString kShadeHouse1T = QStringLiteral("2003");            // TCC_SHADE_HOUSE1T
const QString kShadeHouse5T = QStringLiteral("2004");            // TCC_SHADE_HOUSE5T
const QString kShadeHouse15T = QStringLiteral("2005");           // TCC_SHADE_HOUSE15T

// Matches the three places of the number columns' edit mask, so a longer value set into a cell is
// cut to what the mask can show.
constexpr int kStaffDigits = 3;
constexpr int kAccidentTextMax = 40;

// The hook lives in a function-local static, so it is built on first use and shared by all
// instances of the form. An empty hook means the queries run undisturbed.
TfrmHBS030::ReportQueryHook& queryHook()
{
    static TfrmHBS030::ReportQueryHook hook;
    return hook;
}

// The order must follow the StaffColumn enum, because cells are addressed by those indexes and not
// by field name. A column added or moved here needs the same change there, and FillReport passes
// the same positions on to the report's staff labels.
QList<ColumnSpec> staffColumns()
{
    const auto number = [](const char* field, const char* title) {
        return ColumnSpec{QString::fromLatin1(field), QString::fromUtf8(title), 62, Qt::AlignRight}.withMask(
            QStringLiteral("999;0; "));
    };
    return {
        ColumnSpec{QStringLiteral("GUBUN"), QStringLiteral("구  분"), 70, Qt::AlignCenter, ReadOnly},
        number("REGULAR", "정  직"),
        number("CONTRACT", "계약직"),
        number("AB", "A/B생"),
        number("CADY", "캐  디"),
        ColumnSpec{QStringLiteral("SUM"), QStringLiteral("합  계"), 70, Qt::AlignRight, ReadOnly},
        // wide enough for its 40 characters
        ColumnSpec{QStringLiteral("REMARK"), QStringLiteral("사고내용"), 560, Qt::AlignLeft},
    };
}

// Blank or non-numeric text counts as 0, so a row that is only partly filled in can still be
// summed.
qint64 cellNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

const QString TfrmHBS030::kLoadFailedMsg =
    QStringLiteral("영업정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요");
const QString TfrmHBS030::kNoSelectionMsg = QStringLiteral("선택하신 항목이 없습니다");

// ---- creation ------------------------------------------------------------

TfrmHBS030::TfrmHBS030(QWidget* parent) : TfrmBusinessDay(parent), ui(std::make_unique<Ui::frmHBS030>())
{
    ui->setupUi(this);
    setObjectName(QString());
    // Comes right after setupUi because the widgets exist only from then on; the search, cancel
    // and report code all work through the pointers taken here.
    bindWorkDate(ui->lblWorkDate, ui->mdtWorkDate, ui->wlbYoil);
    rgrGrid = ui->rgrGrid;
    memRemark = ui->memRemark;
    lbxWeatherFrom = ui->lbxWeatherFrom;
    lbxWeatherTo = ui->lbxWeatherTo;
    sbtAdd = ui->sbtAdd;
    sbtDelete = ui->sbtDelete;
    bbtPrint = ui->bbtPrint;
    bbtPreview = ui->bbtPreview;

    rgrGrid->setColumns(staffColumns());
    rgrGrid->setEditing(true);
    // The calculation and the report address the rows by fixed position (total, accident,
    // current), so the user may neither add nor remove one.
    rgrGrid->setAllowInsert(false);
    rgrGrid->setAllowDelete(false);
    rgrGrid->setEnterMovesLikeTab(true);

    // Covers the eleven queries this class declares itself; qryQuery is a member of the base class
    // and only gets its SQL here.
    for (SqlQuery* q : {&qryComeCountDay, &qryComeCountTot, &qryGreenFee, &qryCartFee, &qryEtcSale, &qryVirtualEntr,
                        &qryLounge, &qryHouse1T, &qryHouse5T, &qryHouse15T, &qryChargeSpecial})
        registerQuery(q);
    // Only the SQL is set here. The parameters depend on the business date and are bound in
    // FillReport just before each query opens.
    qryQuery.setSql(QString::fromUtf8(kRsvTeamSql));
    // One SQL text serves two query objects: the day's count and the year's differ only in
    // FROM_DATE.
    qryComeCountDay.setSql(QString::fromUtf8(kComeCountSql));
    qryComeCountTot.setSql(QString::fromUtf8(kComeCountSql));
    for (SqlQuery* q : {&qryGreenFee, &qryCartFee})
        q->setSql(QString::fromUtf8(kMenuSaleSql));
    // The six outlets share one statement and differ in the UPJANG_CODE bound later, so a change
    // to kOutletSaleSql reaches all of them.
    for (SqlQuery* q : {&qryEtcSale, &qryVirtualEntr, &qryLounge, &qryHouse1T, &qryHouse5T, &qryHouse15T})
        q->setSql(QString::fromUtf8(kOutletSaleSql));
    qryChargeSpecial.setSql(QString::fromUtf8(kChargeSpecialSql));

    // Fires for the cells the calculation writes as well as for the user's edits; m_calculating
    // stops that from recursing.
    connect(rgrGrid->memModel(), &QAbstractItemModel::dataChanged, this,
            [this] { guard([this] { rgrGridCalcColumns(); }); });
    onClick(sbtAdd, [this] { sbtAddClick(); });
    onClick(sbtDelete, [this] { sbtDeleteClick(); });
    // both buttons run one handler; no key is bound to either
    onClick(bbtPrint, [this] { bbtPreviewClick(bbtPrint); });
    onClick(bbtPreview, [this] { bbtPreviewClick(bbtPreview); });
}

TfrmHBS030::~TfrmHBS030()
{
    // An open cell editor commits while the widgets go: by then this screen
    // is gone, and its sums with it.
    disconnect(rgrGrid->memModel(), nullptr, this, nullptr);
}

TfrmHBS030::ReportQueryHook TfrmHBS030::setReportQueryHook(ReportQueryHook hook)
{
    // The old hook is moved out before the new one is stored, so a caller can hand the returned
    // value back to restore the former state.
    ReportQueryHook previous = std::move(queryHook());
    queryHook() = std::move(hook);
    return previous;
}

// ---- the search panel ------------------------------------------------------

void TfrmHBS030::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    // the day before and the year are computed from this date: it must exist
    const auto refuse = [this](const QString& text) {
        // Message and focus come before the throw, which leaves bbtSearchClick at once: after a
        // refused date neither the base search nor the grid setup runs.
        MsgInfo(text);
        mdtWorkDate->setFocus(Qt::OtherFocusReason);
        throw SilentAbort();
    };
    // Tested before the validity check, so that a missing date and a malformed one get different
    // messages.
    if (WorkDate.isEmpty())
        refuse(lblWorkDate->text() + QStringLiteral("을(를) 먼저 입력하십시오."));
    if (!IsValidDate8(WorkDate))
        refuse(lblWorkDate->text() + QStringLiteral("을(를) 정확히 입력하십시오."));

    TfrmBusinessDay::bbtSearchClick();
    MemGridModel* mem = rgrGrid->memModel();
    const char* const rows[] = {"총  원", "사  고", "현재원"};
    // Tops the grid up to three rows. Rows already there are kept, so searching again does not
    // append a second set.
    while (mem->rowCount() < 3)
        mem->appendRow(MemGridModel::RowLoaded);
    // The row names are data in the model and not part of the column setup, so they have to be
    // written after the rows exist.
    for (int r = 0; r < 3; ++r)
        mem->setCell(r, colGubun, QString::fromUtf8(rows[r]));
    FillWeatherChoices();
    rgrGrid->setCurrentCell(rowTotal, colRegular);
    rgrGrid->setFocus(Qt::OtherFocusReason);
}

void TfrmHBS030::FillWeatherChoices()
{
    // FillReport looks the chosen entries up by exact text in this same word list, so the entries
    // must go in unaltered.
    lbxWeatherFrom->addItems(TfrmHBP030::WeatherWords());
}

// ---- the staff grid ----------------------------------------------------------

void TfrmHBS030::rgrGridCalcColumns()
{
    MemGridModel* mem = rgrGrid->memModel();
    // Two cases are skipped: the change signals this method causes itself, and those raised while
    // the search is still appending rows, when the accident or current row may not exist yet.
    if (m_calculating || mem->rowCount() < 3)
        return;
    m_calculating = true;
    // Writes only a differing text, so cells that are already right raise no change signal.
    const auto set = [mem](int r, int c, const QString& text) {
        if (mem->cell(r, c) != text)
            mem->setCell(r, c, text);
    };
    // Only the two typed rows are summed here; the current row is derived from them below. With
    // 30, 5, 2 and 10 in the total row the sum is 47, and with 1, 0, 0 and 2 in the accident row
    // it is 3.
    for (int r = rowTotal; r <= rowAccident; ++r) {
        qint64 sum = 0;
        for (int c = colRegular; c <= colCady; ++c) {
            // the edit leaves a blank per unfilled digit
            const QString digits = mem->cell(r, c).trimmed().left(kStaffDigits);
            set(r, c, digits);
            sum += cellNumber(digits);
        }
        set(r, colSum, QString::number(sum));
        // The limit counts characters, not bytes, so 40 Korean characters fit just as 40 Latin
        // ones do.
        const QString remark = mem->cell(r, colRemark);
        if (remark.size() > kAccidentTextMax)
            set(r, colRemark, remark.left(kAccidentTextMax));
    }
    // Must follow the loop above, since it reads the trimmed counts and both sums. With 30, 5, 2,
    // 10 (47) less 1, 0, 0, 2 (3) the current row becomes 29, 5, 2, 8 and 44. Anything typed into
    // its number cells is overwritten, blanks come out as 0, and more accidents than staff give a
    // negative figure.
    for (int c = colRegular; c <= colSum; ++c)
        set(rowCurrent, c, QString::number(cellNumber(mem->cell(rowTotal, c)) - cellNumber(mem->cell(rowAccident, c))));
    m_calculating = false;
}

// ---- the weather -------------------------------------------------------------

void TfrmHBS030::moveSelected(QListWidget* from, QListWidget* to)
{
    QListWidgetItem* item = from->currentItem();
    // A list can have a current item that is not selected, for instance after the clearSelection
    // below, so both are tested; otherwise a click without a new choice would move whichever item
    // happens to be current.
    if (!item || !item->isSelected()) {
        MsgInfo(kNoSelectionMsg);
        return;
    }
    // takeItem releases the item from its list and addItem hands ownership to the other, so the
    // item is moved without a copy or a delete. It lands at the end, and the order does not matter
    // because FillReport only asks whether a word is present.
    to->addItem(from->takeItem(from->row(item)));
    // Taking an item out can make its neighbour current and selected; clearing that makes each
    // move need its own choice.
    from->clearSelection();
}

void TfrmHBS030::sbtAddClick()
{
    SetStatusMsg(QString());
    checkButton(sbtAdd);
    moveSelected(lbxWeatherFrom, lbxWeatherTo);
}

void TfrmHBS030::sbtDeleteClick()
{
    SetStatusMsg(QString());
    checkButton(sbtDelete);
    // The reverse of sbtAddClick: a word taken back returns to the choices and no longer gets a
    // mark on the report.
    moveSelected(lbxWeatherTo, lbxWeatherFrom);
}

// ---- cancel --------------------------------------------------------------------

void TfrmHBS030::bbtCancelClick()
{
    SetStatusMsg(QString());
    checkButton(bbtCancel);
    MemGridModel* mem = rgrGrid->memModel();
    // Holds back the recalculation while the cells are emptied. Without it the first cleared cell
    // would trigger rgrGridCalcColumns, which would write sums and zeros back into cells this loop
    // has already passed.
    m_calculating = true;
    // Starts at colRegular, so the row names in colGubun stay while counts, sums and remarks are
    // blanked in every row.
    for (int r = 0; r < mem->rowCount(); ++r)
        for (int c = colRegular; c <= colRemark; ++c)
            mem->setCell(r, c, QString());
    m_calculating = false;
    memRemark->clear();
    // Both lists are emptied, not just the chosen one, because the next search adds the complete
    // set of words again.
    lbxWeatherFrom->clear();
    lbxWeatherTo->clear();
    TfrmBusinessDay::bbtCancelClick();
}

// ---- the report ----------------------------------------------------------------

QString TfrmHBS030::DayBefore(const QString& workDate)
{
    // Calendar arithmetic carries over months and years: "20240301" gives "20240229" and
    // "20250101" gives "20241231". Text that is no date gives an empty string, which is why the
    // search insists on a valid date.
    return QDate::fromString(workDate, QStringLiteral("yyyyMMdd")).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

QString TfrmHBS030::YearStart(const QString& day)
{
    // Takes the year from the day passed in. FillReport passes the day before, so a report for
    // "20250101" covers "20240101" to "20241231", the whole past year, and not an empty range in
    // the new one.
    return day.left(4) + QStringLiteral("0101");
}

QString TfrmHBS030::PadBytes(const QString& text, int bytes)
{
    // Measured in bytes because a Korean character takes two in code page 949 and a blank takes
    // one: a three-character Korean name is 6 bytes and gets 18 blanks to fill 24. Text already at
    // or over the width comes back uncut.
    const int missing = bytes - cp949::byteLength(text);
    return missing > 0 ? QString(missing, u' ') + text : text;
}

QString TfrmHBS030::GuestLine(const QString& course, const QString& time, const QString& applicant,
                              const QString& guest)
{
    // A line of fitting values is 56 bytes (3 + 6 + 24 + 23). The time as "07:30" has 5 bytes, so
    // its field of 6 leaves one blank after the course.
    return PadBytes(course, 3) + PadBytes(time, 6) + PadBytes(applicant, 24) + PadBytes(guest, 23);
}

void TfrmHBS030::openReportQuery(SqlQuery& q, const QString& name, const QString& date)
{
    // Called before the query is touched, so an error thrown by the hook takes the same path as
    // one thrown by open().
    if (queryHook())
        queryHook()(name, date);
    // Some queries run twice per report with other dates; closing first makes open() run with the
    // parameters just bound instead of meeting a result still open.
    q.close();
    q.open();
}

bool TfrmHBS030::FillReport(TfrmHBP030& report)
{
    // The date is cut by position from "yyyymmdd", so leading zeros stay: "20240305" reads
    // 2024년03월05일, followed by the weekday text as the form shows it.
    report.label(QStringLiteral("qrlDate"))
        .setText(WorkDate.left(4) + QStringLiteral("년") + WorkDate.mid(4, 2) + QStringLiteral("월") +
                 WorkDate.mid(6, 2) + QStringLiteral("일") + wlbYoil->text());
    QStringList chosen;
    for (int i = 0; i < lbxWeatherTo->count(); ++i)
        chosen << lbxWeatherTo->item(i)->text();
    // Goes through all the words and not just the chosen ones, so each weather label is set
    // explicitly, either to the mark or to empty text.
    for (int i = 0; i < TfrmHBP030::WeatherWords().size(); ++i)
        report.WeatherLabel(i).setText(chosen.contains(TfrmHBP030::WeatherWords().at(i)) ? QStringLiteral("⊙")
                                                                                           : QString());
    report.label(QStringLiteral("qrmRemark")).setText(memRemark->toPlainText());
    for (int r = 0; r < 3; ++r)
        for (int c = colRegular; c <= colRemark; ++c)
            report.StaffLabel(r, c - colRegular).setText(rgrGrid->memModel()->cell(r, c));

    // Sales and visitor figures end on the day before; only the reserved teams and the protocol
    // guests are also read for the business date itself.
    const QString day = DayBefore(WorkDate);
    const QString yearStart = YearStart(day);
    try {
        // reserved teams of the day before, then of the day
        const std::pair<QString, QString> teamDays[] = {{day, QStringLiteral("qrlBDRsvTeam")},
                                                       {WorkDate, QStringLiteral("qrlTDRsvTeam")}};
        for (const auto& [date, prefix] : teamDays) {
            qryQuery.setParam(QStringLiteral("CCH_RSV_STATUS"), kRsvStatusHead);
            qryQuery.setParam(QStringLiteral("COME_DATE"), date);
            openReportQuery(qryQuery, QStringLiteral("qryQuery"), date);
            QueryCloser closer(qryQuery);
            // The query groups by day part, so a part without reservations returns no row and its
            // label keeps the text it had.
            for (qryQuery.first(); !qryQuery.eof(); qryQuery.next()) {
                const QString part = qryQuery.field(QStringLiteral("BU_CODE"));
                // The code completes the label name, such as qrlBDRsvTeam2, so codes other than
                // these three are passed over rather than used to look up a label.
                if (part == u"1" || part == u"2" || part == u"3")
                    report.label(prefix + part).setText(qryQuery.field(QStringLiteral("TEAM_CNT")));
            }
        }

        // visitors by member class: the day before, the year up to it
        const std::tuple<SqlQuery*, QString, QString, QString> counts[] = {
            {&qryComeCountDay, QStringLiteral("qryComeCountDay"), day, QStringLiteral("qrlDaySum")},
            {&qryComeCountTot, QStringLiteral("qryComeCountTot"), yearStart, QStringLiteral("qrlYearSum")},
        };
        // The day's count runs from day to day, the year's from yearStart to day. The statement
        // sums without an outer GROUP BY, so it yields exactly one row even when there were no
        // visits; hence no loop and no eof test.
        for (const auto& [q, name, from, prefix] : counts) {
            q->setParam(QStringLiteral("CHARGE_SPECIAL_HEAD"), kChargeSpecialHead);
            q->setParam(QStringLiteral("FROM_DATE"), from);
            q->setParam(QStringLiteral("TO_DATE"), day);
            openReportQuery(*q, name, day);
            QueryCloser closer(*q);
            for (const char* key : {"00", "01", "02", "40", "20"})
                report.label(prefix + QString::fromLatin1(key))
                    .setText(q->field(QStringLiteral("SUM") + QString::fromLatin1(key)));
            report.label(prefix + QStringLiteral("Tot")).setText(q->field(QStringLiteral("SUMTOT")));
        }

        // net sales: the day before and the year up to it
        struct Sale {
            SqlQuery* q;
            const char* name;
            // Completes both label names of a line: "GreenFee" fills qrlDayGreenFee and
            // qrlYearGreenFee. Renaming a report label means changing the key here too.
            const char* key;
            // The one parameter whose name differs between the menu and the outlet statement; it
            // lets a single loop serve both kinds.
            const char* param;
            QString code;
        };
        const Sale sales[] = {
            {&qryGreenFee, "qryGreenFee", "GreenFee", "MENU_GUBUN", kMenuGreenFee},
            {&qryCartFee, "qryCartFee", "CartFee", "MENU_GUBUN", kMenuCartFee},
            {&qryEtcSale, "qryEtcSale", "EtcSale", "UPJANG_CODE", kGolfEtcSale},
            {&qryVirtualEntr, "qryVirtualEntr", "VirtualEntr", "UPJANG_CODE", kGolfVirtualEntr},
            {&qryLounge, "qryLounge", "Lounge", "UPJANG_CODE", kGolfLounge},
            {&qryHouse1T, "qryHouse1T", "House1T", "UPJANG_CODE", kShadeHouse1T},
            {&qryHouse5T, "qryHouse5T", "House5T", "UPJANG_CODE", kShadeHouse5T},
            {&qryHouse15T, "qryHouse15T", "House15T", "UPJANG_CODE", kShadeHouse15T},
        };
        for (const Sale& s : sales) {
            // Used twice in the SQL: it picks the rows of the day's amount and closes the range of
            // the year's amount, so the yearly figure includes that day.
            s.q->setParam(QStringLiteral("DAY_DATE"), day);
            s.q->setParam(QStringLiteral("FROM_DATE"), yearStart);
            s.q->setParam(QString::fromLatin1(s.param), s.code);
            openReportQuery(*s.q, QString::fromLatin1(s.name), day);
            QueryCloser closer(*s.q);
            report.label(QStringLiteral("qrlDay") + QString::fromLatin1(s.key)).setText(s.q->field(QStringLiteral("DAY_AMT")));
            report.label(QStringLiteral("qrlYear") + QString::fromLatin1(s.key))
                .setText(s.q->field(QStringLiteral("TOT_AMT")));
        }

        // protocol guests of the day before, then of the day
        const std::pair<QString, QString> guestDays[] = {{day, QStringLiteral("qrmBDComeInfo")},
                                                        {WorkDate, QStringLiteral("qrmTDComeInfo")}};
        for (const auto& [date, memo] : guestDays) {
            qryChargeSpecial.setParam(QStringLiteral("CCH_RSV_STATUS"), kRsvStatusHead);
            qryChargeSpecial.setParam(QStringLiteral("COME_DATE"), date);
            qryChargeSpecial.setParam(QStringLiteral("CHARGE_SPECIAL_HEAD"), kChargeSpecialHead);
            openReportQuery(qryChargeSpecial, QStringLiteral("qryChargeSpecial"), date);
            QueryCloser closer(qryChargeSpecial);
            // Starts empty for each date, so a day without protocol guests sets an empty memo and
            // the second list does not carry on from the first.
            QStringList lines;
            for (qryChargeSpecial.first(); !qryChargeSpecial.eof(); qryChargeSpecial.next())
                lines << GuestLine(qryChargeSpecial.field(QStringLiteral("COURSE_CODE")),
                                   qryChargeSpecial.field(QStringLiteral("COME_TIME")),
                                   qryChargeSpecial.field(QStringLiteral("ACCEPT_NAME")),
                                   qryChargeSpecial.field(QStringLiteral("GUEST_NAME")));
            report.label(memo).setText(lines.join(u'\n'));
        }
    } catch (const DbError&) {
        // Only database errors are turned into false; other exceptions travel on to the caller.
        // Labels filled before the failure stay filled, so the report must be dropped, as
        // bbtPreviewClick does.
        return false;
    }
    return true;
}

void TfrmHBS030::bbtPreviewClick(QAbstractButton* sender)
{
    SetStatusMsg(QString());
    checkButton(sender);
    // A new form for each click, so marks and figures of an earlier run or a failed one cannot
    // show up on this sheet; it is freed on every way out.
    const std::unique_ptr<TfrmHBP030> report(createForm<TfrmHBP030>());
    PageModel pages;
    {
        // The inner block ends the wait cursor before the message box or the preview opens.
        WaitCursor wait;
        if (FillReport(*report)) {
            try {
                // Preparing the pages can fail on the database as well; resetting them brings that
                // case to the same empty check below as a failed FillReport.
                pages = report->prepare();
            } catch (const DbError&) {
                pages = PageModel();
            }
        }
    }
    if (pages.isEmpty()) {
        // a sheet missing figures must never pass for complete
        MsgInfo(kLoadFailedMsg);
        return;
    }
    // The sender decides only at this point, so print and preview get their pages from the same
    // steps; a sender other than bbtPrint leads to the preview.
    if (sender == bbtPrint)
        interaction().print(pages, PrintOptions{});
    else
        interaction().preview(pages);
}
