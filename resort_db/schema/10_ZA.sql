-- Employees, menus and rights (the employee system's tables).

CREATE TABLE ZA010MS (
    EMP_NO        TEXT NOT NULL CHECK (EMP_NO <> ''),
    EMP_NAME      TEXT,
    PASSWORD_CODE TEXT,
    RETIRE_DATE   TEXT,
    I_EMP_NO      TEXT,
    I_IP          TEXT,
    I_DATE        TEXT,
    U_EMP_NO      TEXT,
    U_IP          TEXT,
    U_DATE        TEXT,
    PRIMARY KEY (EMP_NO)
);

CREATE TABLE ZA040MS (
    PROJECT_ID   TEXT NOT NULL CHECK (PROJECT_ID <> ''),
    MENU_ID      TEXT NOT NULL CHECK (MENU_ID <> ''),
    MENU_NAME    TEXT,
    DISPLAY_SEQ  BIGINT,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (PROJECT_ID, MENU_ID)
);

CREATE TABLE ZA050MS (
    PROJECT_ID   TEXT NOT NULL CHECK (PROJECT_ID <> ''),
    MENU_ID      TEXT NOT NULL CHECK (MENU_ID <> ''),
    PROGRAM_ID   TEXT NOT NULL CHECK (PROGRAM_ID <> ''),
    PROGRAM_NAME TEXT,
    DISPLAY_SEQ  BIGINT,
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (PROJECT_ID, MENU_ID, PROGRAM_ID)
);

CREATE TABLE ZA130MS (
    EMP_NO        TEXT NOT NULL CHECK (EMP_NO <> ''),
    PROJECT_ID    TEXT NOT NULL CHECK (PROJECT_ID <> ''),
    PROJECT_LEVEL TEXT CHECK (PROJECT_LEVEL <> ''),
    I_EMP_NO      TEXT,
    I_IP          TEXT,
    I_DATE        TEXT,
    U_EMP_NO      TEXT,
    U_IP          TEXT,
    U_DATE        TEXT,
    PRIMARY KEY (EMP_NO, PROJECT_ID)
);

CREATE TABLE ZA140MS (
    PROJECT_ID    TEXT NOT NULL CHECK (PROJECT_ID <> ''),
    PROJECT_LEVEL TEXT NOT NULL CHECK (PROJECT_LEVEL <> ''),
    PROGRAM_ID    TEXT NOT NULL CHECK (PROGRAM_ID <> ''),
    I_EMP_NO      TEXT,
    I_IP          TEXT,
    I_DATE        TEXT,
    U_EMP_NO      TEXT,
    U_IP          TEXT,
    U_DATE        TEXT,
    PRIMARY KEY (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
);

-- ADD_YN 'Y' adds a program to the level's, 'N' removes one (a removal wins).
CREATE TABLE ZA150MS (
    EMP_NO       TEXT NOT NULL CHECK (EMP_NO <> ''),
    PROJECT_ID   TEXT NOT NULL CHECK (PROJECT_ID <> ''),
    PROGRAM_ID   TEXT NOT NULL CHECK (PROGRAM_ID <> ''),
    ADD_YN       TEXT NOT NULL CHECK (ADD_YN IN ('Y', 'N')),
    I_EMP_NO     TEXT,
    I_IP         TEXT,
    I_DATE       TEXT,
    U_EMP_NO     TEXT,
    U_IP         TEXT,
    U_DATE       TEXT,
    PRIMARY KEY (EMP_NO, PROJECT_ID, PROGRAM_ID)
);
