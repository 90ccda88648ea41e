// Check-in's own pictures, and every family of golf-snap's pictures
// registered at once (the program and the layout check share them).
#include "DataModule.h"
#include "FormCatalog.h"
#include "FormSupport.h"
#include "HAH010.h"
#include "HAH011.h"
#include "HAH012.h"
#include "SnapForms.h"
#include "SqlQuery.h"
#include "report/ReportOutput.h"
#include <QImage>
#include <memory>

namespace {
// Check-in's package coupons with the demo's package booking, and the tag of
// the first locker checked in today.
void registerCheckInTools()
{
    FormCatalog::addWidget(QStringLiteral("TfrmHAH011"), [] {
        auto* d = createForm<TfrmHAH011>();
        // MIN picks the lowest booking number, so the picture stays on one booking as long as no
        // lower number is added.
        d->RsvNo = lookupText(QStringLiteral("SELECT MIN(RSV_NO) AS RSV_NO FROM CA022MS"), {}, QStringLiteral("RSV_NO"));
        return d;
    });
    // the locker board as check-in opens it for a man today
    FormCatalog::addWidget(QStringLiteral("TfrmHAH010"), [] {
        auto* board = createForm<TfrmHAH010>();
        // The day comes from the database's FN_TODAY(), as in the tag query below, and not from
        // the clock of this machine.
        board->BoardDate = lookupText(QStringLiteral("SELECT FN_TODAY() AS TODAY FROM DUAL"), {}, QStringLiteral("TODAY"));
        board->SexName = QStringLiteral("남");
        return board;
    });
    FormCatalog::addPage(QStringLiteral("TfrmHAH012"), [] {
        SqlQuery visit;
        visit.setSql(QStringLiteral("SELECT SALE_DATE, COME_NAME, LOCKER_NO, COME_COURSE, COME_TIME FROM HA010MS"
                                    " WHERE SALE_DATE = FN_TODAY() ORDER BY LOCKER_NO LIMIT 1"));
        visit.open();
        // The tag is only needed to produce the image, so it is freed when the lambda returns. The
        // widgets above are handed to the caller instead.
        std::unique_ptr<TfrmHAH012> tag(createForm<TfrmHAH012>());
        // The fourth argument is a yes or no, not the course code: IC gives true, every other
        // course false.
        tag->FillTag(visit.field(QStringLiteral("SALE_DATE")), visit.field(QStringLiteral("COME_NAME")),
                     visit.field(QStringLiteral("LOCKER_NO")), visit.field(QStringLiteral("COME_COURSE")) == QLatin1String("IC"),
                     visit.field(QStringLiteral("COME_TIME")));
        // Prepared only after FillTag, so that the pages carry the visit's values.
        const PageModel pages = tag->prepare();
        // Page 0 exists only if the count is above zero; otherwise the result is a null QImage.
        // The 200 is the resolution in dpi.
        return pages.pageCount() > 0 ? renderPage(pages.page(0), 200) : QImage();
    });
}
} // namespace

// A new family needs its declaration in SnapForms.h and a call here; without the call its pictures
// are absent from both users of this list.
void registerSnapPictures()
{
    // Defined in the unnamed namespace above, so it can be called from this file only and has no
    // line in SnapForms.h.
    registerCheckInTools();
    registerSnapSettlement();
    registerSnapReceipts();
    registerSnapCashReceipt();
    registerSnapPaymentFrame();
    registerSnapSplit();
    registerSnapPostPay();
    registerSnapCardCancel();
    registerSnapPayment();
    registerSnapPrePay();
    registerSnapPrepaid();
    registerSnapInquiry();
    registerSnapClosing();
    registerSnapGame();
    registerSnapHistory();
    registerSnapOutletLines();
    registerSnapDayVisits();
    registerSnapDaySettlements();
    registerSnapDayRentals();
    registerSnapReservations();
    registerSnapBusiness();
    registerSnapWorkReport();
    registerSnapDaySales();
    registerSnapNoteAccidentLists();
    registerSnapPlayInquiries();
    registerSnapMemberNotes();
    registerSnapTournament();
    registerSnapPlayRecords();
    registerSnapScoreCard();
    registerSnapCourseCarts();
    registerSnapResults();
    registerSnapCorrections();
    registerSnapCaddyPosts();
    registerSnapCaddyLists();
    registerSnapCaddyDays();
    registerSnapCaddyProfile();
    registerSnapViewerReports();
    registerSnapMonthStats();
    registerSnapFundStats();
    registerSnapUsageStats();
}
