// Pictures of the rentals and unsettled-locker inquiries for golf-snap,
// filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "FormSupport.h"
#include "HAP080.h"
#include "HAP090.h"
#include "HAS080.h"
#include "HAS090.h"
#include "Routines.h"
#include "report/ReportOutput.h"
#include "rg/RgMaskEdit.h"

#include <QApplication>
#include <QDate>
#include <memory>

namespace {

// The rentals of the week up to today.
TfrmHAS080* rentalsOfTheWeek()
{
    auto* f = createForm<TfrmHAS080>();
    f->resize(1280, 800);
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    const QDate today = QDate::fromString(TodayText(), QStringLiteral("yyyyMMdd"));
    f->mdtWorkDate->setValue(today.addDays(-6).toString(QStringLiteral("yyyyMMdd")));
    f->mdtWorkDateTo->setValue(TodayText());
    guard([f] { f->bbtSearchClick(); });
    QApplication::processEvents();
    return f;
}

// Today's unsettled lockers.
TfrmHAS090* unsettledToday()
{
    auto* f = createForm<TfrmHAS090>();
    f->resize(1280, 800);
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    guard([f] { f->bbtSearchClick(); });
    QApplication::processEvents();
    return f;
}

// The first page of a screen's print, as its print button hands it over.
template <class Layout, class Screen>
QImage firstPage(Screen* screen)
{
    const std::unique_ptr<Screen> s(screen);
    const std::unique_ptr<Layout> layout(createForm<Layout>());
    s->FillPrint(*layout);
    layout->qryQuery.copyFrom(s->qryQuery);
    const PageModel pages = layout->prepare();
    return pages.pageCount() > 0 ? renderPage(pages.page(0)) : QImage();
}

} // namespace

void registerSnapDayRentals()
{
    FormCatalog::addWidget(QStringLiteral("HAS080"), [] { return rentalsOfTheWeek(); });
    FormCatalog::addWidget(QStringLiteral("HAS090"), [] { return unsettledToday(); });
    FormCatalog::addPage(QStringLiteral("TfrmHAP080"), [] { return firstPage<TfrmHAP080>(rentalsOfTheWeek()); });
    FormCatalog::addPage(QStringLiteral("TfrmHAP090"), [] { return firstPage<TfrmHAP090>(unsettledToday()); });
}
