#pragma once
// What several of golf-snap's pictures fill alike.
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HZF000.h"
#include "SqlQuery.h"
#include "report/ReportOutput.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgNumEdit.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

// A condition on visit H of a locker query: the only visit of its locker
// that day, so that loading it brings up no locker search.
#define SNAP_ONLY_VISIT_OF_LOCKER                                                                                    \
    "   AND NOT EXISTS (SELECT O.LOCKER_SEQ FROM HA010MS O"                                                         \
    "                    WHERE O.SALE_DATE = H.SALE_DATE AND O.LOCKER_NO = H.LOCKER_NO"                             \
    "                      AND O.LOCKER_SEQ <> H.LOCKER_SEQ)"

namespace snapfill {

// A screen as the desk opens it: sized, shown and active.
template <class Screen>
Screen* shownScreen()
{
    auto* f = createForm<Screen>();
    f->resize(1280, 800);
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    return f;
}

// The screen's search button pressed (a refusal shows as on the desk) and
// its answer drawn.
template <class Screen>
Screen* searched(Screen* f)
{
    guard([f] { f->bbtSearchClick(); });
    QApplication::processEvents();
    return f;
}

// The first page of a screen's print as its print button hands it over: the
// layout filled by the screen, on the screen's query. Takes the screen.
template <class Layout, class Screen>
QImage firstPrintPage(Screen* screen, double dpi)
{
    const std::unique_ptr<Screen> s(screen);
    const std::unique_ptr<Layout> layout(createForm<Layout>());
    s->FillPrint(*layout);
    layout->qryQuery.copyFrom(s->qryQuery);
    const PageModel pages = layout->prepare();
    return pages.pageCount() > 0 ? renderPage(pages.page(0), dpi) : QImage();
}

// A locker screen (settlement, inquiry, prepaid) as a clerk loads it: the
// locker `lockerSql` answers typed and left, then searched.
template <class Screen>
Screen* searchedScreen(const char* lockerSql, QString* locker = nullptr)
{
    auto* f = shownScreen<Screen>();
    const QString found = lookupText(QString::fromLatin1(lockerSql), {}, QStringLiteral("LOCKER_NO"));
    if (locker)
        *locker = found;
    f->edtLockerNo->setFocus(Qt::TabFocusReason);
    f->edtLockerNo->setText(found);
    f->cboPayUnit->setFocus(Qt::TabFocusReason);   // the field left
    guard([f] { f->bbtSearchClick(); });
    return f;
}

// A payment dialog's visit from the current row of `team` (SALE_DATE,
// LOCKER_NO, LOCKER_SEQ, MEMBER_NO, COME_NAME) and its two header labels.
template <class Dialog>
void fillVisit(Dialog& d, const SqlQuery& team)
{
    d.SaleDate = team.field(QStringLiteral("SALE_DATE"));
    d.LockerNo = team.field(QStringLiteral("LOCKER_NO"));
    d.LockerSeq = team.field(QStringLiteral("LOCKER_SEQ"));
    d.MemberNo = team.field(QStringLiteral("MEMBER_NO"));
    d.ComeName = team.field(QStringLiteral("COME_NAME"));
    d.wlbLockerNo->setText(d.LockerNo);
    d.wlbComeName->setText(d.ComeName);
}

// Cash chosen and `most` of what is due entered (all when less); the rest
// stays open.
inline void enterCash(TfamHZF000& f, qint64 most, qint64 due)
{
    f.sbtCash->click();
    const qint64 cash = qMin<qint64>(most, due);
    f.wneCashAmt->setValue(cash);
    f.wnlCashAmt->setValue(cash);
    f.RecalcTotals();
}

} // namespace snapfill
