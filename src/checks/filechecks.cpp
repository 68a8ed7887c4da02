// The checks of what lies beside a unit's line: its pictures among its files, its entries
// in the companion files, its dead-page lines and its files that cannot be read; and the
// entries of the companion files that name no unit. All of it as the load found it.
#include "catalogue/rosterfiles.h"
#include "checks/checkrun.h"
#include "companions/companions.h"
#include "filesets/ownership.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh::checks {
namespace {

constexpr std::size_t kDeadPageLines = 4;

// Whether the folder that holds path is named with word (ASCII letter case ignored).
bool inFolderNamed(std::string_view path, std::string_view word) {
  const std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos) return false;
  const std::string_view folder = path.substr(0, cut);
  const std::size_t start = folder.find_last_of("\\/");
  const std::string name = asciiUpper(start == std::string_view::npos ? folder : folder.substr(start + 1));
  return name.find(word) != std::string::npos;
}

// A path (UTF-8, as the disk gives it) in double quotes, a control character in a file
// name as its picture.
std::string shownPath(std::string_view path) {
  std::string out = "\"";
  for (char c : fs::native(path)) {
    if (static_cast<unsigned char>(c) < 32) {
      out += "\xE2\x90";
      out += static_cast<char>(0x80 + static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out + "\"";
}
std::string shownFile(const char* file) { return "\"" + cp1251ToUtf8(file) + "\""; }

void checkPictures(Run& run, const Roster& roster, const UnitRow& row, std::size_t r) {
  struct Picture {
    Check check;
    const std::string& folder;
    const char* word;
    const char* what;
  };
  std::string name;  // the unit's name as file names hold it
  for (const Picture& p : {Picture{Check::NoIcon, roster.iconFolder, "REVIEW_PANEL", "иконки"},
                           Picture{Check::NoPreview, roster.previewFolder, "INFO_PICS", "картинки для описания"}}) {
    if (!run.wants(p.check) || p.folder.empty()) continue;
    if (name.empty()) name = cp1251ToUtf8(row.caption);
    // A file of the list that the name no longer matches was found for an earlier name:
    // field 0 changed by typing, the files kept theirs.
    bool found = false;
    std::string stale;
    for (const std::string& file : row.unit->Files) {
      if (!inFolderNamed(file, p.word)) continue;
      if (MatchesUnit(fs::fileNameOf(file), false, name))
        found = true;
      else if (stale.empty())
        stale = file;
    }
    if (found) continue;
    Finding& f = run.add(p.check, &row, r);
    f.place = FindingPlace::Files;
    f.text = std::string("Среди файлов юнита нет ") + p.what + ": ни один не лежит в папке " +
             shownFile(p.folder.c_str()) + ", и игра покажет юнит без неё. " +
             (stale.empty() ? "Положите туда картинку юнита (имя файла начинается с имени юнита)."
                            : "Файл " + shownPath(stale) +
                                  " назван по прежнему имени юнита: переименуйте юнит кнопкой \"Переименовать\", "
                                  "чтобы его файлы получили новое имя.");
  }
}

// A unit's entry in a companion file: none as the file was read, and no text of the unit's
// own that a save would write into it.
void checkEntries(Run& run, const Roster& roster, const UnitRow& row, std::size_t r) {
  const LoadRecord& record = roster.ws.loadRecord;
  struct Entry {
    Check check;
    const CompanionKeys& file;
    const std::unordered_set<std::string_view>& keys;
    const std::string& text;
    FindingPlace place;
    const char* path;
    const char* what;
    const char* field;
  };
  const TVRHUnit& unit = *row.unit;
  for (const Entry& e :
       {Entry{Check::NoDescription, record.descriptions, roster.descriptionKeys, unit.LongDescription,
              FindingPlace::Description, kDescriptionsFile, "описания юнита", "Полное описание юнита:"},
        Entry{Check::NoScreenName, record.screenNames, roster.screenNameKeys, unit.ScreenName,
              FindingPlace::ScreenName, kNamesFile, "экранного имени юнита", "Экранное имя юнита:"},
        Entry{Check::NoGroupName, record.groupNames, roster.groupNameKeys, unit.GroupName, FindingPlace::GroupName,
              kNamesFile, "имени группы юнитов", "группы юнитов:"}}) {
    // Only for a file that is there and was read whole: otherwise its keys are not all known.
    if (!run.wants(e.check) || !e.file.complete || !e.text.empty() || e.keys.count(row.caption)) continue;
    Finding& f = run.add(e.check, &row, r);
    f.place = e.place;
    f.text = std::string("В файле ") + shownFile(e.path) + " нет " + e.what +
             ": игре нечего показать. Впишите его в поле \"" + e.field + "\" и сохраните.";
  }
}

void checkDeadPages(Run& run, const Roster& roster, const UnitRow& row, std::size_t r) {
  if (!roster.ws.loadRecord.deadPages.present) return;  // no file to write them into
  const std::vector<std::string>& lines = row.unit->DeadPageLines;
  // A unit that can hold no entry of its own (a name the reader takes for no name, or a
  // second row of a name) is told of by deadpage-name or duplicate-name: renaming it, not
  // typing coordinates, is what helps.
  const bool ownEntry = IsDeadPageName(row.caption) && roster.rowOf(row.caption) == static_cast<long>(r);
  if (run.wants(Check::DeadPage) && ownEntry) {
    std::string text;
    for (std::size_t i = 0; i < lines.size() && text.empty(); ++i)
      if (lines[i].empty() || lines[i][0] < '0' || lines[i][0] > '9')
        text = "Строка координат " + std::to_string(i + 1) + " " + Quoted(lines[i]) +
               " не начинается с цифры: при чтении файла координаты юнита на ней обрываются. Исправьте строку.";
    if (text.empty() && lines.size() < kDeadPageLines)
      text = "Строк координат дохлого юнита " + std::to_string(lines.size()) +
             " из четырёх: игра не нарисует его павших. Допишите координаты (их можно скопировать у похожего юнита).";
    if (!text.empty()) {
      Finding& f = run.add(Check::DeadPage, &row, r);
      f.place = FindingPlace::DeadPage;
      f.text = std::move(text);
    }
  }
  if (run.wants(Check::DeadPageName) && !IsDeadPageName(row.caption)) {
    Finding& f = run.add(Check::DeadPageName, &row, r);
    f.place = FindingPlace::DeadPage;
    f.text = "Имя " + Quoted(row.caption) + " начинается не с латинской буквы: в файле " + shownFile(kDeadPagesFile) +
             " такую строку не прочесть как имя, и координаты дохлого юнита для него не записываются. "
             "Переименуйте юнит.";
  }
}

void checkUnitFiles(Run& run, const Roster& roster, const UnitRow& row, std::size_t r) {
  const auto& troubles = roster.ws.loadRecord.unitFileTroubles;
  if (troubles.empty()) return;
  for (const std::string& file : row.unit->Files) {
    auto it = troubles.find(file);
    if (it == troubles.end()) continue;
    const char* why = "";
    switch (it->second) {
      case UnitFileTrouble::Folder:
        why = " — папка со скрытым атрибутом или только для чтения: редактор считает её файлом и не может "
              "ни скопировать, ни прочитать её как файл. Снимите атрибут или переименуйте папку.";
        break;
      case UnitFileTrouble::NotRegular:
        why = " — не обычный файл (устройство, канал или ссылка, которая никуда не ведёт): его нельзя прочитать. "
              "Замените его файлом или удалите.";
        break;
      case UnitFileTrouble::NoPermission:
        why = ": нет прав на его чтение. Дайте право на чтение или замените файл.";
        break;
      case UnitFileTrouble::None: continue;
    }
    Finding& f = run.add(Check::UnitFile, &row, r);
    f.place = FindingPlace::Files;
    f.path = file;
    f.text = "Файл юнита " + shownPath(file) + why;
  }
}

}  // namespace

void CheckFiles(Run& run, const Roster& roster, std::size_t r) {
  const UnitRow& row = roster.ws.units.row(r);
  checkPictures(run, roster, row, r);
  checkEntries(run, roster, row, r);
  checkDeadPages(run, roster, row, r);
  if (run.wants(Check::UnitFile)) checkUnitFiles(run, roster, row, r);
}

void CheckOrphanTexts(Run& run, const Roster& roster) {
  if (!run.wants(Check::OrphanText)) return;
  const LoadRecord& record = roster.ws.loadRecord;
  const std::string game = roster.ws.gameFolder();
  struct File {
    const CompanionKeys& entries;
    FindingPlace place;
    const char* path;
    const char* what;
  };
  for (const File& file : {File{record.descriptions, FindingPlace::Description, kDescriptionsFile, "описание"},
                           File{record.screenNames, FindingPlace::ScreenName, kNamesFile, "экранное имя"},
                           File{record.groupNames, FindingPlace::GroupName, kNamesFile, "имя группы"},
                           File{record.deadPages, FindingPlace::DeadPage, kDeadPagesFile, "координаты дохлого юнита"}}) {
    std::unordered_set<std::string_view> told;  // each key once, where it first stands
    for (const std::string& key : file.entries.keys) {
      if (roster.rowOf(key) >= 0 || !told.insert(key).second) continue;
      Finding& f = run.add(Check::OrphanText, nullptr, 0);
      f.place = file.place;
      f.path = game + file.path;
      f.text = std::string("В файле ") + shownFile(file.path) + " есть " + file.what + " для " + Quoted(key) +
               ", но юнита с таким именем нет в списке. Удалите запись из файла или верните юнит.";
    }
  }
}

}  // namespace vh::checks
