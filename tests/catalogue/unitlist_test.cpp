#include <gtest/gtest.h>

#include "catalogue/unitlist.h"

namespace vh {

// What a save would write beyond the modified flags: each unit counted once, under the
// first kind that applies; a load or a save forgets it all.
TEST(ListChanges, EachUnitCountsOnce) {
  UnitList list;
  for (const char* name : {"A", "B", "C", "D"}) list.add(name, std::make_unique<TVRHUnit>());
  EXPECT_FALSE(list.unsaved());  // loaded rows are no change
  const TVRHUnit* a = list.row(0).unit.get();
  const TVRHUnit* b = list.row(1).unit.get();
  list.noteDeadPagesEdited(a);
  list.noteDeadPagesEdited(a);
  list.noteRenamed(b);
  list.noteDeadPagesEdited(b);  // a renamed unit counts as renamed
  list.row(2).unit->Modified = true;
  EXPECT_EQ(list.changes(), (ListChanges{0, 0, 1, 1}));
  EXPECT_EQ(list.unsavedUnits(), 3u);

  const TVRHUnit* added = list.add("E", std::make_unique<TVRHUnit>()).unit.get();
  list.noteAdded(added);
  list.noteRenamed(added);
  EXPECT_EQ(list.changes(), (ListChanges{1, 0, 1, 1}));
  list.remove(4);  // added and removed again: no trace
  list.remove(0);  // a unit with edited lines removed: counted as removed only
  EXPECT_EQ(list.changes(), (ListChanges{0, 1, 1, 0}));
  EXPECT_EQ(list.unsavedUnits(), 3u);  // B, C and the removed A

  list.forgetChanges();
  EXPECT_EQ(list.changes(), ListChanges{});
  EXPECT_TRUE(list.unsaved());  // C is still modified
  list.clear();
  EXPECT_FALSE(list.unsaved());
}

// A row taken out and put back (undo and redo of an added unit) is where and as it was:
// its place by identity, the selection following it, and its notes.
TEST(ListChanges, ARowTakenOutComesBackAsItWas) {
  UnitList list;
  for (const char* name : {"A", "B", "C"}) list.add(name, std::make_unique<TVRHUnit>());
  const TVRHUnit* b = list.row(1).unit.get();
  list.noteDeadPagesEdited(b);
  list.select(2);
  UnitList::TakenRow taken = list.takeOut(1);
  EXPECT_EQ(list.changes(), (ListChanges{0, 1, 0, 0}));
  EXPECT_EQ(list.selectedIndex(), 1);
  list.add("D", std::make_unique<TVRHUnit>());  // a later row: B goes back before it
  list.putBack(std::move(taken));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list.row(1).caption, "B");
  EXPECT_EQ(list.row(1).unit.get(), b);
  EXPECT_EQ(list.indexOf(list.row(3).id), 3);
  EXPECT_EQ(list.selectedIndex(), 2);  // still C
  EXPECT_EQ(list.changes(), (ListChanges{0, 0, 0, 1}));

  // An added row taken out leaves no trace; put back, it counts as added again.
  const TVRHUnit* e = list.add("E", std::make_unique<TVRHUnit>()).unit.get();
  list.noteAdded(e);
  taken = list.takeOut(4);
  EXPECT_EQ(list.changes(), (ListChanges{0, 0, 0, 1}));
  list.putBack(std::move(taken));
  EXPECT_EQ(list.changes(), (ListChanges{1, 0, 0, 1}));
  // Saved while out, it is no row of the saved file: back, it counts as added.
  taken = list.takeOut(4);
  list.forgetChanges();
  list.putBack(std::move(taken));
  EXPECT_EQ(list.changes(), (ListChanges{1, 0, 0, 0}));
}

}  // namespace vh
