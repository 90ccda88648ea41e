-- The key of the protected columns, apart from the data: the schema golf_key
-- is its owner's alone, and the two functions that use the key run with the
-- owner's rights and a fixed search path. The desks' login decodes and
-- protects through them and cannot select the key. Every statement may run
-- again: golf-demo-db --move-key brings an older database up to this file.
-- Needs the helpers of 90_functions.sql.

CREATE SCHEMA IF NOT EXISTS golf_key;

REVOKE ALL ON SCHEMA golf_key FROM PUBLIC;

CREATE TABLE IF NOT EXISTS golf_key.PROTECT_KEY (
    KEY_NO    INTEGER NOT NULL PRIMARY KEY CHECK (KEY_NO = 1),
    KEY_VALUE TEXT    NOT NULL CHECK (KEY_VALUE <> '')
);

REVOKE ALL ON golf_key.PROTECT_KEY FROM PUBLIC;

-- The key's bytes for the two functions below, which call it with the
-- owner's rights; NULL without a key, also for a copy restored without
-- golf_key. Nobody else may call it (and a caller without the owner's rights
-- could not read the table anyway).
CREATE OR REPLACE FUNCTION FN_PROTECT_KEY() RETURNS BYTEA LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    k BYTEA;
BEGIN
    IF to_regclass('golf_key.protect_key') IS NOT NULL THEN
        SELECT convert_to(KEY_VALUE, 'UTF8') INTO k FROM golf_key.PROTECT_KEY WHERE KEY_NO = 1;
    END IF;
    RETURN k;
END
$$;

REVOKE ALL ON FUNCTION FN_PROTECT_KEY() FROM PUBLIC;

-- Readable text of an "E1:" value; other values unchanged. Without a key
-- (a copy made without it), with a wrong key or damage NULL: never the
-- protected form, which an editor would send back. It runs once per row of
-- a list (the tee sheets' phones): the key is read here rather than through
-- FN_PROTECT_KEY (a second call with its own search path), and the helpers
-- are single expressions the planner writes into these few statements.
CREATE OR REPLACE FUNCTION FN_ZA010MS_04(p_stored TEXT) RETURNS TEXT LANGUAGE plpgsql STABLE PARALLEL SAFE
SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    k BYTEA;
    body BYTEA;
    plain BYTEA;
BEGIN
    IF left(p_stored, 3) IS DISTINCT FROM 'E1:' THEN
        RETURN NULLIF(p_stored, '');
    END IF;
    body := public.FN_HEX_BODY(substr(p_stored, 4));
    IF length(body) >= 8 AND to_regclass('golf_key.protect_key') IS NOT NULL THEN
        SELECT convert_to(KEY_VALUE, 'UTF8') INTO k FROM golf_key.PROTECT_KEY WHERE KEY_NO = 1;
        plain := public.FN_XOR_KEYSTREAM(k, substr(body, 1, 8), substr(body, 9));
        IF substr(public.FN_HMAC_SHA256(k, plain), 1, 8) = substr(body, 1, 8) THEN
            RETURN NULLIF(convert_from(plain, 'UTF8'), '');
        END IF;
    END IF;
    RETURN NULL;
END
$$;

-- The stored form of a readable text (the protect routine): "E1:" + hex(tag
-- || text XOR keystream); NULL for NULL or empty, and NULL without a key.
CREATE OR REPLACE FUNCTION FN_ZA010MS_04_PROTECT(p_plain TEXT) RETURNS TEXT LANGUAGE plpgsql STABLE
SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    k BYTEA;
    plain BYTEA;
    tag BYTEA;
BEGIN
    IF p_plain IS NULL OR p_plain = '' THEN
        RETURN NULL;
    END IF;
    k := public.FN_PROTECT_KEY();
    IF k IS NULL THEN
        RETURN NULL;
    END IF;
    plain := convert_to(p_plain, 'UTF8');
    tag := substr(public.FN_HMAC_SHA256(k, plain), 1, 8);
    RETURN 'E1:' || encode(tag || public.FN_XOR_KEYSTREAM(k, tag, plain), 'hex');
END
$$;

-- The key's check value, stored with the data (ZX090MS 'PROTECT_KEY_CHECK'):
-- hex(HMAC-SHA256(key, fixed label)); NULL without a key. It tells the desks
-- whether the key fits and gives nothing of the key.
CREATE OR REPLACE FUNCTION FN_PROTECT_KEY_CHECK() RETURNS TEXT LANGUAGE plpgsql STABLE
SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    k BYTEA;
BEGIN
    k := public.FN_PROTECT_KEY();
    IF k IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN encode(public.FN_HMAC_SHA256(k, convert_to('golf-protect-key-check', 'UTF8')), 'hex');
END
$$;
