#include "unitops/unitops.h"

#include <string_view>

#include "catalogue/entryrules.h"
#include "unitops/common.h"
#include "unitops/copyfile.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

using namespace unitops;

namespace {

// The first occurrence of name in text, ASCII letter case ignored, or npos.
std::size_t findCaseBlind(std::string_view text, std::string_view name) {
  if (name.empty()) return std::string_view::npos;
  return asciiUpper(text).find(asciiUpper(name));
}

}  // namespace

bool AskNewName(Dialogs& dialogs, std::string& text) {
  std::optional<std::string> entered = dialogs.askNewName(cp1251ToUtf8(text));
  if (!entered) return false;
  text = utf8ToCp1251(*entered);
  return true;
}

std::string DuplicateNameProblem(const Workspace& ws, const std::string& name) {
  const std::string n = cp1251ToUtf8(name);
  // The duplicate's own letter rule comes first, with its own messages; the name rule of
  // every unit name then refuses what lies among the letters in the code table ("\\",
  // "[", "]") and the names of shared folders ("Info_Pics").
  if (!name.empty()) {
    for (char c : name) {
      auto code = static_cast<unsigned char>(c);
      if (code < 65 || code > 122)
        return "Недопустимое имя юнита: " + q(n) + " !" + kCrLf + "Используйте только английские буквы.";
    }
  }
  if (NameRefusal refusal = JudgeUnitName(ws, name)) return refusal.message;
  if (ws.units.find(name) >= 0) return "Такое имя уже есть в списке: " + q(n) + "!";
  return {};
}

std::string ReplaceUnitNameInPath(const std::string& path, const std::string& oldName, const std::string& newName,
                                  bool keepRest) {
  const std::string folder = fs::folderOf(path);
  const std::string last = fs::fileNameOf(path);
  std::size_t at = findCaseBlind(last, oldName);
  if (at == std::string::npos) return {};
  std::string replaced = last.substr(0, at) + newName;
  if (keepRest) replaced += last.substr(at + oldName.size());
  return folder + replaced;
}

int FindUnitRow(const Workspace& ws, const std::string& text, int after, const std::vector<std::size_t>& order) {
  const std::string wanted = asciiUpper(text);
  const std::size_t n = ws.units.size();
  if (wanted.empty() || n == 0) return -1;
  // An order that does not list every row (a view out of step) gives way to the list's.
  const bool ordered = order.size() == n;
  auto rowAt = [&](std::size_t k) { return ordered ? order[k] : k; };
  // Where the selected row stands in the order; the search begins after it.
  std::size_t start = 0;
  if (after >= 0) {
    for (std::size_t k = 0; k < n; ++k)
      if (rowAt(k) == static_cast<std::size_t>(after)) {
        start = k + 1;
        break;
      }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t row = rowAt((start + i) % n);
    if (row < n && asciiUpper(ws.units.row(row).caption).find(wanted) != std::string::npos)
      return static_cast<int>(row);
  }
  return -1;
}

void UnitFileAction(Workspace& ws, const std::string& file) {
  if (file.empty()) return;
  const std::string name = fs::fileNameOf(file);
  const std::size_t dot = name.rfind('.');
  const std::string ext = asciiUpper(dot == std::string::npos ? std::string() : name.substr(dot));
  if (ext == ".TXT") {
    ws.dialogs.editTextFile(file);
    return;
  }
  FileRequest request;
  request.title = "Выберите новый файл для копирования в выбраный";
  request.filter = "BIF файлы (*.bif)|*.bif|LBM файлы (*.lbm)|*.lbm";
  request.filterIndex = ext == ".BIF" ? 1 : 2;
  request.mustExist = true;
  request.fileName = file;
  request.initialDir = fs::folderOf(file);
  std::optional<std::string> chosen = ws.dialogs.chooseFile(request);
  if (!chosen) return;
  if (!fs::isFile(*chosen) || *chosen == file || fs::sameFile(*chosen, file)) return;
  if (!ws.dialogs.confirmDestructive("Копировать файл: " + quoted(*chosen) + " на место файла: " + quoted(file) + " ?"))
    return;
  fs::WriteArea area(ws.gameFolder());
  if (!CopyFileContents(*chosen, file))
    ws.dialogs.inform("Скопировать файл: " + quoted(*chosen) + " на место файла: " + quoted(file) + " не удалось.");
}

void CommonFileAction(Workspace& ws, const std::string& file) {
  if (!file.empty()) ws.dialogs.editTextFile(file);
}

}  // namespace vh
