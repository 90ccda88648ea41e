/*
 * Shows the tee slots of one date, a row per course and tee time, with up to five players, four
 * caddies and four carts side by side. The query text is put together once from small helpers that
 * turn the numbered rows of three tables into numbered columns, and columns() builds the grid from
 * the same names and counts. The search checks the date, binds it and lets the base run the query.
 */
#include "HDS060.h"
#include "HDP060.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HDS060.h"
#include <QLabel>

namespace {

// The query and the grid columns both follow these two counts, players for the visits and places
// for caddies and carts. The print layout TfrmHDP060 has its own loops to four and does not follow
// them.
constexpr int kPlayers = 5;
constexpr int kPlaces = 4;

QString n(int i)
{
    return QString::number(i);
}

// The largest value of `column` among the rows of place `seq`, per place:
// "MAX(CASE WHEN SEQ = 1 THEN COL END) AS ALIAS1, ...".
QString byPlace(const char* seqColumn, const char* column, const char* alias, int places)
{
    // A CASE without ELSE gives NULL for the rows of other places, and MAX skips NULL, so a column
    // holds the value of its own place, or NULL when the slot has no such row. %2 is used twice:
    // place 3 is both compared with the sequence column and appended to the alias, as in
    // COME_NAME3.
    QStringList out;
    for (int i = 1; i <= places; ++i)
        out << QStringLiteral("MAX(CASE WHEN %1 = %2 THEN %3 END) AS %4%2")
                   .arg(QLatin1String(seqColumn), n(i), QLatin1String(column), QLatin1String(alias));
    return out.join(QStringLiteral(", "));
}

// Names the columns byPlace made in a subquery: table K, alias CART_NO and two places give
// "K.CART_NO1, K.CART_NO2".
QString selected(const char* table, const char* alias, int places)
{
    QStringList out;
    for (int i = 1; i <= places; ++i)
        out << QStringLiteral("%1.%2%3").arg(QLatin1String(table), QLatin1String(alias), n(i));
    return out.join(QStringLiteral(", "));
}

// Pairs two columns place by place, V.COME_NAME1, V.LOCKER_NO1, V.COME_NAME2 and so on, which is
// the order the grid shows them in.
QString interleaved(const char* table, const char* a, const char* b, int places)
{
    QStringList out;
    for (int i = 1; i <= places; ++i)
        out << QStringLiteral("%1.%2%4, %1.%3%4").arg(QLatin1String(table), QLatin1String(a), QLatin1String(b), n(i));
    return out.join(QStringLiteral(", "));
}

// The date's visits drive the rows, one per course and tee time; the caddie
// and cart places of the same slot are joined where the board posted any.
const QString kPostSql =
    QStringLiteral("SELECT V.COME_COURSE,"
                   "       COALESCE(FN_GET_CODE_NAME(CAST(:CCH_COURSE_GUBUN_CODE AS TEXT), V.COME_COURSE), '')"
                   "         AS COME_COURSE_NAME,"
                   "       SUBSTR(V.COME_TIME, 1, 2) || ':' || SUBSTR(V.COME_TIME, 3) AS COME_TIME, ")
    + interleaved("V", "COME_NAME", "LOCKER_NO", kPlayers) + QStringLiteral(", ")
    + interleaved("C", "CADY_NO", "CADY_NAME", kPlaces) + QStringLiteral(", ") + selected("K", "CART_NO", kPlaces)
    + QStringLiteral("  FROM (SELECT COME_COURSE, COME_TIME, ") + byPlace("COME_SEQ", "COME_NAME", "COME_NAME", kPlayers)
    + QStringLiteral(", ") + byPlace("COME_SEQ", "LOCKER_NO", "LOCKER_NO", kPlayers)
    + QStringLiteral("          FROM HA010MS WHERE SALE_DATE = :SALE_DATE"
                     "         GROUP BY COME_COURSE, COME_TIME) V"
                     "  LEFT JOIN (SELECT POST_COURSE, POST_TIME, ")
    + byPlace("SEQ_NO", "CADY_NO", "CADY_NO", kPlaces) + QStringLiteral(", ")
    + byPlace("SEQ_NO", "CADY_NAME", "CADY_NAME", kPlaces)
    + QStringLiteral("               FROM HA011MS WHERE POST_DATE = :SALE_DATE"
                     "              GROUP BY POST_COURSE, POST_TIME) C"
                     "         ON C.POST_COURSE = V.COME_COURSE AND C.POST_TIME = V.COME_TIME"
                     "  LEFT JOIN (SELECT POST_COURSE, POST_TIME, ")
    + byPlace("SEQ_NO", "CART_NO", "CART_NO", kPlaces)
    + QStringLiteral("               FROM HA012MS WHERE POST_DATE = :SALE_DATE"
                     "              GROUP BY POST_COURSE, POST_TIME) K"
                     "         ON K.POST_COURSE = V.COME_COURSE AND K.POST_TIME = V.COME_TIME"
                     " ORDER BY COME_COURSE_NAME, V.COME_TIME");

QList<ColumnSpec> columns()
{
    using play::Column;
    // 3 columns for the slot, 10 for players, 8 for caddies and 4 for carts make 25, of which the
    // course code is hidden and its name shown instead.
    QList<ColumnSpec> c;
    c << Column("COME_COURSE", "COME_COURSE", 40).withFlags(ColumnFlags(ReadOnly | Hidden))
      << Column("COME_COURSE_NAME", "코스", 45) << Column("COME_TIME", "티업시간", 60);
    for (int i = 1; i <= kPlayers; ++i) {
        // Numbered from 1 like the aliases byPlace writes; the names have to be the same for the
        // grid to find its values.
        const QByteArray name = "COME_NAME" + QByteArray::number(i);
        const QByteArray locker = "LOCKER_NO" + QByteArray::number(i);
        const QByteArray nameTitle = "내장객" + QByteArray::number(i);
        const QByteArray lockerTitle = "락카" + QByteArray::number(i);
        c << Column(name.constData(), nameTitle.constData(), 90, Qt::AlignLeft, "내장객")
          << Column(locker.constData(), lockerTitle.constData(), 36, Qt::AlignHCenter, "내장객");
    }
    for (int i = 1; i <= kPlaces; ++i) {
        const QByteArray no = "CADY_NO" + QByteArray::number(i);
        const QByteArray name = "CADY_NAME" + QByteArray::number(i);
        c << Column(no.constData(), "캐디번호", 54, Qt::AlignHCenter, "배치캐디")
          << Column(name.constData(), "캐디명", 52, Qt::AlignLeft, "배치캐디");
    }
    for (int i = 1; i <= kPlaces; ++i) {
        const QByteArray no = "CART_NO" + QByteArray::number(i);
        c << Column(no.constData(), "카트번호", 54, Qt::AlignHCenter, "배치카트");
    }
    return c;
}

} // namespace

TfrmHDS060::TfrmHDS060(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHDS060>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    rgrGrid->setColumns(columns());
}

TfrmHDS060::~TfrmHDS060() = default;

void TfrmHDS060::bbtSearchClick()
{
    checkButton(bbtSearch);
    // The check comes first, since the date bound below is read from WorkDate after it.
    CheckDate(mdtWorkDate, lblWorkDate->text());
    // The query groups each of its three tables to one row per slot before joining, so five
    // players and four caddies do not multiply into twenty rows. The left joins keep a slot
    // without caddies or carts, with those cells NULL.
    qryQuery.setSql(kPostSql);
    qryQuery.setParam(QStringLiteral("CCH_COURSE_GUBUN_CODE"), QStringLiteral("C0101"));
    // Bound once, though the query uses it three times: against SALE_DATE of the visits and
    // POST_DATE of the caddie and cart tables.
    qryQuery.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    TfrmHZS000::bbtSearchClick();
}

void TfrmHDS060::FillPrint(TfrmHDP060& layout) const
{
    // The condition comes from SearchedCondition, so there is no text of its own to clear and set
    // around the search as in HDS040 and HDS050.
    layout.label(QStringLiteral("qrlCondition")).setText(SearchedCondition(lblWorkDate->text()));
}

void TfrmHDS060::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHDP060>(*this, target, printJob(), [this](TfrmHDP060& p) { FillPrint(p); });
}
