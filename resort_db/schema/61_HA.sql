-- Golf front desk: visits, their sales lines, outlet post-pay lines,
-- payments, prepayments, settlements, fee changes, settlement marks,
-- receipt lines, the caddie and cart places of a tee slot, and the lockers.
--
-- A visit is (SALE_DATE, LOCKER_NO, LOCKER_SEQ); a team is (SALE_DATE,
-- COME_COURSE, COME_TIME). LOCKER_SEQ stays a single digit because the
-- desk's bill numbers are the locker followed by it. Amounts are whole won.

CREATE TABLE HA010MS (
    SALE_DATE        TEXT NOT NULL CHECK (SALE_DATE <> ''),
    LOCKER_NO        TEXT NOT NULL CHECK (LOCKER_NO <> ''),
    LOCKER_SEQ       BIGINT NOT NULL CHECK (LOCKER_SEQ BETWEEN 1 AND 9),
    COME_COURSE      TEXT CHECK (COME_COURSE <> ''),
    COME_TIME        TEXT CHECK (COME_TIME <> ''),
    COME_SEQ         BIGINT,
    COME_NAME        TEXT,
    MEMBER_NO        TEXT CHECK (MEMBER_NO <> ''),
    EVENT_NO         TEXT CHECK (EVENT_NO <> ''),
    RSV_NO           TEXT CHECK (RSV_NO <> ''),
    VIP_YN           TEXT CHECK (VIP_YN IN ('Y', 'N')),
    RSV_GUBUN        TEXT CHECK (RSV_GUBUN <> ''),
    JIBUL_LOCKER_NO  TEXT CHECK (JIBUL_LOCKER_NO <> ''),
    JIBUL_LOCKER_SEQ BIGINT,
    CHARGE_GUBUN     TEXT CHECK (CHARGE_GUBUN <> ''),
    RATE_GUBUN       TEXT CHECK (RATE_GUBUN <> ''),
    GUEST_TYPE       TEXT CHECK (GUEST_TYPE <> ''),
    BUSINESS_GUBUN   TEXT CHECK (BUSINESS_GUBUN <> ''),
    DETAIL_GUBUN     TEXT CHECK (DETAIL_GUBUN <> ''),
    ROUND_GUBUN      TEXT CHECK (ROUND_GUBUN <> ''),
    DOME_GUBUN       TEXT CHECK (DOME_GUBUN <> ''),
    SEX_GUBUN        TEXT CHECK (SEX_GUBUN <> ''),
    CHECKIN_TIME     TEXT CHECK (CHECKIN_TIME <> ''),
    CHECKOUT_TIME    TEXT CHECK (CHECKOUT_TIME <> ''),
    PREPAY_TIME      TEXT CHECK (PREPAY_TIME <> ''),
    PAY_YN           TEXT NOT NULL DEFAULT 'N' CHECK (PAY_YN IN ('Y', 'N')),
    REMARKS          TEXT,
    I_EMP_NO         TEXT,
    I_IP             TEXT,
    I_DATE           TEXT,
    U_EMP_NO         TEXT,
    U_IP             TEXT,
    U_DATE           TEXT,
    PRIMARY KEY (SALE_DATE, LOCKER_NO, LOCKER_SEQ)
);

CREATE INDEX IX_HA010MS_TEAM ON HA010MS (SALE_DATE, COME_COURSE, COME_TIME);
CREATE INDEX IX_HA010MS_RSV ON HA010MS (RSV_NO);
CREATE INDEX IX_HA010MS_JIBUL ON HA010MS (SALE_DATE, JIBUL_LOCKER_NO, JIBUL_LOCKER_SEQ);
CREATE INDEX IX_HA010MS_EVENT ON HA010MS (SALE_DATE, EVENT_NO);
CREATE INDEX IX_HA010MS_MEMBER ON HA010MS (MEMBER_NO);
-- the visit history: a locker or a name over all days, a member family
CREATE INDEX IX_HA010MS_LOCKER ON HA010MS (LOCKER_NO, SALE_DATE);
CREATE INDEX IX_HA010MS_NAME ON HA010MS (COME_NAME);
-- the visit history over all days in its order, newest day first: its pages read from here
CREATE INDEX IX_HA010MS_HISTORY ON HA010MS (SALE_DATE DESC, COME_TIME, COME_COURSE, LOCKER_NO, LOCKER_SEQ);
-- a member family's visits in the history's order: the first page read without sorting every visit
CREATE INDEX IX_HA010MS_FAMILY ON HA010MS (SUBSTR(MEMBER_NO, 1, 8), SALE_DATE DESC, COME_TIME, MEMBER_NO, LOCKER_NO, LOCKER_SEQ);
CREATE INDEX IX_HA010MS_OPEN ON HA010MS (SALE_DATE, LOCKER_NO, PAY_YN);
-- the work report's visitors of the year by charge kind, read from the index alone
CREATE INDEX IX_HA010MS_CHARGE ON HA010MS (SALE_DATE, CHARGE_GUBUN);

-- Sales lines of a visit: "21" green fee, "22" cart fee, "23" rentals.
-- Every line carries its full tax split.
CREATE TABLE HA020MS (
    SALE_DATE        TEXT NOT NULL CHECK (SALE_DATE <> ''),
    LOCKER_NO        TEXT NOT NULL CHECK (LOCKER_NO <> ''),
    LOCKER_SEQ       BIGINT NOT NULL,
    LINE_SEQ         BIGINT NOT NULL,
    COME_COURSE      TEXT CHECK (COME_COURSE <> ''),
    COME_TIME        TEXT CHECK (COME_TIME <> ''),
    MENU_GUBUN       TEXT NOT NULL CHECK (MENU_GUBUN <> ''),
    MENU_CODE        TEXT NOT NULL CHECK (MENU_CODE <> ''),
    MENU_ITEM1       TEXT CHECK (MENU_ITEM1 <> ''),
    MENU_ITEM2       TEXT CHECK (MENU_ITEM2 <> ''),
    MENU_ITEM3       TEXT CHECK (MENU_ITEM3 <> ''),
    MENU_ITEM4       TEXT CHECK (MENU_ITEM4 <> ''),
    MENU_ITEM5       TEXT CHECK (MENU_ITEM5 <> ''),
    PREPAY_GUBUN     TEXT NOT NULL DEFAULT 'D' CHECK (PREPAY_GUBUN IN ('D', 'P')),
    MEMBER_NO        TEXT CHECK (MEMBER_NO <> ''),
    ACCEPT_MEMBER_NO TEXT CHECK (ACCEPT_MEMBER_NO <> ''),
    UNIT_AMT         BIGINT NOT NULL DEFAULT 0,
    SALE_QTY         BIGINT NOT NULL DEFAULT 0,
    SALE_AMT         BIGINT NOT NULL DEFAULT 0,
    NET_AMT          BIGINT NOT NULL DEFAULT 0,
    VAT_AMT          BIGINT NOT NULL DEFAULT 0,
    EXCISE_AMT       BIGINT NOT NULL DEFAULT 0,
    EDU_AMT          BIGINT NOT NULL DEFAULT 0,
    VILLAGE_AMT      BIGINT NOT NULL DEFAULT 0,
    SPORTS_AMT       BIGINT NOT NULL DEFAULT 0,
    TOUR_AMT         BIGINT NOT NULL DEFAULT 0,
    ASSOC_AMT        BIGINT NOT NULL DEFAULT 0,
    I_EMP_NO         TEXT,
    I_IP             TEXT,
    I_DATE           TEXT,
    U_EMP_NO         TEXT,
    U_IP             TEXT,
    U_DATE           TEXT,
    PRIMARY KEY (SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ),
    FOREIGN KEY (SALE_DATE, LOCKER_NO, LOCKER_SEQ) REFERENCES HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ),
    CHECK (SALE_AMT = NET_AMT + VAT_AMT + EXCISE_AMT + EDU_AMT + VILLAGE_AMT + SPORTS_AMT + TOUR_AMT + ASSOC_AMT)
);

-- the work report's net sales of a menu kind over the year, read from the index alone
CREATE INDEX IX_HA020MS_MENU ON HA020MS (MENU_GUBUN, SALE_DATE, NET_AMT);
-- a member's lines and a group account's lines over a period (the results inquiries)
CREATE INDEX IX_HA020MS_MEMBER ON HA020MS (MEMBER_NO, SALE_DATE);
CREATE INDEX IX_HA020MS_ACCEPT ON HA020MS (ACCEPT_MEMBER_NO, SALE_DATE);

-- Outlet bill lines charged to a locker. The definite pair (DECI_...) names
-- the open visit of that locker on the date whenever it is set. PREPAY_YN 'Y':
-- a "1901"/"7901" line the visit's prepayment collected (PR_HAI020_01).
CREATE TABLE HA030MS (
    SALE_DATE       TEXT NOT NULL CHECK (SALE_DATE <> ''),
    UPJANG_CODE     TEXT NOT NULL CHECK (UPJANG_CODE <> ''),
    POS_NO          TEXT NOT NULL CHECK (POS_NO <> ''),
    BILL_NO         TEXT NOT NULL CHECK (BILL_NO <> ''),
    SEQ_NO          TEXT NOT NULL CHECK (SEQ_NO <> ''),
    SALE_YN         TEXT NOT NULL DEFAULT 'Y' CHECK (SALE_YN IN ('Y', 'N')),
    SALE_AMT        BIGINT NOT NULL DEFAULT 0,
    HOTEL_RSV_NO    TEXT CHECK (HOTEL_RSV_NO <> ''),
    HOTEL_MANAGE_NO TEXT CHECK (HOTEL_MANAGE_NO <> ''),
    HOTEL_SEQ_NO    TEXT CHECK (HOTEL_SEQ_NO <> ''),
    SAVE_GUBUN      TEXT CHECK (SAVE_GUBUN <> ''),
    TEMP_LOCKER_NO  TEXT CHECK (TEMP_LOCKER_NO <> ''),
    TEMP_LOCKER_SEQ BIGINT,
    DECI_LOCKER_NO  TEXT CHECK (DECI_LOCKER_NO <> ''),
    DECI_LOCKER_SEQ BIGINT,
    PREPAY_YN       TEXT NOT NULL DEFAULT 'N' CHECK (PREPAY_YN IN ('Y', 'N')),
    I_EMP_NO        TEXT,
    I_IP            TEXT,
    I_DATE          TEXT,
    U_EMP_NO        TEXT,
    U_IP            TEXT,
    U_DATE          TEXT,
    PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO)
);

CREATE INDEX IX_HA030MS_DECI ON HA030MS (SALE_DATE, DECI_LOCKER_NO, DECI_LOCKER_SEQ);

-- Payments of a prepayment, by the paying visit.
CREATE TABLE HA040MS (
    SALE_DATE         TEXT NOT NULL CHECK (SALE_DATE <> ''),
    LOCKER_NO         TEXT NOT NULL CHECK (LOCKER_NO <> ''),
    LOCKER_SEQ        BIGINT NOT NULL,
    PAY_SEQ           BIGINT NOT NULL,
    PAY_CODE          TEXT NOT NULL CHECK (PAY_CODE <> ''),
    PAY_AMT           BIGINT NOT NULL DEFAULT 0,
    MEMBER_NO         TEXT CHECK (MEMBER_NO <> ''),
    MEMBER_NAME       TEXT,
    HOTEL_UPJANG_CODE TEXT CHECK (HOTEL_UPJANG_CODE <> ''),
    HOTEL_RSV_NO      TEXT CHECK (HOTEL_RSV_NO <> ''),
    HOTEL_MANAGE_NO   TEXT CHECK (HOTEL_MANAGE_NO <> ''),
    HOTEL_SEQ_NO      TEXT CHECK (HOTEL_SEQ_NO <> ''),
    HOTEL_ROOM_NO     TEXT CHECK (HOTEL_ROOM_NO <> ''),
    REMARKS           TEXT,
    I_EMP_NO          TEXT,
    I_IP              TEXT,
    I_DATE            TEXT,
    U_EMP_NO          TEXT,
    U_IP              TEXT,
    U_DATE            TEXT,
    PRIMARY KEY (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_SEQ)
);

-- Payments of a settlement, by the paying visit (same shape).
CREATE TABLE HA050MS (
    SALE_DATE         TEXT NOT NULL CHECK (SALE_DATE <> ''),
    LOCKER_NO         TEXT NOT NULL CHECK (LOCKER_NO <> ''),
    LOCKER_SEQ        BIGINT NOT NULL,
    PAY_SEQ           BIGINT NOT NULL,
    PAY_CODE          TEXT NOT NULL CHECK (PAY_CODE <> ''),
    PAY_AMT           BIGINT NOT NULL DEFAULT 0,
    MEMBER_NO         TEXT CHECK (MEMBER_NO <> ''),
    MEMBER_NAME       TEXT,
    HOTEL_UPJANG_CODE TEXT CHECK (HOTEL_UPJANG_CODE <> ''),
    HOTEL_RSV_NO      TEXT CHECK (HOTEL_RSV_NO <> ''),
    HOTEL_MANAGE_NO   TEXT CHECK (HOTEL_MANAGE_NO <> ''),
    HOTEL_SEQ_NO      TEXT CHECK (HOTEL_SEQ_NO <> ''),
    HOTEL_ROOM_NO     TEXT CHECK (HOTEL_ROOM_NO <> ''),
    REMARKS           TEXT,
    I_EMP_NO          TEXT,
    I_IP              TEXT,
    I_DATE            TEXT,
    U_EMP_NO          TEXT,
    U_IP              TEXT,
    U_DATE            TEXT,
    PRIMARY KEY (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_SEQ)
);

-- One row per visit of a prepayment; the rows of one prepayment share PAY_NO.
-- PAY_NO cannot be a key (it spans several visits): the prepayment writer
-- refuses a number already used by another pay unit of the date.
CREATE TABLE HA060MS (
    SALE_DATE       TEXT NOT NULL CHECK (SALE_DATE <> ''),
    LOCKER_NO       TEXT NOT NULL CHECK (LOCKER_NO <> ''),
    LOCKER_SEQ      BIGINT NOT NULL,
    PAY_NO          BIGINT NOT NULL,
    COME_NAME       TEXT,
    MEMBER_NO       TEXT CHECK (MEMBER_NO <> ''),
    PAY_UNIT        TEXT CHECK (PAY_UNIT <> ''),
    SALE_TOT_AMT    BIGINT NOT NULL DEFAULT 0,
    PREPAY_TOT_AMT  BIGINT NOT NULL DEFAULT 0,
    PREPAY_ENTR_AMT BIGINT NOT NULL DEFAULT 0,
    PREPAY_CART_AMT BIGINT NOT NULL DEFAULT 0,
    PREPAY_RENT_AMT BIGINT NOT NULL DEFAULT 0,
    PREPAY_ENTR     TEXT CHECK (PREPAY_ENTR IN ('Y', 'N')),
    PREPAY_CART     TEXT CHECK (PREPAY_CART IN ('Y', 'N')),
    PREPAY_RENT     TEXT CHECK (PREPAY_RENT IN ('Y', 'N')),
    PAY_YN          TEXT CHECK (PAY_YN IN ('Y', 'N')),
    I_EMP_NO        TEXT,
    I_IP            TEXT,
    I_DATE          TEXT,
    U_EMP_NO        TEXT,
    U_IP            TEXT,
    U_DATE          TEXT,
    PRIMARY KEY (SALE_DATE, LOCKER_NO, LOCKER_SEQ)
);

CREATE INDEX IX_HA060MS_PAY_NO ON HA060MS (SALE_DATE, PAY_NO);

-- One row per visit of a settlement; the rows of one settlement share PAY_NO
-- (not a key for the same reason as in HA060MS). NET_AMT, EXCISE_AMT,
-- EDU_AMT, VILLAGE_AMT and LOCKER_NO_PLUS hold comma lists after a merge.
CREATE TABLE HA070MS (
    SALE_DATE          TEXT NOT NULL CHECK (SALE_DATE <> ''),
    LOCKER_NO          TEXT NOT NULL CHECK (LOCKER_NO <> ''),
    LOCKER_SEQ         BIGINT NOT NULL,
    PAY_NO             BIGINT NOT NULL,
    MEMBER_NO          TEXT CHECK (MEMBER_NO <> ''),
    COME_NAME          TEXT,
    PAY_UNIT           TEXT CHECK (PAY_UNIT <> ''),
    SALE_TOT_AMT       BIGINT NOT NULL DEFAULT 0,
    PREPAY_ENTR_AMT    BIGINT NOT NULL DEFAULT 0,
    PREPAY_CART_AMT    BIGINT NOT NULL DEFAULT 0,
    PREPAY_RENT_AMT    BIGINT NOT NULL DEFAULT 0,
    PREPAY_TOT_AMT     BIGINT NOT NULL DEFAULT 0,
    PAY_ENTR_AMT       BIGINT NOT NULL DEFAULT 0,
    PAY_CART_AMT       BIGINT NOT NULL DEFAULT 0,
    PAY_RENT_AMT       BIGINT NOT NULL DEFAULT 0,
    PAY_HUBL_AMT       BIGINT NOT NULL DEFAULT 0,
    PAY_TOT_AMT        BIGINT NOT NULL DEFAULT 0,
    PAY_YN             TEXT CHECK (PAY_YN IN ('Y', 'N')),
    LOUNGE_AMT         BIGINT NOT NULL DEFAULT 0,
    SHADE_HOUSE1T_AMT  BIGINT NOT NULL DEFAULT 0,
    SHADE_HOUSE5T_AMT  BIGINT NOT NULL DEFAULT 0,
    SHADE_HOUSE15T_AMT BIGINT NOT NULL DEFAULT 0,
    ETC_AMT            BIGINT NOT NULL DEFAULT 0,
    SALE_QTY           BIGINT NOT NULL DEFAULT 0,
    NET_AMT            TEXT,
    VAT_AMT            BIGINT NOT NULL DEFAULT 0,
    EXCISE_AMT         TEXT,
    EDU_AMT            TEXT,
    VILLAGE_AMT        TEXT,
    SPORTS_AMT         BIGINT NOT NULL DEFAULT 0,
    ETCSALE_FEE        BIGINT NOT NULL DEFAULT 0,
    VIRTUALENTR_FEE    BIGINT NOT NULL DEFAULT 0,
    LOCKER_NO_PLUS     TEXT,
    GOLF_SHOP          BIGINT NOT NULL DEFAULT 0,
    REMARKS            TEXT,
    IO_GUBUN           TEXT CHECK (IO_GUBUN <> ''),
    COME_TIME          TEXT CHECK (COME_TIME <> ''),
    I_EMP_NO           TEXT,
    I_IP               TEXT,
    I_DATE             TEXT,
    U_EMP_NO           TEXT,
    U_IP               TEXT,
    U_DATE             TEXT,
    PRIMARY KEY (SALE_DATE, LOCKER_NO, LOCKER_SEQ)
);

CREATE INDEX IX_HA070MS_PAY_NO ON HA070MS (SALE_DATE, PAY_NO);

-- Record of fee changes; CHANGE_SEQ numbered per visit by the writer. The
-- two ..._GUGUN columns keep the spelling of their parameters.
CREATE TABLE HA080MS (
    SALE_DATE              TEXT NOT NULL CHECK (SALE_DATE <> ''),
    LOCKER_NO              TEXT NOT NULL CHECK (LOCKER_NO <> ''),
    LOCKER_SEQ             BIGINT NOT NULL,
    CHANGE_SEQ             BIGINT NOT NULL,
    COME_COURSE            TEXT CHECK (COME_COURSE <> ''),
    COME_TIME              TEXT CHECK (COME_TIME <> ''),
    COME_NAME              TEXT,
    MEMBER_NO              TEXT CHECK (MEMBER_NO <> ''),
    GUEST_TYPE             TEXT CHECK (GUEST_TYPE <> ''),
    BEFORE_BUSINESS_GUBUN  TEXT CHECK (BEFORE_BUSINESS_GUBUN <> ''),
    BEFORE_CHARGE_GUBUN    TEXT CHECK (BEFORE_CHARGE_GUBUN <> ''),
    BEFORE_RATE_GUBUN      TEXT CHECK (BEFORE_RATE_GUBUN <> ''),
    BEFORE_ROUND_GUGUN     TEXT CHECK (BEFORE_ROUND_GUGUN <> ''),
    BEFORE_DETAIL_GUBUN    TEXT CHECK (BEFORE_DETAIL_GUBUN <> ''),
    AFTER_BUSINESS_GUBUN   TEXT CHECK (AFTER_BUSINESS_GUBUN <> ''),
    AFTER_CHARGE_GUBUN     TEXT CHECK (AFTER_CHARGE_GUBUN <> ''),
    AFTER_RATE_GUBUN       TEXT CHECK (AFTER_RATE_GUBUN <> ''),
    AFTER_ROUND_GUGUN      TEXT CHECK (AFTER_ROUND_GUGUN <> ''),
    AFTER_DETAIL_GUBUN     TEXT CHECK (AFTER_DETAIL_GUBUN <> ''),
    CHANGE_EMP_NO          TEXT CHECK (CHANGE_EMP_NO <> ''),
    CHANGE_EMP_NAME        TEXT,
    CHANGE_REMARK          TEXT,
    I_EMP_NO               TEXT,
    I_IP                   TEXT,
    I_DATE                 TEXT,
    U_EMP_NO               TEXT,
    U_IP                   TEXT,
    U_DATE                 TEXT,
    PRIMARY KEY (SALE_DATE, LOCKER_NO, LOCKER_SEQ, CHANGE_SEQ)
);

-- "Being settled" marks between desks: only the row's existence is read,
-- U_EMP_NO, U_DATE and U_IP say who marked it.
CREATE TABLE HA090MS (
    SALE_DATE  TEXT NOT NULL CHECK (SALE_DATE <> ''),
    LOCKER_NO  TEXT NOT NULL CHECK (LOCKER_NO <> ''),
    LOCKER_SEQ BIGINT NOT NULL,
    I_EMP_NO   TEXT,
    I_IP       TEXT,
    I_DATE     TEXT,
    U_EMP_NO   TEXT,
    U_IP       TEXT,
    U_DATE     TEXT,
    PRIMARY KEY (SALE_DATE, LOCKER_NO, LOCKER_SEQ)
);

-- Receipt lines of a paid settlement; LOCKER_NO_PLUS is the paying visit's
-- locker (the column keeps its historical name).
CREATE TABLE HA101MS (
    SALE_DATE      TEXT NOT NULL CHECK (SALE_DATE <> ''),
    LOCKER_NO_PLUS TEXT NOT NULL CHECK (LOCKER_NO_PLUS <> ''),
    LOCKER_SEQ     BIGINT NOT NULL,
    ITEM_DIV       TEXT NOT NULL CHECK (ITEM_DIV <> ''),
    ITEM_GUBUN     TEXT,
    TOTAL_QTY      BIGINT NOT NULL DEFAULT 0,
    TOTAL_AMT      BIGINT NOT NULL DEFAULT 0,
    I_EMP_NO       TEXT,
    I_IP           TEXT,
    I_DATE         TEXT,
    U_EMP_NO       TEXT,
    U_IP           TEXT,
    U_DATE         TEXT,
    PRIMARY KEY (SALE_DATE, LOCKER_NO_PLUS, LOCKER_SEQ, ITEM_DIV)
);

-- Caddie places of a tee slot (the slot counts as confirmed while it has
-- rows); a caddie is assigned when CADY_NO is not null.
CREATE TABLE HA011MS (
    POST_DATE   TEXT NOT NULL CHECK (POST_DATE <> ''),
    POST_COURSE TEXT NOT NULL CHECK (POST_COURSE <> ''),
    POST_TIME   TEXT NOT NULL CHECK (POST_TIME <> ''),
    SEQ_NO      BIGINT NOT NULL,
    CADY_NO     TEXT CHECK (CADY_NO <> ''),
    CADY_NAME   TEXT,
    CADY_AMT    BIGINT,
    I_EMP_NO    TEXT,
    I_IP        TEXT,
    I_DATE      TEXT,
    U_EMP_NO    TEXT,
    U_IP        TEXT,
    U_DATE      TEXT,
    PRIMARY KEY (POST_DATE, POST_COURSE, POST_TIME, SEQ_NO)
);

-- Cart places of a tee slot; a cart is assigned when CART_NO is not null.
CREATE TABLE HA012MS (
    POST_DATE   TEXT NOT NULL CHECK (POST_DATE <> ''),
    POST_COURSE TEXT NOT NULL CHECK (POST_COURSE <> ''),
    POST_TIME   TEXT NOT NULL CHECK (POST_TIME <> ''),
    SEQ_NO      BIGINT NOT NULL,
    CART_NO     TEXT CHECK (CART_NO <> ''),
    CART_NAME   TEXT,
    I_EMP_NO    TEXT,
    I_IP        TEXT,
    I_DATE      TEXT,
    U_EMP_NO    TEXT,
    U_IP        TEXT,
    U_DATE      TEXT,
    PRIMARY KEY (POST_DATE, POST_COURSE, POST_TIME, SEQ_NO)
);

-- The cart count and discount a team's cart fee was last set with (by
-- PR_HAI010_03), so that the desk shows them when the team is chosen again.
CREATE TABLE HA013MS (
    SALE_DATE   TEXT NOT NULL CHECK (SALE_DATE <> ''),
    COME_COURSE TEXT NOT NULL CHECK (COME_COURSE <> ''),
    COME_TIME   TEXT NOT NULL CHECK (COME_TIME <> ''),
    CART_CNT    BIGINT NOT NULL CHECK (CART_CNT BETWEEN 0 AND 99),
    CART_DC     BIGINT NOT NULL CHECK (CART_DC BETWEEN 0 AND 100),
    I_EMP_NO    TEXT,
    I_IP        TEXT,
    I_DATE      TEXT,
    U_EMP_NO    TEXT,
    U_IP        TEXT,
    U_DATE      TEXT,
    PRIMARY KEY (SALE_DATE, COME_COURSE, COME_TIME)
);

-- One row per physical locker: "V" vacant, "I" in use, "M" being registered
-- by a desk, "O" out of order. Changed only by compare-and-set updates.
CREATE TABLE HA200MS (
    LOCKER_NO   TEXT NOT NULL CHECK (LOCKER_NO <> ''),
    LOCKER_STAT TEXT NOT NULL DEFAULT 'V' CHECK (LOCKER_STAT IN ('V', 'I', 'M', 'O')),
    DIVIDE_CODE TEXT CHECK (DIVIDE_CODE <> ''),
    DISPLAY_SEQ BIGINT,
    I_EMP_NO    TEXT,
    I_IP        TEXT,
    I_DATE      TEXT,
    U_EMP_NO    TEXT,
    U_IP        TEXT,
    U_DATE      TEXT,
    PRIMARY KEY (LOCKER_NO)
);
