#!/usr/bin/env bash
# golf-snap draws each of the three usage-receipt windows on a fresh demo
# database: a picture each, no two alike (each names its own report file
# and the visit of its own unit).
set -euo pipefail
demo_db=$1
snap=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# a key file of its own: the program folder's belongs to the demo there
"$demo_db" --key-file "$work/golf-protect.key" "$work/demo.db" >/dev/null
for w in TfrmHAR035 TfrmHAR036 TfrmHAR037; do
  QT_QPA_PLATFORM=offscreen "$snap" --db "$work/demo.db" --key-file "$work/golf-protect.key" --open "$w" --out "$work/$w.png" >/dev/null
  [ -s "$work/$w.png" ] || { echo "no picture of $w" >&2; exit 1; }
done
for pair in "035 036" "035 037" "036 037"; do
  set -- $pair
  if cmp -s "$work/TfrmHAR$1.png" "$work/TfrmHAR$2.png"; then
    echo "TfrmHAR$1 and TfrmHAR$2 draw the same picture" >&2
    exit 1
  fi
done
echo "three usage receipts drawn"
