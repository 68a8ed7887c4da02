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
