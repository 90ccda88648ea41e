// Cart of a place of a tee slot: "1" assigns, "2" clears.

#include "Procedures.h"
#include "SlotPlaces.h"

namespace resort_db::procs {

ProcedureDef procHCI010_02()
{
    QList<ProcParam> params;
    for (const char* n : {"APOST_DATE", "APOST_COURSE", "APOST_TIME", "ASEQ_NO", "ACART_NO", "ACART_NAME", "AU_EMP_NO",
                          "AU_IP", "AEDITSTATUS"})
        params.append({QString::fromLatin1(n), ParamDir::In});
    return {QStringLiteral("PR_HCI010_02"), params,
            [](QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>&) {
                // Table and column names go to the slot routine as data. The last entry is null: a
                // cart place has no amount argument here, unlike the caddie's ACADY_AMT in
                // PR_HCI010_01.
                assignSlotPlace(db, in, {"HA012MS", "CART_NO", "CART_NAME", nullptr});
            }};
}

}  // namespace resort_db::procs
