// Pictures of HES010 .. HES040 and their prints for golf-snap, searched on
// the demo database's play of the previous month (the whole history when
// that month has none).
#include "FormCatalog.h"

#include "DataModule.h"
#include "HEP010.h"
#include "HEP020.h"
#include "HEP030.h"
#include "HEP040.h"
#include "HES010.h"
#include "HES020.h"
#include "HES030.h"
#include "HES040.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"
#include <QDate>
#include <QLineEdit>

namespace {

struct Period {
    QString from;
    QString to;
};

// The previous month when the demo played in it, else both bounds open.
Period period()
{
    const QDate today = QDate::fromString(TodayText(), QStringLiteral("yyyyMMdd"));
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    const Period month{first.toString(QStringLiteral("yyyyMMdd")),
                       first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"))};
    const QString visits = lookupText(QStringLiteral("SELECT COUNT(*) AS VISITS FROM HA010MS"
                                                     " WHERE SALE_DATE BETWEEN :DATE_FROM AND :DATE_TO"),
                                      {{QStringLiteral("DATE_FROM"), month.from}, {QStringLiteral("DATE_TO"), month.to}},
                                      QStringLiteral("VISITS"));
    return visits.toInt() > 0 ? month : Period{};
}

// The account of `column` (picked by `condition`) with the most sales
// lines in the period.
QString busiestAccount(const Period& p, const QString& column, const QString& condition)
{
    const QString sql = QStringLiteral("SELECT %1 AS ACCOUNT_NO FROM HA020MS WHERE %2 AND %3"
                                       " GROUP BY %1 ORDER BY COUNT(*) DESC, %1 LIMIT 1")
                            .arg(column, results::PeriodSql(QStringLiteral("SALE_DATE")), condition);
    return lookupText(sql, {{QStringLiteral("DATE_FROM"), p.from}, {QStringLiteral("DATE_TO"), p.to}},
                      QStringLiteral("ACCOUNT_NO"));
}

template <class Screen>
Screen* shownOn(const Period& p)
{
    auto* f = snapfill::shownScreen<Screen>();
    f->mdtWorkDateFrom->setValue(p.from);
    f->mdtWorkDateTo->setValue(p.to);
    return f;
}

// The number typed and left, so that its name shows.
void typeNumber(QLineEdit* edit, const QString& number, QWidget* next)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->setText(number);
    next->setFocus(Qt::TabFocusReason);
}

// One account's screen on the busiest account of the period (of the whole
// history when the period has none).
template <class Screen>
Screen* oneAccount(const QString& column, const QString& condition, QLineEdit* Screen::*edit)
{
    Period p = period();
    QString account = busiestAccount(p, column, condition);
    if (account.isEmpty()) {
        p = Period{};
        account = busiestAccount(p, column, condition);
    }
    auto* f = shownOn<Screen>(p);
    typeNumber(f->*edit, account, f->mdtWorkDateFrom);
    return snapfill::searched(f);
}

TfrmHES020* oneMember()
{
    return oneAccount<TfrmHES020>(QStringLiteral("MEMBER_NO"), QStringLiteral("MEMBER_NO IS NOT NULL"),
                                  &TfrmHES020::edtMemberNo);
}

TfrmHES010* members()
{
    return snapfill::searched(shownOn<TfrmHES010>(period()));
}

TfrmHES030* groups()
{
    return snapfill::searched(shownOn<TfrmHES030>(period()));
}

TfrmHES040* oneGroup()
{
    return oneAccount<TfrmHES040>(QStringLiteral("ACCEPT_MEMBER_NO"), QStringLiteral("ACCEPT_MEMBER_NO LIKE '41%'"),
                                  &TfrmHES040::edtEventNo);
}

} // namespace

void registerSnapResults()
{
    FormCatalog::addWidget(QStringLiteral("HES010"), [] { return members(); });
    FormCatalog::addWidget(QStringLiteral("HES020"), [] { return oneMember(); });
    FormCatalog::addWidget(QStringLiteral("HES030"), [] { return groups(); });
    FormCatalog::addWidget(QStringLiteral("HES040"), [] { return oneGroup(); });
    FormCatalog::addPage(QStringLiteral("TfrmHEP010"), [] { return snapfill::firstPrintPage<TfrmHEP010>(members(), 200); });
    FormCatalog::addPage(QStringLiteral("TfrmHEP020"), [] { return snapfill::firstPrintPage<TfrmHEP020>(oneMember(), 200); });
    FormCatalog::addPage(QStringLiteral("TfrmHEP030"), [] { return snapfill::firstPrintPage<TfrmHEP030>(groups(), 200); });
    FormCatalog::addPage(QStringLiteral("TfrmHEP040"), [] { return snapfill::firstPrintPage<TfrmHEP040>(oneGroup(), 200); });
}
