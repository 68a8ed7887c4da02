#!/usr/bin/env bash
# Cross-builds varnholt-units-cli.exe, runs it under Wine on a copy of the sample install
# and compares it with the Linux build on another copy: list, columns, files and save
# must give the same output, status and file bytes. Paths differ only in their root
# and separators ("Z:\...\Textures\Men\..." against "/.../Textures/Men/...").
# A mod of the sample's mod units goes back into a second copy on each side, with the
# same units, bytes and files. Our INI reader (INI_DUMP) is held against the platform's
# own profile functions over a table of INI files.
# Usage: windows_test.sh LINUX_CLI BUILD_DIR WORK_DIR INI_DUMP
set -euo pipefail
linux_cli="$1"
build="$2"
work="$3"
ini_dump="$4"
root="$(cd "$(dirname "$0")/.." && pwd)"
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }

# Skipped only where Wine cannot be had; where it can, scripts/setup installs it.
if [ "$(dpkg --print-architecture 2>/dev/null)" != amd64 ]; then
  skip "Wine cannot run 64-bit Windows programs on $(dpkg --print-architecture 2>/dev/null || uname -m) machines."
fi
if ! command -v wine >/dev/null || ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  if ! apt-cache show wine64 g++-mingw-w64-x86-64-posix >/dev/null 2>&1; then
    skip "no Debian package of Wine or MinGW-w64 is reachable here."
  fi
  fail "Wine or MinGW-w64 is installable but missing: run scripts/setup."
fi

WINDOWS_BUILD_DIR="$build/windows" "$root/scripts/build-windows" >"$build/windows-build.log" 2>&1 \
  || fail "the Windows build failed: $(tail -20 "$build/windows-build.log")"
exe="$build/windows/varnholt-units-cli.exe"

rm -rf "$work"
# A Cyrillic folder name on the way: arguments and file names must reach Windows'
# wide-character calls intact.
mkdir -p "$work/linux/Игра" "$work/windows/Игра"
cp -r "$root/examples/sample-game" "$work/linux/Игра/"
cp -r "$root/examples/sample-game" "$work/windows/Игра/"

# Wine's own prefix in the build folder; no display, no offers to install extras.
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Wine reads the Unix side's names and arguments as UTF-8 only under a UTF-8 locale.
export LC_ALL=C.UTF-8
wineserver -p 60 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit >/dev/null 2>&1 || true  # the first start makes the prefix
winroot="$(winepath -w "$work/windows/Игра/sample-game" 2>/dev/null)"
[ -n "$winroot" ] || fail "winepath gave no Windows path"

linux_game="$work/linux/Игра/sample-game"
win_game="$work/windows/Игра/sample-game"
# Both outputs with the game folder as GAME/ and '/' between the parts of its paths.
normalize() {
  python3 -c '
import sys
data, prefix = sys.stdin.buffer.read(), sys.argv[1].encode()
out = []
for line in data.split(b"\n"):
    i = line.find(prefix)
    if i >= 0:
        line = line[:i] + b"GAME/" + line[i + len(prefix):].lstrip(b"\\/").replace(b"\\", b"/")
    out.append(line)
sys.stdout.buffer.write(b"\n".join(out))
' "$1"
}

run_both() {
  local name="$1"; shift
  local rc_l=0 rc_w=0
  "$linux_cli" --settings "$linux_game/RUDad.INI" "$@" "$linux_game/crusaders_unit_prod11.txt" \
    >"$work/$name.linux.out" 2>"$work/$name.linux.err" || rc_l=$?
  wine "$exe" --settings "$winroot\\RUDad.INI" "$@" "$winroot\\crusaders_unit_prod11.txt" \
    >"$work/$name.windows.out" 2>"$work/$name.windows.err" || rc_w=$?
  [ "$rc_l" = "$rc_w" ] || fail "$name: status $rc_l on Linux, $rc_w under Wine"
  for s in out err; do
    normalize "$linux_game" <"$work/$name.linux.$s" >"$work/$name.linux.$s.n"
    normalize "$winroot" <"$work/$name.windows.$s" >"$work/$name.windows.$s.n"
    cmp -s "$work/$name.linux.$s.n" "$work/$name.windows.$s.n" \
      || fail "$name: std$s differs:$(diff "$work/$name.linux.$s.n" "$work/$name.windows.$s.n" | head -20)"
  done
  [ -s "$work/$name.linux.out" ] || [ "$name" = save ] || fail "$name printed nothing"
}

run_both list list
run_both columns columns --decimal ,
run_both files files
grep -q $'\tfolder\tGAME/Textures/Men/kestrel_riders$' "$work/files.windows.out.n" \
  || fail "files: the case-blind folder match is missing under Wine"
grep -q $'\r' "$work/list.windows.out" && fail "list: line ends were changed to CR LF"
run_both save save --yes
[ -f "$win_game/crusaders_unit_prod11.old" ] || fail "save under Wine made no backup"
diff -r "$linux_game" "$win_game" >"$work/tree.diff" || fail "the saved files differ: $(head -20 "$work/tree.diff")"
# A mod exported on each side: its new folders are made under hidden names and renamed into
# place whole, which must come out the same under Windows' own rename rules.
mkdir -p "$work/linux/mod" "$work/windows/mod"
"$linux_cli" --settings "$linux_game/RUDad.INI" export-mod "$linux_game/crusaders_unit_prod11.txt" \
  "$work/linux/mod/MODunits.txt" >/dev/null 2>"$work/export.linux.err" || fail "export-mod failed on Linux"
wine "$exe" --settings "$winroot\\RUDad.INI" export-mod "$winroot\\crusaders_unit_prod11.txt" \
  "$(winepath -w "$work/windows/mod")\\MODunits.txt" >/dev/null 2>"$work/export.windows.err" \
  || fail "export-mod failed under Wine: $(cat "$work/export.windows.err")"
[ -f "$work/windows/mod/Textures/Men/Heron_Spears_w.bif" ] || fail "export-mod under Wine copied no unit files"
[ -z "$(find "$work/windows/mod" -name '.*')" ] || fail "export-mod under Wine left hidden folders behind"
diff -r "$work/linux/mod" "$work/windows/mod" >"$work/mod.diff" || fail "the exported mods differ: $(head -20 "$work/mod.diff")"
# That mod into a second copy of the sample on each side, its mod units removed first:
# the same units, the same bytes and the same files as the copy it was exported from.
cp -r "$root/examples/sample-game" "$work/linux/second"
cp -r "$root/examples/sample-game" "$work/windows/second"
win_second="$(winepath -w "$work/windows/second")"
"$linux_cli" --settings "$work/linux/second/RUDad.INI" remove-mods "$work/linux/second/crusaders_unit_prod11.txt" --yes \
  >/dev/null 2>&1 || fail "remove-mods failed on Linux"
"$linux_cli" --settings "$work/linux/second/RUDad.INI" import-mod "$work/linux/second/crusaders_unit_prod11.txt" \
  "$work/linux/mod/MODunits.txt" --yes >/dev/null 2>"$work/roundtrip.linux.err" || fail "import-mod of the mod failed on Linux"
wine "$exe" --settings "$win_second\\RUDad.INI" remove-mods "$win_second\\crusaders_unit_prod11.txt" --yes \
  >/dev/null 2>&1 || fail "remove-mods failed under Wine"
wine "$exe" --settings "$win_second\\RUDad.INI" import-mod "$win_second\\crusaders_unit_prod11.txt" \
  "$(winepath -w "$work/windows/mod")\\MODunits.txt" --yes >/dev/null 2>"$work/roundtrip.windows.err" \
  || fail "import-mod of the mod failed under Wine: $(tail -3 "$work/roundtrip.windows.err")"
mod_units="$(grep -c '^1'$'\t' "$work/list.linux.out")"
grep -q "information: Добавлено: \"$mod_units\" юнитов." "$work/roundtrip.linux.err" \
  || fail "the mod of the sample's $mod_units mod units was not added: $(cat "$work/roundtrip.linux.err")"
normalize "$work/linux/second" <"$work/roundtrip.linux.err" >"$work/roundtrip.linux.err.n"
normalize "$win_second" <"$work/roundtrip.windows.err" >"$work/roundtrip.windows.err.n"
cmp -s "$work/roundtrip.linux.err.n" "$work/roundtrip.windows.err.n" \
  || fail "import-mod of the mod: stderr differs:$(diff "$work/roundtrip.linux.err.n" "$work/roundtrip.windows.err.n" | head -20)"
python3 "$root/tests/same_units.py" "$linux_cli" "$linux_game" "$work/linux/second" >"$work/same.linux" \
  || fail "the mod did not come back whole on Linux: $(cat "$work/same.linux")"
python3 "$root/tests/same_units.py" "$linux_cli" "$win_game" "$work/windows/second" >"$work/same.windows" \
  || fail "the mod did not come back whole under Wine: $(cat "$work/same.windows")"
diff -r "$work/linux/second" "$work/windows/second" >"$work/second.diff" \
  || fail "the copies the mod went into differ: $(head -20 "$work/second.diff")"
# A mod of one unit of 50 fields, with a file and a folder of its own, added on each side:
# the new unit folder is made under a hidden name and renamed into place.
for side in linux windows; do
  addon="$work/$side/addon"
  mkdir -p "$addon/Textures/Men/addon_pikes"
  { printf 'Addon_Pikes'; for i in $(seq 1 19); do printf '\tp%s' "$i"; done; printf '\t\n'
    printf 'OUTFLANKING_FORCE( 0 )'; for i in $(seq 21 49); do printf '\tv%s' "$i"; done; printf '\r\n'
  } >"$addon/MODunits.txt"
  printf 'pikes' >"$addon/Textures/Men/Addon_Pikes_w.bif"
  printf 'idle' >"$addon/Textures/Men/addon_pikes/idle.bif"
done
"$linux_cli" --settings "$linux_game/RUDad.INI" import-mod "$linux_game/crusaders_unit_prod11.txt" \
  "$work/linux/addon/MODunits.txt" --yes >"$work/import.linux.out" 2>"$work/import.linux.err" \
  || fail "import-mod failed on Linux"
wine "$exe" --settings "$winroot\\RUDad.INI" import-mod "$winroot\\crusaders_unit_prod11.txt" \
  "$(winepath -w "$work/windows/addon")\\MODunits.txt" --yes >"$work/import.windows.out" 2>"$work/import.windows.err" \
  || fail "import-mod failed under Wine: $(tail -3 "$work/import.windows.err")"
for s in out err; do
  normalize "$linux_game" <"$work/import.linux.$s" >"$work/import.linux.$s.n"
  normalize "$winroot" <"$work/import.windows.$s" >"$work/import.windows.$s.n"
  cmp -s "$work/import.linux.$s.n" "$work/import.windows.$s.n" \
    || fail "import-mod: std$s differs:$(diff "$work/import.linux.$s.n" "$work/import.windows.$s.n" | head -20)"
done
[ "$(cat "$win_game/Textures/Men/addon_pikes/idle.bif")" = idle ] || fail "import-mod under Wine copied no unit folder"
[ -z "$(find "$win_game" -name '.*')" ] || fail "import-mod under Wine left hidden folders behind"
diff -r "$linux_game" "$win_game" >"$work/tree.diff" || fail "the files after import-mod differ: $(head -20 "$work/tree.diff")"

# The settings reader against the platform's own profile functions: a small Windows
# program lists each section's keys and reads each key; our reader's view must match.
x86_64-w64-mingw32-g++-posix -O1 -static -o "$build/windows/profile_dump.exe" "$root/tests/wine/profile_dump.cpp" \
  >"$work/profile_dump.log" 2>&1 || fail "profile_dump.exe did not build: $(tail -5 "$work/profile_dump.log")"
mkdir -p "$work/ini"
python3 "$root/tests/wine/ini_compare.py" "$work/ini" "$ini_dump" -- wine "$build/windows/profile_dump.exe" \
  >"$work/ini.out" || fail "$(cat "$work/ini.out")"
echo "Windows build under Wine matches the Linux build on the sample; $(cat "$work/ini.out")"
