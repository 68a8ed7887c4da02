// "Переименовать": the selected unit takes a new name, and its files and folders with it.
#include <map>

#include "catalogue/entryrules.h"
#include "unitops/common.h"
#include "unitops/unitops.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

using namespace unitops;

namespace {

// A file or folder takes the new name as given: never an existing entry of a name that
// differs only in letter case (that is another file, unless the file system itself
// ignores case). True when something other than the source has that name, so that the
// move would replace it.
bool takesAnotherPlace(const std::string& source, const std::string& target) {
  return fs::occupied(target) && !fs::sameFile(source, fs::literalTarget(target));
}

std::string replaceQuestion(const std::string& target, const std::string& source) {
  return "Файл существует:" + quoted(target) + ". Заменить его файлом " + quoted(source) + "?";
}

}  // namespace

RenameResult RenameUnit(Workspace& ws) {
  const int sel = ws.units.selectedIndex();
  if (sel < 0) return RenameResult::Declined;
  Dialogs& d = ws.dialogs;
  {
    const std::string caption = ws.units.row(static_cast<std::size_t>(sel)).caption;
    if (isStock(ws, caption) &&
        !d.confirmDestructive("Юнит: " + q(cp1251ToUtf8(caption)) + " - это собственный юнит игры Varnholt!" + kCrLf +
                              "Переименование его файлов может нарушить работоспособность и баланс игры." + kCrLf +
                              "Переименовать всё равно?"))
      return RenameResult::Declined;
  }
  TVRHUnit* unit = ws.units.row(static_cast<std::size_t>(sel)).unit.get();
  if (!unit) return RenameResult::Declined;
  const std::string O(unit->field(field::Name));
  std::optional<std::string> entered = d.askNewName(cp1251ToUtf8(O));
  if (!entered) return RenameResult::Declined;
  std::string N;
  if (NameRefusal refusal = JudgeEnteredName(ws, *entered, N)) {
    d.inform(refusal.message);
    return RenameResult::Refused;
  }
  if (ws.units.find(N) >= 0) {
    d.message(MessageKind::Confirmation,
              "Юнит: " + q(cp1251ToUtf8(N)) + " - уже существует! Переименовывать в существующее имя нельзя.",
              Buttons::Ok);
    return RenameResult::Refused;
  }
  // Whose each path is, judged before the unit takes its new name.
  const Claims claims(ws, sel);
  setName(*unit, N);
  ws.units.row(static_cast<std::size_t>(sel)).caption = N;

  const std::string Ou = cp1251ToUtf8(O), Nu = cp1251ToUtf8(N);
  const std::string noName = "в имени нет имени юнита " + q(Ou);
  const std::string kept = "не переименован: Вы оставили файл с новым именем";
  LeftInPlace left;
  FailureList failures;
  ProgressReport progress(d, "Переименование файлов юнита " + q(Nu), unit->Files.size() + unit->Folders.size(),
                          false);
  std::size_t done = 0;
  // All or nothing: every move is recorded, and the first that fails puts back those made.
  fs::WriteArea area(ws.gameFolder());
  fs::MoveJournal journal;
  std::string failed;  // the message of the move that failed
  auto move = [&](const std::string& from, const std::string& to) {
    std::string reason;
    if (journal.move(from, to, true, &reason)) return true;
    failed = "Не могу переименовать файл: " + quoted(from) + " в новое имя: " + quoted(to) + "\r\n" + reason + ".";
    return false;
  };
  // A path listed twice (a search folder named twice) moves once; the second time its
  // file is already under the new name.
  std::map<std::string, std::string> moved;  // source path as listed -> its new path
  auto movedBefore = [&](const std::string& source, std::vector<std::string>& list) {
    auto it = moved.find(source);
    if (it == moved.end()) return false;
    list.push_back(it->second);
    return true;
  };

  std::vector<std::string> files;
  for (const std::string& S : unit->Files) {
    if (!failed.empty()) break;
    progress.step(done++);
    if (movedBefore(S, files)) continue;
    if (std::string why = claims.otherClaim(S, false, Ou); !why.empty()) {
      left.add(S, why);  // it stays where it is, and not in this unit's list
      continue;
    }
    std::string T = ReplaceUnitNameInPath(S, Ou, Nu, true);
    if (T.empty()) {
      left.add(S, noName);
      files.push_back(S);
      continue;
    }
    T = fs::literalTarget(T);
    if (takesAnotherPlace(S, T)) {
      if (std::string why = claims.otherClaim(T, false, Nu); !why.empty()) {
        left.add(S, "новое имя занято: " + quoted(T) + " " + why);
        files.push_back(S);
        continue;
      }
      if (!d.confirmDestructive(replaceQuestion(T, S))) {
        left.add(S, kept);
        files.push_back(T);  // the file of the new name is the unit's now
        moved[S] = T;
        continue;
      }
    }
    if (!move(S, T)) break;
    files.push_back(T);
    moved[S] = T;
  }

  std::vector<std::string> folders;
  for (const std::string& D : unit->Folders) {
    if (!failed.empty()) break;
    progress.step(done++);
    if (movedBefore(D, folders)) continue;
    if (std::string why = claims.otherClaim(D, true, Ou); !why.empty()) {
      left.add(D, why);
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
      if (!move(D, TD)) break;
      folders.push_back(fs::literalTarget(TD));
      moved[D] = folders.back();
      continue;
    }
    if (fs::exists(TD)) {
      if (std::string why = claims.otherClaim(fs::resolve(TD), true, Nu); !why.empty()) {
        left.add(D, "новое имя занято: " + quoted(fs::resolve(TD)) + " " + why);
        folders.push_back(D);
        continue;
      }
    }
    if (fs::isLink(D)) {
      // Its files lie elsewhere: moving them in would empty a folder outside the game.
      failed = "Директория юнита " + quoted(D) + " - ссылка на другое место, её файлы не переносятся.";
      break;
    }
    const std::vector<std::string> inside = filesIn(D);
    std::string reason;
    if (!fs::isDir(TD) && !journal.makeDir(TD, &reason)) {
      failed = "Не могу создать директорию: " + quoted(TD) + "!\r\n" + reason + ".";
      break;
    }
    const std::string base = fs::resolve(TD);
    bool allMoved = true;
    for (const std::string& F : inside) {
      const std::string target = base + "/" + fs::fileNameOf(F);
      if (takesAnotherPlace(F, target) && !d.confirmDestructive(replaceQuestion(target, F))) {
        allMoved = false;  // the file there stays, and this one in the old folder
        continue;
      }
      if (!move(F, target)) break;
    }
    if (!failed.empty()) break;
    if (!allMoved) {
      left.add(D, "в ней остались файлы, которые Вы не стали переписывать");
    } else if (!journal.removeDir(D, &reason)) {
      // A folder that still holds a sub-folder stays beside the new one, as it is.
      failures.add(quoted(D), reason);
      d.inform("Не могу удалить директорию: " + quoted(D) + "!");
    }
    folders.push_back(base);
    moved[D] = base;
  }

  if (!failed.empty()) {
    // Nothing of it stays: the files go back to their names, and the unit keeps its own.
    journal.rollback();
    setName(*unit, O);
    ws.units.row(static_cast<std::size_t>(sel)).caption = O;
    std::string text = failed + "\r\nПереименование юнита " + q(Ou) + " отменено.";
    if (!journal.notRestored().empty()) {
      text += " Не удалось вернуть на место:";
      for (const std::string& p : journal.notRestored()) text += "\r\n" + quoted(p);
    } else {
      text += " Все его файлы остались под прежними именами.";
    }
    d.error(text);
    return RenameResult::Failed;
  }
  journal.commit();
  ws.units.noteRenamed(unit);
  ws.history.forgetNameEdits(ws.units.row(static_cast<std::size_t>(sel)).id, Nu);
  unit->Files = std::move(files);
  unit->Folders = std::move(folders);
  left.report(d, "Оставлено на месте:");
  failures.report(d, "Не удалось:");
  return RenameResult::Renamed;
}

}  // namespace vh
