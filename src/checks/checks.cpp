// The check table, the run over the roster, and how a finding names its field.
#include "checks/checks.h"

#include <algorithm>

#include "checks/checkrun.h"
#include "editing/fieldcontrols.h"
#include "editing/unitparams.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

// The entries must stay in the order of the Check enum, because InfoOf indexes this vector by the
// enum's value; a moved entry would give another check's code and level. The table is built once,
// on the first call.
const std::vector<CheckInfo>& CheckTable() {
  using L = FindingLevel;
  static const std::vector<CheckInfo> table = {
      {Check::DuplicateName, "duplicate-name", L::Error},
      {Check::CaseName, "case-name", L::Warning},
      {Check::BadName, "bad-name", L::Error},
      {Check::FieldCount, "field-count", L::Error},
      {Check::NotNumber, "not-number", L::Error},
      {Check::Enum, "enum", L::Warning},
      {Check::Dismount, "dismount", L::Error},
      {Check::Fear, "fear", L::Warning},
      {Check::Label, "label", L::Warning},
      {Check::ParamMissing, "param-missing", L::Warning},
      {Check::ParamValue, "param-value", L::Error},
      {Check::Projectile, "projectile", L::Warning},
      {Check::NoIcon, "no-icon", L::Warning},
      {Check::NoPreview, "no-preview", L::Warning},
      {Check::NoDescription, "no-description", L::Warning},
      {Check::NoScreenName, "no-screen-name", L::Warning},
      {Check::NoGroupName, "no-group-name", L::Warning},
      {Check::DeadPage, "deadpage", L::Warning},
      {Check::DeadPageName, "deadpage-name", L::Warning},
      {Check::UnitFile, "unit-file", L::Warning},
      {Check::OrphanText, "orphan-text", L::Warning},
  };
  return table;
}

// Direct index with no search, which relies on the table order above.
const CheckInfo& InfoOf(Check check) { return CheckTable()[static_cast<std::size_t>(check)]; }

// A linear search with an exact, case-sensitive comparison, so "Duplicate-Name" finds nothing and
// gives null.
const CheckInfo* FindCheck(std::string_view code) {
  for (const CheckInfo& info : CheckTable())
    if (code == info.code) return &info;
  return nullptr;
}

namespace checks {

// Each byte is upper-cased on its own through the CP1251 table, so the result has the same length
// as the name and compares byte for byte.
std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(cp1251Upper(static_cast<unsigned char>(c)));
  return out;
}

std::string Quoted(std::string_view fileText) { return "\"" + ShownText(fileText) + "\""; }

namespace {

// The search folder entry whose own folder is named with word (letter case ignored), "" for none.
std::string searchFolderWith(const std::vector<std::string>& searchDirs, std::string_view word) {
  for (const std::string& entry : searchDirs) {
    std::string_view e = entry;
    while (!e.empty() && (e.back() == '\\' || e.back() == '/')) e.remove_suffix(1);
    const std::size_t cut = e.find_last_of("\\/");
    const std::string last = asciiUpper(cut == std::string_view::npos ? e : e.substr(cut + 1));
    // A substring match on the upper-cased last folder, so "review_panel_hd" matches too; the
    // first entry in search order wins.
    if (last.find(word) != std::string::npos) return entry;
  }
  return {};
}

}  // namespace

Roster::Roster(const Workspace& ws) : ws(ws), names(ws) {
  const UnitList& units = ws.units;
  firstByCaption.reserve(units.size());
  firstByFolded.reserve(units.size());
  unmounted.reserve(units.size());
  // Rows without a unit are skipped. try_emplace keeps the first row, so when two rows share a
  // caption, both maps answer with the earlier one; that is what lets a second row be told apart.
  for (std::size_t r = 0; r < units.size(); ++r) {
    const UnitRow& row = units.row(r);
    if (!row.unit) continue;
    firstByCaption.try_emplace(row.caption, r);
    firstByFolded.try_emplace(Folded(row.caption), r);
    if (row.unit->field(field::MountType).empty()) unmounted.insert(row.caption);
  }
  iconFolder = searchFolderWith(ws.settings.searchDirs, "REVIEW_PANEL");
  previewFolder = searchFolderWith(ws.settings.searchDirs, "INFO_PICS");
  // listOf indexes lists_ by the source's numeric value, so these sources must be listed in the
  // order of their values, starting with None.
  for (ListSource source : {ListSource::None, ListSource::Factions, ListSource::Provinces, ListSource::Buildings,
                            ListSource::Specialities}) {
    Names& names = lists_.emplace_back();
    for (const std::string& n : listNames(ws, source)) {
      names.exact.insert(n);
      names.folded.try_emplace(Folded(n), n);
    }
  }
  // Repeated keys in a companion file collapse into one here; only presence is looked up.
  auto keysOf = [](const CompanionKeys& file, std::unordered_set<std::string_view>& keys) {
    keys.reserve(file.keys.size());
    for (const std::string& k : file.keys) keys.insert(k);
  };
  keysOf(ws.loadRecord.descriptions, descriptionKeys);
  keysOf(ws.loadRecord.screenNames, screenNameKeys);
  keysOf(ws.loadRecord.groupNames, groupNameKeys);
}

long Roster::rowOf(std::string_view name) const {
  auto it = firstByCaption.find(name);
  return it == firstByCaption.end() ? -1 : static_cast<long>(it->second);
}

// The query is folded the same way as the keys, so "knight" and "KNIGHT" both find the first row
// whose folded caption is "KNIGHT".
long Roster::rowOfFolded(std::string_view name) const {
  auto it = firstByFolded.find(Folded(name));
  return it == firstByFolded.end() ? -1 : static_cast<long>(it->second);
}

// With an empty list, every check starts out wanted; otherwise every check starts out unwanted and
// only those listed are switched on. A repeated entry in the list does no harm.
Run::Run(const Workspace&, const std::vector<Check>& only) : wanted_(CheckTable().size(), only.empty()) {
  for (Check c : only) wanted_[static_cast<std::size_t>(c)] = true;
}

// For a file's finding (null row), ofUnit stays false and row, unit and caption keep their
// defaults.
Finding& Run::add(Check check, const UnitRow* row, std::size_t index) {
  Finding& f = findings.emplace_back();
  f.check = check;
  f.level = InfoOf(check).level;
  if (row) {
    f.ofUnit = true;
    f.row = index;
    f.unit = row->id;
    f.caption = row->caption;
  }
  return f;
}

Finding& Run::addField(Check check, const UnitRow& row, std::size_t index, int field, std::string text) {
  Finding& f = add(check, &row, index);
  f.place = FindingPlace::Field;
  f.field = field;
  f.text = std::move(text);
  return f;
}

}  // namespace checks

std::vector<Finding> CheckRoster(const Workspace& ws, const std::vector<Check>& only) {
  checks::Run run(ws, only);
  const checks::Roster roster(ws);
  // This order of calls per row, then the file check after every row, gives the finding order that
  // checks.h promises: names, values, then files for each unit, with the entries that name no unit
  // last.
  for (std::size_t r = 0; r < ws.units.size(); ++r) {
    if (!ws.units.row(r).unit) continue;
    checks::CheckNames(run, roster, r);
    checks::CheckValues(run, roster, r);
    checks::CheckFiles(run, roster, r);
  }
  checks::CheckOrphanTexts(run, roster);
  return std::move(run.findings);
}

const char* LevelCode(FindingLevel level) { return level == FindingLevel::Error ? "error" : "warning"; }
const char* LevelText(FindingLevel level) { return level == FindingLevel::Error ? "ошибка" : "предупреждение"; }

// A finding with no place gives "", as does any place not listed here.
std::string FindingFieldCode(const Finding& f) {
  switch (f.place) {
    case FindingPlace::Field: return std::to_string(f.field);
    case FindingPlace::Param: return f.key;
    case FindingPlace::Description: return "description";
    case FindingPlace::ScreenName: return "screen";
    case FindingPlace::GroupName: return "group";
    case FindingPlace::DeadPage: return "deadpage";
    case FindingPlace::Files: return "files";
    case FindingPlace::None: break;
  }
  return {};
}

std::string FindingFieldLabel(const Finding& f) {
  switch (f.place) {
    case FindingPlace::Field: return FieldLabel(f.field);
    case FindingPlace::Param: {
      std::string label = FieldLabel(static_cast<int>(field::Params));
      // A known parameter key gets its control's group and label after the Params field label; an
      // unknown key is shown as it stands.
      if (const ParamControl* c = FindParamControl(f.key))
        return label + ": " + (c->group ? std::string(c->group) + ", " : std::string()) + c->label;
      return label + ": " + f.key;
    }
    case FindingPlace::Description: return "Полное описание юнита";
    case FindingPlace::ScreenName: return "Экранное имя юнита";
    case FindingPlace::GroupName: return "Имя группы юнитов";
    case FindingPlace::DeadPage: return "Координаты дохлого юнита";
    case FindingPlace::Files: return "Файлы юнита";
    case FindingPlace::None: break;
  }
  return {};
}

// Only Error counts. Warnings, whatever their check, never add to the total.
std::size_t CountErrors(const std::vector<Finding>& findings) {
  return static_cast<std::size_t>(
      std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.level == FindingLevel::Error; }));
}

}  // namespace vh
