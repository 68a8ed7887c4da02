#include "catalogue/reader.h"

#include <memory>

#include "catalogue/rosterfiles.h"
#include "filesets/unitfiles.h"
#include "platform/cp1251.h"
#include "platform/fs.h"
#include "platform/lines.h"
#include "platform/text.h"

namespace vh {
namespace {

constexpr std::string_view kDataStart = "DATA START";

std::string shown(const std::string& path) { return fs::native(path); }

}  // namespace

bool ReadUnitFile(Workspace& ws, const std::string& path) {
  ws.UnitFileName = path;

  LineReader in;
  std::string reason;
  if (!in.open(path, reason)) {
    // A folder or a device in its place is refused again by the save, with its own reason.
    if (fs::isFile(path)) ws.markUnread(path);
    ws.dialogs.error("Не удается открыть файл юнитов: \"" + shown(path) + "\"\r\n" + reason + ".");
    return false;
  }

  // The stock names once, so each unit costs one case-blind hash look-up.
  StockNames stock(ws.settings.stockUnits);

  auto readFailed = [&] {
    ws.markUnread(path);
    ws.dialogs.error("Ошибка чтения файла юнитов: \"" + shown(path) + "\"\r\n" + in.errorText() +
                     ". В списке остались юниты, прочитанные до ошибки.");
    return false;
  };

  // Each search folder is listed once for the whole file, not once per unit. The
  // roster's own files and the folders on the way to the search folders are no unit's.
  UnitFileIndex unitFiles(ws.gameFolder(), ws.settings.searchDirs, RosterFiles(ws));

  // The units' fields side by side in file order, as the writer will read them.
  FieldArena arena;
  std::string a, b;
  bool found = false;
  while (!in.atEnd()) {
    in.readLine(a);
    if (contains(a, kDataStart)) {
      found = true;
      break;
    }
  }
  if (in.failed()) return readFailed();
  if (!found) {
    ws.dialogs.error("В файле \"" + shown(path) + "\" нет строки \"DATA START\": это не файл юнитов.");
    return false;
  }

  // Every line of the data section is looked at once: as a unit's first line, as its
  // second, or as an extra line. A line that starts no unit hands the line after it its
  // own chance to be a first line; a unit's second line never gets one, even when it
  // equals the first (a second line pasted twice), or it would be read twice.
  bool pending = false;  // a holds a line read but not looked at yet
  for (;;) {
    if (!pending) in.readLine(a);  // an empty line at the end of the file
    pending = false;
    // A line that a failing read cut short is no line of the file: nothing is made of it.
    if (in.failed() || a.empty() || a[0] == '/') break;
    in.readLine(b);
    if (in.failed()) break;
    if (!startsWith(b, kSecondLine)) {
      ws.extraLines.push_back(a);
      a.swap(b);
      pending = true;
    } else {
      auto unit = std::make_unique<TVRHUnit>();
      // The extra lines read so far stood before this unit; the writer puts them back there.
      unit->ExtraLinesBefore = ws.extraLines.size();
      unit->Fields = FieldList::split(a, b, &arena);
      std::string name(unit->Fields[0]);
      unitFiles.find(name, &unit->Files, &unit->Folders);
      bool isStock = stock.contains(name);
      UnitRow& row = ws.units.add(std::move(name), std::move(unit));
      row.mark = isStock ? MarkStock : MarkMod;
    }
  }
  // Each file stays only with the unit that owns it, now that every name is known.
  KeepOwnedFiles(ws.units);
  ws.loadRecord.unitFileTroubles = unitFiles.troubles();
  if (in.failed()) return readFailed();
  return true;
}

}  // namespace vh
