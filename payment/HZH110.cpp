/*
 * Lists the live card approvals of one bill and takes each back at the card terminal, all from the
 * dialog's first show. LoadApprovals fills the grid and three side lists: the readable card
 * numbers by grid row, the approvals still live, and the grid row each of those belongs to.
 * CancelAll then walks the rows, and CancelRow keeps a fixed order for each: terminal, database
 * record, signature, live list, slips. A declined row lets the pass go on; a refund that could not
 * be recorded ends it by exception, with the rows not reached still in the live list.
 */
#include "HZH110.h"

#include "CardApproval.h"
#include "KscatTelegram.h"
#include "PaymentLookups.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "HAR110.h"
#include "Interaction.h"
#include "Messages.h"
#include "ReceiptMask.h"
#include "Runtime.h"
#include "report/ReportOutput.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "ui_HZH110.h"

#include <QFile>
#include <QLabel>

namespace {

// The bill's live approvals, numbers readable, oldest first.
QString liveApprovalsSql()
{
    // Fields are read by name, so their order here is free, but each field named in kColumns
    // before the last entry must be selected.
    return QStringLiteral(
               "SELECT FN_ZA010MS_04(A.CARD_NO) AS CARD_NO, A.CARD_COMPANY_NAME, A.VALID_THRU, A.HALBU_MONTH,"
               "       A.SALE_AMT, A.AGREE_NO, A.SALE_YN, A.AGREE_YN, A.ORG_AGREE_NO, A.CARD_COMPANY_CODE,"
               "       A.ISSUE_COMPANY_CODE, A.ISSUE_COMPANY_NAME, A.CARD_JOIN_NO, A.AGREE_DATE, A.NORMAL_AGREE_YN,"
               "       FN_ZA010MS_04(A.TRACK_TWO) AS TRACK_TWO, A.CANCEL_UNKNOWN_YN"
               "  FROM IA030MS A")
           + LiveApprovalWhere() + QStringLiteral(" ORDER BY A.PAY_SEQ");
}

// Course (first three characters) and tee time "hh:mm" of the visit on the slip.
const QString kVisitSql = QStringLiteral(
    "SELECT SUBSTR(COME_TIME, 1, 2) || ':' || SUBSTR(COME_TIME, 3, 2) AS COME_TIME,"
    "       SUBSTR(COME_COURSE, 1, 3) AS COME_COURSE"
    "  FROM HA010MS"
    " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND COME_NAME = :COME_NAME"
    " ORDER BY LOCKER_SEQ");

const QString kCardProc = QStringLiteral("PR_HZI010_03");
const QString kCancelled = QStringLiteral("정상");
// A cancellation reached the terminal before and its answer was lost.
const QString kCancelUnknown = QStringLiteral("취소여부 모름");
const QString kPrepareCard = QStringLiteral("%1 카드를 준비해 주세요.");
const QString kCancelSignWarning =
    QStringLiteral("주의\r\r\r\r신용카드 취소승인 후 전자서명 자료를 등록하지 못했습니다.\r\r고객에게 서명받으세요.");
// %1 is the approval that was cancelled, %2 the number the terminal gave the cancellation, %3 the
// amount; CancelRow appends the error text after the last line break.
const QString kCancelNotRecorded = QStringLiteral(
    "신용카드 취소승인은 완료되었으나 취소 내역을 저장하지 못했습니다.\r"
    "전산담당자에게 알려 주십시오.\r\r원승인번호 : %1\r취소승인번호 : %2\r취소금액 : %3원\r\r에러내용:\r");
const QString kInTransaction = QStringLiteral("카드 승인 내역은 트랜잭션 안에서 기록할 수 없습니다.");

const QString kNo = QStringLiteral("N");
const QString kYes = QStringLiteral("Y");

// Entries stand in the order of the Column enum, because cells are stored and read by position.
// The last entry, CANCEL_YN, is not a field of the query: LoadApprovals and CancelRow fill its
// cells. Hidden columns matter too: CardOfRow and RecordCancel read the company codes and track
// two from them.
const QList<ColumnSpec> kColumns = {
    ColumnSpec{"CARD_NO", "카드번호", 140, Qt::AlignLeft, ReadOnly}.withFooter(FooterKind::Text),
    {"CARD_COMPANY_NAME", "카드사명", 100, Qt::AlignLeft, ReadOnly},
    {"VALID_THRU", "유효기간", 60, Qt::AlignCenter, ReadOnly},
    {"HALBU_MONTH", "할부기간", 60, Qt::AlignRight, ReadOnly},
    ColumnSpec{"SALE_AMT", "결제금액", 85, Qt::AlignRight, ReadOnly}.withFormat("0,").withFooter(FooterKind::Sum),
    {"AGREE_NO", "승인번호", 85, Qt::AlignCenter, ReadOnly},
    {"SALE_YN", "판매구분", 1, Qt::AlignLeft, ReadOnly | Hidden},
    {"AGREE_YN", "승인구분", 1, Qt::AlignLeft, ReadOnly | Hidden},
    {"ORG_AGREE_NO", "원승인번호", 1, Qt::AlignLeft, ReadOnly | Hidden},
    {"CARD_COMPANY_CODE", "카드사(매입사)코드", 1, Qt::AlignLeft, ReadOnly | Hidden},
    {"ISSUE_COMPANY_CODE", "발급사코드", 1, Qt::AlignLeft, ReadOnly | Hidden},
    {"ISSUE_COMPANY_NAME", "발급사명", 1, Qt::AlignLeft, ReadOnly | Hidden},
    {"CARD_JOIN_NO", "가맹번호", 1, Qt::AlignLeft, ReadOnly | Hidden},
    {"AGREE_DATE", "카드승인일자", 1, Qt::AlignLeft, ReadOnly | Hidden},
    {"NORMAL_AGREE_YN", "카드승인여부", 1, Qt::AlignLeft, ReadOnly | Hidden},
    {"TRACK_TWO", "트랙2", 1, Qt::AlignLeft, ReadOnly | Hidden},
    {"CANCEL_YN", "승인취소여부", 90, Qt::AlignCenter, ReadOnly},
};

} // namespace

// The widget pointers are set here and not at show time, so that the caller can fill the two
// header labels on the new dialog.
TfrmHZH110::TfrmHZH110(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH110>())
{
    ui->setupUi(this);
    setObjectName(QString());
    wlbLockerNo = ui->wlbLockerNo;
    wlbComeName = ui->wlbComeName;
    rgrGrid = ui->rgrGrid;
    rgrGrid->setColumns(kColumns);
    rgrGrid->setEditing(false);
    rgrGrid->setFooterText(colCardNo, QStringLiteral("합계"));
}

// Defined here, where Ui::frmHZH110 is a complete type, as the unique_ptr must be able to delete
// it; the header has only a forward declaration.
TfrmHZH110::~TfrmHZH110() = default;

QString TfrmHZH110::Cell(int row, int column) const
{
    return rgrGrid->memModel()->cell(row, column);
}

// The grid must be filled before CancelAll, which takes its row count from it.
void TfrmHZH110::firstShow()
{
    TfrmZZH000::firstShow();
    LoadApprovals();
    CancelAll();
}

// m_cardNos has one entry per grid row and keeps them all during the pass, while m_liveLeft and
// m_liveRows shrink together as rows are cancelled. All are emptied first so that they describe
// one reading. A database error is swallowed after m_listedAll is set to false: if reading fails
// at the third of five rows, the first two are still cancelled.
void TfrmHZH110::LoadApprovals()
{
    MemGridModel* mem = rgrGrid->memModel();
    mem->clear();
    m_cardNos.clear();
    m_liveLeft.clear();
    m_liveRows.clear();
    m_listedAll = true;
    QueryCloser closer(qryQuery);
    try {
        qryQuery.setSql(liveApprovalsSql());
        qryQuery.setParam(QStringLiteral("SALE_DATE"), SaleDate);
        qryQuery.setParam(QStringLiteral("UPJANG_CODE"), kGolfUpjangCode);
        qryQuery.setParam(QStringLiteral("POS_NO"), kGolfPosCode);
        qryQuery.setParam(QStringLiteral("BILL_NO"), BillNo());
        qryQuery.open();
        for (; !qryQuery.eof(); qryQuery.next()) {
            QStringList cells;
            // Stops short of colCancelled, whose text is derived from CANCEL_UNKNOWN_YN and not
            // read from a field of its own name.
            for (int c = 0; c < colCancelled; ++c)
                cells.append(qryQuery.field(kColumns[c].field));
            const bool unknown = qryQuery.field(QStringLiteral("CANCEL_UNKNOWN_YN")) == kYes;
            cells.append(unknown ? kCancelUnknown : QString());
            // The readable number is taken out before its cell is masked: the terminal request and
            // the database record need it, while the grid, the live list and the slip get the
            // masked one.
            const QString cardNo = cells[colCardNo];
            cells[colCardNo] = MaskCardNo(cardNo);
            const int row = mem->appendRow(cells, MemGridModel::RowLoaded);
            m_cardNos.append(cardNo);
            m_liveLeft.append({cells[colAgreeNo], cells[colAgreeDate], cells[colCardNo],
                               rgParseInt64(cells[colSaleAmt]), false, unknown});
            m_liveRows.append(row);
        }
    } catch (const DbError&) {
        // What was read stays listed; the rest is neither shown nor cancelled.
        m_listedAll = false;
    }
    rgrGrid->recalcFooters();
}

// Grid rows stay where they are when an approval leaves the live lists, so the row has to be
// looked up and cannot serve as the index. With rows 0, 1 and 2 live and row 0 cancelled,
// m_liveRows is {1, 2} and row 1 is found at index 0. Both lists drop the same index to stay in
// step; a row not found is ignored.
void TfrmHZH110::MarkCancelled(int row)
{
    const qsizetype i = m_liveRows.indexOf(row);
    if (i < 0)
        return;
    m_liveRows.removeAt(i);
    m_liveLeft.removeAt(i);
}

// The entry stays in the live list, since the approval still counts in the database; only its flag
// changes.
void TfrmHZH110::MarkRefunded(int row)
{
    const qsizetype i = m_liveRows.indexOf(row);
    if (i >= 0)
        m_liveLeft[i].CancelledAtTerminal = true;
}

// The result of CancelRow is not used: false means that this row stays live and the next one is
// tried. Only an exception ends the loop early.
void TfrmHZH110::CancelAll()
{
    const int rows = rgrGrid->memModel()->rowCount();
    for (int row = 0; row < rows; ++row) {
        rgrGrid->setCurrentRow(row);
        CancelRow(row);
    }
    rgrGrid->recalcFooters();
}

// Builds the terminal request from the row as loaded. AgreeNo and OrgAgreeNo both carry the row's
// own approval number, and SaleYn and AgreeYn are N, as in the record RecordCancel writes.
// PrintSlips takes the slip's fields from the same structure.
TCardInfo TfrmHZH110::CardOfRow(int row) const
{
    TCardInfo c;
    c.CardNo = m_cardNos.value(row);
    c.CardCompanyName = Cell(row, colCardCompanyName);
    c.ValidThru = Cell(row, colValidThru);
    c.HalbuMonth = Cell(row, colHalbuMonth).toInt();
    c.SaleAmt = rgParseInt64(Cell(row, colSaleAmt));
    c.AgreeNo = Cell(row, colAgreeNo);
    c.SaleYn = kNo;
    c.AgreeYn = kNo;
    c.OrgAgreeNo = Cell(row, colAgreeNo);
    c.CardCompanyCode = Cell(row, colCardCompanyCode);
    c.IssueCompanyCode = Cell(row, colIssueCompanyCode);
    c.IssueCompanyName = Cell(row, colIssueCompanyName);
    c.CardJoinNo = Cell(row, colCardJoinNo);
    c.AgreeDate = Cell(row, colAgreeDate);
    c.NormalAgreeYn = Cell(row, colNormalAgreeYn);
    c.TrackTwo = Cell(row, colTrackTwo);
    // KeyedFlag is 1 only when exactly four characters follow the first '=': "123=4567" gives 1,
    // "123=45678" gives 0, and text without '=' gives 0.
    const qsizetype eq = c.TrackTwo.indexOf(u'=');
    c.KeyedFlag = eq >= 0 && c.TrackTwo.mid(eq + 1).size() == 4 ? 1 : 0;
    return c;
}

// Returns false when the terminal did not confirm the cancellation. Throws DbError before anything
// is sent if a transaction is open, and SilentAbort when the terminal cancelled but the record
// failed. A signature reported as not stored, or a slip that fails to print, does not change the
// result.
bool TfrmHZH110::CancelRow(int row)
{
    MemGridModel* mem = rgrGrid->memModel();
    // A cancellation must commit on its own: never start one whose record
    // would wait for (and go with) a caller's transaction.
    if (TfrmZZD000* dm = frmZZD000(); dm && dm->inTransaction())
        throw DbError(kInTransaction);
    TCardInfo card = CardOfRow(row);
    // With a single approval there is no doubt which card is wanted, so the prompt with the masked
    // number appears only from two rows up.
    if (mem->rowCount() > 1)
        MsgInfo(kPrepareCard.arg(Cell(row, colCardNo)));
    // The leading :: picks the free function. card goes in describing the approval and comes back
    // with the terminal's answer: ResultCode is read on failure, AgreeNo as the cancellation's
    // number on success.
    if (!::CancelCard(LockerNo, LockerSeq, SaleDate, card)) {
        // Asked again and lost again: still unknown. Declined: the terminal
        // says it is live, but an earlier lost answer keeps its mark.
        const qsizetype i = m_liveRows.indexOf(row);
        if (card.ResultCode == QLatin1String(kKscatUnknownCode)) {
            MarkCancelUnknown(SaleDate, BillNo(), Cell(row, colAgreeNo));
            if (i >= 0)
                m_liveLeft[i].CancelUnknown = true;
        }
        mem->setCell(row, colCancelled, i >= 0 && m_liveLeft[i].CancelUnknown ? kCancelUnknown : QString());
        return false;
    }
    const TCardInfo answer = card;
    QString paySeq;
    try {
        // The record comes straight after the terminal's answer, before signature and slips, so
        // that neither can fail between the refund and its record. The sequence number it returns
        // is also what the signature is filed under.
        paySeq = RecordCancel(row, answer);
    } catch (const std::exception& e) {
        // Refunded at the terminal, still live in the database: the pass
        // ends here, as the next record would most likely fail the same way.
        MarkRefunded(row);
        // SilentAbort is thrown without a text, so this box has to say everything: both approval
        // numbers, the amount and the cause.
        MsgError(kCancelNotRecorded.arg(Cell(row, colAgreeNo), answer.AgreeNo,
                                        rgFormatInt64(rgParseInt64(Cell(row, colSaleAmt))))
                 + exceptionText(e));
        throw SilentAbort();
    }
    StoreSignature(row, answer, paySeq);
    MarkCancelled(row);
    mem->setCell(row, colCancelled, kCancelled);
    // A slip that cannot be printed takes back nothing.
    PrintSlips(row);
    return true;
}

// Hands the cancellation to the card procedure and returns the sequence number it gives back.
// AAGREE_NO is the cancellation's number, AORG_AGREE_NO the approval it cancels; the card data,
// the amount and the date come from the row and not from the answer. Failures are thrown, and
// CancelRow turns them into the refunded but unrecorded case.
QString TfrmHZH110::RecordCancel(int row, const TCardInfo& answer)
{
    // Repeats CancelRow's test at the moment of writing, since the terminal call lies between the
    // two.
    if (TfrmZZD000* dm = frmZZD000(); dm && dm->inTransaction())
        throw DbError(kInTransaction);
    prcCard.setProcName(kCardProc);
    // The readable number, as read: the database protects it into the very
    // text the approval row holds, which is how the two pair up.
    const QList<std::pair<const char*, QString>> values = {
        {"ASALE_DATE", SaleDate},
        {"AUPJANG_CODE", kGolfUpjangCode},
        {"APOS_NO", kGolfPosCode},
        {"ABILL_NO", BillNo()},
        {"ASALE_YN", kNo},
        {"AAGREE_YN", kNo},
        {"ASALE_AMT", Cell(row, colSaleAmt)},
        {"ACARD_NO", m_cardNos.value(row)},
        {"AVALID_THRU", Cell(row, colValidThru)},
        {"AHALBU_MONTH", Cell(row, colHalbuMonth)},
        {"AAGREE_NO", answer.AgreeNo},
        {"AORG_AGREE_NO", Cell(row, colAgreeNo)},
        {"ACARD_COMPANY_CODE", Cell(row, colCardCompanyCode)},
        {"ACARD_COMPANY_NAME", Cell(row, colCardCompanyName)},
        {"AISSUE_COMPANY_CODE", Cell(row, colIssueCompanyCode)},
        {"AISSUE_COMPANY_NAME", Cell(row, colIssueCompanyName)},
        {"ACARD_JOIN_NO", Cell(row, colCardJoinNo)},
        {"AAGREE_DATE", Cell(row, colAgreeDate)},
        {"ANORMAL_AGREE_YN", Cell(row, colNormalAgreeYn)},
        {"ATRACK_TWO", Cell(row, colTrackTwo)},
        {"AU_EMP_NO", gEmpNo},
        {"AU_IP", gLocalIP},
        {"AEDITSTATUS", QStringLiteral("2")},
    };
    for (const auto& [name, value] : values)
        prcCard.setParam(QString::fromLatin1(name), value);
    prcCard.exec();
    return prcCard.out(QStringLiteral("APAYSEQ"));
}

// Files the signature picture under the cancellation's sequence number. Without a picture there is
// nothing to do and no warning. An empty sequence number or a failed insert leads to the warning
// box, and the file then stays on disk, since it is removed only after it has been stored.
void TfrmHZH110::StoreSignature(int row, const TCardInfo& answer, const QString& paySeq)
{
    if (answer.SignFileName.isEmpty())
        return;
    // The picture's row keeps the terminal's masked number, never the readable one.
    const QString cardNo = answer.ReplyCardNo.isEmpty() ? Cell(row, colCardNo) : answer.ReplyCardNo;
    if (!paySeq.isEmpty()
        && InsertCardSign(SaleDate, kGolfUpjangCode, kGolfPosCode, BillNo(), kYes, paySeq, Cell(row, colSaleAmt),
                          cardNo, answer.AgreeNo, answer.SignFileName)) {
        QFile::remove(answer.SignFileName);
        return;
    }
    MsgError(kCancelSignWarning);
}

// Prints nothing for a row without an approval number. The visit lookup and the printing are
// guarded separately, so a failed lookup leaves course and tee time blank and the slips are still
// tried.
void TfrmHZH110::PrintSlips(int row)
{
    if (Cell(row, colAgreeNo).trimmed().isEmpty())
        return;
    const QString agreeDate = Cell(row, colAgreeDate);
    QString course, teeTime;
    guard([&] {
        QueryCloser closer(qryTemp);
        qryTemp.setSql(kVisitSql);
        qryTemp.setParam(QStringLiteral("SALE_DATE"), agreeDate);
        qryTemp.setParam(QStringLiteral("LOCKER_NO"), wlbLockerNo->text());
        qryTemp.setParam(QStringLiteral("COME_NAME"), wlbComeName->text());
        qryTemp.open();
        // If several visits match, the first one, with the lowest LOCKER_SEQ, is used.
        if (!qryTemp.eof()) {
            course = qryTemp.field(QStringLiteral("COME_COURSE"));
            teeTime = qryTemp.field(QStringLiteral("COME_TIME"));
        }
    });
    // The row's own approval, as the slip names it.
    const TCardInfo card = CardOfRow(row);
    guard([&] {
        const std::unique_ptr<TfrmHAR110> slip(createForm<TfrmHAR110>());
        slip->label(QStringLiteral("qrlComeDate")).setText(agreeDate.left(8));
        slip->label(QStringLiteral("qrlComeName")).setText(wlbComeName->text());
        slip->label(QStringLiteral("qrlComeCourse")).setText(course);
        slip->label(QStringLiteral("qrlComeTime")).setText(teeTime);
        slip->label(QStringLiteral("qrlLockerNo")).setText(wlbLockerNo->text());
        slip->label(QStringLiteral("qrlCardCompanyName")).setText(card.CardCompanyName);
        slip->label(QStringLiteral("qrlCardJoinNo")).setText(card.CardJoinNo);
        // Taken from the grid, where the number is masked; card.CardNo holds the readable one and
        // must not reach the paper.
        slip->label(QStringLiteral("qrlCardNo")).setText(Cell(row, colCardNo));
        slip->label(QStringLiteral("qrlAgreeNo")).setText(card.AgreeNo);
        slip->label(QStringLiteral("qrlValidThru")).setText(card.ValidThru);
        slip->label(QStringLiteral("qrlAgreeAmt")).setText(card.SaleAmt == 0 ? QString() : rgFormatInt64(card.SaleAmt));
        slip->label(QStringLiteral("qrlHalbu")).setText(QString::number(card.HalbuMonth));
        slip->label(QStringLiteral("qrlCEO")).setText(gReceiptRemark1);
        // One form is printed twice, with only the copy's caption changed in between.
        for (const char* copy : {"제출용", "고객용"}) {
            slip->label(QStringLiteral("qrlSup")).setText(QString::fromUtf8(copy));
            // A copy that fails has said why; the next copy is tried all the same.
            guard([&] { interaction().print(slip->prepare(), PrintOptions{}); });
        }
    });
}
