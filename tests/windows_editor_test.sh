#!/usr/bin/env bash
# The Windows editor as a Windows user gets it: cross-built by scripts/build-windows-editor,
# unpacked from its zip below a Cyrillic folder and run under Wine.
#  1. The zip holds the programs, BIFDLL.DLL with the contract's export names, Qt and its
#     plugins, the MinGW runtime, the Russian translations and the settings template.
#  2. The core's unit tests, the window tests (offscreen) and the bridge tests run as
#     Windows programs under Wine.
#  3. In a virtual display, the editor opens on a copy of the sample install below a
#     Cyrillic folder; a screenshot of the window is taken (editor-windows.png in WORK_DIR)
#     and must not be blank; Ctrl+S saves, and the files must be the Linux editor's bytes
#     after the same keys. The editor's windows, pictured by vh-screenshots as Windows
#     programs, show a unit's icon drawn through BIFDLL.DLL pixel for pixel.
#  4. The 5,000-unit generated install loads in both editors; bench/windows_editor_load.sh
#     prints both times and their ratio, and says when it is above its target of 2.
# Usage: windows_editor_test.sh LINUX_BUILD_DIR WORK_DIR
# Exits 77 with one line when the Windows Qt is not built on this machine.
set -euo pipefail
linux_build="$(cd "$1" && pwd)"
work="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "windows editor: $*"; }

if ! qt="$("$root/scripts/build-windows-qt" --where)"; then
  echo "Windows editor check not run: no Windows Qt built in ${qt:+${qt%/install} }(scripts/build-windows-editor builds it once, about 25 minutes)."
  exit 77
fi
for tool in wine winepath wineserver xvfb-run xdotool python3 x86_64-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup"
done
check_start=$(date +%s)

# 1. The zip, unpacked where a user would, below a Cyrillic folder.
winbuild="$linux_build/windows-editor"
start=$(date +%s)
# The whole build output in the log, so that a failed compile is shown; the zip's path is
# its last line.
WINDOWS_EDITOR_BUILD_DIR="$winbuild" "$root/scripts/build-windows-editor" --tests >"$linux_build/windows-editor.log" 2>&1 ||
  fail "the Windows editor build failed: $(grep -E -A5 'error|FAILED' "$linux_build/windows-editor.log" | head -30)"
zip="$(tail -n 1 "$linux_build/windows-editor.log")"
[ -f "$zip" ] || fail "the Windows editor build named no zip: $(tail -5 "$linux_build/windows-editor.log")"
note "cross-built and packed in $(( $(date +%s) - start )) s"
rm -rf "$work"
mkdir -p "$work/Программы"
work="$(cd "$work" && pwd)"
(cd "$work/Программы" && cmake -E tar xf "$zip")
bundle="$work/Программы/$(basename "$zip" .zip)"
for f in varnholt-units-editor.exe varnholt-units-cli.exe BIFDLL.DLL Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
         Qt6PrintSupport.dll platforms/qwindows.dll imageformats/qico.dll libstdc++-6.dll qt.conf \
         translations/qt_ru.qm translations/qtbase_ru.qm share/varnholt-units-editor/RUDad.INI; do
  [ -f "$bundle/$f" ] || fail "the zip holds no $f"
done
exports="$(x86_64-w64-mingw32-objdump -p "$bundle/BIFDLL.DLL" | sed -n '/Ordinal\/Name Pointer/,/^$/p' |
  sed -n 's/^\s*\[ *[0-9]*\] //p' | sort | tr '\n' ' ')"
[ "$exports" = '@GetBMP$qqrv @Parse$qqrv ' ] || fail "BIFDLL.DLL exports '$exports'"

# Wine reads the Unix side's names and arguments as UTF-8 only under a UTF-8 locale.
export LC_ALL=C.UTF-8
# 2 and 3, in one virtual display: Qt on Windows makes hidden windows even when it draws
# offscreen, and Wine makes windows only with a display to talk to.
mkdir -p "$work/linux/Игра" "$work/windows/Игра" "$work/linux-editor" "$work/screen"
cp -r "$root/examples/sample-game" "$work/linux/Игра/"
cp -r "$root/examples/sample-game" "$work/windows/Игра/"
cp "$linux_build/varnholt-units-editor" "$linux_build/libBIFDLL.so" "$work/linux-editor/"
cp "$root/examples/sample-game/RUDad.INI" "$work/linux-editor/"
cp "$root/examples/sample-game/RUDad.INI" "$bundle/"
export VH_WORK="$work" VH_BUNDLE="$bundle" VH_WINBUILD="$winbuild" VH_QT="$qt" VH_ROOT="$root"
export VH_LINUX_BUILD="$linux_build"
start=$(date +%s)
xvfb-run -a -s "-screen 0 1280x1024x24 -fbdir $work/screen" "$root/tests/windows_editor_display.sh" ||
  fail "under Wine: see above"
note "the whole check took $(( $(date +%s) - check_start )) s"
echo "Windows editor under Wine: the zip, its tests, the window, the save and the pictures hold"
