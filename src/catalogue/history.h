#pragma once
// The history of edits of unit data. Every change of values of unit records is one
// step: which value of which unit, and the value on the other side of the step. Undo
// and redo are the same swap of the stored values with the record's current ones, so
// there is one way back and forth. A step may change one value on many units (a bulk
// edit is one step) or several values of several units.
//
// Units are referred to by their row identity (UnitId), never by caption or row index:
// a rename or the removal of another row leaves every step pointing at its unit.
// Operations that change files on disk are not steps: they drop the values of a deleted
// unit, drop a renamed unit's name edits, or clear the history, and leave a note for the
// menu saying so.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/unitlist.h"

namespace vh {

// Which value of a unit record a step changes: a field, a part of a field (the value of
// one key inside the parameter string, so that a step over thousands of units keeps
// the values it changed rather than whole strings), a companion text or the dead-page
// lines.
enum class SlotKind : std::uint8_t { Field, FieldPart, LongDescription, ScreenName, GroupName, DeadPages };

struct ValueSlot {
  SlotKind kind = SlotKind::Field;
  std::uint16_t field = 0;   // Field and FieldPart
  std::uint32_t offset = 0;  // FieldPart: where the part begins in the field
  std::uint32_t length = 0;  // FieldPart: its length as the record holds it now
};

// The slot's value as one text: the field or its part (empty past the end), the text,
// or the dead-page lines each followed by LF (so no lines and one empty line differ).
std::string ReadSlot(const TVRHUnit& unit, ValueSlot slot);
std::vector<std::string> DeadPageLinesOf(std::string_view stored);
std::string StoredDeadPageLines(const std::vector<std::string>& lines);

// Puts a value into a row's record as it stands: a field (field 0 is the row caption
// too; a field past the end of a short list is not written) or a part of one (the
// slot's length becomes the value's), a text or the dead-page lines. A field change
// marks the row's value columns for refreshing (RowColumns). This is the one place where
// an edit, an undo and a redo write a value.
void StoreSlot(UnitRow& row, ValueSlot& slot, std::string_view value);

// The flag that says a unit differs from its saved state in the slot: the modified flag
// for fields and texts; for the dead-page lines, which the modified flag does not count,
// the list's note of edited dead-page lines (UnitList::deadPagesEdited).
bool ChangedFlag(const UnitList& units, const TVRHUnit& unit, ValueSlot slot);
void SetChangedFlag(UnitList& units, TVRHUnit& unit, ValueSlot slot, bool on);

// One stored value of a step.
struct StoredValue {
  UnitId unit = 0;
  ValueSlot slot;
  bool flag = false;  // the changed flag (ChangedFlag) on the other side of the step
  std::string value;  // the value on the other side of the step
};

// A row that a step added. While the step is undone the row is out of the list, and
// the step keeps it, record and notes, to put it back on redo.
struct StoredRow {
  UnitId unit = 0;
  std::optional<UnitList::TakenRow> out;
};

struct EditStep {
  std::string label;  // UTF-8, what the menu names: "Стоимость", "MELEE_BONUS × 1.1"
  std::vector<StoredValue> values;
  std::vector<StoredRow> rows;  // added by the step: undo takes them out, redo puts them back
  std::size_t unitCount = 0;  // distinct units among the values
  bool typing = false;        // may take the next edit of the same values
  std::size_t bytes = 0;      // what the step holds in memory, about
};

class Workspace;

class EditHistory {
 public:
  // The bounds: the oldest steps go when either is passed (the newest step always stays).
  static constexpr std::size_t kMaxSteps = 10000;
  static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

  // One step, made one change at a time: begin, add each change, commit.
  //
  // add stores the value (as it is to be stored: the caller applied the value rules)
  // when its text differs from the record's, sets the changed flag and returns true. A
  // FieldPart change names its part by a parameter key (its value by ParamValueSpan,
  // found now, after the changes before it; a unit whose field lacks the key is left as
  // it is), or with an empty key by slot.offset and slot.length in the current field.
  //
  // commit records the changes as one step and returns how many values changed. A
  // typing step (the next keystroke in one control) whose values are those of the step
  // on top, while that step is still open, joins it instead; when that brings every
  // value back to where the step began, the step goes and the flags are as they were
  // before it.
  void begin(std::string label, bool typing);
  void reserve(std::size_t changes) { building_.values.reserve(changes); }
  bool add(Workspace& ws, std::size_t row, ValueSlot slot, std::string_view value, std::string_view key = {});
  // Appends a new row to the list as part of the step (noted as added) and returns its
  // index. Undo takes the row out of the list, redo puts it back where it was.
  std::size_t addRow(Workspace& ws, std::string caption, std::unique_ptr<TVRHUnit> unit);
  std::size_t commit(Workspace& ws);

  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }
  // Swap the values of the step on top (undo) or of the last undone step (redo) with the
  // records', and take its added rows out or put them back. touched gets the units of the
  // step, in the step's order (its rows first). False when there is no such step, or when
  // a row of the step to redo cannot come back because another row took its name in the
  // meantime: then nothing is redone and the steps to redo are dropped, with a note.
  bool undo(Workspace& ws, std::vector<UnitId>* touched = nullptr);
  bool redo(Workspace& ws, std::vector<UnitId>* touched = nullptr);

  // The step's name for the menu: its label, " — ", and the unit's caption or the number
  // of units ("12 юнитов"); "" when there is no step. UTF-8.
  std::string undoName(const UnitList& units) const;
  std::string redoName(const UnitList& units) const;

  // The next edit starts a step of its own (the user left the control, or chose
  // another unit).
  void seal() { open_ = false; }
  // Forgets every step, e.g. when another file is loaded; note (UTF-8) tells the menu why,
  // or is "" for nothing to tell.
  void clear(const std::string& note);
  // After a save has cleared every changed flag: going either way from here changes a
  // unit against its saved state, so every stored flag becomes set.
  void markSaved();
  // The row of unit is gone: its values (and its adding) leave every step, and steps left
  // empty go.
  void forgetUnit(UnitId unit, const std::string& captionUtf8);
  // The unit was renamed with its files: its name edits leave the history, since taking
  // them back would part the name from the files; so does its adding, since taking that
  // back would leave the files without their unit.
  void forgetNameEdits(UnitId unit, const std::string& captionUtf8);

  // Why steps were dropped or the history cleared, for the menu; "" when nothing was.
  const std::string& note() const { return note_; }
  std::size_t undoCount() const { return done_.size(); }
  std::size_t redoCount() const { return undone_.size(); }
  const EditStep* top() const { return done_.empty() ? nullptr : &done_.back(); }
  // The last undone step, which redo would take.
  const EditStep* nextRedo() const { return undone_.empty() ? nullptr : &undone_.back(); }
  // What the steps hold in memory, about (the step objects, their values and texts).
  std::size_t memoryBytes() const { return bytes_; }

  // Called after every change of the history, so that a menu can follow it.
  std::function<void()> onChange;

 private:
  void swap(Workspace& ws, EditStep& step, bool backwards, std::vector<UnitId>* touched);
  void push(EditStep step);
  void trim();
  void recount(EditStep& step);
  std::size_t dropValues(UnitId unit, bool nameOnly);
  std::string nameOf(const EditStep* step, const UnitList& units) const;
  void notify() {
    if (onChange) onChange();
  }

  EditStep building_;  // between begin and commit
  std::deque<EditStep> done_;
  std::vector<EditStep> undone_;  // the last undone step at the back
  bool open_ = false;             // the step on top may take the next typing
  std::size_t bytes_ = 0;
  std::string note_;
};

// "1 юнит", "3 юнита", "12 юнитов".
std::string UnitCountText(std::size_t n);

}  // namespace vh
