/*
 * Keeps the undo history of unit records: it reads and writes one value slot of a record, builds a
 * step through begin, add or addRow and commit, and replays steps by swapping stored values with
 * the record's. done_ holds the steps to undo and undone_ those to redo; undo moves the back step
 * of done_ to undone_, redo moves it back, and any new step empties undone_. bytes_ is the sum of
 * every kept step's bytes, which recount keeps in step. Deleting or renaming a unit with its files
 * prunes its values from every step instead of recording a step.
 */
#include "catalogue/history.h"

#include <algorithm>

#include "catalogue/params.h"
#include "catalogue/workspace.h"
#include "platform/cp1251.h"

namespace vh {
namespace {

// What a string holds on the heap, with the allocator's own share.
std::size_t heapBytes(const std::string& s) {
  // A string no longer than an empty string's capacity keeps its text inside the object and counts
  // 0; otherwise the buffer, its terminator and 16 bytes of allocator share, so a capacity of 30
  // counts 47.
  return s.capacity() > std::string().capacity() ? s.capacity() + 1 + 16 : 0;
}

// Only the three companion texts have a member here; every caller handles Field, FieldPart and
// DeadPages before reaching its default branch, which would otherwise dereference nullptr.
std::string TVRHUnit::*textMember(SlotKind kind) {
  switch (kind) {
    case SlotKind::LongDescription: return &TVRHUnit::LongDescription;
    case SlotKind::ScreenName: return &TVRHUnit::ScreenName;
    case SlotKind::GroupName: return &TVRHUnit::GroupName;
    default: return nullptr;
  }
}

// How many units the values and rows belong to; values in list order need no sorting.
std::size_t countUnits(const std::vector<StoredValue>& values, const std::vector<StoredRow>& rows) {
  // Rows are gathered before values; example: rows {5} and values {5, 5, 7} give {5, 5, 5, 7},
  // already sorted, and unique leaves 2 units.
  std::vector<UnitId> ids;
  ids.reserve(values.size() + rows.size());
  for (const StoredRow& r : rows) ids.push_back(r.unit);
  for (const StoredValue& v : values) ids.push_back(v.unit);
  if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
  return static_cast<std::size_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
}

}  // namespace

// Every line gets its own LF, so no lines store "" and one empty line stores "\n".
std::string StoredDeadPageLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    out += l;
    out += '\n';
  }
  return out;
}

// The inverse of StoredDeadPageLines: "a\nb\n" gives {"a", "b"} and "\n" gives {""}; the min stops
// remove_prefix from running past a last line without LF.
std::vector<std::string> DeadPageLinesOf(std::string_view stored) {
  std::vector<std::string> lines;
  while (!stored.empty()) {
    std::size_t lf = stored.find('\n');
    if (lf == std::string_view::npos) lf = stored.size();  // not from StoredDeadPageLines; kept all the same
    lines.emplace_back(stored.substr(0, lf));
    stored.remove_prefix(std::min(stored.size(), lf + 1));
  }
  return lines;
}

std::string ReadSlot(const TVRHUnit& unit, ValueSlot slot) {
  switch (slot.kind) {
    case SlotKind::Field: return std::string(unit.field(slot.field));
    case SlotKind::FieldPart: {
      std::string_view text = unit.field(slot.field);
      // An offset past the field's end reads as empty; substr shortens a part that runs past it.
      return slot.offset > text.size() ? std::string() : std::string(text.substr(slot.offset, slot.length));
    }
    case SlotKind::DeadPages: return StoredDeadPageLines(unit.DeadPageLines);
    default: return unit.*textMember(slot.kind);
  }
}

// The caller's slot is updated in place, so a stored slot always covers the value the record holds
// now.
void StoreSlot(UnitRow& row, ValueSlot& slot, std::string_view value) {
  TVRHUnit& unit = *row.unit;
  switch (slot.kind) {
    case SlotKind::Field:
    case SlotKind::FieldPart:
      if (slot.field >= unit.Fields.size()) return;
      if (slot.kind == SlotKind::Field) {
        unit.Fields.set(slot.field, value);
      } else {
        // A part that no longer fits leaves the record and the row's columns untouched.
        if (!unit.Fields.replace(slot.field, slot.offset, slot.length, value)) return;
        // Example: a part at offset 10 of length 3 holding "100" becomes "1100", so the length
        // becomes 4 and the next swap replaces all four bytes.
        slot.length = static_cast<std::uint32_t>(value.size());
      }
      // Field 0 is mirrored in the row caption, which the list and the menu names read.
      if (slot.field == field::Name) row.caption = std::string(unit.field(field::Name));
      row.columnsStale = true;
      return;
    case SlotKind::DeadPages: unit.DeadPageLines = DeadPageLinesOf(value); return;
    default: unit.*textMember(slot.kind) = std::string(value); return;
  }
}

bool ChangedFlag(const UnitList& units, const TVRHUnit& unit, ValueSlot slot) {
  return slot.kind == SlotKind::DeadPages ? units.deadPagesEdited(&unit) : unit.Modified;
}

void SetChangedFlag(UnitList& units, TVRHUnit& unit, ValueSlot slot, bool on) {
  if (slot.kind == SlotKind::DeadPages)
    units.setDeadPagesEdited(&unit, on);
  else
    unit.Modified = on;
}

// Russian plural: 1 and 21 take "юнит", 11 takes "юнитов", 2 to 4 and 22 to 24 take "юнита", 12 to
// 14 and 112 take "юнитов".
std::string UnitCountText(std::size_t n) {
  const std::size_t last = n % 10, lastTwo = n % 100;
  const char* word = "юнитов";
  if (last == 1 && lastTwo != 11)
    word = "юнит";
  else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
    word = "юнита";
  return std::to_string(n) + " " + word;
}

// What a row out of the list holds, about: its record with the texts and lists.
std::size_t rowBytes(const StoredRow& r) {
  // A row still in the list costs only its entry; a taken-out row also counts its record, its
  // joined fields plus 8 bytes per field, and its texts and lists.
  std::size_t bytes = sizeof(StoredRow);
  if (!r.out || !r.out->row.unit) return bytes;
  const TVRHUnit& u = *r.out->row.unit;
  bytes += sizeof(TVRHUnit) + u.Fields.joined().size() + 8 * u.Fields.size() + heapBytes(r.out->row.caption) +
           heapBytes(u.LongDescription) + heapBytes(u.ScreenName) + heapBytes(u.GroupName);
  for (const auto* list : {&u.Files, &u.Folders, &u.DeadPageLines})
    for (const std::string& s : *list) bytes += sizeof(std::string) + heapBytes(s);
  return bytes;
}

// bytes_ changes by the difference from the step's previous count, so a step must start at 0 (push
// sees to it) for bytes_ to stay the sum over all steps.
void EditHistory::recount(EditStep& step) {
  std::size_t bytes = sizeof(EditStep) + heapBytes(step.label) + step.values.capacity() * sizeof(StoredValue) + 16;
  for (const StoredValue& v : step.values) bytes += heapBytes(v.value);
  for (const StoredRow& r : step.rows) bytes += rowBytes(r);
  bytes_ = bytes_ - step.bytes + bytes;
  step.bytes = bytes;
}

void EditHistory::begin(std::string label, bool typing) {
  // An unfinished step left from an earlier begin is dropped.
  building_ = EditStep{};
  building_.label = std::move(label);
  building_.typing = typing;
}

bool EditHistory::add(Workspace& ws, std::size_t r, ValueSlot slot, std::string_view value, std::string_view key) {
  if (r >= ws.units.size()) return false;
  UnitRow& row = ws.units.row(r);
  if (!row.unit) return false;
  const bool inField = slot.kind == SlotKind::Field || slot.kind == SlotKind::FieldPart;
  if (inField && slot.field >= row.unit->Fields.size()) return false;
  if (slot.kind == SlotKind::FieldPart && !key.empty()) {
    // The part is looked up in the field as it stands now, after the earlier changes of this step;
    // a unit whose field lacks the key adds nothing.
    std::optional<ParamSpan> span = ParamValueSpan(key, row.unit->field(slot.field));
    if (!span) return false;
    slot.offset = static_cast<std::uint32_t>(span->offset);
    slot.length = static_cast<std::uint32_t>(span->length);
  }
  std::string old = ReadSlot(*row.unit, slot);
  // An unchanged value stores nothing, so a step of such calls commits as 0 changes.
  if (old == value) return false;
  building_.values.push_back(StoredValue{row.id, slot, ChangedFlag(ws.units, *row.unit, slot), std::move(old)});
  // The stored value's own slot is passed, so a FieldPart's new length is kept in the step, where
  // undo needs it to replace the right bytes.
  StoreSlot(row, building_.values.back().slot, value);
  SetChangedFlag(ws.units, *row.unit, slot, true);
  return true;
}

std::size_t EditHistory::addRow(Workspace& ws, std::string caption, std::unique_ptr<TVRHUnit> unit) {
  UnitRow& row = ws.units.add(std::move(caption), std::move(unit));
  ws.units.noteAdded(row.unit.get());
  row.columnsStale = true;
  // The row is in the list now, so nothing is kept out until undo takes it.
  building_.rows.push_back(StoredRow{row.id, std::nullopt});
  return ws.units.size() - 1;
}

std::size_t EditHistory::commit(Workspace& ws) {
  EditStep step = std::move(building_);
  building_ = EditStep{};
  // A step that adds rows never joins or is joined by typing.
  const bool typing = step.typing && step.rows.empty();
  const std::size_t changed = step.values.size() + step.rows.size();
  // An empty step records nothing and leaves open_ as it was.
  if (changed == 0) return 0;

  if (typing && open_ && !done_.empty() && done_.back().typing) {
    EditStep& top = done_.back();
    // The length is left out of the match because each keystroke changes it.
    const bool same = top.values.size() == step.values.size() &&
                      std::equal(top.values.begin(), top.values.end(), step.values.begin(),
                                 [](const StoredValue& a, const StoredValue& b) {
                                   return a.unit == b.unit && a.slot.kind == b.slot.kind &&
                                          a.slot.field == b.slot.field && a.slot.offset == b.slot.offset;
                                 });
    // The newer step's values are discarded: top keeps the values from before the first keystroke,
    // and the record already holds the newest text.
    if (same) {
      // The step keeps the values it began with. Typed back to them, it leaves nothing:
      // the swap puts the flags back as they were before it.
      bool back = true;
      for (const StoredValue& v : top.values) {
        int r = ws.units.indexOf(v.unit);
        if (r < 0 || ReadSlot(*ws.units.row(static_cast<std::size_t>(r)).unit, v.slot) != v.value) {
          back = false;
          break;
        }
      }
      if (back) {
        // The values are equal already; the swap is there to put the changed flags back, e.g.
        // after typing "1" and deleting it again.
        swap(ws, top, true, nullptr);
        bytes_ -= top.bytes;
        done_.pop_back();
        open_ = false;
      }
      notify();
      return changed;
    }
  }
  step.unitCount = countUnits(step.values, step.rows);
  push(std::move(step));
  // Only a typing step may take the next keystroke.
  open_ = typing;
  notify();
  return changed;
}

void EditHistory::push(EditStep step) {
  // A new step makes every redo step unreachable.
  for (EditStep& s : undone_) bytes_ -= s.bytes;
  undone_.clear();
  step.bytes = 0;
  recount(step);
  done_.push_back(std::move(step));
  trim();
}

void EditHistory::trim() {
  bool dropped = false;
  // Steps and bytes are both bounded, but the newest step always stays, however large; undone_ is
  // empty here after push.
  while (done_.size() > 1 && (done_.size() + undone_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
    bytes_ -= done_.front().bytes;
    done_.pop_front();
    dropped = true;
  }
  if (dropped) note_ = "Самые старые правки ушли из истории: она хранит не больше " + std::to_string(kMaxSteps) +
                       " шагов и " + std::to_string(kMaxBytes >> 20) + " МБ";
}

void EditHistory::swap(Workspace& ws, EditStep& step, bool backwards, std::vector<UnitId>* touched) {
  // last seeds the row search, since values of many units are held in list order.
  int last = -1;  // a step over many units holds them in list order
  auto one = [&](StoredValue& v) {
    const int r = ws.units.indexOf(v.unit, last);
    last = r;
    if (r < 0) return;  // cannot happen: a removed row's values leave the history with it
    UnitRow& row = ws.units.row(static_cast<std::size_t>(r));
    if (!row.unit) return;
    // The record's current value and flag become the step's, so the step now holds the other side
    // and the same swap serves the opposite direction.
    std::string current = ReadSlot(*row.unit, v.slot);
    StoreSlot(row, v.slot, v.value);
    v.value = std::move(current);
    const bool flag = ChangedFlag(ws.units, *row.unit, v.slot);
    SetChangedFlag(ws.units, *row.unit, v.slot, v.flag);
    v.flag = flag;
  };
  // Backwards for undo, so that two values of one unit in one step come back in turn;
  // the rows the step added are there before their values change and after they
  // changed back.
  if (backwards) {
    // Reverse order brings two values of one slot back in turn, and rows are taken out only after
    // their values changed back.
    for (auto it = step.values.rbegin(); it != step.values.rend(); ++it) one(*it);
    for (auto it = step.rows.rbegin(); it != step.rows.rend(); ++it) {
      const int r = ws.units.indexOf(it->unit);
      if (r >= 0) it->out = ws.units.takeOut(static_cast<std::size_t>(r));
    }
  } else {
    // Rows go back first, so their values have a row to be written to.
    for (StoredRow& r : step.rows) {
      if (!r.out) continue;
      ws.units.putBack(std::move(*r.out));
      r.out.reset();
    }
    for (StoredValue& v : step.values) one(v);
  }
  if (touched) {
    touched->clear();
    for (const StoredRow& r : step.rows) touched->push_back(r.unit);
    // Repeats are skipped only when the same unit follows itself, which list order makes the
    // common case.
    for (const StoredValue& v : step.values)
      if (touched->empty() || touched->back() != v.unit) touched->push_back(v.unit);
  }
  // Stored values and taken-out rows changed sizes, so the count is redone.
  recount(step);
}

bool EditHistory::undo(Workspace& ws, std::vector<UnitId>* touched) {
  if (done_.empty()) return false;
  EditStep step = std::move(done_.back());
  done_.pop_back();
  swap(ws, step, true, touched);
  undone_.push_back(std::move(step));
  // A step undone or redone never takes further typing.
  open_ = false;
  notify();
  return true;
}

bool EditHistory::redo(Workspace& ws, std::vector<UnitId>* touched) {
  if (undone_.empty()) return false;
  // A row comes back only under a name no other row took since (a duplicate, an import,
  // a rename): two rows of one name would share their files and companion entries.
  for (const StoredRow& r : undone_.back().rows) {
    // find returns a negative index when no row has the caption, so only a row whose name is taken
    // stops the redo.
    if (!r.out || ws.units.find(r.out->row.caption) < 0) continue;
    note_ = "Повтор невозможен: юнит \"" + cp1251ToUtf8(r.out->row.caption) +
            "\" уже есть в списке, шаги для повтора убраны из истории";
    // Every redo step goes, not only the one that could not come back.
    for (EditStep& s : undone_) bytes_ -= s.bytes;
    undone_.clear();
    notify();
    return false;
  }
  EditStep step = std::move(undone_.back());
  undone_.pop_back();
  swap(ws, step, false, touched);
  done_.push_back(std::move(step));
  open_ = false;
  notify();
  return true;
}

std::string EditHistory::nameOf(const EditStep* step, const UnitList& units) const {
  if (!step) return {};
  std::string who;
  // For one unit the caption comes from the list, or from a taken-out row that redo would bring
  // back; when neither exists the name ends after " — ".
  if (step->unitCount == 1) {
    const UnitId unit = step->rows.empty() ? step->values.front().unit : step->rows.front().unit;
    const int r = units.indexOf(unit);
    if (r >= 0)
      who = cp1251ToUtf8(units.row(static_cast<std::size_t>(r)).caption);
    else if (!step->rows.empty() && step->rows.front().out)
      who = cp1251ToUtf8(step->rows.front().out->row.caption);  // a row that redo puts back
  } else {
    who = UnitCountText(step->unitCount);
  }
  return step->label + " — " + who;
}

std::string EditHistory::undoName(const UnitList& units) const {
  return nameOf(done_.empty() ? nullptr : &done_.back(), units);
}

std::string EditHistory::redoName(const UnitList& units) const {
  return nameOf(undone_.empty() ? nullptr : &undone_.back(), units);
}

void EditHistory::clear(const std::string& note) {
  done_.clear();
  undone_.clear();
  bytes_ = 0;
  open_ = false;
  note_ = note;
  notify();
}

void EditHistory::markSaved() {
  auto mark = [](EditStep& s) {
    // After a save, undoing or redoing any step leaves the unit unlike the saved file, so every
    // stored flag becomes set.
    for (StoredValue& v : s.values) v.flag = true;
  };
  for (EditStep& s : done_) mark(s);
  for (EditStep& s : undone_) mark(s);
  open_ = false;
  notify();
}

std::size_t EditHistory::dropValues(UnitId unit, bool nameOnly) {
  std::size_t dropped = 0;
  auto prune = [&](EditStep& s) {
    const std::size_t before = s.values.size() + s.rows.size();
    std::erase_if(s.values, [&](const StoredValue& v) {
      // With nameOnly only whole-field writes of the name go; the unit's added rows go in either
      // case.
      return v.unit == unit && (!nameOnly || (v.slot.kind == SlotKind::Field && v.slot.field == field::Name));
    });
    std::erase_if(s.rows, [&](const StoredRow& r) { return r.unit == unit; });
    const std::size_t after = s.values.size() + s.rows.size();
    if (after == before) return;
    dropped += before - after;
    s.unitCount = countUnits(s.values, s.rows);
    recount(s);
  };
  for (EditStep& s : done_) prune(s);
  for (EditStep& s : undone_) prune(s);
  // The predicate also takes each erased step's bytes off bytes_.
  auto empty = [this](const EditStep& s) {
    if (!s.values.empty() || !s.rows.empty()) return false;
    bytes_ -= s.bytes;
    return true;
  };
  std::erase_if(done_, empty);
  std::erase_if(undone_, empty);
  // A pruned top step no longer matches the typing that opened it.
  if (dropped) open_ = false;
  return dropped;
}

void EditHistory::forgetUnit(UnitId unit, const std::string& captionUtf8) {
  // The note is set and the menu told only when something was dropped.
  if (dropValues(unit, false) == 0) return;
  note_ = "Правки удалённого юнита \"" + captionUtf8 + "\" убраны из истории";
  notify();
}

void EditHistory::forgetNameEdits(UnitId unit, const std::string& captionUtf8) {
  if (dropValues(unit, true) == 0) return;
  note_ = "Правки имени юнита \"" + captionUtf8 + "\" убраны из истории: он переименован вместе с файлами";
  notify();
}

}  // namespace vh
