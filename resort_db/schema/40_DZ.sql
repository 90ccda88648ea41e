-- Hotel: room buildings of the hotel outlets, reservation deposits.

CREATE TABLE DZ021MS (
    UPJANG_CODE  TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    DONG_GUBUN   TEXT NOT NULL CHECK (DONG_GUBUN <> ''),
    EXIST_ROOM   TEXT CHECK (EXIST_ROOM <> ''),
    DONG_NAME    TEXT,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (UPJANG_CODE, DONG_GUBUN)
);

CREATE TABLE DZ030MS (
    RSV_NO       TEXT NOT NULL CHECK (RSV_NO <> ''),
    DEPOSIT_SEQ  BIGINT NOT NULL,
    DEPOSIT_DATE TEXT,
    DEPOSIT_AMT  BIGINT NOT NULL DEFAULT 0,
    CANCEL_YN    TEXT CHECK (CANCEL_YN <> ''),
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (RSV_NO, DEPOSIT_SEQ)
);
