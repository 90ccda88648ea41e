#!/usr/bin/env bash
# Installs the Debian packages a set needs, only those that are missing.
#   tools/install-deps.sh build|run|demo ...
set -euo pipefail

# python3-xlrd, poppler-utils: the tests read exported worksheets and PDFs back with them
build_pkgs="g++ cmake ninja-build ccache mold pkg-config qt6-base-dev qt6-serialport-dev libsqlite3-dev libgl-dev libbenchmark-dev python3-xlrd poppler-utils"
run_pkgs="libqt6sql6-sqlite libqt6sql6-psql qt6-qpa-plugins qt6-translations-l10n fonts-nanum fonts-dejavu-core"
demo_pkgs="xvfb x11-utils"
# the second engine of the tests: a throwaway server under pg_virtualenv
pg_pkgs="postgresql postgresql-common"

wanted=""
for set in "$@"; do
  case "$set" in
    build) wanted="$wanted $build_pkgs" ;;
    run)   wanted="$wanted $run_pkgs" ;;
    demo)  wanted="$wanted $demo_pkgs" ;;
    pg)    wanted="$wanted $pg_pkgs" ;;
    *) echo "unknown package set: $set" >&2; exit 2 ;;
  esac
done

missing=""
for p in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
