-- Caddies: the caddie master, daily attendance and penalties.
-- ID_NO, ACCT_NO, HOME_ADDR1, HOME_ADDR2, TEL_NO and MOBILE_NO marked (P)
-- hold protected texts (written through the protect routine, read through
-- FN_ZA010MS_04, no length limit).

-- One row per caddie; CADY_NO (five digits) is given by the writer.
-- TOISA_DATE empty = still employed.
CREATE TABLE HE010MS (
    CADY_NO           TEXT NOT NULL CHECK (CADY_NO <> ''),
    CADY_NAME         TEXT,
    ID_NO             TEXT,  -- (P)
    BIRTHDAY          TEXT CHECK (BIRTHDAY <> ''),
    BIRTHDAY_GUBUN    TEXT CHECK (BIRTHDAY_GUBUN <> ''),
    BANK_CODE         TEXT CHECK (BANK_CODE <> ''),
    ACCT_NO           TEXT,  -- (P)
    JAEJIK_GUBUN      TEXT CHECK (JAEJIK_GUBUN <> ''),
    IPSA_DATE         TEXT CHECK (IPSA_DATE <> ''),
    TOISA_DATE        TEXT CHECK (TOISA_DATE <> ''),
    GISUK_GUBUN       TEXT CHECK (GISUK_GUBUN <> ''),
    GISUK_HOSIL       TEXT,
    CAR_NO            TEXT,
    GISUK_IPSO_DATE   TEXT CHECK (GISUK_IPSO_DATE <> ''),
    GISUK_TOISO_DATE  TEXT CHECK (GISUK_TOISO_DATE <> ''),
    CHUL_AREA         TEXT CHECK (CHUL_AREA <> ''),
    SKILL_GD          TEXT CHECK (SKILL_GD <> ''),
    RIDER             TEXT,
    TEAM              TEXT,
    CADY_GUBUN        TEXT CHECK (CADY_GUBUN <> ''),
    HOME_ZIP_CODE     TEXT,
    HOME_ADDR1        TEXT,  -- (P)
    HOME_ADDR2        TEXT,  -- (P)
    TEL_NO            TEXT,  -- (P)
    MOBILE_NO         TEXT,  -- (P)
    HOME_LIST         TEXT,
    PARENT_STAT       TEXT CHECK (PARENT_STAT <> ''),
    PARENT_JOB_GUBUN  TEXT CHECK (PARENT_JOB_GUBUN <> ''),
    PARENT_ZIP_CODE   TEXT,
    PARENT_ADDR1      TEXT,
    PARENT_ADDR2      TEXT,
    WINTER_WORK_GUBUN TEXT CHECK (WINTER_WORK_GUBUN <> ''),
    CAREER            TEXT,
    LAST_SCHOOL       TEXT,
    JUNGONG           TEXT,
    HEIGHT            BIGINT,
    WEIGHT            BIGINT,
    EYESIGHT_LEFT     NUMERIC(3, 1),
    EYESIGHT_RIGHT    NUMERIC(3, 1),
    WEDDING_YN        TEXT CHECK (WEDDING_YN <> ''),
    ENG_LEVEL         TEXT CHECK (ENG_LEVEL <> ''),
    JAP_LEVEL         TEXT CHECK (JAP_LEVEL <> ''),
    TEUKGI            TEXT,
    CHIME             TEXT,
    I_EMP_NO          TEXT,
    I_IP              TEXT,
    I_DATE            TEXT,
    U_EMP_NO          TEXT,
    U_IP              TEXT,
    U_DATE            TEXT,
    PRIMARY KEY (CADY_NO)
);

-- Attendance of a day. No foreign key to HE010MS: a row whose caddie left
-- the master is kept (and not listed).
CREATE TABLE HE020MS (
    WORK_DATE  TEXT NOT NULL CHECK (WORK_DATE <> ''),
    CADY_NO    TEXT NOT NULL CHECK (CADY_NO <> ''),
    WORK_GUBUN TEXT CHECK (WORK_GUBUN <> ''),
    REMARK     TEXT,
    I_EMP_NO   TEXT,
    I_IP       TEXT,
    I_DATE     TEXT,
    U_EMP_NO   TEXT,
    U_IP       TEXT,
    U_DATE     TEXT,
    PRIMARY KEY (WORK_DATE, CADY_NO)
);

-- Penalties; SEQ_NO numbered per caddie by the writer, so a changed
-- WORK_DATE still finds the row.
CREATE TABLE HE030MS (
    CADY_NO       TEXT NOT NULL CHECK (CADY_NO <> ''),
    SEQ_NO        BIGINT NOT NULL,
    WORK_DATE     TEXT CHECK (WORK_DATE <> ''),
    PENALTY_GUBUN TEXT CHECK (PENALTY_GUBUN <> ''),
    REMARK        TEXT,
    I_EMP_NO      TEXT,
    I_IP          TEXT,
    I_DATE        TEXT,
    U_EMP_NO      TEXT,
    U_IP          TEXT,
    U_DATE        TEXT,
    PRIMARY KEY (CADY_NO, SEQ_NO)
);
