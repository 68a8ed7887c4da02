#include "catalogue/edits.h"

#include <map>

#include "catalogue/params.h"
#include "catalogue/workspace.h"

namespace vh {

std::string CleanValue(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return out;
}

std::size_t ChangeValues(Workspace& ws, std::string label, const std::vector<ValueEdit>& edits, EditMerge merge) {
  using K = EditTarget::Kind;
  std::vector<EditHistory::Change> changes;
  changes.reserve(edits.size());
  // The parameter string of a unit as the edits so far leave it: the index of its change.
  std::map<std::size_t, std::size_t> params;
  for (const ValueEdit& e : edits) {
    if (e.row >= ws.units.size() || !ws.units.row(e.row).unit) continue;
    const TVRHUnit& unit = *ws.units.row(e.row).unit;
    ValueSlot slot;
    std::string value;
    switch (e.target.kind) {
      case K::Field:
        if (e.target.field < 0 || static_cast<std::size_t>(e.target.field) >= unit.Fields.size()) continue;
        slot = ValueSlot{SlotKind::Field, static_cast<std::uint16_t>(e.target.field)};
        value = CleanValue(e.value);
        break;
      case K::Param: {
        if (unit.Fields.size() <= field::Params) continue;
        auto known = params.find(e.row);
        std::string_view base = known != params.end() ? std::string_view(changes[known->second].value)
                                                      : unit.field(field::Params);
        std::optional<std::string> with = WithParamValue(base, e.target.key, CleanValue(e.value));
        if (!with) continue;
        slot = ValueSlot{SlotKind::Field, static_cast<std::uint16_t>(field::Params)};
        value = std::move(*with);
        break;
      }
      case K::LongDescription: slot = ValueSlot{SlotKind::LongDescription}; value = CleanValue(e.value); break;
      case K::ScreenName: slot = ValueSlot{SlotKind::ScreenName}; value = CleanValue(e.value); break;
      case K::GroupName: slot = ValueSlot{SlotKind::GroupName}; value = CleanValue(e.value); break;
      case K::DeadPages: slot = ValueSlot{SlotKind::DeadPages}; value = e.value; break;
    }
    // A later edit of the parameter string, whole or by key, builds on the earlier one.
    if (slot.kind == SlotKind::Field && slot.field == field::Params) {
      auto known = params.find(e.row);
      if (known != params.end()) {
        changes[known->second].value = std::move(value);
        continue;
      }
      params.emplace(e.row, changes.size());
    }
    changes.push_back(EditHistory::Change{e.row, slot, std::move(value)});
  }
  return ws.history.record(ws, std::move(label), std::move(changes), merge == EditMerge::Typing);
}

}  // namespace vh
