#!/usr/bin/env bash
# One program in an X display and a D-Bus session of its own, with Qt's
# accessibility on, while a checker plays it:
#   session.sh BINARY FOLDER CHECKER [ARGS...]
# Starts Xvfb on a display it picks itself (no race with other tests),
# openbox and the program in FOLDER, runs CHECKER ARGS (at most 120 s) and
# exits with its status, leaving nothing running behind.
set -euo pipefail
binary=$1 folder=$2
shift 2
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM DISPLAY
exec dbus-run-session -- bash -c '
  binary=$1 folder=$2
  shift 2
  named=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 & xvfb=$!
  for _ in $(seq 100); do [ -s "$named" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -1 "$named")
  rm -f "$named"
  openbox >/dev/null 2>&1 & wm=$!
  sleep 0.5
  (cd "$folder" && exec "$binary" >/dev/null 2>&1) & app=$!
  status=0
  timeout 120 "$@" || status=$?
  kill $app $wm $xvfb 2>/dev/null || true
  wait 2>/dev/null || true
  exit $status' session "$binary" "$folder" "$@" 2> >(grep -v -e dbus-daemon -e SpiRegistry -e "X connection" >&2)
