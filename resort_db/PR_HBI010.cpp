// The day closing: preparing the day before each search, closing it and
// reopening it. All three answer AERR_MSG and write nothing when they refuse.

#include "FrontDesk.h"
#include "Procedures.h"
#include "SqlUtil.h"

#include <QDate>

namespace resort_db::procs {
namespace {

using namespace desk;

// Handles the closing state of a business day, which HC010MS holds as CLOSE_YN. Each procedure
// checks the date, runs its own checks one by one and stops at the first that fails. Refusals are
// not thrown: AERR_MSG carries the text, and an empty AERR_MSG means the work was done, so a
// caller has to read it. Closing and reopening are both refused once the accounting lines of the
// day exist.
const char* const kInvalidDate = "영업일자가 올바르지 않습니다";
const char* const kAccountingClosed = "이미 마감되었습니다. 확인하시기 바랍니다.";

// Needs exactly eight characters that form a real calendar day: "20240229" passes, while
// "20230229" and "2024-02-29" do not.
bool validDate(const QString& date)
{
    return date.size() == 8 && QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid();
}

// The query must name its one placeholder :D and select a text that is not empty, such as 'Y',
// because an empty result means no row. The value need not be a date: reopen passes an employee
// number.
bool exists(QSqlDatabase& db, const QString& sql, const QString& date)
{
    return !scalarText(db, sql, {{QStringLiteral("D"), date}}).isEmpty();
}

// The accounting system closes the golf desk by writing its lines as outlet 2001.
bool accountingClosed(QSqlDatabase& db, const QString& date)
{
    return exists(db, QStringLiteral("SELECT 'Y' FROM IA010MS WHERE SALE_DATE = :D AND UPJANG_CODE = '2001' LIMIT 1"),
                  date);
}

// Only sets the message; the caller must return right after it, or its writes would still run.
QString refuse(QHash<QString, QString>& out, const QString& text)
{
    out.insert(QStringLiteral("AERR_MSG"), text);
    return text;
}

// EasyCheck payments are written as card "120" with the remark; the day's
// reports count them under a code of their own.
void prepare(QSqlDatabase& db, const In& in, QHash<QString, QString>& out)
{
    const QString date = arg(in, "ASALE_DATE");
    if (!validDate(date)) {
        refuse(out, QString::fromUtf8(kInvalidDate));
        return;
    }
    const QVariantMap p{{QStringLiteral("D"), date},
                        {QStringLiteral("EMP"), arg(in, "AU_EMP_NO")},
                        {QStringLiteral("IP"), arg(in, "AU_IP")}};
    // A table name cannot be bound, so it is put into the text from this fixed list. Changed rows
    // carry '125' and no longer match '120', so a repeat before the next search leaves them alone.
    for (const char* table : {"HA040MS", "HA050MS"})
        exec(db,
             QStringLiteral("UPDATE %1 SET PAY_CODE = '125', U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()"
                            " WHERE SALE_DATE = :D AND PAY_CODE = '120' AND TRIM(REMARKS) = '이지체크'")
                 .arg(QLatin1String(table)),
             p);
    out.insert(QStringLiteral("AERR_MSG"), QString());
}

// The order of the checks decides which message the user sees when several apply: already closed,
// closed by accounting, unpaid visits, then visits being settled. The closing row is written only
// after all of them pass.
void close(QSqlDatabase& db, const In& in, QHash<QString, QString>& out)
{
    const QString date = arg(in, "ASALE_DATE");
    if (!validDate(date)) {
        refuse(out, QString::fromUtf8(kInvalidDate));
        return;
    }
    if (isDayClosed(db, date)) {
        refuse(out, QString::fromUtf8(kDayClosed));
        return;
    }
    if (accountingClosed(db, date)) {
        refuse(out, QString::fromUtf8(kAccountingClosed));
        return;
    }
    // Read here, inside the caller's transaction: the screen's count may be stale.
    if (exists(db, QStringLiteral("SELECT 'Y' FROM HA010MS WHERE SALE_DATE = :D AND PAY_YN = 'N' LIMIT 1"), date)) {
        refuse(out, QStringLiteral("미정산팀이 존재하여 마감할수 없습니다"));
        return;
    }
    // These rows are the marks PR_HAI030_06 sets. A single one on the date, from whichever desk,
    // blocks the closing until it is removed.
    if (exists(db, QStringLiteral("SELECT 'Y' FROM HA090MS WHERE SALE_DATE = :D LIMIT 1"), date)) {
        refuse(out, QStringLiteral("정산중인 락카가 존재합니다. 확인하시기 바랍니다."));
        return;
    }
    const QVariantMap p{{QStringLiteral("D"), date},
                        {QStringLiteral("EMP"), arg(in, "AU_EMP_NO")},
                        {QStringLiteral("IP"), arg(in, "AU_IP")}};
    // A reopened day keeps its row with CLOSE_YN 'N', so closing it again must update that row;
    // only the first closing inserts. The update leaves the CANCEL_ columns of the last reopening
    // in place.
    if (exists(db, QStringLiteral("SELECT 'Y' FROM HC010MS WHERE SALE_DATE = :D"), date))
        exec(db,
             QStringLiteral("UPDATE HC010MS SET CLOSE_YN = 'Y', CLOSE_EMP_NO = :EMP, CLOSE_DATE = FN_NOW(),"
                            " U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW() WHERE SALE_DATE = :D"),
             p);
    else
        exec(db,
             QStringLiteral("INSERT INTO HC010MS (SALE_DATE, CLOSE_YN, CLOSE_EMP_NO, CLOSE_DATE,"
                            " I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                            " VALUES (:D, 'Y', :EMP, FN_NOW(), :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"),
             p);
    out.insert(QStringLiteral("AERR_MSG"), QString());
}

void reopen(QSqlDatabase& db, const In& in, QHash<QString, QString>& out)
{
    const QString date = arg(in, "ASALE_DATE");
    if (!validDate(date)) {
        refuse(out, QString::fromUtf8(kInvalidDate));
        return;
    }
    if (!isDayClosed(db, date)) {
        refuse(out, QStringLiteral("마감되지 않은 영업일자입니다"));
        return;
    }
    // Once accounting has taken the day, its figures must stay as they are, so the day can no
    // longer be reopened.
    if (accountingClosed(db, date)) {
        refuse(out, QString::fromUtf8(kAccountingClosed));
        return;
    }
    // Anyone with a password passes the person-in-charge dialog; a retired
    // employee must not.
    const QString cancelEmp = arg(in, "ACLOSE_EMP_NO").trimmed();
    // The empty check comes first and spares the query. The number is bound as :D because exists()
    // knows only that name.
    if (cancelEmp.isEmpty()
        || !exists(db, QStringLiteral("SELECT 'Y' FROM ZA010MS WHERE EMP_NO = :D AND RETIRE_DATE IS NULL"), cancelEmp)) {
        refuse(out, QStringLiteral("취소자ID을(를) 정확히 입력하십시오."));
        return;
    }
    // The row is kept, not deleted, so who closed the day and when stays readable beside the
    // cancellation. CANCEL_EMP_NO is the person named in the dialog, U_EMP_NO the employee the
    // call was made under.
    exec(db,
         QStringLiteral("UPDATE HC010MS SET CLOSE_YN = 'N', CANCEL_EMP_NO = :CEMP, CANCEL_EMP_NAME = :CNAME,"
                        " CANCEL_DATE = FN_NOW(), U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW() WHERE SALE_DATE = :D"),
         {{QStringLiteral("D"), date},
          {QStringLiteral("CEMP"), cancelEmp},
          {QStringLiteral("CNAME"), arg(in, "ACLOSE_EMP_NAME")},
          {QStringLiteral("EMP"), arg(in, "AU_EMP_NO")},
          {QStringLiteral("IP"), arg(in, "AU_IP")}});
    out.insert(QStringLiteral("AERR_MSG"), QString());
}

QList<ProcParam> paramsOf(std::initializer_list<const char*> in)
{
    QList<ProcParam> params;
    for (const char* n : in)
        params.append({QString::fromLatin1(n), ParamDir::In});
    // Added for every procedure of the family, since each answers through it.
    params.append({QStringLiteral("AERR_MSG"), ParamDir::Out});
    return params;
}

}  // namespace

QList<ProcedureDef> familyHBI010()
{
    // The numbers do not follow the order of use: 03 prepares the day, 01 closes it and 02 reopens
    // it.
    return {
        {QStringLiteral("PR_HBI010_03"), paramsOf({"ASALE_DATE", "AU_EMP_NO", "AU_IP"}), prepare},
        {QStringLiteral("PR_HBI010_01"), paramsOf({"ASALE_DATE", "AU_EMP_NO", "AU_IP"}), close},
        {QStringLiteral("PR_HBI010_02"),
         paramsOf({"ASALE_DATE", "ACLOSE_EMP_NO", "ACLOSE_EMP_NAME", "AU_EMP_NO", "AU_IP"}), reopen},
    };
}

}  // namespace resort_db::procs
