#include "compare/take.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "catalogue/edits.h"
#include "catalogue/entryrules.h"
#include "catalogue/params.h"
#include "catalogue/rosterfiles.h"
#include "filesets/unitfiles.h"
#include "platform/cp1251.h"

namespace vh {
namespace {

// The string with the entry of key taken out together with one separator beside it.
std::string withoutEntry(std::string_view s, const std::vector<ParamEntry>& entries, std::string_view key) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].key != key) continue;
    std::size_t from = entries[i].begin, to = entries[i].end;
    if (i > 0)
      from = entries[i - 1].end;  // ", KEY( v )"
    else if (entries.size() > 1)
      to = entries[1].begin;  // "KEY( v ), "
    return std::string(s.substr(0, from)) + std::string(s.substr(to));
  }
  return std::string(s);
}

// The string with the entry text put after the entry of the nearest key of earlier that
// it holds (earlier: the keys before it in the other string, nearest last), or before
// its first entry.
std::string withEntry(std::string_view s, const std::vector<ParamEntry>& entries, std::string_view text,
                      const std::vector<std::string_view>& earlier) {
  for (auto it = earlier.rbegin(); it != earlier.rend(); ++it)
    if (const ParamEntry* e = FindParamEntry(entries, *it))
      return std::string(s.substr(0, e->end)) + ", " + std::string(text) + std::string(s.substr(e->end));
  const std::size_t at = entries.front().begin;
  return std::string(s.substr(0, at)) + std::string(text) + ", " + std::string(s.substr(at));
}

EditTarget targetOf(DiffKind kind) {
  switch (kind) {
    case DiffKind::LongDescription: return EditTarget::of(EditTarget::Kind::LongDescription);
    case DiffKind::ScreenName: return EditTarget::of(EditTarget::Kind::ScreenName);
    case DiffKind::GroupName: return EditTarget::of(EditTarget::Kind::GroupName);
    default: return EditTarget::of(EditTarget::Kind::DeadPages);
  }
}

const std::string& textOf(const TVRHUnit& unit, DiffKind kind) {
  switch (kind) {
    case DiffKind::LongDescription: return unit.LongDescription;
    case DiffKind::ScreenName: return unit.ScreenName;
    default: return unit.GroupName;
  }
}

// Takes the picked lines of one unit: fields and texts first, then the values of keys
// both strings hold, then the keys one of them lacks, as one change of field 21.
class UnitTake {
 public:
  UnitTake(ValueChanges& changes, TakeOutcome& out, std::size_t row, const TVRHUnit& dst, const TVRHUnit& src)
      : changes_(changes), out_(out), row_(row), dst_(dst), src_(src) {}

  // Where each applied line's pick stood among the picks, to give them back in that order.
  const Difference* picks = nullptr;
  std::vector<std::size_t>* appliedAt = nullptr;

  void take(const std::vector<const Difference*>& picks) {
    std::vector<const Difference*> params;
    for (const Difference* d : picks) {
      if (d->kind == DiffKind::Param)
        params.push_back(d);
      else if (d->kind == DiffKind::Field)
        takeField(*d);
      else
        takeText(*d);
    }
    if (!params.empty()) takeParams(params);
  }

 private:
  void refuse(const Difference& d, std::string reason) { out_.refused.push_back({d, std::move(reason)}); }
  void applied(const Difference& d, std::string_view was, std::string_view now) {
    appliedAt->push_back(static_cast<std::size_t>(&d - picks));
    Difference& a = out_.applied.emplace_back(d);
    a.here = row_;
    a.hereValue = was;
    a.thereValue = now;
  }

  void takeField(const Difference& d) {
    const auto f = static_cast<std::size_t>(d.field);
    if (d.field <= 0) return refuse(d, "имя юнита не берётся: юниты сопоставлены по имени");
    if (f >= dst_.Fields.size())
      return refuse(d, "у юнита здесь только " + std::to_string(dst_.Fields.size()) + " полей");
    if (f >= src_.Fields.size())
      return refuse(d, "у юнита там только " + std::to_string(src_.Fields.size()) + " полей");
    const std::string was(dst_.field(f)), now(src_.field(f));
    if (changes_.change(row_, EditTarget::ofField(d.field), now)) applied(d, was, dst_.field(f));
  }

  void takeText(const Difference& d) {
    if (d.kind == DiffKind::DeadPages) {
      const std::string was = JoinedDeadPageLines(dst_.DeadPageLines);
      if (changes_.change(row_, targetOf(d.kind), StoredDeadPageLines(src_.DeadPageLines)))
        applied(d, was, JoinedDeadPageLines(dst_.DeadPageLines));
      return;
    }
    const std::string was = textOf(dst_, d.kind);
    if (changes_.change(row_, targetOf(d.kind), textOf(src_, d.kind))) applied(d, was, textOf(dst_, d.kind));
  }

  void takeParams(const std::vector<const Difference*>& picks) {
    const std::string_view theirs = src_.field(field::Params);
    const std::optional<std::vector<ParamEntry>> eb = ReadParamEntries(theirs);
    auto refuseAll = [&](const std::string& why) {
      for (const Difference* d : picks) refuse(*d, why);
    };
    if (dst_.Fields.size() <= field::Params) return refuseAll("у юнита здесь нет поля 21");
    if (!eb) return refuseAll("строка параметров там не читается по ключам");
    if (!ReadParamEntries(dst_.field(field::Params))) return refuseAll("строка параметров здесь не читается по ключам");

    // Values of keys both strings hold, each in place. A value that holds the text of a
    // key whose entry stands after it would be found for that key by every look-up (the
    // game's included), so such a value is refused: the string must still read by key.
    std::vector<const Difference*> inserts, removals;
    for (const Difference* d : picks) {
      const std::string_view mineText = dst_.field(field::Params);
      const std::optional<std::vector<ParamEntry>> ea = ReadParamEntries(mineText);
      const ParamEntry* mine = ea ? FindParamEntry(*ea, d->key) : nullptr;
      const ParamEntry* other = FindParamEntry(*eb, d->key);
      if (mine && other) {
        const std::string was(mineText.substr(mine->value.offset, mine->value.length));
        const std::string now = CleanValue(theirs.substr(other->value.offset, other->value.length));
        const std::optional<std::string> after = WithParamValue(mineText, d->key, now);
        if (!after || !ReadParamEntries(*after)) {
          refuse(*d, "значение не может встать в строку параметров здесь: в нём нашли бы другой ключ");
          continue;
        }
        if (changes_.change(row_, EditTarget::ofParam(d->key), now)) applied(*d, was, now);
      } else if (other) {
        inserts.push_back(d);
      } else if (mine) {
        removals.push_back(d);
      }
    }
    if (inserts.empty() && removals.empty()) return;

    // Keys one string lacks: put in, in the other string's order, then taken out, so
    // that the string never runs out of entries on the way. Each step must leave a string
    // that reads by key (a key put in must be found where it stands, not inside an earlier
    // key or value), or none of these keys is taken.
    std::string s(dst_.field(field::Params));
    std::vector<std::pair<const Difference*, std::string>> done;  // with the value before
    std::vector<std::string_view> earlier;
    bool readable = true;
    for (const ParamEntry& e : *eb) {
      for (const Difference* d : inserts) {
        if (d->key != e.key || !readable) continue;
        const std::optional<std::vector<ParamEntry>> ea = ReadParamEntries(s);
        if (!(readable = ea.has_value())) break;
        s = withEntry(s, *ea, theirs.substr(e.begin, e.end - e.begin), earlier);
        done.emplace_back(d, std::string());
      }
      earlier.push_back(e.key);
    }
    for (const Difference* d : removals) {
      const std::optional<std::vector<ParamEntry>> ea = readable ? ReadParamEntries(s) : std::nullopt;
      const ParamEntry* mine = ea ? FindParamEntry(*ea, d->key) : nullptr;
      if (!(readable = mine != nullptr)) break;
      done.emplace_back(d, std::string(s.substr(mine->value.offset, mine->value.length)));
      s = withoutEntry(s, *ea, d->key);
    }
    // A string whose every entry was taken out keeps its quotes.
    if (!readable || (!ReadParamEntries(s) && s != "\"\"")) {
      for (const Difference* d : inserts) refuse(*d, "ключ не может встать в строку параметров здесь: его нашли бы в другом месте");
      for (const Difference* d : removals) refuse(*d, "ключ не может уйти из строки параметров здесь: она перестала бы читаться по ключам");
      return;
    }
    if (!changes_.change(row_, EditTarget::ofField(static_cast<int>(field::Params)), s)) return;
    for (const auto& [d, was] : done) {
      const ParamEntry* other = FindParamEntry(*eb, d->key);
      applied(*d, was, other ? theirs.substr(other->value.offset, other->value.length) : std::string_view());
    }
  }

  ValueChanges& changes_;
  TakeOutcome& out_;
  std::size_t row_;
  const TVRHUnit& dst_;
  const TVRHUnit& src_;
};

}  // namespace

std::string AddedNameProblem(const Workspace& here, const std::string& name) {
  if (NameRefusal r = JudgeUnitName(here, name)) return r.explanation;
  if (here.units.find(name) >= 0) return "Такое имя уже есть в списке.";
  return {};
}

TakeOutcome TakeValues(Workspace& here, const Workspace& there, const std::vector<Difference>& picks) {
  TakeOutcome out;
  // The picked lines of each unit, the units in the order they were first picked.
  std::vector<std::pair<UnitId, std::vector<const Difference*>>> units;
  std::unordered_map<UnitId, std::size_t> at;
  for (const Difference& d : picks) {
    if (d.kind == DiffKind::OnlyHere || d.kind == DiffKind::OnlyThere) continue;
    auto [it, fresh] = at.try_emplace(d.hereId, units.size());
    if (fresh) units.emplace_back(d.hereId, std::vector<const Difference*>{});
    units[it->second].second.push_back(&d);
  }
  ValueChanges changes(here, kTakeValueLabel);
  std::vector<std::size_t> appliedAt;
  for (const auto& [id, lines] : units) {
    const int row = here.units.indexOf(id);
    const Difference& first = *lines.front();
    std::string gone;
    if (row < 0 || !here.units.row(static_cast<std::size_t>(row)).unit)
      gone = "юнита больше нет в списке";
    else if (first.there >= there.units.size() || !there.units.row(first.there).unit)
      gone = "юнита нет в другом списке";
    else if (here.units.row(static_cast<std::size_t>(row)).caption != there.units.row(first.there).caption)
      gone = "юнит переименован после сравнения";
    if (!gone.empty()) {
      for (const Difference* d : lines) out.refused.push_back({*d, gone});
      continue;
    }
    const auto r = static_cast<std::size_t>(row);
    UnitTake unit(changes, out, r, *here.units.row(r).unit, *there.units.row(first.there).unit);
    unit.picks = picks.data();
    unit.appliedAt = &appliedAt;
    unit.take(lines);
  }
  changes.finish();
  // The lines in the order they were picked (a unit's keys were taken after its fields).
  std::vector<std::size_t> order(out.applied.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return appliedAt[a] < appliedAt[b]; });
  std::vector<Difference> sorted;
  sorted.reserve(order.size());
  for (std::size_t i : order) sorted.push_back(std::move(out.applied[i]));
  out.applied = std::move(sorted);
  return out;
}

TakeOutcome AddUnits(Workspace& here, const Workspace& there, const std::vector<Difference>& picks) {
  TakeOutcome out;
  ValueChanges changes(here, kAddUnitLabel);
  StockNames stock(here.settings.stockUnits);
  std::optional<UnitFileIndex> files;
  for (const Difference& d : picks) {
    if (d.kind != DiffKind::OnlyThere) continue;
    if (d.there >= there.units.size() || !there.units.row(d.there).unit) {
      out.refused.push_back({d, "юнита нет в другом списке"});
      continue;
    }
    const UnitRow& src = there.units.row(d.there);
    if (std::string problem = AddedNameProblem(here, src.caption); !problem.empty()) {
      out.refused.push_back({d, problem});
      continue;
    }
    auto unit = std::make_unique<TVRHUnit>();
    unit->Fields = FieldList(src.unit->Fields.toVector());  // its own copy, not the other load's memory
    unit->LongDescription = src.unit->LongDescription;
    unit->ScreenName = src.unit->ScreenName;
    unit->GroupName = src.unit->GroupName;
    unit->DeadPageLines = src.unit->DeadPageLines;
    unit->Modified = true;
    // Its files are those this game folder holds under its name, never the other's.
    if (!here.UnitFileName.empty()) {
      if (!files) files.emplace(here.gameFolder(), here.settings.searchDirs, RosterFiles(here));
      files->find(src.caption, &unit->Files, &unit->Folders);
    }
    const std::size_t row = changes.addRow(std::move(unit));
    UnitRow& added = here.units.row(row);
    added.mark = stock.contains(added.caption) ? MarkStock : MarkMod;
    Difference& a = out.applied.emplace_back(d);
    a.here = row;
    a.hereId = added.id;
  }
  changes.finish();
  // A new name may own files that the lists of units listed already held (NAMEX_w.bif
  // in the list of NAME): they leave those lists, as they do on a load.
  if (!out.applied.empty()) KeepOwnedFiles(here.units);
  return out;
}

}  // namespace vh
