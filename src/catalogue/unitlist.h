#pragma once
// The unit list: the rows of the main window's list, in file order, each owning one
// unit record. The gui shows these rows; it keeps no copy of its own.
#include <memory>
#include <string>
#include <vector>

#include "catalogue/unit.h"

namespace vh {

struct UnitRow {
  std::string caption;  // the unit's name, kept equal to field 0
  std::unique_ptr<TVRHUnit> unit;
  std::vector<std::string> columns;  // the value columns 1 to 6 as last refreshed
  int shield = -1;                   // faction shield image, -1 for none
  int mark = MarkNone;               // state mark
};

class UnitList {
 public:
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  UnitRow& row(std::size_t i) { return rows_[i]; }
  const UnitRow& row(std::size_t i) const { return rows_[i]; }
  std::vector<UnitRow>& rows() { return rows_; }
  const std::vector<UnitRow>& rows() const { return rows_; }

  // Appends a row; the record's address stays valid while the row lives.
  UnitRow& add(std::string caption, std::unique_ptr<TVRHUnit> unit);
  void clear();
  void remove(std::size_t index);

  // The first row whose caption equals name exactly, or -1.
  int find(const std::string& name) const;

  int selectedIndex() const { return selected_; }
  // -1 deselects; an index out of range deselects as well.
  void select(int index);
  // The record of the selected row, or nullptr.
  TVRHUnit* selectedUnit();
  const TVRHUnit* selectedUnit() const;

  // The first row whose record is marked modified, or -1.
  int firstModified() const;

 private:
  std::vector<UnitRow> rows_;
  int selected_ = -1;
};

}  // namespace vh
