#!/usr/bin/env bash
# The Windows editor under Wine against the Linux editor: the time each takes to load the
# generated 5,000-unit install (vh-geninstall FOLDER 5000), window and list included, as
# the editor's --time-load reports it; the median of seven interleaved rounds each (the machine may be shared). Prints
# both and the ratio; exits 3 above 2 (1 when an editor did not load the install). Needs a
# display (xvfb-run -a) and Wine.
#   bench/windows_editor_load.sh LINUX_BUILD_DIR WINDOWS_EDITOR_FOLDER WORK_DIR
set -euo pipefail
linux_build="$1"
bundle="$2"
work="$3"
limit=2
rm -rf "$work"
mkdir -p "$work/linux-editor"
"$linux_build/vh-geninstall" "$work/game" 5000 >/dev/null
# Each editor reads the install's settings beside its executable.
cp "$linux_build/varnholt-units-editor" "$linux_build/libBIFDLL.so" "$work/game/RUDad.INI" "$work/linux-editor/"
cp "$work/game/RUDad.INI" "$bundle/"
unit_file="$work/game/crusaders_unit_prod11.txt"
win_unit_file="$(winepath -w "$unit_file" 2>/dev/null)"
ms() {  # the time from "loaded N units in T ms"
  sed -n 's/^loaded 5000 units in \([0-9.]*\) ms\r\{0,1\}$/\1/p' | head -n 1
}
linux=() windows=()
for round in 1 2 3 4 5 6 7; do
  t="$("$work/linux-editor/varnholt-units-editor" --time-load "$unit_file" 2>/dev/null | ms)"
  [ -n "$t" ] || { echo "FAIL: the Linux editor did not load the 5,000 units (round $round)" >&2; exit 1; }
  linux+=("$t")
  t="$(wine "$bundle/varnholt-units-editor.exe" --time-load "$win_unit_file" 2>/dev/null | ms)"
  [ -n "$t" ] || { echo "FAIL: the Windows editor did not load the 5,000 units (round $round)" >&2; exit 1; }
  windows+=("$t")
done
median() { printf '%s\n' "$@" | sort -g | sed -n 4p; }
l="$(median "${linux[@]}")"
w="$(median "${windows[@]}")"
ratio="$(awk -v w="$w" -v l="$l" 'BEGIN { printf "%.2f", w / l }')"
echo "load of the 5,000-unit install: Linux editor $l ms, Windows editor under Wine $w ms," \
  "ratio $ratio (at most $limit; rounds: Linux ${linux[*]}, Windows ${windows[*]})"
awk -v r="$ratio" -v m="$limit" 'BEGIN { exit !(r <= m) }' || { echo "TARGET MISSED: the Windows editor loads more than ${limit}x slower" >&2; exit 3; }
