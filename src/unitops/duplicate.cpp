// "Дублировать": a new unit from the selected one, with a copy of its file set.
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

#include "catalogue/rosterfiles.h"
#include "unitops/common.h"
#include "unitops/copyfile.h"
#include "unitops/unitops.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

using namespace unitops;

namespace {

// The names in the folders a copy writes into, each folder listed once: whether a
// target exists, and under which real name when only its letter case differs. Without
// it every target would be looked up case-blind by listing its folder again, several
// times per file.
class TargetNames {
 public:
  // The target's path as it is on disk (or as given) and whether it exists.
  std::pair<std::string, bool> lookup(const std::string& path) {
    const std::string folder = fs::folderOf(path);
    const auto& names = namesIn(folder);
    auto it = names.find(asciiUpper(fs::fileNameOf(path)));
    if (it == names.end()) return {path, false};
    return {folder + it->second, true};
  }
  void add(const std::string& path) {
    const std::string name = fs::fileNameOf(path);
    namesIn(fs::folderOf(path)).emplace(asciiUpper(name), name);
  }

 private:
  std::unordered_map<std::string, std::string>& namesIn(const std::string& folder) {
    auto found = folders_.find(folder);
    if (found != folders_.end()) return found->second;
    auto& names = folders_[folder];
    std::vector<fs::Entry> entries;
    fs::list(folder, entries);
    for (const fs::Entry& e : entries) names.emplace(asciiUpper(e.name), e.name);
    return names;
  }
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> folders_;
};

}  // namespace

int DuplicateUnit(Workspace& ws) {
  const int sel = ws.units.selectedIndex();
  const TVRHUnit* prototype = ws.units.selectedUnit();
  if (!prototype) return -1;
  const std::string P(prototype->field(field::Name));
  std::string N = P;
  if (!AskNewName(ws.dialogs, N)) return -1;
  if (std::string problem = DuplicateNameProblem(ws, N); !problem.empty()) {
    ws.dialogs.inform(problem);
    return -1;
  }

  auto unit = std::make_unique<TVRHUnit>();
  unit->Fields = prototype->Fields;
  setName(*unit, N);
  unit->LongDescription = prototype->LongDescription;
  unit->ScreenName = N;
  unit->GroupName = N;
  unit->DeadPageLines = prototype->DeadPageLines;
  unit->Modified = true;
  ws.units.noteAdded(ws.units.add(N, std::move(unit)).unit.get());

  const int added = ws.units.find(N);
  if (added < 0) {
    ws.dialogs.inform("Не удалось добавить юнит в список: " + q(cp1251ToUtf8(N)) + "!");
    return -1;
  }
  const std::string caption = cp1251ToUtf8(ws.units.row(static_cast<std::size_t>(sel)).caption);
  if (ws.dialogs.confirm("Копировать файлы описания юнита: " + q(caption) + " ?" + kCrLf +
                         "Внимание! ВСЕ файлы описания юнита НЕОБХОДИМЫ. Они будут повторять прототип, " + kCrLf +
                         "Если Вы их не скопируете сейчас, это придется делать потом вручную!"))
    CopyUnitFileSet(ws, P, N);
  return added;
}

void CopyUnitFileSet(Workspace& ws, const std::string& P, const std::string& N) {
  Dialogs& d = ws.dialogs;
  const std::string Pu = cp1251ToUtf8(P), Nu = cp1251ToUtf8(N);
  int from = ws.units.find(P);
  if (from < 0) {
    d.inform("Прототип для копирования юнита не найден: " + q(Pu) + " Копирование файлов прервано!");
    return;
  }
  const TVRHUnit* prototype = ws.units.row(static_cast<std::size_t>(from)).unit.get();
  if (!prototype) {
    d.inform("Обьект прототипа юнита в списке пуст: " + q(Pu) + " Копирование файлов прервано!");
    return;
  }
  int to = ws.units.find(N);
  if (to < 0) {
    d.inform("Юнит для копирования из прототипа не найден: " + q(Nu) + " Копирование файлов прервано!");
    return;
  }
  TVRHUnit* unit = ws.units.row(static_cast<std::size_t>(to)).unit.get();
  if (!unit) {
    d.inform("Обьект юнита в списке пуст: " + q(Nu) + " Копирование файлов прервано!");
    return;
  }
  unit->Files.clear();
  unit->Folders.clear();
  // Every copy below the game folder, and never through a folder link.
  fs::WriteArea area(ws.gameFolder());

  LeftInPlace skipped;
  FailureList failures;
  // A copy never takes the place of a file or folder that belongs to no unit.
  const SharedPlaces shared = SharedPlacesOf(ws);
  const std::string sharedTarget = "на месте копии общая папка или файл игры";
  const std::string sameFile = "это тот же файл прототипа (имена отличаются только регистром букв)";
  const std::string noName = "в имени нет имени прототипа " + q(Pu);
  // The lists are copied: the prototype's record is not touched, but stay safe if it
  // were the new unit itself.
  const std::vector<std::string> files = prototype->Files, folders = prototype->Folders;
  // The folders are listed before anything is copied, so the progress counts every file.
  std::vector<std::vector<std::string>> insideOf;
  std::size_t total = files.size() + folders.size();
  for (const std::string& D : folders) {
    insideOf.push_back(filesIn(D));
    total += insideOf.back().size();
  }
  ProgressReport progress(d, "Копирование файлов юнита " + q(Nu), total);
  std::size_t done = 0;
  // Every copy goes into one batch, put in place with one sync when the copying ends
  // (also when it was stopped: what was copied so far stays).
  fs::WriteBatch batch;
  std::set<std::string> preparedTargets;  // upper-cased, as the file system compares them
  TargetNames targets;
  auto finish = [&] {
    if (batch.pending() > 0 && !batch.commit()) {
      const fs::WriteFailure& f = batch.failure();
      d.error("Не удалось записать файл: " + quoted(f.path) + " (" + f.reason + ")." + kCrLf +
              "Файлы, которые не встали на место, не скопированы.");
      std::erase_if(unit->Files, [](const std::string& p) { return !fs::exists(p); });
      std::erase_if(unit->Folders, [](const std::string& p) { return !fs::isDir(p); });
    }
    skipped.report(d, "Не скопировано:");
    failures.report(d, "Не удалось скопировать:");
  };
  auto abortAsked = [&](const std::string& text) { return d.confirm(text + " Прервать дальнейшее копирование?"); };

  for (const std::string& S : files) {
    if (!progress.step(done++)) return finish();
    std::string T = ReplaceUnitNameInPath(S, Pu, Nu, true);
    if (T.empty()) {
      skipped.add(S, noName);
      continue;
    }
    const auto [target, exists] = targets.lookup(T);
    if (shared.holds(target)) {
      skipped.add(S, sharedTarget);
      continue;
    }
    if (exists && fs::sameFile(S, target)) {  // copying a file onto itself would only risk it
      skipped.add(S, sameFile);
      continue;
    }
    // A path listed twice (a search folder named twice) is copied once; the second
    // time its target already holds the copy, as it would without the batch.
    const bool prepared = !preparedTargets.insert(asciiUpper(target)).second;
    if (prepared || exists) {
      if (!d.confirmDestructive("Файл существует:" + quoted(target) + ". Переписать его из прототипа?") || prepared) {
        unit->Files.push_back(target);
        continue;
      }
    }
    fs::WriteFailure failure;
    if (CopyFileContents(S, target, &batch, &failure)) {
      unit->Files.push_back(target);
      targets.add(target);
      continue;
    }
    failures.add(quoted(S), failure.reason);
    if (abortAsked("Ошибка при копировании файла: " + quoted(S) + " в файл:" + quoted(T) + ".")) return finish();
  }

  for (std::size_t k = 0; k < folders.size(); ++k) {
    const std::string& D = folders[k];
    const std::vector<std::string>& inside = insideOf[k];
    if (!progress.step(done++)) return finish();
    std::string TD = ReplaceUnitNameInPath(D, Pu, Nu, false);
    if (TD.empty()) {
      skipped.add(D, noName);
      continue;
    }
    if (shared.holds(TD)) {
      skipped.add(D, sharedTarget);
      continue;
    }
    if (fs::sameFile(D, TD)) {
      skipped.add(D, "это та же директория прототипа (имена отличаются только регистром букв)");
      continue;
    }
    // A new folder is made in the batch: it appears with its files, or not at all.
    bool created = true;
    // A folder already there (or made by the batch) is used as it is; a link is refused by
    // name rather than by the batch's reason.
    if (!fs::isLink(TD) && batch.makeFolder(TD, false)) {
      unit->Folders.push_back(fs::resolve(TD));
    } else {
      created = false;
      failures.add(quoted(TD), fs::isLink(TD) ? "это ссылка на другую директорию" : batch.failure().reason);
      if (abortAsked("Ошибка при создании директории: " + quoted(TD) + ".")) return finish();
    }
    const std::string base = created ? fs::resolve(TD) : TD;
    for (const std::string& F : inside) {
      if (!progress.step(done++)) return finish();
      const auto [target, exists] = targets.lookup(base + "/" + fs::fileNameOf(F));
      if (!preparedTargets.insert(asciiUpper(target)).second) continue;  // a folder listed twice
      if (exists) {
        if (!d.confirmDestructive("Файл существует:" + quoted(target) + ". Переписать его из прототипа?")) continue;
        if (fs::sameFile(F, target)) continue;
      }
      fs::WriteFailure failure;
      if (CopyFileContents(F, target, &batch, &failure)) continue;
      failures.add(quoted(F), failure.reason);
      if (abortAsked("Ошибка при копировании файла: " + quoted(F) + " в директорию:" + quoted(TD) + "."))
        return finish();
    }
  }
  finish();
}

}  // namespace vh
