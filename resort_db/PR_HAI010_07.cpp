// The remarks of a reservation and the meal flag of its package coupon
// lines, saved from the check-in's reservation page. Remarks are not
// business of the day, so a closed day does not stop them.

#include "FrontDesk.h"
#include "Procedures.h"
#include "SqlUtil.h"

#include <stdexcept>

namespace resort_db::procs {
namespace {

using namespace desk;

// Memo lines are kept with CR LF between them, whatever the editor sent.
QString crlf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

void remarks(QSqlDatabase& db, const In& in, QHash<QString, QString>&)
{
    const QString rsvNo = arg(in, "ARSV_NO");
    if (rsvNo.isEmpty())
        throw std::runtime_error("예약번호가 없습니다. 내장객 저장후 처리하십시요");
    if (scalarText(db, QStringLiteral("SELECT 'Y' FROM CA020MS WHERE RSV_NO = :R"), {{QStringLiteral("R"), rsvNo}}).isEmpty())
        throw std::runtime_error("예약정보가 없습니다");
    const QVariantMap p{{QStringLiteral("R"), rsvNo},
                        {QStringLiteral("EMP"), arg(in, "AU_EMP_NO")},
                        {QStringLiteral("IP"), arg(in, "AU_IP")}};
    QVariantMap withRemarks = p;
    withRemarks.insert(QStringLiteral("REMARKS"), crlf(arg(in, "AREMARKS")));
    exec(db,
         QStringLiteral("UPDATE CA020MS SET REMARKS = :REMARKS, U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()"
                        " WHERE RSV_NO = :R"),
         withRemarks);
    QVariantMap withFood = p;
    withFood.insert(QStringLiteral("FOOD_YN"), arg(in, "AFOOD_YN") == QLatin1String("Y") ? QStringLiteral("Y") : QString());
    exec(db,
         QStringLiteral("UPDATE CA022MS SET FOOD_YN = :FOOD_YN, U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()"
                        " WHERE RSV_NO = :R"),
         withFood);
}

}  // namespace

ProcedureDef procHAI010_07()
{
    QList<ProcParam> params;
    for (const char* n : {"ARSV_NO", "AREMARKS", "AFOOD_YN", "AU_EMP_NO", "AU_IP"})
        params.append({QString::fromLatin1(n), ParamDir::In});
    return {QStringLiteral("PR_HAI010_07"), params, remarks};
}

}  // namespace resort_db::procs
