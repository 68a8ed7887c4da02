// "Удалить": the selected unit goes, with the files and folders it owns.
#include "unitops/common.h"
#include "unitops/unitops.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

using namespace unitops;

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

  // Nothing outside the game folder, and nothing through a folder link. Only what the
  // unit owns goes: nothing another listed unit has a claim on, nothing that belongs to
  // no unit.
  fs::WriteArea area(ws.gameFolder());
  const Claims claims(ws, sel);
  LeftInPlace left;
  FailureList failures;
  auto removeFile = [&](const std::string& path) {
    std::string reason;
    if (fs::removeFile(path, &reason)) return;
    failures.add(quoted(path), reason);
    d.inform("Не могу удалить файл: " + quoted(path) + "!");
  };
  ProgressReport progress(d, "Удаление файлов юнита " + q(shownCaption), unit->Files.size() + unit->Folders.size(),
                          false);
  std::size_t done = 0;
  for (const std::string& path : unit->Files) {
    progress.step(done++);
    if (std::string why = claims.otherClaim(path, false, shownCaption); !why.empty()) {
      left.add(path, why);
      continue;
    }
    removeFile(path);
  }
  for (const std::string& D : unit->Folders) {
    progress.step(done++);
    if (std::string why = claims.otherClaim(D, true, shownCaption); !why.empty()) {
      left.add(D, why);
      continue;
    }
    if (fs::isLink(D)) {
      // A link leads elsewhere: what it points to is not this unit's to delete.
      failures.add(quoted(D), "это ссылка на другую директорию, она не удалена");
      continue;
    }
    fs::sweepLeftovers(fs::resolve(D));  // what a crashed writer left inside goes too
    for (const std::string& file : filesIn(D)) removeFile(file);
    std::string reason;
    if (!fs::removeEmptyDir(D, &reason)) {
      failures.add(quoted(D), reason);
      d.inform("Не могу удалить директорию: " + quoted(D) + "!");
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

}  // namespace vh
