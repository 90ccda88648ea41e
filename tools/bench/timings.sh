#!/bin/sh
# The README's timings table, measured on this machine in one run:
#   tools/bench/timings.sh [--five-years] [--before OLDER_BUILD_DIR] [BUILD_DIR]
# golf-bench runs on a fresh SQLite file and on a throwaway PostgreSQL
# cluster (pg_virtualenv, removed afterwards) with pg_stat_statements
# counting the server's statements; golf-bench-table prints the markdown:
# the machine, a row per timing, and the rows outside their targets.
# --five-years adds a second run of the rows that grow with the history on
# five years of data. --before runs an older build's golf-bench first, in
# the same cluster, and shows its figures beside. The JSON output, the
# library's own table and golf-bench's messages stay in BUILD_DIR/timings/.
set -eu

five=0
build=build
older=
while [ $# -gt 0 ]; do
  case "$1" in
    --five-years) five=1 ;;
    --before) [ $# -gt 1 ] || { echo "usage: $0 [--five-years] [--before OLDER_BUILD_DIR] [BUILD_DIR]" >&2; exit 2; }
      older=$(cd "$2/bin" && pwd); shift ;;
    -*) echo "usage: $0 [--five-years] [--before OLDER_BUILD_DIR] [BUILD_DIR]" >&2; exit 2 ;;
    *) build=$1 ;;
  esac
  shift
done
bin=$(cd "$build/bin" && pwd)
if [ ! -x "$bin/golf-bench" ] || [ ! -x "$bin/golf-bench-table" ]; then
  echo "timings.sh: $bin has no golf-bench (libbenchmark-dev, then make build)" >&2
  exit 1
fi
out=$(cd "$build" && pwd)/timings
mkdir -p "$out"
rm -f "$out"/year.* "$out"/five-years.* "$out"/before.*
if [ -n "$older" ] && [ ! -x "$older/golf-bench" ]; then
  echo "timings.sh: $older has no golf-bench" >&2
  exit 1
fi

# medians of three repetitions; 0.2 s a repetition keeps the whole run
# within a quarter of an hour on a year of data
runs="--benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 --benchmark_out_format=json"

export GOLF_BENCH_BIN="$bin" GOLF_BENCH_OUT="$out" GOLF_BENCH_RUNS="$runs" GOLF_BENCH_FIVE="$five" GOLF_BENCH_OLDER="$older"
# shellcheck disable=SC2016  # expanded by the inner shell, inside the cluster
pg_virtualenv -t -o fsync=off -o synchronous_commit=off -o shared_buffers=256MB \
  -o shared_preload_libraries=pg_stat_statements -o pg_stat_statements.track=top \
  -o pg_stat_statements.max=10000 sh -ec '
  if [ -n "$GOLF_BENCH_OLDER" ]; then
    createdb -T template0 -E UTF8 --lc-collate=C --lc-ctype=C bench_before
    "$GOLF_BENCH_OLDER/golf-bench" --db "pg://localhost:$PGPORT/bench_before" $GOLF_BENCH_RUNS \
      --benchmark_out="$GOLF_BENCH_OUT/before.json" >"$GOLF_BENCH_OUT/before.txt" 2>"$GOLF_BENCH_OUT/before.log" ||
      { tail -n 20 "$GOLF_BENCH_OUT/before.log" >&2; exit 1; }
  fi
  createdb -T template0 -E UTF8 --lc-collate=C --lc-ctype=C bench
  "$GOLF_BENCH_BIN/golf-bench" --db "pg://localhost:$PGPORT/bench" $GOLF_BENCH_RUNS \
    --benchmark_out="$GOLF_BENCH_OUT/year.json" >"$GOLF_BENCH_OUT/year.txt" 2>"$GOLF_BENCH_OUT/year.log" ||
    { tail -n 20 "$GOLF_BENCH_OUT/year.log" >&2; exit 1; }
  if [ "$GOLF_BENCH_FIVE" = 1 ]; then
    createdb -T template0 -E UTF8 --lc-collate=C --lc-ctype=C bench5
    "$GOLF_BENCH_BIN/golf-bench" --years 5 --five-year-rows --db "pg://localhost:$PGPORT/bench5" $GOLF_BENCH_RUNS \
      --benchmark_out="$GOLF_BENCH_OUT/five-years.json" >"$GOLF_BENCH_OUT/five-years.txt" 2>"$GOLF_BENCH_OUT/five-years.log" ||
      { tail -n 20 "$GOLF_BENCH_OUT/five-years.log" >&2; exit 1; }
  fi' >&2   # the cluster's own messages are not the table

set -- "$out/year.json"
[ "$five" = 1 ] && set -- "$@" "$out/five-years.json"
[ -n "$older" ] && set -- "$@" --before "$out/before.json"
"$bin/golf-bench-table" "$@"
