#include "app/window.h"
#include "filesets/unitfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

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

#ifndef _WIN32  // permission bits, a FIFO, a symbolic link and root, which Windows has not
TEST(UnitFileIndex, TellsWhichFilesOfASetCannotBeRead) {
  Tree t;
  t.file("Odd/Pike_w.bif");
  t.file("Odd/Pike.locked");
  ::chmod((t.base + "Odd/Pike.locked").c_str(), 0);
  t.folder("Odd/Pike_w.dir", 0555);  // a read-only folder is looked at as a file
  ASSERT_EQ(::mkfifo((t.base + "Odd/Pike_s.pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(t.base + "Odd/nowhere", t.base + "Odd/PikeX_dangling");
  UnitFileIndex index(t.base, {"Odd\\"});
  Paths files;
  index.find("Pike", &files, nullptr);
  EXPECT_EQ(files.size(), 5u);
  std::map<std::string, UnitFileTrouble> troubles(index.troubles().begin(), index.troubles().end());
  std::map<std::string, UnitFileTrouble> want = {{t.base + "Odd/Pike_w.dir", UnitFileTrouble::Folder},
                                                 {t.base + "Odd/Pike_s.pipe", UnitFileTrouble::NotRegular},
                                                 {t.base + "Odd/PikeX_dangling", UnitFileTrouble::NotRegular}};
  // The system's administrator reads every file whatever its permissions.
  if (::geteuid() != 0) want[t.base + "Odd/Pike.locked"] = UnitFileTrouble::NoPermission;
  EXPECT_EQ(troubles, want);
}
#endif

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

namespace vh {

// The longest listed name that the rule matches owns an entry.
TEST(UnitOwners, TheLongestMatchingNameOwnsTheEntry) {
  UnitOwners owners;
  for (const char* n : {"NAME", "NAMEX", "NAMEXY", "name"}) owners.add(n);
  struct Case {
    const char* entry;
    bool folder;
    const char* owner;  // "" none
    std::size_t count;
  } cases[] = {
      {"NAME_w.bif", false, "NAME", 2},      // two units bear the name (letter case ignored)
      {"NAMEX_portrait.bif", false, "NAME", 2},  // only NAME's "X" rule matches it
      {"namex_W.bif", false, "NAMEX", 1},
      {"NAMEXx_icon.bif", false, "NAMEX", 1},
      {"NAMEXY.txt", false, "NAMEXY", 1},
      {"NAMEXYZ.txt", false, "NAME", 2},  // NAMEXY's rule does not match it, NAME's "X" does
      {"NAM_w.bif", false, "", 0},
      {"NAMEX", true, "NAMEX", 1},  // a folder is its exact name's only
      {"NAMEXYZ", true, "", 0},
      {"OTHER_w.bif", false, "", 0},
  };
  for (const Case& c : cases) {
    const UnitOwners::Owner o = owners.owner(c.entry, c.folder);
    EXPECT_EQ(o.name, c.owner) << c.entry;
    EXPECT_EQ(o.count, c.count) << c.entry;
  }
  owners.remove("NAMEX");
  EXPECT_EQ(owners.owner("NAMEXx_icon.bif", false).name, "NAME");
}

// A search folder, every folder that holds one, and the roster's own files are found for
// no unit, whatever the units are named.
TEST(FindUnitFiles, PlacesOfNoUnitAreNeverFound) {
  test::TempDir dir;
  const std::string base = dir.path() + "/game/";
  const Paths dirs = {"", "Textures\\Men\\", "Textures\\Men\\Review_Panel\\Info_Pics\\", "Loc\\"};
  for (const char* f : {"Textures/Men/Review_Panel/Info_Pics/a.bif", "Textures/Men/deadpage coords.txt",
                        "Textures/Men/Review_Panel_w.bif", "crusaders_unit_prod11.txt", "Loc/Eng/names.txt"})
    dir.write(std::string("game/") + f, "x");
  const Paths shared = {base + "crusaders_unit_prod11.txt", base + "Textures/Men/deadpage coords.txt",
                        base + "Loc/Eng/names.txt"};
  Paths files, folders;
  // "Eng" holds a roster file: no unit's folder either.
  for (const char* name :
       {"Textures", "Review_Panel", "Info_Pics", "deadpage coords", "crusaders_unit_prod11", "Loc", "Eng"}) {
    FindUnitFiles(base, dirs, name, &files, &folders, shared);
    EXPECT_EQ(folders, Paths{}) << name;
    EXPECT_EQ(files, name == std::string("Review_Panel") ? Paths{base + "Textures/Men/Review_Panel_w.bif"} : Paths{})
        << name;
  }
  const SharedPlaces places(base, dirs, shared);
  for (const char* p : {"Textures", "Textures/Men/", "TEXTURES/men/review_panel", "Textures/Men/Review_Panel/Info_Pics",
                        "Textures/./Men/../Men/deadpage coords.txt", "crusaders_unit_prod11.txt"})
    EXPECT_TRUE(places.holds(base + p)) << p;
  EXPECT_TRUE(places.holds(dir.path() + "/game"));  // the game folder holds search folders
  EXPECT_FALSE(places.holds(base + "Textures/Men/Review_Panel_w.bif"));
  EXPECT_FALSE(places.holds(base + "Textures/Men/Review_Panel/Info_Pics/a.bif"));
}

}  // namespace vh
