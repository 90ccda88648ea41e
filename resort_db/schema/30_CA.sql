-- Reservations (the reservation system's tables): the tee sheet, bookings,
-- package coupons and the coupon sends of the golf desk.
-- CA020MS.MOBILE_NO (P) holds a protected text: written through the protect
-- routine, read through FN_ZA010MS_04, no length limit.

-- Tee sheet: one row per bookable tee time of a date.
CREATE TABLE CX032MS (
    USE_DATE    TEXT NOT NULL CHECK (USE_DATE <> ''),
    COURSE_CODE TEXT NOT NULL CHECK (COURSE_CODE <> ''),
    TEE_TIME    TEXT NOT NULL CHECK (TEE_TIME <> ''),
    STATUS_CODE TEXT CHECK (STATUS_CODE <> ''),
    BU_CODE     TEXT CHECK (BU_CODE <> ''),
    I_EMP_NO    TEXT,
    I_IP        TEXT,
    I_DATE      TEXT,
    U_EMP_NO    TEXT,
    U_IP        TEXT,
    U_DATE      TEXT,
    PRIMARY KEY (USE_DATE, COURSE_CODE, TEE_TIME)
);

-- Reservations; RSV_NO is unique over all dates. For the kinds "03", "06"
-- and "09" MEMBER_NO holds the event number.
CREATE TABLE CA020MS (
    RSV_NO         TEXT NOT NULL CHECK (RSV_NO <> ''),
    COME_DATE      TEXT CHECK (COME_DATE <> ''),
    COURSE_CODE    TEXT CHECK (COURSE_CODE <> ''),
    COME_TIME      TEXT CHECK (COME_TIME <> ''),
    STATUS_CODE    TEXT CHECK (STATUS_CODE <> ''),
    RSV_GUBUN      TEXT CHECK (RSV_GUBUN <> ''),
    MEMBER_NO      TEXT CHECK (MEMBER_NO <> ''),
    ACCEPT_NO      TEXT CHECK (ACCEPT_NO <> ''),
    GUEST_TYPE     TEXT CHECK (GUEST_TYPE <> ''),
    CHARGE_GUBUN   TEXT CHECK (CHARGE_GUBUN <> ''),
    RATE_GUBUN     TEXT CHECK (RATE_GUBUN <> ''),
    GUEST_NAME     TEXT,
    GUEST_ID_NO    TEXT,
    GUEST_TEL_NO   TEXT,
    VIP_YN         TEXT CHECK (VIP_YN IN ('Y', 'N')),
    MOBILE_NO      TEXT,  -- (P)
    PERSON_CNT     BIGINT,
    ACCEPT_NAME    TEXT,
    ACCEPT_TEL_NO  TEXT,
    RSV_WAY        TEXT CHECK (RSV_WAY <> ''),
    AUTO_CANCEL_YN TEXT CHECK (AUTO_CANCEL_YN <> ''),
    REMARKS        TEXT,
    I_EMP_NO       TEXT,
    I_IP           TEXT,
    I_DATE         TEXT,
    U_EMP_NO       TEXT,
    U_IP           TEXT,
    U_DATE         TEXT,
    PRIMARY KEY (RSV_NO)
);

CREATE INDEX IX_CA020MS_SLOT ON CA020MS (COME_DATE, COURSE_CODE, COME_TIME);

-- Package coupon lines of a golf reservation.
CREATE TABLE CA022MS (
    RSV_NO       TEXT NOT NULL CHECK (RSV_NO <> ''),
    COUPON_NO    TEXT NOT NULL CHECK (COUPON_NO <> ''),
    PKG_RSV_NO   TEXT CHECK (PKG_RSV_NO <> ''),
    UPJANG_CODE  TEXT CHECK (UPJANG_CODE <> ''),
    CHARGE_GUBUN TEXT CHECK (CHARGE_GUBUN <> ''),
    COME_DATE    TEXT CHECK (COME_DATE <> ''),
    COME_TIME    TEXT CHECK (COME_TIME <> ''),
    GUEST_NAME   TEXT,
    TEL_NO       TEXT,
    REMARKS      TEXT,
    FOOD_YN      TEXT CHECK (FOOD_YN <> ''),
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (RSV_NO, COUPON_NO)
);

-- Package reservations.
CREATE TABLE CA010MS (
    RSV_NO       TEXT NOT NULL CHECK (RSV_NO <> ''),
    CHECKIN_DATE TEXT CHECK (CHECKIN_DATE <> ''),
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (RSV_NO)
);

-- What the golf desk sent for a coupon; SEND_SEQ numbered per coupon by the writer.
CREATE TABLE CA023MS (
    RSV_NO      TEXT NOT NULL CHECK (RSV_NO <> ''),
    COUPON_NO   TEXT NOT NULL CHECK (COUPON_NO <> ''),
    SEND_SEQ    BIGINT NOT NULL,
    UPJANG_CODE TEXT CHECK (UPJANG_CODE <> ''),
    GUBUN       TEXT CHECK (GUBUN <> ''),
    CHARGE_NAME TEXT,
    COME_DATE   TEXT CHECK (COME_DATE <> ''),
    COME_TIME   TEXT CHECK (COME_TIME <> ''),
    GUEST_NAME  TEXT,
    TEL_NO      TEXT,
    REMARKS     TEXT,
    SEND_DATE   TEXT CHECK (SEND_DATE <> ''),
    I_EMP_NO    TEXT,
    I_IP        TEXT,
    I_DATE      TEXT,
    U_EMP_NO    TEXT,
    U_IP        TEXT,
    U_DATE      TEXT,
    PRIMARY KEY (RSV_NO, COUPON_NO, SEND_SEQ)
);
