#pragma once
// The caddie and cart places of a tee slot: "1" fills a place, "2" clears one
// place (or every place of the slot without a number). The places themselves
// belong to the game information (PR_HAI010_04): this never inserts or
// deletes one, so a cleared slot can be assigned again.
#include <QHash>
#include <QSqlDatabase>
#include <QString>

namespace resort_db::procs {

struct SlotPlaceKind {
    const char* table;        // HA011MS caddies, HA012MS carts
    const char* noColumn;     // CADY_NO / CART_NO (parameter "A" + column)
    const char* nameColumn;
    const char* amountColumn; // nullptr: none; an empty amount keeps the stored one
};

void assignSlotPlace(QSqlDatabase& db, const QHash<QString, QString>& in, const SlotPlaceKind& kind);

}  // namespace resort_db::procs
