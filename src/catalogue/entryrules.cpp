/*
 * Judges unit names by checks run in a fixed order, and the first check that fails decides the
 * fault. A name is first tested by its characters: empty, control bytes, a leading slash,
 * separators, dots, key delimiters, Windows characters, and a trailing dot or blank. It is then
 * tested as an upper-cased whole against the device names and against the shared names. The shared
 * names are every folder part of the search folders, the roster files, and the unit and settings
 * file names, each file with and without its extension. UnitNameJudge gathers that list once,
 * while JudgeUnitName builds it again on every call. JudgeEnteredName first converts typed UTF-8
 * into file text and refuses a lossy conversion.
 */
#include "catalogue/entryrules.h"

#include <vector>

#include "catalogue/rosterfiles.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

// A name no unit may bear, and the place it names, as the message shows it.
struct UnitNameJudge::Shared {
  // upper is the name in ASCII upper case and place is the path as the message shows it. folder
  // chooses the wording "folder" or "file" in the message.
  std::string upper;
  std::string place;
  bool folder;
};

namespace {

const char* const kCrLf = "\r\n";

// The message is the shown name, CRLF, then why; explanation is why alone.
NameRefusal refused(NameFault fault, const char* reason, std::string_view name, const std::string& why) {
  return {fault, reason, "Недопустимое имя юнита: \"" + ShownText(name) + "\" !" + kCrLf + why, why};
}

using SharedName = UnitNameJudge::Shared;

// Registers the full file name and, when it has one, the name before its last dot. For example
// "a.b.txt" gives "A.B.TXT" and "A.B". A leading dot, as in ".cfg", gives only the full name.
void addFile(std::vector<SharedName>& out, const std::string& shownPlace) {
  const std::string name = fs::fileNameOf(shownPlace);
  if (name.empty()) return;
  out.push_back({asciiUpper(name), shownPlace, false});
  if (std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
    out.push_back({asciiUpper(name.substr(0, dot)), shownPlace, false});
}

std::vector<SharedName> sharedNames(const Workspace& ws) {
  std::vector<SharedName> out;
  // Empty, "." and ".." parts are skipped. Each part's place is the prefix up to its separator:
  // "Data\Units" gives "DATA" at "Data\" and "UNITS" at "Data\Units".
  for (const std::string& entry : ws.settings.searchDirs) {
    // Every folder on the way from the game folder to the search folder.
    std::size_t pos = 0;
    while (pos < entry.size()) {
      std::size_t end = entry.find_first_of("\\/", pos);
      if (end == std::string::npos) end = entry.size();
      const std::string part = entry.substr(pos, end - pos);
      if (!part.empty() && part != "." && part != "..")
        out.push_back({asciiUpper(part), entry.substr(0, std::min(end + 1, entry.size())), true});
      // When end is the entry's size, pos moves past it and the loop stops.
      pos = end + 1;
    }
  }
  for (const char* file : {kDescriptionsFile, kNamesFile, kDeadPagesFile, kBuildProductionFile}) addFile(out, file);
  if (!ws.UnitFileName.empty()) addFile(out, fs::fileNameOf(ws.UnitFileName));
  if (!ws.settingsFile.empty()) addFile(out, fs::fileNameOf(ws.settingsFile));
  return out;
}

// The names Windows keeps for its devices, whatever follows them after a dot: a unit
// named so could have neither its folder nor its "NAME.xxx" files.
bool isWindowsDeviceName(const std::string& upper) {
  // The stem is the text before the first dot, so "COM1.TXT" is checked as "COM1".
  std::string_view stem = std::string_view(upper).substr(0, upper.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);  // "CON .x" is the device too
  for (const char* device : {"CON", "PRN", "AUX", "NUL"})
    if (stem == device) return true;
  // "LPT9" counts as a device, but "LPT0" and "COM10" do not.
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
         stem[3] <= '9';
}

}  // namespace

bool NameRefusal::onTheWay() const {
  return fault == NameFault::Empty || fault == NameFault::Dots || fault == NameFault::SharedName ||
         fault == NameFault::WindowsName;
}

// This builds the shared list anew on every call, so a check of many names should use one
// UnitNameJudge.
NameRefusal JudgeUnitName(const Workspace& ws, std::string_view name) { return UnitNameJudge(ws).judge(name); }

UnitNameJudge::UnitNameJudge(const Workspace& ws) : shared_(sharedNames(ws)) {}
UnitNameJudge::~UnitNameJudge() = default;

NameRefusal UnitNameJudge::judge(std::string_view name) const {
  // The order decides which fault is reported. "/x" gives leading-slash rather than separator, and
  // "." gives dots before the trailing-dot check.
  if (name.empty())
    return {NameFault::Empty, "empty",
            std::string("Недопустимо вводить пустое имя юнита: \"\" !") + kCrLf +
                "Используйте в названии только английские буквы.",
            "Имя пустое."};
  // The bytes are compared as unsigned, so code-page letters from 128 up pass while bytes below 32
  // are refused.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32)
      return refused(NameFault::Control, "control", name,
                     "В имени есть управляющие символы (табуляция, перевод строки и подобные): "
                     "в файлах игры они разделяют поля и строки.");
  if (name[0] == '/')
    return refused(NameFault::LeadingSlash, "leading-slash", name,
                   "Имя юнита не может начинаться с \"/\": такая строка в файле юнитов заканчивает список юнитов.");
  if (name.find_first_of("\\/") != std::string_view::npos)
    return refused(NameFault::Separator, "separator", name,
                   "Символы \"\\\" и \"/\" разделяют папки и не могут быть в имени юнита.");
  if (name == "." || name == "..")
    return refused(NameFault::Dots, "dots", name, "Имена \".\" и \"..\" означают папки, а не юнит.");
  if (name.find_first_of("\"[]{}") != std::string_view::npos)
    return refused(NameFault::KeyDelimiter, "delimiter", name,
                   "Символы \" [ ] { } отделяют имена и тексты юнитов в файлах описаний и имён "
                   "и не могут быть в имени юнита.");
  if (name.find_first_of(":*?<>|") != std::string_view::npos)
    return refused(NameFault::WindowsCharacter, "windows-character", name,
                   "Символы : * ? < > | недопустимы в именах файлов Windows, а файлы юнита называются по его имени.");
  if (name.back() == '.' || name.back() == ' ')
    return refused(NameFault::WindowsName, "windows-name", name,
                   "Имя юнита не может кончаться точкой или пробелом: Windows отбрасывает их в именах файлов, "
                   "и папка юнита досталась бы другому имени.");
  // Only ASCII letters change case, so "con" and "Con" both match "CON".
  const std::string upper = asciiUpper(cp1251ToUtf8(name));
  if (isWindowsDeviceName(upper))
    return refused(NameFault::WindowsName, "windows-name", name,
                   "Так в Windows называется устройство (CON, NUL, COM1 и подобные): файлы юнита с таким именем "
                   "создать нельзя.");
  // The first shared name that matches decides, and its place is converted to UTF-8 for the
  // message.
  for (const SharedName& s : shared_) {
    if (s.upper != upper) continue;
    const std::string place = "\"" + cp1251ToUtf8(s.place) + "\"";
    return refused(NameFault::SharedName, "shared-name", name,
                   s.folder ? "Так называется папка игры " + place + ", которая не принадлежит ни одному юниту."
                            : "Так называется файл игры " + place + ", который не принадлежит ни одному юниту.");
  }
  // A default NameRefusal has fault None and empty texts, which means the name is accepted.
  return {};
}

NameRefusal JudgeEnteredName(const Workspace& ws, std::string_view typed, std::string& fileText) {
  bool lossless = true;
  // fileText is written even when the name is then refused.
  fileText = utf8ToCp1251(typed, &lossless);
  if (!lossless) {
    const std::string why = "В имени есть буквы, которых нет в кодировке файлов игры.";
    // The typed text is already UTF-8, so it goes into the message as it is.
    return {NameFault::CodePage, "code-page", "Недопустимое имя юнита: \"" + std::string(typed) + "\" !" + kCrLf + why,
            why};
  }
  // A name that converted without loss still has to pass the full rule as file text.
  return JudgeUnitName(ws, fileText);
}

}  // namespace vh
