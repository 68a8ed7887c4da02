/*
 * Copies a mod's files between a source folder and a target folder on behalf of the export and the
 * import. Target paths come from cutting the source folder off a path and putting the rest below
 * the target, with each source folder's cut cached. Folder listings, made folders and existence
 * checks are cached for the whole operation, and every copy waits in one write batch until
 * finish() puts them all in place and reports the collected failures. expect() should come before
 * the copies so the progress dialog can count them.
 */
#include "mods/copying.h"

#include "mods/mods.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

bool ModCopier::copyFolderFiles(const std::string& dir, bool withParents, const std::string& source) {
  Dialogs& d = ws_.dialogs;
  const std::vector<std::string>& inside = filesIn(dir);
  // A folder outside the source has already been reported by target(), so it is skipped without
  // stopping the rest.
  std::optional<std::string> td = target(dir, true);
  if (!td) return true;
  const bool made = makeFolder(*td, withParents);
  // When the user declines to stop, the files are still tried, and each failure is asked about
  // again.
  if (!made && d.confirm("Ошибка при создании директории: " + quoted(*td) + ". Прервать дальнейшее копирование?"))
    return false;
  for (const std::string& f : inside) {
    if (!goOn()) return false;
    const std::string t = *td + "/" + fs::fileNameOf(f);
    if (isItself(f, t)) continue;
    // Declining the overwrite skips only this file.
    if (exists(t) && !d.confirmDestructive("Файл существует:" + quoted(t) + ". Переписать его из " + source + "?")) continue;
    if (!copy(f, t, true) && d.confirm("Ошибка при копировании файла: " + quoted(f) + " в директорию:" + quoted(*td) +
                                 ". Прервать дальнейшее копирование?"))
      return false;
  }
  return true;
}

std::size_t ModCopier::fileSetSize(const std::vector<std::string>& files, const std::vector<std::string>& folders) {
  std::size_t n = files.size();
  // Listing here fills the filesIn() cache early, so special files are reported as failures before
  // any copy starts.
  for (const std::string& dir : folders) n += filesIn(dir).size();
  return n;
}

std::string shownFolder(const std::string& path) {
  std::string folder = fs::native(path);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

ModCopier::ModCopier(Workspace& ws, const std::string& from, const std::string& to, std::string fromName,
                     bool skipLinks)
    : ws_(ws), from_(SettledFolder(from)), to_(SettledFolder(to)), fromName_(std::move(fromName)), skipLinks_(skipLinks) {
  // This is worked out once, because isItself() then treats every pair as the same file.
  sameFolder_ = fs::sameFile(from_, to_);
}

std::optional<std::string> ModCopier::relative(const std::string& path) {
  const std::string name = fs::fileNameOf(path);
  const std::string folder = fs::folderOf(path);
  // Paths without a usable folder or name part take the uncached route.
  if (from_.empty() || folder.empty() || name.empty() || name == "." || name == "..")
    return RelativeBelowSettled(from_, path);
  // The files of one folder share its look-up: the folder is settled once, the name kept.
  auto [it, fresh] = relativeFolders_.try_emplace(folder);
  if (fresh) {
    const std::string settled = SettledFolder(folder);
    // from_ ends with '/', so a source folder "C:/game/" matches "C:/game/units/" and gives
    // "units/", but not "C:/gamex/". A folder that does not match keeps the nullopt from
    // try_emplace, so its files are refused without settling the folder again.
    if (settled.size() >= from_.size() && settled.compare(0, from_.size(), from_) == 0)
      it->second = settled.substr(from_.size());
  }
  if (!it->second) return std::nullopt;
  return *it->second + name;
}

std::optional<std::string> ModCopier::target(const std::string& path, bool folder) {
  std::optional<std::string> rel = relative(path);
  if (!rel) {
    ws_.dialogs.inform(std::string(folder ? "Папка \"" : "Файл \"") + fs::native(path) + "\" лежит вне " + fromName_ +
                       " и не копируется.");
    return std::nullopt;
  }
  return to_ + *rel;
}

bool ModCopier::isItself(const std::string& from, const std::string& to) {
  // sameFile is asked only for targets the batch already holds, so new names cost no file-system
  // call.
  return sameFolder_ || (exists(to) && fs::sameFile(from, to));
}

bool ModCopier::exists(const std::string& target) { return batch_.holds(target); }

const std::vector<std::string>& ModCopier::filesIn(const std::string& dir) {
  auto [it, fresh] = files_.try_emplace(dir);
  if (fresh) {
    std::vector<std::string> special;
    ListFolderFiles(dir, it->second, &special, skipLinks_ ? &links_ : nullptr);
    // Special files are recorded once, because the listing is cached.
    for (const std::string& s : special) failures_.add(quoted(s), "это не обычный файл, он не копируется");
  }
  return it->second;
}

bool ModCopier::leaveOutLink(const std::string& path) {
  // A non-empty linkBelow result means the path is a link of the source or lies below one.
  if (!skipLinks_ || fs::linkBelow(from_, path).empty()) return false;
  links_.push_back(path);
  return true;
}

void ModCopier::leaveOutLinks(std::vector<std::string>& files, std::vector<std::string>& folders) {
  std::erase_if(files, [&](const std::string& p) { return leaveOutLink(p); });
  std::erase_if(folders, [&](const std::string& p) { return leaveOutLink(p); });
}

bool ModCopier::hasFolder(const std::string& folder) {
  // The last folder is checked first because consecutive copies usually share it.
  return folder == lastFolder_ || folders_.count(folder) || batch_.hasFolder(folder);
}

bool ModCopier::makeFolder(const std::string& folder, bool withParents) {
  // A folder met before has been looked at; any other, there or not, is looked at now: the
  // batch never writes into or through a link.
  if (folder == lastFolder_ || folders_.count(folder)) return true;
  if (!batch_.makeFolder(folder, withParents)) {
    failures_.add(quoted(folder), batch_.failure().reason);
    return false;
  }
  folders_.insert(folder);
  lastFolder_ = folder;
  return true;
}

// More files than this show the progress dialog.
constexpr std::size_t kHandful = 10;

void ModCopier::expect(std::size_t files) {
  total_ = files;
  // The dialog is made at most once, so a later call only changes total_.
  if (total_ > kHandful && !progress_) progress_.emplace(ws_.dialogs, "Копирование файлов мода", total_);
}

bool ModCopier::copy(const std::string& from, const std::string& to, bool fromListing) {
  if (progress_ && !progress_->step(done_)) {
    cancelled_ = true;
    // Returning true keeps a cancelled copy from being reported as a failure.
    return true;
  }
  ++done_;
  // Copies wait in the batch, so that thousands of small files cost one sync.
  fs::WriteFailure failure;
  if (fs::copyFile(from, to, {}, &failure, &batch_, fromListing)) return true;
  failures_.add(quoted(from), failure.reason);
  return false;
}

bool ModCopier::finish() {
  // The progress closes before any error box is shown.
  progress_.reset();
  const bool placed = batch_.pending() == 0 || batch_.commit();
  if (!placed) {
    const fs::WriteFailure& f = batch_.failure();
    ws_.dialogs.error("Не удалось поместить на место скопированные файлы: \"" + fs::native(f.path) + "\"\r\n" +
                      f.reason + ". Остальные скопированные файлы не сохранены.");
  }
  failures_.report(ws_.dialogs, "Не удалось скопировать:");
  FailureList none;
  // Clearing the list keeps a later finish() from reporting the same failures again. The result
  // reflects only the batch commit, not individual copy failures.
  failures_ = none;
  return placed;
}

}  // namespace vh
