#include "unitops/unitops.h"

#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "unitops/copyfile.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {
namespace {

const char* const kCrLf = "\r\n";

std::string q(const std::string& text) { return "\"" + text + "\""; }
std::string shown(const std::string& path) { return fs::native(path); }

// The first occurrence of name in text, ASCII letter case ignored, or npos.
std::size_t findCaseBlind(std::string_view text, std::string_view name) {
  if (name.empty()) return std::string_view::npos;
  return asciiUpper(text).find(asciiUpper(name));
}

// Whether an entry named entryName would be found for the unit unitName (UTF-8) by
// the file set search: a folder named exactly like the unit, or a file whose name
// goes on after the unit's name with "_W.", "_S.", "X" or ".".
bool belongsByName(const std::string& entryName, bool folder, const std::string& unitName) {
  if (unitName.empty() || unitName.find_first_of("\\/") != std::string::npos) return false;
  const std::string upper = asciiUpper(entryName);
  const std::string unit = asciiUpper(unitName);
  if (folder) return upper == unit;
  if (upper.compare(0, unit.size(), unit) != 0) return false;
  std::string_view rest = std::string_view(upper).substr(unit.size());
  return rest.starts_with("_W.") || rest.starts_with("_S.") || rest.starts_with('X') || rest.starts_with('.');
}

// The caption (UTF-8) of another unit of the list whose file set also holds path, or
// "" when it belongs to none. Deleting or moving such a file would take it from a unit
// the user did not choose.
std::string otherOwner(const Workspace& ws, int self, const std::string& path, bool folder) {
  const std::string name = fs::fileNameOf(path);
  const std::string resolved = fs::resolve(path);
  for (std::size_t i = 0; i < ws.units.size(); ++i) {
    if (static_cast<int>(i) == self) continue;
    const UnitRow& row = ws.units.row(i);
    const std::string unitName = cp1251ToUtf8(row.caption);
    if (belongsByName(name, folder, unitName)) return unitName;
    if (!row.unit) continue;
    // The lists hold the paths as found on disk, so comparing texts is enough (a run
    // over every mod unit must not look at the disk for every path of every unit).
    for (const std::string& p : folder ? row.unit->Folders : row.unit->Files)
      if (p == path || p == resolved) return unitName;
  }
  return {};
}

// What an operation left in place, and why, for its one closing message.
struct LeftInPlace {
  std::vector<std::string> lines;
  void add(const std::string& path, const std::string& why) { lines.push_back(q(shown(path)) + " - " + why); }
  void report(Dialogs& dialogs, const std::string& heading) const {
    if (lines.empty()) return;
    std::string text = heading;
    for (const std::string& l : lines) text += kCrLf + l;
    dialogs.inform(text);
  }
};

std::string ownedBy(const std::string& unit) { return "принадлежит также юниту " + q(unit); }

// The plain files directly inside a folder, as full paths, in listing order.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<fs::Entry> entries;
  std::vector<std::string> out;
  if (!fs::list(folder, entries)) return out;
  std::string base = fs::resolve(folder);
  if (!base.empty() && base.back() != '/') base += '/';
  for (const fs::Entry& e : entries)
    if (!e.directory) out.push_back(base + e.name);
  return out;
}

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

bool isStock(const Workspace& ws, const std::string& caption) {
  // The warnings of delete and rename compare names exactly, letter case included.
  for (const std::string& s : ws.settings.stockUnits)
    if (s == caption) return true;
  return false;
}

void setName(TVRHUnit& unit, const std::string& name) {
  if (unit.Fields.empty())
    unit.Fields.push_back(name);
  else
    unit.Fields.set(field::Name, name);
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
  if (name.empty())
    return "Недопустимо вводить пустое имя юнита: " + q(n) + " !" + kCrLf +
           "Используйте в названии только английские буквы.";
  for (char c : name) {
    auto code = static_cast<unsigned char>(c);
    if (code < 65 || code > 122)
      return "Недопустимое имя юнита: " + q(n) + " !" + kCrLf + "Используйте только английские буквы.";
    // "\" lies among the letters in the code table, but in a path it separates folders.
    if (c == '\\')
      return "Недопустимое имя юнита: " + q(n) + " !" + kCrLf +
             "Символ \"\\\" разделяет папки и не может быть в имени юнита.";
  }
  if (ws.units.find(name) >= 0) return "Такое имя уже есть в списке: " + q(n) + "!";
  return {};
}

std::string RenameNameProblem(const std::string& name) {
  const std::string n = cp1251ToUtf8(name);
  if (name.empty())
    return "Недопустимо вводить пустое имя юнита: " + q(n) + " !" + kCrLf +
           "Используйте в названии только английские буквы.";
  if (name.find_first_of("\\/") != std::string::npos || name == "." || name == "..")
    return "Недопустимое имя юнита: " + q(n) + " !" + kCrLf +
           "Имя не может содержать \"\\\" или \"/\" и не может быть \".\" или \"..\".";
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
      d.error("Не удалось записать файл: " + q(shown(f.path)) + " (" + f.reason + ")." + kCrLf +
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
    if (exists && fs::sameFile(S, target)) {  // copying a file onto itself would only risk it
      skipped.add(S, sameFile);
      continue;
    }
    // A path listed twice (a search folder named twice) is copied once; the second
    // time its target already holds the copy, as it would without the batch.
    const bool prepared = !preparedTargets.insert(asciiUpper(target)).second;
    if (prepared || exists) {
      if (!d.confirmDestructive("Файл существует:" + q(shown(target)) + ". Переписать его из прототипа?") || prepared) {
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
    failures.add(q(shown(S)), failure.reason);
    if (abortAsked("Ошибка при копировании файла: " + q(shown(S)) + " в файл:" + q(shown(T)) + ".")) return finish();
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
    if (fs::sameFile(D, TD)) {
      skipped.add(D, "это та же директория прототипа (имена отличаются только регистром букв)");
      continue;
    }
    // A new folder is made in the batch: it appears with its files, or not at all.
    bool created = true;
    if (batch.hasFolder(TD) && !fs::isLink(TD) && batch.makeFolder(TD, false)) {
      unit->Folders.push_back(fs::resolve(TD));
    } else if (!fs::isDir(TD) && batch.makeFolder(TD, false)) {
      unit->Folders.push_back(fs::resolve(TD));
    } else {
      created = false;
      failures.add(q(shown(TD)), fs::isLink(TD) ? "это ссылка на другую директорию" : batch.failure().reason);
      if (abortAsked("Ошибка при создании директории: " + q(shown(TD)) + ".")) return finish();
    }
    const std::string base = created ? fs::resolve(TD) : TD;
    for (const std::string& F : inside) {
      if (!progress.step(done++)) return finish();
      const auto [target, exists] = targets.lookup(base + "/" + fs::fileNameOf(F));
      if (!preparedTargets.insert(asciiUpper(target)).second) continue;  // a folder listed twice
      if (exists) {
        if (!d.confirmDestructive("Файл существует:" + q(shown(target)) + ". Переписать его из прототипа?")) continue;
        if (fs::sameFile(F, target)) continue;
      }
      fs::WriteFailure failure;
      if (CopyFileContents(F, target, &batch, &failure)) continue;
      failures.add(q(shown(F)), failure.reason);
      if (abortAsked("Ошибка при копировании файла: " + q(shown(F)) + " в директорию:" + q(shown(TD)) + "."))
        return finish();
    }
  }
  finish();
}

bool DeleteUnit(Workspace& ws) {
  const int sel = ws.units.selectedIndex();
  if (sel < 0) return false;
  Dialogs& d = ws.dialogs;
  const std::string caption = ws.units.row(static_cast<std::size_t>(sel)).caption;
  const std::string shownCaption = cp1251ToUtf8(caption);
  if (!d.confirmDestructive("Удалить юнит: " + q(shownCaption) + " ?" + kCrLf +
                 "Внимание! Вместе с юнитом будут физически удалены ВСЕ файлы описания юнита, " + kCrLf +
                 "- со всеми картинками анимацией движения и пр."))
    return false;
  if (isStock(ws, caption) &&
      !d.confirmDestructive("Юнит: " + q(shownCaption) + " - это собственный юнит игры Varnholt!" + kCrLf +
                 "Удаление его файлов может нарушить работоспособность и баланс игры." + kCrLf +
                 "Рекомендуется удалить юнит вручную, только из файла описания. Удалить всё равно?"))
    return false;
  const TVRHUnit* unit = ws.units.row(static_cast<std::size_t>(sel)).unit.get();
  if (!unit) return false;

  // Nothing outside the game folder, and nothing through a folder link.
  fs::WriteArea area(ws.gameFolder());
  LeftInPlace left;
  FailureList failures;
  auto removeFile = [&](const std::string& path) {
    std::string reason;
    if (fs::removeFile(path, &reason)) return;
    failures.add(q(shown(path)), reason);
    d.inform("Не могу удалить файл: " + q(shown(path)) + "!");
  };
  ProgressReport progress(d, "Удаление файлов юнита " + q(shownCaption), unit->Files.size() + unit->Folders.size(),
                          false);
  std::size_t done = 0;
  for (const std::string& path : unit->Files) {
    progress.step(done++);
    if (std::string owner = otherOwner(ws, sel, path, false); !owner.empty()) {
      left.add(path, ownedBy(owner));
      continue;
    }
    removeFile(path);
  }
  for (const std::string& D : unit->Folders) {
    progress.step(done++);
    if (std::string owner = otherOwner(ws, sel, D, true); !owner.empty()) {
      left.add(D, ownedBy(owner));
      continue;
    }
    if (fs::isLink(D)) {
      // A link leads elsewhere: what it points to is not this unit's to delete.
      failures.add(q(shown(D)), "это ссылка на другую директорию, она не удалена");
      continue;
    }
    fs::sweepLeftovers(fs::resolve(D));  // what a crashed writer left inside goes too
    for (const std::string& file : filesIn(D)) removeFile(file);
    std::string reason;
    if (!fs::removeEmptyDir(D, &reason)) {
      failures.add(q(shown(D)), reason);
      d.inform("Не могу удалить директорию: " + q(shown(D)) + "!");
    }
  }
  left.report(d, "Оставлено на месте:");
  failures.report(d, "Не удалось удалить:");
  const UnitRow& gone = ws.units.row(static_cast<std::size_t>(sel));
  const UnitId goneId = gone.id;
  const std::string goneCaption = cp1251ToUtf8(gone.caption);
  ws.units.remove(static_cast<std::size_t>(sel));
  ws.units.select(-1);
  // The unit's edits can no longer be taken back; the other units' stay.
  ws.history.forgetUnit(goneId, goneCaption);
  return true;
}

void RenameUnitFile(Dialogs& dialogs, const std::string& source, const std::string& target) {
  if (!fs::sameFile(source, target) && fs::exists(target)) {
    if (!fs::removeFile(target)) dialogs.inform("Не могу удалить файл: " + q(shown(target)) + "!");
  }
  if (!fs::moveTo(source, target))
    dialogs.inform("Не могу переименовать файл: " + q(shown(source)) + " в новое имя: " + q(shown(target)));
}

bool RenameUnit(Workspace& ws) {
  const int sel = ws.units.selectedIndex();
  if (sel < 0) return false;
  Dialogs& d = ws.dialogs;
  {
    const std::string caption = ws.units.row(static_cast<std::size_t>(sel)).caption;
    if (isStock(ws, caption) &&
        !d.confirmDestructive("Юнит: " + q(cp1251ToUtf8(caption)) + " - это собственный юнит игры Varnholt!" + kCrLf +
                   "Переименование его файлов может нарушить работоспособность и баланс игры." + kCrLf +
                   "Переименовать всё равно?"))
      return false;
  }
  TVRHUnit* unit = ws.units.row(static_cast<std::size_t>(sel)).unit.get();
  if (!unit) return false;
  const std::string O(unit->field(field::Name));
  std::string N = O;
  std::optional<std::string> entered = d.askNewName(cp1251ToUtf8(O));
  if (!entered) return false;
  bool lossless = true;
  N = utf8ToCp1251(*entered, &lossless);
  std::string problem = RenameNameProblem(N);
  if (problem.empty() && !lossless)
    problem = "Недопустимое имя юнита: " + q(*entered) + " !" + kCrLf +
              "В имени есть буквы, которых нет в кодировке файлов игры.";
  if (!problem.empty()) {
    d.inform(problem);
    return false;
  }
  if (ws.units.find(N) >= 0) {
    d.message(MessageKind::Confirmation,
              "Юнит: " + q(cp1251ToUtf8(N)) + " - уже существует! Переименовывать в существующее имя нельзя.",
              Buttons::Ok);
    return false;
  }
  setName(*unit, N);
  ws.units.row(static_cast<std::size_t>(sel)).caption = N;

  const std::string Ou = cp1251ToUtf8(O), Nu = cp1251ToUtf8(N);
  const std::string noName = "в имени нет имени юнита " + q(Ou);
  LeftInPlace left;
  FailureList failures;
  ProgressReport progress(d, "Переименование файлов юнита " + q(Nu), unit->Files.size() + unit->Folders.size(),
                          false);
  std::size_t done = 0;
  // All or nothing: every move is recorded, and the first that fails puts back those made.
  fs::WriteArea area(ws.gameFolder());
  fs::MoveJournal journal;
  std::string failed;  // the message of the move that failed
  auto move = [&](const std::string& from, const std::string& to, bool replace) {
    std::string reason;
    if (journal.move(from, to, replace, &reason)) return true;
    failed = "Не могу переименовать файл: " + q(shown(from)) + " в новое имя: " + q(shown(to)) + "\r\n" + reason + ".";
    return false;
  };

  std::vector<std::string> files;
  for (const std::string& S : unit->Files) {
    if (!failed.empty()) break;
    progress.step(done++);
    if (std::string owner = otherOwner(ws, sel, S, false); !owner.empty()) {
      left.add(S, ownedBy(owner));  // it stays with that unit, not with this one
      continue;
    }
    std::string T = ReplaceUnitNameInPath(S, Ou, Nu, true);
    if (T.empty()) {
      left.add(S, noName);
      files.push_back(S);
      continue;
    }
    if (!fs::sameFile(S, T) && fs::exists(T)) {
      if (std::string owner = otherOwner(ws, sel, T, false); !owner.empty()) {
        left.add(S, "на месте нового имени файл юнита " + q(owner));
        files.push_back(S);
        continue;
      }
    }
    if (move(S, T, true)) files.push_back(fs::literalTarget(T));
  }

  std::vector<std::string> folders;
  for (const std::string& D : unit->Folders) {
    if (!failed.empty()) break;
    progress.step(done++);
    if (std::string owner = otherOwner(ws, sel, D, true); !owner.empty()) {
      left.add(D, ownedBy(owner));
      continue;
    }
    std::string TD = ReplaceUnitNameInPath(D, Ou, Nu, false);
    if (TD.empty()) {
      left.add(D, noName);
      folders.push_back(D);
      continue;
    }
    if (fs::sameFile(D, TD)) {
      // Only the letter case changes: the folder is renamed as it stands, never emptied.
      if (move(D, TD, false)) folders.push_back(fs::literalTarget(TD));
      continue;
    }
    if (fs::exists(TD)) {
      if (std::string owner = otherOwner(ws, sel, TD, true); !owner.empty()) {
        left.add(D, "на месте нового имени директория юнита " + q(owner));
        folders.push_back(D);
        continue;
      }
    }
    if (fs::isLink(D)) {
      // Its files lie elsewhere: moving them in would empty a folder outside the game.
      failed = "Директория юнита " + q(shown(D)) + " - ссылка на другое место, её файлы не переносятся.";
      break;
    }
    const std::vector<std::string> inside = filesIn(D);
    std::string reason;
    if (!fs::isDir(TD) && !journal.makeDir(TD, &reason)) {
      failed = "Не могу создать директорию: " + q(shown(TD)) + "!\r\n" + reason + ".";
      break;
    }
    const std::string base = fs::resolve(TD);
    for (const std::string& F : inside)
      if (!move(F, base + "/" + fs::fileNameOf(F), true)) break;
    if (!failed.empty()) break;
    // A folder that still holds a sub-folder stays beside the new one, as it is.
    if (!journal.removeDir(D, &reason)) {
      failures.add(q(shown(D)), reason);
      d.inform("Не могу удалить директорию: " + q(shown(D)) + "!");
    }
    folders.push_back(base);
  }

  if (!failed.empty()) {
    // Nothing of it stays: the files go back to their names, and the unit keeps its own.
    journal.rollback();
    setName(*unit, O);
    ws.units.row(static_cast<std::size_t>(sel)).caption = O;
    std::string text = failed + "\r\nПереименование юнита " + q(Ou) + " отменено.";
    if (!journal.notRestored().empty()) {
      text += " Не удалось вернуть на место:";
      for (const std::string& p : journal.notRestored()) text += "\r\n" + q(shown(p));
    } else {
      text += " Все его файлы остались под прежними именами.";
    }
    d.error(text);
    return false;
  }
  journal.commit();
  ws.units.noteRenamed(unit);
  ws.history.forgetNameEdits(ws.units.row(static_cast<std::size_t>(sel)).id, Nu);
  unit->Files = std::move(files);
  unit->Folders = std::move(folders);
  left.report(d, "Оставлено на месте:");
  failures.report(d, "Не удалось:");
  return true;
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
  if (!ws.dialogs.confirmDestructive("Копировать файл: " + q(shown(*chosen)) + " на место файла: " + q(shown(file)) + " ?"))
    return;
  fs::WriteArea area(ws.gameFolder());
  if (!CopyFileContents(*chosen, file))
    ws.dialogs.inform("Скопировать файл: " + q(shown(*chosen)) + " на место файла: " + q(shown(file)) + " не удалось.");
}

void CommonFileAction(Workspace& ws, const std::string& file) {
  if (!file.empty()) ws.dialogs.editTextFile(file);
}

}  // namespace vh
