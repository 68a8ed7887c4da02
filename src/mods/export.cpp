// "Экспорт мода": the mod units' lines, files and folders and the companion files
// packed below the folder of a chosen mod file.
#include <algorithm>

#include "catalogue/rosterfiles.h"
#include "catalogue/writer.h"
#include "companions/companions.h"
#include "mods/copying.h"
#include "mods/mods.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {
namespace {

// The names (file text) as a list for a message: the first few, then how many more.
std::string nameList(const std::vector<std::string>& names) {
  std::string out;
  std::size_t shown = 0;
  for (const std::string& n : names) {
    if (shown == 10) {
      out += " и ещё " + std::to_string(names.size() - shown);
      break;
    }
    out += (shown++ ? ", \"" : "\"") + cp1251ToUtf8(n) + "\"";
  }
  return out;
}

// What the file at path is to the loaded roster, when a mod file written there would
// replace one of the roster's own files or a file a unit owns; "" otherwise.
std::string rosterFileAt(const Workspace& ws, const std::string& path) {
  const std::string key = PlaceKey(path);
  for (const RosterFile& f : RosterFilesOf(ws))
    if (PlaceKey(f.path) == key || fs::sameFile(f.path, path)) return f.what;
  // Of the units' many paths only those with the same last name are looked at closer.
  const std::string name = asciiUpper(fs::fileNameOf(path));
  auto same = [&](const std::string& p) {
    const std::size_t cut = p.find_last_of("\\/");
    const std::string_view last = std::string_view(p).substr(cut == std::string::npos ? 0 : cut + 1);
    return last.size() == name.size() && asciiUpper(last) == name && PlaceKey(p) == key;
  };
  for (const UnitRow& row : ws.units.rows()) {
    if (!row.unit) continue;
    for (const std::string& p : row.unit->Files)
      if (same(p)) return "файл юнита \"" + cp1251ToUtf8(row.caption) + "\"";
    for (const std::string& p : row.unit->Folders)
      if (same(p)) return "папка юнита \"" + cp1251ToUtf8(row.caption) + "\"";
  }
  // A file of a search folder that the search would give to a listed unit.
  const std::string folder = PlaceKey(fs::folderOf(path));
  for (const std::string& dir : ws.settings.searchDirs) {
    if (PlaceKey(fs::folderOf(ws.gameFolder() + dir)) != folder) continue;
    if (UnitOwners::Owner o = OwnersOf(ws.units).owner(fs::fileNameOf(path), false))
      return "файл юнита \"" + o.name + "\"";
    break;
  }
  return {};
}

// Refuses, with an error box naming it, a mod file that would take the place of the
// roster's own files or a unit's: the mod file at path, or the backup it keeps of an
// earlier one.
bool refuseModFile(Workspace& ws, const std::string& path) {
  std::string why;
  if (std::string what = rosterFileAt(ws, path); !what.empty()) {
    why = "Это " + what + ".";
  } else if (std::string backupWhat = rosterFileAt(ws, BackupName(path)); !backupWhat.empty()) {
    why = "Прежний файл мода стал бы резервной копией " + quoted(BackupName(path)) + ", а это " + backupWhat + ".";
  } else {
    return false;
  }
  ws.dialogs.error("Файл мода не может быть файлом игры: " + quoted(path) + "\r\n" + why +
                   " Выберите для мода другой файл.");
  return true;
}

void reportModFileFailure(Workspace& ws, const std::string& path, const fs::WriteFailure& failure) {
  if (failure.step == fs::WriteFailure::Step::Backup)
    ws.dialogs.error("Не удается создать резервный файл: " + quoted(BackupName(path)) +
                     " Операция сохранения списка юнитов прервана.");
  else
    ws.dialogs.error("Не удается записать файл мода: " + quoted(path) + "\r\n" + failure.reason + ".");
}

// The mod file, opened before anything is copied (a mod file that cannot be made stops the
// export before it copies anything) and put in place after every copy (see ExportModUnits),
// keeping a previous one under the backup name. False (after an error box) when it could not
// be written whole.
bool writeModFile(Workspace& ws, const std::string& path, fs::SafeWriter& out) {
  std::vector<std::string> leftOut;
  const std::string text = ModFileText(ws, &leftOut);
  if (!out.write(text) || !out.commit()) {
    reportModFileFailure(ws, path, out.failure());
    return false;
  }

  // What the mod cannot carry back into a game, said once.
  std::vector<std::string> wrongCount;
  StockNames stock(ws.settings.stockUnits);
  for (const UnitRow& row : ws.units.rows())
    if (row.unit && IsModUnit(stock, row) && !IsModUnitFieldCount(row.unit->Fields.size()) &&
        std::find(leftOut.begin(), leftOut.end(), row.caption) == leftOut.end())
      wrongCount.push_back(row.caption);
  std::string warning;
  if (!leftOut.empty())
    warning += "В полях юнитов " + nameList(leftOut) + " нет \"OUTFLANKING_FORCE\": они не записаны в файл мода.";
  if (!wrongCount.empty()) {
    if (!warning.empty()) warning += "\r\n";
    warning += "У юнитов " + nameList(wrongCount) +
               " число полей не 50 и не 52: \"Добавить мод\" не примет их из этого файла.";
  }
  if (!warning.empty()) ws.dialogs.warn(warning);
  return true;
}

// One mod unit's files and folders; false when the user ended the whole export.
bool exportUnit(ModCopier& copier, const TVRHUnit& unit) {
  Dialogs& d = copier.ws().dialogs;
  for (const std::string& s : unit.Files) {
    if (!copier.goOn()) return false;
    std::optional<std::string> t = copier.target(s, false);
    if (!t || copier.isItself(s, *t)) continue;
    const std::string folder = fs::folderOf(*t);
    if (!copier.makeFolder(folder)) {
      d.inform("Не удалось создать директорию: \"" + shownFolder(folder) + "\". Копирование невозможно.");
      break;
    }
    if (!copier.copy(s, *t)) d.inform("Не удалось копировать в файл: " + quoted(s));
  }
  for (const std::string& dir : unit.Folders) {
    if (!copier.goOn() || !copier.copyFolderFiles(dir, true, "прототипа")) return false;
  }
  return copier.goOn();
}

struct Companion {
  const char* file;
  const char* what;    // "описаний юнитов"
  const char* failed;  // "Не удалось экспортировать описания юнитов."
};
constexpr Companion kCompanions[] = {
    {kDescriptionsFile, "описаний юнитов", "Не удалось экспортировать описания юнитов."},
    {kNamesFile, "имен юнитов", "Не удалось экспортировать имена юнитов."},
    {kDeadPagesFile, "координат юнитов", "Не удалось экспортировать координаты юнитов."},
};

}  // namespace

bool ExportModUnits(Workspace& ws) {
  FileRequest request;
  request.mode = FileRequest::Mode::Open;
  request.title = "Введите имя файла юнитов для экспорта мода";
  request.filter = "Text files (*.txt)|*.txt";
  request.defaultExt = "txt";
  request.mustExist = false;
  std::optional<std::string> chosen = ws.dialogs.chooseFile(request);
  if (!chosen) return false;
  const std::string path = *chosen;
  if (refuseModFile(ws, path)) return false;
  if (fs::exists(path) &&
      !ws.dialogs.confirm("Сохранить все не стандартные юниты игры в Ваш новый мод: " + quoted(path) + " ?"))
    return false;

  const std::string game = ws.gameFolder();
  const std::string modFolder = fs::folderOf(path);
  // Everything goes below the mod folder, never through a link there.
  fs::WriteArea area(modFolder);
  fs::SafeWriter modFile;
  if (!modFile.open(path, {BackupName(path)})) {
    reportModFileFailure(ws, path, modFile.failure());
    return false;
  }
  ModCopier copier(ws, game, modFolder, "папки игры");

  StockNames stock(ws.settings.stockUnits);
  std::vector<const TVRHUnit*> modUnits;
  std::size_t total = std::size(kCompanions);
  for (const UnitRow& row : ws.units.rows()) {
    if (!row.unit || !IsModUnit(stock, row)) continue;
    modUnits.push_back(row.unit.get());
    total += copier.fileSetSize(row.unit->Files, row.unit->Folders);
  }
  copier.expect(total);
  for (const TVRHUnit* unit : modUnits) {
    if (!exportUnit(copier, *unit)) {
      // What was copied so far stays; without its mod file it is no mod that adds anything.
      copier.finish();
      return false;
    }
  }

  // The companion files go whole, stock units' entries included.
  for (const Companion& c : kCompanions) {
    const std::string target = modFolder + c.file;
    const std::string source = game + c.file;
    const std::string folder = fs::folderOf(fs::native(target));
    if (!copier.makeFolder(folder))
      ws.dialogs.inform("Не удалось создать директорию: \"" + shownFolder(folder) + "\". Копирование " + c.what +
                        " невозможно.");
    if (copier.isItself(source, target)) continue;
    if (!copier.copy(source, target)) ws.dialogs.inform(c.failed);
  }
  // Cancel during the companion files leaves the mod without them: not a finished export.
  if (!copier.finish() || !copier.goOn()) return false;
  // The mod file last, once every file it names is on the disk in its place: a crash before
  // leaves no mod file that promises files which are not there.
  if (!writeModFile(ws, path, modFile)) return false;

  ws.dialogs.inform("Ваши изменения экспортированы в файл: " + quoted(path) + " и соответствующие подкаталоги.");
  return true;
}

}  // namespace vh
