#!/usr/bin/env bash
# Every binary's common options, run as a user would run them:
#   binaries.sh VERSION SAMPLE_TEST KIND:BINARY...
# KIND is "window" (a window program that takes --folder), "installer" (a
# window program without a program folder) or "command" (no window at all).
# --version and --help run with no display and no Qt platform named, so a
# binary that went on to make its Qt application would abort instead of
# answering. The trainer started with --folder from another folder makes its
# report folder in the folder given.
set -uo pipefail
version=$1 sample=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run NAME ARGS...: runs without a display; sets rc, out, err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$@" >"$work/out" 2>"$work/err"
  rc=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

for entry in "$@"; do
  kind=${entry%%:*} binary=${entry#*:}
  name=$(basename "$binary")

  run "$binary" --version
  [ "$rc" = 0 ] || fail "$name --version: exit $rc ($err)"
  [ "$out" = "$name $version" ] || fail "$name --version printed «$out»"

  for help in --help -h; do
    run "$binary" $help
    [ "$rc" = 0 ] || fail "$name $help: exit $rc ($err)"
    case $out in "Использование: $name "*) ;; *) fail "$name $help: no usage line: «${out%%$'\n'*}»" ;; esac
    grep -q -- '--version' <<<"$out" || fail "$name $help does not name --version"
    if [ "$kind" = window ]; then
      grep -q -- '--folder ПАПКА' <<<"$out" || fail "$name $help does not name --folder"
    else
      grep -q -- '--folder' <<<"$out" && fail "$name $help names --folder, which it does not take"
    fi
  done

  run "$binary" --no-such-option
  [ "$rc" = 2 ] || fail "$name --no-such-option: exit $rc"
  grep -q 'неизвестный ключ «--no-such-option»' <<<"$err" || fail "$name --no-such-option said «$err»"
  [ -z "$out" ] || fail "$name --no-such-option printed on stdout: «$out»"

  if [ "$kind" = window ]; then
    run "$binary" --folder "$work/missing"
    [ "$rc" = 2 ] || fail "$name --folder MISSING: exit $rc"
    grep -q "«$work/missing»" <<<"$err" || fail "$name --folder MISSING said «$err»"
    run "$binary" --folder
    [ "$rc" = 2 ] || fail "$name --folder without a folder: exit $rc"
    # A word where a window program takes none.
    run "$binary" stray
    [ "$rc" = 2 ] || fail "$name stray: exit $rc"
  elif [ "$kind" = installer ]; then
    run "$binary" --folder "$work"
    [ "$rc" = 2 ] || fail "$name --folder: exit $rc"
  fi

  if [ "$name" = Velmaro3 ]; then
    folder="$work/класс 5" elsewhere="$work/elsewhere"
    mkdir -p "$folder" "$elsewhere"
    cp "$sample" "$folder/test.dat"
    printf '\r\notchety\r\ntest.dat\r\n1\r\n0\r\n0\r\n' >"$folder/config.cfg"
    (cd "$elsewhere" && HOME="$work/home" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
      exec "$binary" --folder "$folder" >"$work/trainer.log" 2>&1) &
    pid=$!
    for _ in $(seq 1 100); do
      [ -d "$folder/otchety" ] && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    [ -d "$folder/otchety" ] || fail "Velmaro3 --folder did not make its report folder there: $(cat "$work/trainer.log")"
    [ -e "$elsewhere/otchety" ] && fail "Velmaro3 --folder made its report folder in the folder it was started in"
  fi
done

[ $failures = 0 ] || exit 1
echo "every binary answers --version, --help and a wrong call"
