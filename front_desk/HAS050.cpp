/*
 * Lists a day's teams with up to five visitors side by side. The query first folds the visitor
 * rows into one row per course and time, then joins the names of the course and charge codes. The
 * constructor builds the matching columns, a search binds the date and the code groups before
 * handing over to the base class, and printing passes the searched date to the layout.
 */
#include "HAS050.h"
#include "HAP050.h"
#include "HotkeyMenu.h"
#include "rg/RgGrid.h"
#include "ui_HAS050.h"
#include <QLabel>
#include "SqlNames.h"

namespace {

// A place of the team (COME_SEQ n): its largest name, charge kind and
// locker; the charge kind's name is joined to the team's row.
#define PLACE(n)                                                                                                         \
    "       MAX(CASE WHEN H.COME_SEQ = " #n " THEN H.COME_NAME END) AS COME_NAME" #n ","                              \
    "       MAX(CASE WHEN H.COME_SEQ = " #n " THEN H.CHARGE_GUBUN END) AS CHARGE_GUBUN" #n ","                        \
    "       MAX(CASE WHEN H.COME_SEQ = " #n " THEN H.LOCKER_NO END) AS LOCKER_NO" #n
// The three macros go together: PLACE_SHOWN(2) reads CN2, which exists only through PLACE_NAME(2),
// and T.LOCKER_NO2, which comes from PLACE(2). The argument is turned into text as written, so it
// must be a plain digit.
#define PLACE_SHOWN(n) " T.COME_NAME" #n ", CN" #n ".CODE_NAME AS CHARGE_NAME" #n ", T.LOCKER_NO" #n
#define PLACE_NAME(n) GOLF_CODE_NAME_JOIN("CN" #n, "CAST(:CCH_CHARGE_GUBUN_CODE AS TEXT)", "T.CHARGE_GUBUN" #n)

// One row per team: each place's largest name, locker and charge kind.
const char kTeamsSql[] =
    "SELECT T.COME_COURSE, CC.CODE_NAME AS COURSE_NAME,"
    "       SUBSTR(COALESCE(T.COME_TIME, ''), 1, 2) || ':' || SUBSTR(COALESCE(T.COME_TIME, ''), 3, 2) AS DSP_COME_TIME,"
    PLACE_SHOWN(1) "," PLACE_SHOWN(2) "," PLACE_SHOWN(3) "," PLACE_SHOWN(4) "," PLACE_SHOWN(5)
    "  FROM (SELECT H.COME_COURSE, H.COME_TIME,"
    PLACE(1) ","
    PLACE(2) ","
    PLACE(3) ","
    PLACE(4) ","
    PLACE(5)
    "          FROM HA010MS H"
    "         WHERE H.SALE_DATE = :SALE_DATE"
    "         GROUP BY H.COME_COURSE, H.COME_TIME) T"
    GOLF_CODE_NAME_JOIN("CC", "CAST(:CCH_COURSE_GUBUN_CODE AS TEXT)", "T.COME_COURSE")
    PLACE_NAME(1) PLACE_NAME(2) PLACE_NAME(3) PLACE_NAME(4) PLACE_NAME(5)
    " ORDER BY T.COME_COURSE, T.COME_TIME";

#undef PLACE_NAME
#undef PLACE_SHOWN
#undef PLACE

ColumnSpec column(const QString& field, const char* title, int width, Qt::Alignment align = Qt::AlignCenter)
{
    return ColumnSpec{field, QString::fromUtf8(title), width, align, ColumnFlags(ReadOnly)};
}

} // namespace

TfrmHAS050::TfrmHAS050(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHAS050>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;

    // Fields carry the query's aliases; COME_COURSE is selected too but has no column here.
    QList<ColumnSpec> columns = {column(QStringLiteral("COURSE_NAME"), "코스", 60),
                                 column(QStringLiteral("DSP_COME_TIME"), "타입시간", 60)};
    // Place 2 gives COME_NAME2, CHARGE_NAME2 and LOCKER_NO2 under one group heading. The query
    // spells out its places by hand, so a change of kPlaces needs the same change there.
    for (int p = 1; p <= kPlaces; ++p) {
        const QString n = QString::number(p);
        const QString group = QStringLiteral("내장객") + n;
        columns << column(QStringLiteral("COME_NAME") + n, "내장객명", 75, Qt::AlignLeft).withGroup(group)
                << column(QStringLiteral("CHARGE_NAME") + n, "요금구분", 60).withGroup(group)
                << column(QStringLiteral("LOCKER_NO") + n, "락카번호", 52).withGroup(group);
    }
    rgrGrid->setColumns(columns);
}

TfrmHAS050::~TfrmHAS050() = default;

// The statement and its three parameters must be in place before the base search is called, so
// that call stays last.
void TfrmHAS050::bbtSearchClick()
{
    checkButton(bbtSearch);
    CheckDate(mdtWorkDate, lblWorkDate->text());
    qryQuery.setSql(QString::fromLatin1(kTeamsSql));
    qryQuery.setParam(QStringLiteral("CCH_COURSE_GUBUN_CODE"), QStringLiteral("C0101"));
    qryQuery.setParam(QStringLiteral("CCH_CHARGE_GUBUN_CODE"), QStringLiteral("B0003"));
    qryQuery.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    TfrmHZS000::bbtSearchClick();
}

void TfrmHAS050::FillPrint(TfrmHAP050& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(SearchedCondition(lblWorkDate->text()));
}

void TfrmHAS050::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHAP050>(*this, target, printJob(), [this](TfrmHAP050& p) { FillPrint(p); });
}
