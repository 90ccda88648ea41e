-- Sales lines and payments of the points of sale, card approvals and
-- cancellations, their signature pictures, cash receipts of the golf desk's
-- bills, vouchers and prepaid cards used at the desk. The card and
-- cash-receipt rows record what the terminal has already done: rows are only
-- ever added, a cancellation is a row of its own with the amount negated.

-- Sales lines under the sales system's outlet and POS codes. Rows of outlet
-- '2001' are written only by the sales-accounting close of the golf desk:
-- their presence for a date means that date is closed there.
CREATE TABLE IA010MS (
    SALE_DATE    TEXT NOT NULL CHECK (SALE_DATE <> ''),
    UPJANG_CODE  TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    POS_NO       TEXT NOT NULL CHECK (POS_NO <> ''),
    BILL_NO      TEXT NOT NULL CHECK (BILL_NO <> ''),
    BILL_SEQ     BIGINT NOT NULL,
    SALE_YN      TEXT NOT NULL DEFAULT 'Y' CHECK (SALE_YN IN ('Y', 'N')),
    MENU_CODE    TEXT CHECK (MENU_CODE <> ''),
    UNIT_AMT     BIGINT NOT NULL DEFAULT 0,
    SALE_QTY     BIGINT NOT NULL DEFAULT 0,
    DC_RATE      BIGINT NOT NULL DEFAULT 0,
    DC_AMT       BIGINT NOT NULL DEFAULT 0,
    SALE_AMT     BIGINT NOT NULL DEFAULT 0,
    NET_AMT      BIGINT NOT NULL DEFAULT 0,
    COOK_METHOD  TEXT CHECK (COOK_METHOD IN ('Y', 'N')),
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ)
);

-- an outlet's sales over the year (the work report), not every outlet's
CREATE INDEX IX_IA010MS_UPJANG ON IA010MS (UPJANG_CODE, SALE_DATE);

-- Payment lines of a bill. PAY_SEQ links a card line ("120") to its IA030MS
-- row and a cash line ("110"/"170") to its IA035MS row of the same bill.
CREATE TABLE IA020MS (
    SALE_DATE    TEXT NOT NULL CHECK (SALE_DATE <> ''),
    UPJANG_CODE  TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    POS_NO       TEXT NOT NULL CHECK (POS_NO <> ''),
    BILL_NO      TEXT NOT NULL CHECK (BILL_NO <> ''),
    LINE_SEQ     BIGINT NOT NULL,
    PAY_CODE     TEXT NOT NULL CHECK (PAY_CODE <> ''),
    SALE_AMT     BIGINT NOT NULL DEFAULT 0,
    PAY_SEQ      BIGINT,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, LINE_SEQ)
);

-- CANCEL_UNKNOWN_YN (ours) 'Y' on an approval whose cancellation reached the
-- terminal but whose answer was lost: refunded or not, only the terminal
-- knows. NULL otherwise; a recorded cancellation clears it.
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
    CANCEL_UNKNOWN_YN  TEXT CHECK (CANCEL_UNKNOWN_YN = 'Y'),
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

-- Cash receipts of the golf desk's bills. AGREE_NO is the number the
-- terminal gave the row; ORG_AGREE_NO (ours), on a cancellation, the approval
-- it takes back, as IA030MS has it for cards.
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
    ORG_AGREE_NO  TEXT,
    I_EMP_NO      TEXT,
    I_IP          TEXT,
    I_DATE        TEXT,
    U_EMP_NO      TEXT,
    U_IP          TEXT,
    U_DATE        TEXT,
    PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ)
);

-- Vouchers used on a golf bill, one row per voucher row of the payment (a
-- voucher number may come more than once).
CREATE TABLE IA040MS (
    SALE_DATE    TEXT NOT NULL CHECK (SALE_DATE <> ''),
    UPJANG_CODE  TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    POS_NO       TEXT NOT NULL CHECK (POS_NO <> ''),
    BILL_NO      TEXT NOT NULL CHECK (BILL_NO <> ''),
    SEQ_NO       BIGINT NOT NULL,
    PUB_NO       TEXT CHECK (PUB_NO <> ''),
    PUB_KIND     TEXT CHECK (PUB_KIND <> ''),
    PUB_AMT      BIGINT NOT NULL DEFAULT 0,
    USE_AMT      BIGINT NOT NULL DEFAULT 0,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO)
);

-- Prepaid cards sold at the golf desk with a cash receipt. SALE_DATE is the
-- calendar day of the sale, as passed.
CREATE TABLE IA050MS (
    SALE_DATE     TEXT NOT NULL CHECK (SALE_DATE <> ''),
    LOCKER_NO     TEXT NOT NULL CHECK (LOCKER_NO <> ''),
    LOCKER_SEQ    BIGINT NOT NULL,
    SEQ_NO        BIGINT NOT NULL,
    SUNBUL_AMT    BIGINT NOT NULL DEFAULT 0,
    SUNBUL_CARDNO TEXT CHECK (SUNBUL_CARDNO <> ''),
    I_EMP_NO      TEXT,
    I_IP          TEXT,
    I_DATE        TEXT,
    U_EMP_NO      TEXT,
    U_IP          TEXT,
    U_DATE        TEXT,
    PRIMARY KEY (SALE_DATE, LOCKER_NO, LOCKER_SEQ, SEQ_NO)
);
