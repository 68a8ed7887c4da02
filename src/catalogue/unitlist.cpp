#include "catalogue/unitlist.h"

namespace vh {

std::string_view TVRHUnit::field(std::size_t index) const {
  return index < Fields.size() ? Fields[index] : std::string_view();
}

UnitRow& UnitList::add(std::string caption, std::unique_ptr<TVRHUnit> unit) {
  rows_.push_back(UnitRow{std::move(caption), std::move(unit), {}, -1, MarkNone});
  return rows_.back();
}

void UnitList::clear() {
  rows_.clear();
  selected_ = -1;
}

void UnitList::remove(std::size_t index) {
  if (index >= rows_.size()) return;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  if (selected_ == static_cast<int>(index))
    selected_ = -1;
  else if (selected_ > static_cast<int>(index))
    --selected_;
}

int UnitList::find(const std::string& name) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].caption == name) return static_cast<int>(i);
  return -1;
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

}  // namespace vh
