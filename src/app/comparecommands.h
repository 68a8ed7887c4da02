#pragma once
// Comparing the roster being edited with another one, as the window and the command line
// run it. The other roster is read into a workspace of its own with the same readers as
// a load (the unit production file, then the companion files of its own game folder),
// takes no lock and is never written: nothing here can save it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window.h"
#include "compare/take.h"

namespace vh {

inline constexpr const char* kCompareTitle = "Сравнить с файлом";

// The messages of the other roster's load name that roster, so that a warning about its
// dead-page lines is not taken for one about this roster's.
class OtherRosterDialogs : public Dialogs {
 public:
  OtherRosterDialogs(Dialogs& inner, std::string path) : inner_(inner), path_(std::move(path)) {}
  Answer message(MessageKind kind, const std::string& text, Buttons buttons) override;
  std::optional<std::string> chooseFile(const FileRequest& request) override { return inner_.chooseFile(request); }
  std::optional<std::string> editLine(const std::string& value) override { return inner_.editLine(value); }
  void editTextFile(const std::string& path) override { inner_.editTextFile(path); }
  void showText(const TextViewRequest& request) override { inner_.showText(request); }
  int errors = 0;  // error boxes shown

 private:
  Dialogs& inner_;
  std::string path_;
};

// A roster read for comparing: its own workspace and settings.
struct OtherRoster {
  OtherRoster(Dialogs& dialogs, const std::string& path) : dialogs(dialogs, path), ws(this->dialogs) {}
  OtherRosterDialogs dialogs;
  Workspace ws;
  ComparedTexts companionFiles;  // the companion files its game folder held when it was read
};

// The companion files that the game folder of ws holds now.
ComparedTexts CompanionFilesOf(const Workspace& ws);
// The texts to compare: those of the companion files both game folders hold.
ComparedTexts TextsToCompare(const Workspace& here, const OtherRoster& other);
// The comparison of here with the other roster, as the window and the command line make
// it: the texts of a companion file that either game folder lacks are left out.
Comparison CompareWithOther(const Workspace& here, const OtherRoster& other);
// Which texts that comparison leaves out and why, a line each (UTF-8); "" for none.
std::string UncomparedTextsNote(const Workspace& here, const OtherRoster& other);

// Reads the unit production file at path and the companion files beside it, with the
// settings file's lists (its search folders and stock units). Nothing when the unit file
// or a companion file could not be read to its end (the error box said why): a part of
// a roster would compare as units and texts that differ.
std::unique_ptr<OtherRoster> LoadOtherRoster(Dialogs& dialogs, const std::string& path,
                                             const std::string& settingsPath);

// "Сравнить с файлом…": asks for the other unit production file (its own file dialog,
// starting in this roster's game folder, offering backups too); nothing on Cancel. The
// window then reads it with its own settings file (LoadOtherRoster).
std::optional<std::string> ChooseOtherRoster(MainWindow& mw);

// "Различаются юнитов: 3 (только здесь: 1, только там: 1)" (UTF-8).
std::string ComparisonSummary(const Comparison& c);

// "Взять значение" on the picked lines: one step, then the editor shows the selected
// unit's values; what could not be taken is listed in one information box.
TakeOutcome TakeOtherValues(MainWindow& mw, const OtherRoster& other, const std::vector<Difference>& picks);
// "Добавить юнит" on the picked lines: one step; the first unit added is selected, the
// filters mark the new rows, and the status bar says that their files were not copied.
// Refused names are listed in one information box.
TakeOutcome AddOtherUnits(MainWindow& mw, const OtherRoster& other, const std::vector<Difference>& picks);

// The information box's text for refused lines, "" when there are none (UTF-8).
std::string RefusalsText(const TakeOutcome& outcome, const OtherRoster& other);

}  // namespace vh
