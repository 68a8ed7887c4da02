#!/usr/bin/env bash
# Two commands that save the same roster at once, many times over: each waits for the other's
# lock, so both edits reach the file, both exit 0, and the backup is always there.
set -u
cli="$1" sample="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$sample/." "$work/"
units="$work/crusaders_unit_prod11.txt"
for round in $(seq 1 25); do
  a=$((100 + round)) b=$((200 + round))
  "$cli" --settings "$work/RUDad.INI" params "$units" Marrow_Levy "CHARGE_BONUS=$a" --save --yes >/dev/null 2>"$work/a.err" &
  first=$!
  "$cli" --settings "$work/RUDad.INI" params "$units" Heron_Spears "MELEE_BONUS=$b" --save --yes >/dev/null 2>"$work/b.err" &
  second=$!
  wait "$first"; ra=$?
  wait "$second"; rb=$?
  if [ "$ra" -ne 0 ] || [ "$rb" -ne 0 ]; then
    echo "round $round: exit statuses $ra and $rb"; cat "$work/a.err" "$work/b.err"; exit 1
  fi
  if ! grep -q "CHARGE_BONUS( $a )" "$units" || ! grep -q "MELEE_BONUS( $b )" "$units"; then
    echo "round $round: an edit is missing from the saved roster"; exit 1
  fi
  if [ ! -s "$work/crusaders_unit_prod11.old" ]; then echo "round $round: the backup is gone"; exit 1; fi
done
# take --save against another save: take locks the roster before it loads, so the other
# command's edit is never overwritten by the roster take read before it.
theirs="$(mktemp -d)"
trap 'rm -rf "$work" "$theirs"' EXIT
cp -r "$sample/." "$theirs/"
other="$theirs/crusaders_unit_prod11.txt"
for round in $(seq 1 10); do
  cost=$((1000 + round)) b=$((300 + round))
  "$cli" --settings "$work/RUDad.INI" bulk "$other" --units Copper_Lancers --set "2=$cost" --save --yes >/dev/null 2>&1
  "$cli" --settings "$work/RUDad.INI" take "$units" "$other" Copper_Lancers 2 --save --yes >"$work/a.out" 2>"$work/a.err" &
  first=$!
  "$cli" --settings "$work/RUDad.INI" params "$units" Heron_Spears "MELEE_BONUS=$b" --save --yes >/dev/null 2>"$work/b.err" &
  second=$!
  wait "$first"; ra=$?
  wait "$second"; rb=$?
  if [ "$ra" -ne 0 ] || [ "$rb" -ne 0 ]; then
    echo "take round $round: exit statuses $ra and $rb"; cat "$work/a.err" "$work/b.err"; exit 1
  fi
  left="$("$cli" --settings "$work/RUDad.INI" take "$units" "$other" Copper_Lancers 2)"
  if [ -n "$left" ] || ! grep -q "MELEE_BONUS( $b )" "$units"; then
    echo "take round $round: an edit is missing from the saved roster: $left"; exit 1
  fi
done
leftovers="$(find "$work" -name '.*' | grep -v '^\.$' || true)"
if [ -n "$leftovers" ]; then echo "left behind: $leftovers"; exit 1; fi
echo "25 rounds of two saves at once and 10 of take against a save: every edit kept"
