// Whose files the unit operations act on: each file belongs to the listed unit with the
// longest name that matches it, and the places of no unit (search folders, the folders
// holding them, the roster's own files) belong to none, whatever the units are named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/editor.h"
#include "app/unitactions.h"
#include "catalogue/rosterfiles.h"
#include "filesets/unitfiles.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

namespace stdfs = std::filesystem;
using Paths = std::vector<std::string>;
const Answer Yes = Answer::Yes, No = Answer::No;

// A game folder with a unit file listing the given names, loaded as the editor loads it.
struct Roster {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::string base;

  explicit Roster(const Paths& searchDirs = {"Men\\"}) : base(dir.path() + "/game/") {
    ws.settings.searchDirs = searchDirs;
  }
  std::string file(const std::string& relative, const std::string& bytes = "x") {
    return dir.write("game/" + relative, bytes);
  }
  void load(const Paths& names) {
    std::string text = "DATA START\r\n";
    for (const std::string& n : names) text += n + "\tINFANTRY\t\nOUTFLANKING_FORCE( 0 )\r\n";
    LoadUnitsFrom(ws, file("crusaders_unit_prod11.txt", text));
    dialogs.shown.clear();
  }
  std::string path(const std::string& relative) const { return base + relative; }
  bool has(const std::string& relative) const { return stdfs::exists(base + relative); }
  std::string read(const std::string& relative) const { return test::readFile(base + relative); }
  const TVRHUnit& record(const std::string& name) const {
    return *ws.units.row(static_cast<std::size_t>(ws.units.find(name))).unit;
  }
  void select(const std::string& name) { SelectUnit(ws, ws.units.find(name)); }
  // Every file below the game folder but the unit file, relative and sorted.
  Paths everything() const {
    Paths out;
    for (const auto& e : stdfs::recursive_directory_iterator(base))
      if (e.path().filename() != "crusaders_unit_prod11.txt") out.push_back(e.path().string().substr(base.size()));
    std::sort(out.begin(), out.end());
    return out;
  }
};

Paths sorted(Paths p) {
  std::sort(p.begin(), p.end());
  return p;
}

// NAME, NAMEX and NAMEXY with their own files, and one file only NAME's rule matches.
const std::vector<std::pair<std::string, Paths>> kOwn = {
    {"NAME", {"Men/NAME", "Men/NAME/f.bif", "Men/NAMEX_portrait.bif", "Men/NAME_w.bif"}},
    {"NAMEX", {"Men/NAMEX", "Men/NAMEX/f.bif", "Men/NAMEX_w.bif", "Men/NAMEXx_icon.bif"}},
    {"NAMEXY", {"Men/NAMEXY", "Men/NAMEXY.txt", "Men/NAMEXY/f.bif", "Men/NAMEXY_s.bif"}},
};

}  // namespace

TEST(Ownership, NameNamexAndNamexyEachActOnTheirOwnFiles) {
  // The lists as a load gives them, and as a search of one name alone gives them (every
  // longer name's files too): the operations judge each path again.
  for (bool rawLists : {false, true}) {
    for (const auto& [unit, own] : kOwn) {
      for (bool rename : {false, true}) {
        SCOPED_TRACE(unit + (rename ? " renamed" : " deleted") + (rawLists ? ", raw lists" : ""));
        Roster r;
        Paths all;
        for (const auto& [name, files] : kOwn)
          for (const std::string& f : files) {
            if (f.find('.') != std::string::npos) r.file(f, f);
            all.push_back(f);
          }
        r.load({"NAME", "NAMEX", "NAMEXY"});
        if (!rawLists) {
          for (const auto& [name, files] : kOwn) {
            Paths expected;
            for (const std::string& f : files)
              if (f.find('.') != std::string::npos && f.find('/', 4) == std::string::npos) expected.push_back(r.path(f));
            EXPECT_EQ(sorted(r.record(name).Files), sorted(expected)) << name;
            EXPECT_EQ(r.record(name).Folders, Paths{r.path("Men/" + name)}) << name;
          }
        } else {
          TVRHUnit& u = *r.ws.units.row(static_cast<std::size_t>(r.ws.units.find(unit))).unit;
          FindUnitFiles(r.base, r.ws.settings.searchDirs, unit, &u.Files, &u.Folders);
        }
        r.select(unit);
        if (rename) {
          r.dialogs.newNames = {"OTHER"};
          ASSERT_EQ(RenameUnitBtnClick(r.ws), RenameResult::Renamed);
        } else {
          r.dialogs.answers = {Yes};
          DeleteUnitBtnClick(r.ws);
        }
        Paths expected;
        for (const std::string& f : all)
          if (std::find(own.begin(), own.end(), f) == own.end()) expected.push_back(f);
        if (rename)
          for (const std::string& f : own) expected.push_back("Men/OTHER" + f.substr(4 + unit.size()));
        expected.push_back("Men");
        EXPECT_EQ(r.everything(), sorted(expected));
        for (const auto& [name, files] : kOwn)
          for (const std::string& f : files)
            if (name != unit && f.find('.') != std::string::npos) {
              EXPECT_EQ(r.read(f), f);
            }
      }
    }
  }
}

TEST(Ownership, PlacesOfNoUnitStayWhateverTheUnitsAreNamed) {
  // The base folder itself is searched too, so the roster's files lie in a search folder.
  Roster r({"", "Textures\\Men\\", "Textures\\Men\\Review_Panel\\", "Textures\\Men\\Review_Panel\\Info_Pics\\"});
  for (const char* f : {"Textures/Men/Review_Panel/Archerx_icon.bif", "Textures/Men/Review_Panel/Info_Pics/Archer.bif",
                        "Textures/Men/deadpage coords.txt", "Textures/Men/deadpage coords.old",
                        "crusaders_unit_prod11.old", "Loc/Eng/names.txt", "RUDad.INI"})
    r.file(f, f);
  r.ws.settingsFile = r.path("RUDad.INI");
  // Names already in a loaded file are kept as they are: they only own nothing shared.
  const Paths names = {"Info_Pics", "Review_Panel", "Men", "Textures", "deadpage coords", "crusaders_unit_prod11",
                       "RUDad"};
  r.load(names);
  ASSERT_EQ(r.ws.units.size(), names.size());
  for (const std::string& n : names) {
    EXPECT_TRUE(r.record(n).Files.empty()) << n;
    EXPECT_TRUE(r.record(n).Folders.empty()) << n;
  }
  const Paths before = r.everything();

  // Even with the shared places in its lists (a list from before the rule, say), a unit
  // deletes and renames none of them, and says so.
  TVRHUnit& pics = *r.ws.units.row(0).unit;
  pics.Folders = {r.path("Textures/Men/Review_Panel/Info_Pics")};
  pics.Files = {r.path("Textures/Men/deadpage coords.txt"), r.path("crusaders_unit_prod11.txt"), r.path("RUDad.INI")};
  r.select("Info_Pics");
  r.dialogs.answers = {Yes};
  DeleteUnitBtnClick(r.ws);
  EXPECT_EQ(r.everything(), before);
  const std::string why = "\" - не принадлежит ни одному юниту (общая папка или файл игры)";
  EXPECT_EQ(r.dialogs.texts(MessageKind::Information),
            Paths{"Оставлено на месте:\r\n\"" + r.path("Textures/Men/deadpage coords.txt") + why + "\r\n\"" +
                  r.path("crusaders_unit_prod11.txt") + why + "\r\n\"" + r.path("RUDad.INI") + why + "\r\n\"" +
                  r.path("Textures/Men/Review_Panel/Info_Pics") + why});

  TVRHUnit& panel = *r.ws.units.row(0).unit;  // "Review_Panel" moved up
  panel.Folders = {r.path("Textures/Men/Review_Panel")};
  r.select("Review_Panel");
  r.dialogs.newNames = {"Panel_Guard"};
  EXPECT_EQ(RenameUnitBtnClick(r.ws), RenameResult::Renamed);
  EXPECT_EQ(r.everything(), before);
  EXPECT_TRUE(r.record("Panel_Guard").Folders.empty());
}

TEST(Rename, AsksBeforeTakingTheNameOfAnExistingFile) {
  for (Answer answer : {Yes, No}) {
    Roster r;
    r.file("Men/Gorse_w.bif", "gorse walk");
    r.file("Men/Gorse/idle.bif", "gorse idle");
    r.file("Men/Gorse/run.bif", "gorse run");
    r.file("Men/Foo_w.bif", "foo walk");
    r.file("Men/Foo/idle.bif", "foo idle");
    r.load({"Gorse"});
    r.select("Gorse");
    r.dialogs.newNames = {"Foo"};
    r.dialogs.answers = {answer, answer};
    EXPECT_EQ(RenameUnitBtnClick(r.ws), RenameResult::Renamed);
    EXPECT_EQ(r.dialogs.texts(MessageKind::Confirmation),
              (Paths{"Файл существует:\"" + r.path("Men/Foo_w.bif") + "\". Заменить его файлом \"" +
                         r.path("Men/Gorse_w.bif") + "\"?",
                     "Файл существует:\"" + r.path("Men/Foo/idle.bif") + "\". Заменить его файлом \"" +
                         r.path("Men/Gorse/idle.bif") + "\"?"}));
    EXPECT_EQ(r.read("Men/Foo/run.bif"), "gorse run");  // no question where nothing is replaced
    EXPECT_EQ(r.record("Foo").Files, Paths{r.path("Men/Foo_w.bif")});
    EXPECT_EQ(r.record("Foo").Folders, Paths{r.path("Men/Foo")});
    if (answer == Yes) {
      EXPECT_EQ(r.read("Men/Foo_w.bif"), "gorse walk");
      EXPECT_EQ(r.read("Men/Foo/idle.bif"), "gorse idle");
      EXPECT_FALSE(r.has("Men/Gorse"));
      EXPECT_FALSE(r.has("Men/Gorse_w.bif"));
      EXPECT_TRUE(r.dialogs.texts(MessageKind::Information).empty());
    } else {
      // Both files stay: the existing one under the new name, the unit's under its old one.
      EXPECT_EQ(r.read("Men/Foo_w.bif"), "foo walk");
      EXPECT_EQ(r.read("Men/Foo/idle.bif"), "foo idle");
      EXPECT_EQ(r.read("Men/Gorse_w.bif"), "gorse walk");
      EXPECT_EQ(r.read("Men/Gorse/idle.bif"), "gorse idle");
      EXPECT_EQ(r.dialogs.texts(MessageKind::Information),
                Paths{"Оставлено на месте:\r\n\"" + r.path("Men/Gorse_w.bif") +
                      "\" - не переименован: Вы оставили файл с новым именем\r\n\"" + r.path("Men/Gorse") +
                      "\" - в ней остались файлы, которые Вы не стали переписывать"});
    }
  }
}

TEST(Rename, ANameDifferingOnlyInCaseLosesNoFileOfAnotherCase) {
  Roster r;
  r.file("Men/Ember_Axes_w.bif", "walk");
  r.file("Men/EMBER_AXES_W.BIF", "walk in capitals");  // the unit's own too: another name here
  r.file("Men/ember_axes/f.bif", "frame");
  r.load({"Ember_Axes"});
  ASSERT_EQ(r.record("Ember_Axes").Files.size(), 2u);
  r.select("Ember_Axes");
  r.dialogs.newNames = {"EMBER_AXES"};
  EXPECT_EQ(RenameUnitBtnClick(r.ws), RenameResult::Renamed);
  EXPECT_TRUE(r.dialogs.shown.empty());
  EXPECT_EQ(r.everything(), (Paths{"Men", "Men/EMBER_AXES", "Men/EMBER_AXES/f.bif", "Men/EMBER_AXES_W.BIF",
                                   "Men/EMBER_AXES_w.bif"}));
  EXPECT_EQ(r.read("Men/EMBER_AXES_w.bif"), "walk");
  EXPECT_EQ(r.read("Men/EMBER_AXES_W.BIF"), "walk in capitals");
  EXPECT_EQ(sorted(r.record("EMBER_AXES").Files),
            sorted({r.path("Men/EMBER_AXES_w.bif"), r.path("Men/EMBER_AXES_W.BIF")}));
}

}  // namespace vh
