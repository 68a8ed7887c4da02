// The roster check: one line per finding, for a script that gates a release on it.
//
//   check FILE [--only CODE[,CODE]...]
//
// LEVEL<TAB>CODE<TAB>UNIT<TAB>FIELD<TAB>TEXT per finding, in list order of the units, the
// findings of the files last. Exit status 0 without an error finding (warnings allowed),
// 1 with one, 2 on bad usage (an unknown code among them).
#include <iostream>

#include "app/editor.h"
#include "checks/checks.h"
#include "cli/cli.h"
#include "platform/cp1251.h"

namespace vh::cli {
namespace {

int check(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  std::vector<Check> only;
  for (const auto& [option, value] : inv.sequence) {
    if (option != "--only") continue;
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = value.find(',', start);
      const std::string code = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      const CheckInfo* info = FindCheck(code);
      if (!info) {
        std::cerr << "unknown check code: \"" << code << "\"; the codes are:";
        for (const CheckInfo& c : CheckTable()) std::cerr << ' ' << c.code;
        std::cerr << '\n';
        return usage();
      }
      only.push_back(info->check);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  // Loaded as "Загрузить" loads it; the check only reads, so it takes no lock.
  const int errors = dialogs.errors;
  LoadUnitsFrom(ws, inv.args[0]);
  // A roster that could not be read has no findings worth listing: every companion entry would
  // read as an orphan. The error box said what went wrong.
  if (dialogs.errors != errors) return 1;
  const std::vector<Finding> findings = CheckRoster(ws, only);
  for (const Finding& f : findings)
    std::cout << LevelCode(f.level) << '\t' << f.code() << '\t' << ShownText(f.caption) << '\t'
              << FindingFieldCode(f) << '\t' << f.text << '\n';
  return CountErrors(findings) > 0 ? 1 : 0;
}

const CommandRegistration kCheck(
    "check", {"check FILE [--only CODE[,CODE]...]  LEVEL<TAB>CODE<TAB>UNIT<TAB>FIELD<TAB>TEXT per finding; "
              "status 1 when one is an error",
              check,
              {"--only"}});

}  // namespace
}  // namespace vh::cli
