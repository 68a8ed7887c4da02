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

# Opens the editor on a game folder, pictures the screen, saves with Ctrl+S (and Return to
# the question whether to overwrite) and waits until the files named in $work/saved-files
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
  xdotool key --clearmodifiers Return  # "Переписать файл: ..." answered with its default, Yes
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

linux_game="$work/linux/Игра/sample-game"
win_game="$work/windows/Игра/sample-game"
winroot="$(winepath -w "$win_game")"
open_and_save linux "$linux_game" env QT_QPA_PLATFORM=xcb "$work/linux-editor/varnholt-units-editor" \
  "$linux_game/crusaders_unit_prod11.txt"
(cd "$linux_game" && find . -newer "$work/linux-editor/RUDad.INI" -type f | sed 's|^\./||') >"$work/saved-files"
[ -s "$work/saved-files" ] || fail "linux: the save wrote nothing"
open_and_save windows "$win_game" wine "$VH_BUNDLE/varnholt-units-editor.exe" "$winroot\\crusaders_unit_prod11.txt"
wineserver -k 2>/dev/null || true
diff -r "$linux_game" "$win_game" >"$work/save.diff" ||
  fail "the Windows editor's save differs from the Linux editor's: $(head -20 "$work/save.diff")"
note "Ctrl+S wrote the Linux editor's bytes ($(wc -l <"$work/saved-files") files)"

# The windows pictured by vh-screenshots as a Windows program: the picture tab of a unit
# whose icon is a bitmap shows that icon, drawn by BIFDLL.DLL, pixel for pixel.
unit=Brindle_Scouts
icon="$win_game/Textures/Men/Review_Panel/Brindle_Scoutsx_icon.bif"
mkdir -p "$work/shots-windows"
QT_PLUGIN_PATH="$(winepath -w "$VH_BUNDLE")" wine "$VH_WINBUILD/vh-screenshots.exe" "$winroot\\RUDad.INI" \
  "$winroot\\crusaders_unit_prod11.txt" "$(winepath -w "$work/shots-windows")" "$unit" >"$work/shots.out" 2>&1 ||
  fail "vh-screenshots under Wine: $(tail -5 "$work/shots.out")"
shot find "$work/shots-windows/main-start-pictures.png" "$icon" >"$work/find.out" ||
  fail "the icon of $unit is not drawn on the picture tab under Windows ($work/shots-windows)"
note "the icon of $unit is drawn through BIFDLL.DLL ($(cat "$work/find.out")): $work/shots-windows"
wineserver -k 2>/dev/null || true

# The load time against the Linux editor's.
"$VH_ROOT/bench/windows_editor_load.sh" "$VH_LINUX_BUILD" "$VH_BUNDLE" "$work/load"
