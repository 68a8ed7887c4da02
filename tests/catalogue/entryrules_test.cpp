#include "catalogue/entryrules.h"

#include <gtest/gtest.h>

#include "platform/cp1251.h"
#include "support/scripted_dialogs.h"
#include "unitops/unitops.h"

namespace vh {
namespace {

struct Roster {
  test::ScriptedDialogs dialogs;
  Workspace ws{dialogs};
  Roster() {
    ws.settings.searchDirs = {"Textures\\Men\\", "Textures\\Men\\Review_Panel\\Info_Pics\\", "Sounds\\"};
    ws.UnitFileName = "/games/varnholt/crusaders_unit_prod11.txt";
    ws.settingsFile = "/opt/editor/RUDad.INI";
    auto u = std::make_unique<TVRHUnit>();
    u->Fields = FieldList{"Archer"};
    ws.units.add("Archer", std::move(u));
  }
};

}  // namespace

// Every refused class, and what each way in accepts: rename, the mod import and field 0
// take the rule alone (digits, "-", blanks and Cyrillic included); the duplicate keeps its
// own letter rule on top of it.
TEST(NameRule, OneRuleForEveryWayANameEnters) {
  Roster r;
  struct Case {
    const char* typed;   // UTF-8
    const char* reason;  // "" accepted
    bool duplicate;      // accepted by the duplicate
  } cases[] = {
      {"", "empty", false},
      {"Arch\ter", "control", false},
      {"Foo\r\n\r\nBar", "control", false},
      {"Foo\x01", "control", false},
      {"/x", "leading-slash", false},
      {"A/B", "separator", false},
      {"A\\B", "separator", false},  // "\" lies among the duplicate's letters
      {".", "dots", false},
      {"..", "dots", false},
      {"Greyhill_Archers_desc\"]{\"Hijacked\"}", "delimiter", false},
      {"A[B", "delimiter", false},  // "[" and "]" too
      {"A]B", "delimiter", false},
      {"A{B", "delimiter", false},
      {"Ω_Guard", "code-page", false},
      // What Windows cannot hold in the names of the unit's files and folder.
      {"Foo:Bar", "windows-character", false},
      {"A*B", "windows-character", false},
      {"A?B", "windows-character", false},
      {"A<B", "windows-character", false},
      {"A>B", "windows-character", false},
      {"A|B", "windows-character", false},
      {"Archers.", "windows-name", false},
      {"Archers ", "windows-name", false},
      {"...", "windows-name", false},
      {"con", "windows-name", false},
      {"NUL", "windows-name", false},
      {"Com7", "windows-name", false},
      {"LPT1", "windows-name", false},
      {"CON.x", "windows-name", false},  // the device whatever follows the dot
      {"aux .bak", "windows-name", false},
      // The folders on the way to a search folder, and the roster's files, by name and by
      // name without extension, letter case ignored.
      {"Info_Pics", "shared-name", false},
      {"review_panel", "shared-name", false},
      {"TEXTURES", "shared-name", false},
      {"Men", "shared-name", false},
      {"Sounds", "shared-name", false},
      {"deadpage coords", "shared-name", false},
      {"Descriptions", "shared-name", false},
      {"names.txt", "shared-name", false},
      {"crusaders_unit_prod11", "shared-name", false},
      {"crusader_build_prod13", "shared-name", false},
      {"rudad", "shared-name", false},
      {"RUDad.INI", "shared-name", false},
      // Accepted.
      {"Heron_Spears", "", true},
      {"A^_`z", "", true},
      {"Men_Guard", "", true},
      {"Info_Pics_Guard", "", true},
      {"ARCHER", "", true},  // another letter case is another name
      {"Archer", "", false},  // in the list: the duplicate refuses, the others ask themselves
      {"Archer 2", "", false},
      {"Archer-2", "", false},
      {"Лучники", "", false},
      {"A.B", "", false},
      {"CONSTABLES", "", true},
      {"CONX.CON", "", false},
      {"COM0", "", false},
  };
  for (const Case& c : cases) {
    std::string bytes;
    const NameRefusal refusal = JudgeEnteredName(r.ws, c.typed, bytes);
    EXPECT_EQ(refusal.reason, c.reason) << c.typed;
    EXPECT_EQ(static_cast<bool>(refusal), *c.reason != '\0') << c.typed;
    EXPECT_EQ(bytes, utf8ToCp1251(c.typed)) << c.typed;
    if (refusal.fault != NameFault::CodePage) {
      EXPECT_EQ(JudgeUnitName(r.ws, bytes).reason, c.reason) << c.typed;  // names already in file text
    }
    EXPECT_EQ(DuplicateNameProblem(r.ws, bytes).empty(), c.duplicate) << c.typed;
    EXPECT_EQ(refusal.onTheWay(), refusal.fault == NameFault::Empty || refusal.fault == NameFault::Dots ||
                                      refusal.fault == NameFault::SharedName ||
                                      refusal.fault == NameFault::WindowsName)
        << c.typed;
  }
}

TEST(NameRule, MessagesNameTheFaultAndShowControlCharacters) {
  Roster r;
  std::string bytes;
  EXPECT_EQ(JudgeEnteredName(r.ws, "Foo\r\nBar", bytes).message,
            "Недопустимое имя юнита: \"Foo␍␊Bar\" !\r\nВ имени есть управляющие символы (табуляция, перевод "
            "строки и подобные): в файлах игры они разделяют поля и строки.");
  const NameRefusal shared = JudgeUnitName(r.ws, "Info_Pics");
  EXPECT_EQ(shared.message,
            "Недопустимое имя юнита: \"Info_Pics\" !\r\nТак называется папка игры "
            "\"Textures\\Men\\Review_Panel\\Info_Pics\\\", которая не принадлежит ни одному юниту.");
  EXPECT_EQ(shared.explanation,
            "Так называется папка игры \"Textures\\Men\\Review_Panel\\Info_Pics\\\", которая не принадлежит ни "
            "одному юниту.");
  EXPECT_EQ(JudgeUnitName(r.ws, "deadpage coords").explanation,
            "Так называется файл игры \"Textures\\Men\\deadpage coords.txt\", который не принадлежит ни одному юниту.");
  EXPECT_EQ(JudgeEnteredName(r.ws, "Ω", bytes).message,
            "Недопустимое имя юнита: \"Ω\" !\r\nВ имени есть буквы, которых нет в кодировке файлов игры.");
  // The duplicate's own messages come first.
  EXPECT_EQ(DuplicateNameProblem(r.ws, "Info2"),
            "Недопустимое имя юнита: \"Info2\" !\r\nИспользуйте только английские буквы.");
  EXPECT_EQ(DuplicateNameProblem(r.ws, ""),
            "Недопустимо вводить пустое имя юнита: \"\" !\r\nИспользуйте в названии только английские буквы.");
  EXPECT_EQ(DuplicateNameProblem(r.ws, "Archer"), "Такое имя уже есть в списке: \"Archer\"!");
  EXPECT_TRUE(r.dialogs.shown.empty());  // judging shows nothing
}

}  // namespace vh
