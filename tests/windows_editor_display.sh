#!/usr/bin/env bash
# The part of windows_editor_test.sh that needs a display: run by it under xvfb-run, with
# the folders in VH_* variables and Xvfb's frame buffer in $VH_WORK/screen.
set -euo pipefail
work="$VH_WORK"
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "windows editor: $*"; }
shot() { python3 "$VH_ROOT/tests/screen_picture.py" "$@"; }

# Waits for a window whose title names the unit file, and prints its id.
window_of() {
  local id=""
  for _ in $(seq 1 240); do
    id="$(xdotool search --onlyvisible --name 'crusaders_unit_prod11' 2>/dev/null | head -n 1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}

# Opens the editor on a game folder, pictures the screen, saves with Ctrl+S (and Yes to the
# question whether to overwrite) and waits until the files named in $work/saved-files
# (the Linux editor's new files) are all there.
open_and_save() {  # side, game folder, program and arguments
  local side="$1" game="$2" id pid geometry
  shift 2
  "$@" >"$work/editor-$side.out" 2>&1 &
  pid=$!
  id="$(window_of)" || fail "$side: no editor window named after the unit file"
  sleep 3  # the list drawn
  cp "$work/screen/Xvfb_screen0" "$work/editor-$side.xwd"
  shot png "$work/editor-$side.xwd" "$work/editor-$side.png"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  local colours
  colours="$(shot colours "$work/editor-$side.xwd" "$X" "$Y" "$WIDTH" "$HEIGHT")"
  [ "$colours" -ge 16 ] || fail "$side: the window shows $colours colours only (editor-$side.png)"
  note "$side editor window ${WIDTH}x${HEIGHT}, $colours colours: $work/editor-$side.png"
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+s
  sleep 2
  # "Переписать файл: ..." defaults to No: the focus goes back to Yes, which Space presses.
  xdotool key --clearmodifiers shift+Tab
  sleep 0.5
  xdotool key --clearmodifiers space
  for _ in $(seq 1 120); do
    [ -f "$game/crusaders_unit_prod11.old" ] && break
    sleep 0.5
  done
  [ -f "$game/crusaders_unit_prod11.old" ] || fail "$side: Ctrl+S made no backup"
  if [ -f "$work/saved-files" ]; then
    for _ in $(seq 1 120); do
      missing=0
      while read -r f; do [ -e "$game/$f" ] || missing=1; done <"$work/saved-files"
      [ "$missing" = 0 ] && break
      sleep 0.5
    done
  fi
  sleep 2  # the last file renamed into place
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Wine's own prefix in the build folder, its desktop on this display; no offers to install
# extras.
export WINEPREFIX="$VH_LINUX_BUILD/wine-prefix-editor" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -k 2>/dev/null || true  # a desktop left from a run without a display
wineserver -p 60 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit >/dev/null 2>&1 || true  # the first start makes the prefix
win() { winepath -w "$1" 2>/dev/null; }

# The test programs, whole, each in one Wine process, drawing offscreen; they find Qt's and
# MinGW's DLLs in the unpacked folder, Qt's test library where Qt was built. (Wine hands no
# QT_* variable of Linux's environment to Windows programs: Qt's plugins lie beside them.)
# Each program runs in seconds; one that hangs is stopped after VH_WINDOWS_TEST_TIMEOUT
# seconds, naming the test it was in.
run_tests() {  # name, program, gtest filter
  local log="$work/$1.log" rc=0 passed hung limit="${VH_WINDOWS_TEST_TIMEOUT:-120}"
  (cd "$work" && WINEPATH="$(win "$VH_BUNDLE");$(win "$VH_QT/bin")" \
    timeout -k 10 "$limit" wine "$2" --gtest_filter="$3" >"$log" 2>&1) || rc=$?
  if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
    hung="$(tr -d '\r' <"$log" | awk '/^\[ RUN      \]/ {t = $4} /^\[ *(OK|FAILED) *\]/ {t = ""} END {print t}')"
    fail "$1 under Wine: stopped after $limit s in ${hung:-no test (before the first or after the last)}"
  fi
  passed="$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log")"
  [ "$rc" = 0 ] && [ "${passed:-0}" -gt 0 ] ||
    fail "$1 under Wine (status $rc): $(grep -E '^\[  FAILED  \]|Failure|error' "$log" | head -20)"
  note "$1 under Wine: $passed tests passed"
}
# Left out under Windows, each for its reason: windows_test_filters.txt.
filter() {
  local left
  left="$(sed -n "s/^$1 //p" "$VH_ROOT/tests/windows_test_filters.txt" | tr '\n' ':' | sed 's/:$//')"
  if [ -n "$left" ]; then echo "-$left"; else echo '*'; fi
}
start=$(date +%s)
run_tests vh_core_tests "$VH_WINBUILD/tests/vh_core_tests.exe" "$(filter core)"
run_tests vh_gui_tests "$VH_WINBUILD/tests/vh_gui_tests.exe" "$(filter gui)"
run_tests vh_bridge_tests "$VH_WINBUILD/tests/standin/vh_bridge_tests.exe" "$(filter bridge)"
note "test programs under Wine in $(( $(date +%s) - start )) s"

start=$(date +%s)
linux_game="$work/linux/Игра/sample-game"
win_game="$work/windows/Игра/sample-game"
winroot="$(win "$win_game")"
open_and_save linux "$linux_game" env QT_QPA_PLATFORM=xcb "$work/linux-editor/varnholt-units-editor" \
  "$linux_game/crusaders_unit_prod11.txt"
(cd "$linux_game" && find . -newer "$work/linux-editor/RUDad.INI" -type f | sed 's|^\./||') >"$work/saved-files"
[ -s "$work/saved-files" ] || fail "linux: the save wrote nothing"
open_and_save windows "$win_game" wine "$VH_BUNDLE/varnholt-units-editor.exe" "$winroot\\crusaders_unit_prod11.txt"
wineserver -k 2>/dev/null || true
# The roster's lock file is no part of the save: the killed Linux editor leaves its own
# behind (a lock is the open file's, not the name's, there), Windows deletes it on close.
diff -r -x '.crusaders_unit_prod11.txt.lock' "$linux_game" "$win_game" >"$work/save.diff" ||
  fail "the Windows editor's save differs from the Linux editor's: $(head -20 "$work/save.diff")"
note "Ctrl+S wrote the Linux editor's bytes ($(wc -l <"$work/saved-files") files)"

# The windows pictured by vh-screenshots as a Windows program: the picture tab of a unit
# whose icon is a bitmap shows that icon, drawn by BIFDLL.DLL, pixel for pixel.
# A fresh copy of the sample: the saved one makes the load warn about its dead pages.
unit=Brindle_Scouts
mkdir -p "$work/shots-windows" "$work/shots-game/Игра"
cp -r "$VH_ROOT/examples/sample-game" "$work/shots-game/Игра/"
shots_game="$(win "$work/shots-game/Игра/sample-game")"
icon="$work/shots-game/Игра/sample-game/Textures/Men/Review_Panel/Brindle_Scoutsx_icon.bif"
WINEPATH="$(win "$VH_BUNDLE")" timeout 300 wine "$VH_WINBUILD/vh-screenshots.exe" "$shots_game\\RUDad.INI" \
  "$shots_game\\crusaders_unit_prod11.txt" "$(win "$work/shots-windows")" "$unit" >"$work/shots.out" 2>&1 ||
  fail "vh-screenshots under Wine: $(tail -5 "$work/shots.out")"
shot find "$work/shots-windows/main-start-pictures.png" "$icon" >"$work/find.out" ||
  fail "the icon of $unit is not drawn on the picture tab under Windows ($work/shots-windows)"
note "the icon of $unit is drawn through BIFDLL.DLL ($(cat "$work/find.out")): $work/shots-windows"
wineserver -k 2>/dev/null || true

# The load time against the Linux editor's: the benchmark's figures, printed. Both editors
# must load the install; the ratio is a benchmark's figure on a shared machine, so a miss of
# its target is reported loudly but does not fail the functional check.
note "the editors and their pictures in $(( $(date +%s) - start )) s"
rc=0
"$VH_ROOT/bench/windows_editor_load.sh" "$VH_LINUX_BUILD" "$VH_BUNDLE" "$work/load" || rc=$?
case $rc in
  0) ;;
  3) note "LOAD-TIME TARGET MISSED: the Windows editor under Wine loads the 5,000 units more than 2x slower than the Linux editor (figures above)" ;;
  *) fail "the 5,000-unit install did not load in both editors (see above)" ;;
esac
