#include "app/rosterlock.h"

#include <chrono>
#include <thread>

#include "app/editor.h"
#include "platform/fs.h"

namespace vh {
namespace {

std::string holderText(const fs::FileLock& lock) {
  return lock.holder().empty() ? std::string("другая программа") : "\"" + lock.holder() + "\"";
}

}  // namespace

std::string RosterLockPath(const std::string& unitFile) {
  return fs::folderOf(unitFile) + "." + fs::fileNameOf(unitFile) + ".lock";
}

bool TakeRosterLock(MainWindow& mw, const std::string& path, LockWait wait, int waitMs) {
  const std::string lockPath = fs::resolve(RosterLockPath(fs::resolve(path)));
  // This window holds it already: a second opening would find itself in the way.
  if (mw.rosterLock && mw.rosterLockPath == lockPath) {
    mw.readOnly = false;
    return true;
  }
  auto lock = std::make_shared<fs::FileLock>();
  const std::string holder = fs::processDescription() + (wait == LockWait::Wait ? ", командная строка" : ", редактор");
  fs::FileLock::Result result = lock->take(lockPath, holder);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (result == fs::FileLock::Result::Busy && wait == LockWait::Wait &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    result = lock->take(lockPath, holder);
  }
  bool readOnly = false;
  switch (result) {
    case fs::FileLock::Result::Taken:
      break;
    case fs::FileLock::Result::Unavailable:
      // No lock file can be made beside it: no other file can either, so nothing will be
      // written there. The roster is loaded as usual; a save reports why it cannot write.
      lock.reset();
      break;
    case fs::FileLock::Result::Busy:
      if (wait == LockWait::Wait) {
        mw.dialogs.error("Список юнитов \"" + fs::native(path) + "\" сейчас изменяет " + holderText(*lock) +
                         ". Дождитесь, пока он закончит, и повторите команду.");
        return false;
      }
      if (!mw.dialogs.confirm("Список юнитов \"" + fs::native(path) + "\" сейчас редактирует " + holderText(*lock) +
                              ".\r\nОткрыть его только для чтения?"))
        return false;
      lock.reset();
      readOnly = true;
      break;
  }
  mw.rosterLock = std::move(lock);
  mw.rosterLockPath = mw.rosterLock ? lockPath : std::string();
  mw.readOnly = readOnly;
  return true;
}

bool OpenUnitFile(MainWindow& mw, const std::string& path) {
  if (!TakeRosterLock(mw, path, LockWait::AskReadOnly)) return false;
  LoadUnitsFrom(mw, path);
  return true;
}

bool LoadForChange(MainWindow& mw, const std::string& path) {
  if (!TakeRosterLock(mw, path, LockWait::Wait)) return false;
  LoadUnitsFrom(mw, path);
  return true;
}

}  // namespace vh
