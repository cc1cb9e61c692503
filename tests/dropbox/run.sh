#!/usr/bin/env bash
# A report folder set up as a drop box on this machine: the teacher's (root
# here), group "teachers" (4242), mode 3733. A student (nobody) takes a test
# and saves: the report is there, 0640 and of the teachers' group, the local
# copy 0600, and nothing else is left in the folder; the journal started by
# the student says the folder cannot be read; the teacher's collects it.
# Needs root to act as the student (skipped, 77, otherwise).
#   tests/dropbox/run.sh BUILD-FOLDER
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "needs root"; exit 77; }
build=$1
source=$(cd "$(dirname "$0")/../scenarios/trainer/files" && pwd)
player=$build/tools/scenario/velmaro-scenario
work=$(mktemp -d /tmp/velmaro-dropbox.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/box" "$work/scn"
chown root:4242 "$work/box"
chmod 3733 "$work/box"
cp -r "$source/prog" "$work/prog"
cp "$source/extra/Другой.txt" "$work/prog/"
LC_ALL=C sed -i "2s|.*|$work/box\r|" "$work/prog/config.cfg"
chmod -R a+rX "$work/prog"
chown 65534:65534 "$work/scn"

cat >"$work/scn/attempt.scn" <<SCN
copy $work/prog ~/prog
folder ~/prog
clock 2009-12-14 10:25:31
seed 9
start trainer
advance 2000
click vbtest
dblclick StringGrid1 1
type Edit1 "Ученик 1"
type Edit2 8Б
click Button1
advance 300
dialog choose ~/prog/Другой.txt
click Button5
key 4
key enter
advance 90200
expect Label5.Caption "Тест окончен! Надо было быстрее!"
expect-no-message
SCN
cat >"$work/scn/journal.scn" <<SCN
copy $work/prog ~/prog
folder ~/prog
start gradebook
expect-message "Не удалось прочитать папку отчетов $work/box: Permission denied"
expect StringGrid1.RowCount 1
SCN
cat >"$work/scn/teacher.scn" <<SCN
copy $work/prog ~/prog
folder ~/prog
start gradebook
expect-no-message
expect StringGrid1.RowCount 2
SCN
chmod a+r "$work"/scn/*.scn
student() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }

student "$player" --home "$work/scn/home" "$work/scn/attempt.scn"
report=$(find "$work/box" -mindepth 1)
[ "$(echo "$report" | wc -l)" -eq 1 ] || { echo "not one entry in the drop box:"; ls -la "$work/box"; exit 1; }
[ "$(stat -c '%u %g %a' "$report")" = "65534 4242 640" ] || { echo "report: $(stat -c '%u %g %a' "$report")"; exit 1; }
copy=$work/scn/home/velmaro/$(basename "$report")
[ "$(stat -c '%a' "$copy")" = 600 ] || { echo "local copy: $(stat -c '%a' "$copy")"; exit 1; }
student "$player" --home "$work/scn/home-journal" "$work/scn/journal.scn"
"$player" --home "$work/teacher-home" "$work/scn/teacher.scn"
echo "drop box: the student saved 0640 (copy 0600), cannot collect; the teacher collects"
