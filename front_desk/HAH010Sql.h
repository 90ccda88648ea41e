#pragma once
#include <QString>

// The locker board's own list queries, shared with the timings tool.
namespace hah010sql {

// The SQL of list `list` (TfrmHAH010::List) for the women's (`women`) or the
// men's lockers; lists 0 and 1 take the board's date as :SALEDATE.
QString listSql(int list, bool women);

} // namespace hah010sql
