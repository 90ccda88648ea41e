-- Group events, the groups that hold them and the sales staff (the banquet
-- and sales systems' tables). An event number is also the group's account
-- number in BB010MS and begins "41".

CREATE TABLE FA010MS (
    EVENT_NO        TEXT NOT NULL CHECK (EVENT_NO <> ''),
    EVENT_NAME      TEXT,
    DATE_FROM       TEXT CHECK (DATE_FROM <> ''),
    DATE_TO         TEXT CHECK (DATE_TO <> ''),
    MEMBER_NO       TEXT CHECK (MEMBER_NO <> ''),
    EMP_CONTRACT_NO TEXT CHECK (EMP_CONTRACT_NO <> ''),
    EMP_FACING_NO   TEXT CHECK (EMP_FACING_NO <> ''),
    CANCEL_DATE     TEXT CHECK (CANCEL_DATE <> ''),
    CONFIRM_DATE    TEXT CHECK (CONFIRM_DATE <> ''),
    I_EMP_NO        TEXT,
    I_IP            TEXT,
    I_DATE          TEXT,
    U_EMP_NO        TEXT,
    U_IP            TEXT,
    U_DATE          TEXT,
    PRIMARY KEY (EVENT_NO)
);

-- The golf part of an event; an event may have none.
CREATE TABLE FA010HH (
    EVENT_NO     TEXT NOT NULL CHECK (EVENT_NO <> ''),
    GOLF_REMARKS TEXT,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (EVENT_NO)
);

CREATE TABLE BA040MS (
    MEMBER_NO   TEXT NOT NULL CHECK (MEMBER_NO <> ''),
    MEMBER_NAME TEXT,
    I_EMP_NO    TEXT,
    I_IP        TEXT,
    I_DATE      TEXT,
    U_EMP_NO    TEXT,
    U_IP        TEXT,
    U_DATE      TEXT,
    PRIMARY KEY (MEMBER_NO)
);

CREATE TABLE AD010MS (
    SALES_EMP_NO   TEXT NOT NULL CHECK (SALES_EMP_NO <> ''),
    SALES_EMP_NAME TEXT,
    I_EMP_NO       TEXT,
    I_IP           TEXT,
    I_DATE         TEXT,
    U_EMP_NO       TEXT,
    U_IP           TEXT,
    U_DATE         TEXT,
    PRIMARY KEY (SALES_EMP_NO)
);
