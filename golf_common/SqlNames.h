#pragma once

// Per-row look-ups written into a statement over many rows, with the answers
// of FN_GET_CODE_NAME and FN_DZH030_02: a call of a function that reads a
// table costs several times a probe of the statement's own plan on
// PostgreSQL, and a join to a head's few names less still.
// HEAD, CODE and RSV are SQL expressions (string literals).

// The code's name: codes compared trimmed (IX_ZX010MS_TRIM_DETAIL), the first
// by SORT_SEQ (none first) and DETAIL; an empty name is none.
#define GOLF_CODE_NAME_SQL(HEAD, CODE)                                                                                 \
    "(SELECT NULLIF(ZN.DETAIL_NAME, '') FROM ZX010MS ZN WHERE ZN.HEAD = " HEAD " AND TRIM(ZN.DETAIL) = TRIM(" CODE  \
    ") ORDER BY ZN.SORT_SEQ NULLS FIRST, ZN.DETAIL LIMIT 1)"

// The names of a head as a table to join (CODE, CODE_NAME, CODE_RANK): the
// name of a code is CODE_NAME of the row with CODE = TRIM(code) and
// CODE_RANK = 1, as GOLF_CODE_NAME_SQL gives it. GOLF_CODE_NAME_JOIN(ALIAS,
// HEAD, CODE) is that join; ALIAS.CODE_NAME is the name.
#define GOLF_CODE_NAMES_SQL(HEAD)                                                                                      \
    "(SELECT TRIM(ZN.DETAIL) AS CODE, NULLIF(ZN.DETAIL_NAME, '') AS CODE_NAME,"                                      \
    " ROW_NUMBER() OVER (PARTITION BY TRIM(ZN.DETAIL) ORDER BY ZN.SORT_SEQ NULLS FIRST, ZN.DETAIL) AS CODE_RANK"       \
    " FROM ZX010MS ZN WHERE ZN.HEAD = " HEAD ")"
#define GOLF_CODE_NAME_JOIN(ALIAS, HEAD, CODE)                                                                         \
    " LEFT JOIN " GOLF_CODE_NAMES_SQL(HEAD) " " ALIAS " ON " ALIAS ".CODE = TRIM(" CODE ") AND " ALIAS                 \
    ".CODE_RANK = 1"

// The reservation's deposits not cancelled, 0 when none.
#define GOLF_DEPOSIT_SQL(RSV)                                                                                          \
    "(SELECT CAST(COALESCE(SUM(DZ.DEPOSIT_AMT), 0) AS BIGINT) FROM DZ030MS DZ WHERE DZ.RSV_NO = " RSV                \
    " AND (DZ.CANCEL_YN IS NULL OR DZ.CANCEL_YN <> 'Y'))"
