/*
 * Counts the postings of each active caddie per day of one month and shows them in a grid with 31
 * day columns. CaddyTurnOutSql builds the statement from a period length and a column count, so a
 * yearly count can use it as well. A search binds the period, runs the base's search and then
 * keeps the month in m_month. FillPrint heads the print with that kept month, not with what the
 * input field holds by then.
 */
#include "HDS070.h"
#include "HDP070.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "Routines.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HDS070.h"
#include <QLabel>

QString CaddyTurnOutSql(const QString& periodParam, int periodLength, int columns)
{
    // One count per caddie and period (the name he was posted under
    // included, as the board wrote it); each column takes the largest. The
    // date range reads only the period's postings through the key.
    QStringList counts;
    for (int i = 1; i <= columns; ++i) {
        // Two digits, day 5 giving "05", because the key is compared with two characters cut from
        // POST_DATE; it also ends the column's name.
        const QString key = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        counts << QStringLiteral("COALESCE(MAX(CASE WHEN P.POST_PART = '%1' THEN P.POST_COUNT END), 0) AS POST_COUNT_%1")
                      .arg(key);
    }
    // SUBSTR counts from 1: after a six-character month the part starts at 7 (the day), after a
    // four-character year at 5 (the month).
    const QString part = QStringLiteral("SUBSTR(POST_DATE, %1, 2)").arg(periodLength + 1);
    // Month "202405" ranges from '202405' to '20240599'. The SUBSTR equality is still needed: a
    // short "2024" would range up to '202499' and take in several months. The left join keeps a
    // caddie without postings, and COALESCE turns his counts into 0.
    return QStringLiteral("SELECT E.CADY_NO, E.CADY_NAME, ") + counts.join(QStringLiteral(", "))
           + QStringLiteral("  FROM HE010MS E"
                            "  LEFT JOIN (SELECT ")
           + part
           + QStringLiteral(" AS POST_PART, CADY_NO, CADY_NAME, COUNT(*) AS POST_COUNT"
                            "               FROM HA011MS"
                            "              WHERE POST_DATE BETWEEN CAST(:%2 AS TEXT) AND CAST(:%2 AS TEXT) || '%3'"
                            "                AND SUBSTR(POST_DATE, 1, %1) = :%2 AND CADY_NO IS NOT NULL"
                            "              GROUP BY ")
                 .arg(periodLength)
                 .arg(periodParam)
                 .arg(QString(8 - periodLength, u'9'))
           + part
           + QStringLiteral(", CADY_NO, CADY_NAME) P ON P.CADY_NO = E.CADY_NO"
                            " WHERE COALESCE(E.TOISA_DATE, '') = ''"
                            " GROUP BY E.CADY_NO, E.CADY_NAME"
                            " ORDER BY E.CADY_NO");
}

namespace {

const QString kTurnOutSql = CaddyTurnOutSql(QStringLiteral("POST_MONTH"), 6, 31);

QList<ColumnSpec> columns()
{
    using play::Column;
    QList<ColumnSpec> c;
    c << Column("CADY_NO", "캐디번호", 65) << Column("CADY_NAME", "캐디명", 70, Qt::AlignLeft);
    for (int day = 1; day <= 31; ++day) {
        // Has to equal the alias made in CaddyTurnOutSql, such as POST_COUNT_05.
        const QByteArray field = QStringLiteral("POST_COUNT_%1").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
        c << Column(field.constData(), QByteArray::number(day).constData(), 27, Qt::AlignRight);
    }
    return c;
}

} // namespace

TfrmHDS070::TfrmHDS070(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHDS070>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    rgrGrid->setColumns(columns());
}

TfrmHDS070::~TfrmHDS070() = default;

void TfrmHDS070::formCreate()
{
    TfrmHZS000::formCreate();
    mdtWorkDate->setValue(TodayText().left(6));
}

void TfrmHDS070::bbtSearchClick()
{
    checkButton(bbtSearch);
    // Emptied before the search and set after it, so a search left by an exception keeps no old
    // month.
    m_month.clear();
    qryQuery.setSql(kTurnOutSql);
    qryQuery.setParam(QStringLiteral("POST_MONTH"), WorkDate);
    TfrmHZS000::bbtSearchClick();
    m_month = WorkDate;
}

void TfrmHDS070::bbtCancelClick()
{
    TfrmHZS000::bbtCancelClick();
    m_month.clear();
}

void TfrmHDS070::FillPrint(TfrmHDP070& layout) const
{
    const QString condition = play::Condition(lblWorkDate->text(), m_month.left(4) + QStringLiteral("-") + m_month.mid(4, 2));
    layout.label(QStringLiteral("qrlCondition")).setText(cdsQuery.isOpen() ? condition : QString());
}

void TfrmHDS070::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHDP070>(*this, target, printJob(), [this](TfrmHDP070& p) { FillPrint(p); });
}
