-- Outlets, their points of sale and menus (the sales system's tables).

CREATE TABLE JA010MS (
    UPJANG_CODE  TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    UPJANG_NAME  TEXT,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (UPJANG_CODE)
);

CREATE TABLE JA010DT (
    UPJANG_CODE     TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    POS_NO          TEXT NOT NULL CHECK (POS_NO <> ''),
    CARD_TID        TEXT,
    RECEIPT_REMARK1 TEXT,
    I_EMP_NO        TEXT,
    I_IP            TEXT,
    I_DATE          TEXT,
    U_EMP_NO        TEXT,
    U_IP            TEXT,
    U_DATE          TEXT,
    PRIMARY KEY (UPJANG_CODE, POS_NO)
);

-- The sales system's codes under which an outlet/POS keeps its bills.
CREATE TABLE JA020MS (
    UPJANG_CODE       TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    POS_NO            TEXT NOT NULL CHECK (POS_NO <> ''),
    MULTI_UPJANG_CODE TEXT CHECK (MULTI_UPJANG_CODE <> ''),
    MULTI_POS_NO      TEXT CHECK (MULTI_POS_NO <> ''),
    I_EMP_NO          TEXT,
    I_IP              TEXT,
    I_DATE            TEXT,
    U_EMP_NO          TEXT,
    U_IP              TEXT,
    U_DATE            TEXT,
    PRIMARY KEY (UPJANG_CODE, POS_NO)
);

CREATE TABLE JB010MS (
    UPJANG_CODE  TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    MENU_CODE    TEXT NOT NULL CHECK (MENU_CODE <> ''),
    MENU_NAME    TEXT,
    MENU_GUBUN   TEXT CHECK (MENU_GUBUN <> ''),
    UNIT_AMT     BIGINT NOT NULL DEFAULT 0,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (UPJANG_CODE, MENU_CODE)
);
