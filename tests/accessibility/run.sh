#!/usr/bin/env bash
# What a screen reader sees of the four programs, in their main windows:
#   run.sh BUILD_DIR WORK_DIR
# Each program runs in a display and session of its own (session.sh);
# walk.py plays it through AT-SPI and xdotool and walks its windows.
# Skipped (exit 77) where Xvfb, openbox, xdotool or python3-pyatspi is
# missing, except under CI=true, where that fails.
set -euo pipefail
build=$(realpath "$1") work=$2
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/../scenarios
"$here/tools.sh" || exit $?

rm -rf "$work"
mkdir -p "$work/home"
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
play() { "$here/session.sh" "$2" "$3" /usr/bin/python3 "$here/walk.py" "$1"; }

status=0
cp -a "$fixtures/trainer/files/prog" "$work/trainer"
cp "$fixtures/trainer/files/configs/password.cfg" "$work/trainer/config.cfg"
play Velmaro3 "$build/trainer/Velmaro3" "$work/trainer" || status=1
cp -a "$fixtures/gradebook/prog" "$work/gradebook"
play gradebook "$build/gradebook/gradebook" "$work/gradebook" || status=1
cp -a "$fixtures/trainer/files/prog" "$work/roster"
play roster "$build/roster/roster" "$work/roster" || status=1
mkdir -p "$work/setup"
play Velmarosetup3 "$build/setup/Velmarosetup3" "$work/setup" || status=1
exit $status
