#include "companion.h"

#include <sys/stat.h>

#include <map>
#include <memory>

namespace vh::fuzz {
namespace {

void fillUnits(Workspace& ws, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    auto unit = std::make_unique<TVRHUnit>();
    unit->Fields = FieldList{name};
    ws.units.add(name, std::move(unit));
  }
}

}  // namespace

int runCompanion(const CompanionFile& file, const std::uint8_t* data, std::size_t size) {
  auto [head, content] = splitAtNul(asText(data, size));
  std::vector<std::string> names;
  if (content.data() == head.data() + head.size() + 1) {
    // A unit name is field 0 of a unit's line: it holds no TAB and no line end.
    for (std::string& name : lfLines(head))
      if (name.find('\t') == std::string::npos && names.size() < 200) names.push_back(std::move(name));
  } else {
    content = head;
  }

  const std::string folder = scratchFolder();
  mkdir((folder + "Loc").c_str(), 0700);
  mkdir((folder + "Loc/Eng").c_str(), 0700);
  mkdir((folder + "Textures").c_str(), 0700);
  mkdir((folder + "Textures/Men").c_str(), 0700);
  const std::string path = folder + file.relativePath;
  putFile(path, content);

  QuietDialogs d0;
  Workspace loaded(d0);
  fillUnits(loaded, names);
  file.read(loaded, path);
  if (!d0.errors.empty()) fail("reading a regular file shows an error: " + d0.errors.front());
  file.write(loaded, path);
  const std::string first = getFile(path);
  if (file.keeps) file.keeps(content, first, loaded);
  file.write(loaded, path);
  check(d0.errors.empty(), "a save shows an error");
  check(getFile(path) == first, "a second save changes the file", first, getFile(path));

  // A name the format cannot carry (a line end, a marker, a name the reader does not
  // take as one) may take or lose another unit's entry when read back: the data must
  // come back only when every listed name is of the kind the format carries.
  std::map<std::string, int> listed;
  for (const std::string& name : names) ++listed[name];
  for (const std::string& name : names)
    if (name.find('\r') != std::string::npos || !file.carries(name, listed[name] == 1)) return 0;

  QuietDialogs d1;
  Workspace reloaded(d1);
  fillUnits(reloaded, names);
  file.read(reloaded, path);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string expected = file.data(*loaded.units.row(i).unit);
    const std::string actual = file.data(*reloaded.units.row(i).unit);
    check(expected == actual, "the saved file reads back other data for unit \"" + names[i] + "\"", expected, actual);
  }
  file.write(reloaded, path);
  check(getFile(path) == first, "saving the reloaded file changes it", first, getFile(path));
  return 0;
}

}  // namespace vh::fuzz
