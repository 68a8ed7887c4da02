#!/usr/bin/env bash
# Writes the seed inputs of every fuzz target from the sample game folder:
#   fuzz/seeds.sh SAMPLE_FOLDER OUT_FOLDER
# OUT_FOLDER/<target>/ gets inputs in the target's own layout (see each target's comment).
set -euo pipefail
sample="$1"
out="$2"
rm -rf "$out"
for t in unit_file descriptions names deadpages settings params marking codec; do mkdir -p "$out/$t"; done

units="$sample/crusaders_unit_prod11.txt"
descriptions="$sample/Loc/Eng/Descriptions.txt"
names="$sample/Loc/Eng/names.txt"
deadpages="$sample/Textures/Men/deadpage coords.txt"
settings="$sample/RUDad.INI"

# Each unit as its fields joined by TAB: the first line of a unit followed by its second
# line (the one that begins with OUTFLANKING_FORCE), without line ends.
unitLines() {
  LC_ALL=C awk '
    started && /^OUTFLANKING_FORCE/ { sub(/\r$/, ""); print prev $0 }
    { prev = $0; sub(/\r$/, "", prev) }
    /DATA START/ { started = 1 }' "$units"
}
unitNames() { unitLines | cut -f1; }

# The unit file whole, and cut down to its header, three units and what follows them.
cp "$units" "$out/unit_file/sample"
LC_ALL=C awk '/DATA START/ { keep = NR + 6 } keep == 0 || NR <= keep || !/^[A-Za-z]/ && !/^OUTFLANKING_FORCE/ || /^\// { print } /^\// { tail = 1 } tail && !/^\// { print }' \
  "$units" | LC_ALL=C awk '!seen[$0]++ || /^\r?$/' > "$out/unit_file/small"

# The companion files: the names of the listed units, a NUL byte, the file.
companion() {
  local target="$1" file="$2"
  { unitNames; printf '\0'; cat "$file"; } > "$out/$target/sample"
  { unitNames | head -n 3; printf '\0'; head -n 12 "$file"; } > "$out/$target/small"
  cat "$file" > "$out/$target/unlisted"
}
companion descriptions "$descriptions"
companion names "$names"
companion deadpages "$deadpages"

cp "$settings" "$out/settings/sample"

# Every unit of the sample for the parameters and the rating.
i=0
while IFS= read -r line; do
  i=$((i + 1))
  printf '%s' "$line" > "$out/params/unit$i"
done < <(unitLines)

# Each filter of the settings file, then every unit of the sample.
i=0
while IFS= read -r filter; do
  i=$((i + 1))
  { printf '%s\n' "$filter"; unitLines; } > "$out/marking/filter$i"
done < <(LC_ALL=C awk '/^\[/ { inside = /^\[Unit Filters\]/; next } inside && /=/ { sub(/\r$/, ""); sub(/^[^=]*=/, ""); print }' "$settings")

# Text in both encodings: the sample's code page files and their UTF-8 form.
cp "$names" "$out/codec/names-cp1251"
iconv -f CP1251 -t UTF-8 "$names" > "$out/codec/names-utf8"
cp "$settings" "$out/codec/settings-cp1251"
iconv -f CP1251 -t UTF-8 "$settings" > "$out/codec/settings-utf8"

# Small inputs of the shapes that broke a save or a conversion once, so that every run,
# however short, tries them first.
header='Title\r\nKind\r\nNotes\r\nDATA START\t\t\r\n'
unitA='Amber_Foot\tINFANTRY\t100\t\nOUTFLANKING_FORCE( 0 )\t1\r\n'
unitB='Birch_Bows\tMISSILE\t90\t\nOUTFLANKING_FORCE( 1 )\t2\r\n'
printf "$header"'; comment\r\n'"$unitA"'; between\r\nOUTFLANKING_FORCE( 9 )\tstray\r\n'"$unitB"'\r\n// end\r\ntail\r\n' \
  > "$out/unit_file/extra-lines"
printf "$header"'Amber_Foot\tINFANTRY\t100\t\r\r\nOUTFLANKING_FORCE( 0 )\t1\r\n'"$unitB" > "$out/unit_file/lone-cr"
printf "$header"'OUTFLANKING_FORCE\nOUTFLANKING_FORCE\r\n'"$unitA" > "$out/unit_file/marker-twice"

cyrillic="$(printf 'Пехота' | iconv -f UTF-8 -t CP1251)"
printf 'Marrow_Levy\nA{"b\n%s\n\0["Marrow_Levy_Veterans_desc"]\r\n{"vets"}\r\n["A{"b_desc"]\r\n{"x"}\r\n' "$cyrillic" \
  > "$out/descriptions/odd-names"
printf 'Marrow_Levy\nA{"b\n%s\n\0["Marrow_Levy_Veterans_Singular"]\r\n{"vet"}\r\n["A{"b_Plural"]{"xs"}\r\n' "$cyrillic" \
  > "$out/names/odd-names"
printf '_desc"]\nA_desc"]B\nA\n\0["A_desc"]\r\n{"a"}\r\n' > "$out/descriptions/closer-in-name"
printf '_desc"]{"\n\n\0' > "$out/descriptions/closer-and-opener"
printf '\n_Plural"]{"\n\0' > "$out/names/closer-and-opener"
printf '_Plural"]\nA_Singular"]B\nA\n\0["A_Singular"]{"a"}\r\n["A_Plural"]\r\n{"as"}\r\n' > "$out/names/closer-in-name"
printf '%s\n7th_Foot\nDup\nDup\n\0%s\r\n1 2 3 4\r\n7th_Foot\r\n5 6 7 8\r\nDup\r\n1 1 1 1\r\nCut\r\n3 3\r\nx\r\n4 4\r\n' \
  "$cyrillic" "$cyrillic" > "$out/deadpages/odd-names"
printf 'Dup\nCut\n\0Dup\r\n1 1 1 1\r\nDup\r\n2 2 2 2\r\nCut\r\n3 3\r\n' > "$out/deadpages/two-entries"

sed 's/MELEE_BONUS( [0-9-]* )/MELEE_BONUS( 1e39 )/' "$out/params/unit1" > "$out/params/out-of-range"
# A unit, then another parameter string: keys changed, missing, extra and out of order.
{ cat "$out/params/unit1"; printf '\0"AMMO( 3 ), SCALE(1), MELEE_BONUS( 4 ),HEIGHT(180), EXTRA_KEY( 2 )"'; } \
  > "$out/params/two-strings"
printf '\xC0\xAF\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80' > "$out/codec/invalid-utf8"
