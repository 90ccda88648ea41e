#!/usr/bin/env bash
# golf-demo-db and an existing key file: built on a fresh one where none is,
# built again on it for the database it belongs to, refused for another
# database and for a key file others may read (nothing changed then);
# --new-key replaces it on purpose.
set -euo pipefail
demo_db=$1
work=$(mktemp -d)
trap 'chmod -R u+rwX "$work"; rm -rf "$work"' EXIT
key="$work/golf-protect.key"
fail() { echo "$*" >&2; exit 1; }
mode() { stat -c %a "$1"; }
sum() { sha256sum "$1" | cut -d' ' -f1; }

"$demo_db" --key-file "$key" "$work/a.db" >/dev/null
[ -s "$key" ] || fail "no key file written"
[ "$(mode "$key")" = 600 ] || fail "key file mode $(mode "$key")"
first=$(sum "$key")

# the demo built again on its own file keeps the key
"$demo_db" --key-file "$key" "$work/a.db" >"$work/out" || fail "the demo's own rebuild refused"
grep -q "kept" "$work/out" || fail "no word of the kept key: $(cat "$work/out")"
[ "$(sum "$key")" = "$first" ] || fail "key file changed by the rebuild"

# another database on the same key file: refused, nothing written
if "$demo_db" --key-file "$key" "$work/b.db" 2>"$work/err" >/dev/null; then fail "second database built on the key file"; fi
grep -q -- "$key" "$work/err" || fail "refusal names no key file: $(cat "$work/err")"
grep -q -- "--new-key" "$work/err" || fail "refusal names no way out: $(cat "$work/err")"
[ ! -e "$work/b.db" ] || fail "b.db written"
[ "$(sum "$key")" = "$first" ] || fail "key file changed by the refusal"

# a key file others may read: refused with the mode it needs
chmod 644 "$key"
if "$demo_db" --key-file "$key" "$work/a.db" 2>"$work/err" >/dev/null; then fail "key file readable by others used"; fi
grep -q -- "$key" "$work/err" && grep -q "0600" "$work/err" || fail "refusal without file and mode: $(cat "$work/err")"
[ "$(sum "$key")" = "$first" ] || fail "open key file changed"
chmod 600 "$key"

# an empty key file is no key to build on
: >"$work/empty.key"
chmod 600 "$work/empty.key"
if "$demo_db" --key-file "$work/empty.key" "$work/c.db" 2>"$work/err" >/dev/null; then fail "built on an empty key file"; fi
[ ! -s "$work/empty.key" ] || fail "empty key file written"

# on purpose: a fresh key over it
"$demo_db" --key-file "$key" --new-key "$work/b.db" >/dev/null
[ "$(sum "$key")" != "$first" ] || fail "--new-key kept the old key"
[ "$(mode "$key")" = 600 ] || fail "new key file mode $(mode "$key")"
"$demo_db" --help | grep -q -- "--new-key" || fail "--help says nothing of --new-key"
echo "key files kept, refused and replaced as told"
