#!/usr/bin/env bash
# Installs the build into a temporary prefix as a user would and checks what a desktop
# and a shell see: the files, the menu entry and metadata validators, --help and
# --version, the first start's copy of the settings template, and the Debian package.
# Usage: install_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
id=net.varnholtmods.units_editor
for f in bin/varnholt-units-editor bin/varnholt-units-cli \
         share/varnholt-units-editor/RUDad.INI \
         share/applications/$id.desktop \
         share/icons/hicolor/scalable/apps/$id.svg \
         share/metainfo/$id.metainfo.xml; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/varnholt-units-cli" ] || fail "the companion is not executable"
# The picture library, where the installed editor's run path finds it by name.
[ -n "$(find "$prefix" -name libBIFDLL.so)" ] || fail "the picture library is not installed"
runpath=$(readelf -d "$prefix/bin/varnholt-units-editor" | sed -n 's/.*R\(UN\)\{0,1\}PATH.*\[\(.*\)\]/\2/p')
found=""
IFS=: read -ra dirs <<<"$runpath"
for d in "${dirs[@]}"; do
  [ -f "${d/\$ORIGIN/$prefix/bin}/libBIFDLL.so" ] && found=yes
done
[ -n "$found" ] || fail "the editor's run path ($runpath) does not lead to the picture library"

# Both validators must be silent, not merely pass.
out=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 \
  || fail "appstreamcli: $(cat "$work/appstream.log")"
grep -q 'Exec=varnholt-units-editor %f' "$prefix/share/applications/$id.desktop" || fail "desktop entry does not open files"
version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$prefix/share/metainfo/$id.metainfo.xml")
[ -n "$version" ] || fail "no release version in the metadata"

# --help and --version: stdout, status 0, nothing on stderr. Bad usage: stderr, status 2.
for prog in varnholt-units-cli varnholt-units-editor; do
  rc=0; env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$prog" --version >"$work/out" 2>"$work/err" || rc=$?
  [ $rc -eq 0 ] || fail "$prog --version exited $rc"
  [ "$(cat "$work/out")" = "$prog $version" ] || fail "$prog --version printed: $(cat "$work/out")"
  [ ! -s "$work/err" ] || fail "$prog --version wrote to stderr"
  rc=0; env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$prog" --help >"$work/out" 2>"$work/err" || rc=$?
  [ $rc -eq 0 ] || fail "$prog --help exited $rc"
  grep -q "^usage: $prog" "$work/out" || fail "$prog --help printed no usage on stdout"
  [ ! -s "$work/err" ] || fail "$prog --help wrote to stderr"
done
grep -q '^  list FILE' "$work/out" && fail "the editor's help lists the companion's commands"
"$prefix/bin/varnholt-units-cli" --help | grep -q '^  save FILE' || fail "--help does not list the commands"
rc=0; "$prefix/bin/varnholt-units-cli" frobnicate >"$work/out" 2>"$work/err" || rc=$?
[ $rc -eq 2 ] || fail "bad usage exited $rc"
[ ! -s "$work/out" ] && grep -q '^usage:' "$work/err" || fail "bad usage must print its usage on stderr only"

# The installed programs have no RUDad.INI beside them: the first start copies the
# template into the user's configuration folder and reads it from there afterwards.
config="$work/config"
sample="$(cd "$(dirname "$0")/../examples/sample-game" && pwd)"
XDG_CONFIG_HOME="$config" "$prefix/bin/varnholt-units-cli" list "$sample/crusaders_unit_prod11.txt" >"$work/out"
cmp "$config/varnholt-units-editor/RUDad.INI" "$prefix/share/varnholt-units-editor/RUDad.INI" \
  || fail "the first start did not copy the settings template"
# Every unit counts as a mod unit (mark 1): the template names no stock units.
grep -q '^2' "$work/out" && fail "the empty template gave stock units"
cp "$sample/RUDad.INI" "$config/varnholt-units-editor/RUDad.INI"
XDG_CONFIG_HOME="$config" "$prefix/bin/varnholt-units-cli" list "$sample/crusaders_unit_prod11.txt" >"$work/out"
grep -q '^2' "$work/out" || fail "the user's own settings file was not read"
cmp -s "$sample/RUDad.INI" "$config/varnholt-units-editor/RUDad.INI" || fail "the user's settings file was overwritten"

# The Debian package carries the same files under /usr.
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/deb/*.deb)
dpkg-deb -c "$deb" >"$work/deb.list"
for f in usr/bin/varnholt-units-editor usr/bin/varnholt-units-cli usr/lib/.*libBIFDLL.so \
         usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/varnholt-units-editor/RUDad.INI; do
  grep -q " \./$f\$" "$work/deb.list" || fail "not in the package: $f"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6svg6 || fail "the package does not depend on the SVG plugins"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
echo "install checks passed: $version"
