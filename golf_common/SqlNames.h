#pragma once

// Per-row look-ups written into a statement over many rows, with the answers
// of FN_GET_CODE_NAME and FN_DZH030_02, as correlated subqueries: each row's
// look-up is then an index probe in the statement's own plan, where a call of
// a function that reads a table costs several times that on PostgreSQL.
// HEAD, CODE and RSV are SQL expressions (string literals).

// The code's name: codes compared trimmed (IX_ZX010MS_TRIM_DETAIL), the first
// by SORT_SEQ (none first) and DETAIL; an empty name is none.
#define GOLF_CODE_NAME_SQL(HEAD, CODE)                                                                                 \
    "(SELECT NULLIF(ZN.DETAIL_NAME, '') FROM ZX010MS ZN WHERE ZN.HEAD = " HEAD " AND TRIM(ZN.DETAIL) = TRIM(" CODE  \
    ") ORDER BY ZN.SORT_SEQ NULLS FIRST, ZN.DETAIL LIMIT 1)"

// The reservation's deposits not cancelled, 0 when none.
#define GOLF_DEPOSIT_SQL(RSV)                                                                                          \
    "(SELECT CAST(COALESCE(SUM(DZ.DEPOSIT_AMT), 0) AS BIGINT) FROM DZ030MS DZ WHERE DZ.RSV_NO = " RSV                \
    " AND (DZ.CANCEL_YN IS NULL OR DZ.CANCEL_YN <> 'Y'))"
