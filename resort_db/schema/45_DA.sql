-- Hotel stays (the hotel front's tables), their charge-transfer settings, and
-- the golf charges deferred to a room.

-- ROOM_NO is the building value (DZ021MS.DONG_GUBUN) followed by the room
-- number; OUT_YN 'N' while the guest is in house.
CREATE TABLE DA010MS (
    UPJANG_CODE   TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    RSV_NO        TEXT NOT NULL CHECK (RSV_NO <> ''),
    MANAGE_NO     TEXT NOT NULL CHECK (MANAGE_NO <> ''),
    ROOM_NO       TEXT CHECK (ROOM_NO <> ''),
    OUT_YN        TEXT NOT NULL DEFAULT 'N' CHECK (OUT_YN IN ('Y', 'N')),
    MEMBER_NO     TEXT CHECK (MEMBER_NO <> ''),
    MEMBER_NAME   TEXT,
    GUEST_NAME    TEXT,
    CHECKIN_DATE  TEXT CHECK (CHECKIN_DATE <> ''),
    CHECKOUT_DATE TEXT CHECK (CHECKOUT_DATE <> ''),
    MOBILE_TEL    TEXT,
    I_EMP_NO      TEXT,
    I_IP          TEXT,
    I_DATE        TEXT,
    U_EMP_NO      TEXT,
    U_IP          TEXT,
    U_DATE        TEXT,
    PRIMARY KEY (UPJANG_CODE, RSV_NO, MANAGE_NO)
);

CREATE INDEX IX_DA010MS_ROOM ON DA010MS (UPJANG_CODE, ROOM_NO);

-- Where the charges of one outlet (MENU_CODE '2001' = the golf desk) of a
-- stay are transferred to.
CREATE TABLE DA050DT (
    UPJANG_CODE    TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    RSV_NO         TEXT NOT NULL CHECK (RSV_NO <> ''),
    MANAGE_NO      TEXT NOT NULL CHECK (MANAGE_NO <> ''),
    MENU_CODE      TEXT NOT NULL CHECK (MENU_CODE <> ''),
    TO_UPJANG_CODE TEXT CHECK (TO_UPJANG_CODE <> ''),
    TO_RSV_NO      TEXT CHECK (TO_RSV_NO <> ''),
    TO_MANAGE_NO   TEXT CHECK (TO_MANAGE_NO <> ''),
    I_EMP_NO       TEXT,
    I_IP           TEXT,
    I_DATE         TEXT,
    U_EMP_NO       TEXT,
    U_IP           TEXT,
    U_DATE         TEXT,
    PRIMARY KEY (UPJANG_CODE, RSV_NO, MANAGE_NO, MENU_CODE)
);

-- Golf charges deferred to a room: the golf bill that raised them ("2001",
-- the visit) and a number per bill. TRANSFER_YN 'Y' once the hotel front
-- moved the charge to the guest's folio.
CREATE TABLE DA060MS (
    TASK_DATE         TEXT NOT NULL CHECK (TASK_DATE <> ''),
    RAISE_UPJANG_CODE TEXT NOT NULL CHECK (RAISE_UPJANG_CODE <> ''),
    LOCKER_NO         TEXT NOT NULL CHECK (LOCKER_NO <> ''),
    LOCKER_SEQ        BIGINT NOT NULL,
    DEFER_SEQ         BIGINT NOT NULL,
    UPJANG_CODE       TEXT CHECK (UPJANG_CODE <> ''),
    RSV_NO            TEXT CHECK (RSV_NO <> ''),
    MANAGE_NO         TEXT CHECK (MANAGE_NO <> ''),
    DEFERED_AMT       BIGINT NOT NULL DEFAULT 0,
    CO_UPJANG_CODE    TEXT CHECK (CO_UPJANG_CODE <> ''),
    CO_RSV_NO         TEXT CHECK (CO_RSV_NO <> ''),
    CO_MANAGE_NO      TEXT CHECK (CO_MANAGE_NO <> ''),
    CO_TASK_DATE      TEXT CHECK (CO_TASK_DATE <> ''),
    FIRST_UPJANG_CODE TEXT CHECK (FIRST_UPJANG_CODE <> ''),
    FIRST_RSV_NO      TEXT CHECK (FIRST_RSV_NO <> ''),
    FIRST_MANAGE_NO   TEXT CHECK (FIRST_MANAGE_NO <> ''),
    FIRST_TASK_DATE   TEXT CHECK (FIRST_TASK_DATE <> ''),
    TRANSFER_YN       TEXT NOT NULL DEFAULT 'N' CHECK (TRANSFER_YN IN ('Y', 'N')),
    I_EMP_NO          TEXT,
    I_IP              TEXT,
    I_DATE            TEXT,
    U_EMP_NO          TEXT,
    U_IP              TEXT,
    U_DATE            TEXT,
    PRIMARY KEY (TASK_DATE, RAISE_UPJANG_CODE, LOCKER_NO, LOCKER_SEQ, DEFER_SEQ)
);
