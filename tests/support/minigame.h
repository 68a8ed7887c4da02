#pragma once
// A small game install of our own for tests that run whole operations on it, and a dialogs
// double that answers Yes to everything.
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "support/tempdir.h"

namespace vh::test {

// Yes to every question; the file and name dialogs answer what the operation needs.
class YesDialogs : public Dialogs {
 public:
  std::string file, name;
  Answer message(MessageKind, const std::string&, Buttons buttons) override {
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
  }
  std::optional<std::string> chooseFile(const FileRequest&) override { return file; }
  std::optional<std::string> editLine(const std::string&) override { return std::nullopt; }
  void editTextFile(const std::string&) override {}
  void showText(const TextViewRequest&) override {}
  std::optional<std::string> askNewName(const std::string&) override { return name; }
};

// A unit of 50 fields, cut as the writer cuts it.
inline std::string unitLines(const std::string& name) {
  std::string a = name;
  for (int i = 1; i < 20; ++i) a += "\t" + std::to_string(i);
  std::string b = "OUTFLANKING_FORCE( 0 )";
  for (int i = 21; i < 50; ++i) b += "\tv" + std::to_string(i);
  return a + "\t\n" + b + "\r\n";
}

// Each unit gets Textures/Men/NAME_w.bif, Sounds/NAME.wav and the unit folder Textures/Men/NAME
// with two files; the companion files name every unit. folder is relative to dir, with a
// closing '/'; a unitFile named MODunits.txt makes a mod (its pairs only).
inline void writeInstall(TempDir& dir, const std::string& folder, const std::vector<std::string>& units,
                         const std::string& unitFile) {
  std::string list, desc = "// descriptions\r\n", names, dead;
  for (const std::string& u : units) {
    list += unitLines(u);
    desc += "[\"" + u + "_desc\"]\r\n{\"About " + u + "\"}\r\n";
    names += "[\"" + u + "_Singular\"]\r\n{\"One " + u + "\"}\r\n";
    dead += u + "\r\n1 2 3 4\r\n5 6 7 8\r\n9 9 9 9\r\n0 0 0 0\r\n";
    dir.write(folder + "Textures/Men/" + u + "_w.bif", "w " + u);
    dir.write(folder + "Sounds/" + u + ".wav", "s " + u);
    dir.write(folder + "Textures/Men/" + u + "/idle.bif", "idle " + u);
    dir.write(folder + "Textures/Men/" + u + "/run.bif", "run " + u);
  }
  dir.write(folder + unitFile, unitFile == "MODunits.txt" ? list : "Roster\r\nDATA START\t\r\n" + list);
  dir.write(folder + "Loc/Eng/Descriptions.txt", desc);
  dir.write(folder + "Loc/Eng/names.txt", names);
  dir.write(folder + "Textures/Men/deadpage coords.txt", dead);
}

inline constexpr const char* kMiniSettings =
    "[Search Dirs]\r\n1=Textures\\Men\\\r\n2=Sounds\\\r\n[Default Units List]\r\n1=Stock_A\r\n";

}  // namespace vh::test
