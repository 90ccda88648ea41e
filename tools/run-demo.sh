#!/usr/bin/env bash
# Starts the program on the demo database with its four launch arguments.
# Without a display it runs under Xvfb and leaves a picture of the main
# window in build/demo-main.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$top/build/bin"
args=(golf-demo.db golf G1001 "김하늘")

# Without a default printer every print goes to a PDF file of its own in
# build/prints (GOLF_PRINT_TO_PDF; a folder set beforehand is kept).
if [ -z "${GOLF_PRINT_TO_PDF:-}" ] && ! LC_ALL=C lpstat -d 2>/dev/null | grep -q 'system default destination:'; then
  export GOLF_PRINT_TO_PDF="$top/build/prints"
fi
if [ -n "${GOLF_PRINT_TO_PDF:-}" ]; then
  mkdir -p "$GOLF_PRINT_TO_PDF"
  echo "prints go to PDF files in $GOLF_PRINT_TO_PDF (one file a print)"
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  cd "$bin" && exec ./golf "${args[@]}"
fi

display=""
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display for Xvfb" >&2; exit 1; }
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT INT TERM
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
rm -f "$top/build/demo-main.png"
echo "no display: running under Xvfb $display; the main window's picture goes to build/demo-main.png (Ctrl+C ends)"
cd "$bin"
DISPLAY="$display" GOLF_SCREENSHOT="$top/build/demo-main.png" ./golf "${args[@]}"
