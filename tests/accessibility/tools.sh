#!/usr/bin/env bash
# Exits 0 when the tools of the real-window checks are there; otherwise
# names what is missing and exits 77 (skipped), or 1 under CI=true.
missing=
for tool in Xvfb openbox xdotool import dbus-run-session; do
  command -v $tool >/dev/null || missing+=" $tool"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=" python3-pyatspi"
[ -z "$missing" ] && exit 0
echo "missing:$missing"
[ "${CI:-}" = true ] && exit 1
exit 77
