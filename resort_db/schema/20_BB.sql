-- Members (the membership system's tables) and the member view.
-- ID_NO and the contact columns marked (P) hold protected texts: written
-- through the protect routine, read through FN_ZA010MS_04, no length limit.

-- Membership accounts, keyed by the first eight characters of a member number.
CREATE TABLE AA010MS (
    MEMBER_NO     TEXT NOT NULL CHECK (MEMBER_NO <> ''),
    SALEINLOT_CNT TEXT,
    I_EMP_NO      TEXT,
    I_IP          TEXT,
    I_DATE        TEXT,
    U_EMP_NO      TEXT,
    U_IP          TEXT,
    U_DATE        TEXT,
    PRIMARY KEY (MEMBER_NO)
);

-- Members and the group accounts ("41..."). Active members begin "00" or "10".
CREATE TABLE BB010MS (
    MEMBER_NO         TEXT NOT NULL CHECK (MEMBER_NO <> ''),
    MEMBER_NAME       TEXT,
    MAIN_MEMBER_NO    TEXT CHECK (MAIN_MEMBER_NO <> ''),
    MEMBER_GROUP_CODE TEXT CHECK (MEMBER_GROUP_CODE <> ''),
    SEX_CODE          TEXT CHECK (SEX_CODE <> ''),
    BUYING_CODE       TEXT CHECK (BUYING_CODE <> ''),
    HAVE_NAME_CHECK   TEXT CHECK (HAVE_NAME_CHECK <> ''),
    GOLF_CODE         TEXT CHECK (GOLF_CODE <> ''),
    GOLF_RATE_CODE    TEXT CHECK (GOLF_RATE_CODE <> ''),
    ID_NO             TEXT,  -- (P)
    HOME_TEL          TEXT,  -- (P)
    HOME_POST         TEXT,
    HOME_ADDRESS1     TEXT,  -- (P)
    HOME_ADDRESS2     TEXT,  -- (P)
    OFFICE_TEL        TEXT,  -- (P)
    OFFICE_POST       TEXT,
    OFFICE_ADDRESS1   TEXT,
    OFFICE_ADDRESS2   TEXT,
    OFFICE_FAX        TEXT,
    MOBILE_TEL        TEXT,  -- (P)
    MEMBER_INFO       TEXT,
    USE_DATE_TO       TEXT CHECK (USE_DATE_TO <> ''),
    CANCEL_DATE       TEXT CHECK (CANCEL_DATE <> ''),
    I_EMP_NO          TEXT,
    I_IP              TEXT,
    I_DATE            TEXT,
    U_EMP_NO          TEXT,
    U_IP              TEXT,
    U_DATE            TEXT,
    PRIMARY KEY (MEMBER_NO)
);

-- Member photos (JPEG). BYTEA is PostgreSQL's binary type; SQLite stores the
-- bytes of a blob value unchanged under that type name.
CREATE TABLE BX010MS (
    MEMBER_NO    TEXT NOT NULL CHECK (MEMBER_NO <> ''),
    MEMBER_PHOTO BYTEA,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (MEMBER_NO)
);

-- Booking restrictions of a member.
CREATE TABLE CC060MS (
    MEMBER_NO      TEXT NOT NULL CHECK (MEMBER_NO <> ''),
    LIMIT_SEQ      BIGINT NOT NULL,
    CANCEL_YN      TEXT CHECK (CANCEL_YN IN ('Y', 'N')),
    LIMIT_BGN_DATE TEXT CHECK (LIMIT_BGN_DATE <> ''),
    LIMIT_END_DATE TEXT CHECK (LIMIT_END_DATE <> ''),
    I_EMP_NO       TEXT,
    I_IP           TEXT,
    I_DATE         TEXT,
    U_EMP_NO       TEXT,
    U_IP           TEXT,
    U_DATE         TEXT,
    PRIMARY KEY (MEMBER_NO, LIMIT_SEQ)
);

-- Members with the name of their main member; protected columns stay protected.
CREATE VIEW BB010VE AS
SELECT B.MEMBER_NO,
       B.MEMBER_NAME,
       B.MAIN_MEMBER_NO,
       M.MEMBER_NAME AS MAIN_MEMBER_NAME,
       B.MEMBER_GROUP_CODE,
       B.SEX_CODE,
       B.BUYING_CODE,
       B.HAVE_NAME_CHECK,
       B.GOLF_CODE,
       B.GOLF_RATE_CODE,
       B.ID_NO,
       B.HOME_TEL,
       B.HOME_POST,
       B.HOME_ADDRESS1,
       B.HOME_ADDRESS2,
       B.OFFICE_TEL,
       B.OFFICE_POST,
       B.OFFICE_ADDRESS1,
       B.OFFICE_ADDRESS2,
       B.OFFICE_FAX,
       B.MOBILE_TEL,
       B.MEMBER_INFO,
       B.USE_DATE_TO,
       B.CANCEL_DATE
  FROM BB010MS B
  LEFT JOIN BB010MS M ON M.MEMBER_NO = B.MAIN_MEMBER_NO;
