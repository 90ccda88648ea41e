-- Card approvals and cancellations, their signature pictures, cash receipts
-- of the golf desk's bills. The card and cash-receipt rows record what the
-- terminal has already done: rows are only ever added, a cancellation is a
-- row of its own with the amount negated.

CREATE TABLE IA030MS (
    SALE_DATE          TEXT NOT NULL CHECK (SALE_DATE <> ''),
    UPJANG_CODE        TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    POS_NO             TEXT NOT NULL CHECK (POS_NO <> ''),
    BILL_NO            TEXT NOT NULL CHECK (BILL_NO <> ''),
    PAY_SEQ            BIGINT NOT NULL,
    SALE_YN            TEXT CHECK (SALE_YN IN ('Y', 'N')),
    AGREE_YN           TEXT CHECK (AGREE_YN IN ('Y', 'N')),
    SALE_AMT           BIGINT NOT NULL DEFAULT 0,
    CARD_NO            TEXT,
    VALID_THRU         TEXT,
    HALBU_MONTH        BIGINT,
    AGREE_NO           TEXT,
    ORG_AGREE_NO       TEXT,
    CARD_COMPANY_CODE  TEXT,
    CARD_COMPANY_NAME  TEXT,
    ISSUE_COMPANY_CODE TEXT,
    ISSUE_COMPANY_NAME TEXT,
    CARD_JOIN_NO       TEXT,
    AGREE_DATE         TEXT,
    NORMAL_AGREE_YN    TEXT CHECK (NORMAL_AGREE_YN IN ('Y', 'N')),
    TRACK_TWO          TEXT,
    I_EMP_NO           TEXT,
    I_IP               TEXT,
    I_DATE             TEXT,
    U_EMP_NO           TEXT,
    U_IP               TEXT,
    U_DATE             TEXT,
    PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ)
);

-- Written by the program itself right after an approval or cancellation.
-- BYTEA is PostgreSQL's binary type; SQLite keeps the bytes as they come.
CREATE TABLE IA030DT (
    SALE_DATE    TEXT NOT NULL CHECK (SALE_DATE <> ''),
    UPJANG_CODE  TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    POS_NO       TEXT NOT NULL CHECK (POS_NO <> ''),
    BILL_NO      TEXT NOT NULL CHECK (BILL_NO <> ''),
    SALE_YN      TEXT NOT NULL CHECK (SALE_YN IN ('Y', 'N')),
    PAY_SEQ      BIGINT NOT NULL,
    SALE_AMT     TEXT,
    CARD_NO      TEXT,
    AGREE_NO     TEXT,
    SIGN_IMAGE   BYTEA,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ),
    FOREIGN KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ)
        REFERENCES IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ)
);

CREATE TABLE IA035MS (
    SALE_DATE     TEXT NOT NULL CHECK (SALE_DATE <> ''),
    UPJANG_CODE   TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    POS_NO        TEXT NOT NULL CHECK (POS_NO <> ''),
    BILL_NO       TEXT NOT NULL CHECK (BILL_NO <> ''),
    PAY_SEQ       BIGINT NOT NULL,
    SALE_YN       TEXT CHECK (SALE_YN IN ('Y', 'N')),
    AGREE_YN      TEXT CHECK (AGREE_YN IN ('Y', 'N')),
    INDIVIDUAL_YN TEXT CHECK (INDIVIDUAL_YN IN ('Y', 'N')),
    CARD_NO       TEXT,
    TRACK_TWO     TEXT,
    AGREE_AMT     BIGINT NOT NULL DEFAULT 0,
    AGREE_NO      TEXT,
    AGREE_DATE    TEXT,
    I_EMP_NO      TEXT,
    I_IP          TEXT,
    I_DATE        TEXT,
    U_EMP_NO      TEXT,
    U_IP          TEXT,
    U_DATE        TEXT,
    PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ)
);
