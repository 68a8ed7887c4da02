// The window's state without widgets: the status bar's texts and what the window keeps
// between runs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/editor.h"
#include "app/status.h"
#include "app/windowmemory.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {

TEST(Status, CountsUnitsModUnitsChangesAndNamesTheSettings) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow mw(dialogs);
  const std::string settings = dir.write("RUDad.INI", "[Default Units List]\r\n1=archer\r\n");
  FormCreate(mw, settings);
  LoadUnitsFrom(mw, dir.write("game/crusaders_unit_prod11.txt",
                              "DATA START\r\nArcher\t\r\nOUTFLANKING_FORCE\r\nPikeman\t\r\nOUTFLANKING_FORCE\r\n"
                              "Rider\t\r\nOUTFLANKING_FORCE\r\n"));
  EXPECT_EQ(Status(mw), (StatusLine{"Юнитов: 3, не стандартных: 2", "Изменено после сохранения: 0",
                                    "Настройки: " + settings}));
  mw.units.row(1).unit->Modified = true;
  mw.units.noteRenamed(mw.units.row(2).unit.get());
  mw.units.remove(0);
  EXPECT_EQ(Status(mw).units, "Юнитов: 2, не стандартных: 2");
  EXPECT_EQ(Status(mw).changed, "Изменено после сохранения: 3");

  MainWindow none(dialogs);
  FormCreate(none, dir.file("absent/RUDad.INI"));
  EXPECT_EQ(Status(none).settings, "Настройки: " + dir.file("absent/RUDad.INI") + " (файла нет)");
}

TEST(WindowMemory, KeepsTheListShare) {
  test::TempDir dir;
  const std::string path = dir.file("config/varnholt/window.ini");  // the folders are made
  EXPECT_EQ(ReadWindowMemory(path), WindowMemory{});
  ASSERT_TRUE(WriteWindowMemory(path, WindowMemory{0.41234}));
  EXPECT_EQ(test::readFile(path), "listShare=0.4123\r\n");
  EXPECT_EQ(ReadWindowMemory(path).listShare, 0.4123);
  // What is no share at all gives the default.
  for (const char* text : {"listShare=1.5\r\n", "listShare=x\r\n", "other=0.3\r\n", "listShare=0\r\n"}) {
    dir.write("bad.ini", text);
    EXPECT_EQ(ReadWindowMemory(dir.file("bad.ini")), WindowMemory{}) << text;
  }
#ifndef _WIN32  // a folder's permission bits, which Windows has not
  // A folder that cannot be written: false, and nothing else happens.
  ::mkdir(dir.file("locked").c_str(), 0555);
  if (::geteuid() != 0) {
    EXPECT_FALSE(WriteWindowMemory(dir.file("locked/window.ini"), WindowMemory{0.5}));
  }
#endif
}

}  // namespace vh
