#pragma once
// The unit list: the rows of the main window's list, in file order, each owning one
// unit record. The gui shows these rows; it keeps no copy of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "catalogue/unit.h"

namespace vh {

// A row's identity for as long as it lives: given when the row is added, never given
// again while the list exists. Rows are only ever appended or removed, so identities
// rise in list order. The edit history refers to units by it, so that a rename or the
// removal of an earlier row leaves its steps pointing at the right unit.
using UnitId = std::uint32_t;

struct UnitRow {
  std::string caption;  // the unit's name, kept equal to field 0
  std::unique_ptr<TVRHUnit> unit;
  std::vector<std::string> columns;  // the value columns 1 to 6 as last refreshed
  bool columnsStale = false;         // a value changed since: RowColumns refreshes them
  int shield = -1;                   // faction shield image, -1 for none
  int mark = MarkNone;               // state mark
  UnitId id = 0;
};

// How many units changed since the last load or save in ways that no modified flag
// shows. Each unit counts under one kind only: a unit added since then counts as added
// whatever else happened to it, and one added and removed again not at all.
struct ListChanges {
  std::size_t added = 0;
  std::size_t removed = 0;
  std::size_t renamed = 0;
  std::size_t deadPages = 0;  // units whose dead-page lines were edited
  bool any() const { return added + removed + renamed + deadPages > 0; }
  bool operator==(const ListChanges&) const = default;
};

class UnitList {
 public:
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  UnitRow& row(std::size_t i) { return rows_[i]; }
  const UnitRow& row(std::size_t i) const { return rows_[i]; }
  std::vector<UnitRow>& rows() { return rows_; }
  const std::vector<UnitRow>& rows() const { return rows_; }

  // Appends a row; the record's address stays valid while the row lives. A row that a
  // user's action adds is noted with noteAdded; a load's rows are not changes.
  UnitRow& add(std::string caption, std::unique_ptr<TVRHUnit> unit);
  // Empties the list and forgets every change.
  void clear();
  // Removes a row and notes the removal (a unit added since the last save is forgotten).
  void remove(std::size_t index);

  // A row taken out of the list by an undo, with the notes it had, so that a redo puts
  // it back as it was.
  struct TakenRow {
    UnitRow row;
    bool renamed = false;
    bool deadPages = false;
  };
  // Removes a row as remove() does and hands it back.
  TakenRow takeOut(std::size_t index);
  // Puts a row taken out back at its place among the rows (rows keep the order of their
  // identities). A unit whose removal was noted since the last save is simply back; one
  // that the saved file lacks counts as added.
  void putBack(TakenRow taken);

  // The first row whose caption equals name exactly, or -1.
  int find(const std::string& name) const;
  // The row of a unit identity, or -1 when that row is gone. A pass over many units in
  // list order gives the row it found last as hint: the next is then found beside it.
  int indexOf(UnitId id, int hint = -1) const;

  int selectedIndex() const { return selected_; }
  // -1 deselects; an index out of range deselects as well.
  void select(int index);
  // The record of the selected row, or nullptr.
  TVRHUnit* selectedUnit();
  const TVRHUnit* selectedUnit() const;

  // The first row whose record is marked modified, or -1.
  int firstModified() const;

  // The changes of the list beside the modified flags: a row added by duplicate or
  // import, a unit renamed with its files, edited dead-page lines. The save of the unit
  // file and a load forget them (forgetChanges).
  void noteAdded(const TVRHUnit* unit);
  void noteRenamed(const TVRHUnit* unit);
  void noteDeadPagesEdited(const TVRHUnit* unit);
  // Whether the unit's dead-page lines are noted as edited; undo takes the note back.
  bool deadPagesEdited(const TVRHUnit* unit) const { return deadPages_.count(unit) != 0; }
  void setDeadPagesEdited(const TVRHUnit* unit, bool edited);
  ListChanges changes() const;
  void forgetChanges();
  // The units a save would write differently: the rows marked modified or changed as
  // above, and the removed ones.
  std::size_t unsavedUnits() const;
  // Unsaved work of any kind: a modified unit or a change of the list.
  bool unsaved() const { return firstModified() >= 0 || changes().any(); }

 private:
  bool changed(const TVRHUnit* unit) const;

  std::vector<UnitRow> rows_;
  int selected_ = -1;
  // Records of live rows only: remove() takes a record out before it is freed.
  std::unordered_set<const TVRHUnit*> added_, renamed_, deadPages_;
  // The rows of the saved state removed since, by identity: one put back is no removal.
  std::unordered_set<UnitId> removed_;
  UnitId nextId_ = 1;
};

}  // namespace vh
