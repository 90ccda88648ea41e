-- Play records: tournaments.

-- Tournament heads: a tournament is its name and date.
CREATE TABLE HD030MS (
    GAME_NAME        TEXT NOT NULL CHECK (GAME_NAME <> ''),
    GAME_DATE        TEXT NOT NULL CHECK (GAME_DATE <> ''),
    IN_COURSE_GUBUN  TEXT CHECK (IN_COURSE_GUBUN <> ''),
    OUT_COURSE_GUBUN TEXT CHECK (OUT_COURSE_GUBUN <> ''),
    I_EMP_NO         TEXT,
    I_IP             TEXT,
    I_DATE           TEXT,
    U_EMP_NO         TEXT,
    U_IP             TEXT,
    U_DATE           TEXT,
    PRIMARY KEY (GAME_NAME, GAME_DATE)
);
