/*
 * Compares two rosters and supplies the strings the comparison window shows. MatchRows pairs rows
 * by exact caption. CompareRosters walks this roster's rows and hands each matched pair to
 * CompareUnits, which appends one Difference for each differing field, parameter key and companion
 * text; it then lists the rows there that nothing matched. DiffTarget, DiffLabel, ShownBy and
 * CaptionMatches only read finished lines and captions for display and filtering.
 */
#include "compare/compare.h"

#include <optional>
#include <string_view>
#include <unordered_map>

#include "catalogue/params.h"
#include "companions/companions.h"
#include "editing/fieldcontrols.h"
#include "platform/cp1251.h"

namespace vh {
namespace {

// Only the row positions and this row's id are filled here; the values and the field or key are
// set by the caller.
Difference lineOf(DiffKind kind, const UnitRow& here, std::size_t hereRow, std::size_t thereRow) {
  Difference d;
  d.kind = kind;
  d.here = hereRow;
  d.hereId = here.id;
  d.there = thereRow;
  return d;
}

std::string_view valueOf(std::string_view params, const ParamEntry* e) {
  // A null entry stands for a key the other string lacks, and it reads as empty.
  return e ? params.substr(e->value.offset, e->value.length) : std::string_view();
}

}  // namespace

std::string JoinedDeadPageLines(const std::vector<std::string>& lines) {
  std::string out;
  // Example: lines a and b give a|b, and no lines give an empty string.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '|';
    out += lines[i];
  }
  return out;
}

void CompareUnits(const UnitRow& hereRow, std::size_t hr, const UnitRow& thereRow, std::size_t tr,
                  std::vector<Difference>& out, ComparedTexts texts) {
  const TVRHUnit& a = *hereRow.unit;
  const TVRHUnit& b = *thereRow.unit;
  auto add = [&](DiffKind kind, std::string_view here, std::string_view there) -> Difference& {
    Difference& d = out.emplace_back(lineOf(kind, hereRow, hr, tr));
    d.hereValue = here;
    d.thereValue = there;
    return d;
  };

  // Field 21 key by key when both strings read as parameters; an equal string needs no
  // reading at all.
  const std::string_view pa = a.field(field::Params), pb = b.field(field::Params);
  std::optional<std::vector<ParamEntry>> ea, eb;
  // The other string is read only when this one read. If either side is unreadable, field 21 goes
  // back to the plain field loop.
  if (pa != pb) {
    ea = ReadParamEntries(pa);
    if (ea) eb = ReadParamEntries(pb);
  }
  const bool byKey = ea && eb;

  // Walking to the longer field list lets a field that only one unit has show against an empty
  // value on the other side.
  const std::size_t fields = std::max(a.Fields.size(), b.Fields.size());
  for (std::size_t i = 0; i < fields; ++i) {
    if (i == field::Params && byKey) continue;
    const std::string_view x = a.field(i), y = b.field(i);
    if (x != y) add(DiffKind::Field, x, y).field = static_cast<int>(i);
  }
  if (byKey) {
    // Keys of this string come first, in its order, each one missing there shown with an empty
    // value there. Keys only the other string has follow, with an empty value here.
    for (const ParamEntry& e : *ea) {
      const ParamEntry* other = FindParamEntry(*eb, e.key);
      const std::string_view x = valueOf(pa, &e), y = valueOf(pb, other);
      if (!other || x != y) add(DiffKind::Param, x, y).key = e.key;
    }
    for (const ParamEntry& e : *eb)
      if (!FindParamEntry(*ea, e.key)) add(DiffKind::Param, {}, valueOf(pb, &e)).key = e.key;
  }
  if (texts.descriptions && a.LongDescription != b.LongDescription)
    add(DiffKind::LongDescription, a.LongDescription, b.LongDescription);
  if (texts.names && a.ScreenName != b.ScreenName) add(DiffKind::ScreenName, a.ScreenName, b.ScreenName);
  if (texts.names && a.GroupName != b.GroupName) add(DiffKind::GroupName, a.GroupName, b.GroupName);
  if (texts.deadPages && a.DeadPageLines != b.DeadPageLines)
    add(DiffKind::DeadPages, JoinedDeadPageLines(a.DeadPageLines), JoinedDeadPageLines(b.DeadPageLines));
}

RowMatches MatchRows(const UnitList& here, const UnitList& there) {
  RowMatches m;
  m.hereToThere.assign(here.size(), Difference::kNone);
  m.thereToHere.assign(there.size(), Difference::kNone);
  // The rows there of each caption, in order, and how many of them rows here took.
  struct Rows {
    std::vector<std::size_t> rows;
    std::size_t taken = 0;
  };
  std::unordered_map<std::string_view, Rows> byCaption;
  byCaption.reserve(there.size());
  // Every row there, with or without a unit, joins its caption's list in list order.
  for (std::size_t t = 0; t < there.size(); ++t) byCaption[there.row(t).caption].rows.push_back(t);
  for (std::size_t h = 0; h < here.size(); ++h) {
    auto it = byCaption.find(here.row(h).caption);
    if (it == byCaption.end() || it->second.taken == it->second.rows.size()) continue;
    // Each row here takes the next untaken row there of its caption. Example: here X, X, X and
    // there X, X match rows 0 and 1 in order, and the third X here stays unmatched.
    const std::size_t t = it->second.rows[it->second.taken++];
    m.hereToThere[h] = t;
    m.thereToHere[t] = h;
  }
  return m;
}

Comparison CompareRosters(const UnitList& here, const UnitList& there, ComparedTexts texts) {
  Comparison c;
  const RowMatches m = MatchRows(here, there);
  for (std::size_t h = 0; h < here.size(); ++h) {
    const UnitRow& row = here.row(h);
    if (!row.unit) continue;
    // A unit counts as differing when its turn added any line, an only-here line included. A match
    // whose row there holds no unit adds none.
    const std::size_t before = c.lines.size();
    const std::size_t t = m.hereToThere[h];
    if (t == Difference::kNone) {
      c.lines.push_back(lineOf(DiffKind::OnlyHere, row, h, Difference::kNone));
      ++c.onlyHere;
    } else if (there.row(t).unit) {
      CompareUnits(row, h, there.row(t), t, c.lines, texts);
    }
    if (c.lines.size() != before) ++c.differingUnits;
  }
  for (std::size_t t = 0; t < there.size(); ++t) {
    // Rows there matched by any row here are skipped, even when that row here holds no unit.
    if (m.thereToHere[t] != Difference::kNone || !there.row(t).unit) continue;
    Difference d;
    d.kind = DiffKind::OnlyThere;
    d.there = t;
    c.lines.push_back(std::move(d));
    ++c.onlyThere;
    ++c.differingUnits;
  }
  return c;
}

std::string DiffTarget(const Difference& d) {
  switch (d.kind) {
    case DiffKind::Field: return std::to_string(d.field);
    case DiffKind::Param: return d.key;
    case DiffKind::LongDescription: return "description";
    case DiffKind::ScreenName: return "screen";
    case DiffKind::GroupName: return "group";
    case DiffKind::DeadPages: return "deadpage";
    default: return {};
  }
}

std::string DiffLabel(const Difference& d) {
  switch (d.kind) {
    case DiffKind::OnlyHere: return "Только здесь";
    case DiffKind::OnlyThere: return "Только там";
    case DiffKind::Field: return FieldLabel(d.field);
    case DiffKind::Param: return d.key;  // keys are ASCII
    case DiffKind::LongDescription: return kLongDescriptionLabel;
    case DiffKind::ScreenName: return kScreenNameLabel;
    case DiffKind::GroupName: return kGroupNameLabel;
    case DiffKind::DeadPages: return kDeadPagesLabel;
  }
  // Reached only by a kind value outside the named ones.
  return {};
}

const std::vector<DiffFilterChoice>& DiffFilterChoices() {
  // Built once, on the first call, and returned by reference to every later call.
  static const std::vector<DiffFilterChoice> choices = {
      {DiffFilter::All, "Все различия"},
      {DiffFilter::Fields, "Поля"},
      {DiffFilter::Params, "Параметры"},
      {DiffFilter::Texts, "Тексты и координаты"},
      {DiffFilter::OnlyHere, "Юниты только здесь"},
      {DiffFilter::OnlyThere, "Юниты только там"},
  };
  return choices;
}

bool ShownBy(DiffFilter filter, DiffKind kind) {
  switch (filter) {
    case DiffFilter::All: return true;
    case DiffFilter::Fields: return kind == DiffKind::Field;
    case DiffFilter::Params: return kind == DiffKind::Param;
    case DiffFilter::Texts:
      return kind == DiffKind::LongDescription || kind == DiffKind::ScreenName || kind == DiffKind::GroupName ||
             kind == DiffKind::DeadPages;
    case DiffFilter::OnlyHere: return kind == DiffKind::OnlyHere;
    case DiffFilter::OnlyThere: return kind == DiffKind::OnlyThere;
  }
  return true;
}

bool CaptionMatches(std::string_view caption, std::string_view text) {
  // An empty text matches before the length test, so it matches even an empty caption.
  if (text.empty()) return true;
  if (text.size() > caption.size()) return false;
  auto same = [](char a, char b) {
    return cp1251Upper(static_cast<unsigned char>(a)) == cp1251Upper(static_cast<unsigned char>(b));
  };
  // Tries every start where the text still fits and compares byte by byte through cp1251Upper.
  // Example: caption Knight and text NIG fail at 0 and match at 1.
  for (std::size_t at = 0; at + text.size() <= caption.size(); ++at) {
    std::size_t k = 0;
    while (k < text.size() && same(caption[at + k], text[k])) ++k;
    if (k == text.size()) return true;
  }
  return false;
}

}  // namespace vh
