/*
 * Compares the edited roster with another roster read from disk. LoadOtherRoster reads a unit file
 * and its companion files into an OtherRoster. Every box shown during that read goes through a
 * wrapper that names the file and counts errors. Texts are compared only for the companion files
 * both game folders hold, and UncomparedTextsNote explains the ones left out. The take and add
 * commands apply the picked lines to the window, refresh it, and list any refusals in one
 * information box.
 */
#include "app/comparecommands.h"

#include "app/editor.h"
#include "catalogue/reader.h"
#include "companions/companions.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

Answer OtherRosterDialogs::message(MessageKind kind, const std::string& text, Buttons buttons) {
  // The error count lets LoadOtherRoster reject a read that showed an error box even when the
  // reader itself returned true.
  if (kind == MessageKind::Error) ++errors;
  return inner_.message(kind, "Файл для сравнения " + quoted(path_) + ":\r\n" + text, buttons);
}

std::unique_ptr<OtherRoster> LoadOtherRoster(Dialogs& dialogs, const std::string& path,
                                             const std::string& settingsPath) {
  // The workspace is built on other->dialogs, so every box shown while this roster is read carries
  // its path.
  auto other = std::make_unique<OtherRoster>(dialogs, path);
  Workspace& ws = other->ws;
  // The search folders and lists come from the settings file passed in, and they are set before
  // the unit file is read.
  ws.settings = ReadSettingsLists(settingsPath);
  ws.settingsFile = settingsPath;
  if (!ReadUnitFile(ws, path)) return nullptr;
  // Recorded at load time. Later comparisons use this record for the other roster but check this
  // roster's folder anew each time.
  other->companionFiles = CompanionFilesOf(ws);
  ReadCompanionFiles(ws, ws.gameFolder());
  // Either a file left unread or any error box discards the partly read roster, and the caller
  // gets null.
  if (!ws.unreadFiles.empty() || other->dialogs.errors > 0) return nullptr;
  return other;
}

ComparedTexts CompanionFilesOf(const Workspace& ws) {
  // An empty unit file name gives no companion files, without asking the file system.
  if (ws.UnitFileName.empty()) return {false, false, false};
  const std::string folder = ws.gameFolder();
  return {fs::exists(folder + kDescriptionsFile), fs::exists(folder + kNamesFile),
          fs::exists(folder + kDeadPagesFile)};
}

ComparedTexts TextsToCompare(const Workspace& here, const OtherRoster& other) {
  const ComparedTexts a = CompanionFilesOf(here), &b = other.companionFiles;
  return {a.descriptions && b.descriptions, a.names && b.names, a.deadPages && b.deadPages};
}

Comparison CompareWithOther(const Workspace& here, const OtherRoster& other) {
  return CompareRosters(here.units, other.ws.units, TextsToCompare(here, other));
}

std::string UncomparedTextsNote(const Workspace& here, const OtherRoster& other) {
  const ComparedTexts mine = CompanionFilesOf(here);
  std::string note;
  auto add = [&](bool hereHas, bool thereHas, const char* file, const char* what) {
    if (hereHas && thereHas) return;
    // The note names the folder that lacks the file. When neither side has it, hereHas is false,
    // so this roster's folder is named.
    const Workspace& lacking = hereHas ? other.ws : here;
    if (!note.empty()) note += "\r\n";
    note += std::string("Нет файла ") + quoted(lacking.gameFolder() + file) + ": " + what +
            " не сравниваются.";
  };
  add(mine.descriptions, other.companionFiles.descriptions, kDescriptionsFile, "описания");
  add(mine.names, other.companionFiles.names, kNamesFile, "экранные имена и имена групп");
  add(mine.deadPages, other.companionFiles.deadPages, kDeadPagesFile, "координаты дохлых юнитов");
  return note;
}

std::optional<std::string> ChooseOtherRoster(MainWindow& mw) {
  FileRequest request;
  request.title = kCompareTitle;
  request.filter = "Файлы юнитов (*.txt *.old)|*.txt;*.old|Все файлы (*)|*";
  request.mustExist = true;
  request.initialDir = mw.gameFolder();
  return mw.dialogs.chooseFile(request);
}

std::string ComparisonSummary(const Comparison& c) {
  if (c.differingUnits == 0) return "Различий нет";
  return "Различаются юнитов: " + std::to_string(c.differingUnits) + " (только здесь: " + std::to_string(c.onlyHere) +
         ", только там: " + std::to_string(c.onlyThere) + ")";
}

std::string RefusalsText(const TakeOutcome& outcome, const OtherRoster& other) {
  if (outcome.refused.empty()) return {};
  std::string text = "Не взято:";
  for (const TakeOutcome::Refusal& r : outcome.refused) {
    // A line whose "there" index is past the other roster's rows is shown with an empty name.
    const std::string name =
        r.line.there < other.ws.units.size() ? ShownText(other.ws.units.row(r.line.there).caption) : std::string();
    text += "\r\n\"" + name + "\"";
    // OnlyThere lines stand for whole units, so no field label is added.
    if (r.line.kind != DiffKind::OnlyThere) text += ", " + DiffLabel(r.line);
    text += ": " + r.reason;
  }
  return text;
}

TakeOutcome TakeOtherValues(MainWindow& mw, const OtherRoster& other, const std::vector<Difference>& picks) {
  TakeOutcome out = TakeValues(mw, other.ws, picks);
  // The editor is refilled only while a unit is selected.
  if (mw.units.selectedUnit()) FillEditor(mw);
  UpdateCommands(mw);
  if (std::string refused = RefusalsText(out, other); !refused.empty()) mw.dialogs.inform(refused);
  return out;
}

TakeOutcome AddOtherUnits(MainWindow& mw, const OtherRoster& other, const std::vector<Difference>& picks) {
  TakeOutcome out = AddUnits(mw, other.ws, picks);
  if (!out.applied.empty()) {
    ApplyFilters(mw);
    // The filters run before the selection, so the row of the first added unit is selected in the
    // refreshed list.
    SelectUnit(mw, static_cast<int>(out.applied.front().here));
    const std::size_t n = out.applied.size();
    mw.notice = (n == 1 ? "Добавлен юнит \"" + cp1251ToUtf8(mw.units.row(out.applied.front().here).caption) + "\""
                        : "Добавлено юнитов: " + std::to_string(n)) +
                ". Файлы юнитов не скопированы: перенесите их через «Экспорт мода» и «Добавить мод».";
  }
  UpdateCommands(mw);
  if (std::string refused = RefusalsText(out, other); !refused.empty()) mw.dialogs.inform(refused);
  return out;
}

}  // namespace vh
