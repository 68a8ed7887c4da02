/*
 * Holds the rows together with four change notes: added_, renamed_ and deadPages_ keyed by record
 * address, and removed_ keyed by row identity. takeOut and putBack let undo and redo move a row
 * out and back with its notes intact. putBack finds the row's place by identity, which works
 * because identities rise in list order. selected_ is shifted on every removal and insertion so
 * that it keeps pointing at the same row.
 */
#include "catalogue/unitlist.h"

#include <algorithm>

namespace vh {

UnitRow& UnitList::add(std::string caption, std::unique_ptr<TVRHUnit> unit) {
  // Each row gets the next identity and starts with no columns, nothing stale, no shield and no
  // mark.
  rows_.push_back(UnitRow{std::move(caption), std::move(unit), {}, false, -1, MarkNone, nextId_++});
  return rows_.back();
}

void UnitList::clear() {
  // nextId_ is not reset, so an identity is never handed out twice.
  rows_.clear();
  selected_ = -1;
  forgetChanges();
}

void UnitList::remove(std::size_t index) { takeOut(index); }

UnitList::TakenRow UnitList::takeOut(std::size_t index) {
  TakenRow taken;
  if (index >= rows_.size()) return taken;
  const TVRHUnit* unit = rows_[index].unit.get();
  // The notes are dropped while the record is still live, since the sets hold record addresses.
  taken.renamed = renamed_.erase(unit) != 0;
  taken.deadPages = deadPages_.erase(unit) != 0;
  // A unit added since the last save leaves no trace at all; any other unit's identity joins
  // removed_.
  if (added_.erase(unit) == 0) removed_.insert(rows_[index].id);
  taken.row = std::move(rows_[index]);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  // With row 5 selected, removing row 3 moves the selection to 4, and removing row 5 clears it.
  if (selected_ == static_cast<int>(index))
    selected_ = -1;
  else if (selected_ > static_cast<int>(index))
    --selected_;
  return taken;
}

void UnitList::putBack(TakenRow taken) {
  if (!taken.row.unit) return;
  const TVRHUnit* unit = taken.row.unit.get();
  // A noted removal means the row belongs to the saved state, so its rename and dead-page notes
  // come back; otherwise the row counts as added.
  if (removed_.erase(taken.row.id) != 0) {
    if (taken.renamed) renamed_.insert(unit);
    if (taken.deadPages) deadPages_.insert(unit);
  } else {
    added_.insert(unit);
  }
  // With identities 1, 2, 5 in the list, putting back identity 3 inserts it at index 2.
  auto at = std::lower_bound(rows_.begin(), rows_.end(), taken.row.id,
                             [](const UnitRow& r, UnitId v) { return r.id < v; });
  const int index = static_cast<int>(at - rows_.begin());
  rows_.insert(at, std::move(taken.row));
  // A selection at or after the insertion point moves down one place.
  if (selected_ >= index) ++selected_;
}

int UnitList::find(const std::string& name) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].caption == name) return static_cast<int>(i);
  return -1;
}

int UnitList::indexOf(UnitId id, int hint) const {
  const int n = static_cast<int>(rows_.size());
  // A forward pass over the list finds its next row at hint+1 without searching; with a negative
  // hint it goes straight to the binary search.
  for (int at : {hint + 1, hint - 1, hint})
    if (hint >= 0 && at >= 0 && at < n && rows_[static_cast<std::size_t>(at)].id == id) return at;
  auto it = std::lower_bound(rows_.begin(), rows_.end(), id, [](const UnitRow& r, UnitId v) { return r.id < v; });
  return it != rows_.end() && it->id == id ? static_cast<int>(it - rows_.begin()) : -1;
}

void UnitList::select(int index) {
  selected_ = (index >= 0 && index < static_cast<int>(rows_.size())) ? index : -1;
}

TVRHUnit* UnitList::selectedUnit() { return selected_ < 0 ? nullptr : rows_[selected_].unit.get(); }

const TVRHUnit* UnitList::selectedUnit() const {
  return selected_ < 0 ? nullptr : rows_[selected_].unit.get();
}

int UnitList::firstModified() const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].unit && rows_[i].unit->Modified) return static_cast<int>(i);
  return -1;
}

void UnitList::noteAdded(const TVRHUnit* unit) {
  if (unit) added_.insert(unit);
}

void UnitList::noteRenamed(const TVRHUnit* unit) {
  // An added unit stays counted as added only, and a renamed unit drops its dead-page note so that
  // it counts under one kind.
  if (!unit || added_.count(unit)) return;
  renamed_.insert(unit);
  deadPages_.erase(unit);
}

void UnitList::noteDeadPagesEdited(const TVRHUnit* unit) {
  // The dead-page note is kept only for units that are neither added nor renamed.
  if (unit && !added_.count(unit) && !renamed_.count(unit)) deadPages_.insert(unit);
}

void UnitList::setDeadPagesEdited(const TVRHUnit* unit, bool edited) {
  if (edited)
    noteDeadPagesEdited(unit);
  else
    deadPages_.erase(unit);
}

ListChanges UnitList::changes() const {
  ListChanges c;
  c.added = added_.size();
  c.removed = removed_.size();
  c.renamed = renamed_.size();
  c.deadPages = deadPages_.size();
  return c;
}

void UnitList::forgetChanges() {
  added_.clear();
  renamed_.clear();
  deadPages_.clear();
  removed_.clear();
}

bool UnitList::changed(const TVRHUnit* unit) const {
  return added_.count(unit) || renamed_.count(unit) || deadPages_.count(unit);
}

std::size_t UnitList::unsavedUnits() const {
  // Removed rows count once each, and each live row counts when it is modified or noted.
  std::size_t n = removed_.size();
  for (const UnitRow& row : rows_)
    if (row.unit && (row.unit->Modified || changed(row.unit.get()))) ++n;
  return n;
}

}  // namespace vh
