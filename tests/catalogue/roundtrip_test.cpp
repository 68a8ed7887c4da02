// Load, save, load: the same units and extra lines, every unchanged unit's bytes kept, and
// a second save identical to the first.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/reader.h"
#include "catalogue/writer.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// The header before DATA START is not kept: each save begins with UnitFileHeader() and a line end
// instead.
const std::string kHead = "old header\r\nDATA START\t\t\r\n";
// The run of empty lines that every save writes after the data section.
const std::string kEnd = std::string("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");

// What must survive a reload: each unit's fields in list order and the extra lines; the defaulted
// equality compares both.
struct Roster {
  std::vector<std::vector<std::string>> units;
  std::vector<std::string> extra;
  bool operator==(const Roster&) const = default;
};

Roster rosterOf(const Workspace& ws) {
  Roster r;
  for (const UnitRow& row : ws.units.rows()) r.units.push_back(row.unit->Fields.toVector());
  r.extra = ws.extraLines;
  return r;
}

// A readable dump for the failure message, one line per unit and per extra line, with fields in
// brackets so empty ones still show.
std::string show(const Roster& r) {
  std::string s;
  for (const auto& u : r.units) {
    s += "unit:";
    for (const auto& f : u) s += " [" + f + "]";
    s += "\n";
  }
  for (const auto& e : r.extra) s += "extra: [" + e + "]\n";
  return s;
}

// A loaded file in a folder of its own.
struct Loaded {
  // dir is declared before path, so the folder exists when the initializer writes the file; the
  // read in the constructor body then fills ws.
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  Workspace ws{dialogs};
  std::string path;
  explicit Loaded(const std::string& bytes) : path(dir.write("units.txt", bytes)) {
    EXPECT_TRUE(ReadUnitFile(ws, path));
  }
  // Writes the workspace back over the file it was read from and returns the bytes now on disk.
  std::string save() {
    EXPECT_TRUE(WriteUnitFile(ws, path));
    return test::readFile(path);
  }
};

}  // namespace

TEST(UnitFileRoundTrip, LoadSaveLoadKeepsUnitsExtraLinesAndBytes) {
  const std::string archer = "Archer\ta\t\nOUTFLANKING_FORCE\tx\r\n";
  const std::string pikeman = "Pikeman\tb\t\nOUTFLANKING_FORCE\ty\r\n";
  // Units read unchanged keep the bytes of their two lines, lone CRs and an LF-only break
  // included; units whose field the reader glued across the lines are rebuilt with LF between the
  // lines and CR LF after, as in the case without the final TAB. Extra lines are written back with
  // CR LF where they stood, and anything after the data's end is dropped.
  struct Case {
    const char* what;
    std::string data;     // the data section as read
    std::string written;  // the data section as the save writes it
  } cases[] = {
      {"a stray second line after a comment line", "; note\r\n" + archer + "OUTFLANKING_FORCE\tstray\r\n",
       "; note\r\n" + archer + "OUTFLANKING_FORCE\tstray\r\n"},
      {"stray second lines after two units", archer + "OUTFLANKING_FORCE\tq1\r\n" + pikeman + "OUTFLANKING_FORCE\tq2\r\n",
       archer + "OUTFLANKING_FORCE\tq1\r\n" + pikeman + "OUTFLANKING_FORCE\tq2\r\n"},
      {"a stray second line right after DATA START", "OUTFLANKING_FORCE\tq\r\n" + archer,
       "OUTFLANKING_FORCE\tq\r\n" + archer},
      {"section comments stay where they stood", "; first\r\n" + archer + "; second\r\nnote\r\n" + pikeman + "; last\r\n",
       "; first\r\n" + archer + "; second\r\nnote\r\n" + pikeman + "; last\r\n"},
      {"a lone CR before the LF of a first line", "Archer\ta\r\r\nOUTFLANKING_FORCE\tx\r\n",
       "Archer\ta\r\r\nOUTFLANKING_FORCE\tx\r\n"},
      {"a lone CR after the TAB of a first line", "Archer\ta\t\r\r\nOUTFLANKING_FORCE\tx\r\n",
       "Archer\ta\t\r\r\nOUTFLANKING_FORCE\tx\r\n"},
      {"lone CRs before the LF of a second line and an extra line",
       "Archer\ta\t\nOUTFLANKING_FORCE\tx\r\r\nnote\r\r\n", "Archer\ta\t\nOUTFLANKING_FORCE\tx\r\r\nnote\r\r\n"},
      {"CR LF everywhere", "Archer\ta\t\r\nOUTFLANKING_FORCE\tx\r\n", archer},
      {"LF only, no final line end", "Archer\ta\t\nOUTFLANKING_FORCE\tx\nnote\nPikeman\tb\t\nOUTFLANKING_FORCE\ty",
       archer + "note\r\n" + pikeman},
      {"a first line without its final TAB", "Archer\ta\r\nOUTFLANKING_FORCE\tx\r\n", "Archer\ta\nOUTFLANKING_FORCE\tx\r\n"},
      {"a first line that holds the marker keeps its line break",
       "Archer\tOUTFLANKING_FORCE_x\t\r\nOUTFLANKING_FORCE\ty\r\n",
       "Archer\tOUTFLANKING_FORCE_x\t\nOUTFLANKING_FORCE\ty\r\n"},
      {"a unit of two equal lines, then another unit",
       "OUTFLANKING_FORCE\r\nOUTFLANKING_FORCE\r\n" + archer,
       "OUTFLANKING_FORCE\nOUTFLANKING_FORCE\r\n" + archer},
      {"a unit of two equal lines, then a line that starts none",
       "OUTFLANKING_FORCE\r\nOUTFLANKING_FORCE\r\nnote\r\n",
       "OUTFLANKING_FORCE\nOUTFLANKING_FORCE\r\nnote\r\n"},
      {"the last line after an extra line", archer + "note\r\nKnight\tc\t", archer + "note\r\nKnight\tc\t\r\n"},
      {"no unit at all", "OUTFLANKING_FORCE\tq\r\nnote\r\n", "OUTFLANKING_FORCE\tq\r\nnote\r\n"},
      {"the tail after the data is not kept", archer + "\r\nnote\r\n" + pikeman, archer},
  };
  for (const Case& c : cases) {
    Loaded first(kHead + c.data);
    std::string written = first.save();
    EXPECT_EQ(written, UnitFileHeader() + "\r\n" + c.written + kEnd) << c.what;
    Loaded second(written);
    // The reread must give the same fields and extra lines, and a second save must reproduce the
    // first byte for byte.
    EXPECT_EQ(rosterOf(second.ws), rosterOf(first.ws)) << c.what << "\n" << show(rosterOf(first.ws)) << "---\n"
                                                       << show(rosterOf(second.ws));
    EXPECT_EQ(second.save(), written) << c.what;
  }
}

// After a row is deleted, an extra line must not land where a reread would pair it with its
// neighbour into a unit. A stray OUTFLANKING_FORCE line after a note would make the note a first
// line, so the stray line moves to the start. A note before a unit whose first line is the marker
// moves after that unit.
TEST(UnitFileRoundTrip, ExtraLinesFindAPlaceWhenTheUnitBetweenThemIsGone) {
  const std::string archer = "Archer\ta\t\nOUTFLANKING_FORCE\tx\r\n";
  const std::string pikeman = "Pikeman\tb\t\nOUTFLANKING_FORCE\ty\r\n";
  const std::string twice = "OUTFLANKING_FORCE\nOUTFLANKING_FORCE\r\n";
  struct Case {
    const char* what;
    std::string data;
    std::size_t removed;  // the row deleted before the save
    std::string written;
  } cases[] = {
      {"a stray second line would follow a note: it goes first", "note\r\n" + archer + "OUTFLANKING_FORCE\tq\r\n" + pikeman, 0,
       "OUTFLANKING_FORCE\tq\r\nnote\r\n" + pikeman},
      {"a note would stand before a unit that begins with the marker: it goes after it",
       "note\r\n" + archer + twice, 0, twice + "note\r\n"},
      {"two stray second lines after one unit: the later one goes back to the start",
       archer + "OUTFLANKING_FORCE\tq1\r\n" + pikeman + "OUTFLANKING_FORCE\tq2\r\n", 1,
       "OUTFLANKING_FORCE\tq2\r\n" + archer + "OUTFLANKING_FORCE\tq1\r\n"},
      {"nothing to move", "note\r\n" + archer + "; pikemen\r\n" + pikeman, 1, "note\r\n" + archer + "; pikemen\r\n"},
  };
  for (const Case& c : cases) {
    Loaded first(kHead + c.data);
    // Deleting the row makes the extra lines that stood around it neighbours in the saved file.
    first.ws.units.remove(c.removed);
    std::string written = first.save();
    EXPECT_EQ(written, UnitFileHeader() + "\r\n" + c.written + kEnd) << c.what;
    Loaded second(written);
    Roster before = rosterOf(first.ws), after = rosterOf(second.ws);
    EXPECT_EQ(after.units, before.units) << c.what;
    // Extra lines may have been moved, so only which lines survive is compared, not their order.
    std::sort(before.extra.begin(), before.extra.end());
    std::sort(after.extra.begin(), after.extra.end());
    EXPECT_EQ(after.extra, before.extra) << c.what;
  }
}

}  // namespace vh
