// Records a fee change of a visit (audit only: the visit takes the new kinds
// at the next check-in save, which prices it again).

#include "Procedures.h"
#include "SqlUtil.h"

#include <stdexcept>

namespace resort_db::procs {
namespace {

// Appends one numbered row to HA080MS for each fee change, after checking that the visit key, the
// new charge kind and the changing employee are given. This list drives both the declared
// parameters and the INSERT: a name without its leading "A" is the column it fills. A name added
// here therefore needs a matching column in the table; the two AU_ names are the exception and
// fill the audit columns.
const char* const kParams[] = {
    "ASALE_DATE",          "ACOME_COURSE",         "ACOME_TIME",           "ALOCKER_NO",
    "ALOCKER_SEQ",         "ACOME_NAME",           "AMEMBER_NO",           "AGUEST_TYPE",
    "ABEFORE_BUSINESS_GUBUN", "ABEFORE_CHARGE_GUBUN", "ABEFORE_RATE_GUBUN", "ABEFORE_ROUND_GUGUN",
    "ABEFORE_DETAIL_GUBUN", "AAFTER_BUSINESS_GUBUN", "AAFTER_CHARGE_GUBUN", "AAFTER_RATE_GUBUN",
    "AAFTER_ROUND_GUGUN",  "AAFTER_DETAIL_GUBUN",  "ACHANGE_EMP_NO",       "ACHANGE_EMP_NAME",
    "ACHANGE_REMARK",      "AU_EMP_NO",            "AU_IP"};

// Memo lines are kept with CR LF between them, whatever the editor sent.
QString crlf(QString text)
{
    // The order matters: every break first becomes a single LF, and only then CR LF. "a\r\nb\rc"
    // turns into "a\nb\nc" and then "a\r\nb\r\nc"; expanding LF straight away would turn an
    // existing CR LF into CR CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

}  // namespace

ProcedureDef procHAI010_06()
{
    QList<ProcParam> params;
    for (const char* n : kParams)
        params.append({QString::fromLatin1(n), ParamDir::In});

    auto body = [](QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>&) {
        auto v = [&](const char* name) { return in.value(QString::fromLatin1(name)); };
        if (v("ASALE_DATE").isEmpty() || v("ALOCKER_NO").isEmpty() || v("ALOCKER_SEQ").isEmpty())
            throw std::runtime_error("내장정보(영업일자, 락카번호, 락카순번)가 없습니다");
        bool seqOk = false;
        // Only the flag is wanted here. It guarantees that the conversion to a number further down
        // cannot silently turn bad text into 0.
        v("ALOCKER_SEQ").toLongLong(&seqOk);
        if (!seqOk)
            throw std::runtime_error("락카순번이 올바르지 않습니다");
        // Of the before and after kinds only the new charge kind is required; the others may be
        // empty and are stored as they came.
        if (v("AAFTER_CHARGE_GUBUN").isEmpty())
            throw std::runtime_error("변경할 요금구분이 없습니다. 요금을 다시 선택하십시오.");
        if (v("ACHANGE_EMP_NO").isEmpty())
            throw std::runtime_error("변경자ID을(를) 먼저 입력하십시오.");

        // Changes are numbered per visit: the first gets 1 because COALESCE turns the missing
        // maximum into 0, and a visit whose highest number is 3 gets 4.
        const QString seq = scalarText(db,
                                       QStringLiteral("SELECT COALESCE(MAX(CHANGE_SEQ), 0) + 1 FROM HA080MS"
                                                      " WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S"),
                                       {{QStringLiteral("D"), v("ASALE_DATE")},
                                        {QStringLiteral("L"), v("ALOCKER_NO")},
                                        {QStringLiteral("S"), v("ALOCKER_SEQ")}});
        QVariantMap row;
        for (const char* n : kParams) {
            const QString name = QString::fromLatin1(n);
            // Without their first letter these would become U_EMP_NO and U_IP, which the INSERT
            // text already names, and a column may not be listed twice.
            if (name == QLatin1String("AU_EMP_NO") || name == QLatin1String("AU_IP"))
                continue;
            row.insert(name.mid(1), in.value(name));
        }
        // These inserts replace the raw remark and sequence the loop has just stored under the
        // same keys.
        row.insert(QStringLiteral("CHANGE_REMARK"), crlf(v("ACHANGE_REMARK")));
        row.insert(QStringLiteral("LOCKER_SEQ"), v("ALOCKER_SEQ").toLongLong());
        row.insert(QStringLiteral("CHANGE_SEQ"), seq.toLongLong());
        // These keep their full names because the statement binds :AU_EMP_NO and :AU_IP. The loop
        // below leaves them out of the generated column list.
        row.insert(QStringLiteral("AU_EMP_NO"), v("AU_EMP_NO"));
        row.insert(QStringLiteral("AU_IP"), v("AU_IP"));
        QStringList columns, values;
        // Columns and placeholders are collected in the same pass, so the two lists stay in step
        // whatever order the map yields.
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it.key().startsWith(QLatin1String("AU_")))
                continue;
            columns << it.key();
            values << QLatin1Char(':') + it.key();
        }
        // The column names are the fixed list above; only the values are bound.
        exec(db,
             QStringLiteral("INSERT INTO HA080MS (%1, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                            " VALUES (%2, :AU_EMP_NO, :AU_IP, FN_NOW(), :AU_EMP_NO, :AU_IP, FN_NOW())")
                 .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
             row);
    };
    return {QStringLiteral("PR_HAI010_06"), params, body};
}

}  // namespace resort_db::procs
