// Comparing two rosters (compare) and taking over what differs (take). compare exits
// like diff: 0 no differences, 1 some, 2 trouble (bad usage, or a roster that could not
// be read to its end: its differences would be wrong, so none are printed).
#include <iostream>

#include "app/comparecommands.h"
#include "app/editor.h"
#include "app/rosterlock.h"
#include "cli/cli.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh::cli {
namespace {

// A line as compare prints it; for take, HERE is the value before and THERE the value
// taken.
std::string lineText(const Difference& d, const std::string& name) {
  switch (d.kind) {
    case DiffKind::OnlyHere: return "-\t" + utf8(name);
    case DiffKind::OnlyThere: return "+\t" + utf8(name);
    default: return "~\t" + utf8(name) + '\t' + DiffTarget(d) + '\t' + utf8(d.hereValue) + '\t' + utf8(d.thereValue);
  }
}

// The settings file of OTHER: --other-settings, or the one this run reads. "" and a
// message when --other-settings names no file.
bool otherSettings(const Invocation& inv, const char* command, std::string& path) {
  path = inv.settingsPath;
  if (!inv.has("--other-settings")) return true;
  path = inv.option("--other-settings");
  if (fs::isFile(path)) return true;
  std::cerr << command << ": --other-settings: no such file: " << path << '\n';
  return false;
}

bool onlyOptions(const Invocation& inv, const char* command, std::initializer_list<const char*> allowed) {
  for (const auto& [name, value] : inv.sequence) {
    bool ok = name == "--yes";
    for (const char* a : allowed) ok = ok || name == a;
    if (!ok) {
      std::cerr << command << ": unknown option " << name << '\n';
      return false;
    }
  }
  return true;
}

int compare(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 2) return usage();
  std::string settings;
  if (!onlyOptions(inv, "compare", {"--other-settings"}) || !otherSettings(inv, "compare", settings)) return 2;
  // FILE is only read as well: both rosters the same way, neither locked nor written.
  std::unique_ptr<OtherRoster> here = LoadOtherRoster(dialogs, inv.args[0], inv.settingsPath);
  if (!here) return 2;
  std::unique_ptr<OtherRoster> other = LoadOtherRoster(dialogs, inv.args[1], settings);
  if (!other) return 2;
  (void)ws;
  if (const std::string note = UncomparedTextsNote(here->ws, *other); !note.empty()) dialogs.warn(note);
  const Comparison c = CompareWithOther(here->ws, *other);
  for (const Difference& d : c.lines) {
    const std::string& name =
        d.kind == DiffKind::OnlyThere ? other->ws.units.row(d.there).caption : here->ws.units.row(d.here).caption;
    std::cout << lineText(d, name) << '\n';
  }
  return c.lines.empty() ? 0 : 1;
}

// A TARGET of take: a field number, a parameter key, or one of the four text names.
bool parseTarget(const std::string& text, Difference& target) {
  if (text == "description" || text == "screen" || text == "group" || text == "deadpage") {
    target.kind = text == "description" ? DiffKind::LongDescription
                  : text == "screen"    ? DiffKind::ScreenName
                  : text == "group"     ? DiffKind::GroupName
                                        : DiffKind::DeadPages;
    return true;
  }
  if (!text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos) {
    target.kind = DiffKind::Field;
    target.field = std::stoi(text);
    return true;
  }
  if (text.empty() || text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
                          std::string::npos)
    return false;
  target.kind = DiffKind::Param;
  target.key = text;
  return true;
}

bool sameTarget(const Difference& a, const Difference& b) {
  return a.kind == b.kind && (a.kind != DiffKind::Field || a.field == b.field) &&
         (a.kind != DiffKind::Param || a.key == b.key);
}

int take(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() < 3) return usage();
  std::string settings;
  if (!onlyOptions(inv, "take", {"--other-settings", "--save"}) || !otherSettings(inv, "take", settings)) return 2;
  std::vector<Difference> targets;
  for (std::size_t i = 3; i < inv.args.size(); ++i) {
    Difference t;
    if (!parseTarget(inv.args[i], t)) {
      std::cerr << "take: TARGET is a field number, a parameter key, description, screen, group or deadpage, not "
                << inv.args[i] << '\n';
      return 2;
    }
    targets.push_back(t);
  }
  bool lossless = true;
  const std::string name = utf8ToCp1251(inv.args[2], &lossless);
  if (!lossless) {
    std::cerr << "take: the game's code page cannot hold " << inv.args[2] << '\n';
    return 2;
  }

  const int errors = dialogs.errors;
  // With --save the roster is locked first, as every command that writes it.
  if (inv.has("--save") ? !LoadForChange(ws, inv.args[0]) : (LoadUnitsFrom(ws, inv.args[0]), false)) return 1;
  if (dialogs.errors != errors) return 1;  // a part of FILE would take what it already has
  std::unique_ptr<OtherRoster> other = LoadOtherRoster(dialogs, inv.args[1], settings);
  if (!other) return 1;
  const UnitList& there = other->ws.units;
  if (there.find(name) < 0) {
    std::cerr << "take: no unit named " << inv.args[2] << " in " << inv.args[1] << '\n';
    return 2;
  }
  // The texts of a companion file that either game folder lacks are not taken: they are
  // not known there, or could not be saved here.
  if (const std::string note = UncomparedTextsNote(ws, *other); !note.empty()) dialogs.warn(note);
  const ComparedTexts texts = TextsToCompare(ws, *other);

  // The lines of the unit's rows, pair by pair; its rows only there are added.
  const RowMatches m = MatchRows(ws.units, there);
  std::vector<Difference> values, adds;
  for (std::size_t h = 0; h < ws.units.size(); ++h) {
    const std::size_t t = m.hereToThere[h];
    if (ws.units.row(h).caption != name || t == Difference::kNone) continue;
    std::vector<Difference> lines;
    CompareUnits(ws.units.row(h), h, there.row(t), t, lines, texts);
    if (targets.empty()) values.insert(values.end(), lines.begin(), lines.end());
    for (const Difference& target : targets) {
      std::size_t found = 0;
      for (const Difference& d : lines)
        if (sameTarget(d, target)) {
          values.push_back(d);
          ++found;
        }
      // Field 21 asked for by number where it was compared key by key: the whole string.
      if (!found && target.kind == DiffKind::Field && target.field == static_cast<int>(field::Params) &&
          ws.units.row(h).unit->field(field::Params) != there.row(t).unit->field(field::Params)) {
        Difference whole = target;
        whole.here = h;
        whole.hereId = ws.units.row(h).id;
        whole.there = t;
        values.push_back(whole);
        ++found;
      }
      if (!found) std::cerr << inv.args[2] << '\t' << DiffTarget(target) << "\tпропущен: такого различия нет\n";
    }
  }
  for (std::size_t t = 0; t < there.size(); ++t)
    if (m.thereToHere[t] == Difference::kNone && there.row(t).caption == name) {
      Difference d;
      d.kind = DiffKind::OnlyThere;
      d.there = t;
      adds.push_back(d);
    }

  TakeOutcome taken = TakeValues(ws, other->ws, values);
  TakeOutcome added = AddUnits(ws, other->ws, adds);
  for (const TakeOutcome* o : {&taken, &added}) {
    for (const Difference& d : o->applied) std::cout << lineText(d, name) << '\n';
    for (const TakeOutcome::Refusal& r : o->refused)
      std::cerr << (r.line.kind == DiffKind::OnlyThere ? "+\t" + inv.args[2] : inv.args[2] + '\t' + DiffTarget(r.line))
                << "\tне взято: " << r.reason << '\n';
  }
  if (!added.applied.empty()) {
    ApplyFilters(ws);
    UpdateCommands(ws);
  }
  if (inv.has("--save") && (!taken.applied.empty() || !added.applied.empty())) SaveAsAsked(ws, dialogs);
  return taken.refused.empty() && added.refused.empty() ? 0 : 1;
}

const CommandRegistration kCompare(
    "compare", {"compare FILE OTHER [--other-settings INI]  the differences of two rosters: -<TAB>NAME only in FILE, "
                "+<TAB>NAME only in OTHER, ~<TAB>NAME<TAB>TARGET<TAB>HERE<TAB>THERE; exit 0 none, 1 some, 2 trouble",
                compare,
                {"--other-settings"}});
const CommandRegistration kTake(
    "take", {"take FILE OTHER NAME [TARGET]... [--other-settings INI] [--save]  takes the unit's differing values "
             "(all, or the TARGETs: a field number, a parameter key, description, screen, group, deadpage) from OTHER, "
             "or adds the unit when FILE lacks it; prints the ~ and + lines it applied",
             take,
             {"--other-settings"}});

}  // namespace
}  // namespace vh::cli
