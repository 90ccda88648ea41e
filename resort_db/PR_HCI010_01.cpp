// Caddie of a place of a tee slot: "1" assigns, "2" clears. The places
// themselves belong to the game information (PR_HAI010_04): this never
// inserts or deletes one, so a cleared slot can be assigned again.

#include "Procedures.h"
#include "SqlUtil.h"

#include <stdexcept>

namespace resort_db::procs {
namespace {

using In = QHash<QString, QString>;

// A name that is not in the map reads as an empty string, the same as an argument passed empty.
QString value(const In& in, const char* name)
{
    return in.value(QString::fromLatin1(name));
}

// Empty stays empty (NULL); otherwise digits with an optional "-" and "," separators.
QString wholeNumber(const In& in, const char* name)
{
    QString text = value(in, name);
    if (text.isEmpty())
        return text;
    // Separators go before the parse: "-1,200" becomes "-1200". Text made of commas alone is empty
    // by now, fails the parse and is refused.
    text.remove(u',');
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Plus signs and blanks are tested apart from the parse, so "+5" or " 5" is refused even where
    // the conversion would take it.
    if (!ok || text.contains(u'+') || text.contains(u' '))
        throw std::runtime_error(("금액(숫자)이 올바르지 않습니다: " + QString::fromLatin1(name)).toStdString());
    // Written back from the number, so "007" comes out as "7" and the statements get one plain
    // form.
    return QString::number(n);
}

// Refuses by throwing and returns no output values. An assignment first proves its place exists; a
// clear has no such check, so clearing a slot without places changes nothing and raises no
// complaint here. A clear also leaves CADY_AMT as it was.
void caddiePlace(QSqlDatabase& db, const In& in, QHash<QString, QString>&)
{
    const QString status = value(in, "AEDITSTATUS");
    // Parsed before the status is looked at, so a malformed place number is refused for a clear
    // too.
    const QString seq = wholeNumber(in, "ASEQ_NO");
    // One condition shared by the count and both updates, so the check and the write address the
    // same slot.
    const QString slot = QStringLiteral(" WHERE POST_DATE = :POST_DATE AND POST_COURSE = :POST_COURSE"
                                        " AND POST_TIME = :POST_TIME");
    if (status == QStringLiteral("1")) {
        const QString amount = wholeNumber(in, "ACADY_AMT");
        // An UPDATE that matches no row is not an SQL error, so the missing place has to be found
        // by counting. An empty place number is NULL here, equals no SEQ_NO and ends in the same
        // refusal.
        if (scalarText(db, QStringLiteral("SELECT COUNT(*) FROM HA011MS") + slot + QStringLiteral(" AND SEQ_NO = :SEQ_NO"),
                       {{QStringLiteral("POST_DATE"), value(in, "APOST_DATE")},
                        {QStringLiteral("POST_COURSE"), value(in, "APOST_COURSE")},
                        {QStringLiteral("POST_TIME"), value(in, "APOST_TIME")},
                        {QStringLiteral("SEQ_NO"), seq}})
                .toLongLong()
            == 0)
            throw std::runtime_error("배치할 자리가 없습니다. 경기진행 정보를 확인하십시오.");
        // An empty amount keeps the stored CADY_AMT through COALESCE, while "0" overwrites it with
        // zero.
        exec(db,
             QStringLiteral("UPDATE HA011MS SET CADY_NO = :CADY_NO, CADY_NAME = :CADY_NAME,"
                            " CADY_AMT = COALESCE(CAST(:CADY_AMT AS BIGINT), CADY_AMT),"
                            " U_EMP_NO = :EMP_NO, U_IP = :IP, U_DATE = FN_NOW()")
                 + slot + QStringLiteral(" AND SEQ_NO = :SEQ_NO"),
             {{QStringLiteral("CADY_NO"), value(in, "ACADY_NO")},
              {QStringLiteral("CADY_NAME"), value(in, "ACADY_NAME")},
              {QStringLiteral("CADY_AMT"), amount},
              {QStringLiteral("EMP_NO"), value(in, "AU_EMP_NO")},
              {QStringLiteral("IP"), value(in, "AU_IP")},
              {QStringLiteral("POST_DATE"), value(in, "APOST_DATE")},
              {QStringLiteral("POST_COURSE"), value(in, "APOST_COURSE")},
              {QStringLiteral("POST_TIME"), value(in, "APOST_TIME")},
              {QStringLiteral("SEQ_NO"), seq}});
    } else if (status == QStringLiteral("2")) {
        // No place number: every place of the slot.
        exec(db,
             QStringLiteral("UPDATE HA011MS SET CADY_NO = NULL, CADY_NAME = NULL,"
                            " U_EMP_NO = COALESCE(:EMP_NO, U_EMP_NO), U_IP = COALESCE(:IP, U_IP), U_DATE = FN_NOW()")
                 + slot + QStringLiteral(" AND (:SEQ_NO IS NULL OR SEQ_NO = CAST(:SEQ_NO AS BIGINT))"),
             {{QStringLiteral("EMP_NO"), value(in, "AU_EMP_NO")},
              {QStringLiteral("IP"), value(in, "AU_IP")},
              {QStringLiteral("POST_DATE"), value(in, "APOST_DATE")},
              {QStringLiteral("POST_COURSE"), value(in, "APOST_COURSE")},
              {QStringLiteral("POST_TIME"), value(in, "APOST_TIME")},
              {QStringLiteral("SEQ_NO"), seq}});
    } else {
        // An empty status lands here as well; nothing has been written by then.
        throw std::runtime_error(("처리구분이 올바르지 않습니다: " + status).toStdString());
    }
}

}  // namespace

ProcedureDef procHCI010_01()
{
    QList<ProcParam> params;
    // caddiePlace looks its arguments up by these exact names. A spelling that differs between the
    // two reads as empty instead of failing.
    for (const char* n : {"APOST_DATE", "APOST_COURSE", "APOST_TIME", "ASEQ_NO", "ACADY_NO", "ACADY_NAME", "ACADY_AMT",
                          "AU_EMP_NO", "AU_IP", "AEDITSTATUS"})
        params.append({QString::fromLatin1(n), ParamDir::In});
    return {QStringLiteral("PR_HCI010_01"), params, caddiePlace};
}

}  // namespace resort_db::procs
