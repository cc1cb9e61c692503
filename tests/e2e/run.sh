#!/usr/bin/env bash
# The whole road of a school's installation, in a fresh home:
#   run.sh install BUILD_DIR WORK_DIR   the build's distribution installed by
#       its installer with a password of the school's own, then the trainer
#       started in the installed folder reaches the first question; the
#       trainer, the journal and the roster manager open with that password
#       and refuse the build's demo password; a password lost and reset by
#       emptying line 1 of config.cfg (all through the scenario player,
#       which runs the same program code as the installed binaries)
#   run.sh unattended BUILD_DIR WORK_DIR   the distribution's installer run
#       without windows from another folder, the password on standard
#       input: what it printed, the installation unlocked by that password,
#       and a second run into the same folder refused with the windows' words
#   run.sh window BUILD_DIR WORK_DIR    the installed Velmaro3 itself started
#       in that folder under Xvfb shows its main window (skipped, exit 77,
#       where Xvfb or xdotool is missing); its picture is WORK_DIR/trainer-window.png
set -euo pipefail
step=$1 build=$(realpath "$2") work=$3
here=$(cd "$(dirname "$0")" && pwd)
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
case $step in
install)
  rm -rf "$work"
  mkdir -p "$HOME"
  cp -a "$build/distribution" "$HOME/Дистрибутив"
  play() { "$build/tools/scenario/velmaro-scenario" "$here/$1"; }
  play install.scn
  play first-question.scn
  play trainer-password.scn
  play gradebook-password.scn
  play roster-password.scn
  # The teacher who lost the password empties line 1 by hand.
  config=$HOME/Velm3/config.cfg
  { printf '\r\n'; tail -n +2 "$config"; } >"$config.new"
  mv "$config.new" "$config"
  play reset-password.scn
  play gradebook-reset.scn
  ;;
unattended)
  rm -rf "$work"
  mkdir -p "$HOME"
  cp -a "$build/distribution" "$HOME/Дистрибутив"
  setup=$HOME/Дистрибутив/Velmarosetup3
  # Started by its path from elsewhere: its distribution is its own folder.
  cd /
  printf 'Класс 9\n' | "$setup" --target "$HOME/Velm3" --password-stdin --report-folder "$HOME/Отчеты" \
    >"$work/out" 2>"$work/err"
  cat "$work/out"
  grep -qxF "Установлено в папку $HOME/Velm3 из $HOME/Дистрибутив." "$work/out"
  grep -qxF "  $HOME/.local/share/applications/velmaro-trainer.desktop" "$work/out"
  grep -qxF "  $HOME/Desktop/Velmaro3.desktop" "$work/out"
  if grep -q 'Класс 9' "$work/out" "$work/err"; then echo "the password was shown"; exit 1; fi
  [ ! -s "$work/err" ] || { cat "$work/err"; exit 1; }
  "$build/tools/scenario/velmaro-scenario" "$here/unattended.scn"
  status=0
  printf 'Класс 9\n' | "$setup" --target "$HOME/Velm3" --password-stdin >"$work/out" 2>"$work/err" || status=$?
  cat "$work/err"
  [ "$status" = 1 ] && [ ! -s "$work/out" ]
  grep -qF "Невозможно создать заданный каталог: папка «$HOME/Velm3» уже существует." "$work/err"
  echo "unattended installation: passed"
  ;;
window)
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "Xvfb or xdotool is not installed: the window check is skipped"
    exit 77
  fi
  [ -x "$HOME/Velm3/Velmaro3" ] || { echo "nothing installed in $HOME/Velm3"; exit 1; }
  cd "$HOME/Velm3"
  unset QT_QPA_PLATFORM
  # Xvfb picks a free display itself and names it (no race with other
  # servers started at the same moment).
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=:$(head -1 "$work/display")
  ./Velmaro3 >"$work/trainer.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do
    if xdotool search --name "^Тест тренажер" >/dev/null 2>&1; then
      echo "main window: $(xdotool search --name "^Тест тренажер" getwindowname | head -1)"
      if command -v import >/dev/null; then import -window root "$work/trainer-window.png" || true; fi
      kill $pid
      wait $pid 2>/dev/null || true
      exit 0
    fi
    kill -0 $pid 2>/dev/null || { echo "Velmaro3 ended before showing a window:"; cat "$work/trainer.log"; exit 1; }
    sleep 0.2
  done
  echo "no main window after 20 seconds"
  cat "$work/trainer.log"
  kill $pid
  exit 1
  ;;
esac
