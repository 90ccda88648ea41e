/*
 * Fills or clears the place number and name on a tee slot's rows, in the table and columns that
 * the given kind names. The status parameter picks the branch, and the sequence number narrows the
 * slot to one place. Both branches share one parameter map, which grows just before the statement
 * that needs the new names, because the SQL layer refuses a value whose name the text lacks. No
 * transaction is opened here, so a caller that needs several calls to succeed or fail together
 * must open one.
 */
#include "SlotPlaces.h"
#include "SqlUtil.h"

#include <stdexcept>

namespace resort_db::procs {
namespace {

QString value(const QHash<QString, QString>& in, const QString& name)
{
    return in.value(name);
}

// Normalises through numberParam: "1,234" becomes "1234", an empty input stays empty and is later
// bound as NULL, and a malformed number throws before the row is written.
QString wholeNumber(const QHash<QString, QString>& in, const QString& name)
{
    const std::optional<qint64> n = numberParam(in, name);
    return n ? QString::number(*n) : QString();
}

}  // namespace

void assignSlotPlace(QSqlDatabase& db, const QHash<QString, QString>& in, const SlotPlaceKind& kind)
{
    // Only the fixed table and column names of the kind go into the text.
    const QString table = QString::fromLatin1(kind.table);
    const QString noCol = QString::fromLatin1(kind.noColumn);
    const QString nameCol = QString::fromLatin1(kind.nameColumn);
    const QString status = value(in, QStringLiteral("AEDITSTATUS"));
    const QString seq = wholeNumber(in, QStringLiteral("ASEQ_NO"));
    const QString slot = QStringLiteral(" WHERE POST_DATE = :POST_DATE AND POST_COURSE = :POST_COURSE"
                                        " AND POST_TIME = :POST_TIME");
    QVariantMap params{{QStringLiteral("POST_DATE"), value(in, QStringLiteral("APOST_DATE"))},
                       {QStringLiteral("POST_COURSE"), value(in, QStringLiteral("APOST_COURSE"))},
                       {QStringLiteral("POST_TIME"), value(in, QStringLiteral("APOST_TIME"))},
                       {QStringLiteral("SEQ_NO"), seq}};
    if (status == QStringLiteral("1")) {
        // An UPDATE that matches nothing raises no error, so the row is looked for first. An empty
        // sequence number is bound as NULL, equals no row and ends in the same exception.
        if (scalarText(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table) + slot + QStringLiteral(" AND SEQ_NO = :SEQ_NO"),
                       params)
                .toLongLong()
            == 0)
            throw std::runtime_error("배치할 자리가 없습니다. 경기진행 정보를 확인하십시오.");
        QString set = QStringLiteral("%1 = :PLACE_NO, %2 = :PLACE_NAME").arg(noCol, nameCol);
        if (kind.amountColumn) {
            const QString amountCol = QString::fromLatin1(kind.amountColumn);
            // Both %1 markers take the column name, so a NULL amount writes the stored value back.
            set += QStringLiteral(", %1 = COALESCE(CAST(:PLACE_AMT AS BIGINT), %1)").arg(amountCol);
            params.insert(QStringLiteral("PLACE_AMT"), wholeNumber(in, QStringLiteral("A") + amountCol));
        }
        params.insert(QStringLiteral("PLACE_NO"), value(in, QStringLiteral("A") + noCol));
        params.insert(QStringLiteral("PLACE_NAME"), value(in, QStringLiteral("A") + nameCol));
        params.insert(QStringLiteral("EMP_NO"), value(in, QStringLiteral("AU_EMP_NO")));
        params.insert(QStringLiteral("IP"), value(in, QStringLiteral("AU_IP")));
        exec(db,
             QStringLiteral("UPDATE %1 SET ").arg(table) + set
                 + QStringLiteral(", U_EMP_NO = :EMP_NO, U_IP = :IP, U_DATE = FN_NOW()") + slot
                 + QStringLiteral(" AND SEQ_NO = :SEQ_NO"),
             params);
    } else if (status == QStringLiteral("2")) {
        // No place number: every place of the slot.
        params.insert(QStringLiteral("EMP_NO"), value(in, QStringLiteral("AU_EMP_NO")));
        params.insert(QStringLiteral("IP"), value(in, QStringLiteral("AU_IP")));
        // The one SEQ_NO value fills both of its placeholders; when it is NULL the first test
        // holds for every row of the slot. Matching no row is not an error here.
        exec(db,
             QStringLiteral("UPDATE %1 SET %2 = NULL, %3 = NULL,").arg(table, noCol, nameCol)
                 + QStringLiteral(" U_EMP_NO = COALESCE(CAST(:EMP_NO AS TEXT), U_EMP_NO), U_IP = COALESCE(CAST(:IP AS TEXT), U_IP), U_DATE = FN_NOW()")
                 + slot + QStringLiteral(" AND (CAST(:SEQ_NO AS TEXT) IS NULL OR SEQ_NO = CAST(:SEQ_NO AS BIGINT))"),
             params);
    } else {
        throw std::runtime_error(("처리구분이 올바르지 않습니다: " + status).toStdString());
    }
}

}  // namespace resort_db::procs
