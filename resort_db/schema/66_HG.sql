-- Cart register. RUN_YN is a "H0027" code; the assignment dialog offers
-- every cart whatever its state.
CREATE TABLE HG010MS (
    CART_NO   TEXT NOT NULL CHECK (CART_NO <> ''),
    CART_NAME TEXT,
    RUN_YN    TEXT CHECK (RUN_YN <> ''),
    REMARK    TEXT,
    I_EMP_NO  TEXT,
    I_IP      TEXT,
    I_DATE    TEXT,
    U_EMP_NO  TEXT,
    U_IP      TEXT,
    U_DATE    TEXT,
    PRIMARY KEY (CART_NO)
);
