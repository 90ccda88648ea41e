-- Green-fee tariff behind pricing. An empty discount, business or round kind
-- matches any visitor; the most specific matching row wins.
CREATE TABLE HZ010MS (
    TARIFF_SEQ      BIGINT NOT NULL,
    CHARGE_GUBUN    TEXT NOT NULL CHECK (CHARGE_GUBUN <> ''),
    RATE_GUBUN      TEXT CHECK (RATE_GUBUN <> ''),
    BUSINESS_GUBUN  TEXT CHECK (BUSINESS_GUBUN <> ''),
    ROUND_GUBUN     TEXT CHECK (ROUND_GUBUN <> ''),
    DATE_FROM       TEXT CHECK (DATE_FROM <> ''),
    DATE_TO         TEXT CHECK (DATE_TO <> ''),
    GUEST_TYPE      TEXT CHECK (GUEST_TYPE <> ''),
    GREEN_FEE       BIGINT NOT NULL,
    EXCISE_AMT      BIGINT NOT NULL DEFAULT 0,
    EDU_AMT         BIGINT NOT NULL DEFAULT 0,
    VILLAGE_AMT     BIGINT NOT NULL DEFAULT 0,
    SPORTS_AMT      BIGINT NOT NULL DEFAULT 0,
    TOUR_AMT        BIGINT NOT NULL DEFAULT 0,
    ASSOC_AMT       BIGINT NOT NULL DEFAULT 0,
    I_EMP_NO        TEXT,
    I_IP            TEXT,
    I_DATE          TEXT,
    U_EMP_NO        TEXT,
    U_IP            TEXT,
    U_DATE          TEXT,
    PRIMARY KEY (TARIFF_SEQ)
);

-- Two rows for the same kinds from the same date would make the price depend
-- on row order; the empty kinds take part in the key as ''.
CREATE UNIQUE INDEX HZ010MS_UK ON HZ010MS (CHARGE_GUBUN, COALESCE(RATE_GUBUN, ''),
    COALESCE(BUSINESS_GUBUN, ''), COALESCE(ROUND_GUBUN, ''), COALESCE(DATE_FROM, ''));
