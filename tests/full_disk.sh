#!/usr/bin/env bash
# A real full disk: the sample on a small in-memory file system of its own (in a mount
# namespace of this test, so nothing of the machine's mounts changes), filled up but for a
# little room. A duplicate whose copies do not fit, and a save that does not fit, each exit
# with 1, leave every file of the roster as it was, show no half-made unit folder and leave
# nothing of theirs behind. Skipped (77) where no file system may be mounted.
set -u
cli="$1" sample="$2"
if [ -z "${VH_FULL_DISK_INSIDE:-}" ]; then
  if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null; then
    echo "skipped: mounting a small file system needs root and unshare"; exit 77
  fi
  VH_FULL_DISK_INSIDE=1 exec unshare -m "$0" "$@"
fi
mount --make-rprivate / 2>/dev/null
disk="$(mktemp -d)"
if ! mount -t tmpfs -o size=2m tmpfs "$disk" 2>/dev/null; then
  rmdir "$disk"; echo "skipped: no tmpfs may be mounted here"; exit 77
fi
trap 'umount "$disk"; rmdir "$disk"' EXIT
cp -r "$sample" "$disk/game"
game="$disk/game"
units="$game/crusaders_unit_prod11.txt"
snapshot() { (cd "$game" && find . -type f ! -name '.*' -exec sha1sum {} + | sort); }
fill() {  # leaves about $1 KB free
  rm -f "$disk/filler"
  dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
  truncate -s "-$1K" "$disk/filler"
}
fail=0
check() {  # name, status, the snapshot before
  local name="$1" status="$2" before="$3"
  if [ "$status" -ne 1 ]; then echo "$name on a full disk: exit status $status, not 1"; fail=1; fi
  if [ "$(snapshot)" != "$before" ]; then echo "$name on a full disk changed the roster's files"; fail=1; fi
  local left; left="$(find "$game" -name '.*')"
  if [ -n "$left" ]; then echo "$name on a full disk left: $left"; fail=1; fi
}

fill 8
before="$(snapshot)"
"$cli" --settings "$game/RUDad.INI" duplicate "$units" Kestrel_Riders New_Riders --yes >/dev/null 2>"$disk/err"
check duplicate $? "$before"
if find "$game" -iname 'New_Riders*' | grep -q .; then echo "duplicate left a part of the new unit"; fail=1; fi
grep -q "нет места на диске" "$disk/err" || { echo "duplicate did not name the full disk:"; cat "$disk/err"; fail=1; }

# The unit file does not fit (the small companion files may, and are saved on their own).
fill 8
roster="$(sha1sum < "$units")"
"$cli" --settings "$game/RUDad.INI" params "$units" Kestrel_Riders CHARGE_BONUS=9 --save --yes >/dev/null 2>"$disk/err"
check save $? "$(snapshot)"  # the companion files that fit may change: only the unit file is compared
[ "$(sha1sum < "$units")" = "$roster" ] || { echo "the save changed the unit file"; fail=1; }
grep -q "нет места на диске" "$disk/err" || { echo "the save did not name the full disk:"; cat "$disk/err"; fail=1; }

[ "$fail" -eq 0 ] && echo "a full disk: every failure reported, nothing of the roster lost or left half-made"
exit "$fail"
