#!/bin/sh
# The item statistics against the error analysis over the same collected
# journal (200,000 generated reports by default): the statistics window may
# take at most twice the analysis's time. Each runs once to warm the page
# cache, then BEST_OF times, alternating; the best wall times and their
# ratio are printed, with the peak memory of each.
#
#   bench/run-statistics.sh [BUILD_DIR] [WORK_DIR] [COUNT]
# BUILD_DIR is configured with -DVELMARO_BENCH=ON (default build-bench);
# WORK_DIR keeps the generated folder (default /tmp/velmaro-bench).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-bench}
work=${2:-/tmp/velmaro-bench}
count=${3:-200000}
best_of=${BEST_OF:-3}
bench=$build/bench/gradebook-bench
[ -x "$bench" ] || { echo "no $bench: configure with -DVELMARO_BENCH=ON and build gradebook-bench" >&2; exit 1; }
folder=$work/$count
mkdir -p "$work"
[ -d "$folder" ] || python3 "$here/make-reports.py" "$count" "$folder"

# The bench prints: mode reports result milliseconds peak-KB.
best_analysis="" best_statistics="" peak_analysis="" peak_statistics=""
i=0
while [ $i -le "$best_of" ]; do
  set -- $("$bench" journal-analysis "$folder")
  a=${4%.*} pa=$5
  set -- $("$bench" journal-statistics "$folder")
  s=${4%.*} ps=$5 tests=$3
  if [ $i -gt 0 ]; then
    if [ -z "$best_analysis" ] || [ "$a" -lt "$best_analysis" ]; then best_analysis=$a peak_analysis=$pa; fi
    if [ -z "$best_statistics" ] || [ "$s" -lt "$best_statistics" ]; then best_statistics=$s peak_statistics=$ps; fi
  fi
  i=$((i + 1))
done
printf '%-26s %8s %8s %9s\n' "$count reports" ms ratio peak-MB
printf '%-26s %8s %8s %9.1f\n' "error analysis (floor)" "$best_analysis" 1.00 "$(echo "$peak_analysis / 1024" | bc -l)"
printf '%-26s %8s %8.2f %9.1f\n' "item statistics ($tests tests)" "$best_statistics" \
  "$(echo "$best_statistics / $best_analysis" | bc -l)" "$(echo "$peak_statistics / 1024" | bc -l)"
