#include "app/window.h"
#include "filesets/unitfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app/editor.h"
#include "platform/cp1251.h"
#include "platform/fs.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"
#include "synthetic.h"

namespace vh {
namespace {

using Paths = std::vector<std::string>;

// A game folder with search folders whose entries try every rule.
struct Tree {
  test::TempDir dir;
  std::string base = dir.path() + "/game/";

  void file(const std::string& relative) { dir.write("game/" + relative, "x"); }
  void folder(const std::string& relative, mode_t mode = 0755) {
    std::filesystem::create_directories(base + relative);
    dir.write("game/" + relative + "/inside.bif", "x");  // unit folders are never empty
    ::chmod((base + relative).c_str(), mode);
  }

  Tree() {
    for (const char* f : {"NAME.txt", "name_w.bif", "NAME_S.BIF", "NameX_info.bif", "NAMEXX.bif", "NAMES.txt",
                          "NAME_Z.bif", "NAME_wx.bif", "NA.txt"})
      file(std::string("Men/") + f);
    folder("Men/Name");
    folder("Men/NAMEX");
    folder("Men/Name_w.dir");  // a plain folder is never a file, whatever its name
    file("Other/NAME");        // exactly the unit's name, no extension
    file("Other/NAME.dat");
    folder("Ro/Pike", 0555);  // read-only folders are looked at as files
    folder("Ro/Pike_s.x", 0555);
    folder("Ro/pike_w.x");
    folder("Hid/.ghost");  // a name beginning with "." is hidden
    folder("Hid/.Ghost.d");
    file("NAME.ini");  // directly in the game folder
  }
};

TEST(FindUnitFiles, RulesOverAFixtureTree) {
  Tree t;
  struct Case {
    const char* what;
    std::vector<std::string> dirs;
    std::string unit;
    Paths files, folders;
  } cases[] = {
      {"suffix rules, any letter case, folder named exactly",
       {"Men\\"},
       "NAME",
       {"Men/NAME.txt", "Men/NAMEXX.bif", "Men/NameX_info.bif", "Men/NAME_S.BIF", "Men/name_w.bif"},
       {"Men/Name"}},
      {"a lower-case unit name finds the same", {"Men\\"}, "name",
       {"Men/NAME.txt", "Men/NAMEXX.bif", "Men/NameX_info.bif", "Men/NAME_S.BIF", "Men/name_w.bif"},
       {"Men/Name"}},
      {"NAMEX: its X files are NAME's too, only it owns folder NAMEX", {"Men\\"}, "NAMEX",
       {"Men/NAMEXX.bif"}, {"Men/NAMEX"}},
      {"a file named exactly like the unit is refused", {"Other\\"}, "NAME", {"Other/NAME.dat"}, {}},
      {"read-only folders are file candidates", {"Ro\\"}, "Pike", {"Ro/Pike_s.x"}, {}},
      {"hidden folders are file candidates", {"Hid\\"}, ".Ghost", {"Hid/.Ghost.d"}, {}},
      {"an entry without a closing backslash finds nothing", {"Men"}, "NAME", {}, {}},
      {"the same folder twice gives every match twice", {"Other\\", "other\\"}, "NAME",
       {"Other/NAME.dat", "Other/NAME.dat"}, {}},
      {"search folders in list order; a missing one and the game folder itself",
       {"Absent\\", "Other\\", ""}, "NAME", {"Other/NAME.dat", "NAME.ini"}, {}},
      {"no search folders", {}, "NAME", {}, {}},
      {"an empty name owns nothing", {"Men\\", ""}, "", {}, {}},
      {"a name holding a separator owns nothing", {""}, "Men\\NAME", {}, {}},
  };
  for (const Case& c : cases) {
    Paths files{"stale"}, folders{"stale"};
    bool any = FindUnitFiles(t.base, c.dirs, c.unit, &files, &folders);
    Paths wantFiles, wantFolders;
    for (const std::string& f : c.files) wantFiles.push_back(t.base + f);
    for (const std::string& f : c.folders) wantFolders.push_back(t.base + f);
    EXPECT_EQ(files, wantFiles) << c.what;
    EXPECT_EQ(folders, wantFolders) << c.what;
    EXPECT_EQ(any, !wantFiles.empty() || !wantFolders.empty()) << c.what;
  }

  // Either list may be left out.
  Paths folders;
  EXPECT_TRUE(FindUnitFiles(t.base, {"Men\\"}, "NAME", nullptr, &folders));
  EXPECT_EQ(folders, Paths{t.base + "Men/Name"});
}

TEST(FindUnitFiles, CyrillicNameMatchesItsFileOnDisk) {
  test::TempDir dir;
  dir.write("Men/Копейщики_w.bif", "x");
  dir.write("Men/Копейщики.txt.old", "x");
  Paths files;
  FindUnitFiles(dir.path() + "/", {"Men\\"}, utf8ToCp1251("Копейщики"), &files, nullptr);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (Paths{dir.path() + "/Men/Копейщики.txt.old", dir.path() + "/Men/Копейщики_w.bif"}));
}

// The rules applied the plain way: one listing per unit and folder, matches in the
// listing's own order.
void naiveFind(const std::string& base, const std::vector<std::string>& dirs, const std::string& unit,
               Paths& files, Paths& folders) {
  const std::string upper = asciiUpper(unit);
  for (const std::string& d : dirs) {
    std::vector<fs::Entry> entries;
    fs::list(base + d, entries);
    std::string shown = fs::resolve(base + d);
    Paths f, g;
    for (const fs::Entry& e : entries) {
      std::string m = asciiUpper(e.name);
      if (m.compare(0, upper.size(), upper) != 0) continue;
      if (e.directory && !e.readOnly && !e.hidden) {
        if (m == upper) g.push_back(shown + e.name);
        continue;
      }
      std::string r = m.substr(upper.size());
      if (r.rfind("_W.", 0) == 0 || r.rfind("_S.", 0) == 0 || r.rfind("X", 0) == 0 || r.rfind(".", 0) == 0)
        f.push_back(shown + e.name);
    }
    std::sort(f.begin(), f.end());
    std::sort(g.begin(), g.end());
    files.insert(files.end(), f.begin(), f.end());
    folders.insert(folders.end(), g.begin(), g.end());
  }
}

TEST(ReadUnitFile, OneListingPerLoadFindsWhatPerUnitListingsFind) {
  test::TempDir dir;
  synthetic::InstallPlan plan;
  plan.units = 60;
  plan.searchFolders = 6;
  plan.filesPerFolder = 300;
  std::string unitFile = synthetic::writeInstall(dir.path(), plan);
  test::ScriptedDialogs dialogs;
  MainWindow ws(dialogs);
  FormCreate(ws, dir.path() + "/RUDad.INI");
  LoadUnitsFrom(ws, unitFile);
  ASSERT_EQ(ws.units.size(), 60u);
  std::size_t found = 0;
  for (const UnitRow& row : ws.units.rows()) {
    Paths files, folders;
    naiveFind(ws.gameFolder(), ws.settings.searchDirs, row.caption, files, folders);
    Paths gotFiles = row.unit->Files, gotFolders = row.unit->Folders;
    // Only the order within a folder may differ.
    std::sort(files.begin(), files.end());
    std::sort(gotFiles.begin(), gotFiles.end());
    std::sort(folders.begin(), folders.end());
    std::sort(gotFolders.begin(), gotFolders.end());
    EXPECT_EQ(gotFiles, files) << row.caption;
    EXPECT_EQ(gotFolders, folders) << row.caption;
    found += files.size() + folders.size();
  }
  EXPECT_GT(found, 100u);  // the install does give the units files and folders
}

}  // namespace
}  // namespace vh
