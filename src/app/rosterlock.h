#pragma once
// One editor per roster: a roster that may be changed is locked by an advisory lock file
// beside its unit file, which names the holder. The window holds the lock while the roster
// is loaded (a second window may open it read-only); a command that may write takes it before
// it loads, so that it reads what the holder saved, and waits a few seconds for it.
#include <string>

#include "app/window.h"

namespace vh {

// The lock file of a unit file: hidden, beside it.
std::string RosterLockPath(const std::string& unitFile);

enum class LockWait {
  AskReadOnly,  // the window: when another holds it, ask whether to open the roster read-only
  Wait,         // a command: wait for it, then refuse naming the holder
};
// How long a command waits for the lock, in milliseconds.
inline constexpr int kLockWaitMs = 5000;

// Takes the lock of the roster at path for mw (letting go of the one it held for another
// roster). True when the roster may be loaded: the lock is held, it cannot be made at all
// (a read-only folder: nothing can be written there either), or the user chose to open it
// read-only (mw.readOnly is then set). False (nothing changed) when the user declined, or a
// command waited in vain (after an error box naming the holder).
bool TakeRosterLock(MainWindow& mw, const std::string& path, LockWait wait, int waitMs = kLockWaitMs);

// "Загрузить" without its dialog: the lock as the window takes it, then the load. False when
// the roster was not loaded (the user declined to open it read-only).
bool OpenUnitFile(MainWindow& mw, const std::string& path);
// A command that may write: the lock, waiting for it, then the load. False (after an error
// box) when another process held the roster all the time.
bool LoadForChange(MainWindow& mw, const std::string& path);

}  // namespace vh
