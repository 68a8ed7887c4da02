/*
 * Writes a deterministic synthetic game install: a tab-separated unit production file, an INI
 * settings file, optional companion text files, and search folders filled with placeholder
 * entries. writeInstall builds the unit names from the plan, renames the units that variation
 * marks as kind 4, and then writes each file from that same name list. baseFields seeds a fresh
 * generator from the unit index alone, so a unit's values do not depend on the plan seed or on the
 * other units. variation spreads the plan's varied units evenly and gives each one of five change
 * kinds; productionFile, descriptionsFile and deadPageFile each act only on their own kind.
 */
#include "synthetic.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vh::synthetic {
namespace {

// Every generated line ends with this pair, and writeBytes opens files in binary mode, so no
// platform adds or removes bytes.
constexpr const char* kCrLf = "\r\n";

// splitmix64: tiny, portable and good enough to scatter test data.
struct Rng {
  // Each next() advances the state by a fixed increment and then scrambles it, so equal seeds give
  // equal sequences on every platform.
  std::uint64_t state;
  explicit Rng(std::uint64_t seed) : state(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Returns 0 to n-1 by modulo. For n <= 0 it returns 0 without drawing, so the sequence does not
  // advance.
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // Both ends are inclusive: range(6, 40) gives one of the 35 values 6 to 40.
  int range(int lo, int hi) { return lo + below(hi - lo + 1); }
};

// One row per unit kind, whose strings baseFields copies into fields. An empty mount marks a foot
// unit, and the code tests this through mount[0].
struct Role {
  const char* word;        // last part of the unit name
  const char* unitType;    // field 1
  const char* mount;       // field 25: "" or HORSE
  const char* weapon;      // field 48
  const char* shield;      // field 37
  const char* projectile;  // PROJECTILE_TYPE of field 21
  const char* unitClass;   // field 17
  const char* body;        // field 26
};

// Row order is part of the output: unit index 1 takes the first row. Reordering or adding rows
// changes every generated unit.
const Role kRoles[] = {
    {"Spearmen", "INFANTRY", "", "SPEAR", "SMALL", "NONE", "LINE_HOLDER", "BODY_SPEAR"},
    {"Archers", "MISSILE", "", "SWORD", "NONE", "SBOW", "SKIRMISHER", "BODY_BOW"},
    {"Lancers", "CAVALRY", "HORSE", "SPEAR", "CAV", "NONE", "SHOCK", "BODY_LANCE"},
    {"Axemen", "INFANTRY", "", "AXE", "LARGE", "NONE", "SHOCK", "BODY_AXE"},
    {"Javelinmen", "MISSILE", "", "SPEAR", "SMALL", "JAV", "SKIRMISHER", "BODY_JAV"},
    {"Pikemen", "INFANTRY", "", "SPEAR", "NONE", "NONE", "LINE_HOLDER", "BODY_PIKE"},
    {"Knights", "CAVALRY", "HORSE", "SWORD", "CAV", "NONE", "SHOCK", "BODY_KNIGHT"},
    {"Crossbows", "MISSILE", "", "SWORD", "PAVISE", "XBOW", "SIEGE_GUARD", "BODY_XBOW"},
    {"Militia", "INFANTRY", "", "CLUB", "SMALL", "NONE", "GARRISON", "BODY_LEVY"},
    {"Outriders", "CAVALRY", "HORSE", "SWORD", "NONE", "SBOW", "SKIRMISHER", "BODY_RIDER"},
};
// Derived from the array, so roleFor's wrap-around follows any change to the table.
constexpr int kRoleCount = static_cast<int>(sizeof(kRoles) / sizeof(kRoles[0]));

// Unit number 1 is a spearmen unit, 2 archers, and so on round the table.
const Role& roleFor(int index) { return kRoles[(((index - 1) % kRoleCount) + kRoleCount) % kRoleCount]; }

// Shared by factionField, the settings file's Faction list and factionLabels. Reordering the list
// changes which factions factionField picks.
const std::vector<std::string> kFactions = {"VALDRIC", "OSSMARK", "KETHRAN", "SULIME", "BRANVOLD", "TARRENHOLM"};
const std::vector<std::string> kBuildings = {"BARRACKS", "ARMOURY", "STABLES", "BOWYER", "FORGE", "CHAPEL"};
const std::vector<std::string> kProvinces = {"NORTH_FELLS", "GREYCOAST", "AMBERVALE", "DUNMARCH", "SALTREACH"};
const std::vector<std::string> kSpecialities = {"LINE_HOLDER", "SHOCK", "SKIRMISHER", "SIEGE_GUARD", "GARRISON"};
const std::vector<std::string> kProjectiles = {"NONE", "JAV", "SBOW", "LONG", "XBOW"};

// "Нет фильтра" in Windows-1251: the item that switches the marking filter off.
const std::string kNoFilter = "\xCD\xE5\xF2 \xF4\xE8\xEB\xFC\xF2\xF0\xE0";

// Joins the half-open range [from, to) with TABs between items and none at either end; from == to
// gives an empty string.
std::string joinTabs(const std::vector<std::string>& v, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) out += '\t';
    out += v[i];
  }
  return out;
}

// A single item is written bare. Two or more are joined with ", " inside quotes, e.g. {"A", "B"}
// gives "\"A, B\"".
std::string quotedList(const std::vector<std::string>& items) {
  if (items.size() == 1) return items[0];
  std::string out = "\"";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += items[i];
  }
  return out + "\"";
}

// Uses below(10): 0 gives ALL_FACTIONS, 1 gives NO_FACTION, 2 to 5 give one faction, and 6 to 9
// give two.
std::string factionField(Rng& r) {
  int kind = r.below(10);
  if (kind == 0) return "ALL_FACTIONS";
  if (kind == 1) return "NO_FACTION";
  int n = kind < 6 ? 1 : 2;
  std::vector<std::string> picked;
  int first = r.below(static_cast<int>(kFactions.size()));
  // The second faction sits two places further round the six-entry list, so the two are always
  // distinct. For example, first = 5 picks TARRENHOLM and OSSMARK.
  for (int i = 0; i < n; ++i) picked.push_back(kFactions[(first + i * 2) % kFactions.size()]);
  return quotedList(picked);
}

// Builds field 21 as a quoted list such as "\"HEIGHT( 180 ), RADIUS( 40 ), ...\"". Mounted and
// missile roles draw from their own ranges.
std::string paramString(const Role& role, Rng& r) {
  const bool mounted = role.mount[0] != '\0';
  const bool missile = std::string(role.projectile) != "NONE";
  struct Entry {
    const char* key;
    std::string value;
  };
  // The elements of a braced list are initialised left to right, so the generator draws in the
  // listed order. Inserting or moving a key changes every later value of this unit. productionFile
  // relies on the exact "MELEE_BONUS( " spelling.
  const Entry entries[] = {
      {"HEIGHT", std::to_string(mounted ? r.range(240, 280) : r.range(170, 190))},
      {"RADIUS", std::to_string(mounted ? r.range(60, 80) : r.range(35, 45))},
      {"SCALE", std::to_string(r.range(95, 105))},
      {"PROJECTILE_TYPE", role.projectile},
      {"SAMURAI", r.below(8) == 0 ? "YES" : "NO"},
      {"MARCH_SPEED", std::to_string(mounted ? r.range(40, 50) : r.range(25, 32))},
      {"RUN_SPEED", std::to_string(mounted ? r.range(80, 95) : r.range(45, 55))},
      {"CHARGE_SPEED", std::to_string(mounted ? r.range(110, 130) : r.range(60, 70))},
      {"MIN_TURNSPEED", std::to_string(r.range(2, 4))},
      {"MAX_TURNSPEED", std::to_string(r.range(6, 9))},
      {"TURN_TO_MOTION_SPEED", std::to_string(r.range(3, 6))},
      {"MAX_INMOTION_TURN", std::to_string(r.range(20, 45))},
      {"FORMATION_WIDTH_SPACING", std::to_string(mounted ? r.range(150, 180) : r.range(90, 120))},
      {"FORMATION_LENGTH_SPACING", std::to_string(mounted ? r.range(250, 300) : r.range(100, 140))},
      {"ENGAGEMENT_THRESHOLD", std::to_string(r.range(8, 20))},
      {"CHARGE_BONUS", std::to_string(mounted ? r.range(4, 9) : r.range(0, 4))},
      {"MELEE_BONUS", std::to_string(missile ? r.range(-2, 1) : r.range(0, 5))},
      {"DEFENCE_BONUS", std::to_string(r.range(-1, 5))},
      {"ARMOUR_LEVEL", std::to_string(r.range(0, 5))},
      {"HONOUR_LEVEL", std::to_string(r.range(-1, 4))},
      {"AMMO", std::to_string(missile ? r.range(20, 40) : 0)},
      {"FORMATIONS_PREFERRED_NUM_ROWS", std::to_string(r.range(2, 6))},
  };
  std::string out = "\"";
  bool first = true;
  for (const Entry& e : entries) {
    if (!first) out += ", ";
    first = false;
    out += e.key;
    out += "( ";
    out += e.value;
    out += " )";
  }
  return out + "\"";
}

// Always returns 52 fields. Draws follow field order through one generator seeded from index, so
// the same index gives the same values whatever the name.
std::vector<std::string> baseFields(const std::string& name, int index) {
  const Role& role = roleFor(index);
  // For example, index 2 seeds 0x5EED0000 + 15838.
  Rng r(0x5EED0000ull + static_cast<std::uint64_t>(index) * 7919u);
  const bool mounted = role.mount[0] != '\0';
  static const char* kGenerals[] = {"PREFERRED", "OK", "DISCOURAGED"};
  static const char* kPeriods[] = {"EARLY", "HIGH", "LATE"};
  static const char* kDiscipline[] = {"NORMAL", "IMPETUOUS", "DISCIPLINED"};
  static const char* kShieldValues[] = {"0.5", "1", "1.5", "0.25"};

  std::vector<std::string> f(52);
  f[0] = name;
  f[1] = role.unitType;
  // The value is a multiple of 25 from 150 to 1000.
  f[2] = std::to_string(r.range(6, 40) * 25);  // never 0: the rating divides by it
  f[3] = std::to_string(r.range(5, 60));
  f[4] = std::to_string(r.range(1, 3));
  f[5] = std::to_string(r.range(0, 2));
  f[6] = std::to_string(r.range(40, 120));
  // Mounted units get 30 to 80 and foot units 60 to 150, both in steps of 10.
  f[7] = std::to_string(mounted ? r.range(3, 8) * 10 : r.range(6, 15) * 10);
  f[8] = std::to_string(r.range(20, 60));
  f[9] = kGenerals[r.below(3)];
  f[10] = r.below(2) ? "LEVY_MIX" : "\"LEVY_MIX, BORDER_MIX\"";
  // The inner draw runs only when the outer test passes, so the number of draws differs from unit
  // to unit. This keeps the output stable only because each unit has its own generator.
  f[11] = r.below(3) == 0 ? kFactions[r.below(static_cast<int>(kFactions.size()))] : "";
  f[12] = r.below(4) == 0 ? kProvinces[r.below(static_cast<int>(kProvinces.size()))] : "";
  f[13] = mounted ? "STABLES" : "BARRACKS";
  f[14] = "\"BOLD " + std::to_string(r.range(1, 5)) + ", WARY " + std::to_string(r.range(1, 5)) + "\"";
  f[15] = std::string(mounted ? "STABLES" : "ARMOURY") + "( " + std::to_string(r.range(1, 3)) + " )";
  f[16] = mounted ? "\"BARRACKS, STABLES\"" : "BARRACKS";
  f[17] = role.unitClass;
  f[18] = r.below(3) == 0 ? "" : std::to_string(r.range(0, 3));
  {
    int p = r.below(3);
    // Either a single period or a quoted pair of it and the next one round the list, so LATE pairs
    // with EARLY.
    f[19] = r.below(2) ? kPeriods[p] : "\"" + std::string(kPeriods[p]) + ", " + kPeriods[(p + 1) % 3] + "\"";
  }
  f[20] = r.below(5) ? "YES" : "NO";
  // Shares r, so all of paramString's draws fall between those for fields 20 and 22.
  f[21] = paramString(role, r);
  f[22] = r.below(10) == 0 ? "STEALTH" : "";
  f[23] = r.below(3) == 0 ? role.unitClass : "";
  f[24] = "TT_" + std::string(role.word);
  f[25] = role.mount;
  f[26] = role.body;
  f[27] = "";
  f[28] = factionField(r);
  f[29] = "";
  f[30] = mounted ? "\"FLANKS, REAR\"" : "\"FRONT, MIDDLE\"";
  f[31] = "OUTFLANKING_FORCE( " + std::to_string(mounted ? 2 : r.range(0, 1)) + " )";
  f[32] = "";
  f[33] = "";
  f[34] = r.below(4) == 0 ? "" : std::to_string(r.range(0, 2));
  f[35] = kDiscipline[r.below(3)];
  f[36] = r.below(2) ? "POORLY_FORMED" : "WELL_FORMED";
  f[37] = role.shield;
  f[38] = std::string(role.shield) == "NONE" ? "NO" : "YES";
  f[39] = kShieldValues[r.below(4)];
  // The || short-circuits: AXE roles are always YES and skip this draw, while other roles get YES
  // one time in six.
  f[40] = std::string(role.weapon) == "AXE" || r.below(6) == 0 ? "YES" : "NO";
  // SPEAR roles get 1 to 3 here and in field 42; other roles get 0 or 1.
  f[41] = std::to_string(std::string(role.weapon) == "SPEAR" ? r.range(1, 3) : r.range(0, 1));
  f[42] = std::to_string(std::string(role.weapon) == "SPEAR" ? r.range(1, 3) : r.range(0, 1));
  f[43] = "";
  f[44] = "";
  f[45] = "";
  f[46] = "";
  f[47] = mounted ? "NO" : "";
  f[48] = role.weapon;
  f[49] = r.below(4) == 0 ? "YES" : "NO";
  f[50] = kPeriods[r.below(3)];
  // Copied from field 28, so the two faction fields always match.
  f[51] = f[28];
  return f;
}

// Creates the missing parent folders and overwrites any existing file. It throws runtime_error
// naming the path when the stream has failed after the write.
void writeBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Only ASCII letters change; every other byte is kept as it is.
std::string asciiUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string asciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Left-pads with zeros up to width and never shortens: padded(7, 4) gives "0007" and padded(12345,
// 4) gives "12345".
std::string padded(int value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

// One search folder's entries: unit files that belong to a unit, unit folders
// (named exactly after a unit, letter case varied), and entries that only look
// related (wrong suffix, no extension, name + "X" as a folder) or are unrelated.
void fillSearchFolder(const fs::path& dir, int folderIndex, const std::vector<std::string>& names,
                      const InstallPlan& plan) {
  fs::create_directories(dir);
  // Mixes plan.seed and the folder index, so each folder gets its own stable sequence. For
  // example, seed 1 and folder 2 give 1000222.
  Rng r(static_cast<std::uint64_t>(plan.seed) * 1000003u + static_cast<std::uint64_t>(folderIndex) * 101u + 17u);
  static const char* kSuffixes[] = {".txt", "_w.bif", "_S.BIF", "X_info.bif", "x_icon.bif", ".lbm", "_W.anm"};
  static const char* kDecoys[] = {"_Z.bif", "S.txt", "", "_wx.bif"};
  std::set<std::string> used;  // lower-cased: names must be distinct on a case-blind file system
  const int units = static_cast<int>(names.size());

  for (int k = 0; k < plan.filesPerFolder; ++k) {
    // With no units, kind 99 forces the unrelated-file branch, so names is never indexed while
    // empty.
    int kind = units == 0 ? 99 : r.below(100);
    std::string entry;
    bool isFolder = false;
    // 60 percent of entries are unit files with a suffix. Only c == 0 or c == 1 changes letter
    // case, so half of them keep the name's own case.
    if (kind < 60) {
      const std::string& n = names[static_cast<std::size_t>(r.below(units))];
      int c = r.below(4);
      std::string base = c == 0 ? asciiLower(n) : c == 1 ? asciiUpper(n) : n;
      entry = base + kSuffixes[r.below(7)];
    } else if (kind < 70) {
      const std::string& n = names[static_cast<std::size_t>(r.below(units))];
      int c = r.below(3);
      entry = c == 0 ? asciiLower(n) : c == 1 ? asciiUpper(n) : n;
      isFolder = true;
    } else if (kind < 80) {
      const std::string& n = names[static_cast<std::size_t>(r.below(units))];
      int d = r.below(5);
      if (d == 4) {
        entry = n + "X";  // a folder that only starts with the name: not the unit's
        isFolder = true;
      } else {
        entry = n + kDecoys[d];
      }
    } else {
      // The other 20 percent carry the folder and entry numbers, e.g. "shared_02_00007.bif".
      entry = "shared_" + padded(folderIndex, 2) + "_" + padded(k, 5) + (r.below(2) ? ".bif" : ".txt");
    }
    // A repeated lower-cased name is replaced by an "other_" file whose folder and k numbers make
    // it distinct from earlier entries. A folder entry becomes a plain file this way.
    if (!used.insert(asciiLower(entry)).second) {
      entry = "other_" + padded(folderIndex, 2) + "_" + padded(k, 5) + ".dat";
      isFolder = false;
      used.insert(asciiLower(entry));
    }
    // A unit folder holds one file, so the folder exists and is not empty.
    if (isFolder) {
      writeBytes(dir / entry / "frame0.bif", "BIF placeholder\r\n");
    } else {
      writeBytes(dir / entry, "placeholder " + entry + "\r\n");
    }
  }
}

// How unit i of a plan differs in its varied version: -1 not at all, else the kind (0 cost,
// 1 MELEE_BONUS, 2 description, 3 dead-page lines, 4 name).
int variation(const InstallPlan& plan, std::size_t i) {
  // No varied units, or no units at all, means every unit is unchanged.
  if (plan.variedUnits <= 0 || plan.units <= 0) return -1;
  // Asking for more varied units than there are units varies every unit.
  const long long units = plan.units, varied = std::min(plan.variedUnits, plan.units);
  // Unit i is varied when some k gives k * units / varied == i.
  const long long k = (static_cast<long long>(i) * varied + units - 1) / units;
  if (k >= varied || k * units / varied != static_cast<long long>(i)) return -1;
  // Kinds cycle with k. In the example above, units 0, 2, 5 and 7 get kinds 0 to 3, and fewer than
  // five varied units leave some kinds unused.
  return static_cast<int>(k % 5);
}

// Writes each unit's "_desc" entry and its quoted value, with a blank line after each. It always
// ends with a Retired_Unit entry whose name is not in names.
std::string descriptionsFile(const std::vector<std::string>& names, const InstallPlan* plan = nullptr) {
  std::string out;
  out += "// Unit descriptions (synthetic)";
  out += kCrLf;
  out += kCrLf;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool revised = plan && variation(*plan, i) == 2;
    // Units with i % 7 == 6 are left out, except one varied with kind 2, so a varied copy can
    // describe a unit the base copy does not.
    if (i % 7 == 6 && !revised) continue;  // some units have no description
    std::string text = "Synthetic description of " + names[i] + ", unit number " + std::to_string(i + 1) + ".";
    if (revised) text += " Revised.";
    // Indices 3, 14, 25, ... put the value on the entry line.
    if (i % 11 == 3) {
      // The value may also stand on the entry line itself.
      out += "[\"" + names[i] + "_desc\"] {\"" + text + "\"}" + kCrLf;
    } else {
      out += "[\"" + names[i] + "_desc\"]" + kCrLf;
      out += "{\"" + text + "\"}" + kCrLf;
    }
    out += kCrLf;
  }
  out += std::string("[\"Retired_Unit_desc\"]") + kCrLf + "{\"A unit that is no longer in the roster.\"}" + kCrLf +
         kCrLf;
  return out;
}

// Writes a singular block and then a plural block, both leaving out units with i % 7 == 5 and
// ending with a Retired_Unit entry; the plan has no effect on it.
std::string namesFile(const std::vector<std::string>& names) {
  std::string out;
  out += "// Unit screen names (synthetic)";
  out += kCrLf;
  out += kCrLf;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i % 7 == 5) continue;
    out += "[\"" + names[i] + "_Singular\"]" + kCrLf + "{\"" + names[i] + " warband\"}" + kCrLf;
  }
  out += std::string("[\"Retired_Unit_Singular\"]") + kCrLf + "{\"Retired warband\"}" + kCrLf;
  out += kCrLf;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i % 7 == 5) continue;
    out += "[\"" + names[i] + "_Plural\"]" + kCrLf + "{\"" + names[i] + " warbands\"}" + kCrLf;
  }
  out += std::string("[\"Retired_Unit_Plural\"]") + kCrLf + "{\"Retired warbands\"}" + kCrLf;
  out += kCrLf;
  return out;
}

// Writes each unit's name line followed by four "x y 64 48" rectangles, and ends with
// Retired_Unit.
std::string deadPageFile(const std::vector<std::string>& names, const InstallPlan* plan = nullptr) {
  std::string out;
  out += "; fallen unit picture coordinates (synthetic)";
  out += kCrLf;
  auto entry = [&out, plan](const std::string& name, std::size_t i) {
    out += name + kCrLf;
    const std::size_t shift = plan && variation(*plan, i) == 3 ? 3 : 0;
    for (int k = 0; k < 4; ++k) {
      // x steps by 64 per rectangle and wraps at 960, and kind 3 shifts it by 3. Unit 1 unshifted
      // gives x 37, 101, 165 and 229 with y 53.
      int x = static_cast<int>((i * 37 + shift + static_cast<std::size_t>(k) * 64) % 960);
      int y = static_cast<int>((i * 53) % 700);
      out += std::to_string(x) + " " + std::to_string(y) + " 64 48" + kCrLf;
    }
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Units with i % 9 == 8 are left out unless varied with kind 3, which then adds the entry.
    if (i % 9 == 8 && !(plan && variation(*plan, i) == 3)) continue;
    entry(names[i], i);
  }
  // Gives Retired_Unit the index names.size(), so its coordinates continue the sequence.
  entry("Retired_Unit", names.size());
  return out;
}

// Keys are numbered from 1, e.g. Dir1=..., and a blank line closes each section.
void iniSection(std::string& out, const std::string& section, const std::string& keyPrefix,
                const std::vector<std::string>& values) {
  out += "[" + section + "]" + kCrLf;
  for (std::size_t i = 0; i < values.size(); ++i) out += keyPrefix + std::to_string(i + 1) + "=" + values[i] + kCrLf;
  out += kCrLf;
}

// The sections are written in a fixed order. The stock list holds the even indices, with index 2
// in upper case, and uses the names as renamed by writeInstall.
std::string settingsFile(const std::vector<std::string>& names, int folderCount) {
  std::vector<std::string> dirs;
  // The settings file uses the backslash iniPath; the folders on disk use diskPath.
  for (const SearchFolder& f : searchFolders(folderCount)) dirs.push_back(f.iniPath);
  std::vector<std::string> factions = {"NO_FACTION", "ALL_FACTIONS"};
  factions.insert(factions.end(), kFactions.begin(), kFactions.end());
  std::vector<std::string> stock;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (isStockIndex(static_cast<int>(i))) stock.push_back(i == 2 ? asciiUpper(names[i]) : names[i]);
  const std::vector<std::string> filters = {
      kNoFilter,
      "Heavy foot,0/999,3/999,3/999,2/999,NONE,INFANTRY",
      "Missile troops,0/999,-5/999,-5/999,0/999,ALL,MISSILE",
      "Shock cavalry,5,0/999,-5/999,0/999,NONE,CAVALRY",
  };

  std::string out = "; Settings of a synthetic install";
  out += kCrLf;
  out += kCrLf;
  iniSection(out, "Search Dirs", "Dir", dirs);
  iniSection(out, "Building list", "Building", kBuildings);
  iniSection(out, "Faction list", "Faction", factions);
  iniSection(out, "Provincial list", "Province", kProvinces);
  iniSection(out, "Default Units List", "Unit", stock);
  iniSection(out, "Unit Speciality", "Speciality", kSpecialities);
  iniSection(out, "Unit Filters", "Filter", filters);
  iniSection(out, "Projectile Type", "Projectile", kProjectiles);
  return out;
}

}  // namespace

// Throws invalid_argument below 32 fields, since the second line starts at field 31. resize drops
// fields beyond fieldCount (50 loses fields 50 and 51) or pads past 52 with empty strings.
std::vector<std::string> unitFields(const std::string& name, int index, int fieldCount) {
  if (fieldCount < 32) throw std::invalid_argument("a unit needs at least 32 fields");
  std::vector<std::string> f = baseFields(name, index);
  f.resize(static_cast<std::size_t>(fieldCount));
  return f;
}

// "Unit0003_Lancers" becomes "Vari0003_Lancers", keeping the length and suffix. Names not starting
// with "Unit" are returned as they are.
std::string variedName(const std::string& name) { return name.rfind("Unit", 0) == 0 ? "Vari" + name.substr(4) : name; }

namespace {

// The unit file of names; with a plan, the units it picks have a value changed.
std::string productionFile(const std::vector<std::string>& names, int fieldCount, const InstallPlan* plan) {
  std::string out;
  out += "Synthetic unit production table\tgenerated for tests and benchmarks";
  out += kCrLf;
  out += "Fields per unit: " + std::to_string(fieldCount);
  out += kCrLf;
  // For 52 fields this line ends with 51 TABs.
  out += "DATA START" + std::string(static_cast<std::size_t>(fieldCount > 0 ? fieldCount - 1 : 0), '\t');
  out += kCrLf;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Index i + 1, so the first name takes the first role row and its own fixed values.
    std::vector<std::string> f = unitFields(names[i], static_cast<int>(i + 1), fieldCount);
    const int kind = plan ? variation(*plan, i) : -1;
    // Kind 0 raises the cost by 25, which keeps it a nonzero multiple of 25.
    if (kind == 0) f[2] = std::to_string(std::stoi(f[2]) + 25);
    if (kind == 1) {
      // The text "MELEE_BONUS( " is 13 characters. The value up to the next space becomes 7, which
      // lies outside both draw ranges, so the varied value always differs.
      const std::size_t at = f[21].find("MELEE_BONUS( ") + 13;
      f[21].replace(at, f[21].find(' ', at) - at, "7");
    }
    // Fields 0 to 30 on the first line, which ends with the TAB before field 31.
    out += joinTabs(f, 0, 31) + "\t" + kCrLf;
    // With fieldCount 32 this line holds only OUTFLANKING_FORCE.
    out += joinTabs(f, 31, f.size()) + kCrLf;
  }
  // The empty line ends the roster; the tail after it is not unit data.
  out += kCrLf;
  out += "// end of unit data";
  out += kCrLf;
  out += "Lines after the empty line are not part of the roster.";
  out += kCrLf;
  return out;
}

}  // namespace

// The same layout as writeInstall's file, but with no unit varied.
std::string unitProductionFile(const std::vector<std::string>& names, int fieldCount) {
  return productionFile(names, fieldCount, nullptr);
}

std::vector<std::string> unitNames(const InstallPlan& plan) {
  std::vector<std::string> names;
  if (plan.units <= 0) return names;
  // Equal-width numbers keep every name from being a prefix of another.
  const int width = std::max(4, static_cast<int>(std::to_string(plan.units).size()));
  names.reserve(static_cast<std::size_t>(plan.units));
  for (int i = 1; i <= plan.units; ++i) names.push_back("Unit" + padded(i, width) + "_" + roleFor(i).word);
  return names;
}

// Returns the same static list each time, in the order factionField uses.
const std::vector<std::string>& factionLabels() { return kFactions; }

// The first five folders are fixed; from the sixth on they are "Anims/Set_05", "Anims/Set_06" and
// so on. A count of zero or less gives none.
std::vector<SearchFolder> searchFolders(int count) {
  static const SearchFolder kFixed[] = {
      {"Textures\\Men\\", "Textures/Men"},
      {"Textures\\Men_Flags\\", "Textures/men_FLAGS"},
      {"Textures\\Men\\Review_Panel\\", "Textures/Men/Review_Panel"},
      {"Sounds\\Speech\\", "Sounds/Speech"},
      {"Textures\\Men\\Review_Panel\\Info_Pics\\", "Textures/Men/Review_Panel/Info_Pics"},
  };
  std::vector<SearchFolder> out;
  for (int i = 0; i < count; ++i) {
    if (i < 5) {
      out.push_back(kFixed[i]);
    } else {
      std::string n = padded(i, 2);
      out.push_back({"Anims\\Set_" + n + "\\", "Anims/Set_" + n});
    }
  }
  return out;
}

// Matches the settings file's Default Units List, which holds every even index.
bool isStockIndex(int i) { return i % 2 == 0; }

std::string writeInstall(const std::string& root, const InstallPlan& plan) {
  const fs::path base(root);
  fs::create_directories(base);
  std::vector<std::string> names = unitNames(plan);
  // Renaming before any file is written gives every file the same varied name.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (variation(plan, i) == 4) names[i] = variedName(names[i]);

  const fs::path unitFile = base / "crusaders_unit_prod11.txt";
  writeBytes(unitFile, productionFile(names, plan.fieldCount, &plan));
  // Lists the same number of search folders that are created below.
  writeBytes(base / "RUDad.INI", settingsFile(names, plan.searchFolders));

  if (plan.companions) {
    writeBytes(base / "Loc" / "Eng" / "Descriptions.txt", descriptionsFile(names, &plan));
    writeBytes(base / "Loc" / "Eng" / "names.txt", namesFile(names));
    writeBytes(base / "Textures" / "Men" / "deadpage coords.txt", deadPageFile(names, &plan));
  }

  const std::vector<SearchFolder> folders = searchFolders(plan.searchFolders);
  for (std::size_t i = 0; i < folders.size(); ++i)
    fillSearchFolder(base / fs::path(folders[i].diskPath), static_cast<int>(i), names, plan);

  // Returns the production file's path as built from root, not made absolute.
  return unitFile.string();
}

}  // namespace vh::synthetic
