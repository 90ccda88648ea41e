/*
 * Turns what a golf payment dialog shows into stored rows, and refuses to close or confirm the
 * dialog while its card approvals are unsettled. Rows travel as text lists: saveOnModel copies
 * them out of the grid model and hands them to a callback, where paddedRows can size them and
 * setPayNoOnAll stamp their number, then writes two columns back. Only storeRows opens a
 * transaction; payCardRows and writeEasyCheckRows just emit rows, so they share its fate when run
 * inside its write callback. The two refusals show their own box and return true, while save
 * errors leave as exceptions.
 */
#include "PaySave.h"

#include "HZF000.h"

#include "Errors.h"
#include "GolfRuntime.h"
#include "Messages.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "rg/ColumnSpec.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"

namespace paysave {

// Defined outside the unnamed namespace because the dialogs use it through the header's extern
// declaration.
const QString kPayNotExactMsg = QStringLiteral("입금액이 정확하지 않습니다");

namespace {
const QString kCardsLive = QStringLiteral("신용카드 승인건이 존재합니다. 취소후 다시 시도하십시요");
// The text has to end with its label, since refuseOkWithUncertainCards appends the approval
// numbers to it.
const QString kCardsUncertain = QStringLiteral(
    "취소 여부를 알 수 없는 신용카드 승인이 있습니다.\r"
    "단말기의 거래 내역을 확인하고 그 승인을 다시 취소하십시오.\r\r승인번호 : ");
// An EasyCheck row is passed on without an approval number, so this remark is what sets it apart
// from a card row.
const QString kEasyCheckRemark = QStringLiteral("이지체크");
const QString kCard = QStringLiteral("120");
} // namespace

bool refuseCloseWithCards(const TfamHZF000& frame)
{
    if (!frame.HasApprovedCards())
        return false;
    MsgError(kCardsLive);
    return true;
}

bool refuseOkWithUncertainCards(const TfamHZF000& frame)
{
    if (frame.UncertainCards().isEmpty())
        return false;
    // Two uncertain approvals 111 and 222 end the box with "승인번호 : 111, 222", so the clerk sees
    // each one to cancel again.
    MsgError(kCardsUncertain + frame.UncertainCards().join(QStringLiteral(", ")));
    return true;
}

QString num(qint64 v)
{
    // Plain digits without grouping whatever the locale: 12500 gives "12500", not "12,500".
    return QString::number(v);
}

void setParams(StoredProc& proc, const QList<std::pair<const char*, QString>>& values)
{
    for (const auto& [name, value] : values)
        proc.setParam(QString::fromLatin1(name), value);
}

QList<QStringList> paddedRows(const QList<QStringList>& grid, int columns)
{
    // Works on a copy, so the caller's grid keeps its shape. With 5 columns a row of 3 gains two
    // empty texts; a longer row isn't cut.
    QList<QStringList> rows = grid;
    for (QStringList& r : rows)
        while (r.size() < columns)
            r.append(QString());
    return rows;
}

void setPayNoOnAll(QList<QStringList>& grid, int payNoCol, const QString& payNo)
{
    for (QStringList& r : grid) {
        // payNoCol counts from zero, hence <=: for column 4 a row of 3 cells grows to 5 before
        // cell 4 is written.
        while (r.size() <= payNoCol)
            r.append(QString());
        r[payNoCol] = payNo;
    }
}

QString storeRows(const QString& transactionId, const QString& storedPayNo, const std::function<QString()>& draw,
                  const QString& noNumber, const std::function<void(const QString& payNo)>& write,
                  const std::function<void()>& takeBack)
{
    QString payNo;
    try {
        runSave(transactionId, [&] {
            // drawn inside the transaction that stores it
            payNo = storedPayNo.isEmpty() ? draw() : storedPayNo;
            // Throwing here, rather than returning, ends the save as a failure before anything is
            // written without a number.
            if (payNo.isEmpty())
                throw DbError(noNumber);
            write(payNo);
        });
    } catch (const SilentAbort&) {
        // Runs once runSave has given up, so takeBack undoes only what the caller changed in
        // memory or on screen. The rethrow below keeps the caller from going on as if a number had
        // been stored.
        guard(takeBack);
        throw;
    }
    return payNo;
}

void saveOnModel(MemGridModel& grid, int payYnCol, int payNoCol, const std::function<void(QList<QStringList>&)>& save)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid.rowCount(); ++r)
        rows.append(grid.rowCells(r));
    // The callback may change cells but must keep the number and order of the rows, and leave each
    // one wide enough for both columns: the loop below matches them to the model by index.
    save(rows);
    for (int r = 0; r < grid.rowCount(); ++r) {
        grid.setCell(r, payYnCol, rows[r][payYnCol]);
        grid.setCell(r, payNoCol, rows[r][payNoCol]);
    }
}

void payCardRows(const TfamHZF000& f,
                 const std::function<void(qint64 amount, const QString& remarks, const QString& agreeNo)>& pay)
{
    const MemGridModel* cards = f.rgrCard->memModel();
    const MemGridModel* easy = f.rgrEasyCheck->memModel();
    // The kind's amount field decides, not the row count: at 0 the card rows are skipped even if
    // the grid holds some. Cards come before EasyChecks, so two cards and one EasyCheck make three
    // calls in that order.
    if (f.wnlCardAmt->value() > 0)
        for (int i = 0; i < cards->rowCount(); ++i)
            pay(rgParseInt64(cards->cell(i, TfamHZF000::colSaleAmt)), QString(),
                cards->cell(i, TfamHZF000::colAgreeNo));
    if (f.wnlEasyCheckAmt->value() > 0)
        for (int i = 0; i < easy->rowCount(); ++i)
            pay(rgParseInt64(easy->cell(i, TfamHZF000::colSaleAmt)), kEasyCheckRemark, QString());
}

void writeEasyCheckRows(StoredProc& proc, const TfamHZF000& f, const QString& saleDate, const QString& billNo,
                        bool keepValidThru)
{
    const MemGridModel* easy = f.rgrEasyCheck->memModel();
    // Unlike payCardRows this doesn't look at the amount field, so each row in the grid is
    // written.
    for (int i = 0; i < easy->rowCount(); ++i) {
        const QStringList e = easy->rowCells(i);
        proc.setProcName(QStringLiteral("PR_HZI010_04"));
        setParams(proc, {
                            {"ASALE_DATE", saleDate},
                            {"AUPJANG_CODE", kGolfUpjangCode},
                            {"APOS_NO", kGolfPosCode},
                            {"ABILL_NO", billNo},
                            {"ASALE_YN", e[TfamHZF000::colSaleYn]},
                            {"AAGREE_YN", e[TfamHZF000::colAgreeYn]},
                            {"ASALE_AMT", e[TfamHZF000::colSaleAmt]},
                            {"ACARD_NO", e[TfamHZF000::colCardNo]},
                            {"AVALID_THRU", keepValidThru ? e[TfamHZF000::colValidThru] : QString()},
                            {"AHALBU_MONTH", e[TfamHZF000::colHalbuMonth]},
                            {"AAGREE_NO", e[TfamHZF000::colAgreeNo]},
                            {"AORG_AGREE_NO", e[TfamHZF000::colOrgAgreeNo]},
                            {"ACARD_COMPANY_CODE", e[TfamHZF000::colCardCompanyCode]},
                            {"ACARD_COMPANY_NAME", e[TfamHZF000::colCardCompanyName]},
                            {"AISSUE_COMPANY_CODE", e[TfamHZF000::colIssueCompanyCode]},
                            {"AISSUE_COMPANY_NAME", e[TfamHZF000::colIssueCompanyName]},
                            {"ACARD_JOIN_NO", e[TfamHZF000::colCardJoinNo]},
                            {"AAGREE_DATE", e[TfamHZF000::colAgreeDate]},
                            {"ANORMAL_AGREE_YN", e[TfamHZF000::colNormalAgreeYn]},
                            {"ATRACK_TWO", QString()},   // an EasyCheck has no track
                            {"AU_EMP_NO", gEmpNo},
                            {"AU_IP", gLocalIP},
                            {"AEDITSTATUS", QStringLiteral("1")},
                        });
        // A failing row throws and ends the loop; the later rows aren't tried.
        proc.exec();
    }
}

} // namespace paysave
