// Pictures of the Receipts forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "DataModule.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "GolfTypes.h"
#include "HAP020.h"
#include "HAP031.h"
#include "HAP032.h"
#include "HAP038.h"
#include "HAR032.h"
#include "HAR033.h"
#include "HAR110.h"
#include "Routines.h"
#include "SqlQuery.h"
#include "report/ReportEngine.h"
#include "report/ReportOutput.h"

#include <memory>

namespace {

// The mask groups thousands and its last 0 keeps a zero visible: 1234567 reads 1,234,567 and 0
// reads 0.
QString amountText(qint64 amount)
{
    return applyNumberMask(QString::number(amount), QStringLiteral("#,##0"));
}

// A visit as the receipts show it: date, name, course name, tee time "hh:mm".
struct Visit {
    // The date is kept as the database gives it, because it also serves as a query key; the
    // layouts dash it when they show it.
    QString saleDate, lockerNo, lockerSeq, name, course, time;
    // Tells a real visit from the all-empty one, so that lookups keyed on the visit can be
    // skipped.
    bool found = false;
};

// Conditions and orders given to findVisit must use the alias H from here. A course code without a
// name is shown as the code itself.
const QString kVisitColumns = QStringLiteral(
    "SELECT H.SALE_DATE, H.LOCKER_NO, H.LOCKER_SEQ, H.COME_NAME,"
    "       COALESCE(FN_GET_CODE_NAME('C0101', H.COME_COURSE), H.COME_COURSE) AS COURSE, H.COME_TIME FROM HA010MS H");

// The first visit the condition finds (latest date first); none: all empty,
// and the layout shows its captions only.
Visit findVisit(const QString& where, const QString& order = QStringLiteral("H.SALE_DATE DESC, H.LOCKER_NO, H.LOCKER_SEQ"))
{
    Visit v;
    SqlQuery q;
    // The condition and the order become part of the statement text, so callers pass fixed SQL.
    // With the default order, the lowest locker number of the latest matching day wins.
    q.setSql(kVisitColumns + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ") + order
             + QStringLiteral(" LIMIT 1"));
    q.open();
    if (q.eof())
        return v;
    v.saleDate = q.field(QStringLiteral("SALE_DATE"));
    v.lockerNo = q.field(QStringLiteral("LOCKER_NO"));
    v.lockerSeq = q.field(QStringLiteral("LOCKER_SEQ"));
    v.name = q.field(QStringLiteral("COME_NAME"));
    v.course = q.field(QStringLiteral("COURSE"));
    const QString t = q.field(QStringLiteral("COME_TIME"));
    // A four-character time gets its colon, 0730 becoming 07:30. Any other length passes
    // unchanged, so an empty time stays empty and does not turn into a lone colon.
    v.time = t.size() == 4 ? t.left(2) + QStringLiteral(":") + t.right(2) : t;
    v.found = true;
    return v;
}

// The layout must have all five labels. The HAR033 and HAR110 pages set theirs one by one instead,
// because they shorten the course name.
void fillVisit(TfrmZZP010& layout, const Visit& v)
{
    layout.label(QStringLiteral("qrlComeDate")).setText(DashDate(v.saleDate));
    layout.label(QStringLiteral("qrlComeName")).setText(v.name);
    layout.label(QStringLiteral("qrlComeCourse")).setText(v.course);
    layout.label(QStringLiteral("qrlComeTime")).setText(v.time);
    layout.label(QStringLiteral("qrlLockerNo")).setText(v.lockerNo);
}

// The bill's live approvals; one empty card when it has none (the card
// block then prints empty, as on a bill paid without a card).
QList<TCardInfo> cardsOf(const Visit& v, const QString& billKind)
{
    QList<TCardInfo> cards;
    if (v.found)
        LoadCardApprovals(v.saleDate, v.lockerNo, v.lockerSeq, billKind, cards);
    // Callers take first() or last() without a test, which is not allowed on an empty list, so the
    // list must hold at least one card.
    if (cards.isEmpty())
        cards.append(TCardInfo{});
    return cards;
}

// With withAmount false the instalment months and the amount are left alone, either because the
// receipt does not set them or because the page writes them in another form.
void fillCard(TfrmZZP010& layout, const TCardInfo& c, bool withAmount)
{
    layout.label(QStringLiteral("qrlCardCompanyName")).setText(c.CardCompanyName);
    layout.label(QStringLiteral("qrlCardJoinNo")).setText(c.CardJoinNo);
    layout.label(QStringLiteral("qrlCardNo")).setText(c.CardNo);
    layout.label(QStringLiteral("qrlAgreeNo")).setText(c.AgreeNo);
    layout.label(QStringLiteral("qrlValidThru")).setText(c.ValidThru);
    // The blank card from cardsOf has no approval number. Without this test it would print 0
    // months and an amount of 0 on a bill that had no card.
    if (withAmount && !c.AgreeNo.isEmpty()) {
        layout.label(QStringLiteral("qrlHalbu")).setText(QString::number(c.HalbuMonth));
        layout.label(QStringLiteral("qrlAgreeAmt")).setText(amountText(c.SaleAmt));
    }
}

QImage picture(TfrmZZP010& layout)
{
    // Labels, signature and query parameters must all be set before this call, since the pages are
    // laid out here. A layout without pages gives a null image.
    const PageModel pages = layout.prepare();
    return pages.pageCount() > 0 ? renderPage(pages.page(0), 200) : QImage();
}

// The bill number is locker, sequence and a kind letter put in for %1: locker 101, sequence 1 and
// kind D give 1011D. Approvals of zero or a negative amount do not count.
const QString kAnyCardBill = QStringLiteral(
    "EXISTS (SELECT 1 FROM IA030MS A WHERE A.SALE_DATE = H.SALE_DATE AND A.UPJANG_CODE = '2001'"
    "          AND A.BILL_NO = H.LOCKER_NO || CAST(H.LOCKER_SEQ AS TEXT) || '%1' AND A.SALE_AMT > 0)");

} // namespace

// Registering only hands over the lambdas; the queries run when a page is asked for. Each page
// finds its visit, makes sure of the remark, fills a new layout and ends in picture(). The remark
// helper is static so that the page lambdas can call it without capturing anything.
void registerSnapReceipts()
{
    // the remark line as the program's start reads it
    static const auto remark = [] {
        // The remark is a global shared by the pages, so it is read once and then reused; while it
        // stays empty, the next page asks again. The terminal id comes with the same call and is
        // dropped.
        if (gReceiptRemark1.isEmpty()) {
            QString tid;
            GetCardTerminalInfo(gReceiptRemark1, tid);
        }
    };
    // the prepaid visitor's receipt and its first card
    FormCatalog::addPage(QStringLiteral("TfrmHAP020"), [] {
        // The visit needs a row in both HA040MS and HA060MS; the second one also supplies the
        // payment number looked up next.
        const Visit v = findVisit(QStringLiteral("EXISTS (SELECT 1 FROM HA040MS A WHERE A.SALE_DATE = H.SALE_DATE"
                                                 " AND A.LOCKER_NO = H.LOCKER_NO AND A.LOCKER_SEQ = H.LOCKER_SEQ)"
                                                 " AND EXISTS (SELECT 1 FROM HA060MS P WHERE P.SALE_DATE = H.SALE_DATE"
                                                 " AND P.LOCKER_NO = H.LOCKER_NO AND P.LOCKER_SEQ = H.LOCKER_SEQ)"));
        // The receipt's query takes the payment number as its fourth key. Without a visit there is
        // nothing to look up and the key stays empty.
        const QString payNo = v.found ? lookupText(QStringLiteral("SELECT PAY_NO FROM HA060MS WHERE SALE_DATE = :SALE_DATE"
                                                                  " AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ"),
                                                   {{QStringLiteral("SALE_DATE"), v.saleDate},
                                                    {QStringLiteral("LOCKER_NO"), v.lockerNo},
                                                    {QStringLiteral("LOCKER_SEQ"), v.lockerSeq}},
                                                   QStringLiteral("PAY_NO"))
                                      : QString();
        // This has to run before qrlCEO is set below, because the label takes the text the global
        // holds at that moment.
        remark();
        // The layout is freed when the lambda returns; the finished image is returned by value and
        // outlives it.
        std::unique_ptr<TfrmHAP020> r(createForm<TfrmHAP020>());
        fillVisit(*r, v);
        // The card is copied because the list cardsOf returns is gone after this statement, and
        // the card is still needed for the signature.
        const TCardInfo card = cardsOf(v, QStringLiteral("P")).first();
        fillCard(*r, card, false);
        r->LoadSign(card.SignImage);
        r->label(QStringLiteral("qrlCEO")).setText(gReceiptRemark1);
        r->label(QStringLiteral("qrlSup")).setText(QStringLiteral("고객용"));
        r->qryQuery.setParam(QStringLiteral("SALE_DATE"), v.saleDate);
        r->qryQuery.setParam(QStringLiteral("LOCKER_NO"), v.lockerNo);
        r->qryQuery.setParam(QStringLiteral("LOCKER_SEQ"), v.lockerSeq);
        r->qryQuery.setParam(QStringLiteral("PAY_NO"), payNo);
        return picture(*r);
    });
    // a further card of a prepayment (the last one of the bill)
    FormCatalog::addPage(QStringLiteral("TfrmHAP031"), [] {
        const Visit v = findVisit(kAnyCardBill.arg(QLatin1Char('P')));
        remark();
        std::unique_ptr<TfrmHAP031> r(createForm<TfrmHAP031>());
        fillVisit(*r, v);
        // On a bill with a single card, the last one is also the first.
        const TCardInfo card = cardsOf(v, QStringLiteral("P")).last();
        fillCard(*r, card, false);
        // The amount goes in here without grouping, 150000 and not 150,000, which is why fillCard
        // was told to leave it out. The test keeps zeros off the blank card, as it does there.
        if (!card.AgreeNo.isEmpty()) {
            r->label(QStringLiteral("qrlHalbu")).setText(QString::number(card.HalbuMonth));
            r->label(QStringLiteral("qrlAgreeAmt")).setText(QString::number(card.SaleAmt));
        }
        r->LoadSign(card.SignImage);
        r->label(QStringLiteral("qrlCEO")).setText(gReceiptRemark1);
        r->label(QStringLiteral("qrlSup")).setText(QStringLiteral("제출용"));
        return picture(*r);
    });
    // the settled team's first card, as the fee settlement prints it
    FormCatalog::addPage(QStringLiteral("TfrmHAR033"), [] {
        // The letter must match the bill kind given to cardsOf below; otherwise the visit found
        // could have no approval of that kind and the card block would come out empty.
        const Visit v = findVisit(kAnyCardBill.arg(QLatin1Char('D')));
        remark();
        std::unique_ptr<TfrmHAR033> r(createForm<TfrmHAR033>());
        // The course name is cut to its first three characters, and a shorter name stays whole.
        // This is the difference from fillVisit.
        r->label(QStringLiteral("qrlComeCourse")).setText(v.course.left(3));
        r->label(QStringLiteral("qrlComeTime")).setText(v.time);
        r->label(QStringLiteral("qrlLockerNo")).setText(v.lockerNo);
        r->label(QStringLiteral("qrlComeName")).setText(v.name);
        r->label(QStringLiteral("qrlComeDate")).setText(DashDate(v.saleDate));
        const TCardInfo card = cardsOf(v, QStringLiteral("D")).first();
        fillCard(*r, card, true);
        r->LoadSign(card.SignImage);
        r->label(QStringLiteral("qrlCEO")).setText(gReceiptRemark1);
        r->label(QStringLiteral("qrlSup")).setText(QStringLiteral("고객용"));
        return picture(*r);
    });
    // the cancel slip of the card-cancel dialog
    FormCatalog::addPage(QStringLiteral("TfrmHAR110"), [] {
        const Visit v = findVisit(kAnyCardBill.arg(QLatin1Char('D')));
        remark();
        std::unique_ptr<TfrmHAR110> r(createForm<TfrmHAR110>());
        r->label(QStringLiteral("qrlComeCourse")).setText(v.course.left(3));
        r->label(QStringLiteral("qrlComeTime")).setText(v.time);
        r->label(QStringLiteral("qrlLockerNo")).setText(v.lockerNo);
        r->label(QStringLiteral("qrlComeName")).setText(v.name);
        // The date goes on this slip as stored, without the dashes the other layouts get from
        // DashDate.
        r->label(QStringLiteral("qrlComeDate")).setText(v.saleDate);
        // The temporary list lives until fillCard returns, so the card can be passed straight on.
        // No copy is kept, since this page loads no signature.
        fillCard(*r, cardsOf(v, QStringLiteral("D")).first(), true);
        r->label(QStringLiteral("qrlCEO")).setText(gReceiptRemark1);
        r->label(QStringLiteral("qrlSup")).setText(QStringLiteral("고객용"));
        return picture(*r);
    });
    // the settled team's receipt
    FormCatalog::addPage(QStringLiteral("TfrmHAR032"), [] {
        // The visit's locker number is compared with LOCKER_NO_PLUS here, while the receipt's
        // query below is still given the visit's own locker number.
        const Visit v = findVisit(QStringLiteral("EXISTS (SELECT 1 FROM HA101MS R WHERE R.SALE_DATE = H.SALE_DATE"
                                                 " AND R.LOCKER_NO_PLUS = H.LOCKER_NO AND R.LOCKER_SEQ = H.LOCKER_SEQ)"));
        remark();
        std::unique_ptr<TfrmHAR032> r(createForm<TfrmHAR032>());
        fillVisit(*r, v);
        r->label(QStringLiteral("qrlCEO")).setText(gReceiptRemark1);
        r->qryQuery.setParam(QStringLiteral("SALE_DATE"), v.saleDate);
        r->qryQuery.setParam(QStringLiteral("LOCKER_NO"), v.lockerNo);
        r->qryQuery.setParam(QStringLiteral("LOCKER_SEQ"), v.lockerSeq);
        return picture(*r);
    });
    // the settled team's cash receipt
    FormCatalog::addPage(QStringLiteral("TfrmHAP032"), [] {
        const Visit v = findVisit(QStringLiteral("EXISTS (SELECT 1 FROM IA035MS A WHERE A.SALE_DATE = H.SALE_DATE"
                                                 " AND A.UPJANG_CODE = '2001' AND A.BILL_NO = H.LOCKER_NO || CAST(H.LOCKER_SEQ AS TEXT))"));
        // This must build the same number as the condition above. Cash receipts carry no kind
        // letter: locker 101 with sequence 1 gives 1011, where a card bill would be 1011D.
        const QString bill = v.lockerNo + v.lockerSeq;
        // When the bill has several cash receipts, MIN settles on the one with the lowest
        // sequence.
        const QString paySeq = lookupText(QStringLiteral("SELECT MIN(PAY_SEQ) AS PAY_SEQ FROM IA035MS WHERE SALE_DATE = :SALE_DATE"
                                                         " AND UPJANG_CODE = '2001' AND POS_NO = '01' AND BILL_NO = :BILL_NO"),
                                          {{QStringLiteral("SALE_DATE"), v.saleDate}, {QStringLiteral("BILL_NO"), bill}},
                                          QStringLiteral("PAY_SEQ"));
        remark();
        std::unique_ptr<TfrmHAP032> r(createForm<TfrmHAP032>());
        fillVisit(*r, v);
        r->label(QStringLiteral("qrlCEO")).setText(gReceiptRemark1);
        r->qryQuery.setParam(QStringLiteral("ASALE_DATE"), v.saleDate);
        r->qryQuery.setParam(QStringLiteral("ABILL_NO"), bill);
        r->qryQuery.setParam(QStringLiteral("APAY_SEQ"), paySeq);
        r->label(QStringLiteral("qrlSup")).setText(QStringLiteral("고객용"));
        return picture(*r);
    });
    // today's first team with sales lines, with the sums its screen's footers give
    FormCatalog::addPage(QStringLiteral("TfrmHAP038"), [] {
        // This page passes its own order: within the latest day that has sales lines, the earliest
        // tee time comes first and the locker number decides between equal times.
        const Visit v = findVisit(QStringLiteral("EXISTS (SELECT 1 FROM HA020MS L WHERE L.SALE_DATE = H.SALE_DATE"
                                                 " AND L.LOCKER_NO = H.LOCKER_NO AND L.LOCKER_SEQ = H.LOCKER_SEQ)"),
                                  QStringLiteral("H.SALE_DATE DESC, H.COME_TIME, H.LOCKER_NO"));
        remark();
        std::unique_ptr<TfrmHAP038> r(createForm<TfrmHAP038>());
        r->qryQuery.setParam(QStringLiteral("sale_date"), v.saleDate);
        r->qryQuery.setParam(QStringLiteral("Locker_No"), v.lockerNo);
        r->qryQuery.setParam(QStringLiteral("locker_seq"), v.lockerSeq);
        SqlQuery rows;
        // The sums are read through a copy, so the layout's own query is not moved along. The copy
        // is taken after the parameters are set, because none are set on rows itself.
        rows.copyFrom(r->qryQuery);
        rows.open();
        qint64 sums[5] = {};
        // The position in this list decides the label: D_ENTR_FEE goes to qrlSum1 and PAY_TOT_AMT
        // to qrlSum5. A new field needs its place here, in the size of sums and in both loop
        // limits.
        const char* fields[] = {"D_ENTR_FEE", "D_CART_FEE", "D_RENT_FEE", "D_HUBL_FEE", "PAY_TOT_AMT"};
        // The fields may come as grouped text, so commas are removed before the conversion: 1,200
        // adds 1200. An empty field adds 0.
        for (; !rows.eof(); rows.next())
            for (int i = 0; i < 5; ++i)
                sums[i] += rows.field(QString::fromLatin1(fields[i])).remove(QLatin1Char(',')).toLongLong();
        // The labels count from 1 and the array from 0. With no rows, all five show 0.
        for (int i = 0; i < 5; ++i)
            r->label(QStringLiteral("qrlSum") + QString::number(i + 1)).setText(amountText(sums[i]));
        r->label(QStringLiteral("qrlCondition"))
            .setText(QStringLiteral("영업일자 : ") + DashDate(v.saleDate) + QStringLiteral(" ") + GetDbDayName(v.saleDate));
        return picture(*r);
    });
}
