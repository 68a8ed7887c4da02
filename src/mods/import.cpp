// "Добавить мод": the units of a mod file added with their files and texts.
#include <memory>

#include "catalogue/entryrules.h"
#include "catalogue/rosterfiles.h"
#include "catalogue/writer.h"
#include "companions/companions.h"
#include "filesets/unitfiles.h"
#include "mods/copying.h"
#include "mods/mods.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {
namespace {

// One unit's file set copied from the mod folder into the game folder, files before
// folders. False when the user ended this unit's copying.
bool copyFileSet(ModCopier& copier, const std::vector<std::string>& files, const std::vector<std::string>& folders) {
  Dialogs& d = copier.ws().dialogs;
  for (const std::string& s : files) {
    if (!copier.goOn()) return false;
    std::optional<std::string> t = copier.target(s, false);
    if (!t || copier.isItself(s, *t)) continue;
    if (copier.exists(*t) && !d.confirmDestructive("Файл существует: " + quoted(*t) + ". Переписать его из нового мода?")) continue;
    if (!copier.copy(s, *t) &&
        d.confirm("Ошибка при копировании файла: " + quoted(s) + " в файл: " + quoted(*t) +
                  ". Прервать дальнейшее копирование?"))
      return false;
  }
  for (const std::string& dir : folders) {
    if (!copier.goOn() || !copier.copyFolderFiles(dir, false, "нового мода")) return false;
  }
  return true;
}

}  // namespace

bool CopyModFileSet(Workspace& ws, const std::vector<std::string>& files, const std::vector<std::string>& folders) {
  fs::WriteArea area(ws.gameFolder());
  ModCopier copier(ws, fs::folderOf(ws.ModFileName), ws.gameFolder(), "папки мода", true);
  std::vector<std::string> ownFiles = files, ownFolders = folders;
  copier.leaveOutLinks(ownFiles, ownFolders);
  copier.expect(copier.fileSetSize(ownFiles, ownFolders));
  bool goOn = copyFileSet(copier, ownFiles, ownFolders);
  return copier.finish() && goOn;
}

int ImportModUnits(Workspace& ws) {
  FileRequest request;
  request.mode = FileRequest::Mode::Open;
  request.title = "Выберите файл описания юнитов для добавления";
  request.filter = "Text files (*.txt)|*.txt";
  request.defaultExt = "txt";
  request.mustExist = true;
  std::optional<std::string> chosen = ws.dialogs.chooseFile(request);
  if (!chosen) return 0;
  const std::string path = *chosen;
  ws.ModFileName = path;
  const std::string modFolder = fs::folderOf(path);
  const std::string game = ws.gameFolder();

  ModFileContents mod = ReadModFile(path);
  struct Added {
    std::unique_ptr<TVRHUnit> unit;
    std::string name;
  };
  std::vector<Added> added;
  std::vector<std::string> refused;  // one line per unit whose name the name rule refuses
  {
    // A unit enters by the rule of every unit name; one that does not is left out.
    const UnitNameJudge judge(ws);
    for (FieldList& fields : mod.units) {
      Added a{std::make_unique<TVRHUnit>(), std::string(fields[0])};
      if (NameRefusal r = judge.judge(a.name)) {
        refused.push_back("\"" + cp1251ToUtf8(a.name) + "\" - " + r.explanation);
        continue;
      }
      a.unit->Fields = std::move(fields);
      added.push_back(std::move(a));
    }
    // The mod folder does not change while its units are found: one listing serves all.
    // The mod's own files and the folders on the way to its search folders are no unit's,
    // and of the files a search finds each goes only to the unit that owns it, among the
    // game's units and the mod's.
    std::vector<std::string> modOwnFiles = CompanionFilePaths(modFolder);
    modOwnFiles.push_back(path);
    modOwnFiles.push_back(BackupName(path));
    UnitFileIndex modFiles(modFolder, ws.settings.searchDirs, modOwnFiles);
    UnitOwners owners = OwnersOf(ws.units);
    for (const Added& a : added) owners.add(cp1251ToUtf8(a.name));
    for (Added& a : added) {
      modFiles.find(a.name, &a.unit->Files, &a.unit->Folders);
      KeepOwnedFiles(owners, a.name, a.unit->Files);
    }
  }
  mod.units.clear();

  // Into the game folder only, never through a link there; nothing of the mod that is a link
  // is read (it could lead anywhere on the disk).
  fs::WriteArea area(game);
  ModCopier copier(ws, modFolder, game, "папки мода", true);
  for (Added& a : added) copier.leaveOutLinks(a.unit->Files, a.unit->Folders);
  std::size_t total = 0;
  for (const Added& a : added) total += copier.fileSetSize(a.unit->Files, a.unit->Folders);
  copier.expect(total);

  StockNames stock(ws.settings.stockUnits);
  int count = 0;
  std::vector<TVRHUnit*> inGame;
  for (Added& a : added) {
    for (const UnitRow& row : ws.units.rows())
      if (row.caption == a.name)
        ws.dialogs.inform("Такой юнит уже существует:\"" + cp1251ToUtf8(a.name) + "\". Сначала удалите его из списка!");
    copyFileSet(copier, a.unit->Files, a.unit->Folders);
    UnitRow& row = ws.units.add(a.name, std::move(a.unit));
    row.mark = stock.contains(a.name) ? MarkStock : MarkMod;
    ws.units.noteAdded(row.unit.get());
    inGame.push_back(row.unit.get());
    ++count;
    // Cancel in the progress dialog ends the copying of this unit like the question
    // does, and leaves the units after it out.
    if (!copier.goOn()) break;
  }

  copier.finish();
  if (!copier.links().empty()) {
    std::string text = "Ссылки в папке мода не скопированы:";
    for (const std::string& link : copier.links()) text += "\r\n" + quoted(link);
    ws.dialogs.warn(text);
  }
  {
    // The units now live in the game folder: their file sets are found there, so that
    // deleting or renaming one later touches the game's copies, never the mod's. One
    // listing, taken after every copy, serves them all.
    UnitFileIndex gameFiles(game, ws.settings.searchDirs, RosterFiles(ws));
    for (TVRHUnit* unit : inGame) gameFiles.find(std::string(unit->Fields[0]), &unit->Files, &unit->Folders);
    ws.loadRecord.unitFileTroubles.insert(gameFiles.troubles().begin(), gameFiles.troubles().end());
    // The new names may own files that the lists of units already listed held.
    KeepOwnedFiles(ws.units);
  }
  ReadCompanionFiles(ws, modFolder);
  if (mod.openFailed) {
    ws.dialogs.error("Не удается открыть файл мода: " + quoted(path) + "\r\n" + mod.reason + ".");
  } else if (mod.readFailed) {
    ws.dialogs.error("Ошибка чтения файла мода: " + quoted(path) + "\r\n" + mod.reason +
                     ". Добавлены только юниты, прочитанные до ошибки.");
  }
  if (!refused.empty()) {
    std::string text = "Юниты мода с недопустимыми именами не добавлены:";
    for (const std::string& line : refused) text += "\r\n" + line;
    ws.dialogs.error(text);
  }
  if (count < 1) {
    if (!mod.openFailed && !mod.readFailed && refused.empty())
      ws.dialogs.inform("Ни одного юнита не добавлено. Файл должен содержать только пары строк описания юнитов!");
    return 0;
  }
  ws.dialogs.inform("Добавлено: \"" + std::to_string(count) + "\" юнитов.");
  return count;
}

}  // namespace vh
