// Rentals of a visit. The dialog replaces them in two steps inside one
// transaction: "3" removes the deferred rental lines, then "2" adds one line
// per ticked article. A prepaid rental ('P') is settled money: "3" keeps it
// and "2" never charges its menu a second time.

#include "FrontDesk.h"
#include "Procedures.h"
#include "SqlUtil.h"


#include <QSqlRecord>

#include <stdexcept>

namespace resort_db::procs {
namespace {

using In = QHash<QString, QString>;

// Adds or removes the rental lines of one visit, depending on AEDITSTATUS. Both steps first pass
// the same guards: a known status, a day that is not closed, and a stored visit that is not paid.
// The "3" step then deletes and returns, while the "2" step looks up the price and hands one line
// to desk::insertLine together with the visit's own columns. Each refusal is thrown before the
// call has written anything.
const QString kCardDiscountMenu = QStringLiteral("2001210001");

QString value(const In& in, const char* name)
{
    // A parameter the caller left out reads as an empty string, the same as one passed empty.
    return in.value(QString::fromLatin1(name));
}

[[noreturn]] void refuse(const char* text)
{
    throw std::runtime_error(text);
}

void rentals(QSqlDatabase& db, const In& in, QHash<QString, QString>&)
{
    const QString status = value(in, "AEDITSTATUS");
    if (status != QStringLiteral("2") && status != QStringLiteral("3"))
        throw std::runtime_error(("처리구분이 올바르지 않습니다: " + status).toStdString());

    const QString date = value(in, "ASALE_DATE");
    const QString locker = value(in, "ALOCKER_NO");
    const QString seq = value(in, "ALOCKER_SEQ");
    // Only a stored 'Y' refuses, so a date without a row in HC010MS counts as open.
    if (scalarText(db, QStringLiteral("SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :D"), {{QStringLiteral("D"), date}})
        == QStringLiteral("Y"))
        refuse("선택하신 영업일자는 마감이 완료되었습니다");

    Rows visit = exec(db,
                           QStringLiteral("SELECT PAY_YN, COME_COURSE, COME_TIME, MEMBER_NO, EVENT_NO, CHARGE_GUBUN,"
                                          " RATE_GUBUN, BUSINESS_GUBUN, ROUND_GUBUN, DETAIL_GUBUN FROM HA010MS"
                                          " WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S"),
                           {{QStringLiteral("D"), date}, {QStringLiteral("L"), locker}, {QStringLiteral("S"), seq}});
    if (!visit.next())
        refuse("저장된 내장정보가 없습니다. 다시 조회하십시오.");
    QHash<QString, QString> fields;
    // PostgreSQL reports unquoted column names in lower case. Without toUpper() the lookup of
    // "PAY_YN" would come back empty and a paid visit would pass the check below.
    for (int i = 0; i < visit.record().count(); ++i)
        fields.insert(visit.record().fieldName(i).toUpper(), visit.value(i).toString());
    visit.finish();
    auto field = [&fields](const char* name) { return fields.value(QString::fromLatin1(name)); };
    if (field("PAY_YN") == QStringLiteral("Y"))
        refuse("입금이 완료된 락카번호 입니다");

    if (status == QStringLiteral("3")) {
        // One call clears the deferred rentals of the whole visit, and AMENU_CODE plays no part.
        // The card discount line is spared even when it is a deferred line of the same kind.
        exec(db,
             QStringLiteral("DELETE FROM HA020MS WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S"
                            " AND MENU_GUBUN = '23' AND PREPAY_GUBUN = 'D' AND MENU_CODE <> :CARD_DC"),
             {{QStringLiteral("D"), date},
              {QStringLiteral("L"), locker},
              {QStringLiteral("S"), seq},
              {QStringLiteral("CARD_DC"), kCardDiscountMenu}});
        return;
    }

    const QString menu = value(in, "AMENU_CODE");
    // The price comes from the menu table of outlet 2001, since the caller passes none. A price of
    // "0" is not empty and is accepted; an unknown code or one of another menu kind is refused.
    const QString price = scalarText(db,
                                     QStringLiteral("SELECT UNIT_AMT FROM JB010MS WHERE UPJANG_CODE = '2001'"
                                                    " AND MENU_CODE = :M AND MENU_GUBUN = '23'"),
                                     {{QStringLiteral("M"), menu}});
    if (price.isEmpty())
        refuse("대여메뉴가 올바르지 않습니다");
    // This returns quietly instead of refusing, so a ticked article that is already prepaid does
    // not fail the save. With one 'P' line of this menu the count is 1 and nothing is added; with
    // 0 the line is inserted.
    if (scalarText(db,
                   QStringLiteral("SELECT COUNT(*) FROM HA020MS WHERE SALE_DATE = :D AND LOCKER_NO = :L"
                                  " AND LOCKER_SEQ = :S AND MENU_CODE = :M AND PREPAY_GUBUN = 'P'"),
                   {{QStringLiteral("D"), date}, {QStringLiteral("L"), locker}, {QStringLiteral("S"), seq},
                    {QStringLiteral("M"), menu}})
            .toLongLong()
        > 0)
        return;

    // Rentals carry no levies: the amount splits as every sales line does.
    desk::insertLine(db, {date, locker, seq.toLongLong()}, fields, {QStringLiteral("23"), menu, price.toLongLong(), {}},
                     value(in, "AU_EMP_NO"), value(in, "AU_IP"));
}

}  // namespace

ProcedureDef procHAI010_05()
{
    QList<ProcParam> params;
    // The course, time and member number handed to desk::insertLine are those of the stored visit,
    // not the ones passed here.
    for (const char* n : {"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "AMENU_CODE", "ACOME_COURSE", "ACOME_TIME",
                          "AGUEST_TYPE", "AMEMBER_NO", "AU_EMP_NO", "AU_IP", "AEDITSTATUS"})
        params.append({QString::fromLatin1(n), ParamDir::In});
    return {QStringLiteral("PR_HAI010_05"), params, rentals};
}

}  // namespace resort_db::procs
