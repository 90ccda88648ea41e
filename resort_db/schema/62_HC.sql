-- Closing of a business day. CLOSE_YN "Y" closes the date for the front
-- desk; a missing row or any other value means open.

CREATE TABLE HC010MS (
    SALE_DATE       TEXT NOT NULL CHECK (SALE_DATE <> ''),
    CLOSE_YN        TEXT CHECK (CLOSE_YN <> ''),
    CLOSE_EMP_NO    TEXT CHECK (CLOSE_EMP_NO <> ''),
    CLOSE_DATE      TEXT CHECK (CLOSE_DATE <> ''),
    CANCEL_EMP_NO   TEXT CHECK (CANCEL_EMP_NO <> ''),
    CANCEL_EMP_NAME TEXT,
    CANCEL_DATE     TEXT CHECK (CANCEL_DATE <> ''),
    I_EMP_NO        TEXT,
    I_IP            TEXT,
    I_DATE          TEXT,
    U_EMP_NO        TEXT,
    U_IP            TEXT,
    U_DATE          TEXT,
    PRIMARY KEY (SALE_DATE)
);
