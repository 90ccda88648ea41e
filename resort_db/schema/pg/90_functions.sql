-- The FN_ functions on PostgreSQL: the same answers as the SQLite callbacks
-- of Functions.cpp. Created after the tables they read.
-- A function body is one statement between $$ marks; its inner ';' line ends
-- do not split the file.

-- The functions that read a table are PL/pgSQL: a SQL function that cannot
-- be inlined has its body parsed and planned again in every statement that
-- calls it, a PL/pgSQL one keeps its plans for the session.

-- A setting of ZX090MS; NULL when unset or empty.
CREATE FUNCTION FN_SETTING(p_key TEXT) RETURNS TEXT LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT NULLIF(SETTING_VALUE, '') FROM ZX090MS WHERE SETTING_KEY = p_key);
END
$$;

CREATE FUNCTION FN_TODAY() RETURNS TEXT LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN COALESCE(FN_SETTING('TODAY'), to_char(clock_timestamp(), 'YYYYMMDD'));
END
$$;

-- The wall clock, not the transaction's start: as on SQLite, two calls in one
-- transaction may differ.
CREATE FUNCTION FN_NOW() RETURNS TEXT LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    fixed TEXT;
    today TEXT;
BEGIN
    SELECT MAX(CASE WHEN SETTING_KEY = 'NOW' THEN NULLIF(SETTING_VALUE, '') END),
           MAX(CASE WHEN SETTING_KEY = 'TODAY' THEN NULLIF(SETTING_VALUE, '') END)
      INTO fixed, today
      FROM ZX090MS WHERE SETTING_KEY IN ('NOW', 'TODAY');
    RETURN COALESCE(fixed, today || to_char(clock_timestamp(), 'HH24MISS'),
                    to_char(clock_timestamp(), 'YYYYMMDDHH24MISS'));
END
$$;

-- Eight ASCII digits of a proleptic Gregorian day, years 1 to 9999.
CREATE FUNCTION FN_DAY_NAME(p_date TEXT) RETURNS TEXT LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    y INTEGER;
    m INTEGER;
    d INTEGER;
    last_day INTEGER;
    yy INTEGER;
BEGIN
    IF p_date IS NULL OR p_date !~ '^[0-9]{8}$' THEN
        RETURN NULL;
    END IF;
    y := substr(p_date, 1, 4)::INTEGER;
    m := substr(p_date, 5, 2)::INTEGER;
    d := substr(p_date, 7, 2)::INTEGER;
    IF y < 1 OR m < 1 OR m > 12 OR d < 1 THEN
        RETURN NULL;
    END IF;
    last_day := (ARRAY[31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31])[m];
    IF m = 2 AND ((y % 4 = 0 AND y % 100 <> 0) OR y % 400 = 0) THEN
        last_day := 29;
    END IF;
    IF d > last_day THEN
        RETURN NULL;
    END IF;
    yy := CASE WHEN m < 3 THEN y - 1 ELSE y END;
    RETURN (ARRAY['일요일', '월요일', '화요일', '수요일', '목요일', '금요일', '토요일'])
        [(yy + yy / 4 - yy / 100 + yy / 400 + (ARRAY[0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4])[m] + d) % 7 + 1];
END
$$;

-- Whole numbers with thousands separators: "1,234,567", "-1,000", "0".
-- Decimals round half away from zero; outside the 64-bit range the answer
-- is NULL.
CREATE FUNCTION FN_FMT_AMT(p_n NUMERIC) RETURNS TEXT LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    r NUMERIC;
    digits TEXT;
    grouped TEXT := '';
    i INTEGER;
BEGIN
    IF p_n IS NULL OR p_n = 'NaN'::NUMERIC THEN
        RETURN NULL;
    END IF;
    r := round(p_n);
    IF r > 9223372036854775807 OR r < -9223372036854775808 THEN
        RETURN NULL;
    END IF;
    digits := abs(r)::TEXT;
    FOR i IN 1 .. length(digits) LOOP
        IF i > 1 AND (length(digits) - i + 1) % 3 = 0 THEN
            grouped := grouped || ',';
        END IF;
        grouped := grouped || substr(digits, i, 1);
    END LOOP;
    RETURN CASE WHEN r < 0 THEN '-' ELSE '' END || grouped;
END
$$;

CREATE FUNCTION FN_FMT_AMT(p_n BIGINT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
    SELECT FN_FMT_AMT(p_n::NUMERIC)
$$;

CREATE FUNCTION FN_FMT_AMT(p_n DOUBLE PRECISION) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_n IS NULL OR p_n <> p_n OR abs(p_n) > 9.2e18 THEN NULL
                ELSE FN_FMT_AMT(p_n::NUMERIC) END
$$;

-- Parameters arrive as text: "1234", "-1,000", " 12 ", "1234.6"; anything
-- else is NULL, and so is a decimal beyond 9.2e18.
CREATE FUNCTION FN_FMT_AMT(p_n TEXT) RETURNS TEXT LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    s TEXT;
BEGIN
    IF p_n IS NULL THEN
        RETURN NULL;
    END IF;
    s := replace(btrim(p_n, E' \t\n\r\f\v'), ',', '');
    IF s ~ '^[+-]?[0-9]+$' THEN
        IF s::NUMERIC BETWEEN -9223372036854775808 AND 9223372036854775807 THEN
            RETURN FN_FMT_AMT(s::NUMERIC);
        END IF;
    END IF;
    IF s !~ '^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$' THEN
        RETURN NULL;
    END IF;
    IF abs(s::NUMERIC) > 9.2e18 THEN
        RETURN NULL;
    END IF;
    RETURN FN_FMT_AMT(s::NUMERIC);
END
$$;

-- HMAC-SHA256 (RFC 2104 over the built-in sha256), helper of the protect
-- and password formats. One expression: the planner writes it into the
-- caller's, where a PL/pgSQL body cost a call and a statement per pad word
-- (most of a look-up of a protected value). The key block as BIT(512),
-- XOR'ed with the pads, bit_send's bytes after its length word.
CREATE FUNCTION FN_HMAC_SHA256(p_key BYTEA, p_data BYTEA) RETURNS BYTEA LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT sha256(substr(bit_send(('x' || rpad(encode(CASE WHEN length(p_key) > 64 THEN sha256(p_key) ELSE p_key END,
                                                      'hex'), 128, '0'))::BIT(512)
                                  # ('x' || repeat('5c', 64))::BIT(512)), 5)
                  || sha256(substr(bit_send(('x' || rpad(encode(CASE WHEN length(p_key) > 64 THEN sha256(p_key) ELSE p_key END,
                                                                'hex'), 128, '0'))::BIT(512)
                                            # ('x' || repeat('36', 64))::BIT(512)), 5)
                            || p_data))
$$;

-- The first p_length bytes of the keystream, block i = SHA-256(key || salt
-- || i as 4 bytes big-endian).
CREATE FUNCTION FN_KEYSTREAM(p_key BYTEA, p_salt BYTEA, p_length INTEGER) RETURNS BYTEA
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    stream BYTEA := ''::BYTEA;
    i INTEGER := 0;
BEGIN
    WHILE 32 * i < p_length LOOP
        stream := stream || sha256(p_key || p_salt || int4send(i));
        i := i + 1;
    END LOOP;
    RETURN substr(stream, 1, p_length);
END
$$;

-- data XOR keystream, as bit strings in one expression (varbit_send's bytes
-- after its length word); a value of one block (every protected column's)
-- needs no call.
CREATE FUNCTION FN_XOR_KEYSTREAM(p_key BYTEA, p_salt BYTEA, p_data BYTEA) RETURNS BYTEA
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT substr(varbit_send(('x' || encode(p_data, 'hex'))::VARBIT
                              # ('x' || encode(CASE WHEN length(p_data) <= 32
                                                    THEN substr(sha256(p_key || p_salt || int4send(0)), 1, length(p_data))
                                                    ELSE FN_KEYSTREAM(p_key, p_salt, length(p_data)) END, 'hex'))::VARBIT), 5)
$$;

-- Hexadecimal body of a stored value, or NULL when it is not whole bytes of hex.
CREATE FUNCTION FN_HEX_BODY(p_hex TEXT) RETURNS BYTEA LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN length(p_hex) % 2 = 0 AND ltrim(p_hex, '0123456789abcdefABCDEF') = '' THEN decode(p_hex, 'hex') END
$$;

-- The password of a "P1:" code when the key checks, else NULL.
CREATE FUNCTION FN_ZA010MS_02(p_code TEXT, p_key4 TEXT) RETURNS TEXT LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    k BYTEA;
    body BYTEA;
    plain BYTEA;
BEGIN
    IF p_code IS NULL OR p_key4 IS NULL OR left(p_code, 3) <> 'P1:' THEN
        RETURN NULL;
    END IF;
    body := FN_HEX_BODY(substr(p_code, 4));
    IF body IS NULL OR length(body) < 4 THEN
        RETURN NULL;
    END IF;
    k := convert_to(p_key4, 'UTF8');
    plain := FN_XOR_KEYSTREAM(k, ''::BYTEA, substr(body, 5));
    IF substr(FN_HMAC_SHA256(k, plain), 1, 4) <> substr(body, 1, 4) THEN
        RETURN NULL;
    END IF;
    RETURN NULLIF(convert_from(plain, 'UTF8'), '');
END
$$;

-- 'Y' when the typed password is the employee's, else 'N' (also for an
-- unknown employee); the decoded password never leaves the database.
CREATE FUNCTION FN_ZA010MS_02_CHECK(p_emp_no TEXT, p_typed TEXT, p_key4 TEXT) RETURNS TEXT
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_emp_no IS NULL OR p_typed IS NULL OR p_key4 IS NULL THEN 'N'
                WHEN FN_ZA010MS_02((SELECT PASSWORD_CODE FROM ZA010MS WHERE EMP_NO = p_emp_no), p_key4) = p_typed
                    THEN 'Y'
                ELSE 'N' END
$$;

-- Codes compare trimmed (IX_ZX010MS_TRIM_DETAIL); NULL SORT_SEQ first, as
-- SQLite orders them.
CREATE FUNCTION FN_GET_CODE_NAME(p_head TEXT, p_code TEXT) RETURNS TEXT LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN NULLIF((SELECT DETAIL_NAME FROM ZX010MS
                   WHERE HEAD = p_head AND TRIM(DETAIL) = TRIM(p_code)
                   ORDER BY SORT_SEQ NULLS FIRST, DETAIL LIMIT 1), '');
END
$$;

CREATE FUNCTION FN_DZH030_02(p_rsv_no TEXT) RETURNS BIGINT LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT CAST(COALESCE(SUM(DEPOSIT_AMT), 0) AS BIGINT) FROM DZ030MS
             WHERE RSV_NO = p_rsv_no AND (CANCEL_YN IS NULL OR CANCEL_YN <> 'Y'));
END
$$;
