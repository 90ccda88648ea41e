/*
 * Cancels the card rows of a payment at the terminal, records each refund in the database and
 * prints its slip. TakeBackCards drives the work and removes a row when takeBackCard returns true.
 * Whatever stays live, or could not be recorded, passes through AddLeft into two parallel lists:
 * the lines for the box and the approval numbers for LiveLeft. ReportLeft builds its box from the
 * first list, so it belongs after TakeBackCards and after any AddLeft of the caller.
 */
#include "CardTakeBack.h"

#include "CardApproval.h"
#include "HZF000.h"
#include "KscatTelegram.h"
#include "PaymentLookups.h"

#include "FormSupport.h"
#include "GolfRuntime.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"


namespace {

const QString kNotTakenBack = QStringLiteral(
    "입금 자료를 저장하지 못하여 승인을 취소하였으나\r다음 승인은 취소하지 못했습니다.\r"
    "신용카드 승인취소 화면에서 취소하십시오.\r");
// Some cancellation's answer was lost: the terminal may have refunded it.
const QString kNotTakenBackOrUnknown = QStringLiteral(
    "입금 자료를 저장하지 못하여 승인을 취소하였으나\r다음 승인은 취소하지 못했거나 취소 여부를 알 수 없습니다.\r"
    "단말기의 거래 내역을 확인하고 신용카드 승인취소 화면에서 취소하십시오.\r");
// Each of these lines begins with its own line break, so ReportLeft can join them without a
// separator. %1 is the approval number and %2 the amount; the last text also takes the number of
// the cancellation as %3.
const QString kCardNotCancelled = QStringLiteral("\r신용카드 승인번호 : %1 (%2원)");
const QString kCardOutcomeUnknown = QStringLiteral("\r신용카드 승인번호 : %1 (%2원, 취소 여부 알 수 없음)");
const QString kCardNotRecorded = QStringLiteral("\r신용카드 승인번호 : %1 (%2원, 단말기 취소 %3, 취소내역 미저장)");

const QString kNo = QStringLiteral("N");

} // namespace

// The frame is held by reference and not owned, so it must outlive this object.
CardTakeBack::CardTakeBack(TfamHZF000& frame, const QString& saleDate, const QString& lockerNo,
                           const QString& lockerSeq)
    : m_frame(frame), m_saleDate(saleDate), m_lockerNo(lockerNo), m_lockerSeq(lockerSeq)
{
}

void CardTakeBack::TakeBackCards()
{
    MemGridModel* cards = m_frame.rgrCard->memModel();
    // Going from the last row to the first keeps the remaining indexes valid: removing row 2 of 3
    // leaves rows 0 and 1 where they were.
    for (int row = cards->rowCount() - 1; row >= 0; --row)
        if (takeBackCard(row))
            cards->removeRow(row);
    m_frame.rgrCard->recalcFooters();
}

void CardTakeBack::AddLeft(const QString& boxLine, const QString& liveName)
{
    m_failures << boxLine;
    m_liveLeft << liveName;
}

void CardTakeBack::ReportLeft() const
{
    // One lost answer is enough to change the opening text of the whole box, even when the other
    // rows were plainly declined.
    if (!m_failures.isEmpty())
        MsgError((m_outcomeUnknown ? kNotTakenBackOrUnknown : kNotTakenBack) + m_failures.join(QString()));
}

// Cancels the card row at the terminal and records the cancellation; false
// when the approval stays live.
bool CardTakeBack::takeBackCard(int row)
{
    const QStringList cells = m_frame.rgrCard->memModel()->rowCells(row);
    using F = TfamHZF000;
    TCardInfo c;
    c.CardNo = cells[F::colCardNo];
    c.CardCompanyName = cells[F::colCardCompanyName];
    c.HalbuMonth = cells[F::colHalbuMonth].toInt();
    c.SaleAmt = rgParseInt64(cells[F::colSaleAmt]);
    c.AgreeNo = cells[F::colAgreeNo];
    c.OrgAgreeNo = cells[F::colAgreeNo];
    c.SaleYn = kNo;
    c.AgreeYn = kNo;
    c.CardCompanyCode = cells[F::colCardCompanyCode];
    c.IssueCompanyCode = cells[F::colIssueCompanyCode];
    c.IssueCompanyName = cells[F::colIssueCompanyName];
    c.CardJoinNo = cells[F::colCardJoinNo];
    c.AgreeDate = cells[F::colAgreeDate];   // names the approval's own date
    c.NormalAgreeYn = cells[F::colNormalAgreeYn];
    // Kept apart from c, which also brings back the answer: after a cancellation c.AgreeNo is used
    // as the terminal's cancellation number, while this stays the number of the original approval.
    const QString agreeNo = cells[F::colAgreeNo];
    const QString amount = rgFormatInt64(c.SaleAmt);
    if (!::CancelCard(m_lockerNo, m_lockerSeq, m_saleDate, c)) {
        const bool unknown = c.ResultCode == QLatin1String(kKscatUnknownCode);
        // The flag is only ever set, never reset, so a later row with a known outcome can't hide
        // an earlier lost answer.
        m_outcomeUnknown = m_outcomeUnknown || unknown;
        if (unknown)
            MarkCancelUnknown(m_saleDate, m_frame.BillNo(), agreeNo);
        AddLeft((unknown ? kCardOutcomeUnknown : kCardNotCancelled).arg(agreeNo, amount), agreeNo);
        // The row stays in the grid, and TakeBackCards goes on with the next one.
        return false;
    }
    // The terminal has already refunded the card here. A database error must therefore not leave
    // this method, or the row would stay in the grid as a live approval and the remaining cards
    // would not be taken back.
    try {
        prcCardCancel.setProcName(QStringLiteral("PR_HZI010_03"));
        // AAGREE_NO takes the number from the terminal's answer and AORG_AGREE_NO that of the
        // approval being cancelled. The other card values come unchanged from the grid row.
        const QList<std::pair<const char*, QString>> values = {
            {"ASALE_DATE", m_saleDate},
            {"AUPJANG_CODE", kGolfUpjangCode},
            {"APOS_NO", kGolfPosCode},
            {"ABILL_NO", m_frame.BillNo()},
            {"ASALE_YN", kNo},
            {"AAGREE_YN", kNo},
            {"ASALE_AMT", cells[F::colSaleAmt]},
            {"ACARD_NO", cells[F::colCardNo]},
            {"AVALID_THRU", QString()},
            {"AHALBU_MONTH", cells[F::colHalbuMonth]},
            {"AAGREE_NO", c.AgreeNo},
            {"AORG_AGREE_NO", agreeNo},
            {"ACARD_COMPANY_CODE", cells[F::colCardCompanyCode]},
            {"ACARD_COMPANY_NAME", cells[F::colCardCompanyName]},
            {"AISSUE_COMPANY_CODE", cells[F::colIssueCompanyCode]},
            {"AISSUE_COMPANY_NAME", cells[F::colIssueCompanyName]},
            {"ACARD_JOIN_NO", cells[F::colCardJoinNo]},
            {"AAGREE_DATE", cells[F::colAgreeDate]},
            {"ANORMAL_AGREE_YN", cells[F::colNormalAgreeYn]},
            {"ATRACK_TWO", QString()},
            {"AU_EMP_NO", gEmpNo},
            {"AU_IP", gLocalIP},
            {"AEDITSTATUS", QStringLiteral("2")},
        };
        for (const auto& [name, value] : values)
            prcCardCancel.setParam(QString::fromLatin1(name), value);
        prcCardCancel.exec();
    } catch (const std::exception&) {
        // Refunded, but the database still shows it live.
        AddLeft(kCardNotRecorded.arg(agreeNo, amount, c.AgreeNo), agreeNo);
    }
    // Reached with or without a database record, since the customer got the money back in both
    // cases. The result is true for the same reason, even when AddLeft has just listed the row.
    printCancelSlip(c, cells);
    return true;
}

// The customer's copy of the refund, as the frame prints it on a cancellation.
void CardTakeBack::printCancelSlip(const TCardInfo& answer, const QStringList& row)
{
    try {
        TfamHZF000::PrintCancelSlip(answer, row);
    } catch (const std::exception&) {
        // the refund stands; a slip that did not print stops no other take-back
    }
}
