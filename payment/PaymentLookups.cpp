/*
 * Reads the room, transfer and voucher data a golf payment needs, and records signatures and card
 * cancellations whose outcome is unknown. GetRoomGuest finds the stay whose outlet, reservation
 * and manage numbers GetRoomTransfer then takes. The reads and the signature insert share one
 * query object through lookupQuery, so each holds a QueryCloser that frees it for the next. Room
 * and voucher look-ups treat an unreadable row like a missing one, whereas
 * GetCancelUnknownApprovals lets the error through. The two writers refuse to run inside an open
 * transaction and report failure as false.
 */
#include "PaymentLookups.h"

#include "DataModule.h"
#include "Errors.h"
#include "GolfRuntime.h"
#include "Runtime.h"
#include "StoredProc.h"
#include "rg/ColumnSpec.h"
#include "rg/RgCodeCombo.h"

#include <QFile>

namespace {

// DZ021MS is also read as the list of buildings, so DISTINCT keeps an outlet with several of them
// from showing up once per building. The LEFT JOIN keeps an outlet that has no JA010MS row.
const QString kRoomOutletSql = QStringLiteral(
    "SELECT DISTINCT D.UPJANG_CODE, J.UPJANG_NAME"
    "  FROM DZ021MS D LEFT JOIN JA010MS J ON J.UPJANG_CODE = D.UPJANG_CODE"
    " WHERE D.EXIST_ROOM = :EXIST_ROOM"
    " ORDER BY D.UPJANG_CODE");

// Ordered by the building too, so that both engines list them alike.
const QString kRoomBuildingSql = QStringLiteral(
    "SELECT DONG_GUBUN, DONG_NAME FROM DZ021MS"
    " WHERE EXIST_ROOM = :EXIST_ROOM AND UPJANG_CODE = :UPJANG_CODE"
    " ORDER BY UPJANG_CODE, DONG_GUBUN");

// Only the first row is used, so the order decides when several stays match: of reservations 100
// and 101 in the same room, 100 is taken.
const QString kRoomGuestSql = QStringLiteral(
    "SELECT UPJANG_CODE, RSV_NO, MANAGE_NO, MEMBER_NO, MEMBER_NAME, GUEST_NAME, CHECKIN_DATE, CHECKOUT_DATE,"
    "       MOBILE_TEL"
    "  FROM DA010MS"
    " WHERE UPJANG_CODE = :UPJANG_CODE AND ROOM_NO = :ROOM_NO AND OUT_YN = :OUT_YN"
    " ORDER BY RSV_NO, MANAGE_NO");

// GetRoomTransfer takes the first row only, so the four key columns have to single out one target.
const QString kRoomTransferSql = QStringLiteral(
    "SELECT TO_UPJANG_CODE, TO_RSV_NO, TO_MANAGE_NO FROM DA050DT"
    " WHERE UPJANG_CODE = :UPJANG_CODE AND RSV_NO = :RSV_NO AND MANAGE_NO = :MANAGE_NO"
    "   AND MENU_CODE = :MENU_CODE");

// DETAIL is trimmed here and the code in GetTicketInfo, so blanks on either side don't matter: a
// stored "12 " is found by an entered " 12".
const QString kTicketSql = QStringLiteral(
    "SELECT ITEM7, ITEM6 FROM ZX010MS WHERE HEAD = :HEAD AND TRIM(DETAIL) = :DETAIL");

const QString kInsertSignSql = QStringLiteral(
    "INSERT INTO IA030DT (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, CARD_NO,"
    "                     AGREE_NO, SIGN_IMAGE, U_EMP_NO, U_DATE, U_IP)"
    " VALUES (:SALE_DATE, :UPJANG_CODE, :POS_NO, :BILL_NO, :SALE_YN, :PAY_SEQ, :SALE_AMT, :CARD_NO,"
    "         :AGREE_NO, :SIGN_IMAGE, :U_EMP_NO, FN_NOW(), :U_IP)");

const QString kNotInHouse = QStringLiteral("선택하신 객실은 재실중이 아닙니다");
const QString kNoTransfer =
    QStringLiteral("선택하신 객실은 재실중이나 이체설정이 되어있지 않습니다. 객실프론트에 문의하십시요");

// Items name + one blank, values the codes; the combo emptied first.
bool fillCombo(RgCodeCombo& combo, const QString& sql, const LookupParams& params, const QString& codeColumn,
               const QString& nameColumn)
{
    // Emptied before the query opens, so that a failure can't leave the entries of an earlier
    // choice on offer.
    combo.clear();
    SqlQuery& q = lookupQuery(sql, params);
    QueryCloser closer(q);
    // Stands outside the try on purpose: a failed open reaches the caller as an exception, and
    // only an error while reading rows becomes false.
    q.open();
    try {
        for (; !q.eof(); q.next()) {
            const QString name = lookupField(q, nameColumn) + u' ';
            combo.addItem(name, lookupField(q, codeColumn));
        }
    } catch (const DbError&) {
        // False therefore means a list cut short, not an empty one; no rows at all is still true.
        return false;
    }
    return true;
}

// Leaves the three To fields alone. After a change of room they hold the old target until
// GetRoomTransfer runs.
void clearStay(TRoomInfo& info)
{
    info.UpjangCode.clear();
    info.RsvNo.clear();
    info.ManageNo.clear();
    info.MemberNo.clear();
    info.MemberName.clear();
    info.GuestName.clear();
    info.CheckinDate.clear();
    info.CheckoutDate.clear();
    info.MobileTel.clear();
}

} // namespace

bool FillRoomOutletCombo(RgCodeCombo& combo)
{
    return fillCombo(combo, kRoomOutletSql, {{QStringLiteral("EXIST_ROOM"), QStringLiteral("Y")}},
                     QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME"));
}

bool FillRoomBuildingCombo(const QString& upjangCode, RgCodeCombo& combo)
{
    // The list depends on the outlet, so it has to be filled again whenever another outlet is
    // chosen.
    return fillCombo(combo, kRoomBuildingSql,
                     {{QStringLiteral("EXIST_ROOM"), QStringLiteral("Y")}, {QStringLiteral("UPJANG_CODE"), upjangCode}},
                     QStringLiteral("DONG_GUBUN"), QStringLiteral("DONG_NAME"));
}

void GetRoomGuest(const QString& upjangCode, const QString& roomNo, TRoomInfo& info, QString& message)
{
    SqlQuery& q = lookupQuery(kRoomGuestSql, {{QStringLiteral("UPJANG_CODE"), upjangCode},
                                              {QStringLiteral("ROOM_NO"), roomNo},
                                              {QStringLiteral("OUT_YN"), QStringLiteral("N")}});
    QueryCloser closer(q);
    q.open();
    // The fields are gathered in a copy, which also carries over the members not read here. If the
    // seventh read fails, the six before it are dropped with the copy and info never mixes two
    // guests.
    TRoomInfo stay = info;
    try {
        if (!q.eof()) {
            stay.UpjangCode = lookupField(q, QStringLiteral("UPJANG_CODE"));
            stay.RsvNo = lookupField(q, QStringLiteral("RSV_NO"));
            stay.ManageNo = lookupField(q, QStringLiteral("MANAGE_NO"));
            stay.MemberNo = lookupField(q, QStringLiteral("MEMBER_NO"));
            stay.MemberName = lookupField(q, QStringLiteral("MEMBER_NAME"));
            stay.GuestName = lookupField(q, QStringLiteral("GUEST_NAME"));
            stay.CheckinDate = lookupField(q, QStringLiteral("CHECKIN_DATE"));
            stay.CheckoutDate = lookupField(q, QStringLiteral("CHECKOUT_DATE"));
            stay.MobileTel = lookupField(q, QStringLiteral("MOBILE_TEL"));
            info = stay;
            message.clear();
            return;
        }
    } catch (const DbError&) {
    }
    // Reached both without a row and after a read error, so the previous guest's data can't stay
    // behind under the new room.
    clearStay(info);
    message = kNotInHouse;
}

void GetRoomTransfer(const QString& upjangCode, const QString& rsvNo, const QString& manageNo, TRoomInfo& info,
                     QString& message)
{
    // The golf outlet's own code serves as the menu code, which limits the search to transfers set
    // up for golf charges.
    SqlQuery& q = lookupQuery(kRoomTransferSql, {{QStringLiteral("UPJANG_CODE"), upjangCode},
                                                 {QStringLiteral("RSV_NO"), rsvNo},
                                                 {QStringLiteral("MANAGE_NO"), manageNo},
                                                 {QStringLiteral("MENU_CODE"), kGolfUpjangCode}});
    QueryCloser closer(q);
    q.open();
    try {
        if (!q.eof()) {
            // All three are read before info is touched; a failure on the third would otherwise
            // pair a new outlet with an old reservation.
            const QString toUpjang = lookupField(q, QStringLiteral("TO_UPJANG_CODE"));
            const QString toRsv = lookupField(q, QStringLiteral("TO_RSV_NO"));
            const QString toManage = lookupField(q, QStringLiteral("TO_MANAGE_NO"));
            info.ToUpjangCode = toUpjang;
            info.ToRsvNo = toRsv;
            info.ToManageNo = toManage;
            message.clear();
            return;
        }
    } catch (const DbError&) {
    }
    // An earlier room's target must not survive here, or this guest's charges could go to that
    // stay.
    info.ToUpjangCode.clear();
    info.ToRsvNo.clear();
    info.ToManageNo.clear();
    message = kNoTransfer;
}

void GetTicketInfo(const QString& ticketCode, TTiketInfo& info)
{
    // Reset before the query opens, so info holds no earlier voucher even when the open throws.
    // There is no message, so the caller can't tell an unknown kind from an unreadable one.
    info.TicketMainNo.clear();
    info.TicketPubAmt = 0;
    SqlQuery& q = lookupQuery(kTicketSql, {{QStringLiteral("HEAD"), QStringLiteral("K0006")},
                                           {QStringLiteral("DETAIL"), ticketCode.trimmed()}});
    QueryCloser closer(q);
    q.open();
    try {
        if (q.eof())
            return;
        const QString mainNo = lookupField(q, QStringLiteral("ITEM7"));
        const QString amount = lookupField(q, QStringLiteral("ITEM6")).trimmed();
        // An empty amount counts as a valid 0 and still delivers the main number. "5000" gives
        // 5000, while "5,000" doesn't parse and leaves both fields reset.
        bool ok = amount.isEmpty();
        const qint64 pubAmt = ok ? 0 : amount.toLongLong(&ok);
        if (!ok)
            return;
        info.TicketMainNo = mainNo;
        info.TicketPubAmt = pubAmt;
    } catch (const DbError&) {
    }
}

bool InsertCardSign(const QString& saleDate, const QString& upjangCode, const QString& posNo, const QString& billNo,
                    const QString& saleYn, const QString& paySeq, const QString& saleAmt, const QString& cardNo,
                    const QString& agreeNo, const QString& signFile)
{
    QFile file(signFile);
    // The file is checked before the database is touched, so a cancelled or missing signature
    // costs no connection.
    if (signFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray picture = file.readAll();
    // readAll doesn't report a failure itself, it just returns what it got. Without the error
    // check a picture cut off halfway would be stored as complete.
    if (picture.isEmpty() || file.error() != QFileDevice::NoError)
        return false;
    try {
        TfrmZZD000* dm = frmZZD000();
        // Inside a transaction the row would go with its rollback.
        if (!dm || dm->inTransaction())
            return false;
        // The list binds text only, so SIGN_IMAGE gets an empty text here that the picture
        // replaces below. U_DATE has no entry because the statement takes it from FN_NOW().
        SqlQuery& q = lookupQuery(kInsertSignSql, {{QStringLiteral("SALE_DATE"), saleDate},
                                                   {QStringLiteral("UPJANG_CODE"), upjangCode},
                                                   {QStringLiteral("POS_NO"), posNo},
                                                   {QStringLiteral("BILL_NO"), billNo},
                                                   {QStringLiteral("SALE_YN"), saleYn},
                                                   {QStringLiteral("PAY_SEQ"), paySeq},
                                                   {QStringLiteral("SALE_AMT"), saleAmt},
                                                   {QStringLiteral("CARD_NO"), cardNo},
                                                   {QStringLiteral("AGREE_NO"), agreeNo},
                                                   {QStringLiteral("SIGN_IMAGE"), QString()},
                                                   {QStringLiteral("U_EMP_NO"), gEmpNo},
                                                   {QStringLiteral("U_IP"), gLocalIP}});
        QueryCloser closer(q);
        // Has to follow lookupQuery, which sets the text values, and precede execSql. The picture
        // is bound as raw bytes because a text conversion would damage it.
        q.setParamBytes(QStringLiteral("SIGN_IMAGE"), picture);
        q.execSql();
        return true;
    } catch (const std::exception&) {
        // Database errors end here instead of reaching the caller, for whom the card transaction
        // itself is already done.
        return false;
    }
}

bool MarkCancelUnknown(const QString& saleDate, const QString& billNo, const QString& agreeNo)
{
    try {
        TfrmZZD000* dm = frmZZD000();
        // Inside a transaction the mark would go with its rollback.
        if (!dm || dm->inTransaction() || agreeNo.trimmed().isEmpty())
            return false;
        // Uses a procedure object of its own rather than the shared query, so a look-up still open
        // elsewhere isn't disturbed.
        StoredProc p(dm);
        p.setProcName(QStringLiteral("PR_HZI010_08"));
        p.setParam(QStringLiteral("ASALE_DATE"), saleDate);
        p.setParam(QStringLiteral("AUPJANG_CODE"), kGolfUpjangCode);
        p.setParam(QStringLiteral("APOS_NO"), kGolfPosCode);
        p.setParam(QStringLiteral("ABILL_NO"), billNo);
        // Trimmed like the check above, where a blank number is refused because it would name no
        // approval.
        p.setParam(QStringLiteral("AAGREE_NO"), agreeNo.trimmed());
        p.setParam(QStringLiteral("AU_EMP_NO"), gEmpNo);
        p.setParam(QStringLiteral("AU_IP"), gLocalIP);
        p.exec();
        // Says that the procedure ran without an error, not that it found the approval.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QList<TCancelUnknown> GetCancelUnknownApprovals(const QString& saleDate, const QString& billNo)
{
    // The bill condition is added only for a given bill; without it the whole day of this desk is
    // listed.
    SqlQuery& q = lookupQuery(
        QStringLiteral("SELECT BILL_NO, AGREE_NO, SALE_AMT FROM IA030MS"
                       " WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE AND POS_NO = :POS_NO"
                       "   AND CANCEL_UNKNOWN_YN = 'Y'")
        + (billNo.isEmpty() ? QString() : QStringLiteral(" AND BILL_NO = :BILL_NO"))
        + QStringLiteral(" ORDER BY BILL_NO, PAY_SEQ"));
    QueryCloser closer(q);
    q.setParam(QStringLiteral("SALE_DATE"), saleDate);
    q.setParam(QStringLiteral("UPJANG_CODE"), kGolfUpjangCode);
    q.setParam(QStringLiteral("POS_NO"), kGolfPosCode);
    // Must follow the same condition as the statement text, which has no BILL_NO parameter when
    // the whole day is read.
    if (!billNo.isEmpty())
        q.setParam(QStringLiteral("BILL_NO"), billNo);
    q.open();
    QList<TCancelUnknown> list;
    // Nothing is caught here, so a read that fails midway throws instead of returning the
    // approvals found so far.
    for (; !q.eof(); q.next())
        list.append({q.field(QStringLiteral("BILL_NO")), q.field(QStringLiteral("AGREE_NO")),
                     q.field(QStringLiteral("SALE_AMT")).toLongLong()});
    return list;
}

QString CancelUnknownLines(const QList<TCancelUnknown>& approvals)
{
    QString text;
    // Each line starts with its own break, so the result can be appended directly to a message,
    // and an empty list adds nothing. Both values go into one arg call so that a percent sign in
    // the approval number isn't taken for a place marker.
    for (const TCancelUnknown& a : approvals)
        text += QStringLiteral("\r신용카드 승인번호 : %1 (%2원, 취소 여부 알 수 없음)").arg(a.AgreeNo, rgFormatInt64(a.SaleAmt));
    return text;
}
