-- Shared codes, calendar, the stand-in's settings and the one-row table.
-- Every data table carries the audit columns I_EMP_NO .. U_DATE.

CREATE TABLE ZX010MS (
    HEAD         TEXT NOT NULL CHECK (HEAD <> ''),
    DETAIL       TEXT NOT NULL CHECK (DETAIL <> ''),
    DETAIL_NAME  TEXT,
    ITEM1        TEXT,
    ITEM2        TEXT,
    ITEM3        TEXT,
    ITEM4        TEXT,
    ITEM5        TEXT,
    ITEM6        TEXT,
    ITEM7        TEXT,
    ITEM8        TEXT,
    ITEM9        TEXT,
    ITEM10       TEXT,
    ITEM11       TEXT,
    ITEM12       TEXT,
    ITEM13       TEXT,
    ITEM14       TEXT,
    ITEM15       TEXT,
    SORT_SEQ     BIGINT,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (HEAD, DETAIL)
);
-- Codes are looked up by their trimmed DETAIL (a stored code may carry
-- blanks): FN_GET_CODE_NAME once per row of many queries.
CREATE INDEX IX_ZX010MS_TRIM_DETAIL ON ZX010MS (HEAD, (TRIM(DETAIL)));

CREATE TABLE ZX020MS (
    CALN_DATE    TEXT NOT NULL CHECK (CALN_DATE <> ''),
    HOLIDAY_YN   TEXT CHECK (HOLIDAY_YN <> ''),
    HOLIDAY_NAME TEXT,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (CALN_DATE)
);

CREATE TABLE ZX090MS (
    SETTING_KEY   TEXT NOT NULL CHECK (SETTING_KEY <> ''),
    SETTING_VALUE TEXT,
    I_EMP_NO      TEXT,
    I_IP          TEXT,
    I_DATE        TEXT,
    U_EMP_NO      TEXT,
    U_IP          TEXT,
    U_DATE        TEXT,
    PRIMARY KEY (SETTING_KEY)
);

-- Queries without a table select from DUAL on every engine; it keeps exactly one column.
CREATE TABLE DUAL (
    DUMMY TEXT NOT NULL CHECK (DUMMY <> ''),
    PRIMARY KEY (DUMMY)
);

INSERT INTO DUAL (DUMMY) VALUES ('X');
