#include "mods/copying.h"



#include "mods/mods.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

std::string quoted(const std::string& path) { return "\"" + fs::native(path) + "\""; }

bool ModCopier::copyFolderFiles(const std::string& dir, bool withParents, const std::string& source) {
  Dialogs& d = ws_.dialogs;
  const std::vector<std::string> inside = filesIn(dir);
  std::optional<std::string> td = target(dir, true);
  if (!td) return true;
  const bool there = withParents ? fs::isDir(*td) : fs::exists(*td);
  const bool made = there || (withParents ? fs::createDirs(*td) : fs::createDir(*td));
  if (!made && d.confirm("Ошибка при создании директории: " + quoted(*td) + ". Прервать дальнейшее копирование?"))
    return false;
  // A folder made just now holds nothing: no need to list it.
  if (!there && made) listed_.try_emplace(*td + "/");
  for (const std::string& f : inside) {
    if (!goOn()) return false;
    const std::string t = *td + "/" + fs::fileNameOf(f);
    if (isItself(f, t)) continue;
    if (exists(t) && !d.confirm("Файл существует:" + quoted(t) + ". Переписать его из " + source + "?")) continue;
    if (!copy(f, t) && d.confirm("Ошибка при копировании файла: " + quoted(f) + " в директорию:" + quoted(*td) +
                                 ". Прервать дальнейшее копирование?"))
      return false;
  }
  return true;
}

std::string shownFolder(const std::string& path) {
  std::string folder = fs::native(path);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

ModCopier::ModCopier(Workspace& ws, const std::string& from, const std::string& to, std::string fromName)
    : ws_(ws), from_(SettledFolder(from)), to_(SettledFolder(to)), fromName_(std::move(fromName)) {
  sameFolder_ = fs::sameFile(from_, to_);
}

std::optional<std::string> ModCopier::target(const std::string& path, bool folder) {
  std::optional<std::string> rel = RelativeBelowSettled(from_, path);
  if (!rel) {
    ws_.dialogs.inform(std::string(folder ? "Папка \"" : "Файл \"") + fs::native(path) + "\" лежит вне " + fromName_ +
                       " и не копируется.");
    return std::nullopt;
  }
  return to_ + *rel;
}

bool ModCopier::isItself(const std::string& from, const std::string& to) {
  return sameFolder_ || (exists(to) && fs::sameFile(from, to));
}

std::set<std::string>& ModCopier::namesIn(const std::string& folder) {
  auto found = listed_.find(folder);
  if (found != listed_.end()) return found->second;
  std::set<std::string>& names = listed_[folder];
  std::vector<std::string> listed;
  if (fs::listNames(folder, listed))
    for (const std::string& n : listed) names.insert(asciiUpper(n));
  return names;
}

bool ModCopier::exists(const std::string& target) {
  const std::string folder = fs::folderOf(target);
  return namesIn(folder).count(asciiUpper(fs::fileNameOf(target))) != 0;
}

const std::vector<std::string>& ModCopier::filesIn(const std::string& dir) {
  auto [it, fresh] = files_.try_emplace(dir);
  if (fresh) ListFolderFiles(dir, it->second);
  return it->second;
}

bool ModCopier::hasFolder(const std::string& folder) {
  if (folders_.count(folder)) return true;
  if (!fs::isDir(folder)) return false;
  folders_.insert(folder);
  return true;
}

// More files than this show the progress dialog.
constexpr std::size_t kHandful = 10;

void ModCopier::expect(std::size_t files) {
  total_ = files;
  if (total_ > kHandful && !progress_) progress_.emplace(ws_.dialogs, "Копирование файлов мода", total_);
}

bool ModCopier::copy(const std::string& from, const std::string& to) {
  if (progress_ && !progress_->step(done_)) {
    cancelled_ = true;
    return true;
  }
  ++done_;
  // Copies wait in the batch, so that thousands of small files cost one sync.
  bool ok = fs::copyFile(from, to, {}, nullptr, &batch_);
  if (ok) {
    auto known = listed_.find(fs::folderOf(to));
    if (known != listed_.end()) known->second.insert(asciiUpper(fs::fileNameOf(to)));
  }
  return ok;
}

bool ModCopier::finish() {
  progress_.reset();
  if (batch_.pending() == 0 || batch_.commit()) return true;
  const fs::WriteFailure& f = batch_.failure();
  ws_.dialogs.error("Не удалось поместить на место скопированные файлы: \"" + fs::native(f.path) + "\"\r\n" +
                    f.reason + ". Остальные скопированные файлы не сохранены.");
  return false;
}

}  // namespace vh
