-- Credit register of the finance system: a member may be billed later while
-- a row of TRUST_YN 'Y' covers the date.

CREATE TABLE KB010MS (
    MEMBER_NO TEXT NOT NULL CHECK (MEMBER_NO <> ''),
    DATE_FROM TEXT NOT NULL CHECK (DATE_FROM <> ''),
    DATE_TO   TEXT CHECK (DATE_TO <> ''),
    TRUST_YN  TEXT CHECK (TRUST_YN IN ('Y', 'N')),
    I_EMP_NO  TEXT,
    I_IP      TEXT,
    I_DATE    TEXT,
    U_EMP_NO  TEXT,
    U_IP      TEXT,
    U_DATE    TEXT,
    PRIMARY KEY (MEMBER_NO, DATE_FROM)
);
