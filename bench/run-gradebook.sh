#!/bin/sh
# The grade journal's collection and error analysis side by side with the
# floor of reading the same files (cat, and the same reads inside one
# process with no parsing) and with the text pipeline a teacher
# could use instead (grep for the wrong-answer lines and the line after
# each, sort, uniq -c, sort -rn), over 1,000, 10,000 and 50,000 generated
# reports. Every command runs once to warm the page cache, then BEST_OF
# times; the best wall time and its peak memory are printed.
#
#   bench/run-gradebook.sh [BUILD_DIR] [WORK_DIR]
# BUILD_DIR is configured with -DVELMARO_BENCH=ON (default build-bench);
# WORK_DIR keeps the generated folders (default /tmp/velmaro-bench).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-bench}
work=${2:-/tmp/velmaro-bench}
best_of=${BEST_OF:-3}
bench=$build/bench/gradebook-bench
[ -x "$bench" ] || { echo "no $bench: configure with -DVELMARO_BENCH=ON and build gradebook-bench" >&2; exit 1; }
export LC_ALL=C
wrong=$(printf 'Не правильно' | iconv -f UTF-8 -t CP1251)

# "milliseconds peak-KB": the best wall time of several runs of a shell
# command, and the peak memory of its largest process in that run.
measure() {
  best=""
  i=0
  while [ $i -le "$best_of" ]; do
    t0=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/time" sh -c "$1" >/dev/null
    t1=$(date +%s%N)
    ms=$(( (t1 - t0) / 1000000 ))
    if [ $i -gt 0 ] && { [ -z "$best" ] || [ "$ms" -lt "${best% *}" ]; }; then best="$ms $(cat "$work/time")"; fi
    i=$((i + 1))
  done
  echo "$best"
}

row() {
  set -- "$1" "$2" $(measure "$3")
  printf '%-8s %-28s %8s %9.1f\n' "$1" "$2" "$3" "$(echo "$4 / 1024" | bc -l)"
}

mkdir -p "$work"
printf '%-8s %-28s %8s %9s\n' reports command ms peak-MB
for n in 1000 10000 50000; do
  folder=$work/$n
  [ -d "$folder" ] || python3 "$here/make-reports.py" "$n" "$folder"
  list="find '$folder' -maxdepth 1 -name '*.txt' -print0"
  row "$n" "cat of the folder" "$list | xargs -0 cat"
  row "$n" "read, one process (floor)" "'$bench' read '$folder'"
  row "$n" "journal: collection" "'$bench' collect '$folder'"
  row "$n" "journal: window start-up" "'$bench' window '$folder'"
  row "$n" "grep|sort|uniq -c|sort -rn" \
    "$list | xargs -0 grep -h -A1 --no-group-separator '$wrong' | grep -v '$wrong' | sort | uniq -c | sort -rn"
  row "$n" "journal: error analysis" "'$bench' analyse '$folder'"
done
