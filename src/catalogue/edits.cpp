/*
 * Cleans values and groups their changes into one history step. CleanValue and the Clean helper
 * turn TAB, CR and LF into blanks. ValueChanges opens a step when constructed, and each change
 * picks a slot (a field, a part of the parameter field, a companion text or the dead pages) and
 * hands it to history.add. Only the changes that add accepts are counted, and finish commits the
 * step once; the destructor also calls finish. ChangeValues runs a whole list of edits through one
 * ValueChanges.
 */
#include "catalogue/edits.h"


#include "catalogue/workspace.h"

namespace vh {

// Replaces byte for byte on a copy, so the length stays the same: "a\tb" becomes "a b".
std::string CleanValue(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return out;
}

namespace {

// The value as stored, copied only when a rule changes it.
struct Clean {
  // The value is copied only when a TAB, CR or LF is found. view then points into copy, so a Clean
  // must stay where it was built while view is used.
  explicit Clean(std::string_view value) : view(value) {
    if (value.find_first_of("\t\r\n") != std::string_view::npos) {
      copy = CleanValue(value);
      view = copy;
    }
  }
  std::string copy;
  std::string_view view;
};

}  // namespace

ValueChanges::ValueChanges(Workspace& ws, std::string label, EditMerge merge) : ws_(ws) {
  // Typing passes true to begin, so this keystroke joins the step of the keystrokes before it.
  ws_.history.begin(std::move(label), merge == EditMerge::Typing);
}

void ValueChanges::reserve(std::size_t changes) { ws_.history.reserve(changes); }

bool ValueChanges::change(std::size_t row, const EditTarget& target, std::string_view value) {
  using K = EditTarget::Kind;
  // Once finish has committed the step, every further change is refused.
  if (finished_) return false;
  ValueSlot slot;
  std::string_view key;
  switch (target.kind) {
    case K::Field:
      // The slot holds a 16-bit index, so -1 or 70000 is refused rather than cut short.
      if (target.field < 0 || target.field > 0xFFFF) return false;
      slot = ValueSlot{SlotKind::Field, static_cast<std::uint16_t>(target.field)};
      break;
    case K::Param:
      if (target.key.empty()) return false;
      // The key's value in place, found now: an earlier change of the same string in
      // this step may have moved it.
      slot = ValueSlot{SlotKind::FieldPart, static_cast<std::uint16_t>(field::Params)};
      key = target.key;
      break;
    case K::LongDescription: slot = ValueSlot{SlotKind::LongDescription}; break;
    case K::ScreenName: slot = ValueSlot{SlotKind::ScreenName}; break;
    case K::GroupName: slot = ValueSlot{SlotKind::GroupName}; break;
    case K::DeadPages:
      // Lines joined by LF: the memo's lines, each a line of the file as it stands.
      if (!ws_.history.add(ws_, row, ValueSlot{SlotKind::DeadPages}, value)) return false;
      ++changed_;
      return true;
  }
  const Clean clean(value);
  // When add refuses, changed_ stays as it was, so the count covers only accepted values.
  if (!ws_.history.add(ws_, row, slot, clean.view, key)) return false;
  ++changed_;
  return true;
}

bool ValueChanges::changeParamAt(std::size_t row, ParamSpan span, std::string_view value) {
  if (finished_) return false;
  // Offset and length are narrowed to 32 bits to fit the slot.
  const ValueSlot slot{SlotKind::FieldPart, static_cast<std::uint16_t>(field::Params),
                       static_cast<std::uint32_t>(span.offset), static_cast<std::uint32_t>(span.length)};
  const Clean clean(value);
  if (!ws_.history.add(ws_, row, slot, clean.view)) return false;
  ++changed_;
  return true;
}

std::size_t ValueChanges::addRow(std::unique_ptr<TVRHUnit> unit) {
  // Only a field that holds a forbidden byte is rewritten, because each set rebuilds the whole
  // field list.
  for (std::size_t i = 0; i < unit->Fields.size(); ++i)
    if (unit->Fields[i].find_first_of("\t\r\n") != std::string_view::npos) unit->Fields.set(i, CleanValue(unit->Fields[i]));
  for (std::string* text : {&unit->LongDescription, &unit->ScreenName, &unit->GroupName}) *text = CleanValue(*text);
  // The caption is read before the unit moves into the history.
  std::string caption(unit->field(field::Name));
  ++changed_;
  return ws_.history.addRow(ws_, std::move(caption), std::move(unit));
}

std::size_t ValueChanges::finish() {
  // A second call returns the count without committing again, which the destructor relies on.
  if (finished_) return changed_;
  finished_ = true;
  ws_.history.commit(ws_);
  return changed_;
}

std::size_t ChangeValues(Workspace& ws, std::string label, const std::vector<ValueEdit>& edits, EditMerge merge) {
  ValueChanges changes(ws, std::move(label), merge);
  changes.reserve(edits.size());
  // Each edit's result is ignored; finish returns the number of edits that were accepted.
  for (const ValueEdit& e : edits) changes.change(e.row, e.target, e.value);
  return changes.finish();
}

}  // namespace vh
