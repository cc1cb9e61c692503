#!/usr/bin/env bash
# A class day with the keyboard alone, in real windows:
#   run.sh BUILD_DIR WORK_DIR
# The trainer (sign-in with a password, the test chosen in the file
# dialog, the answers, the finish, the report window) and then the journal
# (opened and sorted), each in a display and session of its own; only
# xdotool keys go in, AT-SPI reads what the windows show. Screenshots of
# the focus are left in WORK_DIR. Skipped as the accessibility check is.
set -euo pipefail
build=$(realpath "$1") work=$2
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/../scenarios
"$here/../accessibility/tools.sh" || exit $?

rm -rf "$work"
mkdir -p "$work/home"
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
day() { "$here/../accessibility/session.sh" "$2" "$3" /usr/bin/python3 "$here/class_day.py" "$1" "$work"; }

cp -a "$fixtures/trainer/files/prog" "$work/trainer"
cp "$fixtures/trainer/files/configs/password.cfg" "$work/trainer/config.cfg"
# A name the file dialog's box takes as typed on any keyboard layout, in
# the folder of the test in use, where the dialog opens.
cp "$work/trainer/тесты/Проверочный.txt" "$work/trainer/тесты/proba.txt"
day trainer "$build/trainer/Velmaro3" "$work/trainer"
reports=("$work/trainer/Отчеты"/*)
[ -f "${reports[0]}" ] || { echo "no report was saved"; exit 1; }
echo "report saved: ${reports[0]##*/}"

cp -a "$fixtures/gradebook/prog" "$work/gradebook"
day journal "$build/gradebook/gradebook" "$work/gradebook"
