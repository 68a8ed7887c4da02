/*
 * Checks how the settings file is chosen at start and what the about text says of it.
 * LocateSettings gets three places in a SettingsPlaces: the program's folder, the user's
 * configuration folder and a template file. Each case fills some of them in a fresh temporary
 * folder, then checks the returned path and what the user's copy holds afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/startup.h"
#include "app/version.h"
#include "support/tempdir.h"

namespace vh {
namespace {

const char* kTemplate = "[Faction list]\r\n1=TEMPLATE\r\n";

// Where the settings are read from and what the user's configuration folder holds after.
TEST(LocateSettings, BesideThenUserFolderThenFirstStartCopy) {
  // One row per situation: which of the three files exist before the call.
  struct Case {
    const char* name;
    bool beside, own, templ;
    const char* expect;       // "beside", "own", "template"
    const char* ownAfter;     // content of the user's copy afterwards, nullptr for none
  } cases[] = {
      {"a file beside the program wins", true, true, true, "beside", "OWN"},
      {"the user's copy is kept, never overwritten", false, true, true, "own", "OWN"},
      {"first start copies the template", false, false, true, "own", kTemplate},
      {"no template: the missing user copy", false, false, false, "own", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    SettingsPlaces p{dir.path() + "/bin/", dir.path() + "/config/varnholt-units-editor/",
                     dir.path() + "/share/RUDad.INI"};
    // Makes the program's folder exist in every case, even where no settings file sits beside it.
    dir.write("bin/other", "");
    if (c.beside) dir.write("bin/RUDad.INI", "BESIDE");
    if (c.own) dir.write("config/varnholt-units-editor/RUDad.INI", "OWN");
    if (c.templ) dir.write("share/RUDad.INI", kTemplate);
    // Maps the case's word to the full path it stands for; "template" is used by no row here.
    std::string expect = std::string(c.expect) == "beside" ? p.executableFolder + "RUDad.INI"
                         : std::string(c.expect) == "own" ? p.configFolder + "RUDad.INI"
                                                          : p.templateFile;
    EXPECT_EQ(LocateSettings(p), expect);
    struct stat st;
    // Checks the user's copy on disk directly. In the last row the returned path names this copy
    // although no file is made there.
    bool ownExists = ::stat((p.configFolder + "RUDad.INI").c_str(), &st) == 0;
    EXPECT_EQ(ownExists, c.ownAfter != nullptr);
    if (c.ownAfter && ownExists) EXPECT_EQ(test::readFile(p.configFolder + "RUDad.INI"), c.ownAfter);
  }
}

// The failed copy falls back to the template's own path, and the file in the way keeps its bytes.
TEST(LocateSettings, TemplateReadWhenTheCopyCannotBeMade) {
  test::TempDir dir;
  // The configuration folder's parent is a file: no folder can be made there.
  dir.write("config", "not a folder");
  SettingsPlaces p{dir.path() + "/bin/", dir.path() + "/config/varnholt-units-editor/",
                   dir.write("share/RUDad.INI", kTemplate)};
  EXPECT_EQ(LocateSettings(p), p.templateFile);
  EXPECT_EQ(test::readFile(dir.path() + "/config"), "not a folder");
}

// An empty configuration folder leaves only the program's folder, even with a template present and
// no file beside the program.
TEST(LocateSettings, NoUserFolderReadsBesideTheProgram) {
  test::TempDir dir;
  SettingsPlaces p{dir.path() + "/bin/", "", dir.write("share/RUDad.INI", kTemplate)};
  EXPECT_EQ(LocateSettings(p), p.executableFolder + "RUDad.INI");
}

TEST(AboutText, VersionAndSettingsFile) {
  test::TempDir dir;
  std::string ini = dir.write("RUDad.INI", "");
  EXPECT_EQ(AboutText(ini), std::string("Varnholt units editor, версия ") + kVersion + "\r\nФайл настроек: " + ini);
  EXPECT_EQ(AboutText(dir.path() + "/none.INI"), std::string("Varnholt units editor, версия ") + kVersion +
                                                     "\r\nФайл настроек не найден: " + dir.path() + "/none.INI");
}

}  // namespace
}  // namespace vh
