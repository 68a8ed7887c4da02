// The unit production file: whatever the reader accepts comes back from a save as the
// same units and extra lines, and saving that again gives the same bytes. Then the
// same with every unit rebuilt from its fields, as an edit leaves it.
#include "catalogue/reader.h"
#include "catalogue/writer.h"
#include "support.h"

using namespace vh;
using namespace vh::fuzz;

namespace {

std::string describe(const Workspace& ws) {
  std::string text;
  for (const UnitRow& row : ws.units.rows()) {
    text += "unit:";
    for (std::string_view f : row.unit->Fields) {
      text += f;
      text += '|';
    }
    text += '\n';
  }
  for (const std::string& line : ws.extraLines) text += "extra:" + line + '\n';
  return text;
}

// Reads path into a fresh workspace; the read must succeed without a box.
void readBack(Workspace& ws, const std::string& path, QuietDialogs& dialogs, const char* when) {
  if (!ReadUnitFile(ws, path) || !dialogs.errors.empty())
    fail(std::string("a saved file does not read back ") + when + ": " +
         (dialogs.errors.empty() ? std::string() : dialogs.errors.front()));
}

void save(Workspace& ws, const std::string& path, QuietDialogs& dialogs, const char* when) {
  if (!WriteUnitFile(ws, path) || !dialogs.errors.empty())
    fail(std::string("the save fails ") + when + ": " + (dialogs.errors.empty() ? std::string() : dialogs.errors.front()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = scratchFolder() + "units_prod.txt";
  const std::string backup = BackupName(path);
  removeFile(backup);
  putFile(path, asText(data, size));

  QuietDialogs d0;
  Workspace loaded(d0);
  if (!ReadUnitFile(loaded, path)) return 0;  // refused with a box: nothing to save
  const std::string before = describe(loaded);

  save(loaded, path, d0, "after the first load");
  const std::string first = getFile(path);
  QuietDialogs d1;
  Workspace again(d1);
  readBack(again, path, d1, "after the first save");
  check(describe(again) == before, "load, save, load changes the units or extra lines", before, describe(again));
  save(again, path, d1, "after the second load");
  check(getFile(path) == first, "saving the reloaded file changes its bytes", first, getFile(path));

  // Every unit as an edit leaves it: its fields only, no lines kept from the file.
  for (UnitRow& row : again.units.rows()) row.unit->Fields = FieldList(row.unit->Fields.toVector());
  save(again, path, d1, "with rebuilt units");
  QuietDialogs d2;
  Workspace rebuilt(d2);
  readBack(rebuilt, path, d2, "with rebuilt units");
  check(describe(rebuilt) == before, "saving edited units changes the units or extra lines", before,
        describe(rebuilt));
  return 0;
}
